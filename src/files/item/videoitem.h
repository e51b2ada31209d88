// A video of the file list with everything read from it once, when it is built:
// codec, DV type, TV system, aspect, picture size, frame rate, frame count,
// duration, sound, the datecode and timecode of the first frame and whether its
// .scn and .srt companions exist.
//
// Construction reads the file once through readMediaInfo (formats/mediainfo.h),
// which shares nothing, so items may be built on any thread at once. Nothing is
// ever written into the file. The facts are typed fields; the texts beside them
// are made from them for display only. Afterwards an item is only read, except by
// a rename (setPath) and the display time difference, both on the user-interface
// thread.
#pragma once

#include "base/ratio.h"
#include "files/item/fileitem.h"
#include "formats/avi/avidvtype.h"
#include "formats/dv/dvcodes.h"
#include "formats/dv/dvprofile.h"
#include "formats/mediainfo.h"
#include "media/player/playedvideo.h"

#include <QChar>

#include <cstdint>
#include <optional>

struct MediaInfo;

// Datecode keys of items whose datecode is not known: not read yet, and no readable AVI.
inline constexpr QChar kDatecodeKeyNotRead = QChar(0x00FE);
inline constexpr QChar kDatecodeKeyUnreadable = QChar(0x00FF);

class VideoItem : public FileItem {
public:
    explicit VideoItem(const QString &path);
    VideoItem(const QString &folder, const DirectoryEntry &rec);

    QString getSortKey(const SortIndex &index) const override;
    // 1 or 2 for DV files, 0 for others: the type as users know it, and for raw DV 1, as it is read.
    int typeNumber() const { return dvType ? aviDvTypeNumber(*dvType) : 0; }
    // What the player needs to show this file.
    PlayedVideo forPlayer() const;

    QString datecodeKey = QString(kDatecodeKeyNotRead);
    QString datecodeText = QStringLiteral("-");
    DateTime datecode = 0;  // of the first DV frame; 0 when it has none
    QString timecodeText = QStringLiteral("-");
    std::optional<TimecodeRec> timecode;  // of the first DV frame, when it has one
    QString codec;
    ContainerKind container = ContainerKind::Avi;  // what holds the frames, as read from the file's content
    // DV files only; a raw DV file is read as a type 1 AVI is, one interleaved stream.
    std::optional<AviDvType> dvType;
    QString imageText;
    QString aspectText;
    bool hasVideo = false;  // a picture stream was read
    int width = 0;
    int height = 0;         // for DV files, the displayed height of the aspect
    int storedHeight = 0;   // as the picture is stored
    int64_t duration = 0;  // of the picture, 100 ns units
    QString durationText;
    int frameCount = 0;
    double fps = 0;         // as the list shows it: rounded to 1/100 but for interleaved DV
    Ratio frameRate;        // exact, frames a second; 0/1 without video
    QString audioText;
    int64_t audioDuration = 0;  // 100 ns units
    QString audioDurationText;
    uint32_t dvVideoSource = 0;
    uint32_t bitRate = 0;
    QString audioCodecText;
    std::optional<TvSystem> system;  // DV files only
    bool hasScn = false;
    bool hasSrt = false;
    bool dvInfo = false;  // a DV stream was read: type, system, aspect, datecode and timecode mean something
    bool wide = false;
    bool hasAudio = false;  // a sound stream was read
    int samplingRate = 0;
    int bits = 0;
    int channels = 0;
    QString channelsText;
    // The sound the first DV frame describes: its real bits (12 at 32 kHz) beside the
    // stream's, which the decoder widens; DV files whose frame has the pack only.
    std::optional<DvAudioFormat> dvAudio;
    // A QuickTime or Matroska file of other video than DV (a sharing export): the recording
    // date its metadata gives, which "Modify the date of file" takes in place of a datecode.
    std::optional<DateTime> metadataDate;
    // Why the file could not be read, or why a DV file shows no datecode; empty when all was read.
    QString readProblem;
    // Of the frames the headers promise, those the file holds, when it is cut short.
    std::optional<FrameShortfall> cutShort;
    double displayTimeDifference = 0;  // days
    QString displayTimeDifferenceText;
    QString datecodeSortKey;
    QString timecodeSortKey;
    QString durationSortKey;

protected:
    void updateKeys() override;

private:
    void readFile();
    void readVideo(const MediaInfo &info);
    void readAudio(const MediaInfo &info);
    void readDv(const MediaInfo &info);
    void setUnreadable(const QString &problem);
    void updateOwnKeys();
};

// The codec label of an item: the codec, and for DV files its AVI type or, outside AVI, its container.
QString codecWithType(const VideoItem &item);
// The duration label: the video duration, with the sound's in brackets when it prints otherwise.
QString durationWithAudio(const VideoItem &item);
// The datecode shown for an item: its value in the current display format when it
// has one, else its datecode text.
QString shownDatecode(const VideoItem &item);
