// The main window: the file list with its count, the file information panel, the
// place of the video, the empty-list panel, the side panels (settings, about), the
// five toolbars, the menus and the status bar, laid out by view mode:
//   0 list shown, 1 list hidden (compact), 2 side panel open, 3 maximised, 4 video only.
// It owns the application controller (preferences, list, engine, actions, scripts)
// and answers its list's and engine's events; the engine reaches it through its
// blocking calls, so everything here runs on the UI thread.
#pragma once

#include "actions/appcontroller.h"
#include "prefs/preferences.h"
#include "prefs/savepreferences.h"
#include "scenes/editor/sceneeditor.h"
#include "ui/scenes/titleeditor.h"
#include "ui/window/typingkeys.h"
#include "ui/window/windowparts.h"

#include <QMainWindow>
#include <QRect>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QMenu;
class QSplitter;
class QToolBar;
class ActionBinder;
class EmptyListPanel;
class FileInfoPanel;
class ListPanel;
class SceneListPanel;
class ScenePanel;
class StatusPanel;
class VideoPanel;
class WindowPlayer;
class VideoItem;
class Player;
class WindowUser;

enum ViewMode : int {
    kViewList = 0,
    kViewCompact = 1,
    kViewSidePanel = 2,
    kViewMaximised = 3,
    kViewVideoOnly = 4,
};

class MainWindow final : public QMainWindow {
public:
    // places: where the preferences are kept (tests give their own).
    explicit MainWindow(WindowParts parts = defaultWindowParts(),
                     const PreferencesPlaces &places = PreferencesPlaces::ofThisProgram(),
                     QWidget *parent = nullptr);
    ~MainWindow() override;

    // Reads and applies the preferences, shows the window and, once it is shown, runs
    // the command line (or restores the list of the last session).
    void start(const QStringList &arguments);

    AppController &app() const { return *app_; }
    const PreferencesPlaces &places() const { return places_; }

    int viewMode() const { return viewMode_; }
    int previousMode() const { return previousMode_; }
    void setViewMode(int mode);
    // Visibility and enabled state of every action from the window's state and the
    // commands' conditions, then of the menus; the focus goes to the list.
    void refreshActions();

    // The QAction that shows an action of the core in menus and toolbars.
    QAction *actionOf(const QString &name) const;
    QToolBar *toolBar(const QString &name) const;
    ListPanel &listPanel() const { return *listPanel_; }
    FileInfoPanel &infoPanel() const { return *info_; }
    VideoPanel &videoPanel() const { return *video_; }
    StatusPanel &statusPanel() const { return *status_; }
    // The player in the video panel, with its actions.
    WindowPlayer &player() const { return *player_; }
    bool emptyListPanelVisible() const;
    // The side panel of view mode 2 that is open, if any.
    QWidget *openSidePanel() const;
    QWidget *optionsPanel() const { return optionsPanel_; }
    // The list's rows and the information panel shown again, after the format of
    // their dates changed.
    void showFilesAgain();

    // The store of the preferences changes (the folders may move, see setStorageMode of
    // prefs/savepreferences.h) and the list follows the preferences.
    StorageModeEffects setStorageMode(StorageMode mode);
    // The window's own values (bounds, state, sort order) put into the preferences.
    void collectPreferences();

