// One stretch of a tape's frames copied into a file of its own, byte for byte: from an
// AVI file to a type 2 AVI whose sound streams are taken out of the copied frames (so
// that the sound is cut exactly with the pictures), from a raw DV file to raw DV. No
// frame is decoded or rewritten.
//
// The copy is written under a temporary name and takes the destination's name only
// once it is complete: an abort or a failure leaves nothing under that name. Runs on
// the calling thread; the monitor's functions are called on it.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

struct RecordingCopyMonitor {
    std::function<void(int64_t framesDone)> progress;
    std::function<bool()> aborted;  // polled between frames
};

struct RecordingCopyResult {
    enum class Outcome { kDone, kAborted, kFailed };
    Outcome outcome = Outcome::kDone;
    QString error;  // a sentence for the user when failed
    int64_t framesWritten = 0;
};

// The file name extension (with its dot) a lossless copy of the file takes: ".dv" for
// raw DV, ".avi" otherwise.
QString losslessExtension(const QString &source);

// Copies the whole DV frames among frames [first, last] of the source (chunks that are
// no whole DV frame are left out) to destination.
RecordingCopyResult copyRecordingFrames(const QString &source, int64_t first, int64_t last, const QString &destination,
                                        const RecordingCopyMonitor &monitor = {});
