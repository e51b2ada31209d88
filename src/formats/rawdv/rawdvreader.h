// Raw DV: a file that is nothing but DV frames end to end (".dv", ".dif", as dvgrab and
// FFmpeg's "-f dv" write them), 120,000 bytes a frame in 525/60 and 144,000 in 625/50,
// the system told by the first frame's DIF header. Frames are fixed in size, so frame n
// lies at n × the frame size: no index is built. A last frame cut short is reported
// (damaged(), promisedFrames()) and left out. The file is offered as one interleaved DV
// stream with the DV information block of its first frame, as an AVI of type 1 is.
//
// HDV (MPEG-2 in a transport stream), DVCPRO50 and DVCPRO HD are refused, saying so.
//
// The reader owns its file descriptor. Accessors are const and read with pread; one
// thread at a time.
#pragma once

#include "formats/container/containerreader.h"
#include "formats/dv/dvprofile.h"

#include <QString>

#include <memory>

class RawDvReader;

struct RawDvOpenResult {
    std::unique_ptr<RawDvReader> reader;
    QString error;  // a sentence for the user when reader is empty
};

// What the first bytes of a file say about it as raw DV: its system, or why it is no
// consumer DV. The head holds the file's first bytes, a frame's worth where the file has
// them; fileSize is the whole file's.
struct RawDvHead {
    const DvProfile *profile = nullptr;  // empty when the file is no raw DV
    QString error;                       // why, for the user, when profile is empty
};
RawDvHead readRawDvHead(ByteSpan head, uint64_t fileSize);

// Whether the bytes begin with the header block of a DV frame's first DIF sequence.
bool startsWithDifHeader(ByteSpan head);

class RawDvReader final : public ContainerReader {
public:
    static RawDvOpenResult open(const QString &path);
    ~RawDvReader() override;
    RawDvReader(const RawDvReader &) = delete;
    RawDvReader &operator=(const RawDvReader &) = delete;

    const DvProfile &profile() const { return *profile_; }
    // Bytes after the last whole frame: a partial frame, left out.
    uint64_t trailingBytes() const { return trailingBytes_; }

    ContainerKind kind() const override { return ContainerKind::RawDv; }
    uint64_t fileSize() const override { return fileSize_; }
    const std::vector<AviStream> &streams() const override { return streams_; }
    int findDvStream() const override { return 0; }
    bool damaged() const override { return trailingBytes_ > 0; }
    bool headersWhole() const override { return true; }
    std::optional<uint64_t> promisedFrames(int stream) const override;
    size_t chunkCount(int stream) const override;
    std::optional<uint32_t> chunkSize(int stream, size_t n) const override;
    uint32_t maxChunkSize(int stream) const override;
    int64_t streamDuration(int stream) const override;
    ChunkRead readChunk(int stream, size_t n, MutableByteSpan buffer) const override;
    ChunkRead readChunkPart(int stream, size_t n, size_t from, MutableByteSpan buffer) const override;

private:
    ChunkRead readFrameBytes(size_t n, size_t from, MutableByteSpan buffer) const;

    RawDvReader(int fd, uint64_t fileSize, const DvProfile &profile);

    int fd_ = -1;
    uint64_t fileSize_ = 0;
    const DvProfile *profile_ = nullptr;
    size_t frames_ = 0;
    uint64_t trailingBytes_ = 0;
    std::vector<AviStream> streams_;
};
