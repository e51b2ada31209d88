// The windows at the desktop's scales: at 100 %, 150 % and 200 % of a 1600 x 1000 screen
// every window fits the screen, title bar and status bar included; what does not fit
// scrolls inside it.
#include "realwindow/realwindowfixture.h"

using namespace realwindow;

TEST_F(RealWindowTest, EveryWindowFitsTheScreenAtEachScale)
{
    START_DISPLAY(QSize(1600, 1000));
    for (const char *scale : {"1", "1.5", "2"}) {
        SCOPED_TRACE(std::string("QT_SCALE_FACTOR=") + scale);
        const QString name = QStringLiteral("scale-%1").arg(QLatin1String(scale));
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("QT_SCALE_FACTOR"), QLatin1String(scale));
        auto program = start({video()}, extra);
        ASSERT_TRUE(program);
        waitForList(*program);
        const QString main = program->mainWindow();
        expectOnScreen(main, "the main window");
        saveScreenshot(display().screenshot(), name + QStringLiteral("-main"));

        // The settings panel takes the whole window, which grows for it, within the screen.
        const QRect before = display().place(main).value_or(WindowPlace()).client;
        ASSERT_TRUE(display().type(main, {QStringLiteral("F10")}));
        EXPECT_TRUE(checkUntil([&] {
            const auto place = display().place(main);
            return place && place->client != before;
        })) << "F10 did not open the settings";
        expectOnScreen(main, "the main window with the settings");
        saveScreenshot(display().screenshot(), name + QStringLiteral("-settings"));
        ASSERT_TRUE(display().type(main, {QStringLiteral("F10")}));

        ASSERT_TRUE(display().type(main, {QStringLiteral("F11")}));
        const QString table = display().waitForWindow(kShortcutTableTitle, program->pid());
        ASSERT_FALSE(table.isEmpty());
        expectOnScreen(table, "the table of shortcuts");
        saveScreenshot(display().screenshot(), name + QStringLiteral("-shortcuts"));
        ASSERT_TRUE(display().type(table, {QStringLiteral("F11")}));

        ASSERT_TRUE(display().type(main, {QStringLiteral("ctrl+h")}));
        const QString report = display().waitForWindow(kRiffReportTitle, program->pid());
        ASSERT_FALSE(report.isEmpty());
        expectOnScreen(report, "the RIFF report");
        saveScreenshot(display().screenshot(), name + QStringLiteral("-riff-report"));

        quit(*program);
    }
}
