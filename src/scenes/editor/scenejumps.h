// Where "Move forward to next scene" and "Move back to previous scene" go from the
// frame shown, over the scenes of a list. Pure functions; any thread.
#pragma once

#include "scenes/scenelist.h"

#include <cstdint>

// The first frame of the first scene, in list order, that begins after the
// position; the end of the video (frameCount) when none does.
int64_t nextSceneStart(const SceneList &list, int64_t position, int64_t frameCount);

// The first frame of the last scene that begins before the position; 0 when none does.
int64_t previousSceneStart(const SceneList &list, int64_t position);
