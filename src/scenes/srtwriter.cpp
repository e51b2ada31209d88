/*
 * Builds SubRip entries from the detector's text changes: each call closes the pending subtitle at
 * its frame and opens the next one, with times rounded to milliseconds.
 */
#include "scenes/srtwriter.h"

#include "base/paths.h"
#include "base/textformat.h"

#include <cmath>

QString srtTime(int64_t frame, double fps)
{
    // Milliseconds, rounded: frame 100 at 25 fps is 4000 ms, "00:00:04,000"; a rate that is not
    // positive gives time zero.
    const int64_t t = fps > 0 ? static_cast<int64_t>(std::nearbyint(static_cast<double>(frame) * 1000.0 / fps)) : 0;
    return formatText(QStringLiteral("%.2d:%.2d:%.2d,%.3d"),
                      {t / 3600000, (t / 60000) % 60, (t / 1000) % 60, t % 1000});
}

QString srtFilePath(const QString &videoPath)
{
    return changeFileExt(videoPath, QStringLiteral(".srt"));
}

SrtWriter::SrtWriter(const QString &videoPath, double fps) : SceneFileWriter(srtFilePath(videoPath)), fps_(fps) {}

void SrtWriter::onSubtitle(int32_t frame, const QString &line1, const QString &line2)
{
    if (pending_) {
        ++count_;
        writeLine(QString::number(count_));
        writeLine(srtTime(startFrame_, fps_) + QStringLiteral(" --> ") + srtTime(frame, fps_));
        writeLine(line1_);
        writeLine(line2_);
        writeLine(QString());
    }
    pending_ = !line1.isEmpty() || !line2.isEmpty();
    if (pending_) {
        startFrame_ = frame;
        // An empty line is written as a space, since a blank line would end the SubRip entry
        // early.
        line1_ = line1.isEmpty() ? QStringLiteral(" ") : line1;
        line2_ = line2.isEmpty() ? QStringLiteral(" ") : line2;
    }
}
