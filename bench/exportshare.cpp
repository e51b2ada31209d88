// The export for sharing against FFmpeg doing the same work on the same 60-second PAL
// file, in one run: deinterlacing with bwdif at the frame rate, scaling to square
// pixels, H.264 with libx264 at the same preset and quality, AAC sound, MP4. Prints
// "ratio export-mp4 R", R = our time / FFmpeg's (below 1 = faster), best of a few,
// with the processor time of both beside it, and "cpu-ratio export-mp4 R" for that time.
//
// Usage: bench_exportshare [PRESET [QUALITY]]   (default: the program's own defaults)
#include "media/share/shareexport.h"

#include "benchsupport.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

constexpr int kRuns = 3;

}  // namespace

int main(int argc, char **argv)
{
    // The inlay draws its text without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    ShareOptions options;
    if (!args.isEmpty())
        options.preset = args.at(0);
    if (args.size() > 1)
        options.quality = args.at(1).toInt();

    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.avi"));
    // 60 seconds of PAL type 2 in two recordings.
    if (!bench::runProgram(bench::ourProgram(QStringLiteral("morvik-mkdv")),
                           {"--type", "2", "--system", "pal", "--audio", "48k16", "--out", source, "--recording",
                            "2021-06-05 10:00:00,00:00:00:00,750", "--recording", "2021-06-05 14:00:00,00:00:30:00,750"}))
        return 1;

    double ours = 1e9;
    double oursCpu = 0;
    double ffmpeg = 1e9;
    double ffmpegCpu = 0;
    const auto runOurs = [&] {
        const double cpu = bench::processorSeconds();
        const auto start = std::chrono::steady_clock::now();
        const ShareResult result = exportForSharing(source, dir.filePath(QStringLiteral("ours.mp4")), options);
        if (result.outcome != ShareResult::Outcome::kDone) {
            std::fprintf(stderr, "the export failed: %s\n", qPrintable(result.error));
            return false;
        }
        const double seconds = bench::secondsSince(start);
        if (seconds < ours) {
            ours = seconds;
            oursCpu = bench::processorSeconds() - cpu;
        }
        return true;
    };
    const auto runFfmpeg = [&] {
        const double cpu = bench::processorSeconds(RUSAGE_CHILDREN);
        const auto start = std::chrono::steady_clock::now();
        if (!bench::runProgram(QStringLiteral("ffmpeg"),
                               {"-v", "error", "-nostdin", "-y", "-i", source, "-vf",
                                "bwdif=mode=send_frame:parity=bff,scale=768:576", "-c:v", "libx264", "-preset",
                                options.preset, "-crf", QString::number(options.quality), "-c:a", "aac", "-b:a", "160k",
                                dir.filePath(QStringLiteral("ffmpeg.mp4"))}))
            return false;
        const double seconds = bench::secondsSince(start);
        if (seconds < ffmpeg) {
            ffmpeg = seconds;
            ffmpegCpu = bench::processorSeconds(RUSAGE_CHILDREN) - cpu;
        }
        return true;
    };
    // Each goes first in turn, so that a machine growing busier favours neither.
    for (int run = 0; run < kRuns; ++run) {
        const bool done = run % 2 == 0 ? runOurs() && runFfmpeg() : runFfmpeg() && runOurs();
        if (!done)
            return 1;
    }
    std::printf("export-mp4 (%s, crf %d): ours %.2f s (cpu %.2f s), ffmpeg %.2f s (cpu %.2f s)\n",
                qPrintable(options.preset), options.quality, ours, oursCpu, ffmpeg, ffmpegCpu);
    std::printf("ratio export-mp4 %.3f\n", ours / ffmpeg);
    std::printf("cpu-ratio export-mp4 %.3f\n", oursCpu / ffmpegCpu);
    return 0;
}
