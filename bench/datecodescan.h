// The datecode scan as the command "Create a scn file by datecode" runs it (AVI
// splitter → scene detector → null renderer, unclocked), for the benchmarks that
// measure against it; or the same graph reading whole frames.
#pragma once

#include "media/dvfilters/datecodescenefilter.h"
#include "media/graph/filtergraph.h"
#include "media/graph/transinplacefilter.h"
#include "media/stock/avisplitter.h"
#include "media/stock/filesource.h"
#include "media/stock/nullrenderer.h"

#include "benchsupport.h"

#include <chrono>
#include <optional>

namespace bench {

// How the splitter reads the frames: as the command does, no further than their packs
// where it can, or whole, as a pass that reads their damage must.
enum class FrameReading { kPacksOnly, kWhole };

// Seconds from building the graph to the last scene; the scenes found in `scenes`.
// `before`, when given, sees every frame just before the detector.
inline std::optional<double> scanDatecode(const QString &path, int &scenes, InPlaceTransformFilter *before = nullptr,
                                          FrameReading reading = FrameReading::kPacksOnly)
{
    const auto start = std::chrono::steady_clock::now();
    FilterGraph graph;
    FileSourceFilter source;
    AviSplitter splitter;
    DatecodeSceneFilter detector;
    NullRenderer renderer;
    graph.setSyncSource(nullptr);
    splitter.setMetadataOnly(reading == FrameReading::kPacksOnly);
    graph.addFilter(source, QStringLiteral("source"));
    graph.addFilter(splitter, QStringLiteral("avisplitter"));
    graph.addFilter(detector, QStringLiteral("scenedetect"));
    graph.addFilter(renderer, QStringLiteral("nullrender"));
    if (before)
        graph.addFilter(*before, QStringLiteral("before"));
    scenes = 0;
    detector.setSceneCallback([&scenes](const FrameInfo &, const FrameInfo &) { ++scenes; });
    if (!source.load(path).ok || !graph.connectPins(source.outputPin(), splitter.inputPin()))
        return std::nullopt;
    InputPin &first = before ? before->inputPin() : detector.inputPin();
    bool connected = false;
    for (OutputPin *output : splitter.outputPins())
        if (!connected && graph.connectPins(*output, first))
            connected = (!before || graph.connectPins(before->outputPin(), detector.inputPin()))
                        && graph.connectPins(detector.outputPin(), renderer.inputPin());
    if (!connected || !graph.run())
        return std::nullopt;
    const auto completion = graph.waitForCompletion(kWaitMs);
    graph.stop();
    if (!completion || completion->result != GraphCompletion::Result::Complete)
        return std::nullopt;
    const double seconds = secondsSince(start);
    graph.removeAllFilters();
    return seconds;
}

}  // namespace bench
