// Scene editing in the main window: the active file's scenes (SceneEditor) shown in
// the scene panel and the scene list, which take the places of the information
// panel and of the file list while the editor is open; the title editor, the actions
// that edit, and the question about unsaved scenes. The window makes and lays out
// the two panels and answers when the editor opens or closes; this class knows of
// it only what it is given. Owned by the main window, which outlives it with its
// panels; UI thread only.
#pragma once

#include "files/item/itemfactory.h"
#include "scenes/editor/sceneeditor.h"
#include "ui/scenes/titleeditor.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class AppController;
class QWidget;
class Player;
class SceneListPanel;
class ScenePanel;
class TypingKeys;
class VideoItem;
class WindowPlayer;

class SceneEditing {
public:
    // What scene editing asks of the window around it.
    struct Window {
        // The parent of the title editor and of the question about unsaved scenes.
        QWidget &widget;
        ScenePanel &scenePanel;
        SceneListPanel &sceneListPanel;
        // Every action's state as the window now is.
        std::function<void()> refreshActions;
        // The editor opened or closed: the panels and the toolbars follow, then the
        // actions.
        std::function<void()> editingChanged;
    };

    SceneEditing(Window window, AppController &app, WindowPlayer &player, TypingKeys &typingKeys);
    ~SceneEditing();
    SceneEditing(const SceneEditing &) = delete;
    SceneEditing &operator=(const SceneEditing &) = delete;

    // The active file's scenes, whether the editor is open, the title editor.
    SceneEditor &scenes() { return scenes_; }
    bool editing() const { return editing_; }
    TitleEditor &titleEditor() const { return *titleEditor_; }

    // The scene list follows the active file; changes to another file's scenes are
    // saved or dropped as the user says first.
    void showScenesOf(const ListItemRef &item);
    // While the editor is open: the frame shown becomes the selected scene's picture.
    void chooseScenePicture();
    // Before the window closes: unsaved scenes are saved or dropped as the user
    // answers and the title editor closes; false when the user cancels.
    bool settleBeforeClose();
    // The editing actions enabled as the scenes allow; part of the window's refresh.
    void refreshActions();

private:
    void bindActions();
    void openEditor();
    // False when the user chose to stay in the editor.
    bool closeEditor();
    // Unsaved scenes are saved or dropped as the user answers; false when the user
    // cancels (only offered when mayCancel) or the save failed.
    bool settleChanges(bool mayCancel);
    void selectScene(size_t index);
    void showSelection();
    void insertScene();
    void deleteScene();
    void saveScnFile();
    void openTitleEditor();
    void finishTitleEditor(TitleEditorResult result);
    // The player when it shows the video whose scenes are edited, else null.
    Player *scenePlayer() const;
    // The frame the player shows of that video.
    std::optional<int64_t> frameShown() const;
    // How the scene pictures show the frames: with the inlay as the player shows it.
    SceneInfoStyle shownStyle(const VideoItem &video) const;
    // The selected scene's frames are those the player plays, from its first.
    void playSelectedScene();
    void moveToScene(bool forward);

    Window window_;
    AppController &app_;
    WindowPlayer &player_;
    TypingKeys &typingKeys_;
    SceneEditor scenes_;
    std::unique_ptr<TitleEditor> titleEditor_;
    bool editing_ = false;
};
