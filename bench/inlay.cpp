// The date inlay (decode → inlay → encode → write, unclocked, as the BurnInlay
// command runs it) against FFmpeg drawing the local time on the same file and
// encoding it to DV: prints "ratio inlay R", R = our time / FFmpeg's, best of a few.
#include "media/conversiongraphs.h"
#include "media/dvfilters/inlayfilter.h"
#include "media/inlay/inlaysettings.h"

#include "benchsupport.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>

namespace {

// Each of the three runs times both tools, and main keeps the smallest value of each measure.
constexpr int kRuns = 3;
using bench::runProgram;
using bench::secondsSince;
// FFmpeg's drawtext gets this font file; main exits with 1 before timing anything if the file is
// absent.
const QString kFont = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

// One inlay run, from building the graph to the finished file.
std::optional<double> timeInlay(ConversionGraphs &conversionGraphs, const QString &path, const QString &out)
{
    // The clock starts before the graph is built, so building the graph counts in the inlay's
    // time.
    const auto start = std::chrono::steady_clock::now();
    // A result whose seeking flag is false is a failure: its error is printed and nullopt makes
    // main return 1.
    if (const GraphBuildResult built = conversionGraphs.buildBurnInlay(path, out, 2, TvSystem::Pal); !built.seeking) {
        std::fprintf(stderr, "%s\n", qPrintable(built.error));
        return std::nullopt;
    }
    // The settings go to the inlay filter after the graph is built and before it runs.
    InlayRecord settings;
    settings.when = InlayWhen::kPermanently;
    conversionGraphs.inlayFilter().setInlaySettings(settings);
    conversionGraphs.inlayFilter().setEnabled(true);
    // 48000 matches the 48k16 audio that morvik-mkdv writes into the source file.
    conversionGraphs.setSoundRate(48000);
    if (!conversionGraphs.filterGraph().run())
        return std::nullopt;
    // waitForCompletion waits at most bench::kWaitMs; an empty result means the graph did not
    // finish in that time.
    const auto completion = conversionGraphs.filterGraph().waitForCompletion(bench::kWaitMs);
    // The graph is stopped whatever the outcome, before the next run builds it again or the
    // program returns.
    conversionGraphs.filterGraph().stop();
    if (!completion || completion->result != GraphCompletion::Result::Complete) {
        std::fprintf(stderr, "the inlay failed: %s\n", completion ? qPrintable(completion->message) : "no end");
        return std::nullopt;
    }
    return secondsSince(start);
}

}  // namespace

int main(int argc, char **argv)
{
    // The inlay draws its text with QtGui fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("inlay.avi"));
    const QString ours = dir.filePath(QStringLiteral("ours.avi"));
    const QString theirs = dir.filePath(QStringLiteral("ffmpeg.avi"));
    const QString mkdv = bench::ourProgram(QStringLiteral("morvik-mkdv"));
    // 60 seconds of PAL type 2 in two recordings.
    if (!runProgram(mkdv, {"--type", "2", "--system", "pal", "--audio", "48k16", "--out", path, "--recording",
                           "2021-06-05 10:00:00,00:00:00:00,750", "--recording",
                           "2021-06-05 14:00:00,00:00:30:00,750"}))
        return 1;
    if (!QFile::exists(kFont)) {
        std::fprintf(stderr, "%s is missing (fonts-dejavu-core)\n", qPrintable(kFont));
        return 1;
    }

    ConversionGraphs conversionGraphs;
    // The 1e9 starting values are replaced by the first run through std::min.
    double best = 1e9;
    double ffmpeg = 1e9;
    double ourProcessor = 1e9;
    double theirProcessor = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        const double processorBefore = bench::processorSeconds();
        const std::optional<double> inlay = timeInlay(conversionGraphs, path, ours);
        if (!inlay)
            return 1;
        best = std::min(best, *inlay);
        // The best wall time and the best processor time are kept apart, so they can come from
        // different runs.
        ourProcessor = std::min(ourProcessor, bench::processorSeconds() - processorBefore);
        // RUSAGE_CHILDREN counts only processes that have been waited for, so the difference is
        // the processor time of this run's ffmpeg.
        const double childrenBefore = bench::processorSeconds(RUSAGE_CHILDREN);
        const auto start = std::chrono::steady_clock::now();
        if (!runProgram(QStringLiteral("ffmpeg"),
                        {"-v", "error", "-nostdin", "-y", "-i", path, "-vf",
                         QStringLiteral("drawtext=fontfile=%1:text='%{localtime}':fontsize=24").arg(kFont), "-c:v",
                         "dvvideo", "-c:a", "copy", theirs}))
            return 1;
        ffmpeg = std::min(ffmpeg, secondsSince(start));
        theirProcessor = std::min(theirProcessor, bench::processorSeconds(RUSAGE_CHILDREN) - childrenBefore);
    }
    // The graph is reset once, after all the runs have reused it.
    conversionGraphs.resetGraph();
    std::printf("inlay: ours %.3f s (%.3f s of processor time), ffmpeg %.3f s (%.3f s)\n", best, ourProcessor, ffmpeg,
                theirProcessor);
    // If our best is 2.0 s and FFmpeg's is 4.0 s, this prints "ratio inlay 0.500".
    std::printf("ratio inlay %.3f\n", best / ffmpeg);
    return 0;
}
