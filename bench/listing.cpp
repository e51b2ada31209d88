// Listing: `morvik --info` over 500 small DV files against ExifTool reading their
// recording date and mediaInfo describing them, each one process over all files:
// prints "ratio list-exiftool R" and "ratio list-mediainfo R", R = our time / theirs.
#include "benchsupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

namespace {

constexpr int kFiles = 500;
constexpr int kRuns = 3;

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("video000.avi"));
    if (!bench::runProgram(bench::ourProgram(QStringLiteral("morvik-mkdv")),
                           {"--type", "2", "--out", first, "--recording", "2021-06-05 10:00:00,00:00:00:00,10"}))
        return 1;
    // Hard links to one file: 500 names to read without 500 copies on the disk.
    QStringList files{first};
    for (int i = 1; i < kFiles; ++i) {
        const QString name = dir.filePath(QStringLiteral("video%1.avi").arg(i, 3, 10, QLatin1Char('0')));
        if (::link(QFile::encodeName(first).constData(), QFile::encodeName(name).constData()) != 0 &&
            !QFile::copy(first, name))
            return 1;
        files << name;
    }
    const double ours = bench::bestOfRuns(bench::ourProgram(QStringLiteral("morvik")), QStringList{"--info"} + files, kRuns);
    const double exiftool = bench::bestOfRuns(QStringLiteral("exiftool"), QStringList{"-fast", "-DateTimeOriginal"} + files, kRuns);
    const double mediainfo = bench::bestOfRuns(QStringLiteral("mediainfo"), files, kRuns);
    std::printf("listing %d files: ours %.3f s, exiftool %.3f s, mediainfo %.3f s\n", kFiles, ours, exiftool, mediainfo);
    std::printf("ratio list-exiftool %.3f\n", ours / exiftool);
    std::printf("ratio list-mediainfo %.3f\n", ours / mediainfo);
    return 0;
}
