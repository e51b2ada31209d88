/*
 * Finds the codec code and frame-rate fields of an AVI file's video stream and overwrites them in
 * place. PositionFinder walks the RIFF tree once and records where the stream header's handler and
 * scale/rate fields lie, and where the stream format's compression code lies. The write functions
 * then reopen the file read-write and patch only those bytes. The Patch functions give a file its
 * owner's write permission for the time of the write and then restore its former mode.
 */
#include "formats/avi/fpsunit.h"

#include "base/fileio/filenames.h"
#include "formats/avi/riffcursor.h"

#include <QFile>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace {

constexpr FourCC kRiff = MakeFourCC("RIFF");
constexpr FourCC kList = MakeFourCC("LIST");
constexpr FourCC kMovi = MakeFourCC("movi");
constexpr FourCC kStrl = MakeFourCC("strl");
constexpr FourCC kStrh = MakeFourCC("strh");
constexpr FourCC kStrf = MakeFourCC("strf");
constexpr FourCC kVids = MakeFourCC("vids");
constexpr FourCC kIavs = MakeFourCC("iavs");
constexpr FourCC kAuds = MakeFourCC("auds");

constexpr int64_t kHeaderSize = 8;
constexpr int64_t kCodeSize = 4;
constexpr int64_t kHandlerOffset = 4;       // in the stream header
constexpr int64_t kRateOffset = 20;         // scale at 20..23, rate at 24..27
constexpr int64_t kRateFieldsSize = 8;
constexpr int64_t kCompressionOffset = 16;  // in the bitmap header of the stream format
constexpr int kMaxDepth = 8;                // RIFF > hdrl > strl needs 3
// The rate field is fixed at this value and the frame rate is carried by the scale, so fps =
// 1000000 / scale.
constexpr uint32_t kRate = 1000000;

// The kind of the stream whose header was seen last; it decides whether the following strf is
// examined.
enum class StreamState { Other, Video, Interleaved, Audio };

class PositionFinder {
public:
    explicit PositionFinder(RiffCursor &cursor) : cursor_(cursor) {}

    AviHeaderPositions Walk();

private:
    // False when a short read ends the whole walk.
    bool WalkChunk(const RiffChunkHeader &header, int depth);
    void NoteStreamHeader(const RiffChunkHeader &header, int64_t length);
    void NoteStreamFormat(const RiffChunkHeader &header, int64_t length);

    RiffCursor &cursor_;
    AviHeaderPositions positions_;
    StreamState state_ = StreamState::Other;
};

AviHeaderPositions PositionFinder::Walk()
{
    // Visits the top-level RIFF chunks, the "AVI " chunk and then any AVIX chunks, and stops at
    // the first chunk that is not RIFF or at a short read.
    while (cursor_.Left() >= kHeaderSize) {
        const auto header = cursor_.ReadHeader();
        if (!header || header->id != kRiff || !WalkChunk(*header, 0))
            break;
    }
    return positions_;
}

bool PositionFinder::WalkChunk(const RiffChunkHeader &header, int depth)
{
    const int64_t left = cursor_.FileSize() - header.dataStart;
    // The content as declared, and the chunk with its pad byte, both cut at the end of the file.
    const int64_t length = std::min<int64_t>(header.size, left);
    // Example: a size of 5 gives an end of dataStart + 6 with the pad byte; if only 3 bytes are
    // left, both length and end are cut to 3.
    const int64_t end = header.dataStart + std::min<int64_t>(int64_t{header.size} + (header.size & 1), left);
    if (header.id == kRiff || header.id == kList) {
        const auto type = length >= kCodeSize ? cursor_.ReadFourCC() : std::nullopt;
        // Each strl starts a new stream, so a strf is never credited to the previous stream's
        // header.
        if (type == kStrl)
            state_ = StreamState::Other;
        // 'movi' is skipped whole because it holds only media data, and lists deeper than
        // kMaxDepth are skipped too, which bounds the recursion.
        if (type && *type != kMovi && depth < kMaxDepth) {
            while (end - cursor_.Position() >= kHeaderSize) {
                const auto inner = cursor_.ReadHeader();
                if (!inner || !WalkChunk(*inner, depth + 1))
                    return false;
            }
        }
    } else if (header.id == kStrh) {
        NoteStreamHeader(header, length);
    } else if (header.id == kStrf && state_ == StreamState::Video) {
        NoteStreamFormat(header, length);
    }
    // end never lies past the file, so this fails only when the device cannot seek, and the walk
    // then stops.
    return cursor_.SeekTo(end);
}

