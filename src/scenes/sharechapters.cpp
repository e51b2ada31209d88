/*
 * Turns each scene read from the video's scene file into one sharing chapter at the scene's first
 * frame, named from its trimmed title and subtitle.
 */
#include "scenes/sharechapters.h"

#include "scenes/scnfile.h"

#include <QFileInfo>

std::vector<ShareChapter> shareChaptersOf(const QString &videoPath)
{
    const QString scn = scnFilePath(videoPath);
    if (!QFileInfo(scn).isFile())
        return {};
    // A damaged file gives the scenes before the damage.
    SceneList scenes;
    readScnFile(scn, scenes);
    std::vector<ShareChapter> chapters;
    for (const SceneEntry &entry : scenes) {
        const Scene &scene = *entry.scene;
        const QString title = scene.title.trimmed();
        const QString subtitle = scene.subtitle.trimmed();
        // The dash appears only when both are present: "Beach" and "Day 2" give "Beach – Day 2";
        // one alone stands as it is.
        chapters.push_back({scene.beginFrame, title.isEmpty() || subtitle.isEmpty()
                                                  ? title + subtitle
                                                  : title + QStringLiteral(" \u2013 ") + subtitle});
    }
    return chapters;
}
