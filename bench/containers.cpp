// DV in QuickTime, Matroska and raw DV, against the peers on the same files:
// `morvik --info` over 500 small .mov, .mkv and .dv files (FFmpeg's copies of one AVI)
// against MediaInfo describing them, and the datecode scan of a 1 GB .mov against FFmpeg
// copying its video to nowhere. Prints "ratio list-mediainfo-mov R" and
// "ratio scan-datecode-mov R", R = our time / theirs, best of a few runs.
#include "benchsupport.h"
#include "datecodescan.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <unistd.h>

namespace {

constexpr int kFiles = 500;
constexpr int kListRuns = 3;
constexpr int kScanRuns = 3;
// Two PAL recordings of 3,700 frames: 144,000 bytes a frame, a little over 1 GB.
constexpr int kRecordingFrames = 3700;

using bench::runProgram;
using bench::secondsSince;

bool ffmpegCopy(const QString &avi, const QString &out, const QStringList &format = {})
{
    return runProgram(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-nostdin", "-y", "-i", avi, "-c", "copy"} + format + QStringList{out});
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString mkdv = bench::ourProgram(QStringLiteral("morvik-mkdv"));

    const QString small = dir.filePath(QStringLiteral("small.avi"));
    if (!runProgram(mkdv, {"--type", "2", "--out", small, "--recording", "2021-06-05 10:00:00,00:00:00:00,10"}))
        return 1;
    const QStringList kinds = {dir.filePath(QStringLiteral("one.mov")), dir.filePath(QStringLiteral("one.mkv")),
                               dir.filePath(QStringLiteral("one.dv"))};
    if (!ffmpegCopy(small, kinds[0]) || !ffmpegCopy(small, kinds[1])
        || !ffmpegCopy(small, kinds[2], {"-map", "0:v", "-f", "rawvideo"}))
        return 1;
    // Hard links: 500 names to read without 500 copies on the disk.
    QStringList files;
    for (int i = 0; i < kFiles; ++i) {
        const QString &source = kinds[static_cast<qsizetype>(i) % kinds.size()];
        const QString name = dir.filePath(QStringLiteral("video%1").arg(i, 3, 10, QLatin1Char('0')) + source.mid(source.lastIndexOf(u'.')));
        if (::link(QFile::encodeName(source).constData(), QFile::encodeName(name).constData()) != 0 && !QFile::copy(source, name))
            return 1;
        files << name;
    }
    const double ours = bench::bestOfRuns(bench::ourProgram(QStringLiteral("morvik")), QStringList{"--info"} + files, kListRuns);
    const double mediainfo = bench::bestOfRuns(QStringLiteral("mediainfo"), files, kListRuns);
    std::printf("listing %d .mov/.mkv/.dv files: ours %.3f s, mediainfo %.3f s\n", kFiles, ours, mediainfo);
    std::printf("ratio list-mediainfo-mov %.3f\n", ours / mediainfo);

    const QString large = dir.filePath(QStringLiteral("large.avi"));
    const QString mov = dir.filePath(QStringLiteral("large.mov"));
    const QString frames = QString::number(kRecordingFrames);
    if (!runProgram(mkdv, {"--type", "2", "--system", "pal", "--audio", "48k16", "--out", large, "--recording",
                           "2021-06-05 10:00:00,00:00:00:00," + frames, "--recording", "2021-06-05 14:00:00,00:10:00:00," + frames},
                    30 * 60 * 1000)
        || !ffmpegCopy(large, mov))
        return 1;
    QFile::remove(large);
    double scan = 1e9;
    double ffmpeg = 1e9;
    int scenes = 0;
    for (int run = 0; run < kScanRuns; ++run) {
        const std::optional<double> seconds = bench::scanDatecode(mov, scenes);
        if (!seconds || scenes != 2) {
            std::fprintf(stderr, "the scan of the .mov failed (%d scenes)\n", scenes);
            return 1;
        }
        scan = std::min(scan, *seconds);
        const auto start = std::chrono::steady_clock::now();
        if (!runProgram(QStringLiteral("ffmpeg"), {"-v", "error", "-nostdin", "-i", mov, "-map", "0:v", "-c", "copy", "-f", "null", "-"}))
            return 1;
        ffmpeg = std::min(ffmpeg, secondsSince(start));
    }
    std::printf("scan-datecode of a 1 GB .mov: ours %.3f s, ffmpeg %.3f s\n", scan, ffmpeg);
    std::printf("ratio scan-datecode-mov %.3f\n", scan / ffmpeg);
    return 0;
}
