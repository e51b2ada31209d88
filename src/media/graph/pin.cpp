/*
 * Hands samples and end-of-stream from an output pin to the filter that owns its peer input.
 * Before each hand-over it checks the graph for a pending interrupt, and it reports any receiver
 * error to the graph.
 */
#include "media/graph/pin.h"

#include "media/graph/filter.h"
#include "media/graph/filtergraph.h"

Pin::Pin(Filter &owner, PinDirection direction, QString name)
    : owner_(owner), direction_(direction), name_(std::move(name))
{
}

InputPin *OutputPin::peerInput() const
{
    return static_cast<InputPin *>(peer());
}

MediaSample &OutputPin::getDeliveryBuffer(size_t size)
{
    // Resetting keeps the buffer, and reserve guarantees capacity of at least size, so
    // setActualLength cannot be refused.
    sample_.resetProperties();
    sample_.reserve(size);
    sample_.setActualLength(size);
    return sample_;
}

StreamResult OutputPin::deliver(MediaSample &sample)
{
    InputPin *input = peerInput();
    // An unconnected pin returns before the graph is consulted.
    if (!input)
        return StreamResult::ok();
    FilterGraph *graph = owner().filterGraph();
    if (graph->interruptPending())
        return StreamResult::interrupted();
    StreamResult result = input->owner().receive(*input, sample);
    if (result.isError())
        graph->reportStreamError(result.message());
    return result;
}

StreamResult OutputPin::deliverEndOfStream()
{
    InputPin *input = peerInput();
    if (endOfStreamSent_ || !input)
        return StreamResult::ok();
    FilterGraph *graph = owner().filterGraph();
    if (graph->interruptPending())
        return StreamResult::interrupted();
    // Both flags are set only after the interrupt check passes and before the receiver runs. An
    // interrupted end of stream can therefore be sent again, while a delivered one is never
    // repeated.
    endOfStreamSent_ = true;
    input->endOfStream_ = true;
    StreamResult result = input->owner().endOfStream(*input);
    if (result.isError())
        graph->reportStreamError(result.message());
    return result;
}
