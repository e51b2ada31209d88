// The datecode scan (AVI splitter → scene detector → null renderer, unclocked)
// against FFmpeg copying every stream of the same file to nowhere: prints
// "ratio scan-datecode R", R = our time / FFmpeg's (below 1 = faster), best of a few.
#include "benchsupport.h"
#include "datecodescan.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>

namespace {

constexpr int kRuns = 5;
using bench::runProgram;
using bench::secondsSince;

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scan.avi"));
    const QString mkdv = bench::ourProgram(QStringLiteral("morvik-mkdv"));
    // 60 seconds of PAL type 2 in two recordings.
    if (!runProgram(mkdv, {"--type", "2", "--system", "pal", "--audio", "48k16", "--out", path, "--recording",
                           "2021-06-05 10:00:00,00:00:00:00,750", "--recording",
                           "2021-06-05 14:00:00,00:00:30:00,750"}))
        return 1;

    double ours = 1e9;
    double ffmpeg = 1e9;
    int scenes = 0;
    for (int run = 0; run < kRuns; ++run) {
        const std::optional<double> scan = bench::scanDatecode(path, scenes);
        if (!scan || scenes != 2) {
            std::fprintf(stderr, "the scan failed (%d scenes)\n", scenes);
            return 1;
        }
        ours = std::min(ours, *scan);
        const auto start = std::chrono::steady_clock::now();
        if (!runProgram(QStringLiteral("ffmpeg"),
                        {"-v", "error", "-nostdin", "-i", path, "-map", "0", "-c", "copy", "-f", "null", "-"}))
            return 1;
        ffmpeg = std::min(ffmpeg, secondsSince(start));
    }
    std::printf("scan-datecode: ours %.3f s, ffmpeg %.3f s\n", ours, ffmpeg);
    std::printf("ratio scan-datecode %.3f\n", ours / ffmpeg);
    return 0;
}
