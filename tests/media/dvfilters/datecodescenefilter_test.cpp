/*
 * Runs the datecode scene detector inside a real filter graph over generated DV AVI files.
 * DetectGraph extends the split graph with a DV splitter, the detector and a null renderer and
 * connects them along the chosen route. It records each scene's start and end frame, the datecode
 * each scene starts with, and the number of end callbacks. The tests cover a recording plan in
 * both file types and both TV systems, a paused run that is stopped and then sought, and which
 * media types the detector accepts.
 */
#include "media/dvfiles.h"
#include "media/testfilters.h"

#include "base/datetime.h"
#include "media/dvfilters/datecodescenefilter.h"
#include "media/stock/dvsplitter.h"
#include "media/graph/mediatype.h"
#include "media/stock/nullrenderer.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Scenes = std::vector<std::pair<int32_t, int32_t>>;

// Two recordings hours apart, a stretch without datecode, a third recording:
// scenes [0, 30) at the jump, [30, 55) at the loss, [55, 75) when the datecode comes
// back 20 frames later, and [75, 105) at the end.
const QStringList kPlan = {"--recording", "2020-05-01 10:00:00,00:00:00:00,30",
                           "--recording", "2020-05-01 14:30:00,00:01:00:00,25",
                           "--gap",       "20",
                           "--recording", "2020-05-01 15:00:00,00:02:00:00,30"};
// The plan gives 30 + 25 + 20 + 30 = 105 frames, the sample count the renderer must see.
const Scenes kPlanScenes = {{0, 30}, {30, 55}, {55, 75}, {75, 105}};

// Only DvSplitterVideo puts the DV splitter in the path; the other two connect the AVI splitter's
// first output to the detector, and the file type decides what stream it carries.
enum class Route { Interleaved, Type2Video, DvSplitterVideo };

// File source → AVI splitter [→ DV splitter] → detector → null renderer.
struct DetectGraph : dvfiles::SplitGraph {
    DetectGraph(const QString &path, Route route) : SplitGraph(path)
    {
        graph.addFilter(dvsplitter, QStringLiteral("dvsplitter"));
        graph.addFilter(detector, QStringLiteral("scenedetect"));
        graph.addFilter(renderer, QStringLiteral("nullrender"));
        // If the file did not open, dv stays null and connected stays false.
        OutputPin *dv = opened ? splitter.outputPins().front() : nullptr;
        if (dv && route == Route::DvSplitterVideo)
            dv = graph.connectPins(*dv, dvsplitter.inputPin()) ? dvsplitter.outputPins().front() : nullptr;
        // The && chain stops at the first link that fails; the test asserts connected before
        // running.
        connected = dv && graph.connectPins(*dv, detector.inputPin()) && graph.connectPins(detector.outputPin(), renderer.inputPin());
        detector.setSceneCallback([this](const FrameInfo &start, const FrameInfo &current) {
            scenes.emplace_back(start.frame, current.frame);
            sceneStarts.push_back(start.datecode);
        });
        detector.setEndCallback([this] { ++ends; });
    }
    // Derived members are destroyed before the base's graph, so the filters are taken out of it
    // first.
    ~DetectGraph() { graph.removeAllFilters(); }

    DvSplitter dvsplitter;
    DatecodeSceneFilter detector;
    NullRenderer renderer;
    bool connected = false;
    Scenes scenes;
    std::vector<DateTime> sceneStarts;
    int ends = 0;
};

// Dereferences the optional; every date passed here is valid.
DateTime at(int hour, int minute)
{
    return *encodeDateTime(2020, 5, 1, hour, minute, 0);
}

}  // namespace

