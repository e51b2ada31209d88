/*
 * Collects where damage, recording starts and clock faults lie from frame records given in order,
 * and answers the player's lookups on the result. TapeMarksScan::add merges damage and each clock
 * fault into runs of adjacent frames, which keeps every list sorted by first frame for the lookups
 * below.
 */
#include "files/tape/tapemarks.h"

#include <algorithm>
#include <iterator>

namespace {

// The frame joins the last run when it follows it, else starts one.
bool extends(const FrameRun &run, int64_t frame)
{
    return run.first + run.frames == frame;
}

}  // namespace

void TapeMarksScan::add(const FrameRecord &record)
{
    // The count comes from the last record seen, which in order is the highest frame number plus
    // one.
    marks_.frames = record.frame + 1;
    if (record.newRecording && record.frame > 0)
        marks_.recordingStarts.push_back(record.frame);
    if (record.clockFault) {
        std::vector<ClockFaultRun> &faults = marks_.clockFaults;
        // A fault run grows only while the same fault falls on the very next frame; another fault
        // or a gap starts a new run.
        if (!faults.empty() && faults.back().fault == *record.clockFault && extends(faults.back().run, record.frame))
            ++faults.back().run.frames;
        else
            faults.push_back({{record.frame, 1}, *record.clockFault});
    }
    // Damaged as the health summary counts it.
    if (!record.damage || !record.damage->damaged())
        return;
    std::vector<FrameRun> &runs = marks_.damaged;
    if (!runs.empty() && extends(runs.back(), record.frame))
        ++runs.back().frames;
    else
        runs.push_back({record.frame, 1});
}

std::optional<TapeMarks> readTapeMarks(const QString &path, const std::atomic<bool> *stop)
{
    TapeMarksScan scan;
    const std::optional<QString> failure =
        readFrameRecords(path, [&scan](const FrameRecord &record) { scan.add(record); }, nullptr, stop);
    // A set stop discards even a complete read, so a stopped scan never yields partial marks.
    if (failure || (stop && stop->load()))
        return std::nullopt;
    return scan.marks();
}

std::optional<int64_t> nextDamagedFrame(const TapeMarks &marks, int64_t position)
{
    // The run holding the position starts at or before it and is passed over: runs at 10 (3
    // frames) and 40 give 40 from position 11.
    for (const FrameRun &run : marks.damaged)
        if (run.first > position)
            return run.first;
    return std::nullopt;
}

std::optional<ClockFault> clockFaultAt(const TapeMarks &marks, int64_t frame)
{
    // upper_bound on the sorted first frames finds the first run starting after the frame; the run
    // just before it is the only one that can hold it.
    const auto after = std::ranges::upper_bound(marks.clockFaults, frame, {},
                                                [](const ClockFaultRun &fault) { return fault.run.first; });
    if (after == marks.clockFaults.begin())
        return std::nullopt;
    const ClockFaultRun &fault = *std::prev(after);
    if (frame < fault.run.first + fault.run.frames)
        return fault.fault;
    return std::nullopt;
}
