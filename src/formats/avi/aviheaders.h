// The fixed records of an AVI file: main header (avih), stream header (strh),
// the bitmap and wave formats of strf, the OpenDML index headers, INFO entries
// and the chunk ids of the movi list. Plain values with pure read/write
// functions over bytes; any thread.
#pragma once

#include "formats/bytes.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// One text of the LIST INFO list, stored as UTF-8 (read as Windows-1252 where the
// bytes are no valid UTF-8).
struct AviInfoEntry {
    FourCC id = 0;  // e.g. "ISFT", "IQNR"
    QString text;
    bool operator==(const AviInfoEntry &) const = default;
};

namespace avi {

constexpr FourCC kRiff = makeFourCC("RIFF");
constexpr FourCC kList = makeFourCC("LIST");
constexpr FourCC kFormAvi = makeFourCC("AVI ");
constexpr FourCC kFormAvix = makeFourCC("AVIX");
constexpr FourCC kHdrl = makeFourCC("hdrl");
constexpr FourCC kAvih = makeFourCC("avih");
constexpr FourCC kStrl = makeFourCC("strl");
constexpr FourCC kStrh = makeFourCC("strh");
constexpr FourCC kStrf = makeFourCC("strf");
constexpr FourCC kStrn = makeFourCC("strn");
constexpr FourCC kIndx = makeFourCC("indx");
constexpr FourCC kOdml = makeFourCC("odml");
constexpr FourCC kDmlh = makeFourCC("dmlh");
constexpr FourCC kInfo = makeFourCC("INFO");
constexpr FourCC kMovi = makeFourCC("movi");
constexpr FourCC kRec = makeFourCC("rec ");
constexpr FourCC kIdx1 = makeFourCC("idx1");
constexpr FourCC kJunk = makeFourCC("JUNK");

constexpr FourCC kVids = makeFourCC("vids");
constexpr FourCC kAuds = makeFourCC("auds");
constexpr FourCC kIavs = makeFourCC("iavs");
constexpr FourCC kDvsd = makeFourCC("dvsd");

constexpr size_t kChunkHeaderSize = 8;
constexpr size_t kListHeaderSize = 12;  // id, size, list type

// avih flags.
constexpr uint32_t kAvifHasIndex = 0x10;
constexpr uint32_t kAvifTrustCkType = 0x800;
// idx1 entry flags.
constexpr uint32_t kAviifList = 0x01;
constexpr uint32_t kAviifKeyframe = 0x10;

// OpenDML index types (bIndexType) and the "not a key frame" bit of a standard index size.
constexpr uint8_t kIndexOfIndexes = 0x00;
constexpr uint8_t kIndexOfChunks = 0x01;
constexpr uint32_t kStdIndexDeltaFrame = 0x80000000u;
constexpr size_t kIndexHeaderSize = 24;      // wLongsPerEntry .. dwReserved / qwBaseOffset
constexpr size_t kSuperIndexEntrySize = 16;  // qwOffset, dwSize, dwDuration
constexpr size_t kStdIndexEntrySize = 8;     // dwOffset, dwSize
constexpr size_t kIdx1EntrySize = 16;
constexpr size_t kDmlhSize = 248;

struct MainHeader {
    static constexpr size_t kSize = 56;
    uint32_t microSecPerFrame = 0;
    uint32_t maxBytesPerSec = 0;
    uint32_t paddingGranularity = 0;
    uint32_t flags = 0;
    uint32_t totalFrames = 0;
    uint32_t initialFrames = 0;
    uint32_t streams = 0;
    uint32_t suggestedBufferSize = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    bool operator==(const MainHeader &) const = default;
};

struct StreamHeader {
    static constexpr size_t kSize = 56;
    FourCC type = 0;
    FourCC handler = 0;
    uint32_t flags = 0;
    uint16_t priority = 0;
    uint16_t language = 0;
    uint32_t initialFrames = 0;
    uint32_t scale = 0;
    uint32_t rate = 0;
    uint32_t start = 0;
    uint32_t length = 0;
    uint32_t suggestedBufferSize = 0;
    uint32_t quality = 0;
    uint32_t sampleSize = 0;
    int16_t frameLeft = 0;
    int16_t frameTop = 0;
    int16_t frameRight = 0;
    int16_t frameBottom = 0;
    bool operator==(const StreamHeader &) const = default;
};

struct BitmapInfoHeader {
    static constexpr size_t kSize = 40;
    uint32_t size = kSize;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t planes = 1;
    uint16_t bitCount = 0;
    FourCC compression = 0;
    uint32_t sizeImage = 0;
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    uint32_t clrUsed = 0;
    uint32_t clrImportant = 0;
    bool operator==(const BitmapInfoHeader &) const = default;
};

constexpr uint16_t kWaveFormatPcm = 1;

// WAVEFORMATEX, the one layout of a sound format in the program; a 16-byte
// PCMWAVEFORMAT reads with extraSize 0.
struct WaveFormat {
    static constexpr size_t kMinSize = 16;
    static constexpr size_t kSize = 18;
    uint16_t formatTag = kWaveFormatPcm;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;
    bool operator==(const WaveFormat &) const = default;
};

// The two leading fields of every OpenDML index chunk ('indx' or 'ix##').
struct IndexHeader {
    uint16_t longsPerEntry = 0;
    uint8_t subType = 0;
    uint8_t type = 0;
    uint32_t entriesInUse = 0;
    FourCC chunkId = 0;
    uint64_t baseOffset = 0;  // standard indexes only
};

std::optional<MainHeader> readMainHeader(ByteSpan bytes);
void writeMainHeader(const MainHeader &header, MutableByteSpan out);
std::optional<StreamHeader> readStreamHeader(ByteSpan bytes);
void writeStreamHeader(const StreamHeader &header, MutableByteSpan out);
std::optional<BitmapInfoHeader> readBitmapInfoHeader(ByteSpan bytes);
void writeBitmapInfoHeader(const BitmapInfoHeader &header, MutableByteSpan out);
std::optional<WaveFormat> readWaveFormat(ByteSpan bytes);
void writeWaveFormat(const WaveFormat &format, MutableByteSpan out);
std::optional<IndexHeader> readIndexHeader(ByteSpan bytes);
// The text of an INFO entry or a stream name: up to its first NUL, UTF-8 or, failing
// that, Windows-1252.
QString chunkText(ByteSpan bytes);

// Stream number of a movi chunk id ("01wb" -> 1, "ix02" -> 2 through indexChunkStream),
// or nullopt when its first two characters are not decimal digits.
std::optional<int> chunkStream(FourCC id);
std::optional<int> indexChunkStream(FourCC id);
// "##" + two characters, e.g. makeChunkId(1, "wb").
FourCC makeChunkId(int stream, const char suffix[2]);

}  // namespace avi