TEST(SceneDetectFilter, FindsTheBreaksOfARecordingPlanOnEveryRoute)
{
    struct Case {
        int type;
        bool ntsc;
        Route route;
        // Four seconds at 25 frames a second is 100 frames; at 30 it is 120.
        int displayFrames;  // of 4 seconds, from the format's frame duration or the frame size
    };
    QTemporaryDir dir;
    for (const Case &c : {Case{1, false, Route::Interleaved, 100}, Case{1, true, Route::Interleaved, 120},
                          Case{2, false, Route::Type2Video, 100}, Case{2, true, Route::Type2Video, 120},
                          Case{1, false, Route::DvSplitterVideo, 100}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << (c.ntsc ? " ntsc" : " pal") << " route "
                                        << static_cast<int>(c.route));
        dvfiles::Options options;
        options.type = c.type;
        options.ntsc = c.ntsc;
        options.plan = kPlan;
        const QString path = dvfiles::make(dir, QStringLiteral("plan%1%2.avi").arg(c.type).arg(c.ntsc), options);
        ASSERT_FALSE(path.isEmpty());
        DetectGraph detect(path, c.route);
        ASSERT_TRUE(detect.connected);
        InlayRecord settings;
        // The four-second display time is what displayFrames is checked against.
        settings.duration = 4;
        detect.detector.setInlaySettings(settings);
        ASSERT_TRUE(detect.runToEnd());

        EXPECT_EQ(detect.scenes, kPlanScenes);
        ASSERT_EQ(detect.sceneStarts.size(), 4u);
        EXPECT_EQ(detect.sceneStarts[0], at(10, 0));
        EXPECT_EQ(detect.sceneStarts[1], at(14, 30));
        // The third scene starts in the stretch without datecode, so its start is not compared.
        EXPECT_EQ(detect.sceneStarts[3], at(15, 0));
        EXPECT_EQ(detect.ends, 1);
        EXPECT_EQ(detect.detector.core().displayFrames(), c.displayFrames);
        // The detector passes every sample on to the renderer.
        EXPECT_EQ(detect.renderer.sampleCount(), 105);
    }
}

// A run stopped in the middle reports no scene it did not see end; the next run
// starts its first scene at its own frame 0.
TEST(SceneDetectFilter, ARunStoppedEarlyInventsNoLastScene)
{
    QTemporaryDir dir;
    dvfiles::Options options;
    options.plan = kPlan;
    const QString path = dvfiles::make(dir, QStringLiteral("plan.avi"), options);
    ASSERT_FALSE(path.isEmpty());
    DetectGraph detect(path, Route::Type2Video);
    ASSERT_TRUE(detect.connected);

    // Pausing pushes the first frame through, so its datecode is published although no scene has
    // ended.
    ASSERT_TRUE(detect.graph.pause());
    ASSERT_TRUE(detect.graph.waitForState(10000));
    EXPECT_EQ(detect.detector.published().datecode, at(10, 0));
    detect.graph.stop();
    // Stopping reports neither the open scene nor an end.
    EXPECT_TRUE(detect.scenes.empty());
    EXPECT_EQ(detect.ends, 0);

    ASSERT_TRUE(detect.graph.setTimeFormat(TimeFormat::Frame));
    // Starting at file frame 40 gives 65 frames, counted from 0. Frames 40 to 54 end the second
    // recording as [0, 15), the gap 55 to 74 becomes [15, 35), and 75 to 104 become [35, 65).
    ASSERT_TRUE(detect.graph.setPositions(40, std::nullopt));
    ASSERT_TRUE(detect.runToEnd());
    EXPECT_EQ(detect.scenes, (Scenes{{0, 15}, {15, 35}, {35, 65}}));
    ASSERT_FALSE(detect.sceneStarts.empty());
    // Frame 40 is 10 frames into the second recording, still within its first second at 14:30:00.
    EXPECT_EQ(detect.sceneStarts.front(), at(14, 30));
}

TEST(SceneDetectFilter, AcceptsOnlyDvStreams)
{
    struct Case {
        MediaType type;
        bool accepted;
    };
    MediaType interleaved = makeInterleavedDvType(DvInfo{});
    MediaType audio = makeAudioType(WaveFormatEx{1, 2, 48000, 192000, 4, 16, 0});
    // Interleaved DV and dvsd video connect; MJPG video and PCM audio are refused.
    for (const Case &c : {Case{interleaved, true}, Case{testVideoType(kSubtypeDvsd), true},
                          Case{testVideoType(makeFourCC("MJPG")), false}, Case{audio, false}}) {
        FilterGraph graph;
        TestSource source(1, c.type);
        DatecodeSceneFilter detector;
        graph.addFilter(source);
        graph.addFilter(detector);
        EXPECT_EQ(graph.connectPins(source.outputPin(), detector.inputPin()), c.accepted);
        graph.removeAllFilters();
    }
}
