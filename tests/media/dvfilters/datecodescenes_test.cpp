/*
 * Tests the scene rules of SceneDetectCore directly on synthetic DV frames. Recorder hooks up the
 * scene, subtitle and end callbacks. scenesOf and scenesOfFrames run a fresh core over a whole
 * stream, close it with endOfStream and return the [start, end) scenes. The cases cover datecode
 * jumps, losses and returns, invalid dates, format changes, non-DV samples, early stops, resets
 * between streams, the published frame info and saved sequence heads. A final test has a reader
 * thread check that the published copies are never torn.
 */
#include "media/dvfilters/datecodescenes.h"

#include "base/datetimeformat.h"
#include "media/syntheticdv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

using namespace syntheticdv;

namespace {

using DetectedScene = std::pair<int, int>;  // first frame, end frame (exclusive)

struct Subtitle {
    int frame;
    QString line1;
    QString line2;
    bool operator==(const Subtitle &) const = default;
};

struct Recorder {
    std::vector<DetectedScene> scenes;
    std::vector<Subtitle> subtitles;
    int ends = 0;

    void attach(SceneDetectCore &detector)
    {
        detector.setSceneCallback([this](const FrameInfo &start, const FrameInfo &current) {
            scenes.emplace_back(start.frame, current.frame);
        });
        detector.setSubtitleCallback([this](const FrameInfo &current, const QString &l1, const QString &l2) {
            subtitles.push_back({current.frame, l1, l2});
        });
        detector.setEndCallback([this] { ++ends; });
    }
};

const DateTime kTen = at(2003, 7, 14, 10, 0, 0);

// Frames of a continuous recording from 10:00:00, 25 frames a second.
DateTime running(int frame) { return kTen + seconds(frame / 25); }

void feed(SceneDetectCore &detector, int frames, const std::function<FrameSpec(int)> &frameSpec)
{
    for (int i = 0; i < frames; ++i)
        detector.processSample(makeFrame(frameSpec(i)));
}

std::vector<DetectedScene> scenesOfFrames(int frames, const std::function<Frame(int)> &frame)
{
    SceneDetectCore detector;
    Recorder recorder;
    recorder.attach(detector);
    detector.startStreaming(kDv625.frameTime);
    for (int i = 0; i < frames; ++i)
        detector.processSample(frame(i));
    detector.endOfStream();
    // Every complete stream must report exactly one end.
    EXPECT_EQ(recorder.ends, 1);
    return recorder.scenes;
}

std::vector<DetectedScene> scenesOf(int frames, const std::function<FrameSpec(int)> &frameSpec)
{
    return scenesOfFrames(frames, [&](int i) { return makeFrame(frameSpec(i)); });
}

// Compares at millisecond resolution.
bool sameTime(DateTime a, DateTime b) { return dateTimeToMilliseconds(a) == dateTimeToMilliseconds(b); }

FrameSpec dated(DateTime datecode)
{
    FrameSpec frameSpec;
    frameSpec.datecode = datecode;
    return frameSpec;
}

}  // namespace

TEST(SceneDetect, DatecodeJumpsOfMoreThanFiveSecondsEndAScene)
{
    struct Case {
        const char *what;
        DateTime after;  // datecode of frame 100 on, continuing from there
        std::vector<DetectedScene> scenes;
    } cases[] = {
        {"forward to another recording", at(2003, 7, 14, 14, 30, 0), {{0, 100}, {100, 160}}},
        {"backwards by a minute", kTen - seconds(60), {{0, 100}, {100, 160}}},
        {"forward by 6 seconds", running(99) + seconds(6), {{0, 100}, {100, 160}}},
        {"forward by exactly 5 seconds", running(99) + seconds(5), {{0, 160}}},
        {"forward by 3 seconds", running(99) + seconds(3), {{0, 160}}},
        {"backwards by 3 seconds", running(99) - seconds(3), {{0, 160}}},
    };
    for (const Case &c : cases) {
        const auto scenes = scenesOf(160, [&](int i) {
            return dated(i < 100 ? running(i) : c.after + seconds((i - 100) / 25));
        });
        EXPECT_EQ(scenes, c.scenes) << c.what;
    }
}

