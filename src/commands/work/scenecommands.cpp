#include "commands/work/scenecommands.h"

#include "base/localtime.h"
#include "commands/engine/commandengine.h"
#include "scenes/intervalscenes.h"
#include "scenes/scenelist.h"
#include "scenes/scnfile.h"
#include "scenes/writescntext.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>

SceneContext SceneContextOf(const TaviFichier &video, const TPreferences &preferences)
{
    return {true, video.fps, video.width, video.height, preferences.formatDuree};
}

TSceneInfoStyle SceneInfoStyleOf(const TaviFichier &video, const TPreferences &preferences)
{
    TSceneInfoStyle style;
    style.datecodePattern = preferences.formatAfficherDatecode;
    style.overlay = IncrustSettingsFromPreferences(preferences);
    style.overlay.Settings.TimeDifference = video.displayTimeDifference;
    style.inlayShown = preferences.incrustOn;
    return style;
}

TSceneVideo SceneVideoOf(const TaviFichier &video, const TPreferences &preferences)
{
    TSceneVideo scenes;
    scenes.path = video.path;
    scenes.frameCount = video.frameCount;
    scenes.context = SceneContextOf(video, preferences);
    scenes.facts = {video.path, video.codec, video.imageText + video.aspectText, video.audioText, video.fps,
                    preferences.formatDuree};
    scenes.style = SceneInfoStyleOf(video, preferences);
    return scenes;
}

namespace {

// Scenes of no frame (in files written before they were refused) have nothing to show.
bool HasFrames(const TSceneEntry &entry)
{
    return entry.Scene && entry.Scene->FrameCount() > 0;
}

// Nothing is exported, not even an empty document, from a list without a scene.
void RequireScenes(const TSceneList &scenes, const char *reason)
{
    if (std::none_of(scenes.begin(), scenes.end(), HasFrames))
        throw std::runtime_error(reason);
}

// Hands each scene of the list that has frames to write in list order, its
// information read from the video first, with progress; stops between scenes when
// the user aborts.
void WriteEachScene(TSceneList &scenes, TSceneInfoSource &source, TScenePicture picture, TCommandEngine &ce,
                    const std::function<void(const TSceneClass &scene)> &write)
{
    if (scenes.empty())
        return;
    ce.StartProgress(static_cast<int>(std::min<size_t>(scenes.size(), std::numeric_limits<int>::max())));
    for (size_t i = 0; i < scenes.size(); ++i) {
        ce.SetProgress(static_cast<int>(i));
        if (ce.IsAborted())
            break;
        if (!HasFrames(scenes[i]))
            continue;
        TSceneClass &scene = *scenes[i].Scene;
        if (!scene.InfoLoaded)
            LoadSceneInfo(source, scene, picture);
        write(scene);
    }
    ce.EndProgress();
}

// Runs the export over the video's scenes: the scene editor's list when it is open
// on the video, else the scene file's (as far as it reads). Throws, writing
// nothing, when the video's frames cannot be read.
void ExportSceneList(const TaviFichier &video, const TActionContext &context, const TPreferences &preferences,
                     TCommandEngine &ce, const std::function<void(TSceneList &scenes, TSceneInfoSource &source)> &run)
{
    const SceneContext sceneContext = SceneContextOf(video, preferences);
    TSceneInfoSource source(video.path, sceneContext, SceneInfoStyleOf(video, preferences));
    if (!source.Error().isEmpty())
        throw std::runtime_error(source.Error().toStdString());
    TSceneList *editorList = nullptr;
    if (context.sceneEditorList)
        ce.Synchronize([&] { editorList = context.sceneEditorList(video.path); });
    if (!editorList) {
        TSceneList fileList;
        // Nothing is exported from a damaged file, which could list more than the video holds.
        const TScnRead read = ReadScnFile(ScnFilePath(video.path), fileList, sceneContext);
        if (const std::optional<QString> unusable = read || read.noScene ? ScenesOutsideVideo(fileList, video.frameCount)
                                                                         : std::optional<QString>(read.problem))
            throw std::runtime_error(QStringLiteral("The scene file cannot be used. %1").arg(*unusable).toStdString());
        RequireScenes(fileList, "The scn file holds no scene: there is nothing to export.");
        run(fileList, source);
        return;
    }
    // The editor gets its selection and play range back whatever happened.
    std::exception_ptr failure;
    try {
        RequireScenes(*editorList, "The scene list holds no scene: there is nothing to export.");
        run(*editorList, source);
    } catch (...) {
        failure = std::current_exception();
    }
    if (context.restoreSceneEditor)
        ce.Synchronize([&] { context.restoreSceneEditor(); });
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace

void ExportScenesAsText(const TaviFichier &video, const TActionContext &context, const TPreferences &preferences,
                        TCommandEngine &ce)
{
    ExportSceneList(video, context, preferences, ce, [&](TSceneList &scenes, TSceneInfoSource &source) {
        TWriteScn_text writer(video.path);
        WriteEachScene(scenes, source, TScenePicture::kWithout, ce,
                       [&](const TSceneClass &scene) { writer.WriteScene(scene); });
        if (const std::optional<QString> failure = writer.Close())
            throw std::runtime_error(failure->toStdString());
    });
}

void ExportScenesToOffice(const TaviFichier &video, TOfficeFormat format, const QString &destination,
                          const TActionContext &context, const TPreferences &preferences, TCommandEngine &ce)
{
    ExportSceneList(video, context, preferences, ce, [&](TSceneList &scenes, TSceneInfoSource &source) {
        const std::unique_ptr<TOfficeWriter> writer = MakeOfficeWriter(format, {video.path, Now()}, destination);
        const TScenePicture picture = writer->WithPictures() ? TScenePicture::kWith : TScenePicture::kWithout;
        WriteEachScene(scenes, source, picture, ce, [&](const TSceneClass &scene) { writer->WriteScene(scene); });
        if (const std::optional<QString> failure = writer->Finish())
            throw std::runtime_error(failure->toStdString());
    });
    if (context.openDocument)
        ce.Synchronize([&] { context.openDocument(destination); });
}

void CreateIntervalScenes(const TaviFichier &video, const QString &secondsText, TCommandEngine &ce)
{
    const int64_t sceneFrames = IntervalSceneFrames(secondsText, video.fps);
    if (sceneFrames <= 0)
        return;
    TwriteScene writer(video.path);
    ce.StartProgress(video.frameCount);
    WriteIntervalScenes(writer, video.frameCount, sceneFrames, [&](int64_t beginFrame) {
        if (ce.IsAborted())
            return false;
        ce.SetProgress(static_cast<int>(beginFrame));
        return true;
    });
    ce.EndProgress();
    if (const std::optional<QString> failure = writer.Close())
        throw std::runtime_error(failure->toStdString());
}
