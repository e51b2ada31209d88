// DatecodeSceneFilter: the datecode scene detector as a filter. It passes every sample
// on untouched and hands each DV frame to its SceneDetectCore, which reports scenes,
// text lines and the end of the stream through its callbacks. Accepts the
// interleaved DV stream and 'dvsd' video.
//
// The owner creates the filter and keeps it for the life of its graph. The callback
// setters are for a stopped graph; the callbacks run on the streaming thread.
// setInlaySettings, Published and savedHeads may be called from any thread; Core
// and Current between samples (a stopped or paused graph, or the streaming thread).
#pragma once

#include "media/dvfilters/datecodescenes.h"
#include "media/graph/transinplacefilter.h"

class DatecodeSceneFilter final : public InPlaceTransformFilter {
public:
    DatecodeSceneFilter();

    void setSceneCallback(SceneDetectCore::SceneCallback callback) { core_.setSceneCallback(std::move(callback)); }
    void setSubtitleCallback(SceneDetectCore::SubtitleCallback callback)
    {
        core_.setSubtitleCallback(std::move(callback));
    }
    void setEndCallback(SceneDetectCore::EndCallback callback) { core_.setEndCallback(std::move(callback)); }
    // Taken at the next start of streaming or, while streaming, before the next frame.
    void setInlaySettings(const InlayRecord &rec) { core_.setInlaySettings(rec); }
    // Number each frame by the media time the splitter gave it rather than by the
    // frames passed since streaming started, so that after a seek published().frame
    // is the file's frame number (the player). Off by default; for a stopped graph.
    void setFramesFromMediaTimes(bool on) { framesFromMediaTimes_ = on; }

    // The filters after the detector (inlay, header rewriter) read it.
    const SceneDetectCore &core() const { return core_; }
    const FrameInfo &current() const { return core_.current(); }
    FrameInfo published() const { return core_.published(); }
    void clearPublished() { core_.clearPublished(); }
    SavedHeaders savedHeads() const { return core_.savedHeads(); }

protected:
    bool checkInputType(const MediaType &type) const override;
    StreamResult startStreaming() override;
    StreamResult transform(MediaSample &sample) override;
    StreamResult endOfStream(InputPin &pin) override;
    // A run stopped before its end reports no last scene.
    StreamResult stopStreaming(RunEnd end) override;

private:
    SceneDetectCore core_;
    bool framesFromMediaTimes_ = false;
};
