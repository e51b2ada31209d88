/*
 * Connects the window's scene panels, the player and the app's actions to one SceneEditor that
 * holds the active video's scenes. showScenesOf reloads the scenes whenever the active file
 * changes, first asking through settleChanges whether to save changes made to another video. The
 * EditScenes toggle runs openEditor or closeEditor; each sets editing_ and then calls
 * editingChanged so the window can rearrange itself. Selecting, inserting and deleting all end in
 * showSelection, which redraws both panels from the editor, and while scenePlayer finds the player
 * on the same video, its play range follows the selected scene. The title editor reports back
 * through finishTitleEditor, which applies its templates and releases the typing keys taken when
 * it opened.
 */
#include "ui/window/sceneediting.h"

#include "actions/appcontroller.h"
#include "base/paths.h"
#include "commands/work/scenecommands.h"
#include "files/item/videoitem.h"
#include "scenes/editor/scenejumps.h"
#include "ui/filelist/filelistmodel.h"
#include "ui/player/windowplayer.h"
#include "ui/scenes/scenelistpanel.h"
#include "ui/scenes/scenepanel.h"
#include "ui/window/typingkeys.h"
#include "ui/window/windowuser.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QMessageBox>

namespace {

// %1 is the path of the video whose scenes are modified.
QString saveScenesQuestion(const QString &videoPath)
{
    return QCoreApplication::translate("SceneEditing",
                                       "Do you want to save the scenes in the scn file associated with %1?\r\n"
                                       "If no, then all changes will be lost.")
        .arg(videoPath);
}

}  // namespace

SceneEditing::SceneEditing(Window window, AppController &app, WindowPlayer &player, TypingKeys &typingKeys)
    : window_(std::move(window)), app_(app), player_(player), typingKeys_(typingKeys)
{
    window_.sceneListPanel.onSceneChosen = [this](size_t row) { selectScene(row); };
    // Seeks to the scene's picture frame, beginFrame plus thumbOffset, widened to 64 bits before
    // the addition. Nothing happens outside the editor or while the player shows another video.
    window_.scenePanel.onPictureClicked = [this] {
        const Scene *scene = scenes_.current();
        if (Player *shown = scenePlayer(); shown && editing_ && scene)
            shown->seekTo(static_cast<int64_t>(scene->beginFrame) + scene->thumbOffset);
    };
    // Opens the title editor through its action, so the checked state and the taken keys match
    // opening it from the menu. An editor that is already open, or a disabled action, is left
    // alone.
    window_.scenePanel.onTitlesClicked = [this] {
        Action &editTitle = app_.actions().action(ActionId::EditTitles);
        if (!editTitle.checked() && editTitle.enabled) {
            editTitle.execute();
            window_.refreshActions();
        }
    };

    titleEditor_ = std::make_unique<TitleEditor>(&window_.widget);
    // The preview renders the dialog's templates through the editor's scenes, so unapplied titles
    // can be seen before they are kept.
    titleEditor_->preview = [this](const SceneTitles &templates) { return scenes_.preview(templates); };
    titleEditor_->onFinished = [this](TitleEditorResult result) { finishTitleEditor(result); };
    bindActions();
}

SceneEditing::~SceneEditing()
{
    // The panels, the player and the controller stay a while: they call nothing here.
    window_.sceneListPanel.onSceneChosen = nullptr;
    window_.scenePanel.onPictureClicked = nullptr;
    window_.scenePanel.onTitlesClicked = nullptr;
    player_.onFileShown = nullptr;
    app_.onSceneEditorList = nullptr;
    app_.onRestoreSceneEditor = nullptr;
}

void SceneEditing::bindActions()
{
    ActionList &actions = app_.actions();
    // Both editors are toggles: executing while unchecked opens the editor, and executing while
    // checked closes it.
    ToggleAction &edit = actions.toggle<ActionId::EditScenes>();
    edit.onFalseExecute = [this] { openEditor(); };
    edit.onTrueExecute = [this] { closeEditor(); };
    actions.super<ActionId::SaveScn>().onExecute = [this] { saveScnFile(); };
    actions.super<ActionId::InsertScene>().onExecute = [this] { insertScene(); };
    actions.super<ActionId::DeleteScene>().onExecute = [this] { deleteScene(); };
    ToggleAction &editTitle = actions.toggle<ActionId::EditTitles>();
    editTitle.onFalseExecute = [this] { openTitleEditor(); };
    editTitle.onTrueExecute = [this] { titleEditor_->close(); };
    actions.super<ActionId::NextScene>().onExecute = [this] { moveToScene(true); };
    actions.super<ActionId::PreviousScene>().onExecute = [this] { moveToScene(false); };

    // A file the player has just loaded plays the scene selected in it, and the moves
    // between its scenes can go.
    player_.onFileShown = [this] {
        if (editing_ && scenes_.current())
            playSelectedScene();
        window_.refreshActions();
    };

    // An export of the active file's scenes takes the editor's list, changes included.
    app_.onSceneEditorList = [this](const QString &path) { return editing_ ? scenes_.lend(path) : nullptr; };
    // Once an export hands the lent list back, the panels are redrawn and the editing actions that
    // refreshActions disabled during the loan are re-enabled.
    app_.onRestoreSceneEditor = [this] {
        scenes_.giveBack();
        showSelection();
        window_.refreshActions();
    };
}

