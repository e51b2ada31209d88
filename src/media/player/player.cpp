/*
 * Builds and drives the playback filter graph for one file at a time. loadFile resets everything,
 * adds the video window, then builds either the DV chain (source, AVI splitter, DV splitter or
 * frame-sound splitter, detector, DV decoder, inlay, colour converter, window) or the general
 * chain (source, splitter, whatever converts into the inlay), and renders the sound pins left
 * free. It then runs and pauses the graph, and the first pause seeks to begin_ to draw the first
 * frame. Moves clamp positions to begin_..duration_ and clear the inlay's drawn flag before
 * seeking. They then wait on frameWait_, which the inlay, the graph's paused signal,
 * releaseForCommand and resetPlayer wake. failureCode_ is set before each build stage, so a stage
 * that fails leaves its own code for the message.
 */
#include "media/player/player.h"

#include "formats/dv/dvprofile.h"
#include "media/stock/pictureconverters.h"
#include "media/player/playermessages.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// A bail-out for a frame that never comes (a play range that holds none), never
// a time the player is meant to take.
constexpr int kFrameWaitMs = 5000;

// A step: so many seconds of frames at the file's rate (0: one frame), or so much
// media time when the file has no frame rate.
struct StepRule {
    PlayerMove move;
    // sign is +1 forward or -1 backward; it multiplies either the frame count or the media time.
    int sign;
    // 0 means a single frame; otherwise seconds times the file's fps, rounded.
    int seconds;
    // Used only when the file has no frame rate; the frame steps then move by one 625-line DV
    // frame time.
    MediaTime mediaTime;
};

// kEnd and kStart have no row because move handles them before the lookup. For example,
// kNextMinute at 25 fps steps llround(60 * 25) = 1500 frames.
const StepRule kSteps[] = {
    {PlayerMove::kNextFrame, 1, 0, kDv625.frameTime},
    {PlayerMove::kPreviousFrame, -1, 0, kDv625.frameTime},
    {PlayerMove::kNextSecond, 1, 1, kUnitsPerSecond},
    {PlayerMove::kPreviousSecond, -1, 1, kUnitsPerSecond},
    {PlayerMove::kNextMinute, 1, 60, 60 * kUnitsPerSecond},
    {PlayerMove::kPreviousMinute, -1, 60, 60 * kUnitsPerSecond},
};

// The type is that of the pin's connection, so the answer is meaningful only after render has
// connected the pin.
bool carriesSound(const OutputPin &pin)
{
    return pin.connectionMediaType().majorType == MajorType::Audio;
}

}  // namespace

// inlayFilter_ takes the detector's core; this works because detector_ is declared, and so
// constructed, before inlayFilter_.
Player::Player(PlayerVideoOutput &video, PlayerSoundOutput &sound, QObject *parent)
    : QObject(parent), videoOutput_(video), soundOutput_(sound), inlayFilter_(detector_.core()),
      videoWindow_(video)
{
    detector_.setFramesFromMediaTimes(true);
    dvsplitter_.setSoundOutputs(DvSoundOutputs::PlayedPairs);
    // frameSound_ plays the same chosen pairs as dvsplitter_, and it also accepts a type 2 file's
    // DV video stream on its input.
    frameSound_.setSoundOutputs(DvSoundOutputs::PlayedPairs);
    frameSound_.setTakesDvVideo(true);
    graph_.addConverterFactory(makePictureConverter);
    // Rendering a sound output ends at the sound device.
    graph_.addConverterFactory([this](const MediaType &type) -> std::unique_ptr<Filter> {
        // Only PCM audio gets a renderer from this factory; any other type gets nullptr.
        if (type.majorType != MajorType::Audio || type.subtype != kSubtypePcm)
            return nullptr;
        return std::make_unique<SoundRenderer>(soundOutput_);
    });
    connect(&graph_, &FilterGraph::Completed, this, &Player::onCompleted);
    // Both the paused signal and a drawn frame end a pending wait, since a pause may cue on a
    // range end without drawing.
    connect(&graph_, &FilterGraph::paused, this, [this] { frameWait_.wake(); });
    inlayFilter_.setFrameDrawnHandler([this] { frameWait_.wake(); });
    statusTimer_.setInterval(kStatusIntervalMs);
    connect(&statusTimer_, &QTimer::timeout, this, &Player::onTimer);
}

