/*
 * Joins the window to a Player. The constructor builds the sound output, the video area, the
 * player, the full-screen backdrop, the inlay editor and the tape-marks reader, then binds the
 * window's actions to them. showFile only records the item; the load runs from a queued call, so
 * several requests in a row load only the last one. Marks are read in the background for DV files
 * and kept only if they still belong to the file shown. Each player status updates the area, the
 * host, the picture's shape and delay and the play action's check.
 */
#include "ui/player/windowplayer.h"

#include "actions/actionlist.h"
#include "prefs/settings.h"
#include "ui/player/fullscreenbackdrop.h"
#include "ui/player/inlayeditor.h"
#include "ui/player/markedtrackbar.h"
#include "ui/player/tapemarksreader.h"
#include "ui/player/videoarea.h"
#include "ui/player/videowidget.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>
#include <QSlider>

#include <algorithm>
#include <array>
#include <chrono>
#include <utility>

namespace {

// One press moves the volume by a tenth of its 0..10000 range. Example: 5000 becomes 6000, which
// setVolume shows as 60.
constexpr int kVolumeStep = 1000;

constexpr std::array<std::pair<ActionId, PlayerMove>, 8> kMoves = {{
    {ActionId::NextFrame, PlayerMove::kNextFrame},
    {ActionId::PreviousFrame, PlayerMove::kPreviousFrame},
    {ActionId::NextSecond, PlayerMove::kNextSecond},
    {ActionId::PreviousSecond, PlayerMove::kPreviousSecond},
    {ActionId::NextMinute, PlayerMove::kNextMinute},
    {ActionId::PreviousMinute, PlayerMove::kPreviousMinute},
    {ActionId::MoveToEnd, PlayerMove::kEnd},
    {ActionId::MoveToStart, PlayerMove::kStart},
}};
// The moves are bound by casting to SimpleAction, so none of them may be a two-state action.
static_assert(std::ranges::none_of(kMoves, [](const auto &row) { return isTwoState(row.first); }),
              "a move is a one-state action");

const VideoItem *videoOf(const ListItemRef &item)
{
    // Null when there is no item or the item is not a video.
    return dynamic_cast<const VideoItem *>(item.get());
}

// The shape a picture is shown at: DV at 4:3 or 16:9 whatever its pixels, other
// videos at their stored shape.
double displayAspect(const PlayedVideo &video, bool wide)
{
    // Returns 0 so that non-DV video keeps its stored shape in VideoWidget::setDisplayAspect.
    if (!video.isDv())
        return 0;
    return wide ? 16.0 / 9.0 : 4.0 / 3.0;
}

}  // namespace

WindowPlayer::WindowPlayer(Host host, std::unique_ptr<SoundDevice> device)
    : QObject(&host.widget), host_(std::move(host)),
      sound_(std::make_unique<DeviceSoundOutput>(std::move(device)))
{
    // The output tells from the streaming thread; the window hears it on its own.
    sound_->onDeviceFailed = [this](const QString &reason) {
        // The handler runs on this object's thread, so host_ is only touched from the UI thread.
        QMetaObject::invokeMethod(
            this,
            [this, reason] {
                if (host_.soundUnavailable)
                    host_.soundUnavailable(reason);
            },
            Qt::QueuedConnection);
    };
    // Parented by the video place, which deletes it; frame_ only points at it.
    frame_ = new VideoArea(&host_.videoPlace);
    player_ = std::make_unique<Player>(frame_->video(), *sound_);
    player_->setSharedInlay(&inlay_);
    backdrop_ = std::make_unique<FullScreenBackdrop>(host_.widget, host_.keys);
    // Leaving goes through the FullScreen action, so its check and the host's refresh follow the
    // same path as the menu.
    backdrop_->onLeaveAsked = [this] { host_.actions.action(ActionId::FullScreen).execute(); };
    backdrop_->commandRunning = host_.commandRunning;
    editor_ = std::make_unique<InlayEditor>(inlay_, &host_.widget);
    marksReader_ = std::make_unique<TapeMarksReader>();
    marksReader_->onRead = [this](const QString &path, const TapeMarks &marks) {
        const PlayedVideo *current = player_->currentFile();
        // Marks that arrive after the user has moved to another file are dropped.
        if (!current || current->path != path)
            return;
        marks_ = marks;
        frame_->trackBar().setMarks(marks);
        // The NextDamagedFrame action can only be enabled once marks exist.
        host_.refreshActions();
    };

    connect(player_.get(), &Player::viewChanged, this, [this](const PlayerView &view) { frame_->showView(view); });
    connect(player_.get(), &Player::StatusChanged, this, [this](const PlayerStatus &status) { showPlayerStatus(status); });
    frame_->onTrackSeek = [this](int value) { player_->seekToTrack(value); };
    bindActions();
    bindEditing();
}

