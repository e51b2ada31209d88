/*
 * Checks the content-based scene detector on synthetic 64 by 48 RGB24 pictures, with the cut
 * frames and end reports it gives through its callbacks. runDetector builds the chain source,
 * stamper, detector, an optional extra filter, then a sink. It installs the callbacks for one run
 * only, so a single detector can serve several runs and show which state it keeps between streams.
 * The last test calls isContentCut and contentChangeCount directly to pin down the cut thresholds
 * and which bytes are sampled.
 */
#include "formats/dv/dvprofile.h"
#include "media/picturetestsupport.h"
#include "media/testfilters.h"

#include "media/dvfilters/mediastamperfilter.h"
#include "media/picture/picturescaler.h"
#include "media/dvfilters/contentscenefilter.h"

#include <gtest/gtest.h>

namespace {

constexpr int kW = 64;
constexpr int kH = 48;  // 9216 bytes: 23 samples

// A uniform picture; flat(0) and flat(255) differ at every sampled byte.
Bytes flat(uint8_t level)
{
    return Bytes(rgb24ImageSize(kW, kH), level);
}

// Every byte moves by 40 levels from one picture to the next, like a steady pan.
Bytes moving(int n)
{
    Bytes picture(rgb24ImageSize(kW, kH));
    for (size_t i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<uint8_t>(static_cast<size_t>(n) * 40 + i);
    return picture;
}

// What one run reported through the detector's callbacks and the chain's result.
struct ContentRun {
    std::vector<int64_t> cuts;  // the end-of-stream call included, last
    // Number of end callbacks; every test here expects exactly one per run.
    int ends = 0;
    std::optional<RunEnd> end;  // as the last end told it
    // The chain's error text; an empty string is taken as success.
    QString error;
};

// The pictures are taken by value so they can be moved into the source.
ContentRun runDetector(ContentSceneFilter &detector, MediaStamperFilter &stamper, std::vector<Bytes> pictures,
               Filter *after = nullptr)
{
    ContentRun run;
    detector.setCutCallback([&run](int64_t frame) { run.cuts.push_back(frame); });
    detector.setEndCallback([&run](RunEnd end) {
        ++run.ends;
        run.end = end;
    });
    // Each picture becomes one RGB24 sample of the DV 625 frame duration.
    SampleListSource source(makeRgb24VideoType(kW, kH, kDv625.frameTime), std::move(pictures));
    KeepingSink sink;
    std::vector<Filter *> chain{&stamper, &detector};
    // An extra filter goes after the detector, so a failure there happens downstream of the
    // measurement.
    if (after)
        chain.push_back(after);
    run.error = runChain(source, chain, sink);
    // The callbacks capture the local run by reference, so they are cleared before it goes out of
    // scope and the detector is reused.
    detector.setCutCallback({});
    detector.setEndCallback({});
    return run;
}

}  // namespace

// In "black then white" the first four black pictures match the zero samples, picture 4 cuts, and
// 6 is the end-of-stream call with the picture count. A pan changes every sample by the same
// amount on each picture, so only the first picture, against the zero samples, is expected to cut.
TEST(ContentSceneFilter, CutsWhereThePictureChangesAbruptly)
{
    const struct {
        const char *name;
        std::vector<Bytes> pictures;
        std::vector<int64_t> cuts;
    } cases[] = {
        {"black then white", {flat(0), flat(0), flat(0), flat(0), flat(255), flat(255)}, {4, 6}},
        {"first picture against the zero samples", {flat(200), flat(200)}, {0, 2}},
        {"a steady pan cuts only against the zero samples",
         {moving(0), moving(1), moving(2), moving(3), moving(4), moving(5)},
         {0, 6}},
    };
    // A fresh stamper and detector per case, so no samples or history leak between cases.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MediaStamperFilter stamper;
        ContentSceneFilter detector(stamper);
        const ContentRun run = runDetector(detector, stamper, c.pictures);
        ASSERT_EQ(run.error, QString());
        EXPECT_EQ(run.cuts, c.cuts);
        EXPECT_EQ(run.ends, 1);
    }
}