void PositionFinder::NoteStreamHeader(const RiffChunkHeader &header, int64_t length)
{
    const auto type = length >= kCodeSize ? cursor_.ReadFourCC() : std::nullopt;
    state_ = type == kVids ? StreamState::Video
           : type == kIavs ? StreamState::Interleaved
           : type == kAuds ? StreamState::Audio
                           : StreamState::Other;
    // Only vids and iavs streams record positions, and the last such stream in the file wins.
    // Compression is reset so it can come only from this stream's own strf; an iavs stream's strf
    // is never examined.
    if (state_ != StreamState::Video && state_ != StreamState::Interleaved)
        return;
    // A position is only given where its field lies inside the chunk, so a short
    // header never makes a patch write into the chunk after it.
    positions_.handler = length >= kHandlerOffset + kCodeSize ? header.dataStart + kHandlerOffset : -1;
    positions_.rate = length >= kRateOffset + kRateFieldsSize ? header.dataStart + kRateOffset : -1;
    positions_.compression = -1;
}

void PositionFinder::NoteStreamFormat(const RiffChunkHeader &header, int64_t length)
{
    // The bitmap header's compression field lies 16 bytes into the strf data.
    if (length >= kCompressionOffset + kCodeSize)
        positions_.compression = header.dataStart + kCompressionOffset;
}

bool WriteAt(QFile &file, int64_t position, ByteSpan bytes)
{
    const auto size = static_cast<qint64>(bytes.size());
    return file.seek(position) && file.write(reinterpret_cast<const char *>(bytes.data()), size) == size;
}

bool OpenForPatch(QFile &file)
{
    return file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly);
}

bool ClosePatched(QFile &file, bool written)
{
    // Flushes before closing so that a failed write shows up; the error state is still checked
    // after the close.
    const bool flushed = file.flush();
    file.close();
    return written && flushed && file.error() == QFileDevice::NoError;
}

bool WithWriteAccess(const QString &fileName, const std::function<bool()> &patch)
{
    const QByteArray path = EncodeFileName(fileName);
    struct stat status {};
    if (::stat(path.constData(), &status) != 0)
        return false;
    // A file its owner can already write is patched as it is.
    if (status.st_mode & S_IWUSR)
        return patch();
    // The mask keeps the permission and special bits so the exact former mode is put back. The
    // result is false if that restore fails, even when the patch worked.
    const mode_t former = status.st_mode & 07777;
    if (::chmod(path.constData(), former | S_IWUSR) != 0)
        return false;
    const bool patched = patch();
    const bool restored = ::chmod(path.constData(), former) == 0;
    return patched && restored;
}

}  // namespace

std::optional<uint32_t> ScaleForFrameRate(double fps)
{
    if (!std::isfinite(fps) || fps <= 0)
        return std::nullopt;
    // Example: 25 fps gives scale 40000; 29.97 gives 33366.7, rounded to 33367, which reads back
    // as about 29.9697.
    const double scale = std::round(kRate / fps);
    // Refuses rates so high that the scale rounds to 0 (above 2000000 fps) and rates so low that
    // the scale does not fit 32 bits.
    if (scale < 1 || scale > UINT32_MAX)
        return std::nullopt;
    return static_cast<uint32_t>(scale);
}

AviHeaderPositions FindHeaderPositions(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    RiffCursor cursor(file);
    return PositionFinder(cursor).Walk();
}

std::optional<FourCC> ReadCodecCode(const QString &fileName)
{
    const AviHeaderPositions positions = FindHeaderPositions(fileName);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    RiffCursor cursor(file);
    if (!cursor.SeekTo(std::max<int64_t>(positions.handler, 0)))
        return std::nullopt;
    return cursor.ReadFourCC();
}

bool WriteCodecCode(const QString &fileName, FourCC code)
{
    const AviHeaderPositions positions = FindHeaderPositions(fileName);
    QFile file(fileName);
    if (!OpenForPatch(file))
        return false;
    std::array<uint8_t, kCodeSize> bytes{};
    // Little-endian, so the bytes reach the file in the code's character order.
    WriteLE32(bytes.data(), code);
    bool written = true;
    // The same code goes into the stream header's handler and the bitmap header's compression
    // field, each only where it was found; after the first failed write the rest are skipped.
    for (const int64_t position : {positions.handler, positions.compression})
        if (position >= 0)
            written = written && WriteAt(file, position, bytes);
    return ClosePatched(file, written);
}

bool WriteFrameRate(const QString &fileName, double fps)
{
    const auto scale = ScaleForFrameRate(fps);
    if (!scale)
        return false;
    const AviHeaderPositions positions = FindHeaderPositions(fileName);
    QFile file(fileName);
    if (!OpenForPatch(file))
        return false;
    std::array<uint8_t, kRateFieldsSize> bytes{};
    WriteLE32(bytes.data(), *scale);
    WriteLE32(bytes.data() + 4, kRate);
    const bool written = positions.rate < 0 || WriteAt(file, positions.rate, bytes);
    return ClosePatched(file, written);
}

bool PatchCodecCode(const QString &fileName, FourCC code)
{
    return WithWriteAccess(fileName, [&] { return WriteCodecCode(fileName, code); });
}

bool PatchFrameRate(const QString &fileName, double fps)
{
    return WithWriteAccess(fileName, [&] { return WriteFrameRate(fileName, fps); });
}
