/*
 * Finds where an AVI's video stream keeps its handler code, its bitmap compression code and its
 * scale and rate, and overwrites those bytes in place. PositionFinder walks the RIFF chunk tree
 * through a RiffCursor on a read-only open, tracking which kind of stream the current 'strl' list
 * describes. The write functions then reopen the file for writing and patch only the positions
 * found, and withWriteAccess wraps a patch in a passing change of the owner write bit.
 */
#include "formats/avi/aviheaderpatch.h"

#include "base/fileio/filenames.h"
#include "formats/avi/riffcursor.h"

#include <QFile>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace {

constexpr FourCC kRiff = makeFourCC("RIFF");
constexpr FourCC kList = makeFourCC("LIST");
constexpr FourCC kMovi = makeFourCC("movi");
constexpr FourCC kStrl = makeFourCC("strl");
constexpr FourCC kStrh = makeFourCC("strh");
constexpr FourCC kStrf = makeFourCC("strf");
constexpr FourCC kVids = makeFourCC("vids");
constexpr FourCC kIavs = makeFourCC("iavs");
constexpr FourCC kAuds = makeFourCC("auds");

constexpr int64_t kHeaderSize = 8;
constexpr int64_t kCodeSize = 4;
constexpr int64_t kHandlerOffset = 4;       // in the stream header
constexpr int64_t kRateOffset = 20;         // scale at 20..23, rate at 24..27
constexpr int64_t kRateFieldsSize = 8;
constexpr int64_t kCompressionOffset = 16;  // in the bitmap header of the stream format
// Lists nested deeper than this are seeked over whole instead of walked.
constexpr int kMaxDepth = 8;                // RIFF > hdrl > strl needs 3
// The frame rate is rate / scale, so with this rate the scale is the frame time in microseconds.
constexpr uint32_t kRate = 1000000;

enum class StreamState { Other, Video, Interleaved, Audio };

class PositionFinder {
public:
    explicit PositionFinder(RiffCursor &cursor) : cursor_(cursor) {}

    AviHeaderPositions walk();

private:
    // False when a short read ends the whole walk.
    bool walkChunk(const RiffChunkHeader &header, int depth);
    void noteStreamHeader(const RiffChunkHeader &header, int64_t length);
    void noteStreamFormat(const RiffChunkHeader &header, int64_t length);

    RiffCursor &cursor_;
    AviHeaderPositions positions_;
    StreamState state_ = StreamState::Other;
};

AviHeaderPositions PositionFinder::walk()
{
    // Walks the top-level RIFF chunks one after another, stopping at a chunk that is not RIFF or
    // at a short read.
    while (cursor_.left() >= kHeaderSize) {
        const auto header = cursor_.readHeader();
        if (!header || header->id != kRiff || !walkChunk(*header, 0))
            break;
    }
    return positions_;
}

bool PositionFinder::walkChunk(const RiffChunkHeader &header, int depth)
{
    const int64_t left = cursor_.fileSize() - header.dataStart;
    // The content as declared, and the chunk with its pad byte, both cut at the end of the file.
    const int64_t length = std::min<int64_t>(header.size, left);
    // A declared size of 5 ends the chunk at dataStart + 6, the pad byte keeping the next chunk at
    // an even offset; a size past the end of the file is cut to what is there.
    const int64_t end = header.dataStart + std::min<int64_t>(int64_t{header.size} + (header.size & 1), left);
    if (header.id == kRiff || header.id == kList) {
        const auto type = length >= kCodeSize ? cursor_.readFourCC() : std::nullopt;
        // Each 'strl' begins a new stream, so the state left by the previous stream cannot make
        // this stream's 'strf' count as video.
        if (type == kStrl)
            state_ = StreamState::Other;
        // The 'movi' list and any list without a readable type are not walked, only seeked over by
        // the seek at the end.
        if (type && *type != kMovi && depth < kMaxDepth) {
            while (end - cursor_.position() >= kHeaderSize) {
                const auto inner = cursor_.readHeader();
                if (!inner || !walkChunk(*inner, depth + 1))
                    return false;
            }
        }
    } else if (header.id == kStrh) {
        noteStreamHeader(header, length);
    } else if (header.id == kStrf && state_ == StreamState::Video) {
        noteStreamFormat(header, length);
    }
    // Whatever was read inside, the cursor is moved to the chunk's end so the next header is read
    // where it lies.
    return cursor_.seekTo(end);
}

