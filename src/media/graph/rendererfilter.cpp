/*
 * Renderer base: receive records each timed sample's start and stop, reports the start to the
 * graph as the position reached, and lets the graph's presentWhenDue call render when the sample
 * is due. endOfStream waits the same way on the last stop time. startStreaming clears both times
 * so a run never sees the previous run's.
 */
#include "media/graph/rendererfilter.h"

#include "media/graph/filtergraph.h"

RendererFilter::RendererFilter(QString friendlyName)
    : Filter(std::move(friendlyName)), input_(addInputPin(QStringLiteral("In")))
{
}

std::optional<MediaTime> RendererFilter::lastSampleTime() const
{
    const MediaTime start = lastStart_.load(std::memory_order_relaxed);
    if (start == kNoTime)
        return std::nullopt;
    return start;
}

StreamResult RendererFilter::startStreaming()
{
    lastStart_.store(kNoTime, std::memory_order_relaxed);
    lastStop_.reset();
    return StreamResult::ok();
}

bool RendererFilter::acceptInputType(const InputPin &, const MediaType &type) const
{
    return checkInputType(type);
}

std::vector<MediaType> RendererFilter::outputTypes(const OutputPin &) const
{
    return {};
}

StreamResult RendererFilter::receive(InputPin &, MediaSample &sample)
{
    std::optional<MediaTime> due;
    // An untimed sample leaves due empty and keeps the times of the last timed one.
    if (sample.time()) {
        due = sample.time()->start;
        lastStart_.store(sample.time()->start, std::memory_order_relaxed);
        lastStop_ = sample.time()->stop;
        filterGraph()->positionReached(sample.time()->start);
    }
    return filterGraph()->presentWhenDue(due, [this, &sample] { return render(sample); });
}

StreamResult RendererFilter::endOfStream(InputPin &)
{
    // lastStop_ is still empty here if no timed sample came in this run.
    return filterGraph()->presentWhenDue(lastStop_, [] { return StreamResult::ok(); });
}
