#include "ui/player/windowplayer.h"

#include "prefs/settings.h"
#include "ui/filelist/fileinfopanel.h"
#include "ui/filelist/filelistview.h"
#include "ui/player/editincrustform.h"
#include "ui/player/plaque.h"
#include "ui/player/videowidget.h"
#include "ui/player/vueframe.h"
#include "ui/window/mainwindow.h"
#include "ui/window/videopanel.h"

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

constexpr int kVolumeStep = 1000;

const std::array<std::pair<const char *, TPlayerMove>, 8> kMoves = {{
    {"saNextFrame", TPlayerMove::kNextFrame},
    {"saPreviousFrame", TPlayerMove::kPreviousFrame},
    {"saNextSecond", TPlayerMove::kNextSecond},
    {"saPreviousSecond", TPlayerMove::kPreviousSecond},
    {"saNextMinute", TPlayerMove::kNextMinute},
    {"saPreviousMinute", TPlayerMove::kPreviousMinute},
    {"saAvanceEnd", TPlayerMove::kEnd},
    {"saHome", TPlayerMove::kStart},
}};

const TaviFichier *VideoOf(const TFichierRef &item)
{
    return dynamic_cast<const TaviFichier *>(item.get());
}

// The shape a picture is shown at: DV at 4:3 or 16:9 whatever its pixels, other
// videos at their stored shape.
double DisplayAspect(const TPlayedVideo &video, bool wide)
{
    if (!video.IsDv())
        return 0;
    return wide ? 16.0 / 9.0 : 4.0 / 3.0;
}

}  // namespace

TWindowPlayer::TWindowPlayer(TUIForm &window, std::unique_ptr<TSoundDevice> device)
    : QObject(&window), window_(window), sound_(std::make_unique<TDeviceSoundOutput>(std::move(device)))
{
    frame_ = new TVueFrame(&window.VideoPanel());
    window.VideoPanel().SetVideoWidget(frame_);
    player_ = std::make_unique<Tviewdm>(frame_->Video(), *sound_);
    player_->SetSharedOverlay(&overlay_);
    backdrop_ = std::make_unique<Tplaque>(window, window.ListPanel().View());
    backdrop_->OnLeaveAsked = [this] { window_.App().Actions().Find(QStringLiteral("taFullscreen"))->Execute(); };
    backdrop_->CommandRunning = [this] { return window_.App().Params().CommandRunning; };
    editor_ = std::make_unique<TEditIncrustForm>(overlay_, &window);

    connect(player_.get(), &Tviewdm::ViewChanged, this, [this](const TPlayerView &view) { frame_->ShowView(view); });
    connect(player_.get(), &Tviewdm::StatusChanged, this, [this](const TPlayerStatus &status) { ShowPlayerStatus(status); });
    frame_->OnTrackSeek = [this](int value) { player_->SeekToTrack(value); };
    BindActions();
    BindEditing();
}

TWindowPlayer::~TWindowPlayer()
{
    // The player presents on the frame's widget: it stops first.
    player_.reset();
}

void TWindowPlayer::ShowFile(const TFichierRef &item, bool reload)
{
    // The list tells of its active file from inside its own events (a scan, a key):
    // the load, which serves events while it waits for the first frame, runs after them.
    pending_ = item;
    reloadPending_ = reloadPending_ || reload;
    if (loadQueued_)
        return;
    loadQueued_ = true;
    QMetaObject::invokeMethod(this, [this] { LoadPending(); }, Qt::QueuedConnection);
}

void TWindowPlayer::LoadPending()
{
    loadQueued_ = false;
    const TFichierRef item = pending_;
    const bool reload = std::exchange(reloadPending_, false);
    if (item == shown_ && !reload && (player_->Built() || !item))
        return;
    shown_ = item;
    const TaviFichier *video = VideoOf(item);
    editor_->SetFile(video);
    if (!video) {
        player_->LoadFile(std::nullopt);
        return;
    }
    const TPlayedVideo played = video->ForPlayer();
    frame_->Video().SetDisplayAspect(DisplayAspect(played, played.wide));
    if (editor_->isVisible())
        ApplyOverlay();
    player_->LoadFile(played);
    if (fullScreen_ && !player_->View().picture)
        window_.App().Actions().Find(QStringLiteral("taFullscreen"))->Execute();
    if (OnFileShown)
        OnFileShown();
}

