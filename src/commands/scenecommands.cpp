#include "commands/scenecommands.h"

#include "base/localtime.h"
#include "base/textformat.h"
#include "commands/commandengine.h"
#include "scenes/durationtext.h"
#include "scenes/intervalscenes.h"
#include "scenes/scenelist.h"
#include "scenes/scnfile.h"
#include "scenes/writescntext.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>

QString ScenePositionText(int64_t frame, double fps)
{
    if (!(fps > 0) || !std::isfinite(fps))
        return QStringLiteral("??");
    const double position = static_cast<double>(std::max<int64_t>(frame, 0));
    const auto seconds = static_cast<int64_t>(std::trunc(position / fps));
    const auto frames = static_cast<int64_t>(std::trunc(position - static_cast<double>(seconds) * fps));
    return FormatText(QStringLiteral("%d:%.2d:%.2d:%.2d"), {seconds / 3600, seconds / 60 % 60, seconds % 60, frames});
}

void FillSceneTexts(TSceneClass &scene, double fps, int durationStyle)
{
    scene.StartText = ScenePositionText(scene.BeginFrame, fps);
    scene.EndText = ScenePositionText(static_cast<int64_t>(scene.EndFrame) - 1, fps);
    if (const std::optional<QString> duration = DurationText(scene.FrameCount(), fps, durationStyle))
        scene.DurationText = *duration;
}

namespace {

// The one place where the exports complete what a scene shows before writing it.
void CompleteSceneInfo(TSceneClass &scene, const TaviFichier &video, const TActionContext &context,
                       int durationStyle)
{
    if (scene.InfoLoaded)
        return;
    if (context.loadSceneInfo)
        context.loadSceneInfo(scene);
    else
        FillSceneTexts(scene, video.fps, durationStyle);
}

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

// Hands each scene of the list that has frames to write in list order, completed
// first, with progress; stops between scenes when the user aborts.
void WriteEachScene(const TaviFichier &video, TSceneList &scenes, const TActionContext &context, int durationStyle,
                    TCommandEngine &ce, const std::function<void(const TSceneClass &scene)> &write)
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
        CompleteSceneInfo(scene, video, context, durationStyle);
        write(scene);
    }
    ce.EndProgress();
}

// Runs the export over the video's scenes: the scene editor's list when it is open
// on the video, else the scene file's (as far as it reads).
void ExportSceneList(const TaviFichier &video, const TActionContext &context, TCommandEngine &ce,
                     const std::function<void(TSceneList &scenes)> &exportList)
{
    TSceneList *editorList = nullptr;
    if (context.sceneEditorList)
        ce.Synchronize([&] { editorList = context.sceneEditorList(video.path); });
    if (!editorList) {
        TSceneList fileList;
        ReadScnFile(ScnFilePath(video.path), fileList);  // a damaged file gives the scenes before the damage
        RequireScenes(fileList, "The scn file holds no scene: there is nothing to export.");
        exportList(fileList);
        return;
    }
    // The editor gets its selection and play range back whatever happened.
    std::exception_ptr failure;
    try {
        RequireScenes(*editorList, "The scene list holds no scene: there is nothing to export.");
        exportList(*editorList);
    } catch (...) {
        failure = std::current_exception();
    }
    if (context.restoreSceneEditor)
        ce.Synchronize([&] { context.restoreSceneEditor(); });
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace

void ExportScenesAsText(const TaviFichier &video, const TActionContext &context, int durationStyle,
                        TCommandEngine &ce)
{
    ExportSceneList(video, context, ce, [&](TSceneList &scenes) {
        TWriteScn_text writer(video.path);
        WriteEachScene(video, scenes, context, durationStyle, ce,
                       [&](const TSceneClass &scene) { writer.WriteScene(scene); });
    });
}

void ExportScenesToOffice(const TaviFichier &video, TOfficeFormat format, const QString &destination,
                          const TActionContext &context, int durationStyle, TCommandEngine &ce)
{
    ExportSceneList(video, context, ce, [&](TSceneList &scenes) {
        const std::unique_ptr<TOfficeWriter> writer = MakeOfficeWriter(format, {video.path, Now()}, destination);
        WriteEachScene(video, scenes, context, durationStyle, ce,
                       [&](const TSceneClass &scene) { writer->WriteScene(scene); });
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
}
