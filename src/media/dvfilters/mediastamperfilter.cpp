/*
 * Copies each sample's media start and stop into two relaxed atomics on the streaming thread; the
 * sample itself passes through untouched.
 */
#include "media/dvfilters/mediastamperfilter.h"

MediaStamperFilter::MediaStamperFilter() : InPlaceTransformFilter(QStringLiteral("Quenlor dv_Mediastamper")) {}

bool MediaStamperFilter::checkInputType(const MediaType &) const
{
    return true;
}

StreamResult MediaStamperFilter::transform(MediaSample &sample)
{
    if (const auto &times = sample.mediaTimes()) {
        mediaStart_.store(times->start, std::memory_order_relaxed);
        mediaStop_.store(times->stop, std::memory_order_relaxed);
    }
    return StreamResult::ok();
}
