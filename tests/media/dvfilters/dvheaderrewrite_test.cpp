/*
 * Exercises the core that rewrites DV header metadata frame by frame on synthetic frames. It
 * covers shifting the recording datecode, overwriting it with a running clock, setting the aspect
 * flag, and restoring the header, subcode and VAUX blocks of the source frame the scene detector
 * last saw. Each test binds a DvHeaderCore to a SceneDetectCore, configures it, calls processFrame
 * on a copy and compares the result with the original. onlyPayloadsOf checks that only payload
 * bytes of the intended packs changed. exifToolOf writes a short raw DV stream so that ExifTool
 * confirms what a reader sees.
 */
#include "media/dvfilters/dvheaderrewrite.h"

#include "base/datetimeformat.h"
#include "support/testsupport.h"
#include "media/syntheticdv.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace syntheticdv;
using namespace dvlayout;

namespace {

FrameSpec recordedAt(DateTime datecode, bool is525 = false)
{
    // Every test frame has the same timecode 00:12:34:05, so datecode tests differ only in date
    // and TV system.
    FrameSpec frameSpec;
    frameSpec.is525 = is525;
    frameSpec.datecode = datecode;
    frameSpec.timecode = TimecodeRec{0, 12, 34, 5, is525};  // NTSC cameras count drop frame
    return frameSpec;
}

std::optional<DateTime> datecodeOf(const Frame &frame)
{
    // Reads across all sequences of the frame; a missing datecode, or one that does not convert,
    // gives nullopt.
    const auto datecode = dvGetDatecode(frame, sequencesOf(frame));
    return datecode ? datecodeToDateTime(*datecode) : std::nullopt;
}

// Two times count as equal when their millisecond counts match.
bool sameTime(DateTime a, DateTime b) { return dateTimeToMilliseconds(a) == dateTimeToMilliseconds(b); }

// Offsets (within their sequence) of every pack slot, subcode and VAUX.
std::vector<size_t> packSlots()
{
    // Offsets are relative to a sequence start; callers add kSequenceSize times the sequence
    // index.
    std::vector<size_t> slots;
    for (int block = kFirstSubcodeBlock; block < kFirstSubcodeBlock + kSubcodeBlocks; ++block)
        for (int k = 0; k < static_cast<int>(kSubcodePacksPerBlock); ++k)
            slots.push_back(subcodePackOffset(block, k));
    for (int block = kFirstVauxBlock; block < kFirstVauxBlock + kVauxBlocks; ++block)
        for (int k = 0; k < static_cast<int>(kVauxPacksPerBlock); ++k)
            slots.push_back(vauxPackOffset(block, k));
    return slots;
}

// Every byte where the frames differ must be a payload byte of a pack with one of these ids.
::testing::AssertionResult onlyPayloadsOf(const Frame &before, const Frame &after, std::vector<uint8_t> ids)
{
    if (before.size() != after.size())
        return ::testing::AssertionFailure() << "sizes differ";
    std::vector<bool> allowed(before.size(), false);
    for (int s = 0; s < sequencesOf(after); ++s) {
        for (const size_t slot : packSlots()) {
            const size_t at = kSequenceSize * static_cast<size_t>(s) + slot;
            // A slot opens only when its pack id is one of the wanted ids and the id byte itself
            // is unchanged; the id byte is never allowed, so a rewrite that changes a pack's kind
            // fails.
            if (std::find(ids.begin(), ids.end(), after[at]) == ids.end() || before[at] != after[at])
                continue;
            // Byte 0 is the pack id; bytes 1 to kPackSize − 1 are its payload.
            for (size_t b = 1; b < kPackSize; ++b)
                allowed[at + b] = true;
        }
    }
    int changed = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        if (before[i] == after[i])
            continue;
        ++changed;
        if (!allowed[i])
            return ::testing::AssertionFailure() << "byte " << i << " changed outside the packs";
    }
    // An unchanged frame fails too, so a rewrite that did nothing cannot pass.
    if (changed == 0)
        return ::testing::AssertionFailure() << "no byte changed";
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(DvHeader, TimeDifferenceShiftsTheDatecodeByCalendarArithmetic)
{
    struct Case {
        const char *what;
        DateTime datecode;
        // In days, as the 23-hour case shows with −23/24; seconds() builds smaller spans.
        double difference;
        DateTime expected;
    } cases[] = {
        {"into the new year", at(2003, 12, 31, 23, 59, 50), seconds(15), at(2004, 1, 1, 0, 0, 5)},
        {"back 23 hours", at(2003, 12, 31, 23, 59, 50), -23.0 / 24, at(2003, 12, 31, 0, 59, 50)},
        {"back across midnight", at(2004, 3, 1, 0, 0, 10), seconds(-20), at(2004, 2, 29, 23, 59, 50)},
        {"a fraction of a second is cut", at(2003, 7, 14, 10, 0, 0), seconds(1.6), at(2003, 7, 14, 10, 0, 1)},
    };
    // Worked: 2004-03-01 00:00:10 minus 20 s lands on 2004-02-29 23:59:50 because 2004 is a leap
    // year; 1.6 s after 10:00:00 gives 10:00:01 because the datecode keeps whole seconds. Each
    // case runs in both TV systems.
    for (const Case &c : cases) {
        for (const bool is525 : {false, true}) {
            SceneDetectCore detector;
            DvHeaderCore header(detector);
            // Restoring is switched off so that only the shift acts on the frame.
            header.setRestoreHeaders(false);
            header.setTimeDifference(c.difference);
            const Frame before = makeFrame(recordedAt(c.datecode, is525));
            Frame after = before;
            header.processFrame(after);
            const auto read = datecodeOf(after);
            ASSERT_TRUE(read) << c.what;
            EXPECT_TRUE(sameTime(*read, c.expected)) << c.what << ": " << qPrintable(formatDateTime("yyyy-mm-dd hh:nn:ss", *read));
            // Only the date and time pack payloads may change.
            EXPECT_TRUE(onlyPayloadsOf(before, after, {kPackRecordingDate, kPackRecordingTime})) << c.what;
        }
    }
}

TEST(DvHeader, FramesWithoutAShiftableDatecodeStayAsTheyWere)
{
    Frame invalid = makeFrame(recordedAt(at(2003, 1, 1, 0, 0, 0)));
    // February 31 does not exist, so this datecode cannot be shifted.
    dvSetDatecode(invalid, sequencesOf(invalid), DatecodeRec{2003, 2, 31, 10, 0, 0});
    // An invalid date, a frame without a datecode, and 1000 bytes that are no DV frame at all.
    const Frame frames[] = {invalid, makeFrame(FrameSpec()), std::vector<uint8_t>(1000, 0x62)};
    // Zero, one day and five seconds back: none of them may touch these frames.
    for (const double difference : {0.0, 1.0, seconds(-5)}) {
        for (const Frame &before : frames) {
            SceneDetectCore detector;
            DvHeaderCore header(detector);
            header.setRestoreHeaders(false);
            header.setTimeDifference(difference);
            Frame after = before;
            header.processFrame(after);
            EXPECT_EQ(after, before) << "difference " << difference;
        }
    }
    // A shift past the calendar keeps the datecode.
    SceneDetectCore detector;
    DvHeaderCore header(detector);
    header.setRestoreHeaders(false);
    // 10^9 days lies beyond any date the datecode can hold, so the frame must stay as it was.
    header.setTimeDifference(1e9);
    const Frame before = makeFrame(recordedAt(at(2003, 1, 1, 0, 0, 0)));
    Frame after = before;
    header.processFrame(after);
    EXPECT_EQ(after, before);
}

TEST(DvHeader, OverwrittenDatecodesRunByExactFrameDurations)
{
    struct Case {
        bool is525;
        int frame;
        int second;  // of 12:00:ss
    } cases[] = {
        {false, 0, 0}, {false, 24, 0}, {false, 25, 1}, {false, 90000, 3600},
        {true, 29, 0}, {true, 30, 1}, {true, 29970, 999}, {true, 29971, 1000},
    };
    // 625/50 frames last 1/25 s, so frame 25 is at 1 s and frame 90000 at 3600 s. 525/60 frames
    // last 1001/30000 s: frame 30 is at 1.001 s, frame 29970 at 999.999 s (still second 999) and
    // frame 29971 at 1000.03 s. With 1/30 s frames, 29971 would give only 999.
    const DateTime start = at(2005, 6, 1, 12, 0, 0);
    for (const bool is525 : {false, true}) {
        SceneDetectCore detector;
        DvHeaderCore header(detector);
        header.setRestoreHeaders(false);
        header.setOverwriteDatecode(true);
        header.setStartDatecode(start);
        header.setTimeDifference(seconds(3600));  // the overwrite wins
        // The recorded date is far from the start, so a result near the start shows that the
        // overwrite took over.
        Frame frame = makeFrame(recordedAt(at(1999, 1, 1, 0, 0, 0), is525));
        // Counts the frames already processed. The same buffer is processed again and again, so
        // the running clock lives in the core, and case c.frame is read after c.frame + 1 calls.
        int next = 0;
        for (const Case &c : cases) {
            if (c.is525 != is525)
                continue;
            for (; next <= c.frame; ++next)
                header.processFrame(frame);
            const auto read = datecodeOf(frame);
            ASSERT_TRUE(read);
            EXPECT_TRUE(sameTime(*read, start + seconds(c.second)))
                << (is525 ? "525/60" : "625/50") << " frame " << c.frame << ": "
                << qPrintable(formatDateTime("yyyy-mm-dd hh:nn:ss", *read));
        }
    }
}

TEST(DvHeader, OverwriteThenShiftAfterAReset)
{
    SceneDetectCore detector;
    DvHeaderCore header(detector);
    header.setRestoreHeaders(false);
    header.setOverwriteDatecode(true);
    header.setStartDatecode(at(2005, 6, 1, 12, 0, 0));
    Frame frame = makeFrame(recordedAt(at(2003, 1, 1, 0, 0, 0)));
    header.processFrame(frame);

    header.reset();
    EXPECT_TRUE(header.restoreHeaders());
    EXPECT_FALSE(header.overwriteDatecode() || header.setsAspect());
    EXPECT_EQ(header.timeDifference(), 0);
    header.setRestoreHeaders(false);
    // After the reset the shift must act on the frame's own datecode, not continue the overwrite
    // clock: 2003-01-01 00:00:00 + 10 s gives 00:00:10.
    header.setTimeDifference(seconds(10));
    const Frame source = makeFrame(recordedAt(at(2003, 1, 1, 0, 0, 0)));
    frame = source;
    header.processFrame(frame);
    EXPECT_TRUE(sameTime(*datecodeOf(frame), at(2003, 1, 1, 0, 0, 10)));
}

TEST(DvHeader, AspectIsWrittenIntoEveryVideoControlPack)
{
    for (const bool wide : {true, false}) {
        SceneDetectCore detector;
        DvHeaderCore header(detector);
        header.setRestoreHeaders(false);
        header.setAspect(true, wide);
        FrameSpec frameSpec = recordedAt(at(2003, 1, 1, 0, 0, 0));
        // The frame starts with the opposite flag, so the rewrite is visible in both directions.
        frameSpec.wide = !wide;
        const Frame before = makeFrame(frameSpec);
        Frame after = before;
        header.processFrame(after);
        EXPECT_EQ(dvGetWide(after, sequencesOf(after)), wide);
        // The low three bits of byte 2 of sequence 0's video control pack must be the same in
        // every other sequence.
        const int disp = after[kVideoControlSlot + 2] & 7;
        for (int s = 1; s < sequencesOf(after); ++s)
            EXPECT_EQ(after[kSequenceSize * s + kVideoControlSlot + 2] & 7, disp) << "sequence " << s;
        EXPECT_TRUE(onlyPayloadsOf(before, after, {kPackVideoControl}));
    }
}

TEST(DvHeader, RestoresTheSourceFramesMetadataBlocks)
{
    SceneDetectCore detector;
    DvHeaderCore header(detector);
    // The restore reads from the detector, so the detector is started with the 625/50 frame time
    // before it gets any sample.
    detector.startStreaming(kDv625.frameTime);

    // Before the detector saw a frame there is nothing to restore.
    const Frame reencoded = makeFrame(FrameSpec());
    Frame frame = reencoded;
    header.processFrame(frame);
    // Restoring is on, but with no frame seen the frame passes unchanged.
    EXPECT_EQ(frame, reencoded);

    FrameSpec frameSpec = recordedAt(at(2003, 7, 14, 10, 0, 0));
    frameSpec.wide = true;
    const Frame source = makeFrame(frameSpec);
    // The detector now holds the source frame, which the next processFrame restores from.
    detector.processSample(source);
    header.processFrame(frame);
    for (int s = 0; s < sequencesOf(frame); ++s) {
        const auto offset = static_cast<std::ptrdiff_t>(kSequenceSize * s);
        // In each sequence the first 480 bytes (six 80-byte blocks) must equal the source's, and
        // the rest must stay the re-encoded frame's.
        EXPECT_TRUE(std::equal(frame.begin() + offset, frame.begin() + offset + 480, source.begin() + offset));
        EXPECT_TRUE(std::equal(frame.begin() + offset + 480, frame.begin() + offset + static_cast<std::ptrdiff_t>(kSequenceSize),
                               reencoded.begin() + offset + 480));
    }
    EXPECT_TRUE(sameTime(*datecodeOf(frame), at(2003, 7, 14, 10, 0, 0)));
    EXPECT_EQ(dvGetWide(frame, sequencesOf(frame)), true);
}

TEST(DvHeader, RestoringAcrossTvSystemsKeepsTheFramesOwnSystem)
{
    for (const bool sourceIs525 : {true, false}) {
        SceneDetectCore detector;
        DvHeaderCore header(detector);
        detector.startStreaming(std::nullopt);
        const Frame source = makeFrame(recordedAt(at(2003, 7, 14, 10, 0, 0), sourceIs525));
        detector.processSample(source);

        FrameSpec target;
        // The re-encoded frame is of the other TV system, so the two frames differ in sequence
        // count (10 against 12).
        target.is525 = !sourceIs525;
        Frame frame = makeFrame(target);
        const Frame reencoded = frame;
        header.processFrame(frame);

        const int sequences = sequencesOf(frame);
        // The sequences the source lacks keep the encoder's bytes but the recording date.
        Frame lacking = reencoded;
        // Expected for sequences beyond the source's: the encoder's bytes, with the date read from
        // the restored part written in.
        dvSetDatecode(lacking, sequences, *dvGetDatecode(frame, sequencesOf(source)));
        EXPECT_EQ(dvIs525(frame), !sourceIs525);
        EXPECT_TRUE(sameTime(*datecodeOf(frame), at(2003, 7, 14, 10, 0, 0)));
        // The source's 00:12:34:05 in the frame's own system: frame 5 of 30 is frame 4
        // of 25; frame 5 of 25 is frame 6 of 30, counted drop-frame.
        const TimecodeRec timecode = sourceIs525 ? TimecodeRec{0, 12, 34, 4} : TimecodeRec{0, 12, 34, 6, true};
        EXPECT_EQ(dvGetTimecode(frame, sequences), timecode);
        // The subcode is the source's, its timecode packs rewritten.
        Frame restored = frame;
        // Only sequences present in both frames receive the source's subcode, bytes 80 to 240.
        for (int s = 0; s < std::min(sequences, sequencesOf(source)); ++s) {
            const size_t base = kSequenceSize * static_cast<size_t>(s);
            std::copy(source.begin() + base + 80, source.begin() + base + 240, restored.begin() + base + 80);
        }
        dvSetTimecode(restored, sequences, timecode);
        for (int s = 0; s < sequences; ++s) {
            const size_t base = kSequenceSize * static_cast<size_t>(s);
            // The header block stays the encoder's, so the frame keeps its own system.
            EXPECT_TRUE(std::equal(frame.begin() + base, frame.begin() + base + kBlockSize, reencoded.begin() + base))
                << "header block of sequence " << s;
            // This bit is set exactly when the frame is 625/50, that is when the source was
            // 525/60: it follows the frame's system, not the source's.
            EXPECT_EQ(frame[base + kVideoSourceSlot + 3] & 0x20, sourceIs525 ? 0x20 : 0x00) << "sequence " << s;
            if (s < sequencesOf(source))
                EXPECT_TRUE(std::equal(frame.begin() + base + 80, frame.begin() + base + 240, restored.begin() + base + 80))
                    << "subcode of sequence " << s;
            else
                EXPECT_TRUE(std::equal(frame.begin() + base, frame.begin() + base + kSequenceSize, lacking.begin() + base))
                    << "sequence " << s << " that the source did not have";
        }
    }
}

TEST(DvHeader, OverwriteInfoText)
{
    const DateTime now = at(2024, 5, 6, 7, 8, 9);
    EXPECT_EQ(datecodeOverwrittenText(now),
              QStringLiteral("Datecode overwritten with Morvik by Quenlor at ") + formatDateTime(QStringLiteral("ddddd tt"), now));
    // The info tag's id is the four characters IQNR, the tag ffprobe reads back in the graph test.
    EXPECT_EQ(kOverwriteInfoId, makeFourCC("IQNR"));
}

// Passes frames through the detector and the header filter into a raw DV stream and
// asks ExifTool for tags of it, the values joined by " | ".
std::string exifToolOf(const std::function<void(DvHeaderCore &)> &configure, const FrameSpec &source,
                       const std::optional<FrameSpec> &reencoded, const QStringList &tags)
{
    SceneDetectCore detector;
    DvHeaderCore header(detector);
    configure(header);
    detector.startStreaming(std::nullopt);
    QByteArray stream;
    // Each source frame reaches the detector before the core processes its copy, so restoring
    // always draws on the frame just seen.
    for (int i = 0; i < 10; ++i) {
        const Frame frame = makeFrame(source);
        detector.processSample(frame);
        // Without a re-encoded spec the source frame itself is passed, so the restore copies its
        // metadata onto identical bytes.
        Frame passed = reencoded ? makeFrame(*reencoded) : frame;
        header.processFrame(passed);
        stream.append(reinterpret_cast<const char *>(passed.data()), static_cast<qsizetype>(passed.size()));
    }
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("rewritten.dv"));
    // A failed write yields an error text, which the comparison then shows.
    if (!testsupport::writeWholeFile(path, stream))
        return "cannot write " + path.toStdString();
    QStringList args;
    for (const QString &tag : tags)
        args << QLatin1Char('-') + tag;
    // -s3 prints values only, one per line.
    const auto result = testsupport::run(QStringLiteral("exiftool"), args << QStringLiteral("-s3") << path);
    return QString::fromUtf8(result.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QStringLiteral(" | ")).toStdString();
}

