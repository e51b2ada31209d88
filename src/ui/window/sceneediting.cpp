// The main window's scene editor: the scene list of the active file, the panels that
// take the places of the list and the information panel while it is open, its
// actions, the title editor and the question about unsaved scenes.
#include "ui/window/mainwindow.h"

#include "base/paths.h"
#include "commands/work/scenecommands.h"
#include "files/item/avifichier.h"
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

QString SaveScenesQuestion(const QString &videoPath)
{
    return QStringLiteral("Do you want to save the scenes in the scn file associated with ") + videoPath
           + QStringLiteral("?\r\nIf no, then all changes will be lost.");
}

}  // namespace

void TUIForm::CreateScenePanels()
{
    // They take the places of the information panel and of the list while the editor is open.
    scenePanel_ = new TScenePanel(column_);
    scenePanel_->hide();
    auto *columnLayout = static_cast<QVBoxLayout *>(column_->layout());
    columnLayout->insertWidget(columnLayout->indexOf(info_) + 1, scenePanel_);
    sceneListPanel_ = new TSceneListPanel(column_);
    sceneListPanel_->hide();
    columnLayout->addWidget(sceneListPanel_, 1);

    sceneListPanel_->OnSceneChosen = [this](size_t row) { SelectScene(row); };
    scenePanel_->OnPictureClicked = [this] {
        const TSceneClass *scene = scenes_.Current();
        if (Tviewdm *player = ScenePlayer(); player && scenesEditing_ && scene)
            player->SeekTo(static_cast<int64_t>(scene->BeginFrame) + scene->ThumbOffset);
    };
    scenePanel_->OnTitlesClicked = [this] {
        TCustomSuperAction *editTitle = app_->Actions().Find(QStringLiteral("taEditerTitres"));
        if (!editTitle->Checked() && editTitle->Enabled)
            RunAction(*editTitle);
    };

    titleEditor_ = std::make_unique<TTitleEditor>(this);
    titleEditor_->Preview = [this](const TSceneTitles &templates) { return scenes_.Preview(templates); };
    titleEditor_->OnFinished = [this](TTitleEditorResult result) { FinishTitleEditor(result); };
}

void TUIForm::BindSceneActions()
{
    TActionList &actions = app_->Actions();
    TtoggleAction *edit = actions.FindToggle(QStringLiteral("taEditerScenes"));
    edit->OnFalseExecute = [this] { OpenSceneEditor(); };
    edit->OnTrueExecute = [this] { CloseSceneEditor(); };
    actions.FindSuper(QStringLiteral("saEnregistrerScn"))->OnExecute = [this] { SaveScnFile(); };
    actions.FindSuper(QStringLiteral("saInsererScene"))->OnExecute = [this] { InsertScene(); };
    actions.FindSuper(QStringLiteral("saSupprimerScene"))->OnExecute = [this] { DeleteScene(); };
    TtoggleAction *editTitle = actions.FindToggle(QStringLiteral("taEditerTitres"));
    editTitle->OnFalseExecute = [this] { OpenTitleEditor(); };
    editTitle->OnTrueExecute = [this] { titleEditor_->close(); };
    actions.FindSuper(QStringLiteral("saNextScene"))->OnExecute = [this] { MoveToScene(true); };
    actions.FindSuper(QStringLiteral("saPreviousScene"))->OnExecute = [this] { MoveToScene(false); };
    // The toolbar "Scenes" shows only while the editor is open.
    actions.Find(QStringLiteral("saBarreScenes"))->Visible = false;
    SyncToolBar(QStringLiteral("saBarreScenes"));

    // A file the player has just loaded plays the scene selected in it, and the moves
    // between its scenes can go.
    player_->OnFileShown = [this] {
        if (scenesEditing_ && scenes_.Current())
            PlaySelectedScene();
        RefreshActions();
    };

    // An export of the active file's scenes takes the editor's list, changes included.
    app_->OnSceneEditorList = [this](const QString &path) { return scenesEditing_ ? scenes_.Lend(path) : nullptr; };
    app_->OnRestoreSceneEditor = [this] {
        scenes_.GiveBack();
        ShowSceneSelection();
        RefreshActions();
    };
}

