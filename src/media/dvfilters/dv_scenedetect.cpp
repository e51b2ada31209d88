/*
 * Reads each DV frame's datecode, timecode, audio and aspect metadata, cuts the stream into
 * scenes, decides whether the overlay text lines are shown, and publishes the frame's information
 * and the first bytes of each of its sequences. ProcessSample drives each frame in order: decode,
 * update the lines, check for scene breaks, publish. Settings can come from any thread; they wait
 * in a mutex-guarded pending slot and are taken only on the streaming thread, at StartStreaming or
 * before a frame. Published, PublishedAt and SavedHeads read under the same mutex. The scene,
 * subtitle and end callbacks run on the streaming thread.
 */
#include "media/dvfilters/dv_scenedetect.h"

#include "formats/dv/dvprofile.h"
#include "media/inlay/overlaylines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr int64_t kDayMs = 86400000;
constexpr double kUnitsPerSecond = 10000000.0;  // 100-ns units

int64_t Milliseconds(TDateTime value) { return DateTimeToMilliseconds(value); }

}  // namespace

TincrustRec SceneDetectCore::DetectorDefaultSettings()
{
    TincrustRec rec;
    rec.When = IncrustWhen::kPermanently;
    return rec;
}

void SceneDetectCore::SetOverlaySettings(const TincrustRec &rec)
{
    std::lock_guard lock(mutex_);
    // The copy is stored under the mutex before the flag is raised, so a raised flag always finds
    // it.
    pendingSettings_ = rec;
    settingsPending_ = true;
}

void SceneDetectCore::TakePendingSettings()
{
    // The atomic flag spares the streaming thread the mutex on frames where nothing changed; two
    // sets before one take leave only the later settings.
    if (!settingsPending_.exchange(false))
        return;
    {
        std::lock_guard lock(mutex_);
        // A set that lands between the exchange and the lock is consumed by this take, but its
        // flag stays up, so the next take finds the slot empty.
        if (!pendingSettings_)
            return;
        settings_ = std::move(*pendingSettings_);
        pendingSettings_.reset();
    }
    // A new Duration changes how many frames the lines stay.
    UpdateDisplayFrames();
}

void SceneDetectCore::UpdateDisplayFrames()
{
    // Without a known positive frame duration, displayFrames_ keeps its previous value.
    if (!frameDuration_ || *frameDuration_ <= 0)
        return;
    // Duration is in seconds and the frame duration in 100-ns units; e.g. 4 s at 400000 per frame
    // gives 40000000 / 400000 = 100 frames.
    const double frames = std::round(settings_.Duration * kUnitsPerSecond / static_cast<double>(*frameDuration_));
    // The clamp turns a negative count into 0 and caps a huge one at the int32 maximum.
    displayFrames_ = static_cast<int32_t>(std::clamp(frames, 0.0, double(std::numeric_limits<int32_t>::max())));
}

void SceneDetectCore::StartStreaming(std::optional<int64_t> averageFrameDuration)
{
    const bool known = averageFrameDuration && *averageFrameDuration > 0;
    frameDuration_ = known ? averageFrameDuration : std::nullopt;
    // Without a usable duration, the first DV frame sets the rate from its size.
    countdownFromFirstFrame_ = !known;
    TakePendingSettings();
    UpdateDisplayFrames();
    countdown_ = displayFrames_ - 1;
    lastLine1_.clear();
    lastLine2_.clear();
    sampleCount_ = 0;
    // Frame numbers restart at 0 for each stream unless the caller supplies them.
    current_.Frame = 0;
    std::lock_guard lock(mutex_);
    // A Sample of -1 on the first entry marks the saved heads as not yet filled since this start.
    savedHeads_.Entries[0].Sample = -1;
    recentCount_ = 0;
}