TEST(SceneDetect, LossesAndReappearancesOfTheDatecode)
{
    struct Case {
        const char *what;
        int gapFrom, gapTo;  // frames without datecode, gapTo exclusive
        std::vector<DetectedScene> scenes;
    } cases[] = {
        {"short gap: the datecode comes back within 12 frames", 500, 510, {{0, 500}, {500, 600}}},
        {"gap of exactly 12 frames", 500, 512, {{0, 500}, {500, 600}}},
        {"gap of 13 frames", 500, 513, {{0, 500}, {500, 513}, {513, 600}}},
        {"long gap", 500, 520, {{0, 500}, {500, 520}, {520, 600}}},
        {"no datecode at the start", 0, 30, {{0, 30}, {30, 600}}},
        {"no datecode at the end", 550, 600, {{0, 550}, {550, 600}}},
    };
    for (const Case &c : cases) {
        const auto scenes = scenesOf(600, [&](int i) {
            return i >= c.gapFrom && i < c.gapTo ? FrameSpec() : dated(running(i));
        });
        EXPECT_EQ(scenes, c.scenes) << c.what;
    }
}

TEST(SceneDetect, InvalidDatecodeCountsAsAbsent)
{
    // 31 February: the packs are there but name no day.
    const auto february31 = [](int i) {
        Frame frame = makeFrame(dated(running(i)));
        // The frame keeps its date packs, but they are rewritten to a day that does not exist.
        dvSetDatecode(frame, sequencesOf(frame), DatecodeRec{2003, 2, 31, 10, 0, 0});
        return frame;
    };
    const auto scenes = scenesOfFrames(100, [&](int i) {
        return i >= 40 && i < 70 ? february31(i) : makeFrame(dated(running(i)));
    });
    // 30 frames without a valid date exceed the 12-frame limit, so both the loss and the return
    // break.
    EXPECT_EQ(scenes, (std::vector<DetectedScene>{{0, 40}, {40, 70}, {70, 100}}));

    SceneDetectCore detector;
    detector.startStreaming(kDv625.frameTime);
    detector.processSample(february31(0));
    EXPECT_FALSE(detector.published().datecodeValid);
    // An invalid datecode is published as not valid, with the datecode zeroed.
    EXPECT_EQ(detector.published().datecode, 0);
}

TEST(SceneDetect, FormatChangesEndASceneButNotTheSampleSize)
{
    struct Case {
        const char *what;
        std::function<void(FrameSpec &)> change;
        std::vector<DetectedScene> scenes;
    } cases[] = {
        {"4:3 to 16:9", [](FrameSpec &s) { s.wide = true; }, {{0, 50}, {50, 80}}},
        {"48000 Hz to 32000 Hz", [](FrameSpec &s) { s.rateCode = 2; }, {{0, 50}, {50, 80}}},
        {"two to four channels", [](FrameSpec &s) { s.audioMode = 0x20; }, {{0, 50}, {50, 80}}},
        {"625/50 to 525/60", [](FrameSpec &s) { s.is525 = true; }, {{0, 50}, {50, 80}}},
        {"16 to 12 bits", [](FrameSpec &s) { s.bitsCode = 1; }, {{0, 80}}},
        {"format packs lost", [](FrameSpec &s) { s.withFormat = false; }, {{0, 80}}},
        {"format change and datecode loss at once: a scene of no frame",
         [](FrameSpec &s) { s.wide = true; s.datecode.reset(); }, {{0, 50}, {50, 50}, {50, 80}}},
    };
    for (const Case &c : cases) {
        const auto scenes = scenesOf(80, [&](int i) {
            FrameSpec frameSpec = dated(running(i));  // continuous datecodes throughout
            if (i >= 50)
                c.change(frameSpec);
            return frameSpec;
        });
        EXPECT_EQ(scenes, c.scenes) << c.what;
    }
}

TEST(SceneDetect, AFormatBreakDisarmsTheJumpTestOfItsFrame)
{
    // The aspect changes and the datecode jumps at frame 50: one break, not a second
    // scene of no frame.
    const auto scenes = scenesOf(80, [](int i) {
        FrameSpec frameSpec = dated(i < 50 ? running(i) : at(2004, 1, 1, 8, 0, 0));
        frameSpec.wide = i >= 50;
        return frameSpec;
    });
    // The format break at frame 50 disarms the datecode jump test there, giving one break.
    EXPECT_EQ(scenes, (std::vector<DetectedScene>{{0, 50}, {50, 80}}));
}

