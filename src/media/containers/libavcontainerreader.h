// DV in QuickTime/MP4 and Matroska files, read through libavformat: the DV frames of the
// file's video track, whole DIF frames byte for byte, and its first 16-bit PCM track, as
// an AVI of type 2 offers them ('vids' under dvsd, 'auds' with its wave format).
//
// libavformat only finds where each frame and block of sound lies; it decodes nothing.
// The positions are taken once, at opening: from the sample tables of a QuickTime file,
// from a walk of the packets of a Matroska file (its cues name only some). Chunks are then
// read with pread, so frame n costs one read, as in an AVI. Big-endian PCM ('twos',
// A_PCM/INT/BIG) is handed over little-endian, as AVI holds it.
//
// A track that is no DV (HDV's MPEG-2, DVCPRO HD, DVCPRO50) is refused with a sentence
// saying what it is. A file cut short is read up to its last whole frame and reported.
//
// The reader owns its file descriptor. Accessors are const and read with pread; one
// thread at a time.
#pragma once

#include "formats/container/containerreader.h"
#include "formats/dv/dvprofile.h"

#include <QString>

#include <memory>

class LibavContainerReader;

struct LibavOpenResult {
    std::unique_ptr<LibavContainerReader> reader;
    QString error;  // a sentence for the user when reader is empty
    bool otherVideo = false;  // the file reads, and its video is no DV (or it has none)
};

class LibavContainerReader final : public ContainerReader {
public:
    // kind is QuickTime or Matroska, as the file's first bytes say.
    static LibavOpenResult open(const QString &path, ContainerKind kind);
    ~LibavContainerReader() override;
    LibavContainerReader(const LibavContainerReader &) = delete;
    LibavContainerReader &operator=(const LibavContainerReader &) = delete;

    const DvProfile &profile() const { return *profile_; }

    ContainerKind kind() const override { return kind_; }
    uint64_t fileSize() const override { return fileSize_; }
    const std::vector<AviStream> &streams() const override { return streams_; }
    int findDvStream() const override { return 0; }
    bool damaged() const override { return promisedFrames_.has_value(); }
    bool headersWhole() const override { return true; }
    std::optional<uint64_t> promisedFrames(int stream) const override;
    size_t chunkCount(int stream) const override;
    std::optional<uint32_t> chunkSize(int stream, size_t n) const override;
    uint32_t maxChunkSize(int stream) const override;
    int64_t streamDuration(int stream) const override;
    ChunkRead readChunk(int stream, size_t n, MutableByteSpan buffer) const override;
    ChunkRead readChunkPart(int stream, size_t n, size_t from, MutableByteSpan buffer) const override;

    // Where a frame or a block of sound lies in the file.
    struct Chunk {
        uint64_t offset = 0;
        uint32_t size = 0;
    };

private:
    struct Track;
    LibavContainerReader(ContainerKind kind, int fd, uint64_t fileSize);
    // `length` bytes of chunk n from its byte `from` on, no more than it holds, into buffer.
    ChunkRead readChunkBytes(int stream, size_t n, size_t from, MutableByteSpan buffer, size_t length) const;

    ContainerKind kind_;
    int fd_ = -1;
    uint64_t fileSize_ = 0;
    const DvProfile *profile_ = nullptr;
    std::vector<AviStream> streams_;
    std::vector<std::vector<Chunk>> chunks_;  // per stream
    std::vector<uint32_t> largest_;           // per stream
    bool bigEndianSound_ = false;
    std::optional<uint64_t> promisedFrames_;
};
