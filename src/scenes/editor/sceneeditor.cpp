#include "scenes/editor/sceneeditor.h"

#include "scenes/durationtext.h"
#include "scenes/scnfile.h"

#include <algorithm>
#include <utility>

namespace {

// A title and a subtitle are stored as one text with a line break, in a field of
// kMaxScnStringChars characters.
constexpr qsizetype kMaxTitleChars = kMaxScnStringChars - 2;

bool NamesSceneValue(const QString &text)
{
    return text.contains(QStringLiteral("%D"), Qt::CaseInsensitive)
           || text.contains(QStringLiteral("%T"), Qt::CaseInsensitive);
}

}  // namespace

void TSceneEditor::Load(TSceneVideo video)
{
    if (lent_) {
        loadPending_ = true;
        pendingVideo_ = std::move(video);
        return;
    }
    source_.reset();
    video_ = std::move(video);
    LoadScenes(video_->path, video_->frameCount, list_, video_->context);
    selected_.reset();
    modified_ = false;
}

void TSceneEditor::Clear()
{
    if (lent_) {
        loadPending_ = true;
        pendingVideo_.reset();
        return;
    }
    source_.reset();
    video_.reset();
    list_.clear();
    selected_.reset();
    modified_ = false;
}

void TSceneEditor::Reload()
{
    if (video_)
        Load(*video_);
}

void TSceneEditor::SetInfoStyle(TSceneInfoStyle style)
{
    if (!video_ || lent_)
        return;
    video_->style = std::move(style);
    source_.reset();
}

TSceneInfoSource &TSceneEditor::Source()
{
    if (!source_)
        source_ = std::make_unique<TSceneInfoSource>(video_->path, video_->context, video_->style);
    return *source_;
}

const TSceneClass *TSceneEditor::Current() const
{
    return selected_ ? list_[*selected_].Scene.get() : nullptr;
}

bool TSceneEditor::Select(size_t index)
{
    if (lent_ || index >= list_.size())
        return false;
    selected_ = index;
    TSceneClass &scene = *list_[index].Scene;
    scene.Number = static_cast<int32_t>(index + 1);
    if (!scene.InfoLoaded)
        LoadSceneInfo(Source(), scene);
    return true;
}

TFrameRange TSceneEditor::PlayRange() const
{
    if (const TSceneClass *scene = Current())
        return {scene->BeginFrame, std::max<int64_t>(scene->BeginFrame, static_cast<int64_t>(scene->EndFrame) - 1)};
    return {0, video_ ? std::max<int64_t>(0, video_->frameCount - 1) : 0};
}

void TSceneEditor::ToTemplates()
{
    for (TSceneEntry &entry : list_) {
        TSceneClass &scene = *entry.Scene;
        scene.Title = TitleToTemplate(scene.Title, scene, video_->facts);
        scene.Subtitle = TitleToTemplate(scene.Subtitle, scene, video_->facts);
    }
}

void TSceneEditor::Renumber()
{
    for (size_t i = 0; i < list_.size(); ++i) {
        TSceneClass &scene = *list_[i].Scene;
        scene.Number = static_cast<int32_t>(i + 1);
        // A scene never shown has no texts yet; its frames give the ones its titles need.
        if (!scene.InfoLoaded && (NamesSceneValue(scene.Title) || NamesSceneValue(scene.Subtitle)))
            LoadSceneInfo(Source(), scene, TScenePicture::kWithout);
        scene.Title = TemplateToTitle(scene.Title, scene, video_->facts);
        scene.Subtitle = TemplateToTitle(scene.Subtitle, scene, video_->facts);
        FitTitles(scene);
        list_[i].Caption = SceneCaption(scene);
    }
}

void TSceneEditor::FitTitles(TSceneClass &scene) const
{
    scene.Title.truncate(kMaxTitleChars);
    scene.Subtitle.truncate(kMaxTitleChars - scene.Title.size());
}

void TSceneEditor::RecomputeLength(TSceneClass &scene) const
{
    if (const std::optional<QString> text = DurationText(scene.FrameCount(), video_->context.fps, video_->context.durationStyle))
        scene.DurationText = *text;
    scene.EndText = ScenePositionText(static_cast<int64_t>(scene.EndFrame) - 1, video_->context.fps);
}

