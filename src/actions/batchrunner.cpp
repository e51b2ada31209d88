#include "actions/batchrunner.h"

#include "base/localtime.h"
#include "files/item/videoitem.h"
#include "files/item/iteminfo.h"
#include "formats/avi/riffreport.h"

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
    // For tests: a Ctrl-C at a known moment, when the scan has found its first file.
    if (qEnvironmentVariable("MORVIK_TEST_INTERRUPT") == QStringLiteral("file found"))
        app_.list().onOpenFileFound = [](const QString &, const ListItemRef &) { std::raise(SIGINT); };
}

std::optional<QString> BatchRunner::unknownArgument(const QStringList &args)
{
    // A throwaway interpreter over the same actions: parsing must not touch the run's state.
    Switch probe(app_.actions(), app_.params());
    probe.defaultAction = app_.switchText().defaultAction;
    for (const QString &arg : args) {
        probe.clearEntries();
        probe.parseArgument(arg);
        const QString name = arg.mid(1).section(u'=', 0, 0).toLower();
        if (probe.entries().empty() && name != QStringLiteral("quit"))
            return arg;
    }
    return std::nullopt;
}

int BatchRunner::run(const QStringList &args)
{
    app_.loadAndApplyPreferences();
    if (interrupted_)
        return kInterrupted;
    app_.runCommandLine(args);
    app_.list().waitForScans();
    app_.engine().waitForIdle(-1);
    if (interrupted_)
        return kInterrupted;
    bool unreadable = false;
    for (int i = 0; i < app_.list().count(); ++i) {
        const auto *item = dynamic_cast<const VideoItem *>(app_.list().item(i).get());
        if (item && isUnreadable(*item)) {
            user_.showError(unreadableMessage(*item));
            unreadable = true;
        }
    }
    return unreadable || user_.errorCount() > 0 ? kFailed : kOk;
}

void BatchRunner::interrupt()
{
    interrupted_ = true;
    app_.actions().action(ActionId::AbortAll).execute();
}
