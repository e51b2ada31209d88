// The main window's scene editor: the scene list of the active file, the panels that
// take the places of the list and the information panel while it is open, its
// actions, the title editor and the question about unsaved scenes.
#include "ui/window/mainwindow.h"

#include "base/paths.h"
#include "commands/work/scenecommands.h"
#include "files/item/videoitem.h"
#include "scenes/editor/scenejumps.h"
#include "ui/filelist/fileinfopanel.h"
#include "ui/filelist/filelistmodel.h"
#include "ui/player/windowplayer.h"
#include "ui/scenes/scenelistpanel.h"
#include "ui/scenes/scenepanel.h"
#include "ui/window/actionbinder.h"
#include "ui/window/windowuser.h"

#include <QListWidget>
#include <QMessageBox>
#include <QVBoxLayout>

namespace {

QString saveScenesQuestion(const QString &videoPath)
{
    return QStringLiteral("Do you want to save the scenes in the scn file associated with ") + videoPath
           + QStringLiteral("?\r\nIf no, then all changes will be lost.");
}

}  // namespace

void MainWindow::createScenePanels()
{
    // They take the places of the information panel and of the list while the editor is open.
    scenePanel_ = new ScenePanel(column_);
    scenePanel_->hide();
    auto *columnLayout = static_cast<QVBoxLayout *>(column_->layout());
    columnLayout->insertWidget(columnLayout->indexOf(info_) + 1, scenePanel_);
    sceneListPanel_ = new SceneListPanel(column_);
    sceneListPanel_->hide();
    columnLayout->addWidget(sceneListPanel_, 1);

    sceneListPanel_->onSceneChosen = [this](size_t row) { selectScene(row); };
    scenePanel_->onPictureClicked = [this] {
        const Scene *scene = scenes_.current();
        if (Player *player = scenePlayer(); player && scenesEditing_ && scene)
            player->seekTo(static_cast<int64_t>(scene->beginFrame) + scene->thumbOffset);
    };
    scenePanel_->onTitlesClicked = [this] {
        Action *editTitle = app_->actions().find(QStringLiteral("taEditerTitres"));
        if (!editTitle->checked() && editTitle->enabled)
            runAction(*editTitle);
    };

    titleEditor_ = std::make_unique<TitleEditor>(this);
    titleEditor_->preview = [this](const SceneTitles &templates) { return scenes_.preview(templates); };
    titleEditor_->onFinished = [this](TitleEditorResult result) { finishTitleEditor(result); };
}

void MainWindow::bindSceneActions()
{
    ActionList &actions = app_->actions();
    ToggleAction *edit = actions.findToggle(QStringLiteral("taEditerScenes"));
    edit->onFalseExecute = [this] { openSceneEditor(); };
    edit->onTrueExecute = [this] { closeSceneEditor(); };
    actions.findSuper(QStringLiteral("saEnregistrerScn"))->onExecute = [this] { saveScnFile(); };
    actions.findSuper(QStringLiteral("saInsererScene"))->onExecute = [this] { insertScene(); };
    actions.findSuper(QStringLiteral("saSupprimerScene"))->onExecute = [this] { deleteScene(); };
    ToggleAction *editTitle = actions.findToggle(QStringLiteral("taEditerTitres"));
    editTitle->onFalseExecute = [this] { openTitleEditor(); };
    editTitle->onTrueExecute = [this] { titleEditor_->close(); };
    actions.findSuper(QStringLiteral("saNextScene"))->onExecute = [this] { moveToScene(true); };
    actions.findSuper(QStringLiteral("saPreviousScene"))->onExecute = [this] { moveToScene(false); };
    // The toolbar "Scenes" shows only while the editor is open.
    actions.find(QStringLiteral("saBarreScenes"))->visible = false;
    syncToolBar(QStringLiteral("saBarreScenes"));

    // A file the player has just loaded plays the scene selected in it, and the moves
    // between its scenes can go.
    player_->onFileShown = [this] {
        if (scenesEditing_ && scenes_.current())
            playSelectedScene();
        refreshActions();
    };

    // An export of the active file's scenes takes the editor's list, changes included.
    app_->onSceneEditorList = [this](const QString &path) { return scenesEditing_ ? scenes_.lend(path) : nullptr; };
    app_->onRestoreSceneEditor = [this] {
        scenes_.giveBack();
        showSceneSelection();
        refreshActions();
    };
}

