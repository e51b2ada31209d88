// `morvik --frames --json` against the datecode scan of the command "Create a scn
// file by datecode" reading whole frames, as the report must for their damage, on the same hour of PAL type 2 (two recordings and a gap), in one
// run: prints "ratio frames-scan R", R = the report's time / the scan's (it should
// stay at 2 or below), best of a few. Making the hour (13 GB) takes the generator some
// minutes; with less than 30 GB free on the temporary disk the file is 10 minutes long
// instead, and the line says so. On the same file, the datecode scan as the command runs
// it against FFmpeg copying every stream to nowhere: "ratio scan-datecode-hour R".
#include "benchsupport.h"
#include "datecodescan.h"

#include <QCoreApplication>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

constexpr int kRuns = 2;
constexpr int kFramesPerMinute = 1500;
constexpr qint64 kBytesForAnHour = qint64{30} * 1024 * 1024 * 1024;
// The generator encodes every picture: an hour takes it some minutes.
constexpr int kMakeMs = 60 * 60 * 1000;

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tape.avi"));
    const int minutes = QStorageInfo(dir.path()).bytesAvailable() >= kBytesForAnHour ? 60 : 10;
    const int frames = minutes * kFramesPerMinute;
    // Two recordings with a gap of two seconds between them.
    const int first = frames / 2;
    if (!bench::runProgram(bench::ourProgram(QStringLiteral("morvik-mkdv")),
                           {"--type", "2", "--system", "pal", "--audio", "48k16", "--out", path, "--recording",
                            QStringLiteral("2021-06-05 10:00:00,00:00:00:00,%1").arg(first), "--gap", "50",
                            "--recording",
                            QStringLiteral("2021-06-05 14:00:00,00:30:00:00,%1").arg(frames - first - 50)},
                           kMakeMs))
        return 1;

    double scan = 1e9;
    double report = 1e9;
    double packsOnly = 1e9;
    double ffmpeg = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        int scenes = 0;
        const std::optional<double> commandScan = bench::scanDatecode(path, scenes);
        if (!commandScan || scenes != 3) {
            std::fprintf(stderr, "the command's scan failed (%d scenes)\n", scenes);
            return 1;
        }
        packsOnly = std::min(packsOnly, *commandScan);
        const auto copyStart = std::chrono::steady_clock::now();
        if (!bench::runProgram(QStringLiteral("ffmpeg"), {"-v", "error", "-nostdin", "-i", path, "-map", "0", "-c", "copy", "-f", "null", "-"},
                               kMakeMs))
            return 1;
        ffmpeg = std::min(ffmpeg, bench::secondsSince(copyStart));

        const std::optional<double> scanned = bench::scanDatecode(path, scenes, nullptr, bench::FrameReading::kWhole);
        if (!scanned || scenes != 3) {
            std::fprintf(stderr, "the scan failed (%d scenes)\n", scenes);
            return 1;
        }
        scan = std::min(scan, *scanned);
        const auto start = std::chrono::steady_clock::now();
        if (!bench::runProgram(bench::ourProgram(QStringLiteral("morvik")), {"--frames", "--json", path}))
            return 1;
        report = std::min(report, bench::secondsSince(start));
    }
    std::printf("frames-scan (%d minutes): morvik --frames --json %.2f s, datecode scan %.2f s\n", minutes, report, scan);
    std::printf("ratio frames-scan %.3f\n", report / scan);
    std::printf("scan-datecode (%d minutes): ours %.2f s, ffmpeg %.2f s\n", minutes, packsOnly, ffmpeg);
    std::printf("ratio scan-datecode-hour %.3f\n", packsOnly / ffmpeg);
    return 0;
}
