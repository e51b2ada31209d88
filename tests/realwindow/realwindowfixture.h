// What every real-window test starts from: a display of its own with a window manager,
// a home for the program, and the steps a user takes with the whole window.
#pragma once

#include "realwindow/xsession.h"

#include <gtest/gtest.h>

#include <memory>

namespace realwindow {

// The title patterns of the windows the tests meet.
inline const QString kSavePreferencesTitle = QStringLiteral("^Saving the preferences of Morvik$");
inline const QString kShortcutTableTitle = QStringLiteral("^The commands of Morvik");
inline const QString kRiffReportTitle = QStringLiteral("^Header of the file ");

class RealWindowTest : public ::testing::Test {
protected:
    // Starts the display; false (with the test failed, saying why) when it cannot run.
    bool startDisplay(QSize screen = QSize(1280, 1024));
    Display &display() { return *display_; }
    ProgramHome &home() { return home_; }
    // A generated DV video in the program's home.
    QString video(const QString &name = QStringLiteral("holiday.avi"));

    // Starts the program and waits for its main window; null (the test failed) when it did not show.
    std::unique_ptr<Program> start(const QStringList &arguments = {},
                                   const QProcessEnvironment &extra = QProcessEnvironment());
    // Waits until the main window shows the list (it is wider than the compact view).
    WindowPlace waitForList(Program &program);
    // Quits with Ctrl+Q; when the program asks where to keep its preferences (a window
    // titled so), answers "Normal" and checks that the question is wholly on screen.
    void quit(Program &program, const QString &questionTitle = kSavePreferencesTitle);

    // Opens the settings with F10 (the window grows for them, within the screen), saves
    // a picture of the screen under this name and closes them again.
    void pictureTheSettings(Program &program, const QString &picture);

    // Fails the test when the window, frame included, is not wholly on the screen.
    void expectOnScreen(const QString &window, const char *what);

private:
    std::unique_ptr<Display> display_;
    ProgramHome home_;
};

}  // namespace realwindow

// Skips the test, saying why, when the tools are not installed; ends it when the display
// could not start.
#define START_DISPLAY(...)                                                         \
    do {                                                                           \
        if (const QString missing = realwindow::missingTools(); !missing.isEmpty()) \
            GTEST_SKIP() << qPrintable(missing);                                   \
        if (!startDisplay(__VA_ARGS__))                                            \
            return;                                                                \
    } while (false)
