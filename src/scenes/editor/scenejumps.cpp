/*
 * Finds the scene starts on either side of a position by scanning the list in order, skipping
 * entries that have no scene.
 */
#include "scenes/editor/scenejumps.h"

int64_t nextSceneStart(const SceneList &list, int64_t position, int64_t frameCount)
{
    for (const SceneEntry &entry : list)
        if (entry.scene && entry.scene->beginFrame > position)
            return entry.scene->beginFrame;
    return frameCount;
}

int64_t previousSceneStart(const SceneList &list, int64_t position)
{
    int64_t start = 0;
    for (const SceneEntry &entry : list)
        if (entry.scene && entry.scene->beginFrame < position)
            start = entry.scene->beginFrame;
    return start;
}
