/*
 * Checks where the scene detector puts scene breaks and what it publishes about each frame.
 * Recorder hooks the scene, subtitle and end callbacks, and stores each scene as (start frame,
 * frame that ended it). ScenesOfFrames runs one whole stream: StartStreaming, one ProcessSample
 * per frame, then EndOfStream, and it expects exactly one end callback. Running(i) stands for a
 * continuous recording at 25 frames a second, so any break in the results has to come from the
 * changes each test introduces. Later tests cover early stops, restarts, the published frame info,
 * the saved sequence heads and reads from another thread.
 */
#include "media/dvfilters/dv_scenedetect.h"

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

using Scene = std::pair<int, int>;  // first frame, end frame (exclusive)

struct Subtitle {
    int frame;
    QString line1;
    QString line2;
    bool operator==(const Subtitle &) const = default;
};

struct Recorder {
    std::vector<Scene> scenes;
    std::vector<Subtitle> subtitles;
    int ends = 0;

    void Attach(SceneDetectCore &detector)
    {
        detector.SetSceneCallback([this](const TFrameInfo &start, const TFrameInfo &current) {
            scenes.emplace_back(start.Frame, current.Frame);
        });
        detector.SetSubtitleCallback([this](const TFrameInfo &current, const QString &l1, const QString &l2) {
            subtitles.push_back({current.Frame, l1, l2});
        });
        detector.SetEndCallback([this] { ++ends; });
    }
};

const TDateTime kTen = At(2003, 7, 14, 10, 0, 0);

// Frames of a continuous recording from 10:00:00, 25 frames a second.
TDateTime Running(int frame) { return kTen + Seconds(frame / 25); }

void Feed(SceneDetectCore &detector, int frames, const std::function<FrameSpec(int)> &frameSpec)
{
    for (int i = 0; i < frames; ++i)
        detector.ProcessSample(MakeFrame(frameSpec(i)));
}

std::vector<Scene> ScenesOfFrames(int frames, const std::function<Frame(int)> &frame)
{
    SceneDetectCore detector;
    Recorder recorder;
    recorder.Attach(detector);
    detector.StartStreaming(kDv625.frameTime);
    for (int i = 0; i < frames; ++i)
        detector.ProcessSample(frame(i));
    // EndOfStream reports the scene that is still open, so a stream with no breaks still yields
    // one scene, and the end callback fires.
    detector.EndOfStream();
    EXPECT_EQ(recorder.ends, 1);
    return recorder.scenes;
}

std::vector<Scene> ScenesOf(int frames, const std::function<FrameSpec(int)> &frameSpec)
{
    return ScenesOfFrames(frames, [&](int i) { return MakeFrame(frameSpec(i)); });
}

bool SameTime(TDateTime a, TDateTime b) { return DateTimeToMilliseconds(a) == DateTimeToMilliseconds(b); }

FrameSpec Dated(TDateTime datecode)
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
        TDateTime after;  // datecode of frame 100 on, continuing from there
        std::vector<Scene> scenes;
    } cases[] = {
        {"forward to another recording", At(2003, 7, 14, 14, 30, 0), {{0, 100}, {100, 160}}},
        {"backwards by a minute", kTen - Seconds(60), {{0, 100}, {100, 160}}},
        {"forward by 6 seconds", Running(99) + Seconds(6), {{0, 100}, {100, 160}}},
        {"forward by exactly 5 seconds", Running(99) + Seconds(5), {{0, 160}}},
        {"forward by 3 seconds", Running(99) + Seconds(3), {{0, 160}}},
        {"backwards by 3 seconds", Running(99) - Seconds(3), {{0, 160}}},
    };
    for (const Case &c : cases) {
        const auto scenes = ScenesOf(160, [&](int i) {
            return Dated(i < 100 ? Running(i) : c.after + Seconds((i - 100) / 25));
        });
        EXPECT_EQ(scenes, c.scenes) << c.what;
    }
}

