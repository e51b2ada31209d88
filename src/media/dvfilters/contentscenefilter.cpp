/*
 * Detects scene cuts from picture content. transform samples each picture and compares the samples
 * with the previous picture's. It passes the frame to the cut callback when isContentCut finds the
 * change count both large and well above the last three counts. previous_ and history_ persist
 * across runs, while startStreaming resets lastFrame_ and endReported_. endOfStream reports a
 * closing cut one frame past the last one, then the end; stopStreaming reports the end only for an
 * incomplete run not yet reported.
 */
#include "media/dvfilters/contentscenefilter.h"

#include <algorithm>
#include <cstdlib>

uint32_t contentChangeCount(ByteSpan picture, ContentSamples &previous)
{
    uint32_t changes = 0;
    for (size_t i = 0; i < kContentSamples; ++i) {
        const size_t position = kContentSampleStep * i;
        if (position >= picture.size())
            break;
        const uint8_t sample = picture[position];
        // The subtraction runs in int after promotion, so it can be negative and abs gives 0..255;
        // e.g. 200 against 180 is 20, over the level 16, so it counts as a change.
        if (std::abs(sample - previous[i]) > kContentChangeLevel)
            ++changes;
        previous[i] = sample;
    }
    return changes;
}

bool isContentCut(uint32_t changes, size_t length, const ContentHistory &history)
{
    // About the number of samples compared: a 300000-byte picture gives 755, so a cut needs more
    // than 226.5 changes.
    const size_t samples = std::min(length / kContentSampleStep, kContentSamples);
    if (static_cast<double>(changes) <= 0.3 * static_cast<double>(samples))
        return false;
    // Widening to uint64_t keeps 2 * earlier from overflowing; with an all-zero history any
    // positive count passes.
    return std::all_of(history.begin(), history.end(),
                       [changes](uint32_t earlier) { return uint64_t{changes} > 2 * uint64_t{earlier}; });
}

ContentSceneFilter::ContentSceneFilter(const MediaStamperFilter &stamper)
    : InPlaceTransformFilter(QStringLiteral("Quenlor SceneContenuDetecter")), stamper_(stamper)
{
}

bool ContentSceneFilter::checkInputType(const MediaType &type) const
{
    return type.majorType == MajorType::Video && type.subtype == kSubtypeRgb24;
}

StreamResult ContentSceneFilter::startStreaming()
{
    lastFrame_.reset();
    endReported_ = false;
    return StreamResult::ok();
}

StreamResult ContentSceneFilter::transform(MediaSample &sample)
{
    const ByteSpan picture = sample.data();
    const uint32_t changes = contentChangeCount(picture, previous_);
    // The picture's own frame, which a decoder working frames side by side hands on a
    // frame after the stamper passed it; the stamper's for a picture that has none.
    const int64_t frame = sample.mediaTimes() ? sample.mediaTimes()->start : stamper_.mediaStart();
    if (isContentCut(changes, picture.size(), history_) && cutCallback_)
        cutCallback_(frame);
    // Newest first: the count just found shifts in and the oldest drops out.
    history_ = {changes, history_[0], history_[1]};
    lastFrame_ = frame;
    return StreamResult::ok();
}

StreamResult ContentSceneFilter::endOfStream(InputPin &pin)
{
    if (cutCallback_)
        cutCallback_(lastFrame_ ? *lastFrame_ + 1 : 0);
    endReported_ = true;
    if (endCallback_)
        endCallback_(RunEnd::Complete);
    return InPlaceTransformFilter::endOfStream(pin);
}

StreamResult ContentSceneFilter::stopStreaming(RunEnd end)
{
    if (end != RunEnd::Complete && !endReported_ && endCallback_)
        endCallback_(end);
    endReported_ = true;
    return StreamResult::ok();
}
