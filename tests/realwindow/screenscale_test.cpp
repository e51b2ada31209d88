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
        pictureTheSettings(*program, name + QStringLiteral("-settings"));

        const std::tuple<const char *, QString, const char *> others[] = {
            {"F11", kShortcutTableTitle, "shortcuts"}, {"ctrl+h", kRiffReportTitle, "riff-report"}};
        for (const auto &[key, title, picture] : others) {
            ASSERT_TRUE(display().type(main, {QLatin1String(key)}));
            const QString shown = display().waitForWindow(title, program->pid());
            ASSERT_FALSE(shown.isEmpty()) << key << " showed nothing";
            expectOnScreen(shown, picture);
            saveScreenshot(display().screenshot(), name + u'-' + QLatin1String(picture));
        }
        quit(*program);
    }
}
