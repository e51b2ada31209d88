// What the command table's commands require of a file, each with the reason a
// file that fails it is left out: "Convert in type 1" cannot take a.avi because
// "it holds no DV video". Pure tests over the file item (and the preferences for
// the one that names a program); any thread.
#pragma once

#include "commands/table/commandrow.h"

class ListItem;

namespace requirement {

// An AVI file: the header patches, the type conversions and the RIFF report apply to no other container.
bool isAvi(const ListItem *item, const Preferences &);
// "it is a QuickTime file, not an AVI file"
QString notAviRefusal(const ListItem &item);
bool isDv(const ListItem *item, const Preferences &);
bool isNotDv(const ListItem *item, const Preferences &);
bool isType1(const ListItem *item, const Preferences &);
bool isType2(const ListItem *item, const Preferences &);
bool isInterleavedType2(const ListItem *item, const Preferences &);
bool isPal(const ListItem *item, const Preferences &);
bool isNtsc(const ListItem *item, const Preferences &);
// The DV frames reach the decoder as frames: a type 2 file, or a type 1 file of codec "dvsd".
bool isType2OrDvsd(const ListItem *item, const Preferences &);
bool isWide(const ListItem *item, const Preferences &);
bool isNotWide(const ListItem *item, const Preferences &);
bool hasPicture(const ListItem *item, const Preferences &);
bool hasSound(const ListItem *item, const Preferences &);
bool hasScn(const ListItem *item, const Preferences &);
bool hasSrt(const ListItem *item, const Preferences &);
bool hasDatecode(const ListItem *item, const Preferences &);
// A datecode, or a recording date in the metadata of a file without DV (a sharing export).
bool hasRecordingDate(const ListItem *item, const Preferences &);
bool hasTimecode(const ListItem *item, const Preferences &);
bool canBeShortened(const ListItem *item, const Preferences &);
// Its header's frame rate is the one its frames play at: not a DV type 1 file.
bool hasFrameRateInHeader(const ListItem *item, const Preferences &);
// The sound can be taken out alone: not a DV type 1 file of another codec than "dvsd".
bool hasSeparableSound(const ListItem *item, const Preferences &);
bool isWritable(const ListItem *item, const Preferences &);
// The program of "Pelnix File" exists; whatever the file.
bool pelnixFound(const ListItem *item, const Preferences &preferences);
// A program is chosen for F3 ("Fichier F3"), for F4; whatever the file.
bool hasProgramF3(const ListItem *item, const Preferences &preferences);
bool hasProgramF4(const ListItem *item, const Preferences &preferences);

}  // namespace requirement

inline constexpr Requirement kIsAvi{requirement::isAvi,
                                    QT_TRANSLATE_NOOP("FileRequirements", "it is not an AVI file"), requirement::notAviRefusal};
inline constexpr Requirement kIsDv{requirement::isDv, QT_TRANSLATE_NOOP("FileRequirements", "it holds no DV video")};
inline constexpr Requirement kIsNotDv{requirement::isNotDv,
                                      QT_TRANSLATE_NOOP("FileRequirements", "it holds DV video already")};
inline constexpr Requirement kIsType1{requirement::isType1,
                                      QT_TRANSLATE_NOOP("FileRequirements", "it is not of DV type 1")};
inline constexpr Requirement kIsType2{requirement::isType2,
                                      QT_TRANSLATE_NOOP("FileRequirements", "it is not of DV type 2")};
inline constexpr Requirement kIsInterleavedType2{requirement::isInterleavedType2,
                                                  QT_TRANSLATE_NOOP("FileRequirements", "its DV type 2 video is not an interleaved stream")};
inline constexpr Requirement kIsPal{requirement::isPal,
                                    QT_TRANSLATE_NOOP("FileRequirements", "it is not a PAL (625/50) video")};
inline constexpr Requirement kIsNtsc{requirement::isNtsc,
                                     QT_TRANSLATE_NOOP("FileRequirements", "it is not an NTSC (525/60) video")};
inline constexpr Requirement kIsType2OrDvsd{requirement::isType2OrDvsd,
                                             QT_TRANSLATE_NOOP("FileRequirements", "its DV is neither of type 2 nor of codec \"dvsd\"")};
inline constexpr Requirement kIsWide{requirement::isWide, QT_TRANSLATE_NOOP("FileRequirements", "it is not 16:9")};
inline constexpr Requirement kIsNotWide{requirement::isNotWide,
                                        QT_TRANSLATE_NOOP("FileRequirements", "it is 16:9 already")};
inline constexpr Requirement kHasPicture{requirement::hasPicture,
                                         QT_TRANSLATE_NOOP("FileRequirements", "it has no picture")};
inline constexpr Requirement kHasSound{requirement::hasSound, QT_TRANSLATE_NOOP("FileRequirements", "it has no sound")};
inline constexpr Requirement kHasScn{requirement::hasScn,
                                     QT_TRANSLATE_NOOP("FileRequirements", "it has no scene file")};
inline constexpr Requirement kHasSrt{requirement::hasSrt,
                                     QT_TRANSLATE_NOOP("FileRequirements", "it has no subtitle file")};
inline constexpr Requirement kHasDatecode{requirement::hasDatecode,
                                          QT_TRANSLATE_NOOP("FileRequirements", "it has no datecode")};
inline constexpr Requirement kHasRecordingDate{requirement::hasRecordingDate,
                                                QT_TRANSLATE_NOOP("FileRequirements", "it has no datecode and no recording date in its metadata")};
inline constexpr Requirement kHasTimecode{requirement::hasTimecode,
                                          QT_TRANSLATE_NOOP("FileRequirements", "it has no timecode")};
inline constexpr Requirement kCanBeShortened{requirement::canBeShortened,
                                             QT_TRANSLATE_NOOP("FileRequirements", "its name has no suffix to take off")};
inline constexpr Requirement kHasFrameRateInHeader{requirement::hasFrameRateInHeader,
                                                    QT_TRANSLATE_NOOP("FileRequirements", "the frames of a DV type 1 file set its frame rate")};
inline constexpr Requirement kIsWritable{requirement::isWritable,
                                         QT_TRANSLATE_NOOP("FileRequirements", "it is read-only")};
inline constexpr Requirement kPelnixFound{requirement::pelnixFound,
                                           QT_TRANSLATE_NOOP("FileRequirements", "the program of \"Pelnix File\" cannot be found")};
inline constexpr Requirement kHasProgramF3{requirement::hasProgramF3,
                                            QT_TRANSLATE_NOOP("FileRequirements", "no program is chosen for F3 (Settings, Files)")};
inline constexpr Requirement kHasProgramF4{requirement::hasProgramF4,
                                            QT_TRANSLATE_NOOP("FileRequirements", "no program is chosen for F4 (Settings, Files)")};
