/*
 * Transform base: the output's types come from getMediaType, polled by position once the input is
 * connected. Each received sample gets an output buffer sized by decideBufferSize and a copy of
 * its properties, is transformed into it, and is delivered downstream only when transform returns
 * Ok.
 */
#include "media/graph/transformfilter.h"

namespace {

// More proposals than any filter makes; a bound on a getMediaType that never ends.
constexpr int kMaxOutputTypes = 64;

}  // namespace

TransformFilter::TransformFilter(QString friendlyName)
    : Filter(std::move(friendlyName)), input_(addInputPin(QStringLiteral("In"))),
      output_(addOutputPin(QStringLiteral("Out")))
{
}

bool TransformFilter::acceptInputType(const InputPin &, const MediaType &type) const
{
    return checkInputType(type);
}

std::vector<MediaType> TransformFilter::outputTypes(const OutputPin &) const
{
    std::vector<MediaType> types;
    if (!input_.isConnected())
        return types;
    // Stops at the first empty position or after 64 proposals, whichever comes first, so a
    // getMediaType that never returns empty still ends.
    for (int position = 0; position < kMaxOutputTypes; ++position) {
        std::optional<MediaType> type = getMediaType(position);
        if (!type)
            break;
        types.push_back(std::move(*type));
    }
    return types;
}

size_t TransformFilter::decideBufferSize(const MediaSample &input) const
{
    const uint32_t fixed = output_.isConnected() ? output_.connectionMediaType().sampleSize : 0;
    // A sample size of 0 means no fixed size: an output type with sampleSize 0 and a 1000-byte
    // input give a 1000-byte buffer, a sampleSize of 4096 gives 4096 whatever the input.
    return fixed != 0 ? fixed : input.actualLength();
}

StreamResult TransformFilter::receive(InputPin &, MediaSample &sample)
{
    MediaSample &output = output_.getDeliveryBuffer(decideBufferSize(sample));
    output.copyPropertiesFrom(sample);
    // The input's type change says nothing about the output's type.
    output.setMediaTypeChange(std::nullopt);
    StreamResult result = transform(sample, output);
    if (!result.isOk())
        return result;
    return output_.deliver(output);
}
