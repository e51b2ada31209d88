// The keys as a real keyboard types them, through the X server: Esc closes the table of
// shortcuts and the RIFF report, F10 gives the settings the keyboard, the keypad's keys
// reach their actions, and full screen comes and goes with the picture still there.
#include "realwindow/realwindowfixture.h"

using namespace realwindow;

namespace {

QImage clientPicture(Display &display, const QString &window)
{
    const std::optional<WindowPlace> place = display.place(window);
    return place ? display.screenshot(place->client) : QImage();
}

// The window's picture once it is drawn and stays the same from one look to the next.
QImage steadyPicture(Display &display, const QString &window)
{
    QImage picture;
    checkUntil([&] {
        const QImage first = clientPicture(display, window);
        picture = clientPicture(display, window);
        return !picture.isNull() && first == picture;
    });
    return picture;
}

// Waits until the window's picture differs from the one given.
bool waitForChange(Display &display, const QString &window, const QImage &before)
{
    return checkUntil([&] {
        const QImage now = clientPicture(display, window);
        return !now.isNull() && now != before;
    });
}

// The share of the picture that is one colour, the most frequent one, in thousandths.
int largestPlainArea(const QImage &picture)
{
    QHash<QRgb, int> counts;
    int most = 0;
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2)
            most = std::max(most, ++counts[picture.pixel(x, y)]);
    const int seen = ((picture.height() + 1) / 2) * ((picture.width() + 1) / 2);
    return seen > 0 ? most * 1000 / seen : 0;
}

}  // namespace

TEST_F(RealWindowTest, EscClosesTheShortcutTableAndTheRiffReport)
{
    START_DISPLAY();
    auto program = start({video()});
    ASSERT_TRUE(program);
    waitForList(*program);
    const QString main = program->mainWindow();
    const std::pair<const char *, QString> windows[] = {{"F11", kShortcutTableTitle}, {"ctrl+h", kRiffReportTitle}};
    for (const auto &[key, title] : windows) {
        ASSERT_TRUE(display().type(main, {QLatin1String(key)}));
        const QString shown = display().waitForWindow(title, program->pid());
        ASSERT_FALSE(shown.isEmpty()) << key << " showed nothing";
        ASSERT_TRUE(display().type(shown, {QStringLiteral("Escape")}));
        EXPECT_TRUE(checkUntil([&] { return display().windows(title).isEmpty(); }))
            << "Esc did not close what " << key << " showed";
    }
    quit(*program);
}

TEST_F(RealWindowTest, AfterF10CtrlTabTurnsTheSettingsTabsAtOnce)
{
    START_DISPLAY();
    auto program = start({video()});
    ASSERT_TRUE(program);
    const WindowPlace listed = waitForList(*program);
    const QString main = program->mainWindow();
    ASSERT_TRUE(display().type(main, {QStringLiteral("F10")}));
    ASSERT_TRUE(checkUntil([&] {
        const auto place = display().place(main);
        return place && place->client != listed.client;
    })) << "F10 did not open the settings";
    // The panel drawn as it opened, then Ctrl+Tab and nothing else.
    const QImage settings = steadyPicture(display(), main);
    ASSERT_FALSE(settings.isNull());
    ASSERT_TRUE(display().type(main, {QStringLiteral("ctrl+Tab")}));
    EXPECT_TRUE(waitForChange(display(), main, settings)) << "Ctrl+Tab did not turn the tab";
    saveScreenshot(display().screenshot(), QStringLiteral("settings-after-ctrl-tab"));
    quit(*program);
}

// Under X11 Qt gives the keypad's keys the keypad modifier, which the shortcuts do not take:
// the window must still run the volume's actions on them.
TEST_F(RealWindowTest, TheKeypadPlusAndMinusChangeTheVolume)
{
    START_DISPLAY();
    auto program = start({video()});
    ASSERT_TRUE(program);
    waitForList(*program);
    const QString main = program->mainWindow();
    for (const char *key : {"KP_Subtract", "KP_Add"}) {
        const QImage before = steadyPicture(display(), main);
        ASSERT_FALSE(before.isNull());
        ASSERT_TRUE(display().type(main, {QLatin1String(key)}));
        EXPECT_TRUE(waitForChange(display(), main, before)) << key << " changed nothing in the window";
    }
    quit(*program);
}

// Leaving full screen must bring the picture back at once, not a white video area until
// another file is chosen.
TEST_F(RealWindowTest, FullScreenComesBackWithThePicture)
{
    START_DISPLAY();
    auto program = start({video()});
    ASSERT_TRUE(program);
    waitForList(*program);
    const QString main = program->mainWindow();
    const QImage before = steadyPicture(display(), main);
    ASSERT_FALSE(before.isNull());
    saveScreenshot(before, QStringLiteral("before-full-screen"));

    ASSERT_TRUE(display().type(main, {QStringLiteral("alt+Return")}));
    const QRect screen(QPoint(0, 0), display().screenSize());
    EXPECT_TRUE(checkUntil([&] {
        const QString top = display().tool(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).out.trimmed();
        const auto place = display().place(top);
        return place && place->withFrame().contains(screen);
    })) << "Alt+Return did not fill the screen";
    ASSERT_TRUE(display().type(main, {QStringLiteral("alt+Return")}));
    std::optional<WindowPlace> back;
    ASSERT_TRUE(checkUntil([&] {
        back = display().place(main);
        return back && !back->fullScreen && back->client.size() == QSize(before.width(), before.height());
    })) << "Alt+Return did not end full screen";
    QImage after;
    checkUntil([&] {
        after = clientPicture(display(), main);
        return largestPlainArea(after) <= largestPlainArea(before) + 50;
    });
    saveScreenshot(after, QStringLiteral("after-full-screen"));
    EXPECT_LE(largestPlainArea(after), largestPlainArea(before) + 50)
        << "a plain area (the video's white) is larger than before full screen";
    quit(*program);
}