bool TSceneEditor::InsertAt(int64_t frame)
{
    if (lent_ || !video_)
        return false;
    const auto found = std::find_if(list_.begin(), list_.end(), [frame](const TSceneEntry &entry) {
        return entry.Scene->BeginFrame < frame && frame < entry.Scene->EndFrame;
    });
    if (found == list_.end())
        return false;
    const auto index = static_cast<size_t>(found - list_.begin());
    ToTemplates();
    TSceneClass &shortened = *list_[index].Scene;
    const auto split = static_cast<int32_t>(frame);
    auto added = std::make_unique<TSceneClass>(split, shortened.EndFrame, video_->context);
    shortened.EndFrame = split;
    RecomputeLength(shortened);
    LoadSceneInfo(Source(), *added);
    added->Title = shortened.Title + QStringLiteral(" <<");
    added->Subtitle = shortened.Subtitle;
    list_.insert(list_.begin() + static_cast<std::ptrdiff_t>(index) + 1, {QString(), std::move(added)});
    Renumber();
    modified_ = true;
    Select(index + 1);
    return true;
}

bool TSceneEditor::DeleteSelected()
{
    if (lent_ || !selected_ || *selected_ == 0)
        return false;
    const size_t index = *selected_;
    ToTemplates();
    TSceneClass &previous = *list_[index - 1].Scene;
    // An entry of no frame (the error entry of a damaged file) takes nothing away
    // from the scene before it.
    previous.EndFrame = std::max(previous.EndFrame, list_[index].Scene->EndFrame);
    RecomputeLength(previous);
    list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(index));
    selected_.reset();
    Renumber();
    modified_ = true;
    Select(index - 1);
    return true;
}

bool TSceneEditor::ChoosePicture(int64_t frame)
{
    if (lent_ || !selected_)
        return false;
    TSceneClass &scene = *list_[*selected_].Scene;
    if (frame < scene.BeginFrame || frame >= scene.EndFrame)
        return false;
    scene.ThumbOffset = static_cast<int32_t>(frame - scene.BeginFrame);
    LoadSceneInfo(Source(), scene);
    modified_ = true;
    return true;
}

TSceneTitles TSceneEditor::CurrentTemplates() const
{
    const TSceneClass *scene = Current();
    if (!scene)
        return {};
    return {TitleToTemplate(scene->Title, *scene, video_->facts), TitleToTemplate(scene->Subtitle, *scene, video_->facts)};
}

TSceneTitles TSceneEditor::Preview(const TSceneTitles &templates) const
{
    const TSceneClass *scene = Current();
    if (!scene)
        return templates;
    return {TemplateToTitle(templates.Title, *scene, video_->facts),
            TemplateToTitle(templates.Subtitle, *scene, video_->facts)};
}

void TSceneEditor::ApplyTitles(const TSceneTitles &templates, TTitleScope scope)
{
    if (lent_ || !video_ || (scope == TTitleScope::kSelected && !selected_))
        return;
    for (size_t i = 0; i < list_.size(); ++i) {
        if (scope == TTitleScope::kSelected && i != *selected_)
            continue;
        TSceneClass &scene = *list_[i].Scene;
        if (!scene.InfoLoaded)
            LoadSceneInfo(Source(), scene, TScenePicture::kWithout);
        scene.Title = TemplateToTitle(templates.Title, scene, video_->facts);
        scene.Subtitle = TemplateToTitle(templates.Subtitle, scene, video_->facts);
        FitTitles(scene);
        list_[i].Caption = SceneCaption(scene);
    }
    modified_ = true;
}

bool TSceneEditor::Save(QString *error)
{
    if (!video_)
        return false;
    if (!SaveScenes(video_->path, list_, error))
        return false;
    modified_ = false;
    return true;
}

TSceneList *TSceneEditor::Lend(const QString &videoPath)
{
    if (!video_ || video_->path != videoPath)
        return nullptr;
    lent_ = true;
    return &list_;
}

void TSceneEditor::GiveBack()
{
    lent_ = false;
    if (!loadPending_)
        return;
    loadPending_ = false;
    if (std::optional<TSceneVideo> video = std::exchange(pendingVideo_, std::nullopt))
        Load(std::move(*video));
    else
        Clear();
}
