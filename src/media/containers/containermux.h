// ContainerMux: writes DV frames and their 16-bit PCM sound into a new QuickTime or
// Matroska file through libavformat, the frames byte for byte as one DV track (what
// QuickTime players, FFmpeg and DV editors read) and the sound as one PCM track. The
// file is the path of the File writer its output is connected to, written as the AVI
// mux writes its own (AtomicFile): it takes that name only when complete, and a run
// stopped halfway keeps a valid shorter file, never in place of one that was there.
// Pins: the output "Out", then the inputs; connecting the last input adds a free one.
//
// The creator owns the filter. setContainer on the controlling thread while the graph
// is stopped; lastSampleTime from any thread; the rest on the streaming thread.
#pragma once

#include "formats/container/containerreader.h"
#include "media/graph/muxfilter.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

extern "C" {
#include <libavutil/rational.h>
}

struct AVStream;

class ContainerMux final : public MuxFilter {
public:
    ContainerMux();
    ~ContainerMux() override;

    OutputPin &outputPin() const { return output_; }
    // QuickTime or Matroska.
    void setContainer(ContainerKind container) { container_ = container; }

    std::optional<MediaTime> lastSampleTime() const override;
    int64_t framesWritten() const { return framesWritten_.load(std::memory_order_relaxed); }

protected:
    bool acceptInputType(const InputPin &pin, const MediaType &type) const override;
    std::vector<MediaType> outputTypes(const OutputPin &pin) const override;
    StreamResult startStreaming() override;
    StreamResult receive(InputPin &pin, MediaSample &sample) override;
    StreamResult endOfStream(InputPin &pin) override;
    StreamResult stopStreaming(RunEnd end) override;

private:
    class Writing;

    // Opens the file and writes its header, the video's facts taken from its first frame.
    StreamResult begin(ByteSpan firstFrame);
    // One packet of a stream, its start and length in the unit given; what: what it holds,
    // for the sentence of a failure, translated only when there is one.
    StreamResult writePacket(AVStream &stream, ByteSpan bytes, int64_t start, int64_t length, AVRational unit,
                             const char *what);
    StreamResult writeSound(ByteSpan pcm);
    StreamResult finish(RunEnd end);
    StreamResult fail(const QString &message);

    OutputPin &output_;
    ContainerKind container_ = ContainerKind::QuickTime;

    // Streaming thread.
    InputPin *video_ = nullptr;
    InputPin *sound_ = nullptr;
    int soundRate_ = 0;
    int soundChannels_ = 0;
    int soundBlock_ = 0;  // bytes of one sample of every channel
    QString target_;
    std::unique_ptr<Writing> writing_;
    std::vector<uint8_t> soundBeforeFirstFrame_;
    int64_t soundSamplesWritten_ = 0;
    bool finished_ = false;

    static constexpr MediaTime kNoTime = INT64_MIN;
    std::atomic<MediaTime> lastStart_{kNoTime};
    std::atomic<int64_t> framesWritten_{0};
};