TEST(SceneDetect, StreamsWithoutBreaksGiveOneSceneAtTheEnd)
{
    // No datecode and no format change yields a single scene, ended by endOfStream; an empty
    // stream yields [0, 0).
    EXPECT_EQ(scenesOf(300, [](int) { return FrameSpec(); }), (std::vector<DetectedScene>{{0, 300}}));
    EXPECT_EQ(scenesOf(0, [](int) { return FrameSpec(); }), (std::vector<DetectedScene>{{0, 0}}));
}

TEST(SceneDetect, OtherSamplesOnlyCount)
{
    SceneDetectCore detector;
    Recorder recorder;
    recorder.attach(detector);
    detector.startStreaming(kDv625.frameTime);
    const std::vector<uint8_t> other(1000, 0x62);
    detector.processSample(other);
    detector.processSample(makeFrame(dated(running(0))));
    detector.processSample(other);
    detector.processSample(makeFrame(dated(running(1))));
    // The 1000-byte samples are not DV frames. After two frames the frame counter is 2 and frame 1
    // is published, while the saved heads count all four samples and place that frame at sample 3.
    EXPECT_EQ(detector.current().frame, 2);
    EXPECT_EQ(detector.published().frame, 1);
    EXPECT_EQ(detector.savedHeads().entries[0].sample, 3);
    detector.endOfStream();
    EXPECT_EQ(recorder.scenes, (std::vector<DetectedScene>{{0, 2}}));
}

TEST(SceneDetect, StoppedEarlyReportsNoSceneAndTheNextRunStartsAfresh)
{
    SceneDetectCore detector;
    Recorder recorder;
    recorder.attach(detector);
    detector.startStreaming(kDv625.frameTime);
    feed(detector, 300, [](int i) { return dated(i < 200 ? running(i) : at(2004, 1, 1, 8, 0, i / 25)); });
    detector.stoppedEarly();
    // The jump at frame 200 was reported during the run; stoppedEarly drops the open scene and
    // sends no end.
    EXPECT_EQ(recorder.scenes, (std::vector<DetectedScene>{{0, 200}}));
    EXPECT_EQ(recorder.ends, 0);

    // Another recording in the next run: no scene may reach back into the stopped one.
    recorder.scenes.clear();
    detector.startStreaming(kDv625.frameTime);
    feed(detector, 40, [](int i) { return dated(at(2005, 3, 3, 9, 0, i / 25)); });
    detector.endOfStream();
    // The new run numbers its frames from 0 again, and its unrelated datecode does not break at
    // frame 0.
    EXPECT_EQ(recorder.scenes, (std::vector<DetectedScene>{{0, 40}}));
    EXPECT_EQ(recorder.ends, 1);
}

TEST(SceneDetect, EndOfStreamResetsForTheNextStreamAndDropsTheSubtitleCallback)
{
    SceneDetectCore detector;
    Recorder recorder;
    recorder.attach(detector);
    detector.startStreaming(kDv625.frameTime);
    feed(detector, 30, [](int i) { return dated(running(i)); });
    detector.endOfStream();
    ASSERT_FALSE(recorder.subtitles.empty());
    // endOfStream sends an empty subtitle at the frame count, clearing the lines.
    EXPECT_EQ(recorder.subtitles.back(), (Subtitle{30, QString(), QString()}));
    const size_t subtitles = recorder.subtitles.size();

    detector.startStreaming(kDv625.frameTime);
    feed(detector, 20, [](int i) { return dated(at(2010, 1, 1, 0, 0, i / 25)); });
    detector.endOfStream();
    EXPECT_EQ(recorder.scenes, (std::vector<DetectedScene>{{0, 30}, {0, 20}}));
    EXPECT_EQ(recorder.ends, 2);
    // The second stream still reports scenes and an end, but adds no subtitles.
    EXPECT_EQ(recorder.subtitles.size(), subtitles);
}