void SceneEditing::showScenesOf(const ListItemRef &item)
{
    const auto *video = dynamic_cast<const VideoItem *>(item.get());
    // The same video is recognised only by an identical path.
    const bool sameVideo = video && scenes_.hasVideo() && scenes_.video().path == video->path;
    // The changes to the video's scenes stay as the user left them.
    if (sameVideo && scenes_.modified())
        return;
    // Pending changes to a different video, or to none, are settled first. With mayCancel false
    // only Yes and No are offered, so the switch itself cannot be refused.
    if (!sameVideo)
        settleChanges(false);
    // The same video is read again (a command may have written its scene file) and
    // keeps its selected scene.
    const std::optional<size_t> selected = sameVideo ? scenes_.selected() : std::nullopt;
    if (video && itemHasVideo(item)) {
        SceneVideo scenes = sceneVideoOf(*video, app_.preferences);
        scenes.style = shownStyle(*video);
        scenes_.load(std::move(scenes));
    } else {
        scenes_.clear();
        if (editing_)
            closeEditor();
    }
    if (editing_) {
        window_.sceneListPanel.setFileName(extractFileName(scenes_.video().path));
        // The old selection is kept only while it is still in range. For example, scene 5 after a
        // reload that leaves 3 scenes falls back to scene 0.
        if (selected && *selected < scenes_.list().size())
            scenes_.select(*selected);
        else if (!scenes_.list().empty())
            selectScene(0);
    }
    showSelection();
}

void SceneEditing::openEditor()
{
    // Without a video there is nothing to edit, and the toggle stays unchecked.
    if (!scenes_.hasVideo())
        return;
    // The pictures show the inlay as the player shows it now.
    if (const auto *video = dynamic_cast<const VideoItem *>(app_.activeFile().get()))
        scenes_.setInfoStyle(shownStyle(*video));
    window_.sceneListPanel.setFileName(extractFileName(scenes_.video().path));
    editing_ = true;
    showSelection();
    if (!scenes_.list().empty())
        selectScene(0);
    app_.actions().action(ActionId::EditScenes).setChecked(true);
    // Called after editing_ and the action are set, so the window's relayout and refresh see the
    // editor as open.
    window_.editingChanged();
    window_.sceneListPanel.list().setFocus();
}

bool SceneEditing::closeEditor()
{
    // A cancel leaves the editor open and its toggle checked; the caller receives false.
    if (!settleChanges(true))
        return false;
    ActionList &actions = app_.actions();
    if (actions.action(ActionId::EditTitles).checked())
        titleEditor_->close();
    editing_ = false;
    if (Player *shown = scenePlayer())
        shown->setPlayRange(0, std::max(0, scenes_.video().frameCount - 1));
    actions.action(ActionId::EditScenes).setChecked(false);
    window_.editingChanged();
    return true;
}

bool SceneEditing::settleBeforeClose()
{
    if (!settleChanges(true))
        return false;
    // The title editor is closed only if it is actually showing.
    if (titleEditor_->isVisible())
        titleEditor_->close();
    return true;
}

bool SceneEditing::settleChanges(bool mayCancel)
{
    // With nothing unsaved, no question is asked.
    if (!scenes_.hasVideo() || !scenes_.modified())
        return true;
    std::unique_ptr<QMessageBox> question(
        makeQuestionBox(&window_.widget, saveScenesQuestion(scenes_.video().path), false));
    // Without cancel, Escape counts as No.
    if (!mayCancel) {
        question->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        question->setEscapeButton(QMessageBox::No);
    }
    const int answer = question->exec();
    // If a Yes save fails, the error is shown. Only a caller that may cancel is stopped; otherwise
    // the caller goes on.
    if (answer == QMessageBox::Yes) {
        QString error;
        if (scenes_.save(&error))
            return true;
        app_.user().showError(error);
        return !mayCancel;
    }
    if (answer == QMessageBox::No) {
        // No drops the changes by reading the scene file again, then redraws.
        scenes_.reload();
        showSelection();
        return true;
    }
    // Any other answer, such as Cancel or closing the box, keeps everything as it was.
    return false;
}

void SceneEditing::selectScene(size_t index)
{
    // A refused selection leaves the panels and the player untouched.
    if (!scenes_.select(index))
        return;
    showSelection();
    playSelectedScene();
}

void SceneEditing::playSelectedScene()
{
    Player *shown = scenePlayer();
    const Scene *scene = scenes_.current();
    if (!shown || !scene)
        return;
    const FrameRange range = scenes_.playRange();
    // The range is set before the seek, so the player starts at the scene's first frame with the
    // scene's bounds in place.
    shown->setPlayRange(range.first, range.last);
    shown->seekTo(scene->beginFrame);
}

Player *SceneEditing::scenePlayer() const
{
    Player &player = player_.player();
    const PlayedVideo *shown = player.currentFile();
    // Null when the player is not built, shows no file, or shows a video other than the edited
    // one, matched by path.
    if (!player.built() || !shown || !scenes_.hasVideo() || shown->path != scenes_.video().path)
        return nullptr;
    return &player;
}

