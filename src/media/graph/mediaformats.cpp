/*
 * Writes and reads the little-endian byte layouts of the video info header, the wave format and
 * the DV info, and builds the media types that carry these blocks. Each Build function zero-fills
 * a block of the structure's fixed size and stores every field at its offset. Each Parse function
 * refuses a short span and reads the fields back from the span's start. The bitmap header and DV
 * info are laid out by the avi and DV helpers, so both directions stay consistent with them.
 */
#include "media/graph/mediaformats.h"

namespace {

// Field offsets inside the structures.
constexpr size_t kVihSource = 0;
// Each rectangle takes 16 bytes (four 32-bit values), so target starts at 16, bitRate at 32,
// bitErrorRate at 36, the 64-bit frame time at 40 and the bitmap header at 48, which runs to the
// 88-byte total.
constexpr size_t kVihTarget = 16;
constexpr size_t kVihBitRate = 16 + 16;
constexpr size_t kVihBitErrorRate = 16 + 16 + 4;
constexpr size_t kVihAvgTimePerFrame = 16 + 16 + 4 + 4;
constexpr size_t kVihBitmap = 16 + 16 + 4 + 4 + 8;

// QByteArray::data() detaches shared storage, so writing through this pointer changes only this
// block.
uint8_t *Bytes(QByteArray &block) { return reinterpret_cast<uint8_t *>(block.data()); }

// Signed coordinates are stored as their 32-bit pattern, so a negative value such as -1
// round-trips through ReadRect unchanged.
void WriteRect(uint8_t *p, const MediaRect &r)
{
    WriteLE32(p, static_cast<uint32_t>(r.left));
    WriteLE32(p + 4, static_cast<uint32_t>(r.top));
    WriteLE32(p + 8, static_cast<uint32_t>(r.right));
    WriteLE32(p + 12, static_cast<uint32_t>(r.bottom));
}

// Reads the four values in the same left, top, right, bottom order that WriteRect uses.
MediaRect ReadRect(const uint8_t *p)
{
    return {static_cast<int32_t>(ReadLE32(p)), static_cast<int32_t>(ReadLE32(p + 4)),
            static_cast<int32_t>(ReadLE32(p + 8)), static_cast<int32_t>(ReadLE32(p + 12))};
}

}  // namespace

QByteArray BuildBitmapInfoHeader(const BitmapInfoHeader &header)
{
    // The block starts zeroed, so any byte the writer does not set is zero.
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
    // The signed frame time is stored as its unsigned 64-bit pattern; the parser casts it back to
    // MediaTime.
    WriteLE64(p + kVihAvgTimePerFrame, static_cast<uint64_t>(header.avgTimePerFrame));
    avi::WriteBitmapInfoHeader(header.bmiHeader, MutableByteSpan(p + kVihBitmap, BitmapInfoHeader::kSize));
    return block;
}

QByteArray BuildWaveFormatEx(const WaveFormatEx &format)
{
    // The block is exactly 18 bytes whatever cbSize says, so no extra format bytes follow.
    QByteArray block(WaveFormatEx::kSize, '\0');
    uint8_t *p = Bytes(block);
    WriteLE16(p, format.formatTag);
    WriteLE16(p + 2, format.channels);
    WriteLE32(p + 4, format.samplesPerSec);
    WriteLE32(p + 8, format.avgBytesPerSec);
    WriteLE16(p + 12, format.blockAlign);
    WriteLE16(p + 14, format.bitsPerSample);
    WriteLE16(p + 16, format.cbSize);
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
    // Blocks of at least 88 bytes are accepted, and only the first 88 are read.
    if (block.size() < VideoInfoHeader::kSize)
        return std::nullopt;
    const uint8_t *p = block.data();
    VideoInfoHeader h;
    h.source = ReadRect(p + kVihSource);
    h.target = ReadRect(p + kVihTarget);
    h.bitRate = ReadLE32(p + kVihBitRate);
    h.bitErrorRate = ReadLE32(p + kVihBitErrorRate);
    h.avgTimePerFrame = static_cast<MediaTime>(ReadLE64(p + kVihAvgTimePerFrame));
    h.bmiHeader = *avi::ReadBitmapInfoHeader(ByteSpan(p + kVihBitmap, BitmapInfoHeader::kSize));
    return h;
}

std::optional<WaveFormatEx> ParseWaveFormatEx(ByteSpan block)
{
    // The 16-byte form without cbSize is accepted as well.
    if (block.size() < WaveFormatEx::kPcmSize)
        return std::nullopt;
    const uint8_t *p = block.data();
    WaveFormatEx f;
    f.formatTag = ReadLE16(p);
    f.channels = ReadLE16(p + 2);
    f.samplesPerSec = ReadLE32(p + 4);
    f.avgBytesPerSec = ReadLE32(p + 8);
    f.blockAlign = ReadLE16(p + 12);
    f.bitsPerSample = ReadLE16(p + 14);
    // A 16-byte block yields cbSize 0; a block of 18 bytes or more supplies cbSize from offset 16.
    f.cbSize = block.size() >= WaveFormatEx::kSize ? ReadLE16(p + 16) : 0;
    return f;
}

std::optional<DvInfo> ParseDvInfo(ByteSpan block)
{
    return ReadDvInfo(block);
}

MediaType MakeVideoType(FourCC subtype, const VideoInfoHeader &header)
{
    MediaType type;
    type.majorType = MajorType::Video;
    type.subtype = subtype;
    type.formatType = FormatType::VideoInfo;
    type.format = BuildVideoInfoHeader(header);
    // A bitmap sizeImage of 0 leaves sampleSize at 0, which marks the samples as variable-sized.
    type.sampleSize = header.bmiHeader.sizeImage;
    type.temporalCompression = false;
    return type;
}

MediaType MakeAudioType(const WaveFormatEx &format)
{
    MediaType type;
    type.majorType = MajorType::Audio;
    type.subtype = format.formatTag;
    type.formatType = FormatType::WaveFormatEx;
    type.format = BuildWaveFormatEx(format);
    // Every audio sample is one block, for example 4 bytes for 16-bit stereo.
    type.sampleSize = format.blockAlign;
    return type;
}

MediaType MakeInterleavedDvType(const DvInfo &info)
{
    MediaType type;
    type.majorType = MajorType::Interleaved;
    type.subtype = kSubtypeDvsd;
    type.formatType = FormatType::DvInfo;
    // sampleSize stays 0, so DV samples count as variable-sized.
    type.format = BuildDvInfo(info);
    return type;
}
