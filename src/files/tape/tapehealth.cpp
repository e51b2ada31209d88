/*
 * Sums up a tape's frame records, given one at a time in order, into a TapeHealth, and renders a
 * finished summary as text or as JSON. TapeHealthScan::add keeps running state between frames, the
 * current damaged run and the timecode expected next, so the summary is only right when every
 * frame is passed once and in order. The helpers in the anonymous namespace do the timecode step
 * and format one FrameTally for each output; the two render functions only read a TapeHealth.
 */
#include "files/tape/tapehealth.h"

#include <QJsonArray>
#include <QStringList>

namespace {

// The timecode that follows, in the frame's system (30 numbers a second in 525/60).
TimecodeRec nextTimecode(const TimecodeRec &timecode, bool is525)
{
    // The frame rate only decides where seconds carry: the digits become a frame count, one is
    // added, and the count is turned back with the same drop-frame flag.
    const int framesPerSecond = is525 ? 30 : 25;
    return frameCountToTimecode(timecodeToFrameCount(timecode, framesPerSecond) + 1, framesPerSecond,
                                timecode.dropFrame);
}

bool sameDigits(TimecodeRec a, TimecodeRec b)
{
    // a and b are copies, so the flag can be overwritten here: two timecodes with the same digits
    // count as equal whatever their drop-frame flags say.
    a.dropFrame = b.dropFrame;
    return a == b;
}

QString tallyText(const FrameTally &tally)
{
    // One frame gives "1 frame, the first at frame 12", more give "frames", and an empty tally
    // gives "none".
    if (tally.frames == 0)
        return QStringLiteral("none");
    return QStringLiteral("%1 frame%2, the first at frame %3")
        .arg(tally.frames)
        .arg(tally.frames == 1 ? "" : "s")
        .arg(tally.first);
}

QJsonObject tallyJson(const FrameTally &tally)
{
    // first_frame is null while no frame was counted, since first keeps -1 until the first add.
    return {{QStringLiteral("frames"), static_cast<double>(tally.frames)},
            {QStringLiteral("first_frame"), tally.first < 0 ? QJsonValue() : QJsonValue(static_cast<double>(tally.first))}};
}

}  // namespace

void TapeHealthScan::add(const FrameRecord &record)
{
    TapeHealth &h = health_;
    ++h.frames;
    // A record with no system flag is no whole DV frame: it counts in frames and as unreadable,
    // and nothing else about it is looked at.
    if (!record.is525) {
        ++h.unreadableFrames;
        return;
    }
    if (record.newRecording) {
        // The post-increment sees 0 on the first new recording, so only the second and later
        // starts count as date breaks.
        if (h.recordings++ > 0)
            h.dateBreaks.add(record.frame);
    }
    const bool damaged = record.damage && record.damage->damaged();
    if (record.damage) {
        const DvDamage &damage = *record.damage;
        h.concealedBlocks += damage.concealedBlocks();
        h.errorBlocks += damage.errorBlocks();
        if (damage.wholeVideoConcealed())
            h.wholePictureConcealed.add(record.frame);
        if (damage.lostSampleTotal() > 0) {
            h.soundErrors.add(record.frame);
            h.lostSamples += damage.lostSampleTotal();
        }
        if (damage.missingPacks != 0)
            h.missingPacks.add(record.frame);
    }
    if (damaged) {
        h.damaged.add(record.frame);
        // run_ counts the damaged frames in a row up to this one, so a run of 3 ending at frame 10
        // records 8 as its first; only a strictly longer run replaces it, so of two equal runs the
        // earlier is kept.
        if (++run_ > h.longestDamagedRun) {
            h.longestDamagedRun = run_;
            h.longestDamagedRunFirst = record.frame - run_ + 1;
        }
    } else {
        run_ = 0;
    }
    if (record.timecode) {
        if (previousTimecode_) {
            // The previous timecode again is a repeat; anything that is neither it nor its
            // successor is a break.
            if (sameDigits(*record.timecode, *previousTimecode_))
                h.timecodeRepeats.add(record.frame);
            else if (!sameDigits(*record.timecode, nextTimecode(*previousTimecode_, previousIs525_)))
                h.timecodeBreaks.add(record.frame);
        }
        previousTimecode_ = record.timecode;
        previousIs525_ = *record.is525;
    } else if (previousTimecode_) {
        // A frame that lost its pack still took its place on the tape.
        previousTimecode_ = nextTimecode(*previousTimecode_, previousIs525_);
    }
    if (record.clockFault)
        h.clockFaults[static_cast<size_t>(*record.clockFault)].add(record.frame);
}

