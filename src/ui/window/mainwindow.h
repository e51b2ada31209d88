// The main window: the file list with its count, the file information panel, the
// place of the video, the empty-list panel, the scene panels, the side panels
// (settings, about), the menus and toolbars and the status bar, laid out by view mode:
//   0 list shown, 1 list hidden (compact), 2 side panel open, 3 maximised, 4 video only.
// It owns the application controller (preferences, list, engine, actions, scripts)
// and the parts that carry out the window's actions: the player, the scene editing,
// the menus and toolbars, the files dropped or pasted. It answers its list's events
// and keeps every action's state; the engine reaches it through its blocking calls,
// so everything here runs on the UI thread.
#pragma once

#include "actions/appcontroller.h"
#include "prefs/preferences.h"
#include "prefs/savepreferences.h"
#include "ui/window/windowparts.h"

#include <QMainWindow>
#include <QRect>

#include <memory>
#include <optional>

class QAction;
class QScrollArea;
class QSplitter;
class QToolBar;
class ActionBinder;
class EmptyListPanel;
class FileInfoPanel;
class IncomingFiles;
class ListPanel;
class MenusAndToolBars;
class SceneEditing;
class SceneListPanel;
class ScenePanel;
class StatusNote;
class StatusPanel;
class ToggleAction;
class TypingKeys;
class VideoPanel;
class WindowPlayer;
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
    QAction *actionOf(ActionId id) const;
    // The toolbar the action shows and hides.
    QToolBar *toolBar(ActionId showAction) const;
    ListPanel &listPanel() const { return *listPanel_; }
    FileInfoPanel &infoPanel() const { return *info_; }
    VideoPanel &videoPanel() const { return *video_; }
    StatusPanel &statusPanel() const { return *status_; }
    // Beside it: the file a command wrote, or what the desktop could not open.
    StatusNote &statusNote() const { return *note_; }
    // In the places of the information panel and of the list while the scenes are edited.
    ScenePanel &scenePanel() const { return *scenePanel_; }
    SceneListPanel &sceneListPanel() const { return *sceneListPanel_; }
    // The player in the video panel, with its actions.
    WindowPlayer &player() const { return *player_; }
    // The scene editor: the active file's scenes, the title editor, whether it is open.
    SceneEditing &sceneEditing() const { return *sceneEditing_; }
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

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    QMenu *createPopupMenu() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createPanels();
    void bindListEvents();
    void createScenePanels();
    void createPlayer();
    void createSceneEditing();
    void bindControllerEvents();
    void bindViewActions();
    void bindSidePanel(ToggleAction &action, QWidget *&panel, const WindowParts::PanelFactory &factory);
    void bindShortcutTable();
    void loadAndApplyPreferences();
    void rememberGeometry();
    void arrangePanels();
    // The window's size limits for its view, and its place fitted to them and to the screen:
    // the given place, or where it is.
    void applySizeLimits(std::optional<QRect> place = std::nullopt);
    void sizeColumn();
    // The width of the column of the list and the information panel, unless the user set it.
    int columnWidth() const;
    void closeSidePanels();
    void setDockVisible(bool visible);
    void showToolBarsOfFiles(bool hasFiles);
    // The scene editor opened or closed: the toolbar "Scenes" takes the place of "List"
    // and the panels theirs.
    void sceneEditingChanged();
    bool editingScenes() const;
    void showPage(QWidget *page);
    void countsChanged(int selected, int count);
    void activeChanged(const ListItemRef &item);
    void runAction(Action &action);
    void syncActions();

    WindowParts parts_;
    PreferencesPlaces places_;

    // Widgets first: the user interface and the controller report into them.
    QWidget *mainPage_ = nullptr;
    // The main page scrolls where the screen cannot hold it (a large scale on a small screen).
    QScrollArea *mainArea_ = nullptr;
    QSplitter *splitter_ = nullptr;
    QWidget *column_ = nullptr;
    FileInfoPanel *info_ = nullptr;
    ListPanel *listPanel_ = nullptr;
    VideoPanel *video_ = nullptr;
    EmptyListPanel *emptyPanel_ = nullptr;
    QWidget *sidePage_ = nullptr;
    // Holds the side page; it scrolls where the screen is smaller than the panel.
    QScrollArea *sideArea_ = nullptr;
    QWidget *optionsPanel_ = nullptr;
    QWidget *aboutPanel_ = nullptr;
    StatusPanel *status_ = nullptr;
    StatusNote *note_ = nullptr;
    ScenePanel *scenePanel_ = nullptr;
    SceneListPanel *sceneListPanel_ = nullptr;
    std::unique_ptr<WindowUser> user_;
    std::unique_ptr<AppController> app_;
    std::unique_ptr<ActionBinder> binder_;
    std::unique_ptr<TypingKeys> typingKeys_;
    std::unique_ptr<MenusAndToolBars> menus_;
    std::unique_ptr<IncomingFiles> incomingFiles_;
    std::unique_ptr<WindowPlayer> player_;
    std::unique_ptr<SceneEditing> sceneEditing_;
    // A window of its own, hidden between its showings.
    std::unique_ptr<QWidget> shortcutTable_;

    int viewMode_ = kViewCompact;
    int previousMode_ = kViewCompact;
    QRect savedGeometry_;
    // The window was maximised when the program last ended: it is again once files are
    // listed (an empty list shows the compact view), and stays so in the preferences until then.
    bool maximiseWhenListed_ = false;
    int columnWidth_ = 0;  // as the user left it
    bool columnSizePending_ = false;
};
