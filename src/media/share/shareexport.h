// Export for sharing: a DV AVI file to H.264 and AAC in MP4 or Matroska, keeping the
// recording date as the container's date, as a subtitle track of the date lines and
// as chapter titles. Two passes over the source: the DV metadata of every frame
// first (the scan), then the pictures and the sound. Four-channel sound gives two
// tracks, "First stereo pair" (the default) and "Second stereo pair".
//
// The new file is written beside the destination under a temporary name and takes
// the destination's name only once it is complete: an abort or a failure removes it
// and leaves any file of that name as it was. The source is only read.
//
// Runs on the calling thread (a command's worker) from start to end; the monitor's
// functions are called on it.
#pragma once

#include "media/share/shareoptions.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

struct ShareMonitor {
    std::function<void(int64_t total)> start;  // progress units of the whole run
    std::function<void(int64_t done)> progress;
    std::function<bool()> aborted;  // polled between frames
};

struct ShareResult {
    enum class Outcome { kDone, kAborted, kFailed };
    Outcome outcome = Outcome::kDone;
    QString error;  // a sentence for the user when failed
};

ShareResult exportForSharing(const QString &source, const QString &destination, const ShareOptions &options,
                              const ShareMonitor &monitor = {});

// The chapters of the file: those given (the scene file's), kept in order and inside
// the video, else one per recording; each runs to the next or to the end. A chapter
// without a title takes the date of its first frame that has one, in the pattern, or
// "Scene" and its number.
struct ShareScan;
struct ShareChapterSpan {
    int64_t begin = 0;
    int64_t end = 0;
    QString title;
    bool operator==(const ShareChapterSpan &) const = default;
};
std::vector<ShareChapterSpan> shareChapters(const std::vector<ShareChapter> &given, const ShareScan &scan,
                                             const QString &dateFormat);
