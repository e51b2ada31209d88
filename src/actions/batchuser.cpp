/*
 * Writes a batch run's messages and progress to one stdio stream. Every whole line goes through
 * writeLine, which first ends a progress bar left open on a terminal, so a message never lands on
 * the bar's line. startRun and startFile place the file within the run, startProgress resets the
 * per-file counters and timer, setProgress draws, and endProgress closes the line. The error and
 * skip counts kept here feed the summary and the runner's exit status.
 */
#include "actions/batchuser.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

constexpr int kBarWidth = 20;
constexpr int kSubjectWidth = 40;

// "1:05" or "1:02:05".
QString durationText(double seconds)
{
    // Rounded to whole seconds first: 3725.4 gives 1 hour, 2 minutes and 5 seconds, rest "2:05"
    // padded to "02:05", so "1:02:05". Under an hour the minutes are not padded (65 s gives
    // "1:05").
    const auto whole = static_cast<int64_t>(seconds + 0.5);
    const int64_t hours = whole / 3600;
    const int64_t minutes = whole / 60 % 60;
    const QString rest = QStringLiteral("%1:%2").arg(minutes).arg(whole % 60, 2, 10, QLatin1Char('0'));
    return hours > 0 ? QStringLiteral("%1:%2").arg(hours).arg(rest.rightJustified(5, u'0')) : rest;
}

// The time left when `done` of `total` took `elapsed` seconds; empty while too early to tell.
QString timeLeft(double elapsed, double done, double total)
{
    // Nothing before any progress, which would divide by zero, or in the first 0.2 s. Example: 30
    // s for a quarter of 1.0 leaves 30 * 0.75 / 0.25 = 90 s, "1:30 left".
    if (done <= 0 || elapsed < 0.2)
        return QString();
    return QCoreApplication::translate("BatchUser", "%1 left").arg(durationText(elapsed * (total - done) / done));
}

// Messages with line breaks are written on one line.
QString oneLine(const QString &text)
{
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
    return line.simplified();
}

}  // namespace

BatchUser::BatchUser(bool yes, std::FILE *out, bool terminal) : yes_(yes), out_(out), terminal_(terminal) {}

void BatchUser::writeLine(const QString &line)
{
    // A bar drawn by setProgress is closed with a newline first; otherwise this line would
    // overwrite it.
    endBar();
    std::fputs(line.toLocal8Bit().constData(), out_);
    std::fputc('\n', out_);
    std::fflush(out_);
}

void BatchUser::endBar()
{
    if (!barShown_)
        return;
    std::fputc('\n', out_);
    barShown_ = false;
}

Answer BatchUser::ask(const QString &question, bool)
{
    // Yes to all is not counted. No to all counts as a skip and writes the question, so the run
    // then ends as failed.
    if (yes_)
        return kAnswerYesToAll;
    ++skipped_;
    writeLine(QCoreApplication::translate("BatchUser", "Skipped: %1").arg(oneLine(question)));
    return kAnswerNoToAll;
}

void BatchUser::showSkipped(const QString &message)
{
    ++skipped_;
    writeLine(QCoreApplication::translate("BatchUser", "Skipped: %1").arg(oneLine(message)));
}

void BatchUser::showSummary(int worked, const QStringList &written)
{
    const QString files = (worked == 1 ? QCoreApplication::translate("BatchUser", "%1 file")
                                       : QCoreApplication::translate("BatchUser", "%1 files"))
                              .arg(worked);
    const QString errors = (errors_ == 1 ? QCoreApplication::translate("BatchUser", "%1 error")
                                         : QCoreApplication::translate("BatchUser", "%1 errors"))
                               .arg(errors_);
    QString line = QCoreApplication::translate("BatchUser", "Summary: %1 worked on, %2 skipped, %3")
                       .arg(files, QString::number(skipped_), errors);
    line += written.isEmpty()
                ? QCoreApplication::translate("BatchUser", "; no file written.")
                : QCoreApplication::translate("BatchUser", "; written: %1.").arg(written.join(QStringLiteral(", ")));
    writeLine(line);
}

void BatchUser::showError(const QString &message)
{
    ++errors_;
    writeLine(QCoreApplication::translate("BatchUser", "Error: %1").arg(oneLine(message)));
}

void BatchUser::showInformation(const QString &message)
{
    writeLine(oneLine(message));
}

void BatchUser::showStatus(const QString &message, StatusRole)
{
    // An empty or repeated status writes nothing; the last one is kept as the subject shown beside
    // the progress.
    if (message.isEmpty() || message == subject_)
        return;
    subject_ = message;
    writeLine(oneLine(message));
}

