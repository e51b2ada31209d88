/*
 * Runs the per-frame datecode scene logic. processSample takes any pending settings and decodes
 * the metadata of each DV-sized sample into current_. It then advances the inlay countdown and
 * lines, tests for a scene break against start_ and previous_, and publishes a copy under the
 * mutex. A scene ends on a change of aspect, system, audio rate or channels, on loss of the
 * datecode, on its return after more than kMinSceneFrames, or on a jump over kMaxJumpMs.
 * endOfStream reports the last scene and resets; stoppedEarly only resets.
 */
#include "media/dvfilters/datecodescenes.h"

#include "formats/dv/dvprofile.h"
#include "media/inlay/inlaylines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// A datecode step above this counts as a new day even when the day fields match.
constexpr int64_t kDayMs = 86400000;
constexpr double kUnitsPerSecond = 10000000.0;  // 100-ns units

int64_t milliseconds(DateTime value) { return dateTimeToMilliseconds(value); }

}  // namespace

InlayRecord SceneDetectCore::detectorDefaultSettings()
{
    InlayRecord rec;
    rec.when = InlayWhen::kPermanently;
    return rec;
}

void SceneDetectCore::setInlaySettings(const InlayRecord &rec)
{
    std::lock_guard lock(mutex_);
    pendingSettings_ = rec;
    settingsPending_ = true;
}

void SceneDetectCore::takePendingSettings()
{
    // exchange clears the flag, so each setInlaySettings is taken once; a call landing after the
    // exchange sets the flag again and is handled at the next frame, or returns here if its
    // settings were already moved.
    if (!settingsPending_.exchange(false))
        return;
    {
        std::lock_guard lock(mutex_);
        if (!pendingSettings_)
            return;
        settings_ = std::move(*pendingSettings_);
        pendingSettings_.reset();
    }
    // New settings may change the duration, so the count of frames the lines stay shown is
    // recomputed.
    updateDisplayFrames();
}

void SceneDetectCore::updateDisplayFrames()
{
    if (!frameDuration_ || *frameDuration_ <= 0)
        return;
    // duration is in seconds: e.g. 5 s at 400000 units per frame gives 125 frames; the clamp keeps
    // a huge duration within int32.
    const double frames = std::round(settings_.duration * kUnitsPerSecond / static_cast<double>(*frameDuration_));
    displayFrames_ = static_cast<int32_t>(std::clamp(frames, 0.0, double(std::numeric_limits<int32_t>::max())));
}

void SceneDetectCore::startStreaming(std::optional<int64_t> averageFrameDuration)
{
    // A missing or non-positive duration defers the frame rate to the first DV frame's size.
    const bool known = averageFrameDuration && *averageFrameDuration > 0;
    frameDuration_ = known ? averageFrameDuration : std::nullopt;
    countdownFromFirstFrame_ = !known;
    takePendingSettings();
    updateDisplayFrames();
    countdown_ = displayFrames_ - 1;
    lastLine1_.clear();
    lastLine2_.clear();
    sampleCount_ = 0;
    current_.frame = 0;
    std::lock_guard lock(mutex_);
    // Marks the saved heads stale so present() is false until this stream's first DV frame is
    // published.
    savedHeads_.entries[0].sample = -1;
    recentCount_ = 0;
}

void SceneDetectCore::processSample(ByteSpan sample, std::optional<int32_t> frameNumber,
                                    std::optional<int64_t> mediaStart)
{
    takePendingSettings();
    // Samples whose size gives no positive sequence count are no DV frame and only advance
    // sampleCount_.
    const int sequences = dvSequencesForFrameSize(sample.size());
    if (sequences > 0) {
        if (countdownFromFirstFrame_) {
            // The interleaved stream's format has no frame duration: the frame size gives the rate.
            frameDuration_ = dvProfileForSequences(sequences)->frameTime;
            updateDisplayFrames();
            countdown_ = displayFrames_ - 1;
            countdownFromFirstFrame_ = false;
        }
        // previous_ keeps the last frame's datecode validity for checkBreaks.
        previous_ = current_;
        // Without a given number the frame keeps the running count left by the last frame's
        // increment.
        if (frameNumber)
            current_.frame = *frameNumber;
        decodeFrame(sample, sequences, current_);
        updateLines();
        checkBreaks();
        // start_ is set only after checkBreaks has seen the frame, so the first scene begins at
        // the stream's first DV frame.
        if (firstFrame_) {
            start_ = current_;
            firstFrame_ = false;
        }
        publish(sample, sequences, mediaStart);
        ++current_.frame;
    }
    ++sampleCount_;
}

