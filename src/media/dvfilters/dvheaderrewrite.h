// The per-frame logic of the DV header rewriter: puts back the metadata blocks
// that the scene detector saw in the source frame, shifts or overwrites the
// datecode and sets the aspect flag, touching no other byte of the frame.
//
// The settings are made by the command's thread before the graph runs; processFrame
// runs on the streaming thread of the same graph as the detector it reads, which
// it does not own and which must outlive it.
#pragma once

#include "base/datetime.h"
#include "formats/bytes.h"
#include "formats/dv/timecoderetimer.h"
#include "media/dvfilters/datecodescenes.h"

#include <QString>

#include <cstdint>

// The source DV frame of a frame being rewritten; blocksInPlace: the frame was built
// on it and already has its metadata blocks.
struct FrameOrigin {
    ByteSpan frame;
    bool blocksInPlace = false;
};

class DvHeaderCore {
public:
    explicit DvHeaderCore(const SceneDetectCore &sceneDetector) : sceneDetector_(sceneDetector) {}
    DvHeaderCore(const DvHeaderCore &) = delete;
    DvHeaderCore &operator=(const DvHeaderCore &) = delete;

    // Back to the initial state that every graph build starts from.
    void reset();
    // The start of a run: the frames before are forgotten.
    void startRun()
    {
        retimer_.restart();
        framesSeen_ = 0;
    }

    void setTimeDifference(double days) { timeDifference_ = days; }
    // The time difference shifts the frames of the run from this one on (counted from 0).
    void setShiftFromFrame(int64_t frame) { shiftFromFrame_ = frame; }
    void setStartDatecode(DateTime value);
    void setOverwriteDatecode(bool overwrite) { overwriteDatecode_ = overwrite; }
    void setRestoreHeaders(bool restore) { restoreHeaders_ = restore; }
    // wide: 16:9 when true, 4:3 when false; written only while setAspect is on.
    void setAspect(bool setAspect, bool wide);

    bool overwriteDatecode() const { return overwriteDatecode_; }
    DateTime nextDatecode() const { return nextDatecode_; }
    bool restoreHeaders() const { return restoreHeaders_; }
    bool setsAspect() const { return setAspect_; }
    bool wide() const { return wide_; }
    double timeDifference() const { return timeDifference_; }

    // Rewrites one sample in place; a sample of another size than a DV frame is left
    // alone. The metadata blocks restored are those of the origin's frame when there is
    // one, else the detector's copy of the frame it passed last. Restored across TV
    // systems, the frame takes a timecode that counts on in its own system.
    void processFrame(MutableByteSpan sample, std::optional<FrameOrigin> origin = std::nullopt);

private:
    // The source frame's sequence count, 0 when there was nothing to restore.
    int restore(MutableByteSpan frame, int sequences, const SavedHeaders &heads) const;
    void retime(MutableByteSpan frame, int sequences, int sourceSequences);

    const SceneDetectCore &sceneDetector_;
    bool overwriteDatecode_ = false;
    DateTime startDatecode_ = 0;
    DateTime nextDatecode_ = 0;
    int64_t elapsedTicks_ = 0;  // 1/30000 s since the start datecode
    bool restoreHeaders_ = true;
    bool setAspect_ = false;
    bool wide_ = false;
    double timeDifference_ = 0;
    int64_t shiftFromFrame_ = 0;
    int64_t framesSeen_ = 0;  // DV frames of the run before the one in hand
    TimecodeRetimer retimer_;
};

// The LIST INFO entry that tells a file's datecode was overwritten.
constexpr FourCC kOverwriteInfoId = makeFourCC("IQNR");
// Its text, naming the present time.
QString datecodeOverwrittenText(DateTime now);
