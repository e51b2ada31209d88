// Where a tape's damaged frames, its recordings' starts and the dates its camera's clock
// got wrong lie, for the player's track bar, its move to the next damaged frame and the
// flag beside a date shown: read once per file from the same reading of its frames
// that the health summary sums up. Any thread; the marks belong to their
// caller.
#pragma once

#include "files/tape/framereport.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

// Frames next to each other that share something (here: damage).
struct FrameRun {
    int64_t first = 0;
    int64_t frames = 0;
    bool operator==(const FrameRun &) const = default;
};

struct ClockFaultRun {
    FrameRun run;
    ClockFault fault = ClockFault::kEpoch;
    bool operator==(const ClockFaultRun &) const = default;
};

struct TapeMarks {
    int64_t frames = 0;
    std::vector<FrameRun> damaged;         // in order
    std::vector<int64_t> recordingStarts;  // in order; the first recording's start is the file's and left out
    std::vector<ClockFaultRun> clockFaults;  // in order
    bool operator==(const TapeMarks &) const = default;
};

// Fed the frames in order.
class TapeMarksScan {
public:
    void add(const FrameRecord &record);
    const TapeMarks &marks() const { return marks_; }

private:
    TapeMarks marks_;
};

// The marks of every frame of the file; none when it cannot be read or stop was set.
std::optional<TapeMarks> readTapeMarks(const QString &path, const std::atomic<bool> *stop = nullptr);

// The first frame of the next damaged run after the position: a run of damage is one
// place to visit, so the run the position is in is passed over. None when no damage follows.
std::optional<int64_t> nextDamagedFrame(const TapeMarks &marks, int64_t position);

// Why the frame's date cannot be right, if it cannot.
std::optional<ClockFault> clockFaultAt(const TapeMarks &marks, int64_t frame);
