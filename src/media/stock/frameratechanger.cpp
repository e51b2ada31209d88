/*
 * Times are in 100 ns ticks, and frameStart gives the tick at which a frame number starts at a
 * given rate. receive maps each source picture to the target frames that start during it, counting
 * from the first picture's source frame number. It delivers the picture once per such frame, zero
 * to many times, stamping each delivery with times relative to the first target frame and with its
 * target frame number. startStreaming takes the source rate from the input type, and flush resets
 * the counters.
 */
#include "media/stock/frameratechanger.h"

#include "formats/dv/dvprofile.h"
#include "media/graph/mediatype.h"
#include "media/graph/mediasample.h"
#include "media/graph/pin.h"

#include <cstdlib>

namespace {

constexpr MediaTime kTicksPerSecond = 10000000;

MediaTime frameStart(int64_t frame, Ratio rate)
{
    // Multiplies before dividing to keep precision; example at 25/1: frame 3 starts at 3 ×
    // 10000000 × 1 / 25 = 1200000.
    return frame * kTicksPerSecond * rate.den / rate.num;
}

}  // namespace

Ratio frameRateOfFrameTime(MediaTime frameTime)
{
    const MediaTime ntsc = frameStart(1, kDv525.frameRate);
    const MediaTime pal = frameStart(1, kDv625.frameRate);
    // The system whose frame time is nearer wins; a tie goes to the 625-line rate.
    return std::llabs(frameTime - ntsc) < std::llabs(frameTime - pal) ? kDv525.frameRate : kDv625.frameRate;
}

int64_t framesStartedBefore(int64_t frame, Ratio from, Ratio to)
{
    // ceil(frame × (to / from)), exact in integers for the rates of the TV systems.
    const int64_t num = frame * to.num * from.den;
    const int64_t den = to.den * from.num;
    return (num + den - 1) / den;
}

FrameRateChanger::FrameRateChanger()
    : Filter(QStringLiteral("Frame rate changer")), input_(addInputPin(QStringLiteral("In"))),
      output_(addOutputPin(QStringLiteral("Out")))
{
}

bool FrameRateChanger::acceptInputType(const InputPin &, const MediaType &type) const
{
    return type.majorType == MajorType::Video && (type.subtype == kSubtypeRgb24 || type.subtype == kSubtypeDvsd)
        && type.formatType == FormatType::VideoInfo && parseVideoInfoHeader(type.formatBytes()).has_value();
}

std::vector<MediaType> FrameRateChanger::outputTypes(const OutputPin &) const
{
    if (!input_.isConnected())
        return {};
    MediaType type = input_.connectionMediaType();
    // Dereferenced unchecked because acceptInputType admits only types whose header parses.
    VideoInfoHeader header = *parseVideoInfoHeader(type.formatBytes());
    header.avgTimePerFrame = frameStart(1, target_);
    return {makeVideoType(type.subtype, header)};
}

Ratio FrameRateChanger::sourceRate() const
{
    const auto header = parseVideoInfoHeader(input_.connectionMediaType().formatBytes());
    // A header that does not parse is taken as the 625-line rate.
    return frameRateOfFrameTime(header ? header->avgTimePerFrame : frameStart(1, kDv625.frameRate));
}

StreamResult FrameRateChanger::startStreaming()
{
    source_ = sourceRate();
    flush();
    return StreamResult::ok();
}

void FrameRateChanger::flush()
{
    received_ = 0;
    delivered_ = 0;
    firstFrame_ = 0;
}

StreamResult FrameRateChanger::receive(InputPin &, MediaSample &sample)
{
    if (received_ == 0 && sample.mediaTimes())
        firstFrame_ = sample.mediaTimes()->start;
    // Example from 25/1 to 30/1, first picture at source frame 0: the third picture (received_ 2)
    // gets end = ceil(3 × 30 / 25) = 4, and with delivered_ at 3 it goes out once, as new frame 3.
    const int64_t base = framesStartedBefore(firstFrame_, source_, target_);
    const int64_t end = framesStartedBefore(firstFrame_ + received_ + 1, source_, target_) - base;
    ++received_;
    const bool repeated = end - delivered_ > 1;
    // Saved before the first delivery, which may change the sample in place downstream, so each
    // repeat starts from the bytes as they came.
    if (repeated)
        original_.copyFrom(sample);
    for (bool first = true; delivered_ < end; ++delivered_, first = false) {
        // The first delivery reuses the incoming sample; later ones go through repeat_, refreshed
        // from original_ each time.
        MediaSample &out = first ? sample : repeat_;
        if (!first)
            repeat_.copyFrom(original_);
        const int64_t frame = base + delivered_;
        // Times restart at zero at base, so the first output frame starts at 0 whatever source
        // frame came first.
        out.setTime(MediaTimeRange{frameStart(frame, target_) - frameStart(base, target_),
                                   frameStart(frame + 1, target_) - frameStart(base, target_)});
        out.setMediaTimes(MediaTimeRange{frame, frame + 1});
        const StreamResult result = output_.deliver(out);
        if (!result.isOk())
            return result;
    }
    return StreamResult::ok();
}