void TUIForm::LoadScenesOf(const TFichierRef &item)
{
    const auto *video = dynamic_cast<const TaviFichier *>(item.get());
    const bool sameVideo = video && scenes_.HasVideo() && scenes_.Video().path == video->path;
    // The changes to the video's scenes stay as the user left them.
    if (sameVideo && scenes_.Modified())
        return;
    if (!sameVideo)
        SettleSceneChanges(false);
    // The same video is read again (a command may have written its scene file) and
    // keeps its selected scene.
    const std::optional<size_t> selected = sameVideo ? scenes_.Selected() : std::nullopt;
    if (video && ItemHasVideo(item)) {
        TSceneVideo scenes = SceneVideoOf(*video, app_->Preferences);
        scenes.style = ShownSceneStyle(*video);
        scenes_.Load(std::move(scenes));
    } else {
        scenes_.Clear();
        if (scenesEditing_)
            CloseSceneEditor();
    }
    if (scenesEditing_) {
        sceneListPanel_->SetFileName(ExtractFileName(scenes_.Video().path));
        if (selected && *selected < scenes_.List().size())
            scenes_.Select(*selected);
        else if (!scenes_.List().empty())
            SelectScene(0);
    }
    ShowSceneSelection();
}

void TUIForm::OpenSceneEditor()
{
    TtoggleAction *edit = app_->Actions().FindToggle(QStringLiteral("taEditerScenes"));
    if (!scenes_.HasVideo())
        return;
    // The pictures show the inlay as the player shows it now.
    if (const auto *video = dynamic_cast<const TaviFichier *>(app_->ActiveFile().get()))
        scenes_.SetInfoStyle(ShownSceneStyle(*video));
    sceneListPanel_->SetFileName(ExtractFileName(scenes_.Video().path));
    scenesEditing_ = true;
    ShowSceneSelection();
    if (!scenes_.List().empty())
        SelectScene(0);
    TActionList &actions = app_->Actions();
    for (const auto &[bar, shown] : {std::pair{"saBarreScenes", true}, std::pair{"saBarreListe", false}}) {
        TCustomSuperAction *action = actions.Find(QString::fromLatin1(bar));
        action->Visible = action->Visible || shown;
        action->SetChecked(shown);
        SyncToolBar(QString::fromLatin1(bar));
    }
    edit->SetChecked(true);
    ArrangePanels();
    ApplySizeLimits();
    RefreshActions();
    sceneListPanel_->List().setFocus();
}

bool TUIForm::CloseSceneEditor()
{
    if (!SettleSceneChanges(true))
        return false;
    if (app_->Actions().Find(QStringLiteral("taEditerTitres"))->Checked())
        titleEditor_->close();
    TActionList &actions = app_->Actions();
    for (const auto &[bar, shown] : {std::pair{"saBarreScenes", false}, std::pair{"saBarreListe", true}}) {
        TCustomSuperAction *action = actions.Find(QString::fromLatin1(bar));
        action->SetChecked(shown);
        if (!shown)
            action->Visible = false;
        SyncToolBar(QString::fromLatin1(bar));
    }
    scenesEditing_ = false;
    if (Tviewdm *player = ScenePlayer())
        player->SetPlayRange(0, std::max(0, scenes_.Video().frameCount - 1));
    actions.Find(QStringLiteral("taEditerScenes"))->SetChecked(false);
    ArrangePanels();
    ApplySizeLimits();
    RefreshActions();
    return true;
}

bool TUIForm::SettleSceneChanges(bool mayCancel)
{
    if (!scenes_.HasVideo() || !scenes_.Modified())
        return true;
    std::unique_ptr<QMessageBox> question(MakeQuestionBox(this, SaveScenesQuestion(scenes_.Video().path), false));
    if (!mayCancel) {
        question->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        question->setEscapeButton(QMessageBox::No);
    }
    const int answer = question->exec();
    if (answer == QMessageBox::Yes) {
        QString error;
        if (scenes_.Save(&error))
            return true;
        user_->ShowError(error);
        return !mayCancel;
    }
    if (answer == QMessageBox::No) {
        scenes_.Reload();
        ShowSceneSelection();
        return true;
    }
    return false;
}

void TUIForm::SelectScene(size_t index)
{
    if (!scenes_.Select(index))
        return;
    ShowSceneSelection();
    PlaySelectedScene();
}

void TUIForm::PlaySelectedScene()
{
    Tviewdm *player = ScenePlayer();
    const TSceneClass *scene = scenes_.Current();
    if (!player || !scene)
        return;
    const TFrameRange range = scenes_.PlayRange();
    player->SetPlayRange(range.first, range.last);
    player->SeekTo(scene->BeginFrame);
}

Tviewdm *TUIForm::ScenePlayer() const
{
    Tviewdm &player = player_->Player();
    const TPlayedVideo *shown = player.CurrentFile();
    if (!player.Built() || !shown || !scenes_.HasVideo() || shown->path != scenes_.Video().path)
        return nullptr;
    return &player;
}

