#include "commands/work/scenecommands.h"

#include "base/localtime.h"
#include "commands/engine/commandengine.h"
#include "scenes/intervalscenes.h"
#include "scenes/scenelist.h"
#include "scenes/scnfile.h"
#include "scenes/scenetextwriter.h"

#include <QCoreApplication>

#include <algorithm>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>

SceneContext sceneContextOf(const VideoItem &video, const Preferences &preferences)
{
    return {true, video.fps, video.width, video.height, preferences.formatDuration};
}

SceneInfoStyle sceneInfoStyleOf(const VideoItem &video, const Preferences &preferences)
{
    SceneInfoStyle style;
    style.datecodePattern = preferences.formatDisplayDatecode;
    style.inlay = inlaySettingsFromPreferences(preferences);
    style.inlay.settings.timeDifference = video.displayTimeDifference;
    style.inlayShown = preferences.inlayOn;
    return style;
}

SceneVideo sceneVideoOf(const VideoItem &video, const Preferences &preferences)
{
    SceneVideo scenes;
    scenes.path = video.path;
    scenes.frameCount = video.frameCount;
    scenes.context = sceneContextOf(video, preferences);
    scenes.facts = {video.path, video.codec, video.imageText + video.aspectText, video.audioText, video.fps,
                    preferences.formatDuration};
    scenes.style = sceneInfoStyleOf(video, preferences);
    return scenes;
}

namespace {

// Scenes of no frame (in files written before they were refused) have nothing to show.
bool hasFrames(const SceneEntry &entry)
{
    return entry.scene && entry.scene->frameCount() > 0;
}

// Nothing is exported, not even an empty document, from a list without a scene.
void requireScenes(const SceneList &scenes, const QString &reason)
{
    if (std::none_of(scenes.begin(), scenes.end(), hasFrames))
        throw std::runtime_error(reason.toStdString());
}

// Hands each scene of the list that has frames to write in list order, its
// information read from the video first, with progress; stops between scenes when
// the user aborts. Stops with the reason when the video no longer gives a frame its
// index promised (it became shorter while it was read): the export would lack what
// the later scenes show.
std::optional<QString> writeEachScene(SceneList &scenes, SceneInfoSource &source, ScenePicture picture,
                                      CommandEngine &ce, const std::function<void(const Scene &scene)> &write)
{
    if (scenes.empty())
        return std::nullopt;
    ce.startProgress(static_cast<int>(std::min<size_t>(scenes.size(), std::numeric_limits<int>::max())));
    for (size_t i = 0; i < scenes.size(); ++i) {
        ce.setProgress(static_cast<int>(i));
        if (ce.isAborted())
            break;
        if (!hasFrames(scenes[i]))
            continue;
        Scene &scene = *scenes[i].scene;
        if (!scene.infoLoaded)
            loadSceneInfo(source, scene, picture);
        if (source.readFailure()) {
            ce.endProgress();
            return source.readFailure();
        }
        write(scene);
    }
    if (!ce.isAborted())
        ce.setProgress(static_cast<int>(std::min<size_t>(scenes.size(), std::numeric_limits<int>::max())));
    ce.endProgress();
    return std::nullopt;
}

// Runs the export over the video's scenes: the scene editor's list when it is open
// on the video, else the scene file's (as far as it reads). Throws, writing
// nothing, when the video's frames cannot be read.
void exportSceneList(const VideoItem &video, const ActionContext &context, const Preferences &preferences,
                     CommandEngine &ce, const std::function<void(SceneList &scenes, SceneInfoSource &source)> &run)
{
    const SceneContext sceneContext = sceneContextOf(video, preferences);
    SceneInfoSource source(video.path, sceneContext, sceneInfoStyleOf(video, preferences));
    if (!source.error().isEmpty())
        throw std::runtime_error(source.error().toStdString());
    SceneList *editorList = nullptr;
    if (context.sceneEditorList)
        ce.synchronize([&] { editorList = context.sceneEditorList(video.path); });
    if (!editorList) {
        SceneList fileList;
        // Nothing is exported from a damaged file, which could list more than the video holds.
        const ScnReadResult read = readScnFile(scnFilePath(video.path), fileList, sceneContext);
        if (const std::optional<QString> unusable = read || read.noScene ? scenesOutsideVideo(fileList, video.frameCount)
                                                                         : std::optional<QString>(read.problem))
            throw std::runtime_error(
                QCoreApplication::translate("SceneCommands", "The scene file cannot be used. %1")
                    .arg(*unusable)
                    .toStdString());
        requireScenes(fileList,
                      QCoreApplication::translate("SceneCommands",
                                                  "The scn file holds no scene: there is nothing to export."));
        run(fileList, source);
        return;
    }
    // The editor gets its selection and play range back whatever happened.
    std::exception_ptr failure;
    try {
        requireScenes(*editorList,
                      QCoreApplication::translate("SceneCommands",
                                                  "The scene list holds no scene: there is nothing to export."));
        run(*editorList, source);
    } catch (...) {
        failure = std::current_exception();
    }
    if (context.restoreSceneEditor)
        ce.synchronize([&] { context.restoreSceneEditor(); });
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace

void exportScenesAsText(const VideoItem &video, const ActionContext &context, const Preferences &preferences,
                        CommandEngine &ce)
{
    exportSceneList(video, context, preferences, ce, [&](SceneList &scenes, SceneInfoSource &source) {
        SceneTextWriter writer(video.path);
        if (const std::optional<QString> unread = writeEachScene(scenes, source, ScenePicture::kWithout, ce,
                                                                 [&](const Scene &scene) { writer.writeScene(scene); })) {
            writer.discard();
            throw std::runtime_error(unread->toStdString());
        }
        if (const std::optional<QString> failure = writer.close())
            throw std::runtime_error(failure->toStdString());
        ce.noteWritten(writer.path());
    });
}

void exportScenesToOffice(const VideoItem &video, OfficeFormat format, const QString &destination,
                          const ActionContext &context, const Preferences &preferences, CommandEngine &ce)
{
    exportSceneList(video, context, preferences, ce, [&](SceneList &scenes, SceneInfoSource &source) {
        const std::unique_ptr<OfficeWriter> writer = makeOfficeWriter(format, {video.path, currentDateTime()}, destination);
        const ScenePicture picture = writer->withPictures() ? ScenePicture::kWith : ScenePicture::kWithout;
        // The document is written only by finish: one left unfinished leaves nothing.
        if (const std::optional<QString> unread =
                writeEachScene(scenes, source, picture, ce, [&](const Scene &scene) { writer->writeScene(scene); }))
            throw std::runtime_error(unread->toStdString());
        if (const std::optional<QString> failure = writer->finish())
            throw std::runtime_error(failure->toStdString());
        ce.noteWritten(destination);
    });
    if (context.openDocument)
        ce.synchronize([&] { context.openDocument(destination); });
}

void createIntervalScenes(const VideoItem &video, const QString &secondsText, CommandEngine &ce)
{
    const int64_t sceneFrames = intervalSceneFrames(secondsText, video.fps);
    if (sceneFrames <= 0)
        return;
    ScnWriter writer(video.path);
    ce.startProgress(video.frameCount);
    writeIntervalScenes(writer, video.frameCount, sceneFrames, [&](int64_t beginFrame) {
        if (ce.isAborted())
            return false;
        ce.setProgress(static_cast<int>(beginFrame));
        return true;
    });
    if (!ce.isAborted())
        ce.setProgress(video.frameCount);
    ce.endProgress();
    if (const std::optional<QString> failure = writer.close())
        throw std::runtime_error(failure->toStdString());
}