WindowPlayer::~WindowPlayer()
{
    // Stopped before the player goes, as its onRead handler reads player_.
    marksReader_->stop();
    // The player presents on the frame's widget: it stops first.
    player_.reset();
}

void WindowPlayer::showFile(const ListItemRef &item, bool reload)
{
    // The list tells of its active file from inside its own events (a scan, a key):
    // the load, which serves events while it waits for the first frame, runs after them.
    pending_ = item;
    // Requests made before the queued load runs merge: the last item wins and any reload request
    // is kept. Example: three quick key presses load only the third file.
    reloadPending_ = reloadPending_ || reload;
    if (loadQueued_)
        return;
    // Only one queued load waits at a time.
    loadQueued_ = true;
    QMetaObject::invokeMethod(this, [this] { loadPending(); }, Qt::QueuedConnection);
}

void WindowPlayer::loadPending()
{
    loadQueued_ = false;
    const ListItemRef item = pending_;
    const bool reload = std::exchange(reloadPending_, false);
    // The same item is skipped unless a reload was asked or the player has nothing built for a
    // non-null item.
    if (item == shown_ && !reload && (player_->built() || !item))
        return;
    shown_ = item;
    const VideoItem *video = videoOf(item);
    editor_->setFile(video);
    if (!video) {
        // With no video, the marks are dropped and the player unloads.
        readMarksOf(nullptr);
        player_->loadFile(std::nullopt);
        return;
    }
    const PlayedVideo played = video->forPlayer();
    readMarksOf(&played);
    // Set before the load, so the first frame is drawn at the right shape.
    frame_->video().setDisplayAspect(displayAspect(played, played.wide));
    if (editor_->isVisible())
        applyInlay();
    player_->loadFile(played);
    // The choice of sound pairs follows the file now shown.
    host_.refreshActions();
    // A file with no picture cannot stay in full screen; executing the checked action takes the
    // leaving path.
    if (fullScreen_ && !player_->view().picture)
        host_.actions.action(ActionId::FullScreen).execute();
    if (onFileShown)
        onFileShown();
}

void WindowPlayer::readMarksOf(const PlayedVideo *video)
{
    // A reload reads them again: a command may have changed the file.
    marks_.reset();
    // The track bar loses the old file's marks at once, before the new ones are read.
    frame_->trackBar().clearMarks();
    // Only DV files have marks; for other files any read still in flight is stopped.
    if (video && video->isDv())
        marksReader_->read(video->path);
    else
        marksReader_->stop();
}

void WindowPlayer::moveToNextDamage()
{
    if (!marks_ || !player_->built())
        return;
    // Paused first, so the seek lands on a frame that stays shown.
    player_->pauseIfNot();
    if (const std::optional<int64_t> next = nextDamagedFrame(*marks_, player_->position()))
        player_->seekTo(*next);
}

void WindowPlayer::refreshActions()
{
    Action &nextDamage = host_.actions.action(ActionId::NextDamagedFrame);
    // Both checks AND with the state the host already set, so this only ever turns an action off.
    nextDamage.enabled = nextDamage.enabled && marks_ && !marks_->damaged.empty() && player_->built();
    for (const auto &[id, pairs] : kSoundPairActions) {
        Action &choice = host_.actions.action(id);
        choice.enabled = choice.enabled && player_->soundPairsChoosable();
    }
}

void WindowPlayer::setPlayedSoundPairs(DvAudioPairs pairs)
{
    player_->setPlayedSoundPairs(pairs);
    host_.preferences.playedSoundPairs = static_cast<int32_t>(pairs);
    // Each pair value appears once in the table, so only the action for the chosen pairs is
    // checked.
    for (const auto &[id, actionPairs] : kSoundPairActions)
        host_.actions.action(id).setChecked(actionPairs == pairs);
}

void WindowPlayer::releaseFile(const QString &path)
{
    const PlayedVideo *current = player_->currentFile();
    // Paths are compared without case, so a command naming the file in other letter case still
    // frees it.
    if (current && current->path.compare(path, Qt::CaseInsensitive) == 0)
        player_->releaseForCommand();
}

