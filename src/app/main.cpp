// The program's entry point:
//   morvik [ARG...]                        the main window, which runs ARG as its command line
//   morvik --info [--json] FILE...         what the file list reads from each video, headless
//   morvik --frames [--json | --csv] FILE...  the DV facts of every frame of videos, headless
//   morvik --riff FILE...                  the report of a file's RIFF structure, headless
//   morvik --batch [--yes | --no] ARG...   the command line of the window, without it
//   morvik --help | --version              usage and the table of actions; the version
// --verbose, anywhere among the arguments, lets FFmpeg's own log lines through.
#include "actions/batchrunner.h"
#include "actions/commandlinehelp.h"
#include "actions/shellcompletion.h"
#include "actions/switchvalues.h"
#include "base/product.h"
#include "base/fileio/filenames.h"
#include "base/localtime.h"
#include "base/translations.h"
#include "files/item/videoitem.h"
#include "files/list/detailedlist.h"
#include "files/item/iteminfo.h"
#include "files/item/itemsettings.h"
#include "files/tape/framereport.h"
#include "files/tape/recordingcatalogue.h"
#include "files/tape/tapehealth.h"
#include "formats/avi/riffreport.h"
#include "media/picture/firstpicture.h"
#include "prefs/runsettings.h"
#include "prefs/savepreferences.h"
#include "shell/userfolders.h"
#include "media/codecs/libavlog.h"
#include "ui/window/mainwindow.h"

extern "C" {
#include <libavutil/log.h>
}

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSocketNotifier>
#include <QTextStream>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>
#include <optional>
#include <variant>

#include <algorithm>
#include <vector>

