// The RIFF walk of an AVI file and the positions its header patches write to: a
// cursor walk of the chunk tree, then the positions found, read and patched. A
// patch never writes outside the file.
#include "formats/avi/aviheaders.h"
#include "formats/avi/aviheaderpatch.h"
#include "formats/avi/riffcursor.h"
#include "support/fuzzinput.h"

#include <QBuffer>

#include <sys/stat.h>

namespace {

constexpr int kMaxDepth = 8;

void walk(RiffCursor &cursor, int64_t end, int depth)
{
    while (cursor.position() + 8 <= end) {
        const std::optional<RiffChunkHeader> header = cursor.readHeader();
        if (!header)
            return;
        const int64_t dataEnd = std::min<int64_t>(header->dataStart + header->size, end);
        if ((header->id == avi::kRiff || header->id == avi::kList) && depth < kMaxDepth && cursor.readFourCC())
            walk(cursor, dataEnd, depth + 1);
        if (!cursor.seekTo(dataEnd) || !cursor.alignToWord())
            return;
    }
}

int64_t sizeOf(const QString &path)
{
    struct stat info {};
    return stat(path.toUtf8().constData(), &info) == 0 ? info.st_size : -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    RiffCursor cursor(buffer);
    walk(cursor, cursor.fileSize(), 0);

    const fuzz::InputFile file(data, size);
    const AviHeaderPositions positions = findHeaderPositions(file.path());
    for (const int64_t position : {positions.handler, positions.rate, positions.compression})
        if (position >= 0 && static_cast<size_t>(position) + 4 > size)
            __builtin_trap();
    readCodecCode(file.path());
    writeCodecCode(file.path(), makeFourCC("dvsd"));
    writeFrameRate(file.path(), 25.0);
    if (sizeOf(file.path()) != static_cast<int64_t>(size))
        __builtin_trap();
    return 0;
}
