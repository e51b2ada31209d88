// Changes the frame rate of a video stream (decoded pictures or DV frames) for a
// change of TV system: each frame is passed on as many times (none, once or more)
// as new frames start during it, so frames are repeated or dropped evenly and the
// running time stays that of the source. The new frames are stamped with their own
// times and frame numbers; a repeat is a copy of the frame as it came, so an
// in-place filter after this one changes each delivery from the same bytes.
//
// The creator owns the filter; setTargetRate on the controlling thread while the
// graph is stopped, the streaming hooks on the streaming thread.
#pragma once

#include "formats/dv/dvprofile.h"
#include "media/graph/filter.h"
#include "media/graph/mediasample.h"

#include <cstdint>

// The rate a frame time in 100 ns units stands for: the 525-line one near 333667.
Ratio frameRateOfFrameTime(MediaTime frameTime);
// How many frames at `to` start before frame `frame` at `from` starts: frames
// [Count(n), Count(n + 1)) of the new stream come from frame n of the source.
int64_t framesStartedBefore(int64_t frame, Ratio from, Ratio to);

class FrameRateChanger final : public Filter {
public:
    static constexpr const char *kGraphName = "FrameRate";
    FrameRateChanger();

    InputPin &inputPin() const { return input_; }
    OutputPin &outputPin() const { return output_; }
    void setTargetRate(Ratio rate) { target_ = rate; }

protected:
    bool acceptInputType(const InputPin &pin, const MediaType &type) const override;
    std::vector<MediaType> outputTypes(const OutputPin &pin) const override;
    StreamResult startStreaming() override;
    StreamResult receive(InputPin &pin, MediaSample &sample) override;
    void flush() override;

private:
    Ratio sourceRate() const;

    InputPin &input_;
    OutputPin &output_;
    Ratio target_ = kDv625.frameRate;
    // Streaming thread.
    Ratio source_ = kDv625.frameRate;
    int64_t received_ = 0;   // source pictures since the start or the last seek
    int64_t delivered_ = 0;  // new frames since then
    int64_t firstFrame_ = 0; // source frame number of the first picture
    MediaSample original_;   // the frame as it came, while it is repeated
    MediaSample repeat_;
};