void SceneDetectCore::ProcessSample(ByteSpan sample, std::optional<int32_t> frameNumber,
                                    std::optional<int64_t> mediaStart)
{
    TakePendingSettings();
    // A sample whose size gives no sequence count is not decoded, only counted.
    const int sequences = DvSequencesForFrameSize(sample.size());
    if (sequences > 0) {
        if (countdownFromFirstFrame_) {
            // The interleaved stream's format has no frame duration: the frame size gives the rate.
            frameDuration_ = DvProfileForSequences(sequences)->frameTime;
            UpdateDisplayFrames();
            countdown_ = displayFrames_ - 1;
            countdownFromFirstFrame_ = false;
        }
        // previous_ keeps the last frame for the datecode loss and return tests in CheckBreaks.
        previous_ = current_;
        if (frameNumber)
            current_.Frame = *frameNumber;
        DecodeFrame(sample, sequences, current_);
        UpdateLines();
        CheckBreaks();
        // The first frame opens the first scene; CheckBreaks has already run against the start_
        // that ResetScenes left.
        if (firstFrame_) {
            start_ = current_;
            firstFrame_ = false;
        }
        Publish(sample, sequences, mediaStart);
        ++current_.Frame;
    }
    // Every sample is counted, DV or not, so the saved heads' Sample matches the sample count.
    ++sampleCount_;
}

void SceneDetectCore::DecodeFrame(ByteSpan frame, int sequences, TFrameInfo &info)
{
    const std::optional<TDatecodeRec> datecode = DvGetDatecode(frame, sequences);
    const std::optional<TDateTime> value = datecode ? DatecodeToDateTime(*datecode) : std::nullopt;
    // A missing or undecodable datecode is stored as 0 and marked invalid.
    info.DatecodeValid = value.has_value();
    info.Datecode = value.value_or(0);

    const std::optional<TTimecodeRec> timecode = DvGetTimecode(frame, sequences);
    info.TimecodeValid = timecode.has_value();
    if (timecode)
        info.Timecode = *timecode;

    const std::optional<DvAudioFormat> audio = DvGetAudio(frame, sequences);
    if (audio) {
        info.AudioRate = audio->rate;
        info.AudioChannels = audio->channels;
        info.AudioBits = audio->bits;
    }
    const std::optional<bool> wide = DvGetWide(frame, sequences);
    if (wide)
        info.Wide = *wide;
    if (const std::optional<bool> is525 = DvIs525(frame))
        info.Is525 = *is525;
    // Only a frame with both audio and aspect takes part in the format break test.
    info.FormatValid = audio.has_value() && wide.has_value();
}

void SceneDetectCore::UpdateLines()
{
    if (countdown_ > 0)
        --countdown_;
    if (current_.DatecodeValid) {
        // lastDatecode_ is the previous frame's value, or 0 when that frame had none.
        const int64_t step = Milliseconds(current_.Datecode) - Milliseconds(lastDatecode_);
        const bool newScene = step > kNewSceneGapMs || step < 0;
        // A new day is a changed calendar day or a gap of more than 24 hours in either direction.
        const bool newDay = DecodeDateTime(current_.Datecode).day != DecodeDateTime(lastDatecode_).day
                         || std::llabs(step) > kDayMs;
        if ((settings_.When == IncrustWhen::kEachNewScene && newScene)
            || (settings_.When == IncrustWhen::kEachNewDay && newDay))
            countdown_ = displayFrames_;
    }
    lastDatecode_ = current_.Datecode;
    if (settings_.When != IncrustWhen::kPermanently && countdown_ <= 0)
        HideLines();
    else
        ShowLines();
}

void SceneDetectCore::ShowLines()
{
    TOverlayLines lines = OverlayLines(settings_, current_);
    line1_ = std::move(lines.line1);
    line2_ = std::move(lines.line2);
    // The callback fires only when the text changes, once for each distinct pair of lines.
    if (subtitleCallback_ && (line1_ != lastLine1_ || line2_ != lastLine2_)) {
        subtitleCallback_(current_, line1_, line2_);
        lastLine1_ = line1_;
        lastLine2_ = line2_;
    }
}

void SceneDetectCore::HideLines()
{
    line1_.clear();
    line2_.clear();
    if (subtitleCallback_ && (!lastLine1_.isEmpty() || !lastLine2_.isEmpty())) {
        subtitleCallback_(current_, QString(), QString());
        lastLine1_.clear();
        lastLine2_.clear();
    }
}

