// The DV facts of every frame of a file, for people who audit their tapes: frame
// number, datecode, timecode, aspect, TV system, sound rate, bits and channels,
// whether a new recording starts there, as the datecode scan decides it, the
// damage the frame says it carries, and why its date cannot be right, if it cannot. The frames
// are read straight through the AVI reader, one after the other, with no media graph.
// Any thread; the report belongs to its caller.
#pragma once

#include "base/datetime.h"
#include "formats/dv/dvcodes.h"
#include "formats/dv/clockfault.h"
#include "formats/container/containerreader.h"
#include "formats/dv/dvdamage.h"
#include "formats/mediainfo.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// One frame of the file's DV stream. A chunk that is no whole DV frame has only its
// number: everything else is absent and it starts no recording.
struct FrameRecord {
    int64_t frame = 0;
    std::optional<DateTime> datecode;  // a recording date that names a real date and time
    std::optional<TimecodeRec> timecode;
    std::optional<bool> wide;   // 16:9, from the video control pack
    std::optional<bool> is525;  // 525/60, from the frame's header
    std::optional<DvAudioFormat> audio;
    bool newRecording = false;  // frame 0, and every frame where the datecode scan cuts
    std::optional<DvDamage> damage;
    std::optional<ClockFault> clockFault;
};

// The file's stream of DV frames, or the sentence that says why it has none (error).
struct DvStreamOpen {
    std::unique_ptr<ContainerReader> reader;
    int stream = -1;
    QString error;
};
DvStreamOpen openDvStream(const QString &path);

// What each record is to hold: everything, or only what a catalogue of recordings
// reads (the datecode, timecode, format and where a recording starts), without the
// damage and the clock fault, which cost a pass over the whole frame.
enum class FrameDetail { kAll, kDatesAndFormat };

// Reads every frame of the file in order and hands each record on; the reason, as a
// sentence, when the file cannot be read, holds no DV or no frame that can be read, or
// no longer gives a frame it promised when it was opened (it became shorter while it
// was read: the records stop before that frame).
// cutShort, when given, is set for a file cut short: of the frames its headers
// promise, those it held. stop, when given and set (from any thread), ends the reading
// after the frame in hand, with no reason given.
std::optional<QString> readFrameRecords(const QString &path, const std::function<void(const FrameRecord &)> &each,
                                        std::optional<FrameShortfall> *cutShort = nullptr,
                                        const std::atomic<bool> *stop = nullptr, FrameDetail detail = FrameDetail::kAll);

enum class FrameReportFormat { kText, kJson, kCsv };

// The line a report starts with (column names), empty for JSON lines.
std::string frameReportHeader(FrameReportFormat format);
// One record as a line of the report, with its line break: aligned text, a JSON object
// per line (absent values as null) or comma-separated values (absent values empty).
std::string frameReportLine(const FrameRecord &record, FrameReportFormat format);

// The whole report of the file written to out (of a file cut short, what it holds); a
// sentence naming the file when it cannot be read whole.
// namingFile (a report of several files): each JSON record and CSV row starts with the
// file's path, the text starts with a line naming it; CSV's column names come only
// with the first file, which `first` tells and the report clears once it wrote them.
struct FrameReportPlace {
    bool namingFile = false;
    bool first = true;
};
std::optional<QString> writeFrameReport(const QString &path, FrameReportFormat format, std::FILE *out,
                                        FrameReportPlace &place);
