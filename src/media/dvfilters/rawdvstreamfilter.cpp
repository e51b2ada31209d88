/*
 * Copies each DV sample unchanged into the output and stamps it with its byte range in the output
 * file; written_ counts those bytes from zero at each start of streaming.
 */
#include "media/dvfilters/rawdvstreamfilter.h"

#include "media/graph/mediasample.h"
#include "media/graph/mediatype.h"

#include <algorithm>

RawDvStreamFilter::RawDvStreamFilter() : TransformFilter(QStringLiteral("Raw DV stream")) {}

bool RawDvStreamFilter::checkInputType(const MediaType &type) const
{
    return type.majorType == MajorType::Interleaved || (type.majorType == MajorType::Video && type.subtype == kSubtypeDvsd);
}

std::optional<MediaType> RawDvStreamFilter::getMediaType(int position) const
{
    if (position > 0)
        return std::nullopt;
    MediaType type;
    type.majorType = MajorType::Stream;
    type.subtype = kSubtypeAny;
    return type;
}

StreamResult RawDvStreamFilter::startStreaming()
{
    written_ = 0;
    return StreamResult::ok();
}

StreamResult RawDvStreamFilter::transform(const MediaSample &input, MediaSample &output)
{
    const size_t n = input.actualLength();
    output.reserve(n);
    std::copy_n(input.data().data(), n, output.buffer().data());
    output.setActualLength(n);
    // E.g. a 1000-byte frame after 3000 bytes already written gets the range 3000..4000, whatever
    // time it came with.
    output.setTime(MediaTimeRange{static_cast<int64_t>(written_), static_cast<int64_t>(written_ + n)});
    written_ += n;
    return StreamResult::ok();
}
