#include "actions/batchrunner.h"

#include "base/localtime.h"
#include "commands/engine/command.h"
#include "files/item/videoitem.h"
#include "files/item/iteminfo.h"
#include "formats/avi/riffreport.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <csignal>

namespace {

int64_t framesOf(const ListItem *item)
{
    const auto *video = dynamic_cast<const VideoItem *>(item);
    return video ? std::max(video->frameCount, 0) : 0;
}

}  // namespace

BatchRunner::BatchRunner(bool yes, std::FILE *messages, bool terminal, RunPreferences runPreferences)
    : user_(yes, messages, terminal), runPreferences_(std::move(runPreferences)), app_(user_)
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
    // For tests: the file being worked on cut to half its size once its work has read
    // part of it ("half") or once its first pass has ended ("after first pass"), as a copy
    // still being made or another program leaves it; once a run.
    const QString shrinkMoment = qEnvironmentVariable("MORVIK_TEST_SHRINK_SOURCE");
    if (shrinkMoment == QStringLiteral("after first pass")) {
        app_.engine().onEndFile = [endFile = app_.engine().onEndFile, cut = false](ListItem *item, const QStringList &params,
                                                                                   int pass) mutable {
            if (endFile)
                endFile(item, params, pass);
            if (pass == 1 && !cut && item) {
                cut = true;
                QFile::resize(item->path, QFileInfo(item->path).size() / 2);
            }
        };
    }
    if (shrinkMoment == QStringLiteral("half")) {
        app_.engine().onSetProgress = [this, setProgress = app_.engine().onSetProgress, cut = false](int position) mutable {
            if (setProgress)
                setProgress(position);
            const ListItem *working = app_.engine().current;
            if (position > 0 && !cut && working) {
                cut = true;
                QFile::resize(working->path, QFileInfo(working->path).size() / 2);
            }
        };
    }
    // The run's files and their frames, for the progress line's counts and total.
    app_.engine().onStartCommand = [this, startCommand = app_.engine().onStartCommand] {
        if (startCommand)
            startCommand();
        int64_t frames = 0;
        for (const auto &[name, item] : app_.engine().files)
            frames += framesOf(item.get());
        user_.startRun(static_cast<int>(app_.engine().files.size()), frames);
    };
    app_.engine().onStartFile = [this, startFile = app_.engine().onStartFile](ListItem *item, const QStringList &params,
                                                                              int pass) {
        if (startFile)
            startFile(item, params, pass);
        int64_t before = 0;
        int number = 0;
        for (const auto &[name, taken] : app_.engine().files) {
            ++number;
            if (taken.get() == item)
                break;
            before += framesOf(taken.get());
        }
        user_.startFile(number, framesOf(item), before);
    };
    // What each file gave, for the run's summary.
    app_.engine().onEndFile = [this, endFile = app_.engine().onEndFile](ListItem *item, const QStringList &params, int pass) {
        if (endFile)
            endFile(item, params, pass);
        if (pass == 1)
            ++worked_;
        const auto *command = dynamic_cast<const FileCommand *>(app_.engine().cmd());
        const QFileInfo destination(command ? command->destination : QString());
        if (command && !command->destination.isEmpty() && destination.exists() &&
            destination.metadataChangeTime().toUTC() >= started_ && !written_.contains(command->destination))
            written_ << command->destination;
    };
}

Preferences RunPreferences::over(const Preferences &saved) const
{
    Preferences preferences = given.value_or(saved);
    applyRunSettings(preferences, settings);
    return preferences;
}

int BatchRunner::run(const QStringList &args)
{
    app_.loadAndApplyPreferences();
    if (runPreferences_.any()) {
        app_.preferences = runPreferences_.over(app_.preferences);
        app_.applyPreferences();
    }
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
        // A video of other video than DV whose recording date was read (a sharing export, for
        // "Modify the date of file") was read as far as any command here can use it.
        if (item && isUnreadable(*item) && !item->metadataDate) {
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
