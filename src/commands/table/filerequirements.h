// What the command table's commands require of a file, each with the reason a
// file that fails it is left out: "Convert in type 1" cannot take a.avi because
// "it holds no DV video". Pure tests over the file item (and the preferences for
// the one that names a program); any thread.
#pragma once

#include "commands/table/commandrow.h"

class TAbstractListFichier;

namespace requirement {

bool IsDv(const TAbstractListFichier *item, const TPreferences &);
bool IsNotDv(const TAbstractListFichier *item, const TPreferences &);
bool IsType1(const TAbstractListFichier *item, const TPreferences &);
bool IsType2(const TAbstractListFichier *item, const TPreferences &);
bool IsInterleavedType2(const TAbstractListFichier *item, const TPreferences &);
bool IsPal(const TAbstractListFichier *item, const TPreferences &);
bool IsNtsc(const TAbstractListFichier *item, const TPreferences &);
// The DV frames reach the decoder as frames: a type 2 file, or a type 1 file of codec "dvsd".
bool IsType2OrDvsd(const TAbstractListFichier *item, const TPreferences &);
bool IsWide(const TAbstractListFichier *item, const TPreferences &);
bool IsNotWide(const TAbstractListFichier *item, const TPreferences &);
bool HasPicture(const TAbstractListFichier *item, const TPreferences &);
bool HasSound(const TAbstractListFichier *item, const TPreferences &);
bool HasScn(const TAbstractListFichier *item, const TPreferences &);
bool HasSrt(const TAbstractListFichier *item, const TPreferences &);
bool HasDatecode(const TAbstractListFichier *item, const TPreferences &);
bool HasTimecode(const TAbstractListFichier *item, const TPreferences &);
bool CanBeShortened(const TAbstractListFichier *item, const TPreferences &);
// Its header's frame rate is the one its frames play at: not a DV type 1 file.
bool HasFrameRateInHeader(const TAbstractListFichier *item, const TPreferences &);
// The sound can be taken out alone: not a DV type 1 file of another codec than "dvsd".
bool HasSeparableSound(const TAbstractListFichier *item, const TPreferences &);
bool IsWritable(const TAbstractListFichier *item, const TPreferences &);
// The program of "Pelnix File" exists; whatever the file.
bool PelnixFound(const TAbstractListFichier *item, const TPreferences &preferences);

}  // namespace requirement

inline constexpr TRequirement kIsDv{requirement::IsDv, "it holds no DV video"};
inline constexpr TRequirement kIsNotDv{requirement::IsNotDv, "it holds DV video already"};
inline constexpr TRequirement kIsType1{requirement::IsType1, "it is not of DV type 1"};
inline constexpr TRequirement kIsType2{requirement::IsType2, "it is not of DV type 2"};
inline constexpr TRequirement kIsInterleavedType2{requirement::IsInterleavedType2,
                                                  "its DV type 2 video is not an interleaved stream"};
inline constexpr TRequirement kIsPal{requirement::IsPal, "it is not a PAL (625/50) video"};
inline constexpr TRequirement kIsNtsc{requirement::IsNtsc, "it is not an NTSC (525/60) video"};
inline constexpr TRequirement kIsType2OrDvsd{requirement::IsType2OrDvsd,
                                             "its DV is neither of type 2 nor of codec \"dvsd\""};
inline constexpr TRequirement kIsWide{requirement::IsWide, "it is not 16:9"};
inline constexpr TRequirement kIsNotWide{requirement::IsNotWide, "it is 16:9 already"};
inline constexpr TRequirement kHasPicture{requirement::HasPicture, "it has no picture"};
inline constexpr TRequirement kHasSound{requirement::HasSound, "it has no sound"};
inline constexpr TRequirement kHasScn{requirement::HasScn, "it has no scene file"};
inline constexpr TRequirement kHasSrt{requirement::HasSrt, "it has no subtitle file"};
inline constexpr TRequirement kHasDatecode{requirement::HasDatecode, "it has no datecode"};
inline constexpr TRequirement kHasTimecode{requirement::HasTimecode, "it has no timecode"};
inline constexpr TRequirement kCanBeShortened{requirement::CanBeShortened, "its name has no suffix to take off"};
inline constexpr TRequirement kHasFrameRateInHeader{requirement::HasFrameRateInHeader,
                                                    "the frames of a DV type 1 file set its frame rate"};
inline constexpr TRequirement kIsWritable{requirement::IsWritable, "it is read-only"};
inline constexpr TRequirement kPelnixFound{requirement::PelnixFound,
                                           "the program of \"Pelnix File\" cannot be found"};
