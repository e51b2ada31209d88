/*
 * Exercises the filter graph: media types and their format blocks, pin connection and the type
 * checks behind it, naming and finding filters, the infinite pin tee, running, pausing, seeking
 * and stopping, completion reported through both the wait and the Completed signal, intelligent
 * connection through converter factories, and the frame rate changer. Most tests build a chain of
 * test source, probes and a null renderer, run it without a clock, wait for completion with
 * kWaitMs as a bail-out, and then read what the probes recorded. Probes record starts, stops,
 * flushes and each sample's media start, so order and content can be checked afterwards.
 */
#include "formats/dv/dvprofile.h"
#include "media/testfilters.h"
#include "support/eventwaits.h"

#include "media/graph/filtergraph.h"
#include "media/graph/mediatype.h"
#include "media/stock/frameratechanger.h"
#include "media/stock/infinitepintee.h"
#include "media/stock/nullrenderer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

constexpr int kWaitMs = 10000;  // a bail-out for a hung graph, never a time being measured

// Pin names in the order the filter lists them, used to follow the tee's growing output list.
QStringList pinNames(const Filter &filter)
{
    QStringList names;
    for (const Pin *pin : filter.pins())
        names << pin->name();
    return names;
}

// Half-open: first up to end - 1, the media starts a probe should have seen.
std::vector<int64_t> range(int64_t first, int64_t end)
{
    std::vector<int64_t> values;
    for (int64_t v = first; v < end; ++v)
        values.push_back(v);
    return values;
}

// source → probe → renderer, unclocked.
struct SimpleGraph {
    explicit SimpleGraph(int64_t frames) : source(frames)
    {
        // Unclocked, so samples flow as fast as the chain takes them.
        graph.setSyncSource(nullptr);
        graph.addFilter(source, QStringLiteral("source"));
        graph.addFilter(probe, QStringLiteral("probe"));
        graph.addFilter(renderer, QStringLiteral("nullrender"));
        connected = graph.connectPins(source.outputPin(), probe.inputPin()) && graph.connectPins(probe.outputPin(), renderer.inputPin());
    }

    FilterGraph graph;
    TestSource source;
    Probe probe{QStringLiteral("probe")};
    NullRenderer renderer;
    bool connected = false;
};

}  // namespace

// The types of the common streams carry their format blocks.
TEST(MediaTypes, CommonStreamsCarryTheirFormats)
{
    VideoInfoHeader header;
    header.avgTimePerFrame = kDv625.frameTime;
    header.bmiHeader.width = 720;
    header.bmiHeader.height = 576;
    header.bmiHeader.compression = kSubtypeDvsd;
    header.bmiHeader.sizeImage = 144000;
    // sampleSize comes from the header's sizeImage, 144000.
    const MediaType type = makeVideoType(kSubtypeDvsd, header);
    EXPECT_EQ(type.majorType, MajorType::Video);
    EXPECT_EQ(type.formatType, FormatType::VideoInfo);
    EXPECT_EQ(type.sampleSize, 144000u);
    // The format block parses back to the same header.
    EXPECT_EQ(parseVideoInfoHeader(type.formatBytes()), header);
    // A partial type with only a major type matches any Video type but no other major type.
    EXPECT_TRUE(type.matches(MediaType::partial(MajorType::Video)));
    EXPECT_FALSE(type.matches(MediaType::partial(MajorType::Interleaved)));

    const WaveFormatEx wave{1, 2, 32000, 128000, 4, 16, 0};
    // An audio type built from a wave format gets the PCM subtype.
    EXPECT_EQ(makeAudioType(wave).subtype, kSubtypePcm);
    EXPECT_EQ(parseWaveFormatEx(makeAudioType(wave).formatBytes()), wave);
}

