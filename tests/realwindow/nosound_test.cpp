// Without a sound server the window says so in its status bar, in the link colour that
// stands out there, and plays on without sound.
#include "realwindow/realwindowfixture.h"

using namespace realwindow;

namespace {

// The pixels of the picture that are plainly blue: the palette's link colour.
int bluePixels(const QImage &picture)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor colour = picture.pixelColor(x, y);
            count += colour.blue() > 150 && colour.red() < 110 && colour.green() < 110;
        }
    return count;
}

}  // namespace

TEST_F(RealWindowTest, WithoutASoundServerTheStatusBarSaysSo)
{
    START_DISPLAY();
    QProcessEnvironment noSound;
    noSound.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + home().path() + QStringLiteral("/no-pulse"));
    auto program = start({video()}, noSound);
    ASSERT_TRUE(program);
    const WindowPlace listed = waitForList(*program);
    const QString main = program->mainWindow();
    // The status bar is the window's last few lines.
    const auto statusBar = [&] {
        const std::optional<WindowPlace> place = display().place(main);
        const QRect client = place ? place->client : listed.client;
        return display().screenshot(QRect(client.left(), client.bottom() - 40, client.width(), 40));
    };
    QImage shown;
    EXPECT_TRUE(checkUntil([&] {
        shown = statusBar();
        return bluePixels(shown) > 20;
    })) << "the status bar does not say that no sound can be played: " << qPrintable(program->errors());
    saveScreenshot(display().screenshot(), QStringLiteral("no-sound"));
    quit(*program);
}