// The graph is stopped before its filters are taken out of it.
Player::~Player()
{
    graph_.stop();
    graph_.removeAllFilters();
}

// resetPlayer runs first, so a failed or empty load never leaves the previous file's graph behind.
// With no video, the view is cleared and false is returned.
bool Player::loadFile(const std::optional<PlayedVideo> &video)
{
    resetPlayer();
    current_ = video;
    if (!video) {
        showView({});
        return false;
    }
    const PlayedVideo &item = *video;
    graph_.addFilter(videoWindow_, QString::fromLatin1(VideoWindow::kFriendlyName));
    // The shared settings get this file's time difference before the inlay and the detector copy
    // them further down.
    inlay_->settings.timeDifference = item.displayTimeDifference;

    const bool ok = item.isDv() ? buildDvGraph(item) : buildGeneralGraph(item);
    if (!ok) {
        // After releaseForCommand the flag stays set until a build succeeds, so a failing build
        // then reports the command break instead of the stage's code.
        if (stoppedForCommand_)
            failureCode_ = kFailureCommand;
        graph_.stop();
        graph_.removeAllFilters();
        showView({false, false, playerFailureMessage(failureCode_, item.name, item.codec)});
        return false;
    }
    built_ = true;
    stoppedForCommand_ = false;
    failureCode_ = kFailureNone;

    // Otherwise the code says what is missing. For example, a picture stream that found no
    // decoder, while sound plays, gives kFailureCodecAudio with the track bar kept.
    if (item.hasPicture && videoShown_) {
        showView({true, true, {}});
        inlayFilter_.setTimeDifference(item.displayTimeDifference);
    } else {
        if (!item.hasPicture)
            failureCode_ = soundPlayed_ ? kFailureOnlyAudio : kFailureAvi;
        else if (soundPlayed_)
            failureCode_ = kFailureCodecAudio;
        else
            failureCode_ = item.hasSound ? kFailureCodecUnknown : kFailureCodecNoAudio;
        showView({false, soundPlayed_, playerFailureMessage(failureCode_, item.name, item.codec)});
        // With neither picture nor sound the graph stays built but is never run, and the load
        // still returns true.
        if (!soundPlayed_)
            return true;
    }

    // Sound paces the graph only when the output has a clock; HeadlessSoundOutput returns nullptr,
    // so it uses the system clock.
    graph_.setSyncSource(soundPlayed_ && soundOutput_.clock() ? soundOutput_.clock() : &systemClock_);
    // This is connected before run so that the very first pause reaches onFirstPause.
    pausedHandler_ = connect(&graph_, &FilterGraph::paused, this, &Player::onFirstPause);
    soundOutput_.setVolume(graphVolume(volume_, muted_));
    inlayFilter_.setInlaySettings(inlay_->settings);
    inlayFilter_.setPosition(inlay_->position.x, inlay_->position.y, inlay_->alignment);
    inlayFilter_.setEnabled(inlayDisplayed_);
    detector_.setInlaySettings(inlay_->settings);
    begin_ = 0;
    // The duration is in the format setTimeFormat chose: frames, or media time.
    duration_ = graph_.getDuration().value_or(0);
    statusTimer_.start();
    graph_.run();
    pauseIfNot();
    // The first pause seeks to the start, which draws the first frame.
    frameWait_.wait([this] { return !pausedHandler_; }, kFrameWaitMs);
    return true;
}

// The failure code is advanced before each step, so a missing file reports kFailureSource and a
// link that fails reports kFailureAvi.
bool Player::loadSource(const PlayedVideo &item)
{
    failureCode_ = kFailureSource;
    graph_.addFilter(source_, QStringLiteral("source"));
    if (!source_.load(item.path).ok)
        return false;
    failureCode_ = kFailureAvi;
    graph_.addFilter(avisplitter_, QStringLiteral("avisplitter"));
    return graph_.connectPins(source_.outputPin(), avisplitter_.inputPin());
}

