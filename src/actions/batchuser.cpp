#include "actions/batchuser.h"

#include <algorithm>

namespace {

constexpr int kBarWidth = 30;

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
    if (yes_)
        return kAnswerYesToAll;
    ++skipped_;
    writeLine(QStringLiteral("Skipped: ") + oneLine(question));
    return kAnswerNoToAll;
}

void BatchUser::showSkipped(const QString &message)
{
    ++skipped_;
    writeLine(QStringLiteral("Skipped: ") + oneLine(message));
}

void BatchUser::showSummary(int worked, const QStringList &written)
{
    const auto files = [](int count) { return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? QStringLiteral("file") : QStringLiteral("files")); };
    QString line = QStringLiteral("Summary: %1 worked on, %2 skipped, %3 %4")
                       .arg(files(worked))
                       .arg(skipped_)
                       .arg(errors_)
                       .arg(errors_ == 1 ? QStringLiteral("error") : QStringLiteral("errors"));
    line += written.isEmpty() ? QStringLiteral("; no file written.")
                              : QStringLiteral("; written: ") + written.join(QStringLiteral(", ")) + u'.';
    writeLine(line);
}

void BatchUser::showError(const QString &message)
{
    ++errors_;
    writeLine(QStringLiteral("Error: ") + oneLine(message));
}

void BatchUser::showInformation(const QString &message)
{
    writeLine(oneLine(message));
}

void BatchUser::showStatus(const QString &message, StatusRole)
{
    if (message.isEmpty() || message == subject_)
        return;
    subject_ = message;
    writeLine(oneLine(message));
}

void BatchUser::startProgress(int maximum)
{
    maximum_ = std::max(maximum, 0);
    lastPercent_ = -1;
    setProgress(0);
}

void BatchUser::setProgress(int position)
{
    const int percent = maximum_ > 0 ? std::clamp(static_cast<int>(int64_t{position} * 100 / maximum_), 0, 100) : 0;
    if (percent == lastPercent_)
        return;
    lastPercent_ = percent;
    if (terminal_) {
        const int filled = percent * kBarWidth / 100;
        const QString bar = QString(filled, u'#') + QString(kBarWidth - filled, u'.');
        std::fprintf(out_, "\r[%s] %3d%% %s", bar.toLatin1().constData(), percent,
                     oneLine(subject_).left(60).toLocal8Bit().constData());
        std::fflush(out_);
        barShown_ = true;
    } else if (percent % 25 == 0) {
        writeLine(QStringLiteral("%1%").arg(percent));
    }
}

void BatchUser::endProgress()
{
    endBar();
}