    // The scene editor: the active file's scenes, its panels, whether it is open.
    SceneEditor &scenes() { return scenes_; }
    bool scenesEditing() const { return scenesEditing_; }
    ScenePanel &scenePanel() const { return *scenePanel_; }
    SceneListPanel &sceneListPanel() const { return *sceneListPanel_; }
    TitleEditor &titleEditor() const { return *titleEditor_; }
    // The keys that the tool windows where the user types take from their actions.
    TypingKeys &typingKeys() { return *typingKeys_; }
    // While the editor is open: the frame shown becomes the selected scene's picture.
    void chooseScenePicture();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    QMenu *createPopupMenu() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createPanels();
    void createMenus();
    void createToolBars();
    void bindWindowActions();
    void bindPreparations();
    void bindListEvents();
    void bindSidePanel(const QString &actionName, QWidget *&panel, const WindowParts::PanelFactory &factory);
    void bindShortcutTable();
    void loadAndApplyPreferences();
    void rememberGeometry();
    void arrangePanels();
    void applySizeLimits();
    void sizeColumn();
    // The width of the column of the list and the information panel, unless the user set it.
    int columnWidth() const;
    // The width the visible toolbars of the top row take side by side.
    int toolBarRowWidth() const;
    void closeSidePanels();
    void setDockVisible(bool visible);
    void showToolBarsOfFiles(bool hasFiles);
    void syncToolBar(const QString &actionName);
    void showPage(QWidget *page);
    void countsChanged(int selected, int count);
    void activeChanged(const ListItemRef &item);
    void runAction(Action &action);
    void syncActions();
    void refreshPaste();

    // The scene editor (sceneediting.cpp).
    void createScenePanels();
    void bindSceneActions();
    // The scene list follows the active file; changes to another file's scenes are
    // saved or dropped as the user says first.
    void loadScenesOf(const ListItemRef &item);
    void openSceneEditor();
    // False when the user chose to stay in the editor.
    bool closeSceneEditor();
    // Unsaved scenes are saved or dropped as the user answers; false when the user
    // cancels (only offered when mayCancel) or the save failed.
    bool settleSceneChanges(bool mayCancel);
    void selectScene(size_t index);
    void showSceneSelection();
    void insertScene();
    void deleteScene();
    void saveScnFile();
    void openTitleEditor();
    void finishTitleEditor(TitleEditorResult result);
    // The player when it shows the video whose scenes are edited, else null.
    Player *scenePlayer() const;
    // The frame the player shows of that video.
    std::optional<int64_t> sceneFrameShown() const;
    // How the scene pictures show the frames: with the inlay as the player shows it.
    SceneInfoStyle shownSceneStyle(const VideoItem &video) const;
    // The selected scene's frames are those the player plays, from its first.
    void playSelectedScene();
    void moveToScene(bool forward);
    void refreshSceneActions();

    WindowParts parts_;
    PreferencesPlaces places_;

    // Widgets first: the user interface and the controller report into them.
    QWidget *mainPage_ = nullptr;
    QSplitter *splitter_ = nullptr;
    QWidget *column_ = nullptr;
    FileInfoPanel *info_ = nullptr;
    ListPanel *listPanel_ = nullptr;
    VideoPanel *video_ = nullptr;
    EmptyListPanel *emptyPanel_ = nullptr;
    QWidget *sidePage_ = nullptr;
    QWidget *optionsPanel_ = nullptr;
    QWidget *aboutPanel_ = nullptr;
    StatusPanel *status_ = nullptr;
    ScenePanel *scenePanel_ = nullptr;
    SceneListPanel *sceneListPanel_ = nullptr;
    std::unique_ptr<WindowUser> user_;
    std::unique_ptr<AppController> app_;
    std::unique_ptr<ActionBinder> binder_;
    std::unique_ptr<WindowPlayer> player_;
    // A window of its own, hidden between its showings.
    std::unique_ptr<QWidget> shortcutTable_;
    std::unique_ptr<TitleEditor> titleEditor_;
    SceneEditor scenes_;
    std::unique_ptr<TypingKeys> typingKeys_;
    bool scenesEditing_ = false;
    std::vector<std::pair<QString, QToolBar *>> toolBars_;
    std::vector<QMenu *> menus_;

    int viewMode_ = kViewCompact;
    int previousMode_ = kViewCompact;
    QRect savedGeometry_;
    int columnWidth_ = 0;  // as the user left it
    bool columnSizePending_ = false;
    bool dockVisible_ = true;
    bool applyingToolBars_ = false;
    bool clipboardHasFiles_ = false;
};
