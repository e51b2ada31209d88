/*
 * Keeps one video's scene list editable. load fills the list from the scene file. select reads a
 * scene's texts and picture on first selection, through an info source that is opened on demand.
 * insertAt, deleteSelected, choosePicture and applyTitles change the list and set the modified
 * flag, which save clears once the file is written. insertAt and deleteSelected first turn every
 * title into its template, then change the list, and renumber expands the templates again with the
 * new numbers. While lend has handed the list out, the editing calls return without a change, and
 * a load or clear asked for in that time is stored until giveBack runs it.
 */
#include "scenes/editor/sceneeditor.h"

#include "scenes/durationtext.h"
#include "scenes/scnfile.h"

#include <algorithm>
#include <utility>

namespace {

// A title and a subtitle are stored as one text with a line break, in a field of
// kMaxScnStringChars characters.
constexpr qsizetype kMaxTitleChars = kMaxScnStringChars - 2;

// A %D or %T value comes from the scene's frames, so a title naming one needs the scene's info
// loaded before it can be expanded.
bool namesSceneValue(const QString &text)
{
    return text.contains(QStringLiteral("%D"), Qt::CaseInsensitive)
           || text.contains(QStringLiteral("%T"), Qt::CaseInsensitive);
}

}  // namespace

void SceneEditor::load(SceneVideo video)
{
    // The video is only remembered; giveBack loads it, and a later load or clear replaces this
    // request.
    if (lent_) {
        loadPending_ = true;
        pendingVideo_ = std::move(video);
        return;
    }
    // The info source was opened for the old video's path and style, so it is dropped and reopened
    // on the next read.
    source_.reset();
    video_ = std::move(video);
    loadScenes(video_->path, video_->frameCount, list_, video_->context);
    // An old selection would index into the previous list, so nothing is selected after a load.
    selected_.reset();
    modified_ = false;
}

void SceneEditor::clear()
{
    if (lent_) {
        loadPending_ = true;
        // An empty pendingVideo_ with loadPending_ set tells giveBack to clear.
        pendingVideo_.reset();
        return;
    }
    source_.reset();
    video_.reset();
    list_.clear();
    selected_.reset();
    modified_ = false;
}

void SceneEditor::reload()
{
    // Loads a copy of the current video, so the scenes come from the file again and every unsaved
    // change is lost.
    if (video_)
        load(*video_);
}

void SceneEditor::setInfoStyle(SceneInfoStyle style)
{
    // Scenes already read keep their pictures; only reads after the reset use the new style.
    if (!video_ || lent_)
        return;
    video_->style = std::move(style);
    source_.reset();
}

SceneInfoSource &SceneEditor::source()
{
    // Opened on first use, so no frame is read until a scene needs one; it requires a video.
    if (!source_)
        source_ = std::make_unique<SceneInfoSource>(video_->path, video_->context, video_->style);
    return *source_;
}

const Scene *SceneEditor::current() const
{
    return selected_ ? list_[*selected_].scene.get() : nullptr;
}

bool SceneEditor::select(size_t index)
{
    if (lent_ || index >= list_.size())
        return false;
    selected_ = index;
    Scene &scene = *list_[index].scene;
    // The number follows the place at each selection, so %N is right even before a renumber.
    scene.number = static_cast<int32_t>(index + 1);
    if (!scene.infoLoaded)
        loadSceneInfo(source(), scene);
    return true;
}

FrameRange SceneEditor::playRange() const
{
    // endFrame is exclusive: scene [100, 250) plays frames 100 to 249, and an empty scene plays
    // only its first frame.
    if (const Scene *scene = current())
        return {scene->beginFrame, std::max<int64_t>(scene->beginFrame, static_cast<int64_t>(scene->endFrame) - 1)};
    // Without a video, or with a video of no frames, the range is {0, 0}.
    return {0, video_ ? std::max<int64_t>(0, video_->frameCount - 1) : 0};
}

void SceneEditor::toTemplates()
{
    // Uses each scene's current number, so it must run before the list changes, or a number that
    // has moved would no longer match.
    for (SceneEntry &entry : list_) {
        Scene &scene = *entry.scene;
        scene.title = titleToTemplate(scene.title, scene, video_->facts);
        scene.subtitle = titleToTemplate(scene.subtitle, scene, video_->facts);
    }
}

void SceneEditor::renumber()
{
    for (size_t i = 0; i < list_.size(); ++i) {
        Scene &scene = *list_[i].scene;
        // The number is set first, because templateToTitle fills %N from it.
        scene.number = static_cast<int32_t>(i + 1);
        // A scene never shown has no texts yet; its frames give the ones its titles need.
        if (!scene.infoLoaded && (namesSceneValue(scene.title) || namesSceneValue(scene.subtitle)))
            loadSceneInfo(source(), scene, ScenePicture::kWithout);
        scene.title = templateToTitle(scene.title, scene, video_->facts);
        scene.subtitle = templateToTitle(scene.subtitle, scene, video_->facts);
        // Expanding can lengthen a title past the file's field, so the titles are cut after
        // expansion.
        fitTitles(scene);
        list_[i].caption = sceneCaption(scene);
    }
}

void SceneEditor::fitTitles(Scene &scene) const
{
    // The title keeps up to kMaxTitleChars and the subtitle gets what is left, so a title of full
    // length leaves the subtitle empty.
    scene.title.truncate(kMaxTitleChars);
    scene.subtitle.truncate(kMaxTitleChars - scene.title.size());
}

