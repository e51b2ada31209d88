/*
 * Base filter: it owns its pins in an ordered vector of unique pointers and supplies do-nothing
 * defaults for the connection and streaming hooks. A filter destroyed while still in a graph first
 * stops that graph and removes itself from it. endOfStream forwards the end downstream only once
 * every connected input has reached its end.
 */
#include "media/graph/filter.h"

#include "media/graph/filtergraph.h"

#include <algorithm>

Filter::Filter(QString friendlyName) : friendlyName_(std::move(friendlyName)) {}

Filter::~Filter()
{
    if (graph_) {
        graph_->stop();
        graph_->removeFilter(*this);
    }
}

std::vector<Pin *> Filter::pins() const
{
    std::vector<Pin *> pins;
    pins.reserve(pins_.size());
    for (const auto &pin : pins_)
        pins.push_back(pin.get());
    return pins;
}

std::vector<InputPin *> Filter::inputPins() const
{
    std::vector<InputPin *> pins;
    for (const auto &pin : pins_)
        if (pin->direction() == PinDirection::Input)
            pins.push_back(static_cast<InputPin *>(pin.get()));
    return pins;
}

std::vector<OutputPin *> Filter::outputPins() const
{
    std::vector<OutputPin *> pins;
    for (const auto &pin : pins_)
        if (pin->direction() == PinDirection::Output)
            pins.push_back(static_cast<OutputPin *>(pin.get()));
    return pins;
}

Pin *Filter::findPin(const QString &name) const
{
    for (const auto &pin : pins_)
        if (pin->name() == name)
            return pin.get();
    return nullptr;
}

namespace {

template <typename PinType>
PinType &insertPin(std::vector<std::unique_ptr<Pin>> &pins, std::unique_ptr<PinType> pin, int position)
{
    // The reference is taken before the move, because pin is empty afterwards.
    PinType &added = *pin;
    // A negative or out-of-range position appends the pin; otherwise it goes before the pin at
    // that index.
    const auto at = position >= 0 && static_cast<size_t>(position) < pins.size() ? pins.begin() + position : pins.end();
    pins.insert(at, std::move(pin));
    return added;
}

}  // namespace

InputPin &Filter::addInputPin(const QString &name, int position)
{
    return insertPin(pins_, std::make_unique<InputPin>(*this, name), position);
}

OutputPin &Filter::addOutputPin(const QString &name, int position)
{
    return insertPin(pins_, std::make_unique<OutputPin>(*this, name), position);
}

bool Filter::removePin(Pin &pin)
{
    // A connected pin is disconnected through the graph first; if that fails, the pin is kept and
    // false returned.
    if (pin.isConnected() && !graph_->disconnectPin(pin))
        return false;
    std::erase_if(pins_, [&pin](const std::unique_ptr<Pin> &p) { return p.get() == &pin; });
    return true;
}

bool Filter::completeConnect(Pin &)
{
    return true;
}

void Filter::breakConnect(Pin &) {}

StreamResult Filter::startStreaming()
{
    return StreamResult::ok();
}

StreamResult Filter::endOfStream(InputPin &)
{
    // Earlier ends return here without forwarding; only the last connected input to finish passes
    // the end on.
    for (const InputPin *input : inputPins())
        if (input->isConnected() && !input->atEndOfStream())
            return StreamResult::ok();
    for (OutputPin *output : outputPins()) {
        StreamResult result = output->deliverEndOfStream();
        // Stops at the first output whose delivery fails or is interrupted, so later outputs do
        // not receive the end.
        if (result.isError() || result.status() == StreamStatus::Interrupted)
            return result;
    }
    return StreamResult::ok();
}

StreamResult Filter::stopStreaming(RunEnd)
{
    return StreamResult::ok();
}

void Filter::flush() {}
