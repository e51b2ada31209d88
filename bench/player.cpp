// The player on a 10-minute PAL file, through the window's own video output:
// random seeks and single-frame steps timed from the call to the frame drawn in
// the widget, and the processor time of real-time playback against the time it
// played. Prints "measure player-seek-p50-ms N", "measure player-seek-p95-ms N",
// "measure player-step-p95-ms N" and "measure player-cpu-share S".
#include "files/item/videoitem.h"
#include "media/player/devicesoundoutput.h"
#include "media/player/player.h"
#include "ui/player/videowidget.h"

#include "benchsupport.h"

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int kFrames = 15000;  // 10 minutes
constexpr int kMoves = 200;
constexpr int kPlaySeconds = 20;

double percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())))];
}

// Runs the move, then lets the widget draw what it was given.
double timedMs(const std::function<void()> &move)
{
    const auto start = std::chrono::steady_clock::now();
    move();
    QApplication::processEvents();
    return bench::secondsSince(start) * 1000;
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ten-minutes.avi"));
    if (!bench::runProgram(bench::ourProgram(QStringLiteral("morvik-mkdv")),
                           {"--type", "1", "--out", path, "--recording",
                            QStringLiteral("2021-06-05 14:30:00,00:10:00:00,%1").arg(kFrames)}))
        return 1;

    VideoWidget video;
    video.resize(720, 540);
    video.show();
    // No sound device: the system clock, as on a machine without one.
    DeviceSoundOutput sound(nullptr);
    Player player(video, sound);
    VideoItem item(path);
    if (!player.loadFile(item.forPlayer()) || !player.videoShown()) {
        std::fprintf(stderr, "the player could not show %s\n", qPrintable(path));
        return 1;
    }

    std::mt19937 random(7);
    std::vector<double> seeks;
    std::vector<double> steps;
    for (int i = 0; i < kMoves; ++i) {
        const int64_t target = random() % kFrames;
        seeks.push_back(timedMs([&] { player.seekTo(target); }));
        steps.push_back(timedMs([&] { player.stepFrames(1); }));
    }

    player.seekTo(0);
    const double processorBefore = bench::processorSeconds();
    const auto start = std::chrono::steady_clock::now();
    player.play();
    QEventLoop playing;
    QTimer::singleShot(kPlaySeconds * 1000, &playing, &QEventLoop::quit);
    playing.exec();
    const double played = bench::secondsSince(start);
    const double processor = bench::processorSeconds() - processorBefore;
    player.pauseIfNot();

    std::printf("measure player-seek-p50-ms %.1f\n", percentile(seeks, 0.5));
    std::printf("measure player-seek-p95-ms %.1f\n", percentile(seeks, 0.95));
    std::printf("measure player-step-p95-ms %.1f\n", percentile(steps, 0.95));
    std::printf("measure player-cpu-share %.3f\n", processor / played);
    return 0;
}
