// The AVI splitter: connected to a file source, it opens the file with the reader its
// content calls for (formats/container: AVI, or raw DV as one interleaved stream, as
// type 1) and offers one output per video, audio or interleaved DV stream, listed before
// its input ("Stream 00", "Stream 01" ..., then "input pin"). It delivers the
// chunks of its connected outputs in time order, so that the branches of a type 2
// file advance together, reading each chunk straight into the output's buffer.
// Video and interleaved samples carry their frame numbers as media times. A chunk the
// file's index promised and the file no longer holds (it became shorter while it was
// read) fails the run with the reason, never ends a stream quietly.
//
// Positions in media time or, when the file has a video stream, in frames of the
// first one; a range [current, stop) delivers exactly the frames that start in it,
// and sound from the sample that matches its start. Hooks on the graph's threads as
// for SourceFilter; the position getters from any thread.
#pragma once

#include "media/graph/sourcefilter.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class ContainerReader;
struct ChunkRead;

class AviSplitter final : public SourceFilter {
public:
    AviSplitter();
    ~AviSplitter() override;

    InputPin &inputPin() const { return input_; }
    // Why the last connection of the input was refused; empty when it was not.
    const QString &lastError() const { return lastError_; }

    // The DV frames it delivers need hold only their metadata packs: most are read no
    // further than their first blocks (formats/container/dvmetadataread.h), the rest of
    // the sample unspecified. For graphs that read nothing else of the frames (the
    // datecode scan, the subtitles). Off by default; for a stopped graph.
    void setMetadataOnly(bool on) { metadataOnly_ = on; }

    // The first chunk of an output's stream, for a filter after it that must see the
    // data to decide its own outputs; empty when there is none. Controlling thread, stopped.
    std::vector<uint8_t> firstChunk(const OutputPin &output) const;

    bool supportsTimeFormat(TimeFormat format) const override;
    // Of the longest connected stream, or of the longest stream when none is connected.
    std::optional<int64_t> getDuration(TimeFormat format) const override;
    std::optional<int64_t> getCurrentPosition(TimeFormat format) const override;
    bool setPositions(std::optional<int64_t> current, std::optional<int64_t> stop, TimeFormat format) override;

protected:
    bool acceptInputType(const InputPin &pin, const MediaType &type) const override;
    std::vector<MediaType> outputTypes(const OutputPin &pin) const override;
    bool completeConnect(Pin &pin) override;
    void breakConnect(Pin &pin) override;
    StreamResult startStreaming() override;
    StreamResult produce() override;

private:
    struct Stream;

    bool open(const QString &path);
    void close();
    const Stream *streamOf(const OutputPin &pin) const;
    int64_t toTime(int64_t value, TimeFormat format) const;
    void cue();
    StreamResult deliver(Stream &stream);
    QString readFailureText(const Stream &stream, size_t n, const ChunkRead &read) const;

    InputPin &input_;
    std::unique_ptr<ContainerReader> reader_;
    QString fileName_;  // the file's name, for the reason a run fails
    std::vector<Stream> streams_;
    int videoStream_ = -1;  // index in streams_ of the stream that counts frames
    bool metadataOnly_ = false;
    QString lastError_;

    // The range to deliver, in 100 ns units; stop empty: to the end.
    int64_t rangeStart_ = 0;
    std::optional<int64_t> rangeStop_;
    std::atomic<int64_t> position_{0};  // start time of the sample being delivered
};
