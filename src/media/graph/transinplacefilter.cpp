/*
 * In-place base: the output offers exactly the connected input's type, and each sample is
 * transformed where it lies and delivered as the same sample. It is marked as wholly changed
 * unless the filter marks its own changes.
 */
#include "media/graph/transinplacefilter.h"

InPlaceTransformFilter::InPlaceTransformFilter(QString friendlyName)
    : Filter(std::move(friendlyName)), input_(addInputPin(QStringLiteral("In"))),
      output_(addOutputPin(QStringLiteral("Out")))
{
}

bool InPlaceTransformFilter::acceptInputType(const InputPin &, const MediaType &type) const
{
    return checkInputType(type);
}

std::vector<MediaType> InPlaceTransformFilter::outputTypes(const OutputPin &) const
{
    if (!input_.isConnected())
        return {};
    // Before the input connects, the output offers no type at all.
    return {input_.connectionMediaType()};
}

StreamResult InPlaceTransformFilter::receive(InputPin &, MediaSample &sample)
{
    StreamResult result = transform(sample);
    if (!result.isOk())
        return result;
    // Whatever the filter did to a picture, it may no longer match its source frame.
    if (!marksItsChanges())
        sample.markPictureChanged();
    return output_.deliver(sample);
}