TEST(FilterGraph, ConnectionFollowsTheInputsTypeCheck)
{
    FilterGraph graph;
    TestSource source(10);
    Probe audioOnly(QStringLiteral("audio only"), MediaType::partial(MajorType::Audio));
    Probe videoOnly(QStringLiteral("video only"), MediaType::partial(MajorType::Video));
    ASSERT_TRUE(graph.addFilter(source));
    ASSERT_TRUE(graph.addFilter(audioOnly));
    ASSERT_TRUE(graph.addFilter(videoOnly));

    // A refused connection leaves neither pin half-connected.
    EXPECT_FALSE(graph.connectPins(source.outputPin(), audioOnly.inputPin()));
    EXPECT_FALSE(source.outputPin().isConnected());
    EXPECT_FALSE(audioOnly.inputPin().isConnected());
    // A partial type that the output's type does not match refuses too.
    EXPECT_FALSE(graph.connectPins(source.outputPin(), videoOnly.inputPin(), MediaType::partial(MajorType::Audio)));

    // The partial type only narrows the offer; the connection takes the source's full type, as the
    // next checks show.
    ASSERT_TRUE(graph.connectPins(source.outputPin(), videoOnly.inputPin(), MediaType::partial(MajorType::Video)));
    EXPECT_EQ(source.outputPin().peer(), &videoOnly.inputPin());
    EXPECT_EQ(videoOnly.inputPin().connectionMediaType(), testVideoType());
    // An in-place filter offers its input's type; a connected pin takes no second link.
    EXPECT_FALSE(graph.connectPins(source.outputPin(), audioOnly.inputPin()));
    EXPECT_FALSE(graph.connectPins(videoOnly.outputPin(), audioOnly.inputPin()));

    // Disconnecting one end frees both; a second disconnect finds nothing and returns false.
    EXPECT_TRUE(graph.disconnectPin(videoOnly.inputPin()));
    EXPECT_FALSE(source.outputPin().isConnected());
    EXPECT_FALSE(graph.disconnectPin(videoOnly.inputPin()));
}

TEST(FilterGraph, NamesFiltersAndFindsThem)
{
    FilterGraph graph;
    NullRenderer first, second, third;
    ASSERT_TRUE(graph.addFilter(first));
    ASSERT_TRUE(graph.addFilter(second));
    ASSERT_TRUE(graph.addFilter(third, QStringLiteral("nullrender")));
    // An unnamed filter gets its default name, and a duplicate gets a numbered suffix.
    EXPECT_EQ(first.graphName(), QStringLiteral("Null Renderer"));
    EXPECT_EQ(second.graphName(), QStringLiteral("Null Renderer 0001"));
    EXPECT_EQ(graph.findFilter(QStringLiteral("nullrender")), &third);
    EXPECT_FALSE(graph.addFilter(third));  // already in a graph

    FilterGraph other;
    // first still belongs to graph, so another graph refuses it until it is removed.
    EXPECT_FALSE(other.addFilter(first));
    ASSERT_TRUE(graph.removeFilter(first));
    // Removal frees the name too.
    EXPECT_EQ(graph.findFilter(QStringLiteral("Null Renderer")), nullptr);
    EXPECT_TRUE(other.addFilter(first));
}

TEST(FilterGraph, TeeListsAFreeOutputLastAfterEveryConnection)
{
    FilterGraph graph;
    TestSource source(3);
    InfinitePinTee tee;
    NullRenderer a, b;
    graph.addFilter(source);
    graph.addFilter(tee);
    graph.addFilter(a);
    graph.addFilter(b);
    // The tee starts with one input and one spare output.
    EXPECT_EQ(pinNames(tee), QStringList({"Input", "Output1"}));
    // Nothing to offer before the input is connected.
    EXPECT_FALSE(graph.connectPins(*tee.outputPins()[0], a.inputPin()));

    ASSERT_TRUE(graph.connectPins(source.outputPin(), tee.inputPin()));
    ASSERT_TRUE(graph.connectPins(*tee.outputPins()[0], a.inputPin()));
    // Each connected output adds a fresh spare at the end.
    EXPECT_EQ(pinNames(tee), QStringList({"Input", "Output1", "Output2"}));
    ASSERT_TRUE(graph.connectPins(*tee.outputPins()[1], b.inputPin()));
    EXPECT_EQ(pinNames(tee), QStringList({"Input", "Output1", "Output2", "Output3"}));
    // Every output offers the tee's input type.
    EXPECT_EQ(tee.outputPins()[1]->connectionMediaType(), testVideoType());

    // Freeing the first output keeps the list; freeing the last connected one drops the spare.
    ASSERT_TRUE(graph.disconnectPin(a.inputPin()));
    EXPECT_EQ(pinNames(tee), QStringList({"Input", "Output1", "Output2", "Output3"}));
    ASSERT_TRUE(graph.disconnectPin(b.inputPin()));
    EXPECT_EQ(pinNames(tee), QStringList({"Input", "Output1", "Output2"}));
}