void SceneDetectCore::decodeFrame(ByteSpan frame, int sequences, FrameInfo &info)
{
    const std::optional<DatecodeRec> datecode = dvGetDatecode(frame, sequences);
    // A missing or undecodable datecode leaves datecode 0 with datecodeValid false.
    const std::optional<DateTime> value = datecode ? datecodeToDateTime(*datecode) : std::nullopt;
    info.datecodeValid = value.has_value();
    info.datecode = value.value_or(0);

    const std::optional<TimecodeRec> timecode = dvGetTimecode(frame, sequences);
    info.timecodeValid = timecode.has_value();
    if (timecode)
        info.timecode = *timecode;

    const std::optional<DvAudioFormat> audio = dvGetAudio(frame, sequences);
    if (audio) {
        info.audioRate = audio->rate;
        info.audioChannels = audio->channels;
        info.audioBits = audio->bits;
    }
    const std::optional<bool> wide = dvGetWide(frame, sequences);
    if (wide)
        info.wide = *wide;
    if (const std::optional<bool> is525 = dvIs525(frame))
        info.isSystem525 = *is525;
    // The format counts as valid only when both the audio and aspect packs were read; checkBreaks
    // compares formats only then.
    info.formatValid = audio.has_value() && wide.has_value();
}

void SceneDetectCore::updateLines()
{
    // The countdown falls by one per frame and may be refilled below.
    if (countdown_ > 0)
        --countdown_;
    if (current_.datecodeValid) {
        const int64_t step = milliseconds(current_.datecode) - milliseconds(lastDatecode_);
        // A step backwards or over kNewSceneGapMs, e.g. 10:00:00 to 10:00:03 is 3000 ms, is a new
        // scene for the inlay timing.
        const bool newScene = step > kNewSceneGapMs || step < 0;
        // A new day needs a different day field or a step over 24 hours in either direction.
        const bool newDay = decodeDateTime(current_.datecode).day != decodeDateTime(lastDatecode_).day
                         || std::llabs(step) > kDayMs;
        if ((settings_.when == InlayWhen::kEachNewScene && newScene)
            || (settings_.when == InlayWhen::kEachNewDay && newDay))
            countdown_ = displayFrames_;
    }
    lastDatecode_ = current_.datecode;
    // kPermanently always shows; the other modes hide once the countdown reaches 0.
    if (settings_.when != InlayWhen::kPermanently && countdown_ <= 0)
        hideLines();
    else
        showLines();
}

void SceneDetectCore::showLines()
{
    InlayLines lines = inlayLines(settings_, current_);
    line1_ = std::move(lines.line1);
    line2_ = std::move(lines.line2);
    // The callback hears only changes, so equal lines on consecutive frames give one call.
    if (subtitleCallback_ && (line1_ != lastLine1_ || line2_ != lastLine2_)) {
        subtitleCallback_(current_, line1_, line2_);
        lastLine1_ = line1_;
        lastLine2_ = line2_;
    }
}

void SceneDetectCore::hideLines()
{
    line1_.clear();
    line2_.clear();
    // The empty pair is sent once, and only when something was shown before.
    if (subtitleCallback_ && (!lastLine1_.isEmpty() || !lastLine2_.isEmpty())) {
        subtitleCallback_(current_, QString(), QString());
        lastLine1_.clear();
        lastLine2_.clear();
    }
}

