// Small filters for the media tests: a source of synthetic frames, an in-place
// probe that records what passes, and a copying transform that inverts the bytes
// and can be told to fail.
#pragma once

#include "media/graph/sourcefilter.h"
#include "media/graph/transformfilter.h"
#include "media/graph/transinplacefilter.h"

#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

// Byte i of frame f, so every frame's data is recognisable downstream.
inline uint8_t patternByte(int64_t frame, size_t i) { return static_cast<uint8_t>(frame * 7 + static_cast<int64_t>(i)); }

MediaType testVideoType(FourCC subtype = kSubtypeDvsd);

// Frames 0 .. frames - 1 at 25 frames a second, each with sample times, media times
// (frame, frame + 1) and the pattern as data.
class TestSource final : public SourceFilter {
public:
    explicit TestSource(int64_t frames, MediaType type = testVideoType(), size_t sampleSize = 64);

    OutputPin &outputPin() const { return output_; }
    // From this frame on, samples carry no media times.
    void setMediaTimesUntil(int64_t frame) { mediaTimesUntil_ = frame; }

    bool supportsTimeFormat(TimeFormat) const override { return true; }
    std::optional<int64_t> getDuration(TimeFormat format) const override;
    std::optional<int64_t> getCurrentPosition(TimeFormat format) const override;
    bool setPositions(std::optional<int64_t> current, std::optional<int64_t> stop, TimeFormat format) override;

protected:
    std::vector<MediaType> outputTypes(const OutputPin &pin) const override;
    StreamResult produce() override;

private:
    OutputPin &output_;
    const int64_t frames_;
    const MediaType type_;
    const size_t sampleSize_;
    int64_t mediaTimesUntil_ = INT64_MAX;
    std::atomic<int64_t> next_{0};
    std::atomic<int64_t> stop_;
};

// Passes samples on, recording them; accepts the types matching `accepted`.
// Its records are read by the test after the run ended or under its lock.
class Probe final : public InPlaceTransformFilter {
public:
    explicit Probe(QString name, MediaType accepted = MediaType::partial(MajorType::Any), QStringList *log = nullptr);

    // Overwrite the first data byte with this value before passing the sample on.
    void setStamp(int value) { stamp_ = value; }
    // Called on the streaming thread with the count of samples received, each one
    // before it is passed on.
    void setOnSample(std::function<void(int64_t received)> onSample) { onSample_ = std::move(onSample); }

    int64_t received() const { return received_.load(); }
    // True once `count` samples have come; false after the time.
    bool waitForReceived(int64_t count, int timeoutMs) const;
    std::vector<int64_t> mediaStarts() const;
    std::vector<int> firstBytes() const;
    // Samples whose data was not the pattern of their frame.
    int patternMismatches() const { return mismatches_; }
    int endOfStreams() const { return endOfStreams_; }
    int starts() const { return starts_; }
    int flushes() const { return flushes_; }
    std::vector<bool> stopsEarly() const { return stopsEarly_; }
    std::vector<RunEnd> runEnds() const { return runEnds_; }

protected:
    bool checkInputType(const MediaType &type) const override;
    StreamResult transform(MediaSample &sample) override;
    StreamResult startStreaming() override;
    StreamResult endOfStream(InputPin &pin) override;
    StreamResult stopStreaming(RunEnd end) override;
    void flush() override;

private:
    MediaType accepted_;
    QStringList *log_;
    int stamp_ = -1;
    std::function<void(int64_t received)> onSample_;
    mutable std::mutex lock_;
    mutable std::condition_variable receivedChanged_;
    std::vector<int64_t> mediaStarts_;
    std::vector<int> firstBytes_;
    std::atomic<int64_t> received_{0};
    int mismatches_ = 0;
    int endOfStreams_ = 0;
    int starts_ = 0;
    int flushes_ = 0;
    std::vector<bool> stopsEarly_;
    std::vector<RunEnd> runEnds_;
};

// Copies each sample with its bytes inverted, and proposes `outputSubtype`.
// Accepts only `inputSubtype`. Fails on sample `failAt` when set.
class Inverter final : public TransformFilter {
public:
    explicit Inverter(FourCC inputSubtype = kSubtypeDvsd, FourCC outputSubtype = kSubtypeDvsd);

    void failAt(int64_t sample) { failAt_ = sample; }

protected:
    bool checkInputType(const MediaType &type) const override;
    std::optional<MediaType> getMediaType(int position) const override;
    StreamResult transform(const MediaSample &input, MediaSample &output) override;
    StreamResult startStreaming() override;

private:
    FourCC inputSubtype_;
    FourCC outputSubtype_;
    int64_t failAt_ = -1;
    int64_t count_ = 0;
};
