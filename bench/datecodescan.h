// The datecode scan as the command "Create a scn file by datecode" runs it (AVI
// splitter → scene detector → null renderer, unclocked), for the benchmarks that
// measure against it.
#pragma once

#include "media/dvfilters/dv_scenedetectfilter.h"
#include "media/graph/filtergraph.h"
#include "media/stock/avisplitter.h"
#include "media/stock/filesource.h"
#include "media/stock/nullrenderer.h"

#include "benchsupport.h"

#include <chrono>
#include <optional>

namespace bench {

// Seconds from building the graph to the last scene; the scenes found in `scenes`.
inline std::optional<double> ScanDatecode(const QString &path, int &scenes)
{
    const auto start = std::chrono::steady_clock::now();
    FilterGraph graph;
    FileSourceFilter source;
    AviSplitter splitter;
    Tdv_sceneDetect detector;
    NullRenderer renderer;
    graph.SetSyncSource(nullptr);
    graph.AddFilter(source, QStringLiteral("source"));
    graph.AddFilter(splitter, QStringLiteral("avisplitter"));
    graph.AddFilter(detector, QStringLiteral("scenedetect"));
    graph.AddFilter(renderer, QStringLiteral("nullrender"));
    scenes = 0;
    detector.SetSceneCallback([&scenes](const TFrameInfo &, const TFrameInfo &) { ++scenes; });
    if (!source.Load(path).ok || !graph.Connect(source.Output(), splitter.Input()))
        return std::nullopt;
    bool connected = false;
    for (OutputPin *output : splitter.OutputPins())
        if (!connected && graph.Connect(*output, detector.Input()))
            connected = graph.Connect(detector.Output(), renderer.Input());
    if (!connected || !graph.Run())
        return std::nullopt;
    const auto completion = graph.WaitForCompletion(kWaitMs);
    graph.Stop();
    if (!completion || completion->result != GraphCompletion::Result::Complete)
        return std::nullopt;
    const double seconds = Seconds(start);
    graph.RemoveAllFilters();
    return seconds;
}

}  // namespace bench
