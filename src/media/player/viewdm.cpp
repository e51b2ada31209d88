/*
 * Plays one file at a time through a filter graph, reports what is shown through ViewChanged and
 * StatusChanged, and turns the user's moves into seeks. LoadFile resets the player and builds one
 * of two paths. The DV path runs source, AVI splitter, DV splitter or a direct link, detector,
 * decoder, overlay, color_ and the video window; the general path lets the graph find decoders up
 * to the overlay. Either path then renders every free output, runs and pauses the graph, and waits
 * until the first pause has sought to the start. Seeks set positions and then pump events until
 * the frame is drawn or the graph cues. begin_ and duration_ bound the play range in the graph's
 * time format, and the timer refreshes the status.
 */
#include "media/player/viewdm.h"

#include "formats/dv/dvprofile.h"
#include "media/stock/pictureconverters.h"
#include "media/player/playermessages.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <thread>

namespace {

// A bail-out for a frame that never comes (a play range that holds none), never
// a time the player is meant to take.
constexpr int kFrameWaitMs = 5000;

// A step: so many seconds of frames at the file's rate (0: one frame), or so much
// media time when the file has no frame rate.
struct StepRule {
    TPlayerMove move;
    int sign;
    int seconds;
    MediaTime mediaTime;
};

// kDv625's frame time is used only for files without a frame rate. With a rate, a frame move is
// one frame and the others are seconds x fps frames, e.g. 25 for a second at 25 fps.
const StepRule kSteps[] = {
    {TPlayerMove::kNextFrame, 1, 0, kDv625.frameTime},
    {TPlayerMove::kPreviousFrame, -1, 0, kDv625.frameTime},
    {TPlayerMove::kNextSecond, 1, 1, kUnitsPerSecond},
    {TPlayerMove::kPreviousSecond, -1, 1, kUnitsPerSecond},
    {TPlayerMove::kNextMinute, 1, 60, 60 * kUnitsPerSecond},
    {TPlayerMove::kPreviousMinute, -1, 60, 60 * kUnitsPerSecond},
};

bool CarriesSound(const OutputPin &pin)
{
    return pin.ConnectionMediaType().majorType == MajorType::Audio;
}

}  // namespace

Tviewdm::Tviewdm(PlayerVideoOutput &video, PlayerSoundOutput &sound, QObject *parent)
    : QObject(parent), videoOutput_(video), soundOutput_(sound), superposer_(detector_.Core()),
      videoWindow_(video)
{
    detector_.SetFramesFromMediaTimes(true);
    graph_.AddConverterFactory(MakePictureConverter);
    // Rendering a sound output ends at the sound device.
    graph_.AddConverterFactory([this](const MediaType &type) -> std::unique_ptr<Filter> {
        if (type.majorType != MajorType::Audio || type.subtype != kSubtypePcm)
            return nullptr;
        return std::make_unique<TSoundRenderer>(soundOutput_);
    });
    connect(&graph_, &FilterGraph::Completed, this, &Tviewdm::OnCompleted);
    statusTimer_.setInterval(kStatusIntervalMs);
    connect(&statusTimer_, &QTimer::timeout, this, &Tviewdm::OnTimer);
}

Tviewdm::~Tviewdm()
{
    // The graph is stopped before its filters are removed, while the member filters it streams
    // through still exist.
    graph_.Stop();
    graph_.RemoveAllFilters();
}