// The samples and the history carry over to the next stream; frame numbers and the
// end restart with it.
TEST(ContentSceneFilter, CarriesItsSamplesIntoTheNextStream)
{
    MediaStamperFilter stamper;
    ContentSceneFilter detector(stamper);
    // Black against the zero samples is no change, so only picture 1 cuts; 2 is the end call.
    ASSERT_EQ(runDetector(detector, stamper, {flat(0), flat(255)}).cuts, (std::vector<int64_t>{1, 2}));
    // The stored samples are now white, so the three white pictures do not cut and the black one
    // at this run's frame 3 does; 4 is the end call.
    const ContentRun second = runDetector(detector, stamper, {flat(255), flat(255), flat(255), flat(0)});
    ASSERT_EQ(second.error, QString());
    EXPECT_EQ(second.cuts, (std::vector<int64_t>{3, 4}));
    const ContentRun empty = runDetector(detector, stamper, {});
    // With no pictures only the end call comes, at frame 0.
    EXPECT_EQ(empty.cuts, (std::vector<int64_t>{0}));
    EXPECT_EQ(empty.ends, 1);
}

TEST(ContentSceneFilter, TellsTheEndOfARunThatFailedWithoutAFinalCut)
{
    MediaStamperFilter stamper;
    ContentSceneFilter detector(stamper);
    Inverter failing(kSubtypeRgb24, kSubtypeRgb24);
    // The inverter after the detector fails at 2; the expected cuts show frame 2's cut is reported
    // before the run stops.
    failing.failAt(2);
    const ContentRun run = runDetector(detector, stamper, {flat(0), flat(0), flat(255), flat(255)}, &failing);
    EXPECT_FALSE(run.error.isEmpty());
    EXPECT_EQ(run.cuts, (std::vector<int64_t>{2}));
    EXPECT_EQ(run.ends, 1);
    // A failed run gives no end-of-stream cut but still exactly one end callback, carrying the
    // failure.
    EXPECT_EQ(run.end, RunEnd::Failed) << "so that what the scan wrote is dropped";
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
    // A total of 100 sample steps means 100 samples, so changes reads as a percent. A cut needs
    // more than 30 %, and more than twice each history entry: 35 against 20 is not enough, 41 is,
    // and 60 against 30 is exactly twice, so no cut.
    for (const auto &c : cases)
        EXPECT_EQ(isContentCut(c.changes, 100 * kContentSampleStep, c.history), c.cut) << c.name;

    // A length that is a multiple of 397: the last sample is at L - 397.
    const size_t length = 5 * kContentSampleStep;
    // The byte at L - 397 is the fifth sample: level 17 counts as a change and 16 does not. L - 1
    // lies between samples and is ignored, and byte 0 is the first sample.
    const struct {
        size_t changedByte;
        int level;
        uint32_t changes;
    } positions[] = {{length - kContentSampleStep, 17, 1}, {length - kContentSampleStep, 16, 0}, {length - 1, 200, 0}, {0, 200, 1}};
    for (const auto &p : positions) {
        // Zero-initialised, like the detector's samples before its first picture.
        ContentSamples previous{};
        Bytes picture(length, 0);
        picture[p.changedByte] = static_cast<uint8_t>(p.level);
        EXPECT_EQ(contentChangeCount(picture, previous), p.changes) << p.changedByte << " " << p.level;
        // Only a byte on a sample position is written into previous; others leave their slot at 0.
        EXPECT_EQ(previous[p.changedByte / kContentSampleStep], p.changedByte % kContentSampleStep == 0 ? p.level : 0);
        // contentChangeCount stores the picture's samples in previous, so a second call on the
        // same picture finds nothing.
        EXPECT_EQ(contentChangeCount(picture, previous), 0u);
    }
    // At most 10000 samples, whatever the size.
    ContentSamples previous{};
    // A picture with 50 sample positions more than kContentSamples still counts only
    // kContentSamples changes.
    EXPECT_EQ(contentChangeCount(Bytes(kContentSampleStep * (kContentSamples + 50), 255), previous), kContentSamples);
}
