#include "scenes/editor/scenejumps.h"

int64_t NextSceneStart(const TSceneList &list, int64_t position, int64_t frameCount)
{
    for (const TSceneEntry &entry : list)
        if (entry.Scene && entry.Scene->BeginFrame > position)
            return entry.Scene->BeginFrame;
    return frameCount;
}

int64_t PreviousSceneStart(const TSceneList &list, int64_t position)
{
    int64_t start = 0;
    for (const TSceneEntry &entry : list)
        if (entry.Scene && entry.Scene->BeginFrame < position)
            start = entry.Scene->BeginFrame;
    return start;
}
