/*
 * Wraps SceneDetectCore as an in-place filter that passes samples on unchanged. startStreaming
 * hands the core the frame duration from the connection format, and transform passes it each
 * sample's bytes and media time. endOfStream goes to the core's end path, and a stopStreaming that
 * is not Complete goes to its reset path.
 */
#include "media/dvfilters/datecodescenefilter.h"

#include "media/graph/mediatype.h"

DatecodeSceneFilter::DatecodeSceneFilter() : InPlaceTransformFilter(QStringLiteral("Quenlor dv_sceneDetect")) {}

bool DatecodeSceneFilter::checkInputType(const MediaType &type) const
{
    return type.majorType == MajorType::Interleaved
        || (type.majorType == MajorType::Video && type.subtype == kSubtypeDvsd);
}

StreamResult DatecodeSceneFilter::startStreaming()
{
    const MediaType &type = inputPin().connectionMediaType();
    // A connection without a format block leaves the detector as the last stream left it.
    if (type.format.isEmpty())
        return StreamResult::ok();
    // The interleaved stream's format has no frame duration: the core takes it from the frame size.
    std::optional<int64_t> frameDuration;
    if (type.formatType == FormatType::VideoInfo)
        if (const std::optional<VideoInfoHeader> header = parseVideoInfoHeader(type.formatBytes()))
            frameDuration = header->avgTimePerFrame;
    // An interleaved connection or a header that fails to parse gives nullopt, so the core times
    // the inlay from the first frame's size.
    core_.startStreaming(frameDuration);
    return StreamResult::ok();
}

StreamResult DatecodeSceneFilter::transform(MediaSample &sample)
{
    std::optional<int32_t> frameNumber;
    // The media start is narrowed to int32 as the frame number; with the option off the core keeps
    // its own running count.
    if (framesFromMediaTimes_ && sample.mediaTimes())
        frameNumber = static_cast<int32_t>(sample.mediaTimes()->start);
    core_.processSample(sample.data(), frameNumber,
                        sample.mediaTimes() ? std::optional(sample.mediaTimes()->start) : std::nullopt);
    return StreamResult::ok();
}

StreamResult DatecodeSceneFilter::endOfStream(InputPin &pin)
{
    core_.endOfStream();
    return InPlaceTransformFilter::endOfStream(pin);
}

StreamResult DatecodeSceneFilter::stopStreaming(RunEnd end)
{
    if (end != RunEnd::Complete)
        core_.stoppedEarly();
    return StreamResult::ok();
}
