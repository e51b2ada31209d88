// Writes DV in AVI: type 1 (one 'iavs' stream of whole DV frames) or type 2 (a
// 'vids' DV stream and up to two 16-bit PCM 'auds' streams; some capture programs
// wrote the DV of a type 2 file as an 'iavs' stream), in files of any
// size: a first "AVI " RIFF chunk with idx1, then "AVIX" chunks, every stream
// indexed by an OpenDML super index and one standard index per RIFF chunk.
//
// The file is written under a temporary name beside the destination and takes
// the destination's name only on Close, which finalises whatever frames were
// written into a valid file; Discard, or destruction without Close, removes the
// temporary file and leaves any existing destination untouched.
//
// The writer owns its file. One thread at a time.
#pragma once

#include "base/fileio/atomicfile.h"
#include "formats/avi/avidvtype.h"
#include "formats/avi/aviheaders.h"
#include "formats/bytes.h"
#include "formats/dv/dvinfo.h"
#include "formats/dv/dvprofile.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

struct AviAudioFormat {
    uint32_t sampleRate = 48000;
    uint16_t channels = 2;  // 16-bit samples, interleaved
};

struct AviWriterSettings {
    AviDvType type = AviDvType::Type2;
    bool ntsc = false;                  // 525/60 at 30000/1001 frames/s, else 625/50 at 25
    std::vector<AviAudioFormat> audio;  // not for type 1
    std::optional<DvInfo> dvInfo;       // taken from the first frame when absent
    std::vector<AviInfoEntry> info;     // written in the LIST INFO list
    // Size at which a RIFF chunk is closed and the next begins (at least one frame each).
    uint64_t firstRiffLimit = uint64_t{1} << 30;
    uint64_t riffLimit = uint64_t{1} << 30;
};

struct AviWriteResult {
    bool ok = true;
    QString error;
    QString keptAs;  // the name an incomplete file was kept under (keepIncomplete)
};

class AviWriter;

struct AviCreateResult {
    std::unique_ptr<AviWriter> writer;
    QString error;
};

class AviWriter {
public:
    static constexpr size_t kMaxAudioStreams = 2;
    static constexpr size_t kSuperIndexEntries = 256;  // RIFF chunks a file can have
    static constexpr uint64_t kMaxRiffLimit = 0x7FFFFFFF;
    static constexpr size_t kMaxAudioChunk = 1024 * 1024;

    static AviCreateResult create(const QString &destination, AviWriterSettings settings);
    ~AviWriter();
    AviWriter(const AviWriter &) = delete;
    AviWriter &operator=(const AviWriter &) = delete;

    // Adds or replaces an INFO text; possible until the first frame is written.
    bool setInfo(FourCC id, const QString &text);
    // One DV frame and, for type 2, one chunk of PCM bytes per sound stream (an
    // empty span writes no chunk for that stream).
    AviWriteResult writeFrame(ByteSpan frame, std::span<const ByteSpan> audio = {});
    // Completes the file and renames it to the destination.
    AviWriteResult close();
    // Completes the file's headers over the frames written so far and keeps it, never
    // over an existing file (AtomicFile::commitIncomplete).
    AviWriteResult keepIncomplete();
    void discard();

    uint32_t framesWritten() const { return frames_; }
    QString temporaryPath() const;

private:
    struct SuperIndexEntry {
        uint64_t position;
        uint32_t size;
        uint32_t duration;
    };
    struct StdIndexEntry {
        uint32_t offset;  // of the chunk data from the RIFF chunk's start
        uint32_t size;
    };
    struct Idx1Entry {
        FourCC id;
        uint32_t offset;  // of the chunk header from the 'movi' code
        uint32_t size;
    };
    struct Stream {
        FourCC chunkId = 0;
        uint64_t strhPosition = 0;
        uint64_t indxPosition = 0;
        uint32_t blockAlign = 0;  // 0 for the video stream
        AviAudioFormat audio;
        uint32_t maxChunk = 0;
        uint64_t chunks = 0;
        uint64_t bytes = 0;
        uint64_t riffTicks = 0;
        std::vector<StdIndexEntry> riffIndex;
        std::vector<SuperIndexEntry> superIndex;
    };

    AviWriter(std::unique_ptr<AtomicFile> file, AviWriterSettings settings);
    uint32_t frameSize() const;
    // The DV stream is 'iavs': whole frames, described by a DVINFO block alone.
    bool interleaved() const { return settings_.type != AviDvType::Type2; }
    const DvProfile &dvProfile() const { return settings_.ntsc ? kDv525 : kDv625; }
    uint32_t rate() const { return static_cast<uint32_t>(dvProfile().frameRate.num); }
    uint32_t scale() const { return static_cast<uint32_t>(dvProfile().frameRate.den); }
    avi::MainHeader makeMainHeader() const;
    avi::StreamHeader makeStreamHeader(size_t stream) const;
    std::vector<uint8_t> makeFormat(size_t stream) const;
    std::vector<uint8_t> makeSuperIndex(size_t stream) const;

    bool writeHeaders();
    bool beginList(FourCC id, FourCC type, uint64_t &position);
    bool endList(uint64_t position);
    bool writeChunk(FourCC id, ByteSpan data);
    bool writeMediaChunk(size_t stream, ByteSpan data);
    bool endRiff();
    bool beginAvix();
    bool finish();
    uint64_t pendingIndexBytes(std::span<const ByteSpan> group) const;
    AviWriteResult ioFailure();

    std::unique_ptr<AtomicFile> file_;
    AviWriterSettings settings_;
    std::vector<Stream> streams_;
    bool headersWritten_ = false;
    bool closed_ = false;
    uint64_t avihPosition_ = 0;
    uint64_t dmlhPosition_ = 0;
    uint64_t riffPosition_ = 0;
    uint64_t moviPosition_ = 0;
    int riffCount_ = 0;
    uint32_t frames_ = 0;
    uint32_t framesInFirstRiff_ = 0;
    uint32_t framesInRiff_ = 0;
    std::vector<Idx1Entry> idx1_;
    std::vector<uint8_t> scratch_;  // index chunks are assembled here
};