bool Player::buildDvGraph(const PlayedVideo &item)
{
    if (!loadSource(item))
        return false;

    failureCode_ = kFailureDv;
    graph_.addFilter(dvsplitter_, QStringLiteral("dvsplitter"));
    graph_.addFilter(detector_, QString::fromLatin1(kDetectorGraphName));
    // The first AVI output the DV splitter accepts ends the search, even when its video output
    // then fails to reach the detector.
    bool dvPath = false;
    for (OutputPin *output : avisplitter_.outputPins())
        if (graph_.connectPins(*output, dvsplitter_.inputPin())) {
            // Pin 0 is the DV splitter's input; its video output comes first after it.
            const std::vector<Pin *> pins = dvsplitter_.pins();
            for (size_t i = 1; i < pins.size() && !dvPath; ++i)
                if (pins[i]->direction() == PinDirection::Output)
                    dvPath = graph_.connectPins(static_cast<OutputPin &>(*pins[i]), detector_.inputPin());
            break;
        }
    bool soundOfFrames = false;
    // When the DV splitter found no path, the file is treated as type 2.
    if (!dvPath) {
        // A type 2 file: its video stream goes to the detector directly, or, when its DV
        // frames carry two stereo pairs, through the splitter that plays them.
        graph_.removeFilter(dvsplitter_);
        graph_.addFilter(frameSound_, QStringLiteral("framesound"));
        for (OutputPin *output : avisplitter_.outputPins()) {
            if (output->isConnected())
                continue;
            if (graph_.connectPins(*output, frameSound_.inputPin())) {
                // The frame splitter is kept only when the frames hold two pairs. Otherwise the
                // pin is disconnected and tried straight on the detector.
                soundOfFrames = frameSound_.soundPairs() == 2
                             && graph_.connectPins(*frameSound_.outputPins().front(), detector_.inputPin());
                if (soundOfFrames) {
                    dvPath = true;
                    break;
                }
                graph_.disconnectPin(*output);
            }
            if (graph_.connectPins(*output, detector_.inputPin())) {
                dvPath = true;
                break;
            }
        }
        if (!soundOfFrames)
            graph_.removeFilter(frameSound_);
    }
    if (!dvPath)
        return false;

    // From here on a failure means the DV stream cannot be decoded.
    failureCode_ = kFailureDecoder;
    graph_.addFilter(dvdecoder_, QStringLiteral("Dvdecoder"));
    if (!graph_.connectPins(detector_.outputPin(), dvdecoder_.inputPin()))
        return false;
    graph_.addFilter(inlayFilter_, QString::fromLatin1(InlayFilter::kPlaybackGraphName));
    // When the inlay cannot connect, videoShown_ stays false, and loadFile reports a codec failure
    // while the sound may still play.
    if (graph_.connectPins(dvdecoder_.outputPin(), inlayFilter_.inputPin()))
        connectPicture();

    // The frames' pairs stand in for the sound stream, which holds the first pair only.
    if (soundOfFrames)
        renderSound(frameSound_, 1);
    else
        renderSound(avisplitter_, 0);
    // The DV splitter is still in the graph only for a type 1 file. Its video output is already
    // connected and is skipped, so only its sound outputs are rendered.
    if (dvsplitter_.filterGraph() == &graph_)
        renderSound(dvsplitter_, 1);
    setTimeFormat(item);
    return true;
}

bool Player::buildGeneralGraph(const PlayedVideo &item)
{
    if (!loadSource(item))
        return false;
    // The first stream that a decoder turns into pictures goes through the inlay;
    // it sees no DV frames here, so its datecode and timecode parts stay empty.
    detector_.clearPublished();
    // No detector is added here, so the status built from it stays empty of DV fields.
    graph_.addFilter(inlayFilter_, QString::fromLatin1(InlayFilter::kPlaybackGraphName));
    // The first output whose chain reaches the inlay wins, and later outputs are left for
    // renderSound.
    for (OutputPin *output : avisplitter_.outputPins())
        if (graph_.connectIntelligent(*output, inlayFilter_.inputPin()))
            break;
    if (inlayFilter_.inputPin().isConnected())
        connectPicture();
    renderSound(avisplitter_, 0);
    setTimeFormat(item);
    return true;
}

