// The one reader of what a video file holds, for the file list: the format and
// duration of its picture and of its sound, whether it carries DV and of which AVI
// type and TV system, and the datecode, timecode and aspect of its first DV frame.
// It opens the file with its container's reader, takes the formats from the stream headers
// and the durations from the indexes, and reads one chunk, the first frame of the
// DV stream. A file it cannot read gives a sentence that says why.
//
// Where a file holds several streams of a kind, the first one counts, in file order;
// an interleaved DV stream gives the picture and sound its frames carry. The values
// are the file item's (files/item/avifichier.h), which shows them.
//
// A pure function of the file: no shared state, nothing written; any thread.
#pragma once

#include "base/datetime.h"
#include "base/ratio.h"
#include "formats/avi/aviheaders.h"
#include "formats/avi/avidvtype.h"
#include "formats/bytes.h"
#include "formats/container/containerreader.h"
#include "formats/dv/dvcodes.h"
#include "formats/dv/dvprofile.h"

#include <QString>

#include <cstdint>
#include <optional>

// The picture stream, as its format gives it or, for interleaved DV, as its frames do.
struct VideoFacts {
    FourCC compression = 0;  // of the bitmap header, as stored (it may be unprintable)
    int width = 0;           // stored picture
    int height = 0;
    int64_t frameTime = 0;   // average time a frame, in 100 ns units, rounded
    Ratio frameRate;         // exact, frames a second, in lowest terms
    uint32_t bitRate = 0;    // bits a second
    int64_t duration = 0;    // 100 ns units
    bool operator==(const VideoFacts &) const = default;
};

// The first sound stream; the sound of interleaved DV comes as 16-bit PCM.
struct SoundFacts {
    avi::WaveFormat format;
    int64_t duration = 0;  // 100 ns units
    bool operator==(const SoundFacts &) const = default;
};

// A file whose picture is DV.
struct DvFacts {
    AviDvType type = AviDvType::Type2;
    TvSystem system = TvSystem::Pal;
    uint32_t videoSource = 0;  // the VAUX source word of an interleaved stream's DV information block
    // The first frame's values; none when it has no such pack or cannot be read.
    std::optional<DateTime> datecode;  // a real date and time
    std::optional<TimecodeRec> timecode;
    bool wide = false;  // 16:9
    // The sound the first frame's packs describe (12-bit 32 kHz as it was recorded,
    // where the AVI stream may declare the decoder's 16 bits); none without such a pack.
    std::optional<DvAudioFormat> audio;
    // Why the first frame gave nothing, for the user; empty when it was read.
    QString frameProblem;
    bool operator==(const DvFacts &) const = default;
};

// A file cut short: of the frames its headers promise, those its bytes hold.
struct FrameShortfall {
    int64_t read = 0;
    int64_t promised = 0;
    bool operator==(const FrameShortfall &) const = default;
};

struct MediaInfo {
    ContainerKind container = ContainerKind::Avi;
    // The first RIFF chunk and every chunk directly in it lie inside the file.
    bool headersWhole = false;
    // The DV stream holds fewer frames than the headers promise; none for a whole file.
    std::optional<FrameShortfall> cutShort;
    std::optional<FourCC> videoHandler;  // stream handler of the first 'vids' or 'iavs' stream
    std::optional<VideoFacts> video;
    std::optional<SoundFacts> audio;
    std::optional<DvFacts> dv;
    bool operator==(const MediaInfo &) const = default;
};

struct MediaInfoRead {
    std::optional<MediaInfo> info;
    QString error;  // a sentence for the user when info is empty
};

// The file opened by its content with the readers of formats/ (AVI, raw DV).
MediaInfoRead readMediaInfo(const QString &path);
// A file already opened, by whichever reader fits it.
MediaInfoRead readMediaInfo(const ContainerReader &reader);