TEST(SceneDetect, LossesAndReappearancesOfTheDatecode)
{
    struct Case {
        const char *what;
        int gapFrom, gapTo;  // frames without datecode, gapTo exclusive
        std::vector<Scene> scenes;
    } cases[] = {
        {"short gap: the datecode comes back within 12 frames", 500, 510, {{0, 500}, {500, 600}}},
        {"gap of exactly 12 frames", 500, 512, {{0, 500}, {500, 600}}},
        {"gap of 13 frames", 500, 513, {{0, 500}, {500, 513}, {513, 600}}},
        {"long gap", 500, 520, {{0, 500}, {500, 520}, {520, 600}}},
        {"no datecode at the start", 0, 30, {{0, 30}, {30, 600}}},
        {"no datecode at the end", 550, 600, {{0, 550}, {550, 600}}},
    };
    for (const Case &c : cases) {
        const auto scenes = ScenesOf(600, [&](int i) {
            return i >= c.gapFrom && i < c.gapTo ? FrameSpec() : Dated(Running(i));
        });
        EXPECT_EQ(scenes, c.scenes) << c.what;
    }
}

TEST(SceneDetect, InvalidDatecodeCountsAsAbsent)
{
    // 31 February: the packs are there but name no day.
    const auto february31 = [](int i) {
        Frame frame = MakeFrame(Dated(Running(i)));
        DvSetDatecode(frame, Sequences(frame), TDatecodeRec{2003, 2, 31, 10, 0, 0});
        return frame;
    };
    // The 30 frames with an impossible date form their own scene, just like frames with no
    // datecode at all.
    const auto scenes = ScenesOfFrames(100, [&](int i) {
        return i >= 40 && i < 70 ? february31(i) : MakeFrame(Dated(Running(i)));
    });
    EXPECT_EQ(scenes, (std::vector<Scene>{{0, 40}, {40, 70}, {70, 100}}));

    SceneDetectCore detector;
    detector.StartStreaming(kDv625.frameTime);
    detector.ProcessSample(february31(0));
    EXPECT_FALSE(detector.Published().DatecodeValid);
    // An invalid datecode is not published: the valid flag is off and the value stays at zero.
    EXPECT_EQ(detector.Published().Datecode, 0);
}

