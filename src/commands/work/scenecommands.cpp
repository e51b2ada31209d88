#include "commands/work/scenecommands.h"

#include "commands/engine/commandengine.h"
#include "scenes/intervalscenes.h"
#include "scenes/scenelist.h"
#include "scenes/scnfile.h"
#include "scenes/writescntext.h"

#include <algorithm>
#include <exception>
#include <limits>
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

namespace {

void WriteScenes(const TaviFichier &video, TSceneList &scenes, TSceneInfoSource &source, TCommandEngine &ce)
{
    TWriteScn_text writer(video.path);
    if (scenes.empty())
        return;
    ce.StartProgress(static_cast<int>(std::min<size_t>(scenes.size(), std::numeric_limits<int>::max())));
    for (size_t i = 0; i < scenes.size(); ++i) {
        ce.SetProgress(static_cast<int>(i));
        if (ce.IsAborted())
            break;
        TSceneClass &scene = *scenes[i].Scene;
        if (!scene.InfoLoaded)
            LoadSceneInfo(source, scene, TScenePicture::kWithout);
        writer.WriteScene(scene);
    }
    ce.EndProgress();
}

}  // namespace

void ExportScenesAsText(const TaviFichier &video, const TActionContext &context, const TPreferences &preferences,
                        TCommandEngine &ce)
{
    const SceneContext scenes = SceneContextOf(video, preferences);
    TSceneInfoSource source(video.path, scenes, SceneInfoStyleOf(video, preferences));
    if (!source.Error().isEmpty())
        throw std::runtime_error(source.Error().toStdString());
    TSceneList *editorList = nullptr;
    if (context.sceneEditorList)
        ce.Synchronize([&] { editorList = context.sceneEditorList(video.path); });
    if (!editorList) {
        TSceneList fileList;
        ReadScnFile(ScnFilePath(video.path), fileList, scenes);  // a damaged file gives the scenes before the damage
        WriteScenes(video, fileList, source, ce);
        return;
    }
    // The editor gets its selection and play range back whatever happened.
    std::exception_ptr failure;
    try {
        WriteScenes(video, *editorList, source, ce);
    } catch (...) {
        failure = std::current_exception();
    }
    if (context.restoreSceneEditor)
        ce.Synchronize([&] { context.restoreSceneEditor(); });
    if (failure)
        std::rethrow_exception(failure);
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
}
