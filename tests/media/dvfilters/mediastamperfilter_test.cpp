/*
 * Runs the media stamper filter inside a small unclocked graph of test source, stamper, probe and
 * null renderer, and checks what the stamper keeps after a run. StamperGraph builds and connects
 * the chain in its constructor and records whether every link succeeded, so each test asserts
 * connected before running. runToEnd starts the graph, waits for completion and then stops it, so
 * mediaStart and mediaStop are read once streaming has ended. The tests cover the last sample's
 * media times, pass-through of several media types, and runs whose samples carry no media times.
 */
#include "formats/dv/dvprofile.h"
#include "media/testfilters.h"

#include "media/dvfilters/mediastamperfilter.h"
#include "media/graph/filtergraph.h"
#include "media/graph/mediatype.h"
#include "media/stock/nullrenderer.h"

#include <gtest/gtest.h>

namespace {

// Upper bound on waiting for a run to finish; no test measures time with it.
constexpr int kWaitMs = 10000;

struct StamperGraph {
    StamperGraph(int64_t frames, const MediaType &type, size_t sampleSize) : source(frames, type, sampleSize)
    {
        // No clock, so the source delivers samples as fast as the chain takes them and a run ends
        // quickly.
        graph.setSyncSource(nullptr);
        graph.addFilter(source, QStringLiteral("avisplitter"));
        // The stamper is added under its kGraphName, the name the first test later looks up with
        // findFilter.
        graph.addFilter(stamper, QString::fromLatin1(MediaStamperFilter::kGraphName));
        graph.addFilter(probe);
        graph.addFilter(renderer);
        // Each link is tried only if the earlier ones succeeded; false means the chain is
        // incomplete and a run would prove nothing.
        connected = graph.connectPins(source.outputPin(), stamper.inputPin()) && graph.connectPins(stamper.outputPin(), probe.inputPin())
                 && graph.connectPins(probe.outputPin(), renderer.inputPin());
    }

    bool runToEnd()
    {
        if (!graph.run())
            return false;
        auto completion = graph.waitForCompletion(kWaitMs);
        // Stop is called even when the wait timed out, so a hung graph is not left running when
        // the fixture is destroyed.
        graph.stop();
        // An empty completion means the wait timed out; only a Complete result counts as reaching
        // the end.
        return completion && completion->result == GraphCompletion::Result::Complete;
    }

    FilterGraph graph;
    TestSource source;
    MediaStamperFilter stamper;
    Probe probe{QStringLiteral("probe")};
    NullRenderer renderer;
    bool connected = false;
};

}  // namespace

TEST(MediaStamper, KeepsTheMediaTimesOfTheLastSample)
{
    // 101 frames numbered 0..100, so the last sample carries media times 100 to 101.
    StamperGraph g(101, testVideoType(), 144000);
    ASSERT_TRUE(g.connected);
    EXPECT_EQ(g.stamper.friendlyName(), QStringLiteral("Quenlor dv_Mediastamper"));
    EXPECT_EQ(g.graph.findFilter(QStringLiteral("MediaStamper")), &g.stamper);
    ASSERT_TRUE(g.runToEnd());
    EXPECT_EQ(g.stamper.mediaStart(), 100);
    EXPECT_EQ(g.stamper.mediaStop(), 101);
}

TEST(MediaStamper, AcceptsEveryTypeAndPassesTheDataUntouched)
{
    WaveFormatEx pcm{1, 2, 48000, 192000, 4, 16, 0};
    MediaType interleaved = makeInterleavedDvType(DvInfo{});
    interleaved.temporalCompression = true;
    const MediaType types[] = {interleaved, testVideoType(kSubtypeDvsd), testVideoType(kSubtypeRgb24),
                               makeAudioType(pcm), MediaType::partial(MajorType::Stream)};
    for (const MediaType &type : types) {
        // Twelve samples of each type: the probe's pattern check shows the stamper changed no
        // byte, and mediaStop 12 shows the last sample's times were still taken.
        StamperGraph g(12, type, 4096);
        // The major type is printed so a refused connection names the type.
        ASSERT_TRUE(g.connected) << static_cast<int>(type.majorType);
        EXPECT_EQ(g.probe.inputPin().connectionMediaType(), type);
        ASSERT_TRUE(g.runToEnd());
        EXPECT_EQ(g.probe.received(), 12);
        EXPECT_EQ(g.probe.patternMismatches(), 0);
        EXPECT_EQ(g.stamper.mediaStop(), 12);
    }
}

TEST(MediaStamper, SamplesWithoutMediaTimesLeaveTheFieldsAndRunsCarryOver)
{
    StamperGraph g(30, testVideoType(), 16);
    ASSERT_TRUE(g.connected);
    // Only frames 0..19 carry media times, so the values kept are those of frame 19, 19 to 20;
    // frames 20..29 leave them alone.
    g.source.setMediaTimesUntil(20);
    ASSERT_TRUE(g.runToEnd());
    EXPECT_EQ(g.stamper.mediaStart(), 19);
    EXPECT_EQ(g.stamper.mediaStop(), 20);

    // A run whose samples carry none keeps the values of the run before.
    ASSERT_TRUE(g.graph.setPositions(25 * kDv625.frameTime, std::nullopt));
    // Starting at frame 25, every sample of this second run is past frame 20 and so carries no
    // media times.
    ASSERT_TRUE(g.runToEnd());
    EXPECT_EQ(g.stamper.mediaStart(), 19);
    EXPECT_EQ(g.stamper.mediaStop(), 20);
}