TEST(SceneDetect, FormatChangesEndASceneButNotTheSampleSize)
{
    struct Case {
        const char *what;
        std::function<void(FrameSpec &)> change;
        std::vector<Scene> scenes;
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
        const auto scenes = ScenesOf(80, [&](int i) {
            FrameSpec frameSpec = Dated(Running(i));  // continuous datecodes throughout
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
    const auto scenes = ScenesOf(80, [](int i) {
        // The date jump and the aspect change fall on the same frame, and they must give one break
        // only.
        FrameSpec frameSpec = Dated(i < 50 ? Running(i) : At(2004, 1, 1, 8, 0, 0));
        frameSpec.wide = i >= 50;
        return frameSpec;
    });
    EXPECT_EQ(scenes, (std::vector<Scene>{{0, 50}, {50, 80}}));
}

TEST(SceneDetect, StreamsWithoutBreaksGiveOneSceneAtTheEnd)
{
    // Frames with no datecode and no format break never end a scene, so the whole stream is one
    // scene. An empty stream still reports {0, 0}.
    EXPECT_EQ(ScenesOf(300, [](int) { return FrameSpec(); }), (std::vector<Scene>{{0, 300}}));
    EXPECT_EQ(ScenesOf(0, [](int) { return FrameSpec(); }), (std::vector<Scene>{{0, 0}}));
}

TEST(SceneDetect, OtherSamplesOnlyCount)
{
    SceneDetectCore detector;
    Recorder recorder;
    recorder.Attach(detector);
    detector.StartStreaming(kDv625.frameTime);
    // A 1000-byte buffer that is not a DV frame. It counts as a sample but not as a frame.
    const std::vector<uint8_t> other(1000, 0x62);
    detector.ProcessSample(other);
    detector.ProcessSample(MakeFrame(Dated(Running(0))));
    detector.ProcessSample(other);
    detector.ProcessSample(MakeFrame(Dated(Running(1))));
    // Two DV frames have been processed, so the next frame index is 2 and the last published frame
    // is 1. The saved heads come from sample 3, because samples are counted from 0 and include the
    // other buffers.
    EXPECT_EQ(detector.Current().Frame, 2);
    EXPECT_EQ(detector.Published().Frame, 1);
    EXPECT_EQ(detector.SavedHeads().Entries[0].Sample, 3);
    detector.EndOfStream();
    EXPECT_EQ(recorder.scenes, (std::vector<Scene>{{0, 2}}));
}

TEST(SceneDetect, StoppedEarlyReportsNoSceneAndTheNextRunStartsAfresh)
{
    SceneDetectCore detector;
    Recorder recorder;
    recorder.Attach(detector);
    detector.StartStreaming(kDv625.frameTime);
    Feed(detector, 300, [](int i) { return Dated(i < 200 ? Running(i) : At(2004, 1, 1, 8, 0, i / 25)); });
    // The date jump at frame 200 already reported {0, 200}. Stopping early must not report the
    // open scene 200..299 and must not fire the end callback.
    detector.StoppedEarly();
    EXPECT_EQ(recorder.scenes, (std::vector<Scene>{{0, 200}}));
    EXPECT_EQ(recorder.ends, 0);

    // Another recording in the next run: no scene may reach back into the stopped one.
    recorder.scenes.clear();
    // StartStreaming numbers frames from 0 again, so the new scene does not continue from the
    // stopped run.
    detector.StartStreaming(kDv625.frameTime);
    Feed(detector, 40, [](int i) { return Dated(At(2005, 3, 3, 9, 0, i / 25)); });
    detector.EndOfStream();
    EXPECT_EQ(recorder.scenes, (std::vector<Scene>{{0, 40}}));
    EXPECT_EQ(recorder.ends, 1);
}

TEST(SceneDetect, EndOfStreamResetsForTheNextStreamAndDropsTheSubtitleCallback)
{
    SceneDetectCore detector;
    Recorder recorder;
    recorder.Attach(detector);
    detector.StartStreaming(kDv625.frameTime);
    Feed(detector, 30, [](int i) { return Dated(Running(i)); });
    detector.EndOfStream();
    ASSERT_FALSE(recorder.subtitles.empty());
    // At the end of the stream a last subtitle with empty lines clears the overlay. It carries
    // frame 30, one past the last frame.
    EXPECT_EQ(recorder.subtitles.back(), (Subtitle{30, QString(), QString()}));
    const size_t subtitles = recorder.subtitles.size();

    detector.StartStreaming(kDv625.frameTime);
    Feed(detector, 20, [](int i) { return Dated(At(2010, 1, 1, 0, 0, i / 25)); });
    detector.EndOfStream();
    // The scene and end callbacks survive EndOfStream, but no subtitle arrives in the second run.
    EXPECT_EQ(recorder.scenes, (std::vector<Scene>{{0, 30}, {0, 20}}));
    EXPECT_EQ(recorder.ends, 2);
    EXPECT_EQ(recorder.subtitles.size(), subtitles);
}

TEST(SceneDetect, PublishesTheFrameAndTheFirst480BytesOfEachSequence)
{
    for (const bool is525 : {false, true}) {
        SceneDetectCore detector;
        EXPECT_FALSE(detector.SavedHeads().Present());
        detector.StartStreaming(std::nullopt);
        FrameSpec frameSpec = Dated(At(2003, 12, 31, 23, 59, 50));
        frameSpec.is525 = is525;
        frameSpec.wide = true;
        frameSpec.rateCode = 2;
        frameSpec.timecode = TTimecodeRec{1, 2, 3, 4};
        detector.ProcessSample(MakeFrame(frameSpec));
        Frame frame = MakeFrame(frameSpec);
        for (int s = 0; s < Sequences(frame); ++s)
            frame[dvlayout::kSequenceSize * s + 100] = static_cast<uint8_t>(s);  // a mark in each subcode area
        detector.ProcessSample(frame);

        const TFrameInfo info = detector.Published();
        EXPECT_EQ(info.Frame, 1);
        EXPECT_TRUE(info.DatecodeValid && info.TimecodeValid && info.FormatValid);
        EXPECT_TRUE(SameTime(info.Datecode, At(2003, 12, 31, 23, 59, 50)));
        EXPECT_EQ(info.Timecode, (TTimecodeRec{1, 2, 3, 4}));
        EXPECT_TRUE(info.Wide);
        EXPECT_EQ(info.Is525, is525);
        // Rate code 2 is published as 32000 Hz.
        EXPECT_EQ(info.AudioRate, 32000);
        EXPECT_EQ(info.AudioChannels, 2);
        EXPECT_EQ(info.AudioBits, 16);

        const TSavedHeads heads = detector.SavedHeads();
        ASSERT_TRUE(heads.Present());
        ASSERT_EQ(heads.Sequences, Sequences(frame));
        for (int s = 0; s < heads.Sequences; ++s) {
            const auto &entry = heads.Entries[static_cast<size_t>(s)];
            EXPECT_EQ(entry.Sample, 1);
            EXPECT_TRUE(std::equal(entry.Bytes.begin(), entry.Bytes.end(), frame.begin() + dvlayout::kSequenceSize * s))
                << "sequence " << s;
        }
        // A new stream clears the saved heads.
        detector.StartStreaming(std::nullopt);
        EXPECT_FALSE(detector.SavedHeads().Present());
    }
}

TEST(SceneDetect, QueriesThatFindNothingKeepTheirFields)
{
    SceneDetectCore detector;
    detector.StartStreaming(std::nullopt);
    FrameSpec frameSpec = Dated(Running(0));
    frameSpec.wide = true;
    frameSpec.timecode = TTimecodeRec{0, 0, 1, 2};
    detector.ProcessSample(MakeFrame(frameSpec));
    // A blank frame clears the three valid flags but leaves the last values read in place.
    detector.ProcessSample(BlankFrame(false));
    const TFrameInfo info = detector.Published();
    EXPECT_FALSE(info.DatecodeValid || info.TimecodeValid || info.FormatValid);
    EXPECT_TRUE(info.Wide);
    EXPECT_EQ(info.Timecode, (TTimecodeRec{0, 0, 1, 2}));
    EXPECT_EQ(info.AudioRate, 48000);
}

TEST(SceneDetect, ThePublishedCopyIsNeverTorn)
{
    // Each frame's datecode is its frame number in seconds: a reader on another
    // thread must always see the two agree.
    SceneDetectCore detector;
    detector.StartStreaming(kDv625.frameTime);
    std::atomic<bool> done = false;
    std::atomic<int> torn = 0;
    // Reads repeatedly while the main thread publishes. A torn read would pair a datecode with the
    // wrong frame number, or mix heads from two samples.
    std::thread reader([&] {
        while (!done) {
            const TFrameInfo info = detector.Published();
            if (info.DatecodeValid && !SameTime(info.Datecode, kTen + Seconds(info.Frame)))
                ++torn;
            const TSavedHeads heads = detector.SavedHeads();
            if (heads.Present() && heads.Entries[0].Sample != heads.Entries[heads.Sequences - 1].Sample)
                ++torn;
        }
    });
    std::vector<Frame> frames;
    for (int i = 0; i < 8; ++i)
        frames.push_back(MakeFrame(Dated(kTen + Seconds(i))));
    for (int i = 0; i < 4000; ++i) {
        // Eight buffers are reused in turn and each datecode is rewritten to i seconds before the
        // frame is processed, so every one of the 4000 frames has a distinct datecode that matches
        // its frame number.
        Frame &frame = frames[static_cast<size_t>(i % 8)];
        DvSetDatecode(frame, Sequences(frame), DateTimeToDatecode(kTen + Seconds(i)));
        detector.ProcessSample(frame);
    }
    done = true;
    reader.join();
    EXPECT_EQ(torn, 0);
}
