// The three format blocks that media types carry, laid out as the AVI stream
// format chunks hold them (little-endian): VIDEOINFOHEADER (88 bytes) around the
// bitmap header of aviheaders.h, WAVEFORMATEX (18 bytes, the wave format of
// aviheaders.h) and DVINFO (32 bytes, dvinfo.h), as blocks of bytes. Pure
// functions, any thread.
#pragma once

#include "formats/avi/aviheaders.h"
#include "formats/bytes.h"
#include "formats/dv/dvinfo.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <optional>

// The bitmap header and the wave format of the AVI stream format, the same bytes here.
using BitmapInfoHeader = avi::BitmapInfoHeader;
using WaveFormatEx = avi::WaveFormat;

struct MediaRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool operator==(const MediaRect &) const = default;
};

struct VideoInfoHeader {
    MediaRect source;
    MediaRect target;
    uint32_t bitRate = 0;
    uint32_t bitErrorRate = 0;
    int64_t avgTimePerFrame = 0;  // 100 ns units
    BitmapInfoHeader bmiHeader;

    static constexpr size_t kSize = 16 + 16 + 4 + 4 + 8 + BitmapInfoHeader::kSize;  // 88
    bool operator==(const VideoInfoHeader &) const = default;
};

// DvInfo, the DVINFO block of an interleaved stream, is the one of formats/dvinfo.h.

QByteArray buildVideoInfoHeader(const VideoInfoHeader &header);
QByteArray buildBitmapInfoHeader(const BitmapInfoHeader &header);
// extraSize is written as given; no extra bytes follow.
QByteArray buildWaveFormatEx(const WaveFormatEx &format);
QByteArray buildDvInfo(const DvInfo &info);

// Each parser refuses a block shorter than its structure; longer blocks are read
// from their start (a format chunk may carry more than the structure).
std::optional<VideoInfoHeader> parseVideoInfoHeader(ByteSpan block);
std::optional<BitmapInfoHeader> parseBitmapInfoHeader(ByteSpan block);
// Accepts the 16-byte PCM form too, with extraSize 0.
std::optional<WaveFormatEx> parseWaveFormatEx(ByteSpan block);
std::optional<DvInfo> parseDvInfo(ByteSpan block);