void TWindowPlayer::ReleaseFile(const QString &path)
{
    const TPlayedVideo *current = player_->CurrentFile();
    if (current && current->path.compare(path, Qt::CaseInsensitive) == 0)
        player_->ReleaseForCommand();
}

void TWindowPlayer::ShowPlayerStatus(const TPlayerStatus &status)
{
    // The next texts follow the settings as they are now.
    player_->SetDatecodePattern(window_.App().Preferences.formatAfficherDatecode);
    frame_->ShowStatus(status);
    window_.InfoPanel().ShowPlayerStatus(status);
    // DV pictures take the shape each frame says.
    if (const TPlayedVideo *current = player_->CurrentFile(); current && current->IsDv()) {
        const TFrameInfo &frame = player_->SceneDetector().Published();
        if (frame.FormatValid)
            frame_->Video().SetDisplayAspect(DisplayAspect(*current, frame.Wide));
    }
    TCustomSuperAction *play = window_.App().Actions().Find(QStringLiteral("saPlayStop"));
    const bool running = player_->State() == GraphState::Running;
    // While it plays, the picture waits for its sound to be heard.
    frame_->Video().SetDelay(running ? std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::microseconds(sound_->Latency() / 10))
                                     : std::chrono::milliseconds(0));
    if (play->Checked() != running) {
        play->SetChecked(running);
        window_.RefreshActions();
    }
}

void TWindowPlayer::ApplyPreferences()
{
    TPreferences &preferences = window_.App().Preferences;
    overlay_ = IncrustSettingsFromPreferences(preferences);
    editor_->SetPersonalTemplates(preferences.texte1, preferences.texte2);
    editor_->ShowSettings();
    player_->SetDatecodePattern(preferences.formatAfficherDatecode);
    player_->SetVolume(preferences.volume);
    player_->Superposer().SetDeinterlace(preferences.deinterlace);
    window_.App().Actions().Find(QStringLiteral("taDeinterlace"))->SetChecked(preferences.deinterlace);
    frame_->ShowInlayPosition(overlay_.position.x, overlay_.position.y);
    // The display action inverts the flag back as it brings the overlay to its state.
    TCustomSuperAction *display = window_.App().Actions().Find(QStringLiteral("taAfficherIncrustation"));
    display->SetChecked(!preferences.incrustOn);
    display->Execute();
    if (preferences.incrustSlidersVisible)
        window_.App().Actions().Find(QStringLiteral("taEditerIncrust"))->Execute();
}

void TWindowPlayer::CollectPreferences()
{
    TPreferences &preferences = window_.App().Preferences;
    StoreIncrustSettings(preferences, overlay_);
    preferences.texte1 = editor_->Personal1();
    preferences.texte2 = editor_->Personal2();
    preferences.volume = player_->Volume();
    preferences.muteOn = player_->Muted();
    preferences.incrustOn = window_.App().Actions().Find(QStringLiteral("taAfficherIncrustation"))->Checked();
    preferences.incrustSlidersVisible = window_.App().Actions().Find(QStringLiteral("taEditerIncrust"))->Checked();
    preferences.deinterlace = window_.App().Actions().Find(QStringLiteral("taDeinterlace"))->Checked();
}

void TWindowPlayer::Shutdown()
{
    if (fullScreen_)
        SetFullScreen(false);
    editor_->hide();
    player_->ResetPlayer();
}

void TWindowPlayer::ApplyOverlay()
{
    const TIncrustTemplates templates = editor_->Templates();
    overlay_.Settings.Template1 = templates.line1;
    overlay_.Settings.Template2 = templates.line2;
    Tdv_Superposer &superposer = player_->Superposer();
    superposer.SetOverlaySettings(overlay_.Settings);
    superposer.SetPosition(overlay_.position.x, overlay_.position.y, overlay_.alignment);
    player_->SceneDetector().SetOverlaySettings(overlay_.Settings);
    // While editing, the text stays whatever the timing says.
    if (window_.App().Actions().Find(QStringLiteral("taEditerIncrust"))->Checked())
        superposer.SetWhen(IncrustWhen::kPermanently);
    player_->Redraw();
}

