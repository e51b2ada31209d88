// The program's entry point:
//   morvik [ARG...]                        the main window, which runs ARG as its command line
//   morvik --info [--json] FILE...         what the file list reads from each video, headless
//   morvik --frames [--json | --csv] FILE  the DV facts of every frame of a video, headless
//   morvik --riff FILE                     the report of a file's RIFF structure, headless
//   morvik --batch [--yes | --no] ARG...   the command line of the window, without it
//   morvik --help                          usage and the table of actions
#include "actions/batchrunner.h"
#include "actions/shortcuttable.h"
#include "base/localtime.h"
#include "files/item/avifichier.h"
#include "files/item/framereport.h"
#include "files/list/detailedlist.h"
#include "files/item/iteminfo.h"
#include "files/item/itemsettings.h"
#include "formats/avi/riffreport.h"
#include "prefs/savepreferences.h"
#include "ui/window/mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QTextStream>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t interruptRequested = 0;

void OnInterrupt(int)
{
    interruptRequested = 1;
}

const char kUsage[] =
    "usage: morvik [ARG...]\n"
    "       morvik --info [--json] FILE.avi...\n"
    "       morvik --frames [--json | --csv] FILE.avi\n"
    "       morvik --riff FILE.avi\n"
    "       morvik --batch [--yes | --no] ARG...\n"
    "       morvik --help\n"
    "\n"
    "Without --info, --frames, --riff or --batch the window opens and runs ARG once it is shown.\n"
    "ARG is what the window's command line takes: a bare file, folder or playlist to open,\n"
    "or a switch with its prefix: /switch (run, or switch over), +switch (on), -switch (off),\n"
    "with a value after \"=\" (/l=/videos opens that folder). In a --batch run questions are\n"
    "answered No to all unless --yes is given. Exit status: 0 done, 1 an error was reported or\n"
    "a file could not be read (or no display for the window), 2 unusable command line,\n"
    "130 interrupted.\n";

const char kNoDisplay[] =
    "morvik: the window needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set.\n"
    "Start it from a desktop session, or work without a window:\n"
    "  morvik --batch ARG...       runs the window's command line headless (see morvik --help)\n"
    "  morvik --info FILE.avi...   tells what is read from each video\n";

void PrintHelp(QTextStream &out)
{
    out << kUsage << "\nActions:\n";
    TActionParams params;
    const TActionList actions(params);
    out << QStringLiteral("%1 %2 %3 %4\n").arg(kShortcutHeaders[0], -44).arg(kShortcutHeaders[1], -18)
               .arg(kShortcutHeaders[2], -10).arg(kShortcutHeaders[3]);
    for (const TShortcutRow &row : BuildShortcutRows(actions, 0))
        out << QStringLiteral("%1 %2 %3 %4\n").arg(row.Caption, -44).arg(row.Keys, -18).arg(row.Switch, -10)
                   .arg(row.Token);
}

int PrintInfo(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const bool json = !args.isEmpty() && args.first() == QStringLiteral("--json");
    const QStringList files = json ? args.mid(1) : args;
    if (files.isEmpty()) {
        err << kUsage;
        return TBatchRunner::kUsage;
    }
    SetDatecodeDisplayFormat(LoadPreferences().settings.formatAfficherDatecode);
    bool allRead = true;
    for (const QString &file : files) {
        const TaviFichier item(file);
        if (IsUnreadable(item)) {
            err << UnreadableMessage(item) << '\n';
            allRead = false;
            continue;
        }
        // A file read but for the values of its first DV frame: the line, and why.
        if (!item.readProblem.isEmpty())
            err << file << ": " << item.readProblem << '\n';
        if (json)
            out << QJsonDocument(ItemInfoJson(item)).toJson(QJsonDocument::Compact) << '\n';
        else
            out << DetailedListLine(item) << '\n';
        out.flush();
    }
    return allRead ? TBatchRunner::kOk : TBatchRunner::kFailed;
}

