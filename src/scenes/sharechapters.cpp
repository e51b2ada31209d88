#include "scenes/sharechapters.h"

#include "scenes/scnfile.h"

#include <QFileInfo>

std::vector<TShareChapter> ShareChaptersOf(const QString &videoPath)
{
    const QString scn = ScnFilePath(videoPath);
    if (!QFileInfo(scn).isFile())
        return {};
    // A damaged file gives the scenes before the damage.
    TSceneList scenes;
    ReadScnFile(scn, scenes);
    std::vector<TShareChapter> chapters;
    for (const TSceneEntry &entry : scenes) {
        const TSceneClass &scene = *entry.Scene;
        const QString title = scene.Title.trimmed();
        const QString subtitle = scene.Subtitle.trimmed();
        chapters.push_back({scene.BeginFrame, title.isEmpty() || subtitle.isEmpty()
                                                  ? title + subtitle
                                                  : title + QStringLiteral(" \u2013 ") + subtitle});
    }
    return chapters;
}
