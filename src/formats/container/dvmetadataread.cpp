#include "formats/container/dvmetadataread.h"

#include "formats/dv/dvcodes.h"

ChunkRead readDvFrameMetadata(const ContainerReader &reader, int stream, size_t n, MutableByteSpan frame)
{
    const std::optional<uint32_t> size = reader.chunkSize(stream, n);
    if (size && *size > kDvMetadataHeadSize && frame.size() >= *size && n + 1 < reader.chunkCount(stream)) {
        const ChunkRead head = reader.readChunkPart(stream, n, 0, frame.first(kDvMetadataHeadSize));
        if (!head.ok)
            return head;
        if (dvHeadHoldsMetadata(frame.first(kDvMetadataHeadSize))) {
            // The frame's last byte too: a file cut inside the frame fails at this frame,
            // as a whole read would, rather than at the next.
            const ChunkRead tail = reader.readChunkPart(stream, n, *size - 1, frame.subspan(*size - 1, 1));
            return tail.ok ? ChunkRead{true, *size, {}} : tail;
        }
    }
    return reader.readChunk(stream, n, frame);
}
