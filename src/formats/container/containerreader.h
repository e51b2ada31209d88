// Random access to the DV frames and sound of a video file, whatever holds them: an AVI
// file, a raw DV stream, or (through libavformat, in media/) a QuickTime or Matroska
// file. Everything above this interface takes frames from it and never learns the
// container, except to name it.
//
// Each reader describes its streams as AVI stream headers and format blocks (AviStream:
// 'iavs' with a DV information block, 'vids' under a DV code, 'auds' with a wave format),
// the words the graph's media types are made of; a stream's chunks are its frames or its
// blocks of sound, counted from 0. A raw DV file is one interleaved stream, as an AVI of
// type 1 is.
//
// A reader owns its file and its indexes, all read when it is opened. The accessors are
// const, but a reader is meant for one thread at a time: give each thread its own.
#pragma once

#include "formats/avi/avistream.h"
#include "formats/bytes.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// What holds the frames, as told from the file's first bytes, never from its name.
enum class ContainerKind : uint8_t { Avi, RawDv, QuickTime, Matroska };

// "AVI", "raw DV", "QuickTime", "Matroska": the container named for the user.
QString containerName(ContainerKind kind);

struct ChunkRead {
    bool ok = false;
    size_t size = 0;  // bytes placed in the buffer
    QString error;
    // The file ended before the chunk that its index, read when the file was opened, placed
    // inside it: the file has become shorter since (a copy still being made, a drive
    // unplugged, another program cutting it).
    bool fileEnded = false;
};

class ContainerReader {
public:
    virtual ~ContainerReader() = default;

    virtual ContainerKind kind() const = 0;
    virtual uint64_t fileSize() const = 0;
    virtual const std::vector<AviStream> &streams() const = 0;
    // Index of the first stream of this type ('vids', 'auds', 'iavs') at or after from, or -1.
    int findStream(FourCC type, int from = 0) const;
    // Index of the stream of DV frames, -1 when there is none.
    virtual int findDvStream() const = 0;

    // The file is cut short or holds bytes that no chunk can be read from.
    virtual bool damaged() const = 0;
    // The headers that describe the streams are all there: false for a file cut short in them.
    virtual bool headersWhole() const = 0;
    // For a damaged file, the frames it was meant to hold when they are more than it
    // holds (a partial last frame counts as one); none for a whole file.
    virtual std::optional<uint64_t> promisedFrames(int stream) const = 0;

    virtual size_t chunkCount(int stream) const = 0;
    virtual std::optional<uint32_t> chunkSize(int stream, size_t n) const = 0;
    virtual uint32_t maxChunkSize(int stream) const = 0;
    // What the stream's chunks last, in 100 ns units.
    virtual int64_t streamDuration(int stream) const = 0;
    // Reads chunk n of the stream into buffer, which must hold chunkSize bytes.
    virtual ChunkRead readChunk(int stream, size_t n, MutableByteSpan buffer) const = 0;
    // Reads buffer.size() bytes of chunk n from its byte `from` on, fewer where the chunk
    // ends first: for a reader that needs only part of a frame.
    virtual ChunkRead readChunkPart(int stream, size_t n, size_t from, MutableByteSpan buffer) const = 0;
};

struct ContainerOpenResult {
    std::unique_ptr<ContainerReader> reader;
    QString error;  // a sentence for the user when reader is empty
};
