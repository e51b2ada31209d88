/*
 * Builds, saves and trims a video's scene list: loadScenes reads the .scn file beside the video,
 * or without one makes a single scene of frames 0 to frameCount; saveScenes streams the entries
 * through a ScnWriter that replaces the file only on close; dropEmptyScenes removes entries with
 * no scene or no frames.
 */
#include "scenes/scenelist.h"

#include "scenes/scnfile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace {

// The messages of the scene list, all localisable.
QString messageScnError() { return QCoreApplication::translate("Scenes", "Error in the scn file"); }
QString messageUniqueScene() { return QCoreApplication::translate("Scenes", "Unique Scene"); }
QString messageNotAnalyzed() { return QCoreApplication::translate("Scenes", "representing a video not yet analyzed"); }

}  // namespace

QString sceneWord()
{
    return QCoreApplication::translate("Scenes", "Scene");
}

QString sceneCaption(const Scene &scene)
{
    return sceneWord() + QLatin1Char(' ') + QString::number(scene.number) + QStringLiteral(": ") + scene.title;
}

void loadScenes(const QString &videoPath, int32_t frameCount, SceneList &list, const SceneContext &context)
{
    list.clear();
    const QString scnPath = scnFilePath(videoPath);
    if (QFileInfo::exists(scnPath)) {
        // A failed read keeps the scenes parsed before it stopped, and the error entry added after
        // them spans frames 0 to 0.
        if (!readScnFile(scnPath, list, context))
            list.push_back({QStringLiteral("1: ") + messageScnError(), std::make_unique<Scene>(0, 0, context)});
        return;
    }
    auto scene = std::make_unique<Scene>(0, frameCount, context);
    scene->number = 1;
    scene->title = messageUniqueScene();
    scene->subtitle = messageNotAnalyzed();
    QString caption = QStringLiteral("1: ") + scene->title;
    list.push_back({std::move(caption), std::move(scene)});
}

bool saveScenes(const QString &videoPath, const SceneList &list, QString *error)
{
    ScnWriter writer(videoPath);
    for (const SceneEntry &entry : list) {
        if (entry.scene)
            writer.writeScene(*entry.scene);
    }
    // close reports a write failure, or that scenes past the 65535th were refused by the writer.
    if (const std::optional<QString> failure = writer.close()) {
        if (error)
            *error = *failure;
        return false;
    }
    return true;
}

void dropEmptyScenes(SceneList &list)
{
    // erase_if keeps the remaining entries in order and leaves their numbers and captions
    // untouched.
    std::erase_if(list, [](const SceneEntry &entry) { return !entry.scene || entry.scene->frameCount() <= 0; });
}
