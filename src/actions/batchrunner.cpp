#include "actions/batchrunner.h"

#include "base/localtime.h"
#include "commands/engine/command.h"
#include "files/item/videoitem.h"
#include "files/item/iteminfo.h"
#include "formats/avi/riffreport.h"

#include <QFileInfo>
#include <QTextStream>

#include <csignal>

BatchRunner::BatchRunner(bool yes, std::FILE *messages, bool terminal)
    : user_(yes, messages, terminal), app_(user_)
{
    // The report a window would show goes to the standard output, for scripts.
    app_.onOpenRiffReport = [this](const QString &path) {
        const RiffReport report = buildRiffReport(path, currentDateTime());
        if (!report.error.isEmpty())
            user_.showError(report.error);
        else
            QTextStream(stdout) << riffReportPlainText(report) << '\n';
    };
    // For tests: a Ctrl-C at a known moment, when the scan has found its first file, or
    // when a file's work has written part of its output.
    const QString interruptMoment = qEnvironmentVariable("MORVIK_TEST_INTERRUPT");
    if (interruptMoment == QStringLiteral("file found")) {
        app_.list().onOpenFileFound = [](const QString &, const ListItemRef &) { std::raise(SIGINT); };
    } else if (interruptMoment == QStringLiteral("frames written")) {
        app_.engine().onSetProgress = [setProgress = app_.engine().onSetProgress](int position) {
            if (setProgress)
                setProgress(position);
            if (position > 0)
                std::raise(SIGINT);
        };
    }
    // What each file gave, for the run's summary.
    app_.engine().onEndFile = [this, endFile = app_.engine().onEndFile](ListItem *item, const QStringList &params, int pass) {
        if (endFile)
            endFile(item, params, pass);
        if (pass == 1)
            ++worked_;
        const auto *command = dynamic_cast<const FileCommand *>(app_.engine().cmd());
        if (command && !command->destination.isEmpty() && QFileInfo::exists(command->destination) &&
            !written_.contains(command->destination))
            written_ << command->destination;
    };
}

int BatchRunner::run(const QStringList &args)
{
    app_.loadAndApplyPreferences();
    if (interrupted_)
        return kInterrupted;
    app_.runCommandLine(args);
    app_.list().waitForScans();
    app_.engine().waitForIdle(-1);
    if (interrupted_) {
        user_.showSummary(worked_, written_);
        return kInterrupted;
    }
    bool unreadable = false;
    for (int i = 0; i < app_.list().count(); ++i) {
        const auto *item = dynamic_cast<const VideoItem *>(app_.list().item(i).get());
        if (item && isUnreadable(*item)) {
            user_.showError(unreadableMessage(*item));
            unreadable = true;
        }
    }
    user_.showSummary(worked_, written_);
    // A file left out is work asked for and not done, as much as an error is.
    return unreadable || user_.errorCount() > 0 || user_.skippedCount() > 0 ? kFailed : kOk;
}

void BatchRunner::interrupt()
{
    interrupted_ = true;
    app_.actions().action(ActionId::AbortAll).execute();
}
