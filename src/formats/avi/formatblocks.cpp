/*
 * Converts the VIDEOINFOHEADER, bitmap header, wave format and DVINFO structures to and from their
 * little-endian byte blocks. Three of the structures pass straight to the aviheaders.h and
 * dvinfo.h routines. Only VIDEOINFOHEADER is laid out here: two rectangles, two rates and a frame
 * time, followed by the bitmap header.
 */
#include "formats/avi/formatblocks.h"

namespace {

// Field offsets inside the structures.
constexpr size_t kVihSource = 0;
// Each offset adds up the sizes before it: the 16-byte source rectangle puts the target at 16, the
// two rates at 32 and 36, the 8-byte frame time at 40 and the bitmap header at 48.
constexpr size_t kVihTarget = 16;
constexpr size_t kVihBitRate = 16 + 16;
constexpr size_t kVihBitErrorRate = 16 + 16 + 4;
constexpr size_t kVihAvgTimePerFrame = 16 + 16 + 4 + 4;
constexpr size_t kVihBitmap = 16 + 16 + 4 + 4 + 8;

// The non-const data() is used so the builders can write into the block they have just sized.
uint8_t *bytes(QByteArray &block) { return reinterpret_cast<uint8_t *>(block.data()); }

void writeRect(uint8_t *p, const MediaRect &r)
{
    // Signed coordinates are stored as their two's-complement bit pattern, so -1 becomes
    // 0xFFFFFFFF and readRect turns it back into -1.
    writeLE32(p, static_cast<uint32_t>(r.left));
    writeLE32(p + 4, static_cast<uint32_t>(r.top));
    writeLE32(p + 8, static_cast<uint32_t>(r.right));
    writeLE32(p + 12, static_cast<uint32_t>(r.bottom));
}

MediaRect readRect(const uint8_t *p)
{
    return {static_cast<int32_t>(readLE32(p)), static_cast<int32_t>(readLE32(p + 4)),
            static_cast<int32_t>(readLE32(p + 8)), static_cast<int32_t>(readLE32(p + 12))};
}

}  // namespace

QByteArray buildBitmapInfoHeader(const BitmapInfoHeader &header)
{
    QByteArray block(BitmapInfoHeader::kSize, '\0');
    avi::writeBitmapInfoHeader(header, MutableByteSpan(bytes(block), BitmapInfoHeader::kSize));
    return block;
}

QByteArray buildVideoInfoHeader(const VideoInfoHeader &header)
{
    QByteArray block(VideoInfoHeader::kSize, '\0');
    uint8_t *p = bytes(block);
    writeRect(p + kVihSource, header.source);
    writeRect(p + kVihTarget, header.target);
    writeLE32(p + kVihBitRate, header.bitRate);
    writeLE32(p + kVihBitErrorRate, header.bitErrorRate);
    // The signed frame time is stored as its 64-bit pattern; at 25 frames/s it is 400000 units of
    // 100 ns.
    writeLE64(p + kVihAvgTimePerFrame, static_cast<uint64_t>(header.avgTimePerFrame));
    avi::writeBitmapInfoHeader(header.bmiHeader, MutableByteSpan(p + kVihBitmap, BitmapInfoHeader::kSize));
    return block;
}

QByteArray buildWaveFormatEx(const WaveFormatEx &format)
{
    QByteArray block(WaveFormatEx::kSize, '\0');
    avi::writeWaveFormat(format, MutableByteSpan(bytes(block), WaveFormatEx::kSize));
    return block;
}

QByteArray buildDvInfo(const DvInfo &info)
{
    QByteArray block(DvInfo::kSize, '\0');
    writeDvInfo(info, MutableByteSpan(bytes(block), DvInfo::kSize));
    return block;
}

std::optional<BitmapInfoHeader> parseBitmapInfoHeader(ByteSpan block)
{
    return avi::readBitmapInfoHeader(block);
}

std::optional<VideoInfoHeader> parseVideoInfoHeader(ByteSpan block)
{
    // This one check covers every field read below, the bitmap header's bytes included, since
    // kSize counts them.
    if (block.size() < VideoInfoHeader::kSize)
        return std::nullopt;
    const uint8_t *p = block.data();
    VideoInfoHeader h;
    h.source = readRect(p + kVihSource);
    h.target = readRect(p + kVihTarget);
    h.bitRate = readLE32(p + kVihBitRate);
    h.bitErrorRate = readLE32(p + kVihBitErrorRate);
    h.avgTimePerFrame = static_cast<int64_t>(readLE64(p + kVihAvgTimePerFrame));
    h.bmiHeader = *avi::readBitmapInfoHeader(ByteSpan(p + kVihBitmap, BitmapInfoHeader::kSize));
    return h;
}

std::optional<WaveFormatEx> parseWaveFormatEx(ByteSpan block)
{
    return avi::readWaveFormat(block);
}

std::optional<DvInfo> parseDvInfo(ByteSpan block)
{
    return readDvInfo(block);
}
