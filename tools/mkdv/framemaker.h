// Makes the DV frames of a recording plan one after the other: the test
// pattern encoded as DV, the datecode and timecode packs a camcorder writes,
// the aspect flag, and a tone in the audio blocks (two, on two stereo pairs).
#pragma once

#include "formats/dv/dvprofile.h"
#include "media/codecs/dvvideoencoder.h"
#include "recordingplan.h"

#include <QString>

#include <optional>
#include <vector>

struct AVFrame;

class FrameMaker {
public:
    explicit FrameMaker(const RecordingPlan &plan);
    ~FrameMaker();
    FrameMaker(const FrameMaker &) = delete;
    FrameMaker &operator=(const FrameMaker &) = delete;

    std::optional<QString> open();
    int64_t totalFrames() const;
    size_t frameSize() const { return encoder_.frameSize(); }
    int audioRate() const;

    // Makes the next frame into frame (frameSize() bytes); pcm receives the
    // interleaved stereo sound the frame carries (empty without sound).
    std::optional<QString> next(MutableByteSpan frame, std::vector<int16_t> &pcm);

private:
    void advanceTimecode();
    std::optional<QString> applyDamage(const PlanDamage &damage, MutableByteSpan frame) const;
    const DvProfile &dvProfile() const { return plan_.ntsc ? kDv525 : kDv625; }

    const RecordingPlan &plan_;
    DvVideoEncoder encoder_;
    AVFrame *picture_ = nullptr;
    size_t stretch_ = 0;
    int frameInStretch_ = 0;
    int64_t frameNumber_ = 0;
    TimecodeRec timecode_;
    double tonePhase_ = 0;
    double secondPhase_ = 0;
    std::vector<int16_t> secondPair_;  // the second pair's samples of the frame in hand, when there is one
};
