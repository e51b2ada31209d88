// DvHeaderFilter: the in-place filter that rewrites the metadata inside each DV frame
// on its way to the new file (datecode shifted or overwritten, aspect flag, the
// source frame's metadata blocks put back after a re-encode), through DvHeaderCore;
// picture and sound are never touched. It reads the header copy of the datecode
// scene detector it is given, which must outlive it.
//
// One instance lives for the program's run. The settings are made on the command's
// thread while the graph is stopped; Transform runs on the streaming thread.
#pragma once

#include "media/dvfilters/dvheaderrewrite.h"
#include "media/graph/transinplacefilter.h"

class DvHeaderFilter final : public InPlaceTransformFilter {
public:
    explicit DvHeaderFilter(const SceneDetectCore &sceneDetector);

    static constexpr const char *kGraphName = "dv_DVHeader";

    // The initial state that every graph build starts from.
    void reset() { core_.reset(); }

    void setTimeDifference(double days) { core_.setTimeDifference(days); }
    void setShiftFromFrame(int64_t frame) { core_.setShiftFromFrame(frame); }
    void setStartDatecode(DateTime value) { core_.setStartDatecode(value); }
    void setOverwriteDatecode(bool overwrite) { core_.setOverwriteDatecode(overwrite); }
    void setRestoreHeaders(bool restore) { core_.setRestoreHeaders(restore); }
    // wide: 16:9 when true, 4:3 when false; written only while setAspect is on.
    void setAspect(bool setAspect, bool wide) { core_.setAspect(setAspect, wide); }

    const DvHeaderCore &core() const { return core_; }

protected:
    // Interleaved DV of any subtype, or DV video ('dvsd').
    bool checkInputType(const MediaType &type) const override;
    // Never fails: a sample that is no DV frame passes unchanged.
    StreamResult transform(MediaSample &sample) override;
    StreamResult startStreaming() override;

private:
    DvHeaderCore core_;
};
