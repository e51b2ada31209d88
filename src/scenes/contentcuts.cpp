/*
 * Turns each cut, clamped to the int32 range, into the scene ending there, unless it comes no
 * later than the last cut.
 */
#include "scenes/contentcuts.h"

#include <algorithm>

void ContentSceneCuts::onCut(int64_t frame)
{
    const int32_t cut = static_cast<int32_t>(std::clamp<int64_t>(frame, 0, INT32_MAX));
    if (cut <= lastCut_)
        return;
    writer_.writeScene(Scene(lastCut_, cut));
    lastCut_ = cut;
}