void TWindowPlayer::BindActions()
{
    TActionList &actions = window_.App().Actions();

    TtoggleAction *play = actions.FindToggle(QStringLiteral("saPlayStop"));
    play->OnFalseExecute = [this, play] {
        player_->Play();
        play->SetChecked(player_->State() == GraphState::Running);
    };
    play->OnTrueExecute = [this, play] {
        player_->PauseIfNot();
        play->SetChecked(false);
        frame_->Video().SetDelay(std::chrono::milliseconds(0));
    };

    for (const auto &[name, move] : kMoves)
        actions.FindSuper(QString::fromLatin1(name))->OnExecute = [this, move = move] { player_->Move(move); };

    const auto changeVolume = [this](int by) {
        player_->SetVolume(player_->Volume() + by);
        window_.App().Preferences.volume = player_->Volume();
        window_.InfoPanel().SetVolume(player_->Volume() / 100);
    };
    actions.FindSuper(QStringLiteral("saIncVolume"))->OnExecute = [changeVolume] { changeVolume(kVolumeStep); };
    actions.FindSuper(QStringLiteral("saDecVolume"))->OnExecute = [changeVolume] { changeVolume(-kVolumeStep); };

    TtoggleAction *mute = actions.FindToggle(QStringLiteral("taMute"));
    const auto setMute = [this, mute](bool on) {
        player_->SetMute(on);
        window_.App().Preferences.muteOn = on;
        mute->SetChecked(on);
    };
    mute->OnFalseExecute = [setMute] { setMute(true); };
    mute->OnTrueExecute = [setMute] { setMute(false); };

    TtoggleAction *display = actions.FindToggle(QStringLiteral("taAfficherIncrustation"));
    display->OnFalseExecute = [this, display] {
        display->SetChecked(true);
        window_.App().Preferences.incrustOn = true;
        player_->SetInlayDisplayed(true);
        ApplyOverlay();
    };
    display->OnTrueExecute = [this, display] {
        display->SetChecked(false);
        window_.App().Preferences.incrustOn = false;
        player_->SetInlayDisplayed(false);
        player_->Redraw();
    };

    TtoggleAction *deinterlace = actions.FindToggle(QStringLiteral("taDeinterlace"));
    const auto setDeinterlace = [this, deinterlace](bool on) {
        deinterlace->SetChecked(on);
        window_.App().Preferences.deinterlace = on;
        player_->Superposer().SetDeinterlace(on);
        player_->Redraw();
    };
    deinterlace->OnFalseExecute = [setDeinterlace] { setDeinterlace(true); };
    deinterlace->OnTrueExecute = [setDeinterlace] { setDeinterlace(false); };

    actions.FindSuper(QStringLiteral("saCopierImagedansPP"))->OnExecute = [this] { CopyImage(); };

    TtoggleAction *fullScreen = actions.FindToggle(QStringLiteral("taFullscreen"));
    fullScreen->OnFalseExecute = [this] { SetFullScreen(true); };
    fullScreen->OnTrueExecute = [this] { SetFullScreen(false); };
}

void TWindowPlayer::CopyImage()
{
    const TPlayedVideo *current = player_->CurrentFile();
    if (!current || !player_->VideoShown() || current->width <= 0 || current->height <= 0)
        return;
    QImage image(current->width, current->height, QImage::Format_RGB32);
    image.fill(Qt::black);
    player_->Superposer().DeinterlaceStill(image);
    QGuiApplication::clipboard()->setImage(image);
}

