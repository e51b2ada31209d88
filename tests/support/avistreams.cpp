/*
 * Opens the AVI with the program's own reader, finds the first stream of the given type and joins
 * every chunk of it in order, giving back an empty array as soon as opening, finding the stream or
 * any read fails.
 */
#include "support/avistreams.h"

#include "formats/avi/avireader.h"

namespace testsupport {

QByteArray streamContent(const QString &avi, FourCC type)
{
    const AviOpenResult opened = AviReader::open(avi);
    if (!opened.reader)
        return {};
    const int stream = opened.reader->findStream(type);
    if (stream < 0)
        return {};
    QByteArray bytes;
    for (size_t n = 0; n < opened.reader->chunkCount(stream); ++n) {
        QByteArray chunk(*opened.reader->chunkSize(stream, n), Qt::Uninitialized);
        const auto read = opened.reader->readChunk(
            stream, n, MutableByteSpan(reinterpret_cast<uint8_t *>(chunk.data()), static_cast<size_t>(chunk.size())));
        if (!read.ok)
            return {};
        bytes += chunk;
    }
    return bytes;
}

}  // namespace testsupport
