// The player in the main window: the video area in the window's video panel, the
// player that shows the active file in it with its sound on the desktop's device,
// the shared overlay settings, the full-screen backdrop and the inlay editor, and
// the window's actions that drive them (play, steps and jumps, scenes, volume,
// mute, inlay, deinterlace, the copy of the picture, full screen, editing the
// inlay). Owned by the main window; UI thread only.
#pragma once

#include "files/item/itemclass.h"
#include "media/inlay/incrustrec.h"
#include "media/player/devicesoundoutput.h"
#include "media/player/viewdm.h"

#include <QObject>

#include <functional>
#include <memory>

class TEditIncrustForm;
class TUIForm;
class TVueFrame;
class Tplaque;
struct TPreferences;

class TWindowPlayer final : public QObject {
public:
    // device: the sound device, or nullptr to play without sound on the system clock.
    TWindowPlayer(TUIForm &window, std::unique_ptr<TSoundDevice> device);
    ~TWindowPlayer() override;

    Tviewdm &Player() { return *player_; }
    TVueFrame &Frame() const { return *frame_; }
    TIncrustSettings &Overlay() { return overlay_; }
    TEditIncrustForm &Editor() const { return *editor_; }
    Tplaque &Backdrop() const { return *backdrop_; }
    bool FullScreen() const { return fullScreen_; }

    // The list's active file is shown (reload: also when it is the one shown), once
    // the events being served are done.
    void ShowFile(const TFichierRef &item, bool reload = false);
    // A command needs the file: the player lets it go when it shows it.
    void ReleaseFile(const QString &path);
    // At start, once the preferences are read: volume, overlay, deinterlacing,
    // the inlay's display and editing.
    void ApplyPreferences();
    // The overlay and the editor's settings back into the preferences.
    void CollectPreferences();
    // At exit: the player stops and lets the file go.
    void Shutdown();

    // The settings given to the player's overlay and the frame shown drawn again.
    void ApplyOverlay();

    // A file was loaded and shows its first frame.
    std::function<void()> OnFileShown;

private:
    void LoadPending();
    void BindActions();
    void BindEditing();
    void SetFullScreen(bool on);
    void ShowPlayerStatus(const TPlayerStatus &status);
    void SetInlayPosition(int x, int y);
    void CopyImage();
    void SetEditing(bool on);

    TUIForm &window_;
    TIncrustSettings overlay_;
    TVueFrame *frame_;  // in the window's video panel
    std::unique_ptr<TDeviceSoundOutput> sound_;
    std::unique_ptr<Tviewdm> player_;
    std::unique_ptr<Tplaque> backdrop_;
    std::unique_ptr<TEditIncrustForm> editor_;
    TFichierRef shown_;
    TFichierRef pending_;
    bool loadQueued_ = false;
    bool reloadPending_ = false;
    bool fullScreen_ = false;
};
