/*
 * Checks the jumps to the next and previous scene start, bounded by the video length for next and
 * by frame 0 for previous, also with no scene.
 */
#include "scenes/editor/scenejumps.h"

#include <gtest/gtest.h>

TEST(SceneJumps, MovesGoToTheNeighbouringSceneStarts)
{
    SceneList list;
    for (auto [begin, end] : {std::pair{0, 20}, {20, 40}, {40, 80}})
        list.push_back({QString(), std::make_unique<Scene>(begin, end)});
    struct Case {
        int64_t position;
        int64_t next;
        int64_t previous;
    };
    // From a start itself, both jumps move on: at 40, next gives 100 and previous gives 20.
    const Case cases[] = {
        {0, 20, 0}, {5, 20, 0}, {20, 40, 0}, {21, 40, 20}, {40, 100, 20}, {79, 100, 40}, {100, 100, 40},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(nextSceneStart(list, c.position, 100), c.next) << c.position;
        EXPECT_EQ(previousSceneStart(list, c.position), c.previous) << c.position;
    }
    EXPECT_EQ(nextSceneStart({}, 5, 100), 100);
    EXPECT_EQ(previousSceneStart({}, 5), 0);
}
