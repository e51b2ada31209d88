/*
 * Feeds RGB24 pictures through a media stamper and the content scene detector and checks where
 * cuts are reported, then tests the byte-sampling measure and the cut rule on their own.
 * RunDetector installs callbacks that record every cut frame and each end call, runs a
 * SampleListSource through the chain into a KeepingSink, and returns the chain's error text. The
 * detector is built over the stamper, and one detector can run several streams in turn, keeping
 * its samples between them. IsContentCut and ContentChangeCount are then driven directly with
 * hand-made counts, histories and one-byte pictures.
 */
#include "formats/dv/dvprofile.h"
#include "media/picturetestsupport.h"
#include "media/testfilters.h"

#include "media/dvfilters/dv_mediastamper.h"
#include "media/picture/picturescaler.h"
#include "media/dvfilters/scenedetectcontenu.h"

#include <gtest/gtest.h>

namespace {

constexpr int kW = 64;
constexpr int kH = 48;  // 9216 bytes: 23 samples

Bytes Flat(uint8_t level)
{
    return Bytes(Rgb24ImageSize(kW, kH), level);
}

// Every byte moves by 40 levels from one picture to the next, like a steady pan.
Bytes Moving(int n)
{
    Bytes picture(Rgb24ImageSize(kW, kH));
    for (size_t i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<uint8_t>(static_cast<size_t>(n) * 40 + i);
    return picture;
}

struct ContentRun {
    std::vector<int64_t> cuts;  // the end-of-stream call included, last
    // Number of end callbacks; each test expects exactly one per run.
    int ends = 0;
    // Empty when the chain ran without error.
    QString error;
};

ContentRun RunDetector(TSceneDetectContenu &detector, Tdv_MediaStamper &stamper, std::vector<Bytes> pictures,
               Filter *after = nullptr)
{
    ContentRun run;
    detector.SetCutCallback([&run](int64_t frame) { run.cuts.push_back(frame); });
    detector.SetEndCallback([&run] { ++run.ends; });
    SampleListSource source(MakeRgb24VideoType(kW, kH, kDv625.frameTime), std::move(pictures));
    KeepingSink sink;
    std::vector<Filter *> chain{&stamper, &detector};
    // An optional filter placed after the detector, used to make the run fail downstream of it.
    if (after)
        chain.push_back(after);
    run.error = RunChain(source, chain, sink);
    // The callbacks capture the local run by reference, so they are cleared before it goes out of
    // scope; the detector outlives this call and is reused.
    detector.SetCutCallback({});
    detector.SetEndCallback({});
    return run;
}

}  // namespace

TEST(TSceneDetectContenu, CutsWhereThePictureChangesAbruptly)
{
    // Black then white: frame 4 is the only change and 6 is the end call's frame count. Flat(200)
    // differs from the zero samples a new detector starts with, so frame 0 cuts. The pan changes
    // every sample each frame, but a cut needs more than twice the recent history, so only frame
    // 0, against the zeros, cuts.
    const struct {
        const char *name;
        std::vector<Bytes> pictures;
        std::vector<int64_t> cuts;
    } cases[] = {
        {"black then white", {Flat(0), Flat(0), Flat(0), Flat(0), Flat(255), Flat(255)}, {4, 6}},
        {"first picture against the zero samples", {Flat(200), Flat(200)}, {0, 2}},
        {"a steady pan cuts only against the zero samples",
         {Moving(0), Moving(1), Moving(2), Moving(3), Moving(4), Moving(5)},
         {0, 6}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Tdv_MediaStamper stamper;
        // A fresh stamper and detector per case, so each starts from zero samples and an empty
        // history.
        TSceneDetectContenu detector(stamper);
        const ContentRun run = RunDetector(detector, stamper, c.pictures);
        ASSERT_EQ(run.error, QString());
        EXPECT_EQ(run.cuts, c.cuts);
        EXPECT_EQ(run.ends, 1);
    }
}

// The samples and the history carry over to the next stream; frame numbers and the
// end restart with it.
TEST(TSceneDetectContenu, CarriesItsSamplesIntoTheNextStream)
{
    Tdv_MediaStamper stamper;
    TSceneDetectContenu detector(stamper);
    // Frame 0 matches the zero samples, frame 1 cuts, and 2 is the end call.
    ASSERT_EQ(RunDetector(detector, stamper, {Flat(0), Flat(255)}).cuts, (std::vector<int64_t>{1, 2}));
    // The first 255 picture matches the samples carried over and does not cut; numbering restarts
    // at 0, giving a cut at 3 and the end at 4.
    const ContentRun second = RunDetector(detector, stamper, {Flat(255), Flat(255), Flat(255), Flat(0)});
    ASSERT_EQ(second.error, QString());
    EXPECT_EQ(second.cuts, (std::vector<int64_t>{3, 4}));
    // An empty stream still makes the end call, with a frame count of 0.
    const ContentRun empty = RunDetector(detector, stamper, {});
    EXPECT_EQ(empty.cuts, (std::vector<int64_t>{0}));
    EXPECT_EQ(empty.ends, 1);
}

TEST(TSceneDetectContenu, TellsTheEndOfARunThatFailedWithoutAFinalCut)
{
    Tdv_MediaStamper stamper;
    TSceneDetectContenu detector(stamper);
    Inverter failing(kSubtypeRgb24, kSubtypeRgb24);
    // The inverter after the detector fails at frame 2; cuts holding only 2 show the content cut
    // was reported and no end-of-stream frame count followed, yet the end callback still fired
    // once.
    failing.FailAt(2);
    const ContentRun run = RunDetector(detector, stamper, {Flat(0), Flat(0), Flat(255), Flat(255)}, &failing);
    EXPECT_FALSE(run.error.isEmpty());
    EXPECT_EQ(run.cuts, (std::vector<int64_t>{2}));
    EXPECT_EQ(run.ends, 1);
}

TEST(ContentMeasure, CountsSampledBytesAndComparesWithTheHistory)
{
    const struct {
        const char *name;
        uint32_t changes;
        ContentHistory history;
        bool cut;
    } cases[] = {
        {"30 % is not enough", 30, {0, 0, 0}, false},
        {"31 %", 31, {0, 0, 0}, true},
        {"35 % after 20 %", 35, {20, 0, 0}, false},
        {"41 % after 20 %", 41, {20, 0, 0}, true},
        {"not twice the oldest", 60, {0, 0, 30}, false},
    };
    // The changes are counted over 100 samples, so they read as percentages: a cut needs more than
    // 30 %, and more than twice the history entries tested: 35 is not above 2 × 20 = 40 but 41 is,
    // and 60 is not above 2 × 30.
    for (const auto &c : cases)
        EXPECT_EQ(IsContentCut(c.changes, 100 * kContentSampleStep, c.history), c.cut) << c.name;

    // A length that is a multiple of 397: the last sample is at L - 397.
    const size_t length = 5 * kContentSampleStep;
    const struct {
        size_t changedByte;
        int level;
        uint32_t changes;
    } positions[] = {{length - kContentSampleStep, 17, 1}, {length - kContentSampleStep, 16, 0}, {length - 1, 200, 0}, {0, 200, 1}};
    // Only sampled bytes count, and only when they move by more than 16: level 17 at the last
    // sample gives 1, level 16 gives 0, byte length - 1 lies between samples, and byte 0 is a
    // sample.
    for (const auto &p : positions) {
        ContentSamples previous{};
        Bytes picture(length, 0);
        picture[p.changedByte] = static_cast<uint8_t>(p.level);
        EXPECT_EQ(ContentChangeCount(picture, previous), p.changes) << p.changedByte << " " << p.level;
        // The call also stores each sample into previous, so a sampled byte is remembered and an
        // unsampled change leaves its slot at 0.
        EXPECT_EQ(previous[p.changedByte / kContentSampleStep], p.changedByte % kContentSampleStep == 0 ? p.level : 0);
        // Against the samples just stored, the same picture counts no change.
        EXPECT_EQ(ContentChangeCount(picture, previous), 0u);
    }
    // At most 10000 samples, whatever the size.
    ContentSamples previous{};
    // kContentSamples + 50 steps of 255 bytes would offer 50 more samples than the cap; the count
    // stops at kContentSamples.
    EXPECT_EQ(ContentChangeCount(Bytes(kContentSampleStep * (kContentSamples + 50), 255), previous), kContentSamples);
}
