/*
 * Keeps outputs_ as the tee's output pins in order, with a free pin at the end: completeConnect
 * adds a pin when the last one connects, and breakConnect removes spare free pins from the end.
 * receive copies each sample into each connected output's delivery buffer and delivers it. It
 * reports End only when every connected branch has ended.
 */
#include "media/stock/infinitepintee.h"

InfinitePinTee::InfinitePinTee()
    : Filter(QStringLiteral("Infinite Pin Tee Filter")), input_(addInputPin(QStringLiteral("Input")))
{
    addOutput();
}

void InfinitePinTee::addOutput()
{
    outputs_.push_back(&addOutputPin(QStringLiteral("Output%1").arg(nextNumber_++)));
}

bool InfinitePinTee::acceptInputType(const InputPin &, const MediaType &) const
{
    return true;
}

std::vector<MediaType> InfinitePinTee::outputTypes(const OutputPin &) const
{
    if (!input_.isConnected())
        return {};
    return {input_.connectionMediaType()};
}

bool InfinitePinTee::completeConnect(Pin &pin)
{
    // Connecting any pin but the last adds none.
    if (&pin == outputs_.back())
        addOutput();
    return true;
}

void InfinitePinTee::breakConnect(Pin &pin)
{
    if (pin.direction() != PinDirection::Output)
        return;
    // Two free outputs at the end: the last one is spare.
    while (outputs_.size() >= 2 && !outputs_.back()->isConnected() && !outputs_[outputs_.size() - 2]->isConnected()
           && outputs_.back() != &pin) {
        // Example: Output1 connected, Output2 just disconnected, Output3 free: Output3 is removed,
        // then the loop stops at Output2 because it is the pin just disconnected.
        OutputPin *spare = outputs_.back();
        outputs_.pop_back();
        removePin(*spare);
    }
}

StreamResult InfinitePinTee::receive(InputPin &, MediaSample &sample)
{
    int connected = 0;
    int ended = 0;
    for (OutputPin *output : outputs_) {
        if (!output->isConnected())
            continue;
        ++connected;
        MediaSample &copy = output->getDeliveryBuffer(sample.actualLength());
        copy.copyFrom(sample);
        StreamResult result = output->deliver(copy);
        // An error or interruption stops the fan-out at once; outputs later in the list get no
        // copy of this sample.
        if (result.isError() || result.status() == StreamStatus::Interrupted)
            return result;
        if (result.status() == StreamStatus::End)
            ++ended;
    }
    // The tee wants no more only when no branch does.
    return connected > 0 && ended == connected ? StreamResult::end() : StreamResult::ok();
}
