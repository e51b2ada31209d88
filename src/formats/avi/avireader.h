// Media access to an AVI file (DV type 1 and type 2, AVI 1.0 and OpenDML): its
// headers, its INFO texts and random access to chunk n of each stream through
// idx1, the OpenDML indexes or, for a file without a usable index, a walk of its
// movi lists. A damaged file is read up to its last whole chunk.
//
// The reader owns its file descriptor and its indexes; everything is read at
// Open. The accessors are const and read with pread, but a reader is meant for
// one thread at a time: give each thread its own reader.
#pragma once

#include "formats/avi/aviheaders.h"
#include "formats/avi/avistream.h"
#include "formats/bytes.h"
#include "formats/container/containerreader.h"
#include "formats/dv/dvinfo.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>


enum class AviIndexSource { OpenDml, Idx1, MoviWalk };

class AviReader;

struct AviOpenResult {
    std::unique_ptr<AviReader> reader;
    QString error;  // a sentence for the user when reader is empty
};

using AviChunkResult = ChunkRead;

class AviReader final : public ContainerReader {
public:
    static constexpr size_t kMaxStreams = 100;  // the two decimal digits of a chunk id
    static constexpr size_t kMaxFormatBytes = 64 * 1024;
    static constexpr size_t kMaxIndexEntries = 4 * 1024 * 1024;  // all streams; 20 hours of type 2
    static constexpr size_t kMaxInfoEntries = 256;

    static AviOpenResult open(const QString &path);
    ~AviReader() override;
    AviReader(const AviReader &) = delete;
    AviReader &operator=(const AviReader &) = delete;

    const avi::MainHeader &mainHeader() const { return mainHeader_; }
    // dwTotalFrames of the OpenDML 'dmlh' header, when the file has one.
    std::optional<uint32_t> odmlTotalFrames() const { return odmlTotalFrames_; }
    ContainerKind kind() const override { return ContainerKind::Avi; }
    const std::vector<AviStream> &streams() const override { return streams_; }
    // Index of the stream of DV frames: an 'iavs' stream, or a 'vids' stream under a DV
    // handler or compression; -1 when there is none.
    int findDvStream() const override;
    const std::vector<AviInfoEntry> &infoEntries() const { return info_; }
    std::optional<QString> infoText(FourCC id) const;

    uint64_t fileSize() const override { return fileSize_; }
    int riffCount() const { return riffCount_; }  // "AVI " plus "AVIX" chunks
    AviIndexSource indexSource() const { return indexSource_; }
    // The file is cut short or unfinished, or sizes or index entries point past what holds them.
    bool damaged() const override { return damaged_; }
    // The first RIFF chunk has its size, and it and every chunk directly in it lie
    // inside the file: what a file cut short in its first part, or never finished, lacks.
    bool firstRiffWhole() const { return firstRiffWhole_; }
    bool headersWhole() const override { return firstRiffWhole_; }

    size_t chunkCount(int stream) const override;
    // The frames the headers promise for a stream of whole frames (the largest of the main
    // header's, OpenDML's and the stream's own count) when the file is damaged and they
    // are more than its index holds: what a file cut short lacks. None for a whole file,
    // whatever its headers say.
    std::optional<uint64_t> promisedFrames(int stream) const override;
    std::optional<uint32_t> chunkSize(int stream, size_t n) const override;
    uint32_t maxChunkSize(int stream) const override;
    uint64_t streamBytes(int stream) const;
    // Duration of what the stream's chunks hold, in 100 ns units: chunks for a
    // stream of whole frames, bytes / sample size for a sampled stream.
    int64_t streamDuration(int stream) const override;
    // Reads chunk n of the stream into buffer (which must hold chunkSize bytes)
    // with one read, checking that the chunk header agrees with the index.
    AviChunkResult readChunk(int stream, size_t n, MutableByteSpan buffer) const override;
    AviChunkResult readChunkPart(int stream, size_t n, size_t from, MutableByteSpan buffer) const override;

private:
    struct IndexEntry {
        uint64_t offset;  // of the chunk data, past its 8-byte header
        uint32_t size;
        uint32_t flags;
    };
    using StreamIndex = std::vector<std::vector<IndexEntry>>;
    struct ChunkHeader {
        FourCC id = 0;
        uint32_t size = 0;
        uint64_t position = 0;  // of the header
        uint64_t dataPosition() const { return position + avi::kChunkHeaderSize; }
        uint64_t declaredEnd() const { return dataPosition() + size; }
    };
    struct Range {
        uint64_t begin = 0;
        uint64_t end = 0;
    };
    struct MoviList {
        uint64_t typePosition = 0;  // of the 'movi' code, the base of idx1 offsets
        Range body;
    };

    // One way of indexing the file: entries per stream and their total.
    struct Candidate {
        StreamIndex streams;
        size_t total = 0;
    };

    explicit AviReader(int fd, uint64_t fileSize);
    QString parse();
    void walkRiffBody(Range body, bool first);
    void walkHeaderList(Range body);
    void walkStreamList(Range body);
    void walkOdmlList(Range body);
    void readInfoList(Range body);
    void buildIndex();
    bool indexFromOdml(Candidate &out);
    void appendStandardIndex(int stream, Range body, Candidate &out);
    bool indexFromIdx1(Candidate &out);
    void indexFromMovi(Candidate &out);
    void walkMovi(Range body, int depth, Candidate &out);
    void keepEntriesWithHeaders(Candidate &candidate) const;
    bool addEntry(Candidate &out, int stream, uint64_t offset, uint32_t size, uint32_t flags);

    std::optional<ChunkHeader> readChunkHeader(uint64_t position, uint64_t end) const;
    std::optional<FourCC> readFourCC(uint64_t position, uint64_t end) const;
    size_t readAt(uint64_t position, MutableByteSpan out) const;
    // The first `length` bytes of chunk n, no more than it holds, into buffer.
    AviChunkResult readChunkBytes(int stream, size_t n, MutableByteSpan buffer, size_t length) const;
    // The data of a chunk (after skip bytes) cut to its parent; a chunk that
    // claims more than its parent holds marks the file damaged.
    Range bodyRange(const ChunkHeader &chunk, uint64_t parentEnd, uint64_t skip = 0);

    int fd_ = -1;
    uint64_t fileSize_ = 0;
    avi::MainHeader mainHeader_;
    bool haveMainHeader_ = false;
    std::optional<uint32_t> odmlTotalFrames_;
    std::vector<AviStream> streams_;
    std::vector<Range> superIndexes_;  // per stream, the indx chunk data; empty when none
    std::vector<AviInfoEntry> info_;
    std::vector<MoviList> movi_;
    std::optional<Range> idx1_;
    int riffCount_ = 0;
    bool damaged_ = false;
    bool firstRiffWhole_ = false;
    AviIndexSource indexSource_ = AviIndexSource::MoviWalk;
    StreamIndex index_;
};
