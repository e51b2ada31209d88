// What the scene editor asks of the player the window shows: the frame shown, a move
// to a frame (pausing there), and the frames it may play. A missing function means
// there is no player for it: the frame shown is then unknown and nothing moves.
// UI thread only.
#pragma once

#include "scenes/editor/sceneeditor.h"

#include <cstdint>
#include <functional>
#include <optional>

struct TScenePlayer {
    std::function<std::optional<int64_t>()> FrameShown;
    std::function<void(int64_t frame)> ShowFrame;
    std::function<void(const TFrameRange &range)> PlayOnly;
};