void SceneDetectCore::checkBreaks()
{
    // A format change between the scene start and this frame, both valid, ends the scene;
    // disarming keeps the jump test from ending it again on this frame.
    if (start_.formatValid && current_.formatValid
        && (current_.wide != start_.wide || current_.isSystem525 != start_.isSystem525 || current_.audioRate != start_.audioRate
            || current_.audioChannels != start_.audioChannels)) {
        endScene();
        armed_ = false;
    }

    const bool valid = current_.datecodeValid;
    const bool wasValid = previous_.datecodeValid;
    // Losing the datecode ends the scene, except at frame 0.
    if (!valid && wasValid && current_.frame > 0) {
        endScene();
    } else if (valid && !wasValid) {
        // A datecode back after a short loss continues the scene.
        if (std::abs(current_.frame - start_.frame) > kMinSceneFrames)
            endScene();
        // The jump test measures from the returned datecode, not from the one before the loss.
        reference_ = current_.datecode;
    } else if (valid && wasValid) {
        // armed_ skips the test on the first pair after a reset or format break; a jump over 5000
        // ms either way, e.g. 10:00:00 to 10:00:06, ends the scene.
        if (armed_ && std::llabs(milliseconds(current_.datecode) - milliseconds(reference_)) > kMaxJumpMs)
            endScene();
        reference_ = current_.datecode;
        armed_ = true;
    }
}

void SceneDetectCore::endScene()
{
    // The reported scene runs from start_ to this frame, which then begins the next one.
    if (sceneCallback_)
        sceneCallback_(start_, current_);
    start_ = current_;
}

void SceneDetectCore::publish(ByteSpan frame, int sequences, std::optional<int64_t> mediaStart)
{
    std::lock_guard lock(mutex_);
    published_ = current_;
    // Only frames with a media time enter the ring; recentCount_ only grows, and the modulo picks
    // the slot.
    if (mediaStart)
        recent_[recentCount_++ % kRecentFrames] = RecentFrame{*mediaStart, current_};
    for (int s = 0; s < sequences; ++s) {
        SavedHeader &entry = savedHeads_.entries[static_cast<size_t>(s)];
        // Copies the first 480 bytes of each DIF sequence; entry.sample ties them to this sample's
        // index.
        const ByteSpan head = frame.subspan(dvlayout::kSequenceSize * static_cast<size_t>(s), SavedHeader::kSize);
        std::copy(head.begin(), head.end(), entry.bytes.begin());
        entry.sample = sampleCount_;
    }
    savedHeads_.sequences = sequences;
}

void SceneDetectCore::endOfStream()
{
    if (sceneCallback_)
        sceneCallback_(start_, current_);
    if (subtitleCallback_ && (!lastLine1_.isEmpty() || !lastLine2_.isEmpty())) {
        subtitleCallback_(current_, QString(), QString());
        lastLine1_.clear();
        lastLine2_.clear();
    }
    // The end handler may replace or clear the handlers, this one included.
    if (const EndCallback end = endCallback_)
        end();
    resetScenes();
    // Its owner destroys the subtitle writer in the end handler.
    subtitleCallback_ = nullptr;
}

void SceneDetectCore::stoppedEarly() { resetScenes(); }

void SceneDetectCore::resetScenes()
{
    start_ = FrameInfo();
    firstFrame_ = true;
    // Frame numbering restarts at 0 for the next stream.
    current_.frame = 0;
    // The first frame of the next stream is taken as following a frame with a
    // datecode, so a datecode at its frame 0 arms the jump test at once.
    current_.datecodeValid = true;
    reference_ = 0;
    armed_ = false;
    countdown_ = 0;
}

FrameInfo SceneDetectCore::published() const
{
    std::lock_guard lock(mutex_);
    return published_;
}

std::optional<FrameInfo> SceneDetectCore::publishedAt(int64_t mediaStart) const
{
    std::lock_guard lock(mutex_);
    // Searches newest first over at most kRecentFrames entries; e.g. with recentCount_ 10 it reads
    // slots 1, 0, 7, down to 2.
    const size_t kept = std::min(recentCount_, kRecentFrames);
    for (size_t back = 1; back <= kept; ++back) {
        const RecentFrame &frame = recent_[(recentCount_ - back) % kRecentFrames];
        if (frame.mediaStart == mediaStart)
            return frame.info;
    }
    return std::nullopt;
}

void SceneDetectCore::clearPublished()
{
    std::lock_guard lock(mutex_);
    published_ = {};
    // Zeroing recentCount_ empties the ring, so publishedAt finds nothing until the next DV frame.
    recentCount_ = 0;
}

SavedHeaders SceneDetectCore::savedHeads() const
{
    std::lock_guard lock(mutex_);
    return savedHeads_;
}
