// The common adjustment of the windows: large enough for their layout, within the screen.
#include "ui/windowadjustment.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

TEST(FitWindowToScreen, GrowsToTheLayoutThenKeepsOnTheScreen)
{
    const QRect screen(0, 0, 1280, 800);
    struct Case {
        QRect frame;
        QSize needed;
        QRect expected;
    } cases[] = {
        {{100, 100, 600, 546}, {310, 400}, {100, 100, 600, 546}},     // fits: unchanged
        {{100, 100, 310, 300}, {400, 586}, {100, 100, 400, 586}},     // grows to what the layout needs
        {{900, 500, 600, 546}, {0, 0}, {680, 254, 600, 546}},         // moved back onto the screen
        {{-50, -20, 600, 546}, {0, 0}, {0, 0, 600, 546}},
        {{0, 0, 2000, 1200}, {0, 0}, {0, 0, 1280, 800}},              // never larger than the screen
        {{10, 10, 300, 300}, {3000, 100}, {0, 10, 1280, 300}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fitWindowToScreen(c.frame, c.needed, screen), c.expected) << c.frame.x() << ',' << c.frame.y();

    // A second screen to the right keeps its own coordinates; no screen leaves the frame where it is.
    EXPECT_EQ(fitWindowToScreen({1900, 0, 600, 546}, {}, {1280, 0, 1920, 1080}), QRect(1900, 0, 600, 546));
    EXPECT_EQ(fitWindowToScreen({5, 5, 100, 100}, {200, 50}, QRect()), QRect(5, 5, 200, 100));
}

TEST(AdjustForm, WindowGetsWhatItsLayoutNeeds)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *text = new QLabel(QStringLiteral("A line long enough that a tiny window would cut it off at its end"));
    layout->addWidget(text);
    window.resize(40, 20);
    adjustForm(&window);
    EXPECT_GE(window.width(), text->sizeHint().width());
    EXPECT_GE(window.height(), text->sizeHint().height());
}