void Player::connectPicture()
{
    graph_.addFilter(color_, QStringLiteral("color"));
    // Both links must hold for the picture to count as shown.
    videoShown_ = graph_.connectPins(inlayFilter_.outputPin(), color_.inputPin())
               && graph_.connectPins(color_.outputPin(), videoWindow_.inputPin());
}

// Pins before firstPin (the input) are skipped. soundPlayed_ is only ever set here; resetPlayer
// clears it. Rendering a non-audio output, such as a second video stream, does not count as sound.
void Player::renderSound(Filter &filter, size_t firstPin)
{
    const std::vector<Pin *> pins = filter.pins();
    for (size_t i = firstPin; i < pins.size(); ++i) {
        if (pins[i]->direction() != PinDirection::Output || pins[i]->isConnected())
            continue;
        auto &output = static_cast<OutputPin &>(*pins[i]);
        if (graph_.render(output) && carriesSound(output))
            soundPlayed_ = true;
    }
}

void Player::setTimeFormat(const PlayedVideo &item)
{
    // Frame positions need a positive fps and the graph's consent; otherwise positions are media
    // time.
    if (!(item.fps > 0 && graph_.setTimeFormat(TimeFormat::Frame)))
        graph_.setTimeFormat(TimeFormat::MediaTime);
}

void Player::showView(PlayerView view)
{
    view_ = std::move(view);
    Q_EMIT viewChanged(view_);
}

int64_t Player::clamped(int64_t position) const
{
    // The last position that still shows a frame: in frames, the last frame.
    const int64_t last = graph_.getTimeFormat() == TimeFormat::Frame ? duration_ - 1 : duration_;
    // For example, with begin_ 0 and 250 frames, 300 becomes 249 and -5 becomes 0. With a duration
    // of 0, the max keeps the upper bound at begin_.
    return std::clamp(position, begin_, std::max(begin_, last));
}

void Player::setPositions(int64_t current, std::optional<int64_t> stop)
{
    // Cleared before the seek: the new frame may be drawn before setPositions returns.
    inlayFilter_.clearFrameDrawn();
    graph_.setPositions(current, stop);
}

// Returns true only when a frame was drawn within the bail-out time. With no picture, or a stopped
// graph, it settles at once and returns false.
bool Player::waitForFrame()
{
    bool drawn = false;
    const auto settled = [this, &drawn] {
        const GraphState state = graph_.getState();
        if (!videoShown_ || state == GraphState::Stopped)
            return true;
        // Paused: the inlay draws before the window holds the picture, so the
        // frame is shown once the graph has cued; it may have cued on the end of
        // the range instead.
        if (state == GraphState::Paused ? !graph_.waitForState(0) : !inlayFilter_.frameDrawn())
            return false;
        drawn = inlayFilter_.frameDrawn();
        return true;
    };
    // A wait that times out returns false whatever the inlay did.
    return frameWait_.wait(settled, kFrameWaitMs) && drawn;
}

// Switches to frame format and sets the stop to duration_, so that playing still ends at the range
// end. For example, position 100 with n = -25 seeks to 75.
void Player::stepFrames(int64_t n)
{
    if (!built_)
        return;
    const int64_t position = graph_.getCurrentPosition().value_or(begin_);
    graph_.setTimeFormat(TimeFormat::Frame);
    setPositions(clamped(position + n), duration_);
    waitForFrame();
    // The status is sent at once rather than at the next 40 ms tick.
    onTimer();
}