void SceneDetectCore::CheckBreaks()
{
    // A change of aspect, line system, audio rate or channel count from the scene's first frame
    // ends the scene; disarming keeps the next datecode from also counting as a jump.
    if (start_.FormatValid && current_.FormatValid
        && (current_.Wide != start_.Wide || current_.Is525 != start_.Is525 || current_.AudioRate != start_.AudioRate
            || current_.AudioChannels != start_.AudioChannels)) {
        EndScene();
        armed_ = false;
    }

    const bool valid = current_.DatecodeValid;
    const bool wasValid = previous_.DatecodeValid;
    // Losing the datecode ends the scene; at frame 0 the reset state does not count as a loss.
    if (!valid && wasValid && current_.Frame > 0) {
        EndScene();
    } else if (valid && !wasValid) {
        // A datecode back after a short loss continues the scene.
        if (std::abs(current_.Frame - start_.Frame) > kMinSceneFrames)
            EndScene();
        reference_ = current_.Datecode;
    } else if (valid && wasValid) {
        // reference_ moves on every frame, so this compares consecutive datecodes, not the scene
        // start.
        if (armed_ && std::llabs(Milliseconds(current_.Datecode) - Milliseconds(reference_)) > kMaxJumpMs)
            EndScene();
        reference_ = current_.Datecode;
        armed_ = true;
    }
}

void SceneDetectCore::EndScene()
{
    if (sceneCallback_)
        sceneCallback_(start_, current_);
    // The frame that ended the scene opens the next one.
    start_ = current_;
}

void SceneDetectCore::Publish(ByteSpan frame, int sequences, std::optional<int64_t> mediaStart)
{
    std::lock_guard lock(mutex_);
    published_ = current_;
    if (mediaStart)
        recent_[recentCount_++ % kRecentFrames] = RecentFrame{*mediaStart, current_};
    for (int s = 0; s < sequences; ++s) {
        TSavedHead &entry = savedHeads_.Entries[static_cast<size_t>(s)];
        // Sequence s starts at s * kSequenceSize; only its first TSavedHead::kSize bytes are kept.
        const ByteSpan head = frame.subspan(dvlayout::kSequenceSize * static_cast<size_t>(s), TSavedHead::kSize);
        std::copy(head.begin(), head.end(), entry.Bytes.begin());
        entry.Sample = sampleCount_;
    }
    savedHeads_.Sequences = sequences;
}

void SceneDetectCore::EndOfStream()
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
    ResetScenes();
    // Its owner destroys the subtitle writer in the end handler.
    subtitleCallback_ = nullptr;
}

// An early stop makes no last-scene or end call, only the reset.
void SceneDetectCore::StoppedEarly() { ResetScenes(); }

void SceneDetectCore::ResetScenes()
{
    start_ = TFrameInfo();
    firstFrame_ = true;
    // Frame 0 makes the loss test in CheckBreaks skip the next stream's first frame.
    current_.Frame = 0;
    // The first frame of the next stream is taken as following a frame with a
    // datecode, so a datecode at its frame 0 arms the jump test at once.
    current_.DatecodeValid = true;
    reference_ = 0;
    armed_ = false;
    countdown_ = 0;
}

TFrameInfo SceneDetectCore::Published() const
{
    std::lock_guard lock(mutex_);
    return published_;
}

std::optional<TFrameInfo> SceneDetectCore::PublishedAt(int64_t mediaStart) const
{
    std::lock_guard lock(mutex_);
    const size_t kept = std::min(recentCount_, kRecentFrames);
    for (size_t back = 1; back <= kept; ++back) {
        // Newest first: with count c, back 1 reads slot (c - 1) mod kRecentFrames; the first match
        // wins.
        const RecentFrame &frame = recent_[(recentCount_ - back) % kRecentFrames];
        if (frame.mediaStart == mediaStart)
            return frame.info;
    }
    return std::nullopt;
}

void SceneDetectCore::ClearPublished()
{
    std::lock_guard lock(mutex_);
    published_ = {};
    // Dropping the count also empties the lookup that PublishedAt searches.
    recentCount_ = 0;
}

TSavedHeads SceneDetectCore::SavedHeads() const
{
    std::lock_guard lock(mutex_);
    return savedHeads_;
}
