// The catalogue of a collection: `morvik --recordings --json FOLDER` over a folder of
// 200 DV files holding one hour of video in all (18 seconds each, two recordings a
// file) against MediaInfo's JSON of the same files, which gives only their first date.
// Prints "ratio recordings-catalogue R", R = our time / MediaInfo's, best of a few runs.
#include "benchsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

namespace {

constexpr int kFiles = 200;
constexpr int kDistinctFiles = 8;  // the others are hard links to them
constexpr int kRuns = 3;
constexpr int kRecordingFrames = 225;  // two of them: 18 s of PAL a file, an hour in 200

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("tapes"));
    QDir().mkpath(folder);
    const QString mkdv = bench::ourProgram(QStringLiteral("morvik-mkdv"));
    const QString frames = QString::number(kRecordingFrames);
    QStringList files;
    for (int i = 0; i < kFiles; ++i) {
        const QString name = QDir(folder).filePath(QStringLiteral("tape%1.avi").arg(i, 3, 10, QLatin1Char('0')));
        if (i < kDistinctFiles) {
            const QString day = QStringLiteral("2004-07-%1").arg(10 + i);
            if (!bench::runProgram(mkdv, {"--type", "2", "--system", "pal", "--audio", "48k16", "--out", name, "--recording",
                                          day + " 10:00:00,00:00:00:00," + frames, "--recording",
                                          day + " 15:30:00,00:10:00:00," + frames}))
                return 1;
        } else if (::link(QFile::encodeName(files[i % kDistinctFiles]).constData(), QFile::encodeName(name).constData()) != 0
                   && !QFile::copy(files[i % kDistinctFiles], name)) {
            return 1;
        }
        files << name;
    }
    const double ours = bench::bestOfRuns(bench::ourProgram(QStringLiteral("morvik")), {"--recordings", "--json", folder}, kRuns);
    const double mediainfo = bench::bestOfRuns(QStringLiteral("mediainfo"), QStringList{"--Output=JSON"} + files, kRuns);
    std::printf("catalogue of %d files, one hour of DV: ours %.3f s, mediainfo %.3f s\n", kFiles, ours, mediainfo);
    std::printf("ratio recordings-catalogue %.3f\n", ours / mediainfo);
    return 0;
}
