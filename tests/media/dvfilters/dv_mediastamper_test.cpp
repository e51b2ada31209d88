/*
 * Checks the media-stamper filter, which passes every sample on and keeps the media start and stop
 * times of the last sample that carried any. StamperGraph wires a TestSource → stamper → probe →
 * null renderer, and the probe counts samples and checks their data pattern. RunToEnd runs the
 * graph, waits up to kWaitMs for completion, stops the graph and reports whether the run
 * completed.
 */
#include "formats/dv/dvprofile.h"
#include "media/testfilters.h"

#include "media/dvfilters/dv_mediastamper.h"
#include "media/graph/filtergraph.h"
#include "media/graph/mediatype.h"
#include "media/stock/nullrenderer.h"

#include <gtest/gtest.h>

namespace {

constexpr int kWaitMs = 10000;

struct StamperGraph {
    StamperGraph(int64_t frames, const MediaType &type, size_t sampleSize) : source(frames, type, sampleSize)
    {
        graph.SetSyncSource(nullptr);
        graph.AddFilter(source, QStringLiteral("avisplitter"));
        // Adding the filter under its graph name lets the first test find it through FindFilter.
        graph.AddFilter(stamper, QString::fromLatin1(Tdv_MediaStamper::kGraphName));
        graph.AddFilter(probe);
        graph.AddFilter(renderer);
        connected = graph.Connect(source.Output(), stamper.Input()) && graph.Connect(stamper.Output(), probe.Input())
                 && graph.Connect(probe.Output(), renderer.Input());
    }

    bool RunToEnd()
    {
        if (!graph.Run())
            return false;
        auto completion = graph.WaitForCompletion(kWaitMs);
        // The graph is stopped whether or not completion arrived in time, so a timed-out run does
        // not leave it running before the result is returned.
        graph.Stop();
        return completion && completion->result == GraphCompletion::Result::Complete;
    }

    FilterGraph graph;
    TestSource source;
    Tdv_MediaStamper stamper;
    Probe probe{QStringLiteral("probe")};
    NullRenderer renderer;
    bool connected = false;
};

}  // namespace

TEST(MediaStamper, KeepsTheMediaTimesOfTheLastSample)
{
    // 101 samples numbered 0..100: the last sample carries media times 100..101, which is what the
    // stamper must hold afterwards.
    StamperGraph g(101, TestVideoType(), 144000);
    ASSERT_TRUE(g.connected);
    EXPECT_EQ(g.stamper.FriendlyName(), QStringLiteral("Quenlor dv_Mediastamper"));
    EXPECT_EQ(g.graph.FindFilter(QStringLiteral("MediaStamper")), &g.stamper);
    ASSERT_TRUE(g.RunToEnd());
    EXPECT_EQ(g.stamper.MediaStart(), 100);
    EXPECT_EQ(g.stamper.MediaStop(), 101);
}

TEST(MediaStamper, AcceptsEveryTypeAndPassesTheDataUntouched)
{
    WaveFormatEx pcm{1, 2, 48000, 192000, 4, 16, 0};
    MediaType interleaved = MakeInterleavedDvType(DvInfo{});
    interleaved.temporalCompression = true;
    const MediaType types[] = {interleaved, TestVideoType(kSubtypeDvsd), TestVideoType(kSubtypeRgb24),
                               MakeAudioType(pcm), MediaType::Partial(MajorType::Stream)};
    for (const MediaType &type : types) {
        StamperGraph g(12, type, 4096);
        ASSERT_TRUE(g.connected) << static_cast<int>(type.majorType);
        EXPECT_EQ(g.probe.Input().ConnectionMediaType(), type);
        ASSERT_TRUE(g.RunToEnd());
        EXPECT_EQ(g.probe.Received(), 12);
        EXPECT_EQ(g.probe.PatternMismatches(), 0);
        EXPECT_EQ(g.stamper.MediaStop(), 12);
    }
}

TEST(MediaStamper, SamplesWithoutMediaTimesLeaveTheFieldsAndRunsCarryOver)
{
    StamperGraph g(30, TestVideoType(), 16);
    ASSERT_TRUE(g.connected);
    // Only samples before 20 carry media times, so the last one that does is 19..20, and later
    // samples must not clear the fields.
    g.source.SetMediaTimesUntil(20);
    ASSERT_TRUE(g.RunToEnd());
    EXPECT_EQ(g.stamper.MediaStart(), 19);
    EXPECT_EQ(g.stamper.MediaStop(), 20);

    // A run whose samples carry none keeps the values of the run before.
    ASSERT_TRUE(g.graph.SetPositions(25 * kDv625.frameTime, std::nullopt));
    ASSERT_TRUE(g.RunToEnd());
    EXPECT_EQ(g.stamper.MediaStart(), 19);
    EXPECT_EQ(g.stamper.MediaStop(), 20);
}