void WindowPlayer::showPlayerStatus(const PlayerStatus &status)
{
    // The next texts follow the settings as they are now.
    player_->setDatecodePattern(host_.preferences.formatDisplayDatecode);
    PlayerStatus shown = status;
    // A date the camera's clock got wrong says so wherever it is shown.
    if (const FrameInfo &frame = player_->sceneDetector().published(); marks_ && frame.datecodeValid)
        if (const std::optional<ClockFault> fault = clockFaultAt(*marks_, frame.frame))
            shown.datecodeText.append(u' ').append(QLatin1String(clockFaultFlag(*fault)));
    frame_->showStatus(shown);
    host_.showStatus(shown);
    // DV pictures take the shape each frame says.
    if (const PlayedVideo *current = player_->currentFile(); current && current->isDv()) {
        const FrameInfo &frame = player_->sceneDetector().published();
        // Each DV frame may switch between 4:3 and 16:9, so the shape follows the frame last
        // published.
        if (frame.formatValid)
            frame_->video().setDisplayAspect(displayAspect(*current, frame.wide));
    }
    Action *play = &host_.actions.action(ActionId::PlayPause);
    const bool running = player_->state() == GraphState::Running;
    // While it plays, the picture waits for its sound to be heard.
    frame_->video().setDelay(running ? std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::microseconds(sound_->latency() / 10))
                                     : std::chrono::milliseconds(0));
    // Changed only when it differs, so a stream of statuses does not refresh every action each
    // time.
    if (play->checked() != running) {
        play->setChecked(running);
        host_.refreshActions();
    }
}

void WindowPlayer::applyPreferences()
{
    Preferences &preferences = host_.preferences;
    inlay_ = inlaySettingsFromPreferences(preferences);
    editor_->setPersonalTemplates(preferences.personalText1, preferences.personalText2);
    editor_->showSettings();
    player_->setDatecodePattern(preferences.formatDisplayDatecode);
    player_->setVolume(preferences.volume);
    player_->inlayFilter().setDeinterlace(preferences.deinterlace);
    host_.actions.action(ActionId::Deinterlace).setChecked(preferences.deinterlace);
    // A code that names no choice plays both pairs, as a file without the key does.
    const auto stored = std::ranges::find_if(kSoundPairActions, [&](const auto &row) {
        return static_cast<int32_t>(row.second) == preferences.playedSoundPairs;
    });
    // Both pairs play when the stored code matches no row.
    setPlayedSoundPairs(stored != kSoundPairActions.end() ? stored->second : DvAudioPairs::Both);
    frame_->showInlayPosition(inlay_.position.x, inlay_.position.y);
    // The display action inverts the flag back as it brings the inlay to its state.
    Action *display = &host_.actions.action(ActionId::ShowInlay);
    // Example: inlayOn true leaves the action unchecked, so execute runs onFalseExecute, which
    // checks it, shows the inlay and applies it.
    display->setChecked(!preferences.inlayOn);
    display->execute();
    if (preferences.inlaySlidersVisible)
        host_.actions.action(ActionId::EditInlay).execute();
}

void WindowPlayer::collectPreferences()
{
    Preferences &preferences = host_.preferences;
    storeInlaySettings(preferences, inlay_);
    // The editor holds the personal texts, so they are read back from it.
    preferences.personalText1 = editor_->personal1();
    preferences.personalText2 = editor_->personal2();
    preferences.volume = player_->volume();
    preferences.muteOn = player_->muted();
    preferences.inlayOn = host_.actions.action(ActionId::ShowInlay).checked();
    preferences.inlaySlidersVisible = host_.actions.action(ActionId::EditInlay).checked();
    preferences.deinterlace = host_.actions.action(ActionId::Deinterlace).checked();
    preferences.playedSoundPairs = static_cast<int32_t>(player_->playedSoundPairs());
}

void WindowPlayer::shutdown()
{
    // Full screen is left first, so the video widget is back in the area before the player resets.
    if (fullScreen_)
        setFullScreen(false);
    editor_->hide();
    marksReader_->stop();
    player_->resetPlayer();
}

void WindowPlayer::applyInlay()
{
    const InlayTemplates templates = editor_->templates();
    // The editor's current templates go into inlay_ before the settings are copied to the filter
    // and the scene detector.
    inlay_.settings.template1 = templates.line1;
    inlay_.settings.template2 = templates.line2;
    InlayFilter &inlayFilter = player_->inlayFilter();
    inlayFilter.setInlaySettings(inlay_.settings);
    inlayFilter.setPosition(inlay_.position.x, inlay_.position.y, inlay_.alignment);
    player_->sceneDetector().setInlaySettings(inlay_.settings);
    // While editing, the text stays whatever the timing says.
    if (host_.actions.action(ActionId::EditInlay).checked())
        inlayFilter.setWhen(InlayWhen::kPermanently);
    // Redrawn, so a paused frame shows the change too.
    player_->redraw();
}