void MainWindow::loadScenesOf(const ListItemRef &item)
{
    const auto *video = dynamic_cast<const VideoItem *>(item.get());
    const bool sameVideo = video && scenes_.hasVideo() && scenes_.video().path == video->path;
    // The changes to the video's scenes stay as the user left them.
    if (sameVideo && scenes_.modified())
        return;
    if (!sameVideo)
        settleSceneChanges(false);
    // The same video is read again (a command may have written its scene file) and
    // keeps its selected scene.
    const std::optional<size_t> selected = sameVideo ? scenes_.selected() : std::nullopt;
    if (video && itemHasVideo(item)) {
        SceneVideo scenes = sceneVideoOf(*video, app_->preferences);
        scenes.style = shownSceneStyle(*video);
        scenes_.load(std::move(scenes));
    } else {
        scenes_.clear();
        if (scenesEditing_)
            closeSceneEditor();
    }
    if (scenesEditing_) {
        sceneListPanel_->setFileName(extractFileName(scenes_.video().path));
        if (selected && *selected < scenes_.list().size())
            scenes_.select(*selected);
        else if (!scenes_.list().empty())
            selectScene(0);
    }
    showSceneSelection();
}

void MainWindow::openSceneEditor()
{
    ToggleAction *edit = app_->actions().findToggle(QStringLiteral("taEditerScenes"));
    if (!scenes_.hasVideo())
        return;
    // The pictures show the inlay as the player shows it now.
    if (const auto *video = dynamic_cast<const VideoItem *>(app_->activeFile().get()))
        scenes_.setInfoStyle(shownSceneStyle(*video));
    sceneListPanel_->setFileName(extractFileName(scenes_.video().path));
    scenesEditing_ = true;
    showSceneSelection();
    if (!scenes_.list().empty())
        selectScene(0);
    ActionList &actions = app_->actions();
    for (const auto &[bar, shown] : {std::pair{"saBarreScenes", true}, std::pair{"saBarreListe", false}}) {
        Action *action = actions.find(QString::fromLatin1(bar));
        action->visible = action->visible || shown;
        action->setChecked(shown);
        syncToolBar(QString::fromLatin1(bar));
    }
    edit->setChecked(true);
    arrangePanels();
    applySizeLimits();
    refreshActions();
    sceneListPanel_->list().setFocus();
}

bool MainWindow::closeSceneEditor()
{
    if (!settleSceneChanges(true))
        return false;
    if (app_->actions().find(QStringLiteral("taEditerTitres"))->checked())
        titleEditor_->close();
    ActionList &actions = app_->actions();
    for (const auto &[bar, shown] : {std::pair{"saBarreScenes", false}, std::pair{"saBarreListe", true}}) {
        Action *action = actions.find(QString::fromLatin1(bar));
        action->setChecked(shown);
        if (!shown)
            action->visible = false;
        syncToolBar(QString::fromLatin1(bar));
    }
    scenesEditing_ = false;
    if (Player *player = scenePlayer())
        player->setPlayRange(0, std::max(0, scenes_.video().frameCount - 1));
    actions.find(QStringLiteral("taEditerScenes"))->setChecked(false);
    arrangePanels();
    applySizeLimits();
    refreshActions();
    return true;
}

bool MainWindow::settleSceneChanges(bool mayCancel)
{
    if (!scenes_.hasVideo() || !scenes_.modified())
        return true;
    std::unique_ptr<QMessageBox> question(makeQuestionBox(this, saveScenesQuestion(scenes_.video().path), false));
    if (!mayCancel) {
        question->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        question->setEscapeButton(QMessageBox::No);
    }
    const int answer = question->exec();
    if (answer == QMessageBox::Yes) {
        QString error;
        if (scenes_.save(&error))
            return true;
        user_->showError(error);
        return !mayCancel;
    }
    if (answer == QMessageBox::No) {
        scenes_.reload();
        showSceneSelection();
        return true;
    }
    return false;
}

void MainWindow::selectScene(size_t index)
{
    if (!scenes_.select(index))
        return;
    showSceneSelection();
    playSelectedScene();
}

