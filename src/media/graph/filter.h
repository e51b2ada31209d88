// A filter: a named unit of media work with an ordered list of pins, inputs and
// outputs mixed in the filter's own order. The creator owns a filter; a graph only
// refers to it while it is added. Its hooks are called by the graph: the connection
// hooks on the controlling thread while the graph is stopped, the streaming hooks
// (startStreaming to stopStreaming) on the graph's one streaming thread, never two at
// once. A filter blocks only in the graph's own waits (a renderer's presentWhenDue),
// which a stop or a seek interrupts. State that other threads read while the graph
// runs must be atomic or locked.
#pragma once

#include "media/graph/mediasample.h"
#include "media/graph/mediatime.h"
#include "media/graph/mediatype.h"
#include "media/graph/pin.h"
#include "media/graph/streamresult.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class FilterGraph;

class Filter {
public:
    explicit Filter(QString friendlyName);
    Filter(const Filter &) = delete;
    Filter &operator=(const Filter &) = delete;
    // Destroy a filter only while its graph is stopped; as a last guard the destructor
    // stops the graph and leaves it, so the graph never refers to a dead filter.
    virtual ~Filter();

    const QString &friendlyName() const { return friendlyName_; }
    // The name the filter was added under; empty outside a graph.
    const QString &graphName() const { return graphName_; }
    FilterGraph *filterGraph() const { return graph_; }

    // Pins in the filter's own order. Read them again after a connection: filters add
    // pins when a connection is made (a splitter its outputs, a tee a free output).
    std::vector<Pin *> pins() const;
    std::vector<InputPin *> inputPins() const;
    std::vector<OutputPin *> outputPins() const;
    Pin *findPin(const QString &name) const;

    // The position a sink or a mux reports: start time of the last sample it received.
    // Any thread; filters that answer keep it in an atomic.
    virtual std::optional<MediaTime> lastSampleTime() const { return std::nullopt; }

protected:
    // Adds a pin at `position` in the pin list, at the end when position is out of range.
    InputPin &addInputPin(const QString &name, int position = -1);
    OutputPin &addOutputPin(const QString &name, int position = -1);
    // Disconnects the pin when connected, then destroys it; false (pin kept) when it
    // cannot be disconnected because the graph is not stopped.
    bool removePin(Pin &pin);

    // Connection hooks (controlling thread, graph stopped).
    // Accept or refuse the type proposed for an input.
    virtual bool acceptInputType(const InputPin &pin, const MediaType &type) const = 0;
    // The types an output proposes, best first; empty while it cannot propose one yet.
    virtual std::vector<MediaType> outputTypes(const OutputPin &pin) const = 0;
    // The link is made with its type; refusing (false) undoes it.
    virtual bool completeConnect(Pin &pin);
    // The link is gone (pin.peer() is already null).
    virtual void breakConnect(Pin &pin);

    // Streaming hooks (streaming thread).
    // Before the first sample of a run. An error ends the run before it starts.
    virtual StreamResult startStreaming();
    // A sample arrived on an input.
    virtual StreamResult receive(InputPin &pin, MediaSample &sample) = 0;
    // The end of the stream arrived on an input. By default it is passed on to every
    // output once every connected input has it.
    virtual StreamResult endOfStream(InputPin &pin);
    // After the last sample of a run, with how the run ended: before the end of the
    // stream reached this filter, writers close without inventing an end. Called
    // upstream first, so a filter may still write to the filter after it.
    virtual StreamResult stopStreaming(RunEnd end);
    // A seek: forget what belongs to the old position. Between samples.
    virtual void flush();

private:
    friend class FilterGraph;
    friend class OutputPin;

    QString friendlyName_;
    QString graphName_;
    FilterGraph *graph_ = nullptr;
    std::vector<std::unique_ptr<Pin>> pins_;
};
