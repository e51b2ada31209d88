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
#include "files/item/videoitem.h"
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
#include <QSocketNotifier>
#include <QTextStream>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Ctrl+C writes a byte here, which wakes the event loop (the one thing a signal handler may do).
int interruptPipe[2] = {-1, -1};

void onInterrupt(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(interruptPipe[1], &byte, 1);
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

void printHelp(QTextStream &out)
{
    out << kUsage << "\nActions:\n";
    ActionParams params;
    const ActionList actions(params);
    out << QStringLiteral("%1 %2 %3 %4\n").arg(kShortcutHeaders[0], -44).arg(kShortcutHeaders[1], -18)
               .arg(kShortcutHeaders[2], -10).arg(kShortcutHeaders[3]);
    for (const ShortcutRow &row : buildShortcutRows(actions, 0))
        out << QStringLiteral("%1 %2 %3 %4\n").arg(row.caption, -44).arg(row.keys, -18).arg(row.switchText, -10)
                   .arg(row.token);
}

int printInfo(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const bool json = !args.isEmpty() && args.first() == QStringLiteral("--json");
    const QStringList files = json ? args.mid(1) : args;
    if (files.isEmpty()) {
        err << kUsage;
        return BatchRunner::kUsage;
    }
    setDatecodeDisplayFormat(loadPreferences().settings.formatDisplayDatecode);
    bool allRead = true;
    for (const QString &file : files) {
        const VideoItem item(file);
        if (isUnreadable(item)) {
            err << unreadableMessage(item) << '\n';
            allRead = false;
            continue;
        }
        // A file read but for the values of its first DV frame: the line, and why.
        if (!item.readProblem.isEmpty())
            err << file << ": " << item.readProblem << '\n';
        if (json)
            out << QJsonDocument(itemInfoJson(item)).toJson(QJsonDocument::Compact) << '\n';
        else
            out << detailedListLine(item) << '\n';
        out.flush();
    }
    return allRead ? BatchRunner::kOk : BatchRunner::kFailed;
}

int printFrames(const QStringList &args, QTextStream &err)
{
    FrameReportFormat format = FrameReportFormat::kText;
    QStringList files;
    for (const QString &arg : args) {
        if (arg == QStringLiteral("--json"))
            format = FrameReportFormat::kJson;
        else if (arg == QStringLiteral("--csv"))
            format = FrameReportFormat::kCsv;
        else
            files << arg;
    }
    if (files.size() != 1) {
        err << kUsage;
        return BatchRunner::kUsage;
    }
    if (const std::optional<QString> failure = writeFrameReport(files.first(), format, stdout)) {
        err << files.first() << ": " << *failure << '\n';
        return BatchRunner::kFailed;
    }
    return BatchRunner::kOk;
}

int printRiffReport(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (args.size() != 1) {
        err << kUsage;
        return BatchRunner::kUsage;
    }
    const RiffReport report = buildRiffReport(args.first(), currentDateTime());
    if (!report.error.isEmpty()) {
        err << "morvik: " << report.error << '\n';
        return BatchRunner::kFailed;
    }
    out << riffReportPlainText(report) << '\n';
    return BatchRunner::kOk;
}

int runBatch(QStringList args, QTextStream &err)
{
    bool yes = false;
    while (!args.isEmpty() && (args.first() == QStringLiteral("--yes") || args.first() == QStringLiteral("--no"))) {
        yes = args.takeFirst() == QStringLiteral("--yes");
    }
    BatchRunner runner(yes, stderr, isatty(STDERR_FILENO));
    if (const std::optional<QString> unknown = runner.unknownArgument(args)) {
        err << "morvik: " << *unknown << " names no action (see morvik --help)\n";
        return BatchRunner::kUsage;
    }
    if (::pipe2(interruptPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        err << "morvik: " << qt_error_string(errno) << '\n';
        return BatchRunner::kFailed;
    }
    QSocketNotifier interruptWatch(interruptPipe[0], QSocketNotifier::Read);
    QObject::connect(&interruptWatch, &QSocketNotifier::activated, [&] {
        char bytes[16];
        while (::read(interruptPipe[0], bytes, sizeof bytes) > 0) {
        }
        runner.interrupt();
    });
    std::signal(SIGINT, onInterrupt);
    return runner.run(args);
}

// An X11 or Wayland display, or a platform chosen explicitly (offscreen, vnc ...).
bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

int runWindow(int argc, char **argv)
{
    if (!hasDisplay()) {
        std::fputs(kNoDisplay, stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Morvik"));
    QGuiApplication::setDesktopFileName(QStringLiteral("morvik"));
    MainWindow window;
    window.start(QCoreApplication::arguments().mid(1));
    return app.exec();
}

// Servers often have no session folder; give Qt a private one rather than a warning.
void ensureRuntimeFolder()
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
    ensureRuntimeFolder();
    const QByteArray first = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (first != "--help" && first != "-h" && first != "--info" && first != "--frames" &&
        first != "--riff" && first != "--batch")
        return runWindow(argc, argv);

    // Headless: the inlay's text is drawn without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Morvik"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = QCoreApplication::arguments().mid(1);
    const QString mode = args.first();
    if (mode == QStringLiteral("--help") || mode == QStringLiteral("-h")) {
        printHelp(out);
        return BatchRunner::kOk;
    }
    if (mode == QStringLiteral("--info"))
        return printInfo(args.mid(1), out, err);
    if (mode == QStringLiteral("--frames"))
        return printFrames(args.mid(1), err);
    if (mode == QStringLiteral("--riff"))
        return printRiffReport(args.mid(1), out, err);
    return runBatch(args.mid(1), err);
}