void BatchUser::startRun(int files, int64_t frames)
{
    runFiles_ = std::max(files, 0);
    runFrames_ = std::max<int64_t>(frames, 0);
    runStart_ = now_();
    fileNumber_ = 0;
    fileFrames_ = 0;
    framesBefore_ = 0;
}

void BatchUser::startFile(int number, int64_t frames, int64_t framesBefore)
{
    fileNumber_ = number;
    fileFrames_ = std::max<int64_t>(frames, 0);
    framesBefore_ = std::max<int64_t>(framesBefore, 0);
}

void BatchUser::startProgress(int maximum)
{
    // Resetting both "last" values makes the setProgress(0) below always draw, so each file's
    // progress opens with a 0% bar or line.
    maximum_ = std::max(maximum, 0);
    lastPercent_ = -1;
    lastTenth_ = -1;
    progressStart_ = now_();
    setProgress(0);
}

QString BatchUser::progressText(int position, int percent) const
{
    const double part = maximum_ > 0 ? std::clamp(double(position) / maximum_, 0.0, 1.0) : 0.0;
    const double elapsed = secondsSince(progressStart_);
    QStringList file{QStringLiteral("%1%").arg(percent, 3)};
    if (fileFrames_ > 0) {
        // Frames done are estimated from the fraction: half of a 1000-frame file shows "500/1000
        // frames".
        const auto done = static_cast<int64_t>(part * double(fileFrames_));
        file << QCoreApplication::translate("BatchUser", "%1/%2 frames").arg(done).arg(fileFrames_);
        if (elapsed >= 0.2)
            file << QCoreApplication::translate("BatchUser", "%1 fps")
                        .arg(static_cast<int64_t>(double(done) / elapsed));
    }
    if (const QString left = timeLeft(elapsed, part, 1.0); !left.isEmpty())
        file << left;
    QString text = file.join(u' ');
    // Only for a run of several files. By frames: 3000 before, half of a 1000-frame file and 5000
    // in all give (3000 + 500) / 5000 = 70%. By files: file 2 of 4 at half gives (1 + 0.5) / 4 =
    // 37.5%, shown as 37.
    if (runFiles_ > 1) {
        // The run's share: by frames when they are known, else by files.
        const double runPart = runFrames_ > 0 ? (double(framesBefore_) + part * double(fileFrames_)) / double(runFrames_)
                                              : (std::max(fileNumber_ - 1, 0) + part) / runFiles_;
        QStringList run{QCoreApplication::translate("BatchUser", "run %1%")
                            .arg(static_cast<int>(std::clamp(runPart, 0.0, 1.0) * 100)),
                        QCoreApplication::translate("BatchUser", "file %1/%2").arg(fileNumber_).arg(runFiles_)};
        if (const QString runLeft = timeLeft(secondsSince(runStart_), runPart, 1.0); !runLeft.isEmpty())
            run << runLeft;
        text += QStringLiteral(" | ") + run.join(u' ');
    }
    return text;
}

void BatchUser::setProgress(int position)
{
    // Worked in 64 bits so that position * 100 cannot overflow an int: 750 of 1000 gives 75. Calls
    // within the same percent return early.
    const int percent = maximum_ > 0 ? std::clamp(static_cast<int>(int64_t{position} * 100 / maximum_), 0, 100) : 0;
    if (percent == lastPercent_)
        return;
    lastPercent_ = percent;
    const QString subject = oneLine(subject_);
    // At 75% the bar fills 15 of its 20 cells. A subject over 40 characters is cut to 37 plus
    // "...", and \x1b[K erases what a longer earlier line left.
    if (terminal_) {
        // Redrawn in place: back to the line's start, the line, then the rest cleared.
        const int filled = percent * kBarWidth / 100;
        const QString bar = QString(filled, u'#') + QString(kBarWidth - filled, u'.');
        const QString shown = subject.size() > kSubjectWidth ? subject.left(kSubjectWidth - 3) + QStringLiteral("...") : subject;
        const QString line = QStringLiteral("\r[%1] %2 %3\x1b[K").arg(bar, progressText(position, percent), shown);
        std::fputs(line.toLocal8Bit().constData(), out_);
        std::fflush(out_);
        barShown_ = true;
    } else if (percent / 10 > lastTenth_) {
        lastTenth_ = percent / 10;
        writeLine(subject + QStringLiteral(": ") + progressText(position, percent).trimmed());
    }
}

void BatchUser::endProgress()
{
    // Without a terminal no bar is ever drawn, so there is nothing to close.
    endBar();
}
