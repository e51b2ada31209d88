/*
 * Implements the fixture's steps on top of Display and Program. startDisplay must run before any
 * other step, because every other step dereferences display_, which stays null until then. start
 * launches the program in the fixture's home; if the main window never appears, it fails the test
 * and returns null. waitForList, pictureTheSettings, expectOnScreen and quit then drive that
 * window with keystrokes and read its place back. They poll with checkUntil because the window
 * manager acts after the keys and moves have already returned.
 */
#include "realwindow/realwindowfixture.h"

#include <QFileInfo>

namespace realwindow {

namespace {

// The compact view of an empty list is 310 px wide; the list's view is twice that.
constexpr int kListViewWidth = 600;

}  // namespace

bool RealWindowTest::startDisplay(QSize screen)
{
    // Each call replaces any earlier display, whose destructor stops its X server and window
    // manager.
    display_ = std::make_unique<Display>(screen);
    if (!display_->error().isEmpty()) {
        ADD_FAILURE() << qPrintable(display_->error());
        return false;
    }
    return true;
}

QString RealWindowTest::video(const QString &name)
{
    // A second request for the same name reuses the file already in the home and does not run the
    // generator again.
    const QString path = home_.path() + u'/' + name;
    if (QFileInfo::exists(path))
        return path;
    const QString made = makeVideo(home_.path(), name);
    EXPECT_FALSE(made.isEmpty()) << "morvik-mkdv could not make " << qPrintable(name);
    return made;
}

std::unique_ptr<Program> RealWindowTest::start(const QStringList &arguments, const QProcessEnvironment &extra)
{
    auto program = std::make_unique<Program>(*display_, home_, arguments, extra);
    // mainWindow comes back empty when the window never matched or the program ended first, so
    // this catches both cases.
    if (program->mainWindow().isEmpty()) {
        ADD_FAILURE() << "the main window did not show: " << qPrintable(program->errors());
        return nullptr;
    }
    return program;
}

WindowPlace RealWindowTest::waitForList(Program &program)
{
    std::optional<WindowPlace> place;
    const bool listed = checkUntil([&] {
        place = display_->place(program.mainWindow());
        // A client width of at least 600 separates the list view from the 310 px compact view of
        // an empty list.
        return place && place->client.width() >= kListViewWidth;
    });
    EXPECT_TRUE(listed) << "the window did not show the list";
    // On timeout the test is marked failed but goes on, and callers get an all-empty WindowPlace
    // instead of a stale place.
    return place.value_or(WindowPlace());
}

void RealWindowTest::quit(Program &program, const QString &questionTitle)
{
    // ASSERT in a void helper returns only from quit; the failure is still recorded for the test.
    ASSERT_TRUE(display_->type(program.mainWindow(), {QStringLiteral("ctrl+q")}));
    // Either the question comes, or the program ends without one.
    QString question;
    // The result is ignored on purpose: whether the question came is judged below, and whether the
    // program ended is judged by waitForExit.
    checkUntil([&] {
        const QStringList asked = display_->windows(questionTitle);
        // value(0) yields an empty string when no window matches, which keeps the loop waiting.
        question = asked.value(0);
        return !question.isEmpty() || !program.running();
    });
    if (!question.isEmpty()) {
        expectOnScreen(question, "the question about the preferences");
        // The default button, "Normal".
        EXPECT_TRUE(display_->type(question, {QStringLiteral("Return")}));
    }
    EXPECT_TRUE(program.waitForExit()) << "the program did not end after Ctrl+Q";
}

void RealWindowTest::pictureTheSettings(Program &program, const QString &picture)
{
    const QString main = program.mainWindow();
    // The settings are detected by a change of the client rectangle; if the place cannot be read,
    // before stays an empty QRect and any real place differs from it.
    const QRect before = display_->place(main).value_or(WindowPlace()).client;
    ASSERT_TRUE(display_->type(main, {QStringLiteral("F10")}));
    EXPECT_TRUE(checkUntil([&] {
        const auto place = display_->place(main);
        return place && place->client != before;
    })) << "F10 did not open the settings";
    expectOnScreen(main, "the main window with the settings");
    saveScreenshot(display_->screenshot(), picture);
    // The second F10 closes the settings, so callers go on from the list view.
    ASSERT_TRUE(display_->type(main, {QStringLiteral("F10")}));
}

void RealWindowTest::expectOnScreen(const QString &window, const char *what)
{
    // The window manager frames a window after it is shown, and again when it turns
    // resizable: the window is given a moment to fit the frame it ends up with.
    const QRect screen(QPoint(0, 0), display_->screenSize());
    std::optional<WindowPlace> place;
    // Bounded by kSettlingMs; a window that never fits falls through to the checks below, which
    // report where its frame ended up.
    checkUntil(
        [&] {
            place = display_->place(window);
            return place && screen.contains(place->withFrame());
        },
        kSettlingMs);
    // Without any place there is no frame to test, so this ends the helper instead of reading an
    // empty optional.
    ASSERT_TRUE(place.has_value()) << what;
    const QRect frame = place->withFrame();
    EXPECT_TRUE(screen.contains(frame)) << what << " (" << frame.x() << ',' << frame.y() << ' ' << frame.width() << 'x'
                                        << frame.height() << ", title bar included) is not wholly on the "
                                        << screen.width() << 'x' << screen.height() << " screen";
}

}  // namespace realwindow