// Works in media time whatever the format. It clamps to the whole file, not to the play range,
// restores the previous format, and does not wait for the frame.
void Player::seekBy(int64_t t)
{
    if (!built_)
        return;
    const TimeFormat format = graph_.getTimeFormat();
    graph_.setTimeFormat(TimeFormat::MediaTime);
    const int64_t duration = graph_.getDuration().value_or(0);
    const int64_t position = graph_.getCurrentPosition().value_or(0);
    inlayFilter_.clearFrameDrawn();
    graph_.setPositions(std::clamp<int64_t>(position + t, 0, std::max<int64_t>(0, duration - 1)), duration);
    graph_.setTimeFormat(format);
}

void Player::seekTo(int64_t p)
{
    if (!built_)
        return;
    // Paused first, so that the frame held is the one sought and no later one.
    pauseIfNot();
    setPositions(clamped(p), std::nullopt);
    waitForFrame();
    position_ = graph_.getCurrentPosition().value_or(begin_);
    // The track position is scaled to kTrackMaximum; a position halfway through the duration gives
    // kTrackMaximum / 2. The guard avoids dividing by a duration of 0.
    trackPosition_ = duration_ > 0 ? static_cast<int>(position_ * kTrackMaximum / duration_) : 0;
}

// Needs only a current file; the moves it calls return early when no graph is built. kEnd asks for
// duration_, which clamped brings back to the last frame.
void Player::move(PlayerMove move)
{
    if (!current_)
        return;
    if (move == PlayerMove::kEnd || move == PlayerMove::kStart) {
        seekTo(move == PlayerMove::kEnd ? duration_ : begin_);
        return;
    }
    const auto *step = std::ranges::find(kSteps, move, &StepRule::move);
    if (step == std::end(kSteps))
        return;
    const double fps = current_->fps;
    if (fps <= 0) {
        // For example, kPreviousSecond without a frame rate seeks by -kUnitsPerSecond.
        seekBy(step->sign * step->mediaTime);
        return;
    }
    // For example, one second at 29.97 fps is llround(29.97) = 30 frames.
    const int64_t frames = step->seconds == 0 ? 1 : std::llround(step->seconds * fps);
    stepFrames(step->sign * frames);
}

void Player::seekToTrack(int value)
{
    // Multiplies before dividing, so small ranges keep their precision. For example, begin_ 0,
    // duration_ 250 and half of kTrackMaximum seek to 125.
    seekTo(begin_ + static_cast<int64_t>(std::clamp(value, 0, kTrackMaximum)) * (duration_ - begin_) / kTrackMaximum);
}

void Player::redraw()
{
    if (!built_ || graph_.getState() == GraphState::Running)
        return;
    // Stopping forgets the frame held, so the position is set again before the pause:
    // that of the frame shown, since the source may already be a frame further on.
    const int64_t position = shownPosition().value_or(graph_.getCurrentPosition().value_or(begin_));
    graph_.stop();
    setPositions(position, std::nullopt);
    graph_.pause();
    waitForFrame();
}

std::optional<int64_t> Player::shownPosition() const
{
    const std::optional<MediaTime> shown = videoWindow_.lastSampleTime();
    if (!shown || !current_)
        return std::nullopt;
    if (graph_.getTimeFormat() != TimeFormat::Frame)
        return *shown;
    // The window's time is media time. For example, 4,000,000 units (0.4 s) at 25 fps is frame 10.
    return std::llround(static_cast<double>(*shown) * current_->fps / kUnitsPerSecond);
}

// duration_ becomes the exclusive end. For example, with 250 frames, first 50 and last 99 give
// begin_ 50 and duration_ 100. A last before first leaves a single frame, and a last past the file
// is cut to 250.
void Player::setPlayRange(int64_t first, int64_t last)
{
    if (!built_ || graph_.getTimeFormat() != TimeFormat::Frame)
        return;
    const int64_t whole = graph_.getDuration().value_or(0);
    begin_ = std::clamp<int64_t>(first, 0, std::max<int64_t>(0, whole - 1));
    duration_ = std::clamp<int64_t>(last + 1, begin_ + 1, std::max(whole, begin_ + 1));
    // The stop ends playing at the range's end; the frame shown is brought within it.
    const int64_t position = clamped(graph_.getCurrentPosition().value_or(begin_));
    pauseIfNot();
    setPositions(position, duration_);
    waitForFrame();
    position_ = graph_.getCurrentPosition().value_or(begin_);
}