TEST(FilterGraph, TeeGivesEachBranchItsOwnCopy)
{
    FilterGraph graph;
    graph.setSyncSource(nullptr);
    TestSource source(5);
    InfinitePinTee tee;
    Probe stamping(QStringLiteral("stamping")), watching(QStringLiteral("watching"));
    NullRenderer a, b;
    // stamping overwrites bytes with 0xEE in its sample, which would show in watching's pattern
    // check if the branches shared one buffer.
    stamping.setStamp(0xEE);
    for (Filter *filter : std::initializer_list<Filter *>{&source, &tee, &stamping, &watching, &a, &b})
        graph.addFilter(*filter);
    ASSERT_TRUE(graph.connectPins(source.outputPin(), tee.inputPin()));
    ASSERT_TRUE(graph.connectPins(*tee.outputPins()[0], stamping.inputPin()));
    ASSERT_TRUE(graph.connectPins(stamping.outputPin(), a.inputPin()));
    ASSERT_TRUE(graph.connectPins(*tee.outputPins()[1], watching.inputPin()));
    ASSERT_TRUE(graph.connectPins(watching.outputPin(), b.inputPin()));

    ASSERT_TRUE(graph.run());
    auto completion = graph.waitForCompletion(kWaitMs);
    ASSERT_TRUE(completion);
    EXPECT_EQ(completion->result, GraphCompletion::Result::Complete);
    EXPECT_EQ(a.sampleCount(), 5);
    EXPECT_EQ(b.sampleCount(), 5);
    // The first branch changed its copy in place; the second saw the data untouched.
    EXPECT_EQ(watching.mediaStarts(), range(0, 5));
    EXPECT_EQ(watching.patternMismatches(), 0);
    EXPECT_EQ(stamping.endOfStreams(), 1);
    EXPECT_EQ(watching.endOfStreams(), 1);
}

TEST(FilterGraph, RunsUnclockedToCompletionThroughBothKindsOfTransform)
{
    QStringList log;
    FilterGraph graph;
    ASSERT_TRUE(graph.setSyncSource(nullptr));
    TestSource source(50);
    Probe before(QStringLiteral("before"), MediaType::partial(MajorType::Any), &log);
    Inverter inverter;
    Probe after(QStringLiteral("after"), MediaType::partial(MajorType::Any), &log);
    NullRenderer renderer;
    // Added in reverse order, so the start and stop order checked below cannot come from the order
    // of adding.
    for (Filter *filter : std::initializer_list<Filter *>{&renderer, &after, &inverter, &before, &source})
        graph.addFilter(*filter);
    ASSERT_TRUE(graph.connectPins(source.outputPin(), before.inputPin()));
    ASSERT_TRUE(graph.connectPins(before.outputPin(), inverter.inputPin()));
    ASSERT_TRUE(graph.connectPins(inverter.outputPin(), after.inputPin()));
    ASSERT_TRUE(graph.connectPins(after.outputPin(), renderer.inputPin()));

    ASSERT_TRUE(graph.run());
    auto completion = graph.waitForCompletion(kWaitMs);
    ASSERT_TRUE(completion);
    EXPECT_EQ(completion->result, GraphCompletion::Result::Complete);
    EXPECT_TRUE(completion->message.isEmpty());

    EXPECT_EQ(before.mediaStarts(), range(0, 50));
    EXPECT_EQ(before.patternMismatches(), 0);
    // The copying transform kept the times and inverted every byte.
    EXPECT_EQ(after.mediaStarts(), range(0, 50));
    const std::vector<int> firstBytes = after.firstBytes();
    ASSERT_EQ(firstBytes.size(), 50u);
    for (int64_t frame = 0; frame < 50; ++frame)
        EXPECT_EQ(firstBytes[frame], static_cast<uint8_t>(~patternByte(frame, 0))) << frame;
    EXPECT_EQ(renderer.sampleCount(), 50);
    // Sample times start at 0 and step by one frame time, so the 50th sample is at 49 frame times.
    EXPECT_EQ(renderer.lastSampleTime(), 49 * kDv625.frameTime);

    for (const Probe *probe : {&before, &after}) {
        EXPECT_EQ(probe->starts(), 1);
        EXPECT_EQ(probe->endOfStreams(), 1);
        // One stop, flagged not early, because the stream reached its end.
        EXPECT_EQ(probe->stopsEarly(), std::vector<bool>({false}));
    }
    // Started downstream first, stopped upstream first, whatever the order of adding.
    EXPECT_EQ(log, QStringList({"start after", "start before", "stop before", "stop after"}));

    // The run has ended but the graph stays running until it is stopped.
    EXPECT_EQ(graph.getState(), GraphState::Running);
    graph.stop();
    EXPECT_EQ(graph.getState(), GraphState::Stopped);
    // Stopping after completion adds no second stop call to the probes.
    EXPECT_EQ(before.stopsEarly().size(), 1u);
}

