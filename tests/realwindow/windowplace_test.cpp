// Where the window manager puts the program's windows: the main window where the user
// left it, maximised when it was, and every other window with its title bar on screen.
#include "realwindow/realwindowfixture.h"

using namespace realwindow;

namespace {

// Asks the window manager to move the window, as a drag by the title bar ends.
bool moveWindow(Display &display, const QString &window, QPoint to)
{
    return display
               .tool(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), QStringLiteral("--sync"), window,
                                                 QString::number(to.x()), QString::number(to.y())})
               .exitCode == 0;
}

QPoint titleBarPoint(const WindowPlace &place)
{
    return QPoint(place.client.center().x(), place.client.top() - place.frame.top() / 2);
}

std::string describe(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height()).toStdString();
}

}  // namespace

TEST_F(RealWindowTest, RestartsWhereTheUserLeftTheWindowAndMaximisedWhenItWas)
{
    START_DISPLAY();
    const QString file = video();
    QRect left;
    {
        auto program = start({file});
        ASSERT_TRUE(program);
        const WindowPlace first = waitForList(*program);
        ASSERT_GT(first.frame.top(), 0) << "the window manager gave the window no title bar";
        ASSERT_TRUE(moveWindow(display(), program->mainWindow(), first.client.topLeft() + QPoint(90, 70)));
        std::optional<WindowPlace> moved;
        ASSERT_TRUE(checkUntil([&] {
            moved = display().place(program->mainWindow());
            return moved && moved->client.topLeft() != first.client.topLeft();
        })) << "the window manager did not move the window";
        // What the program keeps is where the window is when it ends (its layout may still have
        // grown it after the move, as it does where the fonts are larger): read it there.
        left = moved->client;
        if (const auto last = display().place(program->mainWindow()))
            left = last->client;
        quit(*program);
    }
    // Twice: a window that creeps moves a little at each start.
    for (int restart = 1; restart <= 2; ++restart) {
        auto program = start({file});
        ASSERT_TRUE(program);
        const WindowPlace again = waitForList(*program);
        EXPECT_EQ(describe(again.client), describe(left)) << "start " << restart + 1;
        expectOnScreen(program->mainWindow(), "the main window");
        quit(*program);
    }

    {
        auto program = start({file});
        ASSERT_TRUE(program);
        const WindowPlace shown = waitForList(*program);
        // The window manager's own way: a double click on the title bar.
        ASSERT_TRUE(display().click(titleBarPoint(shown), 2));
        ASSERT_TRUE(checkUntil([&] {
            const auto place = display().place(program->mainWindow());
            return place && place->maximised;
        })) << "the double click did not maximise the window";
        quit(*program);
    }
    auto program = start({file});
    ASSERT_TRUE(program);
    EXPECT_TRUE(checkUntil([&] {
        const auto place = display().place(program->mainWindow());
        return place && place->maximised;
    })) << "the window was maximised when the program ended, and is not at the next start";
    // Restored, it goes back where the user left it.
    const auto maximised = display().place(program->mainWindow());
    ASSERT_TRUE(maximised);
    ASSERT_TRUE(display().click(titleBarPoint(*maximised), 2));
    std::optional<WindowPlace> restored;
    EXPECT_TRUE(checkUntil([&] {
        restored = display().place(program->mainWindow());
        return restored && !restored->maximised && restored->client == left;
    })) << "restored: " << (restored ? describe(restored->client) : std::string()) << ", left at " << describe(left)
       << ", frame " << (restored ? describe(restored->withFrame()) : std::string());
    quit(*program);
}

// The table of shortcuts (F11), the RIFF report (Ctrl+H) and the question at the first exit
// open with their title bars on the screen, where the user can take them.
TEST_F(RealWindowTest, OpensEveryOtherWindowWithItsTitleBarOnTheScreen)
{
    START_DISPLAY();
    auto program = start({video()});
    ASSERT_TRUE(program);
    waitForList(*program);
    const QString main = program->mainWindow();

    ASSERT_TRUE(display().type(main, {QStringLiteral("F11")}));
    const QString table = display().waitForWindow(kShortcutTableTitle, program->pid());
    ASSERT_FALSE(table.isEmpty()) << "F11 did not show the table of shortcuts";
    expectOnScreen(table, "the table of shortcuts");
    saveScreenshot(display().screenshot(), QStringLiteral("shortcut-table"));
    ASSERT_TRUE(display().type(table, {QStringLiteral("F11")}));

    ASSERT_TRUE(display().type(main, {QStringLiteral("ctrl+h")}));
    const QString report = display().waitForWindow(kRiffReportTitle, program->pid());
    ASSERT_FALSE(report.isEmpty()) << "Ctrl+H did not show the RIFF report";
    expectOnScreen(report, "the RIFF report");
    saveScreenshot(display().screenshot(), QStringLiteral("riff-report"));

    // The question at the first exit is checked by quit().
    quit(*program);
}