void PositionFinder::noteStreamHeader(const RiffChunkHeader &header, int64_t length)
{
    const auto type = length >= kCodeSize ? cursor_.readFourCC() : std::nullopt;
    state_ = type == kVids ? StreamState::Video
           : type == kIavs ? StreamState::Interleaved
           : type == kAuds ? StreamState::Audio
                           : StreamState::Other;
    if (state_ != StreamState::Video && state_ != StreamState::Interleaved)
        return;
    // A position is only given where its field lies inside the chunk, so a short
    // header never makes a patch write into the chunk after it.
    positions_.handler = length >= kHandlerOffset + kCodeSize ? header.dataStart + kHandlerOffset : -1;
    positions_.rate = length >= kRateOffset + kRateFieldsSize ? header.dataStart + kRateOffset : -1;
    // An earlier video stream's compression is cleared so it never pairs with this stream's
    // handler; only a 'vids' stream's 'strf' sets it again, which leaves an 'iavs' stream without
    // one.
    positions_.compression = -1;
}

void PositionFinder::noteStreamFormat(const RiffChunkHeader &header, int64_t length)
{
    // The field lies at bytes 16..19, so the format must hold at least 20 bytes.
    if (length >= kCompressionOffset + kCodeSize)
        positions_.compression = header.dataStart + kCompressionOffset;
}

bool writeAt(QFile &file, int64_t position, ByteSpan bytes)
{
    const auto size = static_cast<qint64>(bytes.size());
    return file.seek(position) && file.write(reinterpret_cast<const char *>(bytes.data()), size) == size;
}

bool openForPatch(QFile &file)
{
    // ExistingOnly keeps a patch from creating a file that is not there.
    return file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly);
}

bool closePatched(QFile &file, bool written)
{
    // Flushing before close and checking the error after it catches a write that only fails once
    // buffered data reaches the file.
    const bool flushed = file.flush();
    file.close();
    return written && flushed && file.error() == QFileDevice::NoError;
}

bool withWriteAccess(const QString &fileName, const std::function<bool()> &patch)
{
    const QByteArray path = encodeFileName(fileName);
    struct stat status {};
    if (::stat(path.constData(), &status) != 0)
        return false;
    // A file its owner can already write is patched with no change of mode.
    if (status.st_mode & S_IWUSR)
        return patch();
    // The mask keeps the permission bits with setuid, setgid and sticky, so exactly this mode is
    // given back.
    const mode_t former = status.st_mode & 07777;
    if (::chmod(path.constData(), former | S_IWUSR) != 0)
        return false;
    const bool patched = patch();
    const bool restored = ::chmod(path.constData(), former) == 0;
    // A mode that could not be restored fails the call even when the patch was written.
    return patched && restored;
}

}  // namespace

std::optional<uint32_t> scaleForFrameRate(double fps)
{
    if (!std::isfinite(fps) || fps <= 0)
        return std::nullopt;
    // 29.97 fps gives round(33366.7) = 33367 and 25 fps gives 40000; above 2000000 fps the scale
    // rounds to 0 and a tiny rate passes 32 bits, both refused.
    const double scale = std::round(kRate / fps);
    if (scale < 1 || scale > UINT32_MAX)
        return std::nullopt;
    return static_cast<uint32_t>(scale);
}

AviHeaderPositions findHeaderPositions(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    RiffCursor cursor(file);
    return PositionFinder(cursor).walk();
}

std::optional<FourCC> readCodecCode(const QString &fileName)
{
    const AviHeaderPositions positions = findHeaderPositions(fileName);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    RiffCursor cursor(file);
    // With no video stream the handler is -1, the seek goes to 0, and the code read is the file's
    // "RIFF" tag.
    if (!cursor.seekTo(std::max<int64_t>(positions.handler, 0)))
        return std::nullopt;
    return cursor.readFourCC();
}

bool writeCodecCode(const QString &fileName, FourCC code)
{
    const AviHeaderPositions positions = findHeaderPositions(fileName);
    QFile file(fileName);
    if (!openForPatch(file))
        return false;
    std::array<uint8_t, kCodeSize> bytes{};
    writeLE32(bytes.data(), code);
    bool written = true;
    // A position not found is passed over; after a failed write the && skips any further write.
    for (const int64_t position : {positions.handler, positions.compression})
        if (position >= 0)
            written = written && writeAt(file, position, bytes);
    return closePatched(file, written);
}

bool writeFrameRate(const QString &fileName, double fps)
{
    const auto scale = scaleForFrameRate(fps);
    if (!scale)
        return false;
    const AviHeaderPositions positions = findHeaderPositions(fileName);
    QFile file(fileName);
    if (!openForPatch(file))
        return false;
    std::array<uint8_t, kRateFieldsSize> bytes{};
    writeLE32(bytes.data(), *scale);
    writeLE32(bytes.data() + 4, kRate);
    // A file where no rate position was found counts as written.
    const bool written = positions.rate < 0 || writeAt(file, positions.rate, bytes);
    return closePatched(file, written);
}

bool patchCodecCode(const QString &fileName, FourCC code)
{
    return withWriteAccess(fileName, [&] { return writeCodecCode(fileName, code); });
}

bool patchFrameRate(const QString &fileName, double fps)
{
    return withWriteAccess(fileName, [&] { return writeFrameRate(fileName, fps); });
}