TEST(FilterGraph, PauseHoldsTheFirstSampleAtTheRendererUntilRun)
{
    SimpleGraph g(10);
    ASSERT_TRUE(g.connected);
    int pausedSignals = 0;
    QObject::connect(&g.graph, &FilterGraph::paused, [&] { ++pausedSignals; });

    ASSERT_TRUE(g.graph.pause());
    EXPECT_EQ(g.graph.getState(), GraphState::Paused);
    // The pause is complete once the renderer holds sample 0.
    ASSERT_TRUE(g.graph.waitForState(kWaitMs));
    EXPECT_EQ(g.renderer.sampleCount(), 1);
    EXPECT_EQ(g.probe.received(), 1);
    EXPECT_EQ(g.renderer.lastSampleTime(), 0);
    // Zero timeout: no completion yet, as the run is only paused.
    EXPECT_FALSE(g.graph.waitForCompletion(0));
    // The paused signal comes through the event loop, so events are served until it is counted
    // once.
    EXPECT_TRUE(testsupport::serveEventsUntil([&] { return pausedSignals == 1; }));

    ASSERT_TRUE(g.graph.run());
    auto completion = g.graph.waitForCompletion(kWaitMs);
    ASSERT_TRUE(completion);
    EXPECT_EQ(completion->result, GraphCompletion::Result::Complete);
    EXPECT_EQ(g.renderer.sampleCount(), 10);
    EXPECT_EQ(g.probe.mediaStarts(), range(0, 10));
    g.graph.stop();
}

TEST(FilterGraph, StopWhilePausedJoinsAndTellsFiltersTheyStoppedEarly)
{
    SimpleGraph g(10);
    ASSERT_TRUE(g.connected);
    ASSERT_TRUE(g.graph.pause());
    ASSERT_TRUE(g.graph.waitForState(kWaitMs));

    g.graph.stop();
    EXPECT_EQ(g.graph.getState(), GraphState::Stopped);
    EXPECT_EQ(g.probe.received(), 1);
    EXPECT_EQ(g.probe.endOfStreams(), 0);
    // Stopped with one sample taken and no end of stream, the probe's single stop is flagged
    // early.
    EXPECT_EQ(g.probe.stopsEarly(), std::vector<bool>({true}));
    auto completion = g.graph.waitForCompletion(0);
    ASSERT_TRUE(completion);
    EXPECT_EQ(completion->result, GraphCompletion::Result::StoppedEarly);
}

