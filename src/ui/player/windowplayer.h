// The player in the main window: the video area in the window's video panel, the
// player that shows the active file in it with its sound on the desktop's device,
// the shared inlay settings, the full-screen backdrop and the inlay editor, and
// the window's actions that drive them (play, steps and jumps, the move to the next
// damaged frame, volume, mute, which of two sound pairs plays, inlay, deinterlace, the
// copy of the picture, full screen, editing the inlay).
// It knows of the window only what its constructor is given. Owned by the main
// window; UI thread only.
#pragma once

#include "actions/actionid.h"
#include "files/item/itemfactory.h"
#include "files/tape/tapemarks.h"
#include "media/inlay/inlaysettings.h"
#include "media/player/devicesoundoutput.h"
#include "media/player/player.h"

#include <QObject>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class ActionList;
class FullScreenBackdrop;
class InlayEditor;
class QWidget;
class TapeMarksReader;
class VideoArea;
struct PlayerStatus;
struct Preferences;

class WindowPlayer final : public QObject {
public:
    // The checkable choice of what plays of four-channel sound: an action for each.
    static constexpr std::array<std::pair<ActionId, DvAudioPairs>, 3> kSoundPairActions = {{
        {ActionId::PlayBothSoundPairs, DvAudioPairs::Both},
        {ActionId::PlayFirstSoundPair, DvAudioPairs::First},
        {ActionId::PlaySecondSoundPair, DvAudioPairs::Second},
    }};

    // What the player needs of the window that hosts it.
    struct Host {
        // The main window: the parent of the player's tool windows, its screen is the
        // one full screen takes, its actions' shortcuts keep working there.
        QWidget &widget;
        // The parent of the video area, which the window then lays out.
        QWidget &videoPlace;
        // Takes the keys the full-screen backdrop passes on (the file list).
        QWidget &keys;
        ActionList &actions;
        Preferences &preferences;
        // Whether a command runs: Esc in full screen is then the command's.
        std::function<bool()> commandRunning;
        // Every action's state as the window now is.
        std::function<void()> refreshActions;
        // The status of the file shown, and the volume (0..100), for the information panel.
        std::function<void(const PlayerStatus &status)> showStatus;
        std::function<void(int volume)> showVolume;
        // No sound can be played, and why: told once.
        std::function<void(const QString &reason)> soundUnavailable;
        // The keys that tool windows where the user types take while the inlay editor is open.
        std::function<void(const void *taker, bool taken)> takeTypingKeys;
        // A press on the picture.
        std::function<void()> pictureClicked;
    };

    // device: the sound device, or nullptr to play without sound on the system clock.
    WindowPlayer(Host host, std::unique_ptr<SoundDevice> device);
    ~WindowPlayer() override;

    Player &player() { return *player_; }
    VideoArea &frame() const { return *frame_; }
    InlaySettings &inlay() { return inlay_; }
    InlayEditor &editor() const { return *editor_; }
    FullScreenBackdrop &backdrop() const { return *backdrop_; }
    bool fullScreen() const { return fullScreen_; }

    // The list's active file is shown (reload: also when it is the one shown), once
    // the events being served are done.
    void showFile(const ListItemRef &item, bool reload = false);
    // A command needs the file: the player lets it go when it shows it.
    void releaseFile(const QString &path);
    // At start, once the preferences are read: volume, inlay, deinterlacing,
    // the inlay's display and editing.
    void applyPreferences();
    // The inlay and the editor's settings back into the preferences.
    void collectPreferences();
    // At exit: the player stops and lets the file go.
    void shutdown();

    // The volume, 0..10000, kept in the preferences and shown (the keys, the slider).
    void setVolume(int volume);
    // What plays of four-channel sound, at once, kept in the preferences and checked in the menu.
    void setPlayedSoundPairs(DvAudioPairs pairs);

    // The settings given to the player's inlay and the frame shown drawn again.
    void applyInlay();

    // The player's actions that depend on the file shown: the move to the next damaged
    // frame goes once the file's marks are read and show damage; the choice of sound pairs
    // where the file plays two.
    void refreshActions();
    // The marks of the file shown, once read.
    const std::optional<TapeMarks> &marks() const { return marks_; }

    // A file was loaded and shows its first frame.
    std::function<void()> onFileShown;

private:
    void loadPending();
    void bindActions();
    void bindEditing();
    void setFullScreen(bool on);
    void showPlayerStatus(const PlayerStatus &status);
    void setInlayPosition(int x, int y);
    void copyImage();
    void setEditing(bool on);
    void readMarksOf(const PlayedVideo *video);
    void moveToNextDamage();

    Host host_;
    InlaySettings inlay_;
    VideoArea *frame_;  // in the window's video panel
    std::unique_ptr<DeviceSoundOutput> sound_;
    std::unique_ptr<Player> player_;
    std::unique_ptr<FullScreenBackdrop> backdrop_;
    std::unique_ptr<InlayEditor> editor_;
    std::unique_ptr<TapeMarksReader> marksReader_;
    std::optional<TapeMarks> marks_;  // of the file shown
    ListItemRef shown_;
    ListItemRef pending_;
    bool loadQueued_ = false;
    bool reloadPending_ = false;
    bool fullScreen_ = false;
};