int PrintFrames(const QStringList &args, QTextStream &err)
{
    TFrameReportFormat format = TFrameReportFormat::kText;
    QStringList files;
    for (const QString &arg : args) {
        if (arg == QStringLiteral("--json"))
            format = TFrameReportFormat::kJson;
        else if (arg == QStringLiteral("--csv"))
            format = TFrameReportFormat::kCsv;
        else
            files << arg;
    }
    if (files.size() != 1) {
        err << kUsage;
        return TBatchRunner::kUsage;
    }
    if (const std::optional<QString> failure = WriteFrameReport(files.first(), format, stdout)) {
        err << files.first() << ": " << *failure << '\n';
        return TBatchRunner::kFailed;
    }
    return TBatchRunner::kOk;
}

int PrintRiffReport(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (args.size() != 1) {
        err << kUsage;
        return TBatchRunner::kUsage;
    }
    const RiffReport report = BuildRiffReport(args.first(), Now());
    if (!report.error.isEmpty()) {
        err << "morvik: " << report.error << '\n';
        return TBatchRunner::kFailed;
    }
    out << RiffReportPlainText(report) << '\n';
    return TBatchRunner::kOk;
}

int RunBatch(QStringList args, QTextStream &err)
{
    bool yes = false;
    while (!args.isEmpty() && (args.first() == QStringLiteral("--yes") || args.first() == QStringLiteral("--no"))) {
        yes = args.takeFirst() == QStringLiteral("--yes");
    }
    TBatchRunner runner(yes, stderr, isatty(STDERR_FILENO));
    if (const std::optional<QString> unknown = runner.UnknownArgument(args)) {
        err << "morvik: " << *unknown << " names no action (see morvik --help)\n";
        return TBatchRunner::kUsage;
    }
    std::signal(SIGINT, OnInterrupt);
    QTimer interruptWatch;
    QObject::connect(&interruptWatch, &QTimer::timeout, [&] {
        if (interruptRequested) {
            interruptRequested = 0;
            runner.Interrupt();
        }
    });
    interruptWatch.start(50);
    return runner.Run(args);
}

// An X11 or Wayland display, or a platform chosen explicitly (offscreen, vnc ...).
bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

int RunWindow(int argc, char **argv)
{
    if (!HasDisplay()) {
        std::fputs(kNoDisplay, stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Morvik"));
    QGuiApplication::setDesktopFileName(QStringLiteral("morvik"));
    TUIForm window;
    window.Start(QCoreApplication::arguments().mid(1));
    return app.exec();
}

// Servers often have no session folder; give Qt a private one rather than a warning.
void EnsureRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QByteArray runtime = QDir::tempPath().toLocal8Bit() + "/morvik-runtime-" + QByteArray::number(getuid());
    if (QDir().mkpath(QString::fromLocal8Bit(runtime))) {
        QFile::setPermissions(QString::fromLocal8Bit(runtime),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime);
    }
}

}  // namespace

int main(int argc, char **argv)
{
    // A write past the file-size limit then fails with its reason (EFBIG), which the
    // writer reports, rather than killing the program halfway through a file.
    std::signal(SIGXFSZ, SIG_IGN);
    EnsureRuntimeFolder();
    const QByteArray first = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (first != "--help" && first != "-h" && first != "--info" && first != "--frames" &&
        first != "--riff" && first != "--batch")
        return RunWindow(argc, argv);

    // Headless: the overlay's text is drawn without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Morvik"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = QCoreApplication::arguments().mid(1);
    const QString mode = args.first();
    if (mode == QStringLiteral("--help") || mode == QStringLiteral("-h")) {
        PrintHelp(out);
        return TBatchRunner::kOk;
    }
    if (mode == QStringLiteral("--info"))
        return PrintInfo(args.mid(1), out, err);
    if (mode == QStringLiteral("--frames"))
        return PrintFrames(args.mid(1), err);
    if (mode == QStringLiteral("--riff"))
        return PrintRiffReport(args.mid(1), out, err);
    return RunBatch(args.mid(1), err);
}