TEST(FilterGraph, StopFromAnotherThreadWhileRunningEndsWithoutEndOfStream)
{
    // A billion frames, so the run cannot end by itself within the test.
    SimpleGraph g(1'000'000'000);
    ASSERT_TRUE(g.connected);
    ASSERT_TRUE(g.graph.run());
    // Waits until streaming is underway before stopping.
    ASSERT_TRUE(g.probe.waitForReceived(10, kWaitMs));

    // stop returns only when the graph has stopped, as the state read right after join shows.
    std::thread controller([&] { g.graph.stop(); });
    controller.join();
    EXPECT_EQ(g.graph.getState(), GraphState::Stopped);
    EXPECT_EQ(g.probe.endOfStreams(), 0);
    EXPECT_EQ(g.probe.stopsEarly(), std::vector<bool>({true}));
    EXPECT_EQ(g.graph.waitForCompletion(0)->result, GraphCompletion::Result::StoppedEarly);
    // Every sample that went through came in order.
    EXPECT_EQ(g.probe.mediaStarts(), range(0, g.probe.received()));
}

TEST(FilterGraph, PositionsSelectTheFramesOfTheRun)
{
    // Stop positions are exclusive: media time 10 to 20 frame times yields frames 10..19, and
    // frame 99 to 100 yields frame 99 alone.
    struct Case {
        TimeFormat format;
        int64_t start, stop;
        int64_t firstFrame, endFrame;
    } cases[] = {
        {TimeFormat::MediaTime, 10 * kDv625.frameTime, 20 * kDv625.frameTime, 10, 20},
        {TimeFormat::Frame, 30, 35, 30, 35},
        {TimeFormat::MediaTime, 0, 100 * kDv625.frameTime, 0, 100},
        {TimeFormat::Frame, 99, 100, 99, 100},
    };
    for (const Case &c : cases) {
        SimpleGraph g(100);
        ASSERT_TRUE(g.connected);
        ASSERT_TRUE(g.graph.setTimeFormat(c.format));
        // The duration is 100 in frames or 100 frame times in media time.
        EXPECT_EQ(g.graph.getDuration(), c.format == TimeFormat::Frame ? 100 : 100 * kDv625.frameTime);
        ASSERT_TRUE(g.graph.setPositions(c.start, c.stop));
        ASSERT_TRUE(g.graph.run());
        auto completion = g.graph.waitForCompletion(kWaitMs);
        ASSERT_TRUE(completion);
        EXPECT_EQ(completion->result, GraphCompletion::Result::Complete);
        EXPECT_EQ(g.probe.mediaStarts(), range(c.firstFrame, c.endFrame)) << c.start << ".." << c.stop;

        // The renderer's position interface reports its last sample, in media time.
        MediaSeeking *position = g.graph.positionOf(g.renderer);
        ASSERT_NE(position, nullptr);
        // The renderer's interface takes only media time.
        EXPECT_FALSE(position->setTimeFormat(TimeFormat::Frame));
        // The last sample is frame endFrame - 1: for frames 10..19, 19 frame times.
        EXPECT_EQ(position->getCurrentPosition(), (c.endFrame - 1) * kDv625.frameTime);
        EXPECT_EQ(position->getDuration(), 100 * kDv625.frameTime);
        g.graph.stop();
    }
}

TEST(FilterGraph, SeekWhilePausedFlushesAndHoldsTheNewFrame)
{
    SimpleGraph g(100);
    ASSERT_TRUE(g.connected);
    ASSERT_TRUE(g.graph.setTimeFormat(TimeFormat::Frame));
    ASSERT_TRUE(g.graph.pause());
    ASSERT_TRUE(g.graph.waitForState(kWaitMs));
    EXPECT_EQ(g.graph.getCurrentPosition(), 0);

    // A seek while paused flushes the held frame and holds frame 50 instead.
    ASSERT_TRUE(g.graph.setPositions(50, std::nullopt));
    ASSERT_TRUE(g.graph.waitForState(kWaitMs));
    EXPECT_EQ(g.graph.getCurrentPosition(), 50);
    EXPECT_EQ(g.renderer.lastSampleTime(), 50 * kDv625.frameTime);
    EXPECT_EQ(g.probe.flushes(), 1);
    // Frame 0 held at the pause, then frame 50 after the seek.
    EXPECT_EQ(g.probe.mediaStarts(), std::vector<int64_t>({0, 50}));

    ASSERT_TRUE(g.graph.run());
    auto completion = g.graph.waitForCompletion(kWaitMs);
    ASSERT_TRUE(completion);
    EXPECT_EQ(completion->result, GraphCompletion::Result::Complete);
    std::vector<int64_t> expected = {0};
    for (int64_t frame : range(50, 100))
        expected.push_back(frame);
    EXPECT_EQ(g.probe.mediaStarts(), expected);
    // The seek flushed without restarting the streaming, so there is still one start.
    EXPECT_EQ(g.probe.starts(), 1);

    // After the end, a pause and a seek start streaming again, as a player's loop does.
    ASSERT_TRUE(g.graph.pause());
    ASSERT_TRUE(g.graph.waitForState(kWaitMs));
    ASSERT_TRUE(g.graph.setPositions(0, std::nullopt));
    ASSERT_TRUE(g.graph.waitForState(kWaitMs));
    EXPECT_EQ(g.renderer.lastSampleTime(), 0);
    // The second start comes from the pause and seek after the end.
    EXPECT_EQ(g.probe.starts(), 2);
    g.graph.stop();
}

TEST(FilterGraph, FilterErrorEndsTheRunWithItsMessage)
{
    FilterGraph graph;
    graph.setSyncSource(nullptr);
    TestSource source(20);
    Probe before(QStringLiteral("before"));
    Inverter inverter;
    Probe after(QStringLiteral("after"));
    NullRenderer renderer;
    // The inverter fails on frame 5: before sees frames 0..5 and after only 0..4.
    inverter.failAt(5);
    for (Filter *filter : std::initializer_list<Filter *>{&source, &before, &inverter, &after, &renderer})
        graph.addFilter(*filter);
    ASSERT_TRUE(graph.connectPins(source.outputPin(), before.inputPin()));
    ASSERT_TRUE(graph.connectPins(before.outputPin(), inverter.inputPin()));
    ASSERT_TRUE(graph.connectPins(inverter.outputPin(), after.inputPin()));
    ASSERT_TRUE(graph.connectPins(after.outputPin(), renderer.inputPin()));
    GraphCompletion signalled;
    bool gotSignal = false;
    // The lambda copies the completion so it can be compared with the wait's result.
    QObject::connect(&graph, &FilterGraph::Completed, [&](const GraphCompletion &c) {
        signalled = c;
        gotSignal = true;
    });

    ASSERT_TRUE(graph.run());
    auto completion = graph.waitForCompletion(kWaitMs);
    ASSERT_TRUE(completion);
    EXPECT_EQ(completion->result, GraphCompletion::Result::Error);
    EXPECT_EQ(completion->message, QStringLiteral("The frame 5 cannot be inverted."));
    EXPECT_EQ(after.mediaStarts(), range(0, 5));
    EXPECT_EQ(before.received(), 6);
    for (const Probe *probe : {&before, &after}) {
        EXPECT_EQ(probe->endOfStreams(), 0);
        EXPECT_EQ(probe->stopsEarly(), std::vector<bool>({true}));
    }
    // Completed reaches the test through the event loop.
    ASSERT_TRUE(testsupport::serveEventsUntil([&] { return gotSignal; }));
    EXPECT_EQ(signalled.result, GraphCompletion::Result::Error);
    EXPECT_EQ(signalled.message, completion->message);
    graph.stop();
}

TEST(FilterGraph, CompletionReachesBothTheWaitAndTheSignal)
{
    SimpleGraph g(5);
    ASSERT_TRUE(g.connected);
    std::vector<GraphCompletion::Result> signalled;
    QObject::connect(&g.graph, &FilterGraph::Completed,
                     [&](const GraphCompletion &c) { signalled.push_back(c.result); });

    ASSERT_TRUE(g.graph.run());
    auto completion = g.graph.waitForCompletion(kWaitMs);
    ASSERT_TRUE(completion);
    EXPECT_EQ(completion->result, GraphCompletion::Result::Complete);
    ASSERT_TRUE(testsupport::serveEventsUntil([&] { return !signalled.empty(); }));
    g.graph.stop();
    // Serves any notification stop might have queued before checking that there was none.
    QCoreApplication::processEvents();
    // Stopping a run that had completed reports nothing more.
    EXPECT_EQ(signalled, std::vector<GraphCompletion::Result>({GraphCompletion::Result::Complete}));

    // A notification of an earlier run that arrives after a new start is dropped.
    ASSERT_TRUE(g.graph.run());
    ASSERT_TRUE(g.graph.waitForCompletion(kWaitMs));
    g.graph.stop();
    ASSERT_TRUE(g.graph.pause());
    g.graph.stop();
    QCoreApplication::processEvents();
    // Two entries in all: no Complete from the second run, then StoppedEarly from the paused run
    // that was stopped.
    ASSERT_TRUE(testsupport::serveEventsUntil([&] { return signalled.size() == 2; }));
    EXPECT_EQ(signalled.back(), GraphCompletion::Result::StoppedEarly);
}

TEST(FilterGraph, ClockedRunTakesAtLeastTheStreamsDuration)
{
    SimpleGraph g(5);
    ASSERT_TRUE(g.connected);
    SystemClock clock;
    ASSERT_TRUE(g.graph.setSyncSource(&clock));
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(g.graph.run());
    ASSERT_TRUE(g.graph.waitForCompletion(kWaitMs));
    // The clock paces 5 frames, so the run lasts at least 5 frame times, converted to
    // milliseconds.
    EXPECT_GE(timer.elapsed(), 5 * kDv625.frameTime / kUnitsPerMillisecond);
    EXPECT_EQ(g.renderer.sampleCount(), 5);
    g.graph.stop();
}

TEST(FilterGraph, IntelligentConnectInsertsAConverterAndRenderCompletesAStream)
{
    static constexpr FourCC kCompressed = makeFourCC("cmpr");
    FilterGraph graph;
    graph.setSyncSource(nullptr);
    TestSource source(4, testVideoType(kCompressed));
    Probe dvOnly(QStringLiteral("dv only"), testVideoType(kSubtypeDvsd));
    NullRenderer renderer;
    graph.addFilter(source);
    graph.addFilter(dvOnly);
    graph.addFilter(renderer);
    // With no factory, a type the probe refuses cannot be bridged.
    ASSERT_FALSE(graph.connectIntelligent(source.outputPin(), dvOnly.inputPin()));  // no factory yet

    // The factory offers an Inverter turning the cmpr subtype into dvsd, and nothing for any other
    // type.
    graph.addConverterFactory([](const MediaType &type) -> std::unique_ptr<Filter> {
        if (type.subtype != kCompressed)
            return nullptr;
        return std::make_unique<Inverter>(kCompressed, kSubtypeDvsd);
    });
    // Direct connection still fails; only intelligent connection uses the factories.
    ASSERT_FALSE(graph.connectPins(source.outputPin(), dvOnly.inputPin()));
    ASSERT_TRUE(graph.connectIntelligent(source.outputPin(), dvOnly.inputPin()));
    Filter *inserted = graph.findFilter(QStringLiteral("Inverter"));
    ASSERT_NE(inserted, nullptr);
    // The source now feeds the inserted Inverter, which feeds the probe with dvsd.
    EXPECT_EQ(source.outputPin().peer()->owner().graphName(), QStringLiteral("Inverter"));
    EXPECT_EQ(dvOnly.inputPin().connectionMediaType().subtype, kSubtypeDvsd);

    // Render finds a sink through the factories for the probe's output.
    EXPECT_FALSE(graph.render(dvOnly.outputPin()));
    graph.addConverterFactory([](const MediaType &) { return std::make_unique<NullRenderer>(); });
    ASSERT_TRUE(graph.render(dvOnly.outputPin()));
    // Source, dvOnly, the unconnected renderer, the inserted Inverter and the rendered
    // NullRenderer.
    EXPECT_EQ(graph.filters().size(), 5u);

    ASSERT_TRUE(graph.run());
    auto completion = graph.waitForCompletion(kWaitMs);
    ASSERT_TRUE(completion);
    EXPECT_EQ(completion->result, GraphCompletion::Result::Complete);
    EXPECT_EQ(dvOnly.mediaStarts(), range(0, 4));
    graph.stop();

    // Removing an inserted converter destroys it; the graph owned it.
    ASSERT_TRUE(graph.removeFilter(*inserted));
    EXPECT_EQ(graph.findFilter(QStringLiteral("Inverter")), nullptr);
    EXPECT_FALSE(source.outputPin().isConnected());
}

TEST(FilterGraph, StartFailureEndsTheRunAtOnce)
{
    class Refusing final : public InPlaceTransformFilter {
    public:
        Refusing() : InPlaceTransformFilter(QStringLiteral("refusing")) {}

    protected:
        bool checkInputType(const MediaType &) const override { return true; }
        StreamResult transform(MediaSample &) override { return StreamResult::ok(); }
        // startStreaming fails, so the run ends with this message before any sample flows.
        StreamResult startStreaming() override { return StreamResult::error(QStringLiteral("No format block.")); }
    };
    FilterGraph graph;
    graph.setSyncSource(nullptr);
    TestSource source(5);
    Refusing refusing;
    Probe probe(QStringLiteral("probe"));
    NullRenderer renderer;
    for (Filter *filter : std::initializer_list<Filter *>{&source, &refusing, &probe, &renderer})
        graph.addFilter(*filter);
    ASSERT_TRUE(graph.connectPins(source.outputPin(), refusing.inputPin()));
    ASSERT_TRUE(graph.connectPins(refusing.outputPin(), probe.inputPin()));
    ASSERT_TRUE(graph.connectPins(probe.outputPin(), renderer.inputPin()));

    ASSERT_TRUE(graph.pause());
    // A failed run holds nothing, so the pause is reached too.
    ASSERT_TRUE(graph.waitForState(kWaitMs));
    auto completion = graph.waitForCompletion(kWaitMs);
    ASSERT_TRUE(completion);
    EXPECT_EQ(completion->result, GraphCompletion::Result::Error);
    EXPECT_EQ(completion->message, QStringLiteral("No format block."));
    // The probe, downstream, had started and is told the run ended early.
    EXPECT_EQ(probe.stopsEarly(), std::vector<bool>({true}));
    // No sample reached the probe.
    EXPECT_EQ(probe.received(), 0);
    graph.stop();
}

// PAL to NTSC repeats every fifth frame. A filter after the changer that changes
// frames in place (as the DV header filter does) finds each repeat as it came, not
// as it left the filter the first time.
TEST(FrameRateChanger, RepeatsAreCopiesOfTheFrameAsItCame)
{
    FilterGraph graph;
    graph.setSyncSource(nullptr);
    TestSource source(10);
    FrameRateChanger changer;
    // The target rate is higher than the source's, so some input frames are sent more than once.
    changer.setTargetRate(kDv525.frameRate);
    Probe stamping(QStringLiteral("stamping"));
    // stamping overwrites bytes in place; if a repeat were the same buffer, its second showing
    // would carry 0xEE instead of the pattern.
    stamping.setStamp(0xEE);
    NullRenderer renderer;
    for (Filter *filter : std::initializer_list<Filter *>{&source, &changer, &stamping, &renderer})
        graph.addFilter(*filter);
    ASSERT_TRUE(graph.connectPins(source.outputPin(), changer.inputPin()));
    ASSERT_TRUE(graph.connectPins(changer.outputPin(), stamping.inputPin()));
    ASSERT_TRUE(graph.connectPins(stamping.outputPin(), renderer.inputPin()));
    ASSERT_TRUE(graph.run());
    const auto completion = graph.waitForCompletion(kWaitMs);
    ASSERT_TRUE(completion);
    EXPECT_EQ(completion->result, GraphCompletion::Result::Complete);
    // Frames 0..11 of the new stream from frames 0..9: frame 4 and frame 9 are shown twice.
    std::vector<int> expected;
    // framesStartedBefore(f) is the first output frame of input frame f, so each input frame's
    // first byte is expected once per output frame it covers.
    for (int frame = 0; frame < 10; ++frame)
        for (int64_t n = framesStartedBefore(frame, kDv625.frameRate, kDv525.frameRate);
             n < framesStartedBefore(frame + 1, kDv625.frameRate, kDv525.frameRate); ++n)
            expected.push_back(patternByte(frame, 0));
    EXPECT_EQ(expected.size(), size_t{12});
    EXPECT_EQ(stamping.firstBytes(), expected);
    // Output media starts run 0..11 without gaps.
    EXPECT_EQ(stamping.mediaStarts(), range(0, 12));
}