void WindowPlayer::bindActions()
{
    ActionList &actions = host_.actions;

    ToggleAction *play = &actions.toggle<ActionId::PlayPause>();
    play->onFalseExecute = [this, play] {
        player_->play();
        // The check follows the real state, so a play that did not start leaves the action
        // unchecked.
        play->setChecked(player_->state() == GraphState::Running);
    };
    play->onTrueExecute = [this, play] {
        player_->pauseIfNot();
        play->setChecked(false);
        // The pause drops the picture delay at once, so later steps show without waiting for the
        // next status.
        frame_->video().setDelay(std::chrono::milliseconds(0));
    };

    for (const auto &[id, move] : kMoves)
        static_cast<SimpleAction &>(actions.action(id)).onExecute = [this, move = move] { player_->move(move); };
    actions.super<ActionId::NextDamagedFrame>().onExecute = [this] { moveToNextDamage(); };

    for (const auto &[id, pairs] : kSoundPairActions)
        static_cast<SimpleAction &>(actions.action(id)).onExecute = [this, pairs = pairs] { setPlayedSoundPairs(pairs); };
    static_assert(std::ranges::none_of(kSoundPairActions, [](const auto &row) { return isTwoState(row.first); }),
                  "a choice of sound pairs is a one-state action");

    // setVolume keeps what the player accepted, not the raw sum.
    actions.super<ActionId::VolumeUp>().onExecute = [this] { setVolume(player_->volume() + kVolumeStep); };
    actions.super<ActionId::VolumeDown>().onExecute = [this] { setVolume(player_->volume() - kVolumeStep); };

    ToggleAction *mute = &actions.toggle<ActionId::Mute>();
    // Both branches share one setter, so the player, the preference and the check change together.
    const auto setMute = [this, mute](bool on) {
        player_->setMute(on);
        host_.preferences.muteOn = on;
        mute->setChecked(on);
    };
    mute->onFalseExecute = [setMute] { setMute(true); };
    mute->onTrueExecute = [setMute] { setMute(false); };

    ToggleAction *display = &actions.toggle<ActionId::ShowInlay>();
    display->onFalseExecute = [this, display] {
        // Shown, then applyInlay hands the current settings over and redraws.
        display->setChecked(true);
        host_.preferences.inlayOn = true;
        player_->setInlayDisplayed(true);
        applyInlay();
    };
    display->onTrueExecute = [this, display] {
        display->setChecked(false);
        host_.preferences.inlayOn = false;
        player_->setInlayDisplayed(false);
        player_->redraw();
    };

    ToggleAction *deinterlace = &actions.toggle<ActionId::Deinterlace>();
    const auto setDeinterlace = [this, deinterlace](bool on) {
        deinterlace->setChecked(on);
        host_.preferences.deinterlace = on;
        player_->inlayFilter().setDeinterlace(on);
        player_->redraw();
    };
    deinterlace->onFalseExecute = [setDeinterlace] { setDeinterlace(true); };
    deinterlace->onTrueExecute = [setDeinterlace] { setDeinterlace(false); };

    actions.super<ActionId::CopyPicture>().onExecute = [this] { copyImage(); };

    ToggleAction *fullScreen = &actions.toggle<ActionId::FullScreen>();
    fullScreen->onFalseExecute = [this] { setFullScreen(true); };
    fullScreen->onTrueExecute = [this] { setFullScreen(false); };
}

void WindowPlayer::setVolume(int volume)
{
    player_->setVolume(volume);
    host_.preferences.volume = player_->volume();
    host_.showVolume(player_->volume() / 100);
}

void WindowPlayer::copyImage()
{
    const PlayedVideo *current = player_->currentFile();
    // Nothing is copied without a file, a shown video or a positive stored size.
    if (!current || !player_->videoShown() || current->width <= 0 || current->height <= 0)
        return;
    QImage image(current->width, current->height, QImage::Format_RGB32);
    image.fill(Qt::black);
    // A black picture at the file's size goes to deinterlaceStill before it goes to the clipboard.
    player_->inlayFilter().deinterlaceStill(image);
    QGuiApplication::clipboard()->setImage(image);
}