QString tapeHealthText(const TapeHealth &h)
{
    QStringList lines;
    lines << QStringLiteral("Frames: %1 in %2 recording%3%4")
                 .arg(h.frames)
                 .arg(h.recordings)
                 .arg(h.recordings == 1 ? "" : "s")
                 .arg(h.unreadableFrames > 0 ? QStringLiteral(" (%1 not whole DV frames)").arg(h.unreadableFrames)
                                             : QString());
    QString damaged = QStringLiteral("Damaged frames: ") + tallyText(h.damaged);
    // The run, block and whole-picture figures are only appended when at least one frame was
    // damaged.
    if (h.damaged.frames > 0)
        damaged += QStringLiteral("; the longest run %1 frames from frame %2; %3 video blocks concealed, %4 in error; "
                                  "whole pictures concealed: %5")
                       .arg(h.longestDamagedRun)
                       .arg(h.longestDamagedRunFirst)
                       .arg(h.concealedBlocks)
                       .arg(h.errorBlocks)
                       .arg(h.wholePictureConcealed.frames);
    lines << damaged;
    QString sound = QStringLiteral("Sound errors: ") + tallyText(h.soundErrors);
    if (h.soundErrors.frames > 0)
        sound += QStringLiteral("; %1 samples lost").arg(h.lostSamples);
    lines << sound;
    lines << QStringLiteral("Missing packs: ") + tallyText(h.missingPacks);
    lines << QStringLiteral("Timecode breaks: ") + tallyText(h.timecodeBreaks);
    lines << QStringLiteral("Timecode repeats: ") + tallyText(h.timecodeRepeats);
    lines << QStringLiteral("Date breaks (new recordings): ") + tallyText(h.dateBreaks);
    bool clockFault = false;
    // Each clock fault kind that occurred gets a line of its own; a single "none" line is written
    // only when no kind did.
    for (int kind = 0; kind < kClockFaultKinds; ++kind) {
        if (h.clockFaults[kind].frames == 0)
            continue;
        lines << QStringLiteral("Clock faults: %1 %2")
                     .arg(tallyText(h.clockFaults[kind]), QLatin1String(clockFaultText(static_cast<ClockFault>(kind))));
        clockFault = true;
    }
    if (!clockFault)
        lines << QStringLiteral("Clock faults: none");
    return lines.join(u'\n');
}

QJsonObject tapeHealthJson(const TapeHealth &h)
{
    QJsonObject clock;
    // Every kind gets a key, with zero frames too, so the object always has the same keys; counts
    // go in as doubles, the number type QJsonValue holds.
    for (int kind = 0; kind < kClockFaultKinds; ++kind)
        clock.insert(QLatin1String(clockFaultName(static_cast<ClockFault>(kind))), tallyJson(h.clockFaults[kind]));
    return {
        {QStringLiteral("frames"), static_cast<double>(h.frames)},
        {QStringLiteral("unreadable_frames"), static_cast<double>(h.unreadableFrames)},
        {QStringLiteral("recordings"), static_cast<double>(h.recordings)},
        {QStringLiteral("damaged"), tallyJson(h.damaged)},
        {QStringLiteral("longest_damaged_run"),
         QJsonObject{{QStringLiteral("frames"), static_cast<double>(h.longestDamagedRun)},
                     {QStringLiteral("first_frame"), h.longestDamagedRunFirst < 0
                                                         ? QJsonValue()
                                                         : QJsonValue(static_cast<double>(h.longestDamagedRunFirst))}}},
        {QStringLiteral("concealed_blocks"), static_cast<double>(h.concealedBlocks)},
        {QStringLiteral("error_blocks"), static_cast<double>(h.errorBlocks)},
        {QStringLiteral("whole_picture_concealed"), tallyJson(h.wholePictureConcealed)},
        {QStringLiteral("sound_errors"), tallyJson(h.soundErrors)},
        {QStringLiteral("lost_samples"), static_cast<double>(h.lostSamples)},
        {QStringLiteral("missing_packs"), tallyJson(h.missingPacks)},
        {QStringLiteral("timecode_breaks"), tallyJson(h.timecodeBreaks)},
        {QStringLiteral("timecode_repeats"), tallyJson(h.timecodeRepeats)},
        {QStringLiteral("date_breaks"), tallyJson(h.dateBreaks)},
        {QStringLiteral("clock_faults"), clock},
    };
}
