/*
 * Runs the program under test on a private X server. Display starts Xvfb on the display number it
 * reports, then openbox, and waits until the window manager announces itself. All window queries
 * and input go through command-line X tools run by tool() with the display's environment, so
 * window ids are the strings xdotool prints. setHome points HOME and the XDG folders into a
 * temporary ProgramHome, and Program starts the program there with extra variables layered on top.
 * Screenshots are grabbed with ffmpeg and saved to a folder chosen by an environment variable.
 */
#include "realwindow/xsession.h"

#include "support/testsupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

namespace realwindow {

namespace {

// Between two checks of a condition X tells us nothing about.
constexpr int kCheckIntervalMs = 50;

// Gives the process ten seconds to end after terminate; after that it kills it and waits up to
// QProcess's default 30 seconds.
void stop(QProcess &process)
{
    // A process that never started, or has already ended, is left alone.
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
}

// The environment of everything started on the display: the test program's own (a home of
// its own, one locale and the fonts of the install script, support/testenvironment.h), the
// display, and Qt on X11 rather than offscreen.
QProcessEnvironment displayEnvironment(const QString &display)
{
    // Starts from the test process's own environment, so its locale and font settings carry over;
    // only the display and the Qt platform are overridden.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

void setHome(QProcessEnvironment &environment, const QString &home)
{
    environment.insert(QStringLiteral("HOME"), home);
    // Config, data, state, cache and runtime paths that the program finds through these variables
    // all land under the given home.
    const std::pair<const char *, const char *> places[] = {{"XDG_CONFIG_HOME", ".config"},
                                                            {"XDG_DATA_HOME", ".local/share"},
                                                            {"XDG_STATE_HOME", ".local/state"},
                                                            {"XDG_CACHE_HOME", ".cache"},
                                                            {"XDG_RUNTIME_DIR", "runtime"}};
    for (const auto &[variable, folder] : places) {
        const QString path = home + u'/' + QLatin1String(folder);
        // Each folder is created first, because a variable naming a missing directory, the runtime
        // one above all, is not usable.
        QDir().mkpath(path);
        environment.insert(QLatin1String(variable), path);
    }
    // The runtime directory is made owner-only, as the XDG base directory rules require; Qt
    // complains about other permissions.
    QFile::setPermissions(home + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Finds "label:" followed by optional spaces and a signed integer, so "Width: 640" gives 640. The
// label is escaped so its spaces and hyphens match literally, and an absent label gives 0, which
// cannot be told apart from a real 0.
int numberAfter(const QString &text, const QString &label)
{
    const QRegularExpression pattern(QRegularExpression::escape(label) + QStringLiteral(":\\s*(-?\\d+)"));
    const QRegularExpressionMatch match = pattern.match(text);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

}  // namespace

QString missingTools()
{
    QStringList missing;
    for (const char *tool : {"Xvfb", "openbox", "xdotool", "xprop", "xwininfo", "ffmpeg"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            missing << QLatin1String(tool);
    if (missing.isEmpty())
        return QString();
    // The verb follows the count: one missing tool reads "which xdotool is not installed", two
    // read "which xprop, ffmpeg are not installed".
    return QStringLiteral("the real-window tests need %1, which %2 not installed (scripts/install-deps.sh installs "
                          "xvfb, openbox, xdotool and x11-utils)")
        .arg(missing.join(QStringLiteral(", ")), missing.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"));
}

// Checks the condition first, so a condition that is already true returns without sleeping. After
// that it checks every 50 ms until bailOutMs has passed; with 200 ms that is roughly five checks
// before it returns false.
bool checkUntil(const std::function<bool()> &condition, int bailOutMs)
{
    const QDeadlineTimer bailOut(bailOutMs);
    while (!condition()) {
        if (bailOut.hasExpired())
            return false;
        QThread::msleep(kCheckIntervalMs);
    }
    return true;
}

Display::Display(QSize screen) : screen_(screen)
{
    // On any failure the constructor records error_ and returns early, leaving later members
    // unset; callers must check error() before using the display.
    if (const QString missing = missingTools(); !missing.isEmpty()) {
        error_ = missing;
        return;
    }
    // The server writes the number of the display it found free on the descriptor given.
    server_ = std::make_unique<QProcess>();
    server_->setProcessChannelMode(QProcess::SeparateChannels);
    // -displayfd 1 makes Xvfb write its display number to its standard output; the screen is
    // 24-bit, and TCP connections are refused.
    server_->start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                            QStringLiteral("0"),
                                            QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                                            QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QByteArray number;
    // One deadline covers both the Xvfb and openbox startups, so the constructor as a whole is
    // bounded by kBailOutMs.
    const QDeadlineTimer bailOut(kBailOutMs);
    // The number may arrive in pieces, so output is gathered until a newline arrives; the loop
    // also stops early if Xvfb exits.
    while (!number.contains('\n') && server_->state() != QProcess::NotRunning && !bailOut.hasExpired()) {
        server_->waitForReadyRead(int(bailOut.remainingTime()));
        number += server_->readAllStandardOutput();
    }
    if (!number.contains('\n')) {
        error_ = QStringLiteral("Xvfb did not start: ") + QString::fromLocal8Bit(server_->readAllStandardError());
        return;
    }
    // For example, an output of "5\n" gives the display name ":5".
    name_ = u':' + QString::fromLatin1(number.trimmed());

    environment_ = displayEnvironment(name_);
    setHome(environment_, home_.path());
    // The window manager is ready once it names its check window on the root window; xprop
    // -spy reports the root window's properties as they are, then at each change (all of
    // them: spying on one property that does not exist yet ends at once).
    QProcess spy;
    spy.setProcessEnvironment(environment_);
    // The spy must run before openbox starts, or the property openbox sets during its startup
    // could come before anyone watches.
    spy.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-spy")});
    spy.waitForStarted();
    windowManager_ = std::make_unique<QProcess>();
    windowManager_->setProcessEnvironment(environment_);
    // --sm-disable keeps openbox from connecting to a session manager.
    windowManager_->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    QByteArray said;
    const QByteArray ready = "_NET_SUPPORTING_WM_CHECK(WINDOW): window id";
    while (!said.contains(ready) && spy.state() != QProcess::NotRunning && !bailOut.hasExpired()) {
        spy.waitForReadyRead(int(bailOut.remainingTime()));
        said += spy.readAllStandardOutput();
    }
    // xprop -spy never ends on its own, so it is stopped whether or not the line came.
    stop(spy);
    if (!said.contains(ready))
        error_ = QStringLiteral("openbox did not start: ") + QString::fromLocal8Bit(windowManager_->readAllStandardError());
}

Display::~Display()
{
    // The window manager is stopped before the X server it is connected to.
    if (windowManager_)
        stop(*windowManager_);
    if (server_)
        stop(*server_);
}

ToolResult Display::tool(const QString &program, const QStringList &args, int bailOutMs) const
{
    // The captured output bytes are decoded as local 8-bit text for callers.
    const testsupport::ProcessResult result = testsupport::runIn(environment_, program, args, bailOutMs);
    return {result.exitCode, QString::fromLocal8Bit(result.out), QString::fromLocal8Bit(result.err)};
}

QString Display::waitForWindow(const QString &titlePattern, qint64 pid) const
{
    // --all: xdotool otherwise takes a window that meets any one of the conditions.
    QStringList args{QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--all"),
                     QStringLiteral("--onlyvisible")};
    // A pid of zero or less leaves out the pid filter, so windows of any process match.
    if (pid > 0)
        args << QStringLiteral("--pid") << QString::number(pid);
    args << QStringLiteral("--name") << titlePattern;
    // --sync makes xdotool block until a matching window appears or the time limit of tool() runs
    // out.
    const ToolResult found = tool(QStringLiteral("xdotool"), args);
    // When several windows match, only the first id is returned; a failed search gives an empty
    // string.
    return found.exitCode == 0 ? found.out.section(u'\n', 0, 0).trimmed() : QString();
}

QStringList Display::windows(const QString &titlePattern) const
{
    // Without --sync this returns at once; when nothing matches, the output is empty and the list
    // is empty, whatever the exit code.
    const ToolResult found = tool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                              QStringLiteral("--name"), titlePattern});
    return found.out.split(u'\n', Qt::SkipEmptyParts);
}

std::optional<WindowPlace> Display::place(const QString &window) const
{
    const ToolResult info = tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    if (info.exitCode != 0)
        return std::nullopt;
    WindowPlace place;
    // xwininfo's absolute coordinates and size describe the client area, inside the window
    // manager's frame.
    place.client = QRect(numberAfter(info.out, QStringLiteral("Absolute upper-left X")),
                         numberAfter(info.out, QStringLiteral("Absolute upper-left Y")),
                         numberAfter(info.out, QStringLiteral("Width")), numberAfter(info.out, QStringLiteral("Height")));
    const ToolResult properties = tool(QStringLiteral("xprop"), {QStringLiteral("-id"), window,
                                                                 QStringLiteral("_NET_FRAME_EXTENTS"),
                                                                 QStringLiteral("_NET_WM_STATE")});
    // _NET_FRAME_EXTENTS lists left, right, top, bottom, while QMargins takes left, top, right,
    // bottom, hence captures 1, 3, 2, 4; "= 1, 1, 24, 4" gives a 24 px top margin.
    const QRegularExpressionMatch extents =
        QRegularExpression(QStringLiteral("_NET_FRAME_EXTENTS\\(CARDINAL\\) = (\\d+), (\\d+), (\\d+), (\\d+)"))
            .match(properties.out);
    // A window without frame extents keeps zero margins.
    if (extents.hasMatch())
        place.frame = QMargins(extents.captured(1).toInt(), extents.captured(3).toInt(), extents.captured(2).toInt(),
                               extents.captured(4).toInt());
    // Only maximised in both directions counts; a window maximised only vertically reads as not
    // maximised.
    place.maximised = properties.out.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_VERT")) &&
                      properties.out.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_HORZ"));
    place.fullScreen = properties.out.contains(QLatin1String("_NET_WM_STATE_FULLSCREEN"));
    return place;
}

QString Display::title(const QString &window) const
{
    // trimmed drops the newline that xdotool prints after the name.
    return tool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window}).out.trimmed();
}

bool Display::type(const QString &window, const QStringList &keys) const
{
    // Sent through XTEST to the window that has the focus, as a keyboard would.
    QStringList args{QStringLiteral("windowactivate"), QStringLiteral("--sync"), window, QStringLiteral("key"),
                     QStringLiteral("--clearmodifiers"), QStringLiteral("--delay"), QStringLiteral("30")};
    return tool(QStringLiteral("xdotool"), args + keys).exitCode == 0;
}

bool Display::click(QPoint at, int count) const
{
    // The pointer move completes before clicking; count repeats button 1, so 2 makes a double
    // click.
    return tool(QStringLiteral("xdotool"),
                {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y()),
                 QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(count), QStringLiteral("1")})
               .exitCode == 0;
}

QImage Display::screenshot(const QRect &part) const
{
    // A default, invalid part means the whole screen; a valid part is clipped to the screen, so a
    // strip reaching past the bottom edge shrinks.
    const QRect area = part.isValid() ? part.intersected(QRect(QPoint(0, 0), screen_)) : QRect(QPoint(0, 0), screen_);
    // The temporary directory is removed when this returns, after QImage has already read the
    // file.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("screen.png"));
    const ToolResult grabbed =
        tool(QStringLiteral("ffmpeg"), {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-f"),
                                        QStringLiteral("x11grab"), QStringLiteral("-video_size"),
                                        QStringLiteral("%1x%2").arg(area.width()).arg(area.height()),
                                        QStringLiteral("-i"),
                                        QStringLiteral("%1+%2,%3").arg(name_).arg(area.x()).arg(area.y()),
                                        QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-y"), file});
    // A failed grab gives a null image, which saveScreenshot refuses to write.
    return grabbed.exitCode == 0 ? QImage(file) : QImage();
}

// QTemporaryDir replaces the X's with a unique suffix and deletes the directory with the object.
ProgramHome::ProgramHome() : dir_(QDir::tempPath() + QStringLiteral("/morvik-realwindow-XXXXXX")) {}

QString ProgramHome::configFile() const
{
    // The path lies under .config, which setHome makes XDG_CONFIG_HOME.
    return dir_.filePath(QStringLiteral(".config/Quenlor/Morvik.ini"));
}

QProcessEnvironment ProgramHome::environment(const Display &display) const
{
    QProcessEnvironment environment = displayEnvironment(display.name());
    setHome(environment, dir_.path());
    return environment;
}

Program::Program(const Display &display, const ProgramHome &home, const QStringList &arguments,
                 const QProcessEnvironment &extra)
    : display_(display)
{
    QProcessEnvironment environment = home.environment(display);
    // The extra variables are applied last, so they override the home, display and platform
    // settings.
    for (const QString &name : extra.keys())
        environment.insert(name, extra.value(name));
    process_.setProcessEnvironment(environment);
    process_.setWorkingDirectory(home.path());
    process_.start(testsupport::ourProgram(QStringLiteral("morvik")), arguments);
    // The start result is not checked here; a program that fails to start shows up later as an
    // empty mainWindow.
    process_.waitForStarted();
}

Program::~Program()
{
    stop(process_);
}

QString Program::mainWindow()
{
    // The id is found once and cached; after the program has ended, no search is made and an empty
    // id stays empty.
    if (window_.isEmpty() && running())
        // "Morvik 7.2.1 en by Quenlor", the last words in the program's language.
        window_ = display_.waitForWindow(QStringLiteral("^Morvik [0-9.]+ en "), pid());
    return window_;
}

bool Program::running()
{
    // Without an event loop QProcess learns of the end only when asked to wait for it.
    return process_.state() != QProcess::NotRunning && !process_.waitForFinished(0);
}

bool Program::waitForExit(int bailOutMs)
{
    // A process that has already ended counts as exited at once.
    return process_.state() == QProcess::NotRunning || process_.waitForFinished(bailOutMs);
}

QString Program::errors()
{
    // Standard error is gathered across calls, since each read consumes what it returns.
    errors_ += process_.readAllStandardError();
    return QString::fromLocal8Bit(errors_);
}

QString screenshotFolder()
{
    // The fallback folder lives until the test process ends; with MORVIK_SCREENSHOTS set, pictures
    // go to its realwindow subfolder and stay there.
    static QTemporaryDir fallback;
    const QString chosen = qEnvironmentVariable("MORVIK_SCREENSHOTS");
    const QString folder = chosen.isEmpty() ? fallback.path() : chosen + QStringLiteral("/realwindow");
    QDir().mkpath(folder);
    return folder;
}

bool saveScreenshot(const QImage &image, const QString &name)
{
    // The .png suffix also tells QImage::save which format to write.
    return !image.isNull() && image.save(screenshotFolder() + u'/' + name + QStringLiteral(".png"));
}

QString makeVideo(const QString &folder, const QString &name, const QStringList &recordings)
{
    const QString path = folder + u'/' + name;
    QStringList args{QStringLiteral("--type"), QStringLiteral("2"), QStringLiteral("--out"), path};
    // With no recordings given, one default recording is used; each recording becomes its own
    // --recording argument.
    for (const QString &recording : recordings.isEmpty() ? QStringList{QStringLiteral("2004-07-14 10:00:00,00:00:00:00,50")}
                                                          : recordings)
        args << QStringLiteral("--recording") << recording;
    const auto made = testsupport::run(testsupport::ourProgram(QStringLiteral("morvik-mkdv")), args);
    // An empty path signals failure, which video() reports.
    return made.exitCode == 0 ? path : QString();
}

}  // namespace realwindow