void SceneEditor::recomputeLength(Scene &scene) const
{
    // For a style that is none of the three, the old duration text stays; the end text shows the
    // last frame, endFrame - 1.
    if (const std::optional<QString> text = durationText(scene.frameCount(), video_->context.fps, video_->context.durationStyle))
        scene.durationText = *text;
    scene.endText = scenePositionText(static_cast<int64_t>(scene.endFrame) - 1, video_->context.fps);
}

bool SceneEditor::insertAt(int64_t frame)
{
    if (lent_ || !video_)
        return false;
    // Only a frame strictly inside a scene splits it: for [100, 250), frame 100 gives false and
    // frame 180 gives [100, 180) and [180, 250).
    const auto found = std::find_if(list_.begin(), list_.end(), [frame](const SceneEntry &entry) {
        return entry.scene->beginFrame < frame && frame < entry.scene->endFrame;
    });
    if (found == list_.end())
        return false;
    const auto index = static_cast<size_t>(found - list_.begin());
    // Templates are taken while the numbers are still the old ones, so renumber can give %N the
    // new numbers.
    toTemplates();
    Scene &shortened = *list_[index].scene;
    const auto split = static_cast<int32_t>(frame);
    auto added = std::make_unique<Scene>(split, shortened.endFrame, video_->context);
    shortened.endFrame = split;
    recomputeLength(shortened);
    // The new scene's texts and picture are read now, because it is selected below.
    loadSceneInfo(source(), *added);
    // The copied template gets " <<" and is expanded by renumber.
    added->title = shortened.title + QStringLiteral(" <<");
    added->subtitle = shortened.subtitle;
    list_.insert(list_.begin() + static_cast<std::ptrdiff_t>(index) + 1, {QString(), std::move(added)});
    renumber();
    modified_ = true;
    // Selected after renumber, so its number is already index + 2.
    select(index + 1);
    return true;
}

bool SceneEditor::deleteSelected()
{
    // The first scene has no scene before it to merge into.
    if (lent_ || !selected_ || *selected_ == 0)
        return false;
    const size_t index = *selected_;
    toTemplates();
    Scene &previous = *list_[index - 1].scene;
    // An entry of no frame (the error entry of a damaged file) takes nothing away
    // from the scene before it.
    previous.endFrame = std::max(previous.endFrame, list_[index].scene->endFrame);
    recomputeLength(previous);
    list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(index));
    selected_.reset();
    renumber();
    modified_ = true;
    // The merged scene, now at index - 1, becomes the selection.
    select(index - 1);
    return true;
}

bool SceneEditor::choosePicture(int64_t frame)
{
    if (lent_ || !selected_)
        return false;
    Scene &scene = *list_[*selected_].scene;
    // endFrame is exclusive, so the last valid frame is endFrame - 1.
    if (frame < scene.beginFrame || frame >= scene.endFrame)
        return false;
    // Stored as an offset from the scene's first frame; loadSceneInfo then reads the picture again
    // from that frame.
    scene.thumbOffset = static_cast<int32_t>(frame - scene.beginFrame);
    loadSceneInfo(source(), scene);
    modified_ = true;
    return true;
}

SceneTitles SceneEditor::currentTemplates() const
{
    const Scene *scene = current();
    if (!scene)
        return {};
    return {titleToTemplate(scene->title, *scene, video_->facts), titleToTemplate(scene->subtitle, *scene, video_->facts)};
}

SceneTitles SceneEditor::preview(const SceneTitles &templates) const
{
    const Scene *scene = current();
    // Without a selection the templates are returned unexpanded.
    if (!scene)
        return templates;
    return {templateToTitle(templates.title, *scene, video_->facts),
            templateToTitle(templates.subtitle, *scene, video_->facts)};
}

void SceneEditor::applyTitles(const SceneTitles &templates, TitleScope scope)
{
    if (lent_ || !video_ || (scope == TitleScope::kSelected && !selected_))
        return;
    for (size_t i = 0; i < list_.size(); ++i) {
        if (scope == TitleScope::kSelected && i != *selected_)
            continue;
        Scene &scene = *list_[i].scene;
        // Only the texts are read, without the picture, so %D and %T have values.
        if (!scene.infoLoaded)
            loadSceneInfo(source(), scene, ScenePicture::kWithout);
        scene.title = templateToTitle(templates.title, scene, video_->facts);
        scene.subtitle = templateToTitle(templates.subtitle, scene, video_->facts);
        fitTitles(scene);
        list_[i].caption = sceneCaption(scene);
    }
    // Set even when the new titles equal the old ones.
    modified_ = true;
}

bool SceneEditor::save(QString *error)
{
    if (!video_)
        return false;
    // On failure the flag stays set, so the changes remain unsaved.
    if (!saveScenes(video_->path, list_, error))
        return false;
    modified_ = false;
    return true;
}

SceneList *SceneEditor::lend(const QString &videoPath)
{
    // Only the video the export names is lent; for any other path lent_ stays false.
    if (!video_ || video_->path != videoPath)
        return nullptr;
    lent_ = true;
    return &list_;
}

void SceneEditor::giveBack()
{
    lent_ = false;
    if (!loadPending_)
        return;
    loadPending_ = false;
    // exchange empties pendingVideo_ before load runs, since lent_ is already false and load then
    // works at once; no stored video means the request was a clear.
    if (std::optional<SceneVideo> video = std::exchange(pendingVideo_, std::nullopt))
        load(std::move(*video));
    else
        clear();
}