TEST(DvHeader, ExifToolReadsTheRewrittenFrames)
{
    REQUIRE_TOOL("exiftool");
    const FrameSpec recorded = recordedAt(at(2003, 12, 31, 23, 59, 50));
    // 15 s after 2003-12-31 23:59:50 is 2004:01:01 00:00:05 in ExifTool's notation.
    EXPECT_EQ(exifToolOf([](DvHeaderCore &h) { h.setTimeDifference(seconds(15)); }, recorded, std::nullopt,
                         {QStringLiteral("DateTimeOriginal")}),
              "2004:01:01 00:00:05");
    EXPECT_EQ(exifToolOf([](DvHeaderCore &h) { h.setAspect(true, true); }, recorded, std::nullopt,
                         {QStringLiteral("AspectRatio")}),
              "16:9");

    // An NTSC recording re-encoded as PAL: the restored metadata must not make it NTSC again.
    FrameSpec ntsc = recorded;
    ntsc.is525 = true;
    FrameSpec pal;
    pal.is525 = false;
    // With no command configured the default restore still runs; the result must read as 625/50
    // while keeping the NTSC recording's date.
    EXPECT_EQ(exifToolOf([](DvHeaderCore &) {}, ntsc, pal, {QStringLiteral("VideoFormat"), QStringLiteral("DateTimeOriginal")}),
              "IEC 61834 - 625/50 (PAL) | 2003:12:31 23:59:50");
}
