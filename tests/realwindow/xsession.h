// The real program on a real X server: a virtual screen (Xvfb) with a window manager
// (openbox), the program started on it with a home of its own, real key and mouse events
// (xdotool, through the XTEST extension), the window's place as the window manager has
// it (xwininfo, xprop) and pictures of the screen (FFmpeg's x11grab). What the offscreen
// tests cannot see: frames, the window manager's placing, real key codes and the screen.
//
// Every wait is on an event (a window appearing, a property changing, a process ending)
// or, where X sends none we can wait on, a condition checked again until a bail-out that
// only ends a wait that would never end.
#pragma once

#include <QImage>
#include <QMargins>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

namespace realwindow {

// Generous: a loaded machine with two cores shared by several builds.
constexpr int kBailOutMs = 60000;
// What a window manager is given to frame or place a window before it is judged.
constexpr int kSettlingMs = 3000;

// Why the real-window tests cannot run here, or empty when they can.
QString missingTools();

// Checks the condition again until it holds; false when the bail-out passed first.
bool checkUntil(const std::function<bool()> &condition, int bailOutMs = kBailOutMs);

// A window as the window manager placed it.
struct WindowPlace {
    QRect client;       // the program's own area, in screen coordinates
    QMargins frame;     // the window manager's title bar and borders around it
    bool maximised = false;
    bool fullScreen = false;
    QRect withFrame() const { return client.marginsAdded(frame); }
};

struct ToolResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// An X server of its own with openbox running on it, gone with the object.
class Display {
public:
    explicit Display(QSize screen = QSize(1280, 1024));
    ~Display();
    Display(const Display &) = delete;
    Display &operator=(const Display &) = delete;

    // Empty when the server and the window manager run, else why not.
    QString error() const { return error_; }
    QString name() const { return name_; }
    QSize screenSize() const { return screen_; }

    // Runs an X tool (xdotool, xprop, xwininfo...) on this display.
    ToolResult tool(const QString &program, const QStringList &args, int bailOutMs = kBailOutMs) const;

    // The first visible window whose title matches the pattern (of that process when pid is
    // given), waiting for it to appear; empty when it did not.
    QString waitForWindow(const QString &titlePattern, qint64 pid = 0) const;
    // The visible windows whose title matches, now.
    QStringList windows(const QString &titlePattern) const;
    std::optional<WindowPlace> place(const QString &window) const;
    QString title(const QString &window) const;

    // Makes the window the active one and types the keys into it (xdotool's key names:
    // ctrl+q, Escape, KP_Add...), each as a real press and release.
    bool type(const QString &window, const QStringList &keys) const;
    // Clicks the mouse button at a point of the screen, twice for a double click.
    bool click(QPoint at, int count = 1) const;

    // The whole screen, or the part given.
    QImage screenshot(const QRect &part = QRect()) const;

private:
    QSize screen_;
    QString name_;
    QString error_;
    QTemporaryDir home_;
    QProcessEnvironment environment_;
    std::unique_ptr<QProcess> server_;
    std::unique_ptr<QProcess> windowManager_;
};

// A home and XDG folders of the program's own, kept over restarts within one test so
// that the second start finds what the first saved; never the user's.
class ProgramHome {
public:
    ProgramHome();
    QString path() const { return dir_.path(); }
    QString configFile() const;  // the preferences of normal mode
    QProcessEnvironment environment(const Display &display) const;

private:
    QTemporaryDir dir_;
};

// The real `morvik` running on the display.
class Program {
public:
    // Starts it with these arguments and extra environment variables (QT_SCALE_FACTOR...).
    Program(const Display &display, const ProgramHome &home, const QStringList &arguments = {},
            const QProcessEnvironment &extra = QProcessEnvironment());
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // The main window, waiting for it to show; empty when it did not.
    QString mainWindow();
    qint64 pid() const { return process_.processId(); }
    // Waits for the process to end; false when it did not.
    bool waitForExit(int bailOutMs = kBailOutMs);
    bool running();
    // What it wrote on stderr so far, for failure messages.
    QString errors();

private:
    const Display &display_;
    QProcess process_;
    QString window_;
    QByteArray errors_;
};

// The folder for screenshots: $MORVIK_SCREENSHOTS/realwindow when set, else a
// temporary folder of the test program.
QString screenshotFolder();
bool saveScreenshot(const QImage &image, const QString &name);

// A DV video made by the sample generator in the folder: frames at 25 fps with one
// recording, or the recordings given (morvik-mkdv's --recording values).
QString makeVideo(const QString &folder, const QString &name, const QStringList &recordings = {});

}  // namespace realwindow
