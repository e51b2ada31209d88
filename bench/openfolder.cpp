// Opening a folder: `morvik --batch /l=FOLDER` on a folder of 2,000 small DV files
// (the scan thread reads each file and hands it to the list) against mediaInfo
// describing the same files in one process: prints "ratio open-folder-mediainfo R",
// R = our time / theirs, and the processor time each took.
#include "benchsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <unistd.h>

namespace {

constexpr int kFiles = 2000;
constexpr int kRuns = 3;

struct Timing {
    double wall = std::numeric_limits<double>::infinity();
    double processor = std::numeric_limits<double>::infinity();
};

// The best wall time of the runs, and the best processor time of the child.
Timing bestOf(const QString &program, const QStringList &args)
{
    Timing best;
    for (int run = 0; run < kRuns; ++run) {
        const double processorBefore = bench::processorSeconds(RUSAGE_CHILDREN);
        const auto start = std::chrono::steady_clock::now();
        if (!bench::runProgram(program, args))
            return {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
        best.wall = std::min(best.wall, bench::secondsSince(start));
        best.processor = std::min(best.processor, bench::processorSeconds(RUSAGE_CHILDREN) - processorBefore);
    }
    return best;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // The user's preferences stay out of the runs, and the runs out of them.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    const QString folder = dir.filePath(QStringLiteral("videos"));
    QDir().mkpath(folder);
    const QString first = QDir(folder).filePath(QStringLiteral("video0000.avi"));
    if (!bench::runProgram(bench::ourProgram(QStringLiteral("morvik-mkdv")),
                           {"--type", "2", "--out", first, "--recording", "2021-06-05 10:00:00,00:00:00:00,10"}))
        return 1;
    // Hard links to one file: 2,000 names to read without 2,000 copies on the disk.
    QStringList files{first};
    for (int i = 1; i < kFiles; ++i) {
        const QString name = QDir(folder).filePath(QStringLiteral("video%1.avi").arg(i, 4, 10, QLatin1Char('0')));
        if (::link(QFile::encodeName(first).constData(), QFile::encodeName(name).constData()) != 0 &&
            !QFile::copy(first, name))
            return 1;
        files << name;
    }
    const Timing ours = bestOf(bench::ourProgram(QStringLiteral("morvik")), {"--batch", "/l=" + folder});
    const Timing mediainfo = bestOf(QStringLiteral("mediainfo"), files);
    std::printf("opening a folder of %d files: ours %.3f s (processor %.3f s), mediainfo %.3f s (processor %.3f s)\n",
                kFiles, ours.wall, ours.processor, mediainfo.wall, mediainfo.processor);
    std::printf("ratio open-folder-mediainfo %.3f\n", ours.wall / mediainfo.wall);
    return 0;
}
