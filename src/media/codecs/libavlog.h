// FFmpeg's own log, routed through the program: its lines never reach the terminal
// unless asked for (--verbose); what it says about damage is counted, so that the
// work on a file can sum it up once in plain words.
//
// The callback runs on whatever thread libav logs from (its slice and frame threads
// among them): it only reads the level and the message's pattern and adds to atomic
// counters; it touches no Qt object. The counters are process-wide: a reading of
// them before and after one file's work (the command engine works one file at a
// time) gives that file's share.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// Installs the callback; once is enough, again changes only `verbose`. verbose: every
// line libav's own level lets through also goes to the error stream, as FFmpeg writes it.
void routeLibavLog(bool verbose);

struct LibavLogCounts {
    int64_t concealedBlocks = 0;  // damaged DV blocks the decoder concealed
    int64_t otherProblems = 0;    // other errors and warnings
    LibavLogCounts operator-(const LibavLogCounts &earlier) const
    {
        return {concealedBlocks - earlier.concealedBlocks, otherProblems - earlier.otherProblems};
    }
    bool operator==(const LibavLogCounts &) const = default;
};

// What the callback has counted since the program started.
LibavLogCounts libavLogCounts();

// libav's own words for an error code it returned ("Invalid data found when processing input").
QString libavErrorText(int code);

// The counts of one file's work as one sentence naming it ("312 damaged blocks were
// concealed in X."); none when libav said nothing worth telling.
std::optional<QString> libavLogSummary(const LibavLogCounts &counts, const QString &fileName);