TSceneInfoStyle TUIForm::ShownSceneStyle(const TaviFichier &video) const
{
    TSceneInfoStyle style = SceneInfoStyleOf(video, app_->Preferences);
    style.overlay = player_->Overlay();
    style.overlay.Settings.TimeDifference = video.displayTimeDifference;
    style.inlayShown = app_->Actions().Find(QStringLiteral("taAfficherIncrustation"))->Checked();
    return style;
}

std::optional<int64_t> TUIForm::SceneFrameShown() const
{
    Tviewdm *player = ScenePlayer();
    if (!player)
        return std::nullopt;
    return player->ShownPosition().value_or(player->Position());
}

void TUIForm::ShowSceneSelection()
{
    sceneListPanel_->ShowList(scenes_.List(), scenes_.Selected());
    if (const TSceneClass *scene = scenes_.Current())
        scenePanel_->ShowScene(*scene);
    else
        scenePanel_->Clear();
}

void TUIForm::InsertScene()
{
    const std::optional<int64_t> frame = SceneFrameShown();
    if (frame && scenes_.InsertAt(*frame)) {
        ShowSceneSelection();
        if (Tviewdm *player = ScenePlayer())
            player->SetPlayRange(scenes_.PlayRange().first, scenes_.PlayRange().last);
    }
}

void TUIForm::DeleteScene()
{
    if (!scenes_.DeleteSelected())
        return;
    ShowSceneSelection();
    if (Tviewdm *player = ScenePlayer())
        player->SetPlayRange(scenes_.PlayRange().first, scenes_.PlayRange().last);
}

void TUIForm::ChooseScenePicture()
{
    const std::optional<int64_t> frame = SceneFrameShown();
    if (scenesEditing_ && frame && scenes_.ChoosePicture(*frame))
        ShowSceneSelection();
}

void TUIForm::SaveScnFile()
{
    QString error;
    if (scenes_.HasVideo() && !scenes_.Save(&error))
        user_->ShowError(error);
    RefreshActions();
}

void TUIForm::OpenTitleEditor()
{
    if (!scenes_.Current())
        return;
    typingKeys_->SetTaken(titleEditor_.get(), true);
    app_->Actions().Find(QStringLiteral("taEditerTitres"))->SetChecked(true);
    binder_->Sync();
    titleEditor_->Open(scenes_.CurrentTemplates());
}

void TUIForm::FinishTitleEditor(TTitleEditorResult result)
{
    typingKeys_->SetTaken(titleEditor_.get(), false);
    switch (result) {
    case TTitleEditorResult::kApply:
        scenes_.ApplyTitles(titleEditor_->Templates(), TTitleScope::kSelected);
        break;
    case TTitleEditorResult::kAll:
        scenes_.ApplyTitles(titleEditor_->Templates(), TTitleScope::kAll);
        break;
    case TTitleEditorResult::kAbort:
        break;
    }
    ShowSceneSelection();
    app_->Actions().Find(QStringLiteral("taEditerTitres"))->SetChecked(false);
    RefreshActions();
}

void TUIForm::MoveToScene(bool forward)
{
    Tviewdm *player = ScenePlayer();
    if (!player)
        return;
    player->PauseIfNot();
    const int64_t position = player->Position();
    player->SeekTo(forward ? NextSceneStart(scenes_.List(), position, scenes_.Video().frameCount)
                           : PreviousSceneStart(scenes_.List(), position));
}

void TUIForm::RefreshSceneActions()
{
    TActionList &actions = app_->Actions();
    const bool editable = scenes_.HasVideo() && !scenes_.Lent();
    for (const char *name : {"saEnregistrerScn", "saInsererScene", "saSupprimerScene"}) {
        TCustomSuperAction *action = actions.Find(QString::fromLatin1(name));
        action->Enabled = action->Enabled && editable;
    }
    TCustomSuperAction *editTitle = actions.Find(QStringLiteral("taEditerTitres"));
    // Open, it can always be closed.
    editTitle->Enabled = editTitle->Enabled && editable && (scenes_.Current() || editTitle->Checked());
    const auto *video = dynamic_cast<const TaviFichier *>(app_->ActiveFile().get());
    for (const char *name : {"saNextScene", "saPreviousScene"}) {
        TCustomSuperAction *action = actions.Find(QString::fromLatin1(name));
        action->Enabled = action->Enabled && video && video->hasScn && ScenePlayer();
    }
}
