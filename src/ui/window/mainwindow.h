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
class TActionBinder;
class TEmptyListPanel;
class TFileInfoPanel;
class TListPanel;
class TSceneListPanel;
class TScenePanel;
class TStatusPanel;
class TVideoPanel;
class TWindowPlayer;
class TaviFichier;
class Tviewdm;
class TWindowUser;

enum TViewMode : int {
    kViewList = 0,
    kViewCompact = 1,
    kViewSidePanel = 2,
    kViewMaximised = 3,
    kViewVideoOnly = 4,
};

class TUIForm final : public QMainWindow {
public:
    // places: where the preferences are kept (tests give their own).
    explicit TUIForm(TWindowParts parts = DefaultWindowParts(),
                     const TPreferencesPlaces &places = TPreferencesPlaces::OfThisProgram(),
                     QWidget *parent = nullptr);
    ~TUIForm() override;

    // Reads and applies the preferences, shows the window and, once it is shown, runs
    // the command line (or restores the list of the last session).
    void Start(const QStringList &arguments);

    TAppController &App() const { return *app_; }
    const TPreferencesPlaces &Places() const { return places_; }

    int ViewMode() const { return viewMode_; }
    int PreviousMode() const { return previousMode_; }
    void SetViewMode(int mode);
    // Visibility and enabled state of every action from the window's state and the
    // commands' conditions, then of the menus; the focus goes to the list.
    void RefreshActions();

    // The QAction that shows an action of the core in menus and toolbars.
    QAction *ActionOf(const QString &name) const;
    QToolBar *ToolBar(const QString &name) const;
    TListPanel &ListPanel() const { return *listPanel_; }
    TFileInfoPanel &InfoPanel() const { return *info_; }
    TVideoPanel &VideoPanel() const { return *video_; }
    TStatusPanel &StatusPanel() const { return *status_; }
    // The player in the video panel, with its actions.
    TWindowPlayer &Player() const { return *player_; }
    bool EmptyListPanelVisible() const;
    // The side panel of view mode 2 that is open, if any.
    QWidget *OpenSidePanel() const;
    QWidget *OptionsPanel() const { return optionsPanel_; }
    // The list's rows and the information panel shown again, after the format of
    // their dates changed.
    void ShowFilesAgain();

    // The store of the preferences changes (the folders may move, see SetStorageMode of
    // prefs/savepreferences.h) and the list follows the preferences.
    TStorageModeEffects SetStorageMode(TStorageMode mode);
    // The window's own values (bounds, state, sort order) put into the preferences.
    void CollectPreferences();

    // The scene editor: the active file's scenes, its panels, whether it is open.
    TSceneEditor &Scenes() { return scenes_; }
    bool ScenesEditing() const { return scenesEditing_; }
    TScenePanel &ScenePanel() const { return *scenePanel_; }
    TSceneListPanel &SceneListPanel() const { return *sceneListPanel_; }
    TTitleEditor &TitleEditor() const { return *titleEditor_; }
    // The keys that the tool windows where the user types take from their actions.
    TTypingKeys &TypingKeys() { return *typingKeys_; }
    // While the editor is open: the frame shown becomes the selected scene's picture.
    void ChooseScenePicture();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    QMenu *createPopupMenu() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreatePanels();
    void CreateMenus();
    void CreateToolBars();
    void BindWindowActions();
    void BindPreparations();
    void BindListEvents();
    void BindSidePanel(const QString &actionName, QWidget *&panel, const TWindowParts::PanelFactory &factory);
    void BindShortcutTable();
    void LoadAndApplyPreferences();
    void RememberGeometry();
    void ArrangePanels();
    void ApplySizeLimits();
    void SizeColumn();
    // The width of the column of the list and the information panel, unless the user set it.
    int ColumnWidth() const;
    // The width the visible toolbars of the top row take side by side.
    int ToolBarRowWidth() const;
    void CloseSidePanels();
    void SetDockVisible(bool visible);
    void ShowToolBarsOfFiles(bool hasFiles);
    void SyncToolBar(const QString &actionName);
    void ShowPage(QWidget *page);
    void CountsChanged(int selected, int count);
    void ActiveChanged(const TFichierRef &item);
    void RunAction(TCustomSuperAction &action);
    void SyncActions();
    void RefreshPaste();

    // The scene editor (sceneediting.cpp).
    void CreateScenePanels();
    void BindSceneActions();
    // The scene list follows the active file; changes to another file's scenes are
    // saved or dropped as the user says first.
    void LoadScenesOf(const TFichierRef &item);
    void OpenSceneEditor();
    // False when the user chose to stay in the editor.
    bool CloseSceneEditor();
    // Unsaved scenes are saved or dropped as the user answers; false when the user
    // cancels (only offered when mayCancel) or the save failed.
    bool SettleSceneChanges(bool mayCancel);
    void SelectScene(size_t index);
    void ShowSceneSelection();
    void InsertScene();
    void DeleteScene();
    void SaveScnFile();
    void OpenTitleEditor();
    void FinishTitleEditor(TTitleEditorResult result);
    // The player when it shows the video whose scenes are edited, else null.
    Tviewdm *ScenePlayer() const;
    // The frame the player shows of that video.
    std::optional<int64_t> SceneFrameShown() const;
    // How the scene pictures show the frames: with the inlay as the player shows it.
    TSceneInfoStyle ShownSceneStyle(const TaviFichier &video) const;
    // The selected scene's frames are those the player plays, from its first.
    void PlaySelectedScene();
    void MoveToScene(bool forward);
    void RefreshSceneActions();

    TWindowParts parts_;
    TPreferencesPlaces places_;

    // Widgets first: the user interface and the controller report into them.
    QWidget *mainPage_ = nullptr;
    QSplitter *splitter_ = nullptr;
    QWidget *column_ = nullptr;
    TFileInfoPanel *info_ = nullptr;
    TListPanel *listPanel_ = nullptr;
    TVideoPanel *video_ = nullptr;
    TEmptyListPanel *emptyPanel_ = nullptr;
    QWidget *sidePage_ = nullptr;
    QWidget *optionsPanel_ = nullptr;
    QWidget *aboutPanel_ = nullptr;
    TStatusPanel *status_ = nullptr;
    TScenePanel *scenePanel_ = nullptr;
    TSceneListPanel *sceneListPanel_ = nullptr;
    std::unique_ptr<TWindowUser> user_;
    std::unique_ptr<TAppController> app_;
    std::unique_ptr<TActionBinder> binder_;
    std::unique_ptr<TWindowPlayer> player_;
    // A window of its own, hidden between its showings.
    std::unique_ptr<QWidget> shortcutTable_;
    std::unique_ptr<TTitleEditor> titleEditor_;
    TSceneEditor scenes_;
    std::unique_ptr<TTypingKeys> typingKeys_;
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