TEST(SceneDetect, PublishesTheFrameAndTheFirst480BytesOfEachSequence)
{
    for (const bool is525 : {false, true}) {
        SceneDetectCore detector;
        EXPECT_FALSE(detector.savedHeads().present());
        detector.startStreaming(std::nullopt);
        FrameSpec frameSpec = dated(at(2003, 12, 31, 23, 59, 50));
        frameSpec.is525 = is525;
        frameSpec.wide = true;
        frameSpec.rateCode = 2;
        frameSpec.timecode = TimecodeRec{1, 2, 3, 4};
        detector.processSample(makeFrame(frameSpec));
        Frame frame = makeFrame(frameSpec);
        for (int s = 0; s < sequencesOf(frame); ++s)
            frame[dvlayout::kSequenceSize * s + 100] = static_cast<uint8_t>(s);  // a mark in each subcode area
        detector.processSample(frame);

        const FrameInfo info = detector.published();
        EXPECT_EQ(info.frame, 1);
        EXPECT_TRUE(info.datecodeValid && info.timecodeValid && info.formatValid);
        EXPECT_TRUE(sameTime(info.datecode, at(2003, 12, 31, 23, 59, 50)));
        EXPECT_EQ(info.timecode, (TimecodeRec{1, 2, 3, 4}));
        EXPECT_TRUE(info.wide);
        EXPECT_EQ(info.isSystem525, is525);
        // rateCode 2 is published as 32000 Hz.
        EXPECT_EQ(info.audioRate, 32000);
        EXPECT_EQ(info.audioChannels, 2);
        EXPECT_EQ(info.audioBits, 16);

        const SavedHeaders heads = detector.savedHeads();
        ASSERT_TRUE(heads.present());
        ASSERT_EQ(heads.sequences, sequencesOf(frame));
        for (int s = 0; s < heads.sequences; ++s) {
            const auto &entry = heads.entries[static_cast<size_t>(s)];
            // Both frames were processed, and every entry comes from the second, sample 1.
            EXPECT_EQ(entry.sample, 1);
            EXPECT_TRUE(std::equal(entry.bytes.begin(), entry.bytes.end(), frame.begin() + dvlayout::kSequenceSize * s))
                << "sequence " << s;
        }
        detector.startStreaming(std::nullopt);
        // startStreaming clears the saved heads.
        EXPECT_FALSE(detector.savedHeads().present());
    }
}

TEST(SceneDetect, QueriesThatFindNothingKeepTheirFields)
{
    SceneDetectCore detector;
    detector.startStreaming(std::nullopt);
    FrameSpec frameSpec = dated(running(0));
    frameSpec.wide = true;
    frameSpec.timecode = TimecodeRec{0, 0, 1, 2};
    detector.processSample(makeFrame(frameSpec));
    // A blank frame has no packs, so every valid flag drops.
    detector.processSample(blankFrame(false));
    const FrameInfo info = detector.published();
    EXPECT_FALSE(info.datecodeValid || info.timecodeValid || info.formatValid);
    EXPECT_TRUE(info.wide);
    EXPECT_EQ(info.timecode, (TimecodeRec{0, 0, 1, 2}));
    // The fields keep frame 0's values; 48000 Hz is frame 0's rate.
    EXPECT_EQ(info.audioRate, 48000);
}

TEST(SceneDetect, ThePublishedCopyIsNeverTorn)
{
    // Each frame's datecode is its frame number in seconds: a reader on another
    // thread must always see the two agree.
    SceneDetectCore detector;
    detector.startStreaming(kDv625.frameTime);
    std::atomic<bool> done = false;
    std::atomic<int> torn = 0;
    std::thread reader([&] {
        while (!done) {
            const FrameInfo info = detector.published();
            // A copy taken partway through an update would pair one frame's number with another
            // frame's datecode.
            if (info.datecodeValid && !sameTime(info.datecode, kTen + seconds(info.frame)))
                ++torn;
            const SavedHeaders heads = detector.savedHeads();
            // Every sequence head in one copy must come from the same sample.
            if (heads.present() && heads.entries[0].sample != heads.entries[heads.sequences - 1].sample)
                ++torn;
        }
    });
    std::vector<Frame> frames;
    // Eight frames are reused in turn, with the datecode rewritten before each use so that frame i
    // always reads second i.
    for (int i = 0; i < 8; ++i)
        frames.push_back(makeFrame(dated(kTen + seconds(i))));
    for (int i = 0; i < 4000; ++i) {
        Frame &frame = frames[static_cast<size_t>(i % 8)];
        dvSetDatecode(frame, sequencesOf(frame), dateTimeToDatecode(kTen + seconds(i)));
        detector.processSample(frame);
    }
    // The reader spins until done is set, so it samples the copies throughout all 4000 frames.
    done = true;
    reader.join();
    EXPECT_EQ(torn, 0);
}