bool Tviewdm::LoadFile(const std::optional<TPlayedVideo> &video)
{
    // Every load starts from an empty graph and cleared flags, so nothing of the previous file
    // survives a failed build.
    ResetPlayer();
    current_ = video;
    if (!video) {
        ShowView({});
        return false;
    }
    const TPlayedVideo &item = *video;
    // The video window joins every build; on failure it is removed with the rest.
    graph_.AddFilter(videoWindow_, QString::fromLatin1(TVideoWindow::kFriendlyName));
    overlay_->Settings.TimeDifference = item.displayTimeDifference;

    // Each stage sets failureCode_ before it tries, so on failure the code names the stage
    // reached.
    const bool ok = item.IsDv() ? BuildDvGraph(item) : BuildGeneralGraph(item);
    if (!ok) {
        // A file lent to a command reports that rather than the stage; only a successful build
        // clears the flag.
        if (stoppedForCommand_)
            failureCode_ = kFailureCommand;
        graph_.Stop();
        graph_.RemoveAllFilters();
        ShowView({false, false, PlayerFailureMessage(failureCode_, item.name, item.codec)});
        return false;
    }
    built_ = true;
    stoppedForCommand_ = false;
    failureCode_ = kFailureNone;

    if (item.hasPicture && videoShown_) {
        ShowView({true, true, {}});
        superposer_.SetTimeDifference(item.displayTimeDifference);
    } else {
        // The code follows from whether the file has a picture and whether any sound output was
        // rendered; e.g. a picture that could not be shown, with sound playing, gives
        // kFailureCodecAudio.
        if (!item.hasPicture)
            failureCode_ = soundPlayed_ ? kFailureOnlyAudio : kFailureAvi;
        else if (soundPlayed_)
            failureCode_ = kFailureCodecAudio;
        else
            failureCode_ = item.hasSound ? kFailureCodecUnknown : kFailureCodecNoAudio;
        ShowView({false, soundPlayed_, PlayerFailureMessage(failureCode_, item.name, item.codec)});
        // With neither picture nor sound nothing is run, yet the load counts as done.
        if (!soundPlayed_)
            return true;
    }

    // The sound device's clock drives the graph when sound plays and the device has one; otherwise
    // the system clock does.
    graph_.SetSyncSource(soundPlayed_ && soundOutput_.Clock() ? soundOutput_.Clock() : &systemClock_);
    // The handle stays set until the first pause clears it, and that is what the wait below polls.
    pausedHandler_ = connect(&graph_, &FilterGraph::Paused, this, &Tviewdm::OnFirstPause);
    soundOutput_.SetVolume(GraphVolume(volume_, muted_));
    superposer_.SetOverlaySettings(overlay_->Settings);
    superposer_.SetPosition(overlay_->position.x, overlay_->position.y, overlay_->alignment);
    superposer_.SetEnabled(inlayDisplayed_);
    detector_.SetOverlaySettings(overlay_->Settings);
    begin_ = 0;
    duration_ = graph_.GetDuration().value_or(0);
    statusTimer_.start();
    graph_.Run();
    PauseIfNot();
    // The first pause seeks to the start, which draws the first frame.
    QElapsedTimer waited;
    waited.start();
    // Events are pumped so that the Paused signal can reach this thread; kFrameWaitMs bounds the
    // wait if it never comes.
    while (pausedHandler_ && waited.elapsed() < kFrameWaitMs) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool Tviewdm::LoadSource(const TPlayedVideo &item)
{
    failureCode_ = kFailureSource;
    graph_.AddFilter(source_, QStringLiteral("source"));
    if (!source_.Load(item.path).ok)
        return false;
    failureCode_ = kFailureAvi;
    graph_.AddFilter(avisplitter_, QStringLiteral("avisplitter"));
    return graph_.Connect(source_.Output(), avisplitter_.Input());
}

bool Tviewdm::BuildDvGraph(const TPlayedVideo &item)
{
    if (!LoadSource(item))
        return false;

    failureCode_ = kFailureDv;
    graph_.AddFilter(dvsplitter_, QStringLiteral("dvsplitter"));
    graph_.AddFilter(detector_, QString::fromLatin1(kDetectorGraphName));
    bool dvPath = false;
    // Only the first AVI output that the DV splitter accepts is used. Its earliest output that
    // connects to the detector carries the DV path.
    for (OutputPin *output : avisplitter_.OutputPins())
        if (graph_.Connect(*output, dvsplitter_.Input())) {
            // Pin 0 is the DV splitter's input; its video output comes first after it.
            const std::vector<Pin *> pins = dvsplitter_.Pins();
            for (size_t i = 1; i < pins.size() && !dvPath; ++i)
                if (pins[i]->Direction() == PinDirection::Output)
                    dvPath = graph_.Connect(static_cast<OutputPin &>(*pins[i]), detector_.Input());
            break;
        }
    if (!dvPath) {
        // A type 2 file: its video stream goes to the detector directly.
        graph_.RemoveFilter(dvsplitter_);
        // Only outputs left unconnected are tried, so a stream already linked is not taken twice.
        for (OutputPin *output : avisplitter_.OutputPins())
            if (!output->IsConnected() && graph_.Connect(*output, detector_.Input())) {
                dvPath = true;
                break;
            }
    }
    if (!dvPath)
        return false;

    failureCode_ = kFailureDecoder;
    graph_.AddFilter(dvdecoder_, QStringLiteral("Dvdecoder"));
    if (!graph_.Connect(detector_.Output(), dvdecoder_.Input()))
        return false;
    graph_.AddFilter(superposer_, QString::fromLatin1(Tdv_Superposer::kPlaybackGraphName));
    // If the decoder does not reach the overlay, ConnectPicture is skipped and videoShown_ stays
    // false, yet the build still succeeds.
    if (graph_.Connect(dvdecoder_.Output(), superposer_.Input()))
        ConnectPicture();

    // Any output still free is rendered, not only sound. The DV splitter's outputs are tried from
    // pin 1, past its input, and only when it stayed in the graph.
    RenderSound(avisplitter_, 0);
    if (dvsplitter_.Graph() == &graph_)
        RenderSound(dvsplitter_, 1);
    SetTimeFormat(item);
    return true;
}

bool Tviewdm::BuildGeneralGraph(const TPlayedVideo &item)
{
    if (!LoadSource(item))
        return false;
    // The first stream that a decoder turns into pictures goes through the overlay;
    // it sees no DV frames here, so its datecode and timecode parts stay empty.
    detector_.ClearPublished();
    graph_.AddFilter(superposer_, QString::fromLatin1(Tdv_Superposer::kPlaybackGraphName));
    // ConnectIntelligent may insert filters between the two pins; the first output that succeeds
    // ends the search.
    for (OutputPin *output : avisplitter_.OutputPins())
        if (graph_.ConnectIntelligent(*output, superposer_.Input()))
            break;
    if (superposer_.Input().IsConnected())
        ConnectPicture();
    RenderSound(avisplitter_, 0);
    SetTimeFormat(item);
    return true;
}

void Tviewdm::ConnectPicture()
{
    graph_.AddFilter(color_, QStringLiteral("color"));
    // The picture counts as shown only when both links hold.
    videoShown_ = graph_.Connect(superposer_.Output(), color_.Input())
               && graph_.Connect(color_.Output(), videoWindow_.Input());
}

void Tviewdm::RenderSound(Filter &filter, size_t firstPin)
{
    const std::vector<Pin *> pins = filter.Pins();
    for (size_t i = firstPin; i < pins.size(); ++i) {
        if (pins[i]->Direction() != PinDirection::Output || pins[i]->IsConnected())
            continue;
        auto &output = static_cast<OutputPin &>(*pins[i]);
        // Only a rendered output that carries audio sets soundPlayed_.
        if (graph_.Render(output) && CarriesSound(output))
            soundPlayed_ = true;
    }
}

void Tviewdm::SetTimeFormat(const TPlayedVideo &item)
{
    // Frames are used when the file has a rate and the graph accepts them; otherwise media time is
    // used.
    if (!(item.fps > 0 && graph_.SetTimeFormat(TimeFormat::Frame)))
        graph_.SetTimeFormat(TimeFormat::MediaTime);
}

void Tviewdm::ShowView(TPlayerView view)
{
    view_ = std::move(view);
    Q_EMIT ViewChanged(view_);
}

int64_t Tviewdm::Clamped(int64_t position) const
{
    // The last position that still shows a frame: in frames, the last frame.
    const int64_t last = graph_.GetTimeFormat() == TimeFormat::Frame ? duration_ - 1 : duration_;
    return std::clamp(position, begin_, std::max(begin_, last));
}

void Tviewdm::SetPositions(int64_t current, std::optional<int64_t> stop)
{
    // Cleared before the seek: the new frame may be drawn before SetPositions returns.
    FramePassed = false;
    graph_.SetPositions(current, stop);
}

bool Tviewdm::WaitForFrame()
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const GraphState state = graph_.GetState();
        if (!videoShown_ || state == GraphState::Stopped)
            return false;
        // Paused: the overlay draws before the window holds the picture, so the
        // frame is shown once the graph has cued; it may have cued on the end of
        // the range instead.
        if (state == GraphState::Paused ? graph_.WaitForState(0) : FramePassed.load())
            return FramePassed;
        if (waited.elapsed() >= kFrameWaitMs)
            return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void Tviewdm::StepFrames(int64_t n)
{
    if (!built_)
        return;
    const int64_t position = graph_.GetCurrentPosition().value_or(begin_);
    graph_.SetTimeFormat(TimeFormat::Frame);
    // The stop is duration_, so playing after the step ends at the range's end.
    SetPositions(Clamped(position + n), duration_);
    WaitForFrame();
    OnTimer();
}

void Tviewdm::SeekBy(int64_t t)
{
    if (!built_)
        return;
    const TimeFormat format = graph_.GetTimeFormat();
    // The arithmetic is done in media time, then the earlier format is restored; the bounds are
    // the whole file, not the play range. E.g. a step of -60 s from 2 s lands on 0.
    graph_.SetTimeFormat(TimeFormat::MediaTime);
    const int64_t duration = graph_.GetDuration().value_or(0);
    const int64_t position = graph_.GetCurrentPosition().value_or(0);
    FramePassed = false;
    graph_.SetPositions(std::clamp<int64_t>(position + t, 0, std::max<int64_t>(0, duration - 1)), duration);
    graph_.SetTimeFormat(format);
}

void Tviewdm::SeekTo(int64_t p)
{
    if (!built_)
        return;
    // Paused first, so that the frame held is the one sought and no later one.
    PauseIfNot();
    SetPositions(Clamped(p), std::nullopt);
    WaitForFrame();
    position_ = graph_.GetCurrentPosition().value_or(begin_);
    // E.g. position 250 of duration_ 500 gives 500.
    trackPosition_ = duration_ > 0 ? static_cast<int>(position_ * kTrackMaximum / duration_) : 0;
}

void Tviewdm::Move(TPlayerMove move)
{
    if (!current_)
        return;
    if (move == TPlayerMove::kEnd || move == TPlayerMove::kStart) {
        // kEnd asks for duration_, which Clamped brings back to the last position.
        SeekTo(move == TPlayerMove::kEnd ? duration_ : begin_);
        return;
    }
    const auto *step = std::ranges::find(kSteps, move, &StepRule::move);
    if (step == std::end(kSteps))
        return;
    const double fps = current_->fps;
    if (fps <= 0) {
        SeekBy(step->sign * step->mediaTime);
        return;
    }
    // E.g. a minute at 29.97 fps is llround(1798.2) = 1798 frames.
    const int64_t frames = step->seconds == 0 ? 1 : std::llround(step->seconds * fps);
    StepFrames(step->sign * frames);
}

void Tviewdm::SeekToTrack(int value)
{
    // E.g. begin_ 100, duration_ 600 and value 500 give 100 + 500 x 500 / 1000 = 350.
    SeekTo(begin_ + static_cast<int64_t>(std::clamp(value, 0, kTrackMaximum)) * (duration_ - begin_) / kTrackMaximum);
}

void Tviewdm::Redraw()
{
    // A running graph draws new frames anyway, so only a paused or stopped one is redrawn.
    if (!built_ || graph_.GetState() == GraphState::Running)
        return;
    // Stopping forgets the frame held, so the position is set again before the pause:
    // that of the frame shown, since the source may already be a frame further on.
    const int64_t position = ShownPosition().value_or(graph_.GetCurrentPosition().value_or(begin_));
    graph_.Stop();
    SetPositions(position, std::nullopt);
    graph_.Pause();
    WaitForFrame();
}

std::optional<int64_t> Tviewdm::ShownPosition() const
{
    const std::optional<MediaTime> shown = videoWindow_.LastSampleTime();
    if (!shown || !current_)
        return std::nullopt;
    if (graph_.GetTimeFormat() != TimeFormat::Frame)
        return *shown;
    // Media time becomes a frame number; e.g. a sample at 2 s at 25 fps gives 50.
    return std::llround(static_cast<double>(*shown) * current_->fps / kUnitsPerSecond);
}

void Tviewdm::SetPlayRange(int64_t first, int64_t last)
{
    if (!built_ || graph_.GetTimeFormat() != TimeFormat::Frame)
        return;
    const int64_t whole = graph_.GetDuration().value_or(0);
    // E.g. a file of 1000 frames with first 200 and last 299 gives begin_ 200 and duration_ 300. A
    // last below first leaves a single frame.
    begin_ = std::clamp<int64_t>(first, 0, std::max<int64_t>(0, whole - 1));
    duration_ = std::clamp<int64_t>(last + 1, begin_ + 1, std::max(whole, begin_ + 1));
    // The stop ends playing at the range's end; the frame shown is brought within it.
    const int64_t position = Clamped(graph_.GetCurrentPosition().value_or(begin_));
    PauseIfNot();
    SetPositions(position, duration_);
    WaitForFrame();
    position_ = graph_.GetCurrentPosition().value_or(begin_);
}

void Tviewdm::PauseIfNot()
{
    if (graph_.GetState() != GraphState::Paused)
        graph_.Pause();
}

void Tviewdm::Play()
{
    if (built_)
        graph_.Run();
}

void Tviewdm::ReleaseForCommand()
{
    stoppedForCommand_ = true;
    statusTimer_.stop();
    // Disconnecting stops a pending first pause from seeking in a graph that is being torn down.
    disconnect(pausedHandler_);
    graph_.Stop();
    graph_.RemoveAllFilters();
    built_ = false;
}

void Tviewdm::ResetPlayer()
{
    statusTimer_.stop();
    disconnect(pausedHandler_);
    graph_.Stop();
    graph_.RemoveAllFilters();
    videoOutput_.Clear();
    videoShown_ = false;
    soundPlayed_ = false;
    built_ = false;
    begin_ = 0;
    duration_ = 0;
    position_ = 0;
    trackPosition_ = 0;
}

void Tviewdm::SetVolume(int volume)
{
    // Muting keeps volume_, so unmuting returns to the same level.
    volume_ = std::clamp(volume, 0, kVolumeMaximum);
    soundOutput_.SetVolume(GraphVolume(volume_, muted_));
}

void Tviewdm::SetMute(bool muted)
{
    muted_ = muted;
    soundOutput_.SetVolume(GraphVolume(volume_, muted_));
}

void Tviewdm::SetInlayDisplayed(bool displayed)
{
    inlayDisplayed_ = displayed;
    superposer_.SetEnabled(displayed);
}

int64_t Tviewdm::Position()
{
    // When the graph reports no position, the last one known is kept.
    position_ = graph_.GetCurrentPosition().value_or(position_);
    return position_;
}

TPlayerStatus Tviewdm::Status()
{
    if (!current_ || !built_)
        return {};
    // Reading Position() here also refreshes position_, and the track value is kept for later.
    const TPlayerStatus status =
        PlayerStatusTexts(detector_.Published(), graph_.GetState() == GraphState::Stopped, *current_,
                          {Position(), begin_, duration_}, datecodePattern_);
    trackPosition_ = status.trackPosition;
    return status;
}

void Tviewdm::OnTimer()
{
    if (current_ && built_)
        Q_EMIT StatusChanged(Status());
}

void Tviewdm::OnCompleted(const GraphCompletion &completion)
{
    // Only a normal completion of a built graph is acted on.
    if (!built_ || completion.result != GraphCompletion::Result::Complete)
        return;
    if (loopAtEnd_) {
        // Looping restarts at begin_ with no new stop position, and the graph runs again at once.
        SetPositions(begin_, std::nullopt);
        graph_.Run();
        return;
    }
    // Without looping the player pauses on the range's first frame.
    SeekTo(begin_);
}

void Tviewdm::OnFirstPause()
{
    // Disconnecting stops later pauses from seeking again; clearing the handle ends LoadFile's
    // wait.
    disconnect(pausedHandler_);
    pausedHandler_ = {};
    SeekTo(begin_);
}