void Player::pauseIfNot()
{
    if (graph_.getState() != GraphState::Paused)
        graph_.pause();
}

void Player::play()
{
    if (built_)
        graph_.run();
}

void Player::releaseForCommand()
{
    // Unlike resetPlayer, this keeps the current file, the view, the picture and the positions. It
    // only empties the graph, and it wakes any pending wait.
    stoppedForCommand_ = true;
    statusTimer_.stop();
    disconnect(pausedHandler_);
    graph_.stop();
    graph_.removeAllFilters();
    built_ = false;
    frameWait_.wake();
}

// current_ is left as it is; loadFile sets it right after calling this.
void Player::resetPlayer()
{
    statusTimer_.stop();
    disconnect(pausedHandler_);
    graph_.stop();
    graph_.removeAllFilters();
    videoOutput_.clear();
    videoShown_ = false;
    soundPlayed_ = false;
    built_ = false;
    begin_ = 0;
    duration_ = 0;
    position_ = 0;
    trackPosition_ = 0;
    frameWait_.wake();
}

void Player::setVolume(int volume)
{
    volume_ = std::clamp(volume, 0, kVolumeMaximum);
    // graphVolume's result goes to the output's setVolume, which takes hundredths of a decibel.
    soundOutput_.setVolume(graphVolume(volume_, muted_));
}

void Player::setMute(bool muted)
{
    muted_ = muted;
    soundOutput_.setVolume(graphVolume(volume_, muted_));
}

void Player::setPlayedSoundPairs(DvAudioPairs pairs)
{
    // Both splitters are set because either one, depending on the file's type, may be the one in
    // the graph.
    dvsplitter_.setPlayedPairs(pairs);
    frameSound_.setPlayedPairs(pairs);
}

bool Player::soundPairsChoosable() const
{
    // Only a graph that holds one of the DV splitters plays sound from the frames.
    const bool framesPlayed = dvsplitter_.filterGraph() == &graph_ || frameSound_.filterGraph() == &graph_;
    return built_ && current_ && current_->twoSoundPairs && soundPlayed_ && framesPlayed;
}

void Player::setInlayDisplayed(bool displayed)
{
    inlayDisplayed_ = displayed;
    inlayFilter_.setEnabled(displayed);
}

int64_t Player::position()
{
    // Keeps the last known position when the graph gives none.
    position_ = graph_.getCurrentPosition().value_or(position_);
    return position_;
}

PlayerStatus Player::status()
{
    if (!current_ || !built_)
        return {};
    const PlayerStatus status =
        playerStatusTexts(detector_.published(), graph_.getState() == GraphState::Stopped, *current_,
                          {position(), begin_, duration_}, datecodePattern_);
    // Reading the status also updates the track position as a side effect.
    trackPosition_ = status.trackPosition;
    return status;
}

void Player::onTimer()
{
    if (current_ && built_)
        Q_EMIT StatusChanged(status());
}

void Player::onCompleted(const GraphCompletion &completion)
{
    if (!built_)
        return;
    // A file that stops giving its frames while it plays is told where its picture was,
    // rather than left showing its last picture as if paused.
    if (completion.result == GraphCompletion::Result::Error && current_) {
        graph_.stop();
        showView({false, false, playerReadFailureMessage(current_->name, completion.message)});
        return;
    }
    if (completion.result != GraphCompletion::Result::Complete)
        return;
    // While looping, playing restarts at the range's start; otherwise the player pauses there.
    if (loopAtEnd_) {
        setPositions(begin_, std::nullopt);
        graph_.run();
        return;
    }
    seekTo(begin_);
}

void Player::onFirstPause()
{
    disconnect(pausedHandler_);
    // Clearing the handle both limits this to the first pause and makes loadFile's wait condition
    // true.
    pausedHandler_ = {};
    seekTo(begin_);
}
