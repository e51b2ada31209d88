// The marks of a tape for the player's track bar: damage gathered in runs, the
// recordings after the first, the move to the next damage passing over the run it
// stands in, and the clock fault of each frame.
#include "files/tape/tapemarks.h"

#include <gtest/gtest.h>

namespace {

FrameRecord frame(int64_t number, bool damaged, bool newRecording = false, std::optional<ClockFault> fault = {})
{
    FrameRecord record;
    record.frame = number;
    record.newRecording = newRecording;
    record.clockFault = fault;
    record.damage = DvDamage{};
    if (damaged)
        record.damage->missingPacks = 1;
    return record;
}

}  // namespace

TEST(TapeMarks, DamageComesInRunsAndTheNextDamageSkipsTheRestOfItsRun)
{
    TapeMarksScan scan;
    // Damage at 2-4 and 7; recordings start at 0 and 5.
    for (int64_t n = 0; n < 10; ++n)
        scan.add(frame(n, (n >= 2 && n <= 4) || n == 7, n == 0 || n == 5));
    const TapeMarks &marks = scan.marks();
    EXPECT_EQ(marks.frames, 10);
    EXPECT_EQ(marks.damaged, (std::vector<FrameRun>{{2, 3}, {7, 1}}));
    EXPECT_EQ(marks.recordingStarts, std::vector<int64_t>{5});

    const std::pair<int64_t, std::optional<int64_t>> kMoves[] = {
        {0, 2}, {1, 2}, {2, 7}, {3, 7}, {6, 7}, {7, std::nullopt}, {9, std::nullopt},
    };
    for (const auto &[position, next] : kMoves)
        EXPECT_EQ(nextDamagedFrame(marks, position), next) << "from " << position;
}

TEST(TapeMarks, EachFrameKnowsItsClockFault)
{
    TapeMarksScan scan;
    // 0-2 a clock never set, 3-4 right, 5 set back, 6-7 in 1970 and 8 right again.
    const std::optional<ClockFault> kFaults[] = {
        ClockFault::kUnsetClock, ClockFault::kUnsetClock, ClockFault::kUnsetClock, std::nullopt, std::nullopt,
        ClockFault::kBackwards,  ClockFault::kEpoch,      ClockFault::kEpoch,      std::nullopt,
    };
    for (int64_t n = 0; n < 9; ++n)
        scan.add(frame(n, false, false, kFaults[n]));
    EXPECT_EQ(scan.marks().clockFaults.size(), 3u);
    for (int64_t n = 0; n < 9; ++n)
        EXPECT_EQ(clockFaultAt(scan.marks(), n), kFaults[n]) << "frame " << n;
    EXPECT_EQ(clockFaultAt(scan.marks(), 20), std::nullopt);
}
