// A filter that the graph drives: its streaming thread calls Produce() again and
// again, and the source pushes its next sample(s) downstream from inside that call,
// so every filter of the graph runs on that one thread. A source may have inputs (a
// splitter is connected to the file source it reads) but receives no samples on them.
// Seeking goes to the sources: setPositions on the controlling thread while the graph
// is stopped, on the streaming thread between two Produce calls otherwise.
#pragma once

#include "media/graph/filter.h"

#include <cstdint>
#include <optional>

class SourceFilter : public Filter {
public:
    using Filter::Filter;

    // MediaTime always; Frame when the source knows its frames.
    virtual bool supportsTimeFormat(TimeFormat format) const { return format == TimeFormat::MediaTime; }
    // Known once the source is loaded and connected; any thread.
    virtual std::optional<int64_t> getDuration(TimeFormat format) const = 0;
    // The position of the sample being delivered, or of the next one; any thread
    // (keep it in an atomic).
    virtual std::optional<int64_t> getCurrentPosition(TimeFormat format) const = 0;
    // Absolute positions; an empty one stays. Later samples cover [current, stop).
    // Positions set while stopped hold for the next run: startStreaming keeps them.
    virtual bool setPositions(std::optional<int64_t> current, std::optional<int64_t> stop, TimeFormat format) = 0;

protected:
    // Delivers the next sample(s) on the outputs and returns Ok while there is more,
    // End at the end of the data (the graph then delivers the end of stream on every
    // output that has not had it), or the first result of a delivery that is not Ok.
    virtual StreamResult produce() = 0;

    // A source refuses samples on its inputs.
    bool acceptInputType(const InputPin &pin, const MediaType &type) const override;
    StreamResult receive(InputPin &pin, MediaSample &sample) override;

private:
    friend class FilterGraph;
};