void MainWindow::playSelectedScene()
{
    Player *player = scenePlayer();
    const Scene *scene = scenes_.current();
    if (!player || !scene)
        return;
    const FrameRange range = scenes_.playRange();
    player->setPlayRange(range.first, range.last);
    player->seekTo(scene->beginFrame);
}

Player *MainWindow::scenePlayer() const
{
    Player &player = player_->player();
    const PlayedVideo *shown = player.currentFile();
    if (!player.built() || !shown || !scenes_.hasVideo() || shown->path != scenes_.video().path)
        return nullptr;
    return &player;
}

SceneInfoStyle MainWindow::shownSceneStyle(const VideoItem &video) const
{
    SceneInfoStyle style = sceneInfoStyleOf(video, app_->preferences);
    style.inlay = player_->inlay();
    style.inlay.settings.timeDifference = video.displayTimeDifference;
    style.inlayShown = app_->actions().find(QStringLiteral("taAfficherIncrustation"))->checked();
    return style;
}

std::optional<int64_t> MainWindow::sceneFrameShown() const
{
    Player *player = scenePlayer();
    if (!player)
        return std::nullopt;
    return player->shownPosition().value_or(player->position());
}

void MainWindow::showSceneSelection()
{
    sceneListPanel_->showList(scenes_.list(), scenes_.selected());
    if (const Scene *scene = scenes_.current())
        scenePanel_->showScene(*scene);
    else
        scenePanel_->clear();
}

void MainWindow::insertScene()
{
    const std::optional<int64_t> frame = sceneFrameShown();
    if (frame && scenes_.insertAt(*frame)) {
        showSceneSelection();
        if (Player *player = scenePlayer())
            player->setPlayRange(scenes_.playRange().first, scenes_.playRange().last);
    }
}

void MainWindow::deleteScene()
{
    if (!scenes_.deleteSelected())
        return;
    showSceneSelection();
    if (Player *player = scenePlayer())
        player->setPlayRange(scenes_.playRange().first, scenes_.playRange().last);
}

void MainWindow::chooseScenePicture()
{
    const std::optional<int64_t> frame = sceneFrameShown();
    if (scenesEditing_ && frame && scenes_.choosePicture(*frame))
        showSceneSelection();
}

void MainWindow::saveScnFile()
{
    QString error;
    if (scenes_.hasVideo() && !scenes_.save(&error))
        user_->showError(error);
    refreshActions();
}

void MainWindow::openTitleEditor()
{
    if (!scenes_.current())
        return;
    typingKeys_->setTaken(titleEditor_.get(), true);
    app_->actions().find(QStringLiteral("taEditerTitres"))->setChecked(true);
    binder_->sync();
    titleEditor_->open(scenes_.currentTemplates());
}

void MainWindow::finishTitleEditor(TitleEditorResult result)
{
    typingKeys_->setTaken(titleEditor_.get(), false);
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
    showSceneSelection();
    app_->actions().find(QStringLiteral("taEditerTitres"))->setChecked(false);
    refreshActions();
}

void MainWindow::moveToScene(bool forward)
{
    Player *player = scenePlayer();
    if (!player)
        return;
    player->pauseIfNot();
    const int64_t position = player->position();
    player->seekTo(forward ? nextSceneStart(scenes_.list(), position, scenes_.video().frameCount)
                           : previousSceneStart(scenes_.list(), position));
}

void MainWindow::refreshSceneActions()
{
    ActionList &actions = app_->actions();
    const bool editable = scenes_.hasVideo() && !scenes_.lent();
    for (const char *name : {"saEnregistrerScn", "saInsererScene", "saSupprimerScene"}) {
        Action *action = actions.find(QString::fromLatin1(name));
        action->enabled = action->enabled && editable;
    }
    Action *editTitle = actions.find(QStringLiteral("taEditerTitres"));
    // Open, it can always be closed.
    editTitle->enabled = editTitle->enabled && editable && (scenes_.current() || editTitle->checked());
    const auto *video = dynamic_cast<const VideoItem *>(app_->activeFile().get());
    for (const char *name : {"saNextScene", "saPreviousScene"}) {
        Action *action = actions.find(QString::fromLatin1(name));
        action->enabled = action->enabled && video && video->hasScn && scenePlayer();
    }
}