SceneInfoStyle SceneEditing::shownStyle(const VideoItem &video) const
{
    SceneInfoStyle style = sceneInfoStyleOf(video, app_.preferences);
    style.inlay = player_.inlay();
    style.inlay.settings.timeDifference = video.displayTimeDifference;
    style.inlayShown = app_.actions().action(ActionId::ShowInlay).checked();
    return style;
}

std::optional<int64_t> SceneEditing::frameShown() const
{
    Player *shown = scenePlayer();
    if (!shown)
        return std::nullopt;
    // Prefers the frame actually on screen and falls back to the player's position when there is
    // none.
    return shown->shownPosition().value_or(shown->position());
}

void SceneEditing::showSelection()
{
    window_.sceneListPanel.showList(scenes_.list(), scenes_.selected());
    if (const Scene *scene = scenes_.current())
        window_.scenePanel.showScene(*scene);
    else
        window_.scenePanel.clear();
}

void SceneEditing::insertScene()
{
    const std::optional<int64_t> frame = frameShown();
    // The panels and the play range change only if the editor accepted the insert. The range is
    // read again afterwards because the selected scene's bounds may have moved.
    if (frame && scenes_.insertAt(*frame)) {
        showSelection();
        if (Player *shown = scenePlayer())
            shown->setPlayRange(scenes_.playRange().first, scenes_.playRange().last);
    }
}

void SceneEditing::deleteScene()
{
    if (!scenes_.deleteSelected())
        return;
    showSelection();
    if (Player *shown = scenePlayer())
        shown->setPlayRange(scenes_.playRange().first, scenes_.playRange().last);
}

void SceneEditing::chooseScenePicture()
{
    const std::optional<int64_t> frame = frameShown();
    // Unlike insert and delete, this action works only while the editor is open.
    if (editing_ && frame && scenes_.choosePicture(*frame))
        showSelection();
}

void SceneEditing::saveScnFile()
{
    QString error;
    if (scenes_.hasVideo() && !scenes_.save(&error))
        app_.user().showError(error);
    // The actions are refreshed even after a failed save, so they reflect the editor's state
    // whether or not the save succeeded.
    window_.refreshActions();
}

void SceneEditing::openTitleEditor()
{
    if (!scenes_.current())
        return;
    // Keyed by the dialog's pointer and released in finishTitleEditor. While it is held, the
    // single-key shortcuts move to Ctrl so typing reaches the dialog.
    typingKeys_.setTaken(titleEditor_.get(), true);
    app_.actions().action(ActionId::EditTitles).setChecked(true);
    window_.refreshActions();
    titleEditor_->open(scenes_.currentTemplates());
}

void SceneEditing::finishTitleEditor(TitleEditorResult result)
{
    typingKeys_.setTaken(titleEditor_.get(), false);
    // kApply changes the selected scene, kAll changes every scene, and kAbort keeps the titles. In
    // all three cases the panels are redrawn and the action is unchecked.
    switch (result) {
    case TitleEditorResult::kApply:
        scenes_.applyTitles(titleEditor_->templates(), TitleScope::kSelected);
        break;
    case TitleEditorResult::kAll:
        scenes_.applyTitles(titleEditor_->templates(), TitleScope::kAll);
        break;
    case TitleEditorResult::kAbort:
        break;
    }
    showSelection();
    app_.actions().action(ActionId::EditTitles).setChecked(false);
    window_.refreshActions();
}

void SceneEditing::moveToScene(bool forward)
{
    Player *shown = scenePlayer();
    if (!shown)
        return;
    // Pauses before reading the position, so the seek is based on a frame that no longer moves. A
    // forward move never goes past frameCount.
    shown->pauseIfNot();
    const int64_t position = shown->position();
    shown->seekTo(forward ? nextSceneStart(scenes_.list(), position, scenes_.video().frameCount)
                          : previousSceneStart(scenes_.list(), position));
}

void SceneEditing::refreshActions()
{
    ActionList &actions = app_.actions();
    // Editing needs a video whose list is not on loan to an export.
    const bool editable = scenes_.hasVideo() && !scenes_.lent();
    for (const ActionId id : {ActionId::SaveScn, ActionId::InsertScene, ActionId::DeleteScene}) {
        Action &action = actions.action(id);
        // The result is combined with what the window's refresh already set, so this code can only
        // disable an action, never enable one.
        action.enabled = action.enabled && editable;
    }
    Action &editTitle = actions.action(ActionId::EditTitles);
    // Open, it can always be closed.
    editTitle.enabled = editTitle.enabled && editable && (scenes_.current() || editTitle.checked());
    const auto *video = dynamic_cast<const VideoItem *>(app_.activeFile().get());
    for (const ActionId id : {ActionId::NextScene, ActionId::PreviousScene}) {
        Action &action = actions.action(id);
        // Scene moves need the active file to be a video with a scene file, shown by the player as
        // the edited video.
        action.enabled = action.enabled && video && video->hasScn && scenePlayer();
    }
}