void WindowPlayer::setFullScreen(bool on)
{
    Action *action = &host_.actions.action(ActionId::FullScreen);
    // The action is checked as asked first; when nothing changes, or full screen is asked with no
    // picture, the host's refresh follows and the call returns.
    action->setChecked(on);
    if (on == fullScreen_ || (on && !player_->view().picture)) {
        host_.refreshActions();
        return;
    }
    fullScreen_ = on;
    if (on) {
        // An open Settings or About panel is closed by running its action.
        for (const ActionId panel : {ActionId::Settings, ActionId::About})
            if (Action &side = host_.actions.action(panel); side.checked())
                side.execute();
        // Uses the window's screen, or the primary screen when the window has none.
        QScreen *screen = host_.widget.screen() ? host_.widget.screen() : QGuiApplication::primaryScreen();
        backdrop_->enter(screen, &frame_->video());
    } else {
        backdrop_->leave();
        // The backdrop lets the widget go first, then the area takes it back and the window gets
        // the focus again.
        frame_->takeVideoBack();
        host_.widget.activateWindow();
    }
    host_.refreshActions();
}

void WindowPlayer::setInlayPosition(int x, int y)
{
    // Both axes are clamped to 0..kMax before they reach the filter.
    inlay_.position = {std::clamp(x, 0, InlayPosition::kMax), std::clamp(y, 0, InlayPosition::kMax)};
    player_->inlayFilter().setPosition(inlay_.position.x, inlay_.position.y, inlay_.alignment);
    player_->redraw();
}

void WindowPlayer::bindEditing()
{
    editor_->onChanged = [this] { applyInlay(); };
    editor_->onDisplayAsked = [this] {
        Action *display = &host_.actions.action(ActionId::ShowInlay);
        if (!display->checked())
            display->execute();
        host_.refreshActions();
    };
    editor_->onAlignment = [this](InlayAlignment alignment) {
        if (alignment == InlayAlignment::kSubtitle) {
            // A subtitle is centred across: x is set to half of kMax, and the sliders show it.
            inlay_.position.x = InlayPosition::kMax / 2;
            frame_->showInlayPosition(inlay_.position.x, inlay_.position.y);
        }
        applyInlay();
    };
    editor_->onCloseAsked = [this] {
        Action *edit = &host_.actions.action(ActionId::EditInlay);
        if (edit->checked())
            edit->execute();
        host_.refreshActions();
    };

    frame_->onInlayPosition = [this](int x, int y) {
        // The horizontal position means nothing to a subtitle: moving it centres on it instead.
        if (inlay_.alignment == InlayAlignment::kSubtitle && x != inlay_.position.x) {
            inlay_.alignment = InlayAlignment::kCentred;
            editor_->showSettings();
        }
        setInlayPosition(x, y);
    };
    frame_->video().onMouse = [this](VideoWidget::MouseStep step, QPoint at) {
        // While the scenes are edited, a click makes the picture shown the scene's.
        if (step == VideoWidget::MouseStep::Press)
            host_.pictureClicked();
        if (!host_.actions.action(ActionId::EditInlay).checked())
            return;
        // The sliders follow the click, as they do not report moves made in code.
        frame_->showInlayPosition(at.x(), at.y());
        setInlayPosition(at.x(), at.y());
    };

    ToggleAction *edit = &host_.actions.toggle<ActionId::EditInlay>();
    edit->onFalseExecute = [this] { setEditing(true); };
    edit->onTrueExecute = [this] { setEditing(false); };
}

void WindowPlayer::setEditing(bool on)
{
    ActionList &actions = host_.actions;
    actions.action(ActionId::EditInlay).setChecked(on);
    host_.preferences.inlaySlidersVisible = on;
    // The time stamp and the inlay sliders are shown in turn, never both at once.
    frame_->setTimeStampVisible(!on);
    frame_->setInlaySlidersVisible(on);
    frame_->showInlayPosition(inlay_.position.x, inlay_.position.y);
    host_.takeTypingKeys(this, on);
    // Loops at the end while editing, so the preview keeps running.
    player_->setLoopAtEnd(on);
    if (on) {
        Action *display = &actions.action(ActionId::ShowInlay);
        // Showing the inlay applies it; when it is already shown, applyInlay does so directly.
        if (!display->checked())
            display->execute();
        else
            applyInlay();
        editor_->showSettings();
        // Its previews may have grown since it was last laid out: never show it cut.
        editor_->resize(editor_->size().expandedTo(editor_->sizeHint()));
        editor_->show();
        editor_->raise();
    } else {
        editor_->hide();
        // The stored timing replaces the permanent display that editing forced.
        player_->inlayFilter().setWhen(inlay_.settings.when);
        player_->redraw();
    }
    host_.refreshActions();
}
