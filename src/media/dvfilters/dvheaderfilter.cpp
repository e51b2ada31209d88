#include "media/dvfilters/dvheaderfilter.h"

DvHeaderFilter::DvHeaderFilter(const SceneDetectCore &sceneDetector)
    : InPlaceTransformFilter(QStringLiteral("Quenlor cf_DVHeader")), core_(sceneDetector)
{
}

bool DvHeaderFilter::checkInputType(const MediaType &type) const
{
    return type.majorType == MajorType::Interleaved
        || (type.majorType == MajorType::Video && type.subtype == kSubtypeDvsd);
}

StreamResult DvHeaderFilter::transform(MediaSample &sample)
{
    // A frame that names its source frame takes the metadata blocks from it, or has
    // them already when it was built on it.
    const std::optional<PictureSource> &source = sample.source();
    if (!source || !source->frame) {
        core_.processFrame(sample.data());
        return StreamResult::ok();
    }
    const bool builtOnSource =
        source->frame->size() == sample.actualLength() && source->changed != PictureSource::wholePicture();
    core_.processFrame(sample.data(), FrameOrigin{*source->frame, builtOnSource});
    return StreamResult::ok();
}

StreamResult DvHeaderFilter::startStreaming()
{
    core_.startRun();
    return InPlaceTransformFilter::startStreaming();
}