void TWindowPlayer::SetFullScreen(bool on)
{
    TCustomSuperAction *action = window_.App().Actions().Find(QStringLiteral("taFullscreen"));
    action->SetChecked(on);
    if (on == fullScreen_ || (on && !player_->View().picture)) {
        window_.RefreshActions();
        return;
    }
    fullScreen_ = on;
    if (on) {
        for (const char *panel : {"taOptions", "taApropos"})
            if (TCustomSuperAction *side = window_.App().Actions().Find(QString::fromLatin1(panel)); side->Checked())
                side->Execute();
        QScreen *screen = window_.screen() ? window_.screen() : QGuiApplication::primaryScreen();
        backdrop_->Enter(screen, &frame_->Video());
    } else {
        backdrop_->Leave();
        frame_->TakeVideoBack();
        window_.activateWindow();
    }
    window_.RefreshActions();
}

void TWindowPlayer::SetInlayPosition(int x, int y)
{
    overlay_.position = {std::clamp(x, 0, TIncrustPosition::kMax), std::clamp(y, 0, TIncrustPosition::kMax)};
    player_->Superposer().SetPosition(overlay_.position.x, overlay_.position.y, overlay_.alignment);
    player_->Redraw();
}

void TWindowPlayer::BindEditing()
{
    editor_->OnChanged = [this] { ApplyOverlay(); };
    editor_->OnDisplayAsked = [this] {
        TCustomSuperAction *display = window_.App().Actions().Find(QStringLiteral("taAfficherIncrustation"));
        if (!display->Checked())
            display->Execute();
        window_.RefreshActions();
    };
    editor_->OnAlignment = [this](IncrustAlignment alignment) {
        if (alignment == IncrustAlignment::kSubtitle) {
            overlay_.position.x = TIncrustPosition::kMax / 2;
            frame_->ShowInlayPosition(overlay_.position.x, overlay_.position.y);
        }
        ApplyOverlay();
    };
    editor_->OnCloseAsked = [this] {
        TCustomSuperAction *edit = window_.App().Actions().Find(QStringLiteral("taEditerIncrust"));
        if (edit->Checked())
            edit->Execute();
        window_.RefreshActions();
    };

    frame_->OnInlayPosition = [this](int x, int y) {
        // The horizontal position means nothing to a subtitle: moving it centres on it instead.
        if (overlay_.alignment == IncrustAlignment::kSubtitle && x != overlay_.position.x) {
            overlay_.alignment = IncrustAlignment::kCentred;
            editor_->ShowSettings();
        }
        SetInlayPosition(x, y);
    };
    frame_->Video().OnMouse = [this](TVideoWidget::MouseStep step, QPoint at) {
        // While the scenes are edited, a click makes the picture shown the scene's.
        if (step == TVideoWidget::MouseStep::Press)
            window_.ChooseScenePicture();
        if (!window_.App().Actions().Find(QStringLiteral("taEditerIncrust"))->Checked())
            return;
        frame_->ShowInlayPosition(at.x(), at.y());
        SetInlayPosition(at.x(), at.y());
    };

    TtoggleAction *edit = window_.App().Actions().FindToggle(QStringLiteral("taEditerIncrust"));
    edit->OnFalseExecute = [this] { SetEditing(true); };
    edit->OnTrueExecute = [this] { SetEditing(false); };
}

void TWindowPlayer::SetEditing(bool on)
{
    TActionList &actions = window_.App().Actions();
    actions.Find(QStringLiteral("taEditerIncrust"))->SetChecked(on);
    window_.App().Preferences.incrustSlidersVisible = on;
    frame_->SetTimeStampVisible(!on);
    frame_->SetInlaySlidersVisible(on);
    frame_->ShowInlayPosition(overlay_.position.x, overlay_.position.y);
    window_.TypingKeys().SetTaken(this, on);
    player_->SetLoopAtEnd(on);
    if (on) {
        TCustomSuperAction *display = actions.Find(QStringLiteral("taAfficherIncrustation"));
        if (!display->Checked())
            display->Execute();
        else
            ApplyOverlay();
        editor_->ShowSettings();
        // Its previews may have grown since it was last laid out: never show it cut.
        editor_->resize(editor_->size().expandedTo(editor_->sizeHint()));
        editor_->show();
        editor_->raise();
    } else {
        editor_->hide();
        player_->Superposer().SetWhen(overlay_.Settings.When);
        player_->Redraw();
    }
    window_.RefreshActions();
}
