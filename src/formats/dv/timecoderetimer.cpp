#include "formats/dv/timecoderetimer.h"

#include <algorithm>

namespace {

constexpr int framesPerSecond(bool is525) { return is525 ? 30 : 25; }

// A frame repeated to raise the frame rate comes from the same source frame; one
// dropped to lower it makes the source skip a frame. Anything else is a break.
constexpr int64_t kMostSourceFramesPerFrame = 2;

}  // namespace

std::optional<TimecodeRec> TimecodeRetimer::next(const std::optional<TimecodeRec> &source, bool sourceIs525)
{
    const int targetRate = framesPerSecond(is525_);
    if (!source) {
        // A frame that lost its timecode keeps the count going.
        if (!previous_)
            return std::nullopt;
        ++previous_->output;
        return frameCountToTimecode(previous_->output, targetRate, is525_);
    }
    const int sourceRate = framesPerSecond(sourceIs525);
    const int64_t sourceCount = timecodeToFrameCount(*source, sourceRate);
    const bool continues = previous_ && sourceCount >= previous_->source
                        && sourceCount - previous_->source <= kMostSourceFramesPerFrame;
    int64_t output = 0;
    if (continues) {
        output = previous_->output + 1;
    } else {
        // The source's time of day to the second; its frame number at the new rate.
        TimecodeRec start = *source;
        start.frames = static_cast<uint8_t>(std::min<int>(source->frames, sourceRate - 1) * targetRate / sourceRate);
        start.dropFrame = is525_;
        // Drop-frame timecode has no frames 0 and 1 in minutes not divisible by ten.
        if (is525_ && start.seconds == 0 && start.minutes % 10 != 0 && start.frames < 2)
            start.frames = 2;
        output = timecodeToFrameCount(start, targetRate);
    }
    previous_ = Counts{sourceCount, output};
    return frameCountToTimecode(output, targetRate, is525_);
}