namespace {

volatile std::sig_atomic_t interruptRequested = 0;
// Written to by the handler so that the event loop's next turn sees the interrupt,
// whatever the run is doing then.
int interruptPipe[2] = {-1, -1};

void onInterrupt(int)
{
    interruptRequested = 1;
    const int saved = errno;
    [[maybe_unused]] const ssize_t written = ::write(interruptPipe[1], "i", 1);
    errno = saved;
}

// From the first instant of a batch run: a Ctrl-C that comes before its work starts
// still ends it. A SIGINT blocked by whoever started the program (and so maybe already
// pending) is unblocked, else it would never count.
void watchInterrupts()
{
    if (::pipe2(interruptPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        interruptPipe[0] = interruptPipe[1] = -1;
    std::signal(SIGINT, onInterrupt);
    sigset_t interrupt;
    sigemptyset(&interrupt);
    sigaddset(&interrupt, SIGINT);
    pthread_sigmask(SIG_UNBLOCK, &interrupt, nullptr);
}

const char kNoDisplay[] = QT_TRANSLATE_NOOP(
    "Main",
    "morvik: the window needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set.\n"
    "Start it from a desktop session, or work without a window:\n"
    "  morvik --batch ARG...       runs the window's command line headless (see morvik --help)\n"
    "  morvik --info FILE.avi...   tells what is read from each video\n");


// The options a mode takes out of its arguments; the first other "--" argument is
// named as the fault, never read as a file.
struct ModeArguments {
    QStringList options;
    QStringList files;
    QString unknown;
};

ModeArguments splitModeArguments(const QStringList &args, const QStringList &known)
{
    ModeArguments split;
    for (const QString &arg : args) {
        if (known.contains(arg))
            split.options << arg;
        else if (arg.startsWith(QStringLiteral("--")) && split.unknown.isEmpty())
            split.unknown = arg;
        else
            split.files << arg;
    }
    return split;
}

// --prefs FILE and --set NAME=VALUE, wherever they stand, taken out of the arguments and
// checked before anything runs: the sentence of the first fault.
std::optional<QString> takeRunPreferences(QStringList &args, RunPreferences &run, QTextStream &err)
{
    QStringList kept;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        const bool set = arg == QStringLiteral("--set") || arg.startsWith(QStringLiteral("--set="));
        const bool prefs = arg == QStringLiteral("--prefs") || arg.startsWith(QStringLiteral("--prefs="));
        if (!set && !prefs) {
            kept << arg;
            continue;
        }
        QString value;
        if (arg.contains(u'='))
            value = arg.section(u'=', 1);
        else if (i + 1 < args.size())
            value = args[++i];
        else
            return set ? QCoreApplication::translate("Main", "--set needs NAME=VALUE after it (see morvik --help).")
                       : QCoreApplication::translate("Main", "--prefs needs the preferences file after it.");
        if (set) {
            std::variant<RunSettingValue, QString> parsed = parseRunSetting(value);
            if (const auto *fault = std::get_if<QString>(&parsed))
                return *fault;
            run.settings.push_back(std::get<RunSettingValue>(parsed));
            continue;
        }
        QStringList unknownKeys;
        std::variant<Preferences, QString> read =
            readPreferencesFile(value, PreferenceEnvironment{screenSizeForDefaults(), getVideoFolder(), getDocumentsFolder()},
                                &unknownKeys);
        if (const auto *fault = std::get_if<QString>(&read))
            return *fault;
        // Read as the window reads it, which passes over a name it does not know.
        for (const QString &key : std::as_const(unknownKeys))
            err << "morvik: "
                << QCoreApplication::translate("Main", "--prefs %1: \"%2\" is no preference key; it is passed over")
                       .arg(value, key)
                << '\n';
        run.given = std::get<Preferences>(read);
    }
    args = kept;
    return std::nullopt;
}

// Status 2 with why, when the arguments are not of the mode's form.
std::optional<int> usageFault(const ModeArguments &split, const QString &mode, QTextStream &err)
{
    if (!split.unknown.isEmpty()) {
        err << "morvik: "
            << QCoreApplication::translate("Main", "%1 is no option of %2 (see morvik --help)").arg(split.unknown, mode)
            << '\n';
        return BatchRunner::kUsage;
    }
    if (split.files.isEmpty()) {
        err << "morvik: " << QCoreApplication::translate("Main", "%1 needs at least one file").arg(mode) << '\n'
            << commandLineUsage();
        return BatchRunner::kUsage;
    }
    return std::nullopt;
}

int printInfo(QStringList args, QTextStream &out, QTextStream &err)
{
    // The list's date pattern may be given for this run, as a batch run's preferences are.
    RunPreferences run;
    if (const std::optional<QString> fault = takeRunPreferences(args, run, err)) {
        err << "morvik: " << *fault << '\n';
        return BatchRunner::kUsage;
    }
    const ModeArguments split = splitModeArguments(args, {QStringLiteral("--json")});
    if (const std::optional<int> fault = usageFault(split, QStringLiteral("--info"), err))
        return *fault;
    const bool json = !split.options.isEmpty();
    setDatecodeDisplayFormat(run.over(loadPreferences().settings).formatDisplayDatecode);
    if (!json)
        out << detailedListHeader() << '\n';
    bool allRead = true;
    for (const QString &file : split.files) {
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
    const ModeArguments split = splitModeArguments(args, {QStringLiteral("--json"), QStringLiteral("--csv")});
    if (const std::optional<int> fault = usageFault(split, QStringLiteral("--frames"), err))
        return *fault;
    FrameReportFormat format = FrameReportFormat::kText;
    for (const QString &option : split.options)
        format = option == QStringLiteral("--json") ? FrameReportFormat::kJson : FrameReportFormat::kCsv;
    bool allRead = true;
    FrameReportPlace place{split.files.size() > 1, true};
    for (const QString &file : split.files) {
        if (const std::optional<QString> failure = writeFrameReport(file, format, stdout, place)) {
            err << *failure << '\n';
            err.flush();
            allRead = false;
        }
    }
    return allRead ? BatchRunner::kOk : BatchRunner::kFailed;
}

int printRiffReports(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const ModeArguments split = splitModeArguments(args, {});
    if (const std::optional<int> fault = usageFault(split, QStringLiteral("--riff"), err))
        return *fault;
    bool allRead = true;
    for (const QString &file : split.files) {
        const RiffReport report = buildRiffReport(file, currentDateTime());
        if (!report.error.isEmpty()) {
            err << "morvik: " << report.error << '\n';
            err.flush();
            allRead = false;
            continue;
        }
        out << riffReportPlainText(report) << '\n';
        out.flush();
    }
    return allRead ? BatchRunner::kOk : BatchRunner::kFailed;
}

int printHealth(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const ModeArguments split = splitModeArguments(args, {QStringLiteral("--json")});
    if (const std::optional<int> fault = usageFault(split, QStringLiteral("--health"), err))
        return *fault;
    const bool json = !split.options.isEmpty();
    bool allRead = true;
    for (const QString &file : split.files) {
        TapeHealthScan scan;
        if (const std::optional<QString> failure =
                readFrameRecords(file, [&scan](const FrameRecord &record) { scan.add(record); })) {
            err << "morvik: " << file << ": " << *failure << '\n';
            err.flush();
            allRead = false;
            continue;
        }
        if (json) {
            QJsonObject report = tapeHealthJson(scan.health());
            insertFileFacts(report, file);
            out << QJsonDocument(report).toJson(QJsonDocument::Compact) << '\n';
        } else {
            out << file << '\n' << tapeHealthText(scan.health()).replace(QStringLiteral("\n"), QStringLiteral("\n  "))
                        .prepend(QStringLiteral("  ")) << "\n\n";
        }
        out.flush();
    }
    return allRead ? BatchRunner::kOk : BatchRunner::kFailed;
}

int printRecordings(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const ModeArguments split = splitModeArguments(args, {QStringLiteral("--json"), QStringLiteral("--csv")});
    if (const std::optional<int> fault = usageFault(split, QStringLiteral("--recordings"), err))
        return *fault;
    CatalogueFormat format = CatalogueFormat::kText;
    for (const QString &option : split.options)
        format = option == QStringLiteral("--json") ? CatalogueFormat::kJson : CatalogueFormat::kCsv;
    out << QString::fromStdString(catalogueHeader(format));
    bool allRead = true;
    for (const QString &file : catalogueFiles(split.files)) {
        // Each file's recordings as soon as it is read.
        const std::optional<QString> failure = readRecordings(file, [&](const Recording &recording) {
            out << QString::fromStdString(catalogueLine(file, recording, format));
        });
        out.flush();
        if (failure) {
            err << "morvik: " << file << ": " << *failure << '\n';
            err.flush();
            allRead = false;
        }
    }
    return allRead ? BatchRunner::kOk : BatchRunner::kFailed;
}

// For file managers: nothing is written unless the whole picture is.
int writeThumbnail(const QStringList &args, QTextStream &err)
{
    if (args.size() != 4 || (args[0] != QStringLiteral("-s") && args[0] != QStringLiteral("--size"))) {
        err << "morvik: "
            << QCoreApplication::translate("Main", "--thumbnail takes -s SIZE FILE OUTPUT.png (see morvik --help)")
            << '\n';
        return BatchRunner::kUsage;
    }
    bool isNumber = false;
    const int size = args[1].toInt(&isNumber);
    if (!isNumber || size <= 0) {
        err << "morvik: "
            << QCoreApplication::translate("Main", "-s %1: the size is a positive number of pixels").arg(args[1]) << '\n';
        return BatchRunner::kUsage;
    }
    const QString &input = args[2];
    const QString &output = args[3];
    // FFmpeg's own lines about a damaged file would only fill the file manager's log: the
    // one line below says why there is no picture.
    av_log_set_level(AV_LOG_QUIET);
    const std::variant<QImage, QString> picture = firstPictureOf(input, size);
    if (const auto *failure = std::get_if<QString>(&picture)) {
        err << "morvik: " << QCoreApplication::translate("Main", "no thumbnail of %1: %2").arg(input, *failure) << '\n';
        return BatchRunner::kFailed;
    }
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly) || !std::get<QImage>(picture).save(&file, "PNG") || !file.commit()) {
        err << "morvik: " << QCoreApplication::translate("Main", "cannot write %1: %2").arg(output, file.errorString())
            << '\n';
        return BatchRunner::kFailed;
    }
    return BatchRunner::kOk;
}

int printCompletion(const QStringList &args, QTextStream &out, QTextStream &err)
{
    static const QStringList kOptions = {"--info",    "--frames",     "--riff", "--health",  "--recordings", "--set", "--prefs",
                                         "--thumbnail", "--batch",   "--completion", "--manual-page", "--help", "--version", "--json",
                                         "--csv",     "--yes",     "--no", QString::fromLatin1(kVerboseOption)};
    ActionParams params;
    const ActionList actions(params);
    if (args == QStringList{QStringLiteral("bash")})
        out << bashCompletion(actions, kOptions);
    else if (args == QStringList{QStringLiteral("zsh")})
        out << zshCompletion(actions, kOptions);
    else {
        err << "morvik: " << QCoreApplication::translate("Main", "--completion takes bash or zsh") << '\n';
        return BatchRunner::kUsage;
    }
    return BatchRunner::kOk;
}

// The first argument of the window's command line that cannot run, with why.
std::optional<QString> commandLineFault(const QStringList &args, bool valueRequired)
{
    ActionParams params;
    const ActionList actions(params);
    for (const QString &arg : args)
        if (std::optional<QString> problem = argumentProblem(actions, arg, valueRequired))
            return problem;
    return std::nullopt;
}

int runBatch(QStringList args, QTextStream &err)
{
    RunPreferences runPreferences;
    if (const std::optional<QString> fault = takeRunPreferences(args, runPreferences, err)) {
        err << "morvik: " << *fault << '\n';
        return BatchRunner::kUsage;
    }
    err.flush();
    bool yes = false;
    while (!args.isEmpty() && (args.first() == QStringLiteral("--yes") || args.first() == QStringLiteral("--no"))) {
        yes = args.takeFirst() == QStringLiteral("--yes");
    }
    if (const std::optional<QString> fault = commandLineFault(args, true)) {
        err << "morvik: " << *fault << '\n';
        return BatchRunner::kUsage;
    }
    BatchRunner runner(yes, stderr, isatty(STDERR_FILENO), std::move(runPreferences));
    if (interruptRequested)
        return BatchRunner::kInterrupted;
    QSocketNotifier interruptWatch(interruptPipe[0], QSocketNotifier::Read);
    QObject::connect(&interruptWatch, &QSocketNotifier::activated, [&] {
        char drained[16];
        while (::read(interruptPipe[0], drained, sizeof drained) > 0) {
        }
        runner.interrupt();
    });
    return runner.run(args);
}

// An X11 or Wayland display, or a platform chosen explicitly (offscreen, vnc ...).
bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// The arguments after the program's name, byte for byte: a file name that is no UTF-8
// (QCoreApplication::arguments() would turn its bytes into replacement characters)
// names the same file as a folder scan finds.
QStringList commandLineArguments(int argc, char **argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << decodeFileName(QByteArray(argv[i]));
    return args;
}

int runWindow(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Morvik"));
    installTranslations(desktopLanguage());
    QGuiApplication::setDesktopFileName(QStringLiteral("morvik"));
    MainWindow window;
    window.start(commandLineArguments(argc, argv));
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
    // Taken out before the mode is read, so that it may stand anywhere.
    std::vector<char *> kept(argv, argv + argc);
    const auto verbose = std::ranges::remove_if(kept.begin() + 1, kept.end(),
                                                [](const char *arg) { return QByteArray(arg) == kVerboseOption; });
    const bool wantsVerbose = !verbose.empty();
    kept.erase(verbose.begin(), verbose.end());
    kept.push_back(nullptr);
    argc = static_cast<int>(kept.size()) - 1;
    argv = kept.data();
    routeLibavLog(wantsVerbose);

    // A write past the file-size limit then fails with its reason (EFBIG), which the
    // writer reports, rather than killing the program halfway through a file.
    std::signal(SIGXFSZ, SIG_IGN);
    const QByteArray first = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    // A file manager runs the thumbnailer in a sandbox that holds little more than the
    // input and the output: it draws no text, so it starts no GUI application (which
    // would read every font), makes no runtime folder and touches nothing else.
    if (first == "--thumbnail") {
        QCoreApplication app(argc, argv);
        QTextStream err(stderr);
        return writeThumbnail(commandLineArguments(argc, argv).mid(1), err);
    }
    ensureRuntimeFolder();
    static const QByteArrayList kModes = {"--help", "-h", "--version", "--info", "--frames", "--riff", "--health", "--recordings", "--thumbnail", "--completion", "--manual-page", "--batch"};
    if (!kModes.contains(first)) {
        // The faults are told in the desktop's language, which needs an application; the
        // window's own comes after it, once the display is known to be there.
        std::optional<QCoreApplication> speaker(std::in_place, argc, argv);
        installTranslations(desktopLanguage());
        QStringList args;
        for (int i = 1; i < argc; ++i)
            args << QString::fromLocal8Bit(argv[i]);
        // Told before the display is looked for: a mistyped option is not a window to open.
        // The window saves its preferences at exit: a run's own are for --batch alone.
        const bool runPreference = first == "--set" || first.startsWith("--set=") || first == "--prefs" ||
                                   first.startsWith("--prefs=");
        const std::optional<QString> fault =
            runPreference ? std::optional<QString>(
                                QCoreApplication::translate("Main", "%1 gives its preferences to a --batch or --info run "
                                                                    "alone (morvik --batch %1 ... ARG...).")
                                    .arg(QString::fromLocal8Bit(first.split('=').first())))
            : first.startsWith("--")
                ? std::optional<QString>(QCoreApplication::translate("Main", "%1 is no option of morvik (see morvik --help).")
                                             .arg(QString::fromLocal8Bit(first)))
                : commandLineFault(args, false);
        if (fault) {
            std::fprintf(stderr, "morvik: %s\n", fault->toLocal8Bit().constData());
            return BatchRunner::kUsage;
        }
        if (!hasDisplay()) {
            std::fputs(QCoreApplication::translate("Main", kNoDisplay).toLocal8Bit().constData(), stderr);
            return 1;
        }
        speaker.reset();
        return runWindow(argc, argv);
    }

    if (first == "--batch")
        watchInterrupts();
    // Headless: the inlay's text is drawn without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Morvik"));
    // What the build writes from the program (the manual page, the completion) is English.
    if (first != "--manual-page" && first != "--completion")
        installTranslations(desktopLanguage());
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = commandLineArguments(argc, argv);
    const QString mode = args.first();
    if (mode == QStringLiteral("--help") || mode == QStringLiteral("-h")) {
        out << commandLineHelp();
        return BatchRunner::kOk;
    }
    if (mode == QStringLiteral("--manual-page")) {
        const QByteArray page = manualPage();
        std::fwrite(page.constData(), 1, static_cast<size_t>(page.size()), stdout);
        return BatchRunner::kOk;
    }
    if (mode == QStringLiteral("--version")) {
        out << "morvik " << kProductVersion << '\n';
        return BatchRunner::kOk;
    }
    if (mode == QStringLiteral("--info"))
        return printInfo(args.mid(1), out, err);
    if (mode == QStringLiteral("--frames"))
        return printFrames(args.mid(1), err);
    if (mode == QStringLiteral("--riff"))
        return printRiffReports(args.mid(1), out, err);
    if (mode == QStringLiteral("--recordings"))
        return printRecordings(args.mid(1), out, err);
    if (mode == QStringLiteral("--health"))
        return printHealth(args.mid(1), out, err);
    if (mode == QStringLiteral("--thumbnail"))
        return writeThumbnail(args.mid(1), err);
    if (mode == QStringLiteral("--completion"))
        return printCompletion(args.mid(1), out, err);
    return runBatch(args.mid(1), err);
}
