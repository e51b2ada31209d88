/*
 * Converts AVI's fixed header structures between their little-endian bytes and their structs, and
 * reads and builds the two-digit stream numbers in chunk ids. Each read checks that the span holds
 * the fields it needs and gives nullopt otherwise. Each write assumes out has room for every field
 * it writes and does not check.
 */
#include "formats/avi/aviheaders.h"

#include "base/fileio/textfile.h"

#include <algorithm>

namespace avi {

namespace {

// These reinterpret the bits of the unsigned little-endian value, so 0xFFFF reads as -1.
int16_t readS16(const uint8_t *p) { return static_cast<int16_t>(readLE16(p)); }
int32_t readS32(const uint8_t *p) { return static_cast<int32_t>(readLE32(p)); }

std::optional<int> decimalPair(FourCC id, int shift)
{
    // The character in the byte at shift is the tens digit and the one above it the units, so
    // "01wb" gives 1 and "12dc" gives 12; any non-digit gives none.
    const int high = static_cast<int>((id >> shift) & 0xFF) - '0';
    const int low = static_cast<int>((id >> (shift + 8)) & 0xFF) - '0';
    if (high < 0 || high > 9 || low < 0 || low > 9)
        return std::nullopt;
    return high * 10 + low;
}

}  // namespace

std::optional<MainHeader> readMainHeader(ByteSpan bytes)
{
    // All ten fields are required; a shorter span gives none.
    if (bytes.size() < 40)
        return std::nullopt;
    const uint8_t *p = bytes.data();
    MainHeader h;
    h.microSecPerFrame = readLE32(p + 0);
    h.maxBytesPerSec = readLE32(p + 4);
    h.paddingGranularity = readLE32(p + 8);
    h.flags = readLE32(p + 12);
    h.totalFrames = readLE32(p + 16);
    h.initialFrames = readLE32(p + 20);
    h.streams = readLE32(p + 24);
    h.suggestedBufferSize = readLE32(p + 28);
    h.width = readLE32(p + 32);
    h.height = readLE32(p + 36);
    return h;
}

void writeMainHeader(const MainHeader &h, MutableByteSpan out)
{
    uint8_t *p = out.data();
    // The whole kSize bytes are zeroed first, so any bytes past the ten fields written stay zero;
    // out must hold kSize bytes.
    std::memset(p, 0, MainHeader::kSize);
    writeLE32(p + 0, h.microSecPerFrame);
    writeLE32(p + 4, h.maxBytesPerSec);
    writeLE32(p + 8, h.paddingGranularity);
    writeLE32(p + 12, h.flags);
    writeLE32(p + 16, h.totalFrames);
    writeLE32(p + 20, h.initialFrames);
    writeLE32(p + 24, h.streams);
    writeLE32(p + 28, h.suggestedBufferSize);
    writeLE32(p + 32, h.width);
    writeLE32(p + 36, h.height);
}

// Old writers end the stream header after dwSampleSize (48 bytes); the frame
// rectangle is then left empty.
std::optional<StreamHeader> readStreamHeader(ByteSpan bytes)
{
    if (bytes.size() < 48)
        return std::nullopt;
    const uint8_t *p = bytes.data();
    StreamHeader h;
    h.type = readLE32(p + 0);
    h.handler = readLE32(p + 4);
    h.flags = readLE32(p + 8);
    h.priority = readLE16(p + 12);
    h.language = readLE16(p + 14);
    h.initialFrames = readLE32(p + 16);
    h.scale = readLE32(p + 20);
    h.rate = readLE32(p + 24);
    h.start = readLE32(p + 28);
    h.length = readLE32(p + 32);
    h.suggestedBufferSize = readLE32(p + 36);
    h.quality = readLE32(p + 40);
    h.sampleSize = readLE32(p + 44);
    if (bytes.size() >= StreamHeader::kSize) {
        h.frameLeft = readS16(p + 48);
        h.frameTop = readS16(p + 50);
        h.frameRight = readS16(p + 52);
        h.frameBottom = readS16(p + 54);
    }
    return h;
}

void writeStreamHeader(const StreamHeader &h, MutableByteSpan out)
{
    uint8_t *p = out.data();
    writeLE32(p + 0, h.type);
    writeLE32(p + 4, h.handler);
    writeLE32(p + 8, h.flags);
    writeLE16(p + 12, h.priority);
    writeLE16(p + 14, h.language);
    writeLE32(p + 16, h.initialFrames);
    writeLE32(p + 20, h.scale);
    writeLE32(p + 24, h.rate);
    writeLE32(p + 28, h.start);
    writeLE32(p + 32, h.length);
    writeLE32(p + 36, h.suggestedBufferSize);
    writeLE32(p + 40, h.quality);
    writeLE32(p + 44, h.sampleSize);
    // All 56 bytes are always written, the frame rectangle too, even for a header read from the
    // 48-byte form; the casts keep the signed values' bits.
    writeLE16(p + 48, static_cast<uint16_t>(h.frameLeft));
    writeLE16(p + 50, static_cast<uint16_t>(h.frameTop));
    writeLE16(p + 52, static_cast<uint16_t>(h.frameRight));
    writeLE16(p + 54, static_cast<uint16_t>(h.frameBottom));
}

std::optional<BitmapInfoHeader> readBitmapInfoHeader(ByteSpan bytes)
{
    if (bytes.size() < BitmapInfoHeader::kSize)
        return std::nullopt;
    const uint8_t *p = bytes.data();
    BitmapInfoHeader h;
    h.size = readLE32(p + 0);
    // Width, height and the resolutions are read signed, so a negative height comes back unchanged
    // through writeBitmapInfoHeader.
    h.width = readS32(p + 4);
    h.height = readS32(p + 8);
    h.planes = readLE16(p + 12);
    h.bitCount = readLE16(p + 14);
    h.compression = readLE32(p + 16);
    h.sizeImage = readLE32(p + 20);
    h.xPelsPerMeter = readS32(p + 24);
    h.yPelsPerMeter = readS32(p + 28);
    h.clrUsed = readLE32(p + 32);
    h.clrImportant = readLE32(p + 36);
    return h;
}

void writeBitmapInfoHeader(const BitmapInfoHeader &h, MutableByteSpan out)
{
    uint8_t *p = out.data();
    writeLE32(p + 0, h.size);
    writeLE32(p + 4, static_cast<uint32_t>(h.width));
    writeLE32(p + 8, static_cast<uint32_t>(h.height));
    writeLE16(p + 12, h.planes);
    writeLE16(p + 14, h.bitCount);
    writeLE32(p + 16, h.compression);
    writeLE32(p + 20, h.sizeImage);
    writeLE32(p + 24, static_cast<uint32_t>(h.xPelsPerMeter));
    writeLE32(p + 28, static_cast<uint32_t>(h.yPelsPerMeter));
    writeLE32(p + 32, h.clrUsed);
    writeLE32(p + 36, h.clrImportant);
}

std::optional<WaveFormat> readWaveFormat(ByteSpan bytes)
{
    if (bytes.size() < WaveFormat::kMinSize)
        return std::nullopt;
    const uint8_t *p = bytes.data();
    WaveFormat f;
    f.formatTag = readLE16(p + 0);
    f.channels = readLE16(p + 2);
    f.samplesPerSec = readLE32(p + 4);
    f.avgBytesPerSec = readLE32(p + 8);
    f.blockAlign = readLE16(p + 12);
    f.bitsPerSample = readLE16(p + 14);
    // extraSize is 0 for the short form that ends before it, yet writeWaveFormat always writes it,
    // so its out needs 18 bytes.
    f.extraSize = bytes.size() >= WaveFormat::kSize ? readLE16(p + 16) : 0;
    return f;
}

void writeWaveFormat(const WaveFormat &f, MutableByteSpan out)
{
    uint8_t *p = out.data();
    writeLE16(p + 0, f.formatTag);
    writeLE16(p + 2, f.channels);
    writeLE32(p + 4, f.samplesPerSec);
    writeLE32(p + 8, f.avgBytesPerSec);
    writeLE16(p + 12, f.blockAlign);
    writeLE16(p + 14, f.bitsPerSample);
    writeLE16(p + 16, f.extraSize);
}

std::optional<IndexHeader> readIndexHeader(ByteSpan bytes)
{
    if (bytes.size() < kIndexHeaderSize)
        return std::nullopt;
    const uint8_t *p = bytes.data();
    IndexHeader h;
    h.longsPerEntry = readLE16(p + 0);
    // subType and type are single bytes at 2 and 3; the base offset is a 64-bit value at 12.
    h.subType = p[2];
    h.type = p[3];
    h.entriesInUse = readLE32(p + 4);
    h.chunkId = readLE32(p + 8);
    h.baseOffset = readLE64(p + 12);
    return h;
}

std::optional<int> chunkStream(FourCC id) { return decimalPair(id, 0); }
std::optional<int> indexChunkStream(FourCC id)
{
    // Only ids whose low two bytes match those of "ix__" pass; the stream digits are then the
    // upper two, so "ix01" gives 1.
    if ((id & 0xFFFF) != (makeFourCC("ix__") & 0xFFFF))
        return std::nullopt;
    return decimalPair(id, 16);
}

FourCC makeChunkId(int stream, const char suffix[2])
{
    // Only the last two decimal digits of stream are kept: 123 gives "23" followed by the suffix.
    return makeFourCC(static_cast<char>('0' + stream / 10 % 10), static_cast<char>('0' + stream % 10), suffix[0],
                      suffix[1]);
}

QString chunkText(ByteSpan bytes)
{
    // The text stops at the first zero byte, or takes the whole span when there is none.
    const auto end = std::ranges::find(bytes, uint8_t{0});
    return decodeText(QByteArray(reinterpret_cast<const char *>(bytes.data()), end - bytes.begin()));
}

}  // namespace avi
