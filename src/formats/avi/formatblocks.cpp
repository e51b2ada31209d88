#include "formats/avi/formatblocks.h"

namespace {

// Field offsets inside the structures.
constexpr size_t kVihSource = 0;
constexpr size_t kVihTarget = 16;
constexpr size_t kVihBitRate = 16 + 16;
constexpr size_t kVihBitErrorRate = 16 + 16 + 4;
constexpr size_t kVihAvgTimePerFrame = 16 + 16 + 4 + 4;
constexpr size_t kVihBitmap = 16 + 16 + 4 + 4 + 8;

uint8_t *Bytes(QByteArray &block) { return reinterpret_cast<uint8_t *>(block.data()); }

void WriteRect(uint8_t *p, const MediaRect &r)
{
    WriteLE32(p, static_cast<uint32_t>(r.left));
    WriteLE32(p + 4, static_cast<uint32_t>(r.top));
    WriteLE32(p + 8, static_cast<uint32_t>(r.right));
    WriteLE32(p + 12, static_cast<uint32_t>(r.bottom));
}

MediaRect ReadRect(const uint8_t *p)
{
    return {static_cast<int32_t>(ReadLE32(p)), static_cast<int32_t>(ReadLE32(p + 4)),
            static_cast<int32_t>(ReadLE32(p + 8)), static_cast<int32_t>(ReadLE32(p + 12))};
}

}  // namespace

QByteArray BuildBitmapInfoHeader(const BitmapInfoHeader &header)
{
    QByteArray block(BitmapInfoHeader::kSize, '\0');
    avi::WriteBitmapInfoHeader(header, MutableByteSpan(Bytes(block), BitmapInfoHeader::kSize));
    return block;
}

QByteArray BuildVideoInfoHeader(const VideoInfoHeader &header)
{
    QByteArray block(VideoInfoHeader::kSize, '\0');
    uint8_t *p = Bytes(block);
    WriteRect(p + kVihSource, header.source);
    WriteRect(p + kVihTarget, header.target);
    WriteLE32(p + kVihBitRate, header.bitRate);
    WriteLE32(p + kVihBitErrorRate, header.bitErrorRate);
    WriteLE64(p + kVihAvgTimePerFrame, static_cast<uint64_t>(header.avgTimePerFrame));
    avi::WriteBitmapInfoHeader(header.bmiHeader, MutableByteSpan(p + kVihBitmap, BitmapInfoHeader::kSize));
    return block;
}

QByteArray BuildWaveFormatEx(const WaveFormatEx &format)
{
    QByteArray block(WaveFormatEx::kSize, '\0');
    avi::WriteWaveFormat(format, MutableByteSpan(Bytes(block), WaveFormatEx::kSize));
    return block;
}

QByteArray BuildDvInfo(const DvInfo &info)
{
    QByteArray block(DvInfo::kSize, '\0');
    WriteDvInfo(info, MutableByteSpan(Bytes(block), DvInfo::kSize));
    return block;
}

std::optional<BitmapInfoHeader> ParseBitmapInfoHeader(ByteSpan block)
{
    return avi::ReadBitmapInfoHeader(block);
}

std::optional<VideoInfoHeader> ParseVideoInfoHeader(ByteSpan block)
{
    if (block.size() < VideoInfoHeader::kSize)
        return std::nullopt;
    const uint8_t *p = block.data();
    VideoInfoHeader h;
    h.source = ReadRect(p + kVihSource);
    h.target = ReadRect(p + kVihTarget);
    h.bitRate = ReadLE32(p + kVihBitRate);
    h.bitErrorRate = ReadLE32(p + kVihBitErrorRate);
    h.avgTimePerFrame = static_cast<int64_t>(ReadLE64(p + kVihAvgTimePerFrame));
    h.bmiHeader = *avi::ReadBitmapInfoHeader(ByteSpan(p + kVihBitmap, BitmapInfoHeader::kSize));
    return h;
}

std::optional<WaveFormatEx> ParseWaveFormatEx(ByteSpan block)
{
    return avi::ReadWaveFormat(block);
}

std::optional<DvInfo> ParseDvInfo(ByteSpan block)
{
    return ReadDvInfo(block);
}
