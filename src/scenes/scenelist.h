// The scene list of a video: entries in increasing beginFrame order, numbered
// 1, 2, 3 ..., each a caption and the scene it shows. The holder of the list owns
// the scenes; the list is used by one thread at a time.
#pragma once

#include "scenes/scene.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

struct SceneEntry {
    QString caption;
    std::unique_ptr<Scene> scene;
};

using SceneList = std::vector<SceneEntry>;

// "Scene 3: Arrival" for the third scene titled Arrival.
QString sceneCaption(const Scene &scene);
// The localisable word "Scene" the caption begins with.
QString sceneWord();

// Fills the list from the scene file of the video. A damaged file gives the
// scenes read before the damage and then the entry "1: Error in the scn file";
// a video without a scene file gets one scene of its frameCount frames.
void loadScenes(const QString &videoPath, int32_t frameCount, SceneList &list, const SceneContext &context = {});

// Writes the list to the scene file of the video, replacing it once the new file
// is complete. The first entry is stored as starting at frame 0. False, with error
// (when given) saying why, when the file could not be written (the old one then
// stays as it was) or scenes past the 65535th were left out.
bool saveScenes(const QString &videoPath, const SceneList &list, QString *error = nullptr);

// Takes out the entries whose scene has no frame, which files written before such
// scenes were refused may hold; the others keep their order and numbers.
void dropEmptyScenes(SceneList &list);
