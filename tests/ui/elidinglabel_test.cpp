// The scene panel's values: shortened with "…" where their place is too narrow, whole otherwise.
#include "ui/elidinglabel.h"

#include <gtest/gtest.h>

// Three widths are tried: the measured advance of the whole text plus 4 pixels, which must show it
// whole; half of that; and a fixed 40 pixels, both of which must shorten it.
TEST(ElidingLabel, ShortensAValueWiderThanItsPlaceWithAnEllipsisAndKeepsItWhole)
{
    const QString full = QStringLiteral("Duration 1 hours 2 minutes 3 seconds 4 frames");
    ElidingLabel label;
    label.setText(full);
    const int wide = label.fontMetrics().horizontalAdvance(full) + 4;
    struct Case {
        int width;
        bool shortened;
    } cases[] = {{wide, false}, {wide / 2, true}, {40, true}};
    for (const Case &c : cases) {
        label.resize(c.width, label.sizeHint().height());
        const QString shown = label.shownText();
        EXPECT_EQ(shown.endsWith(QChar(0x2026)), c.shortened) << c.width;
        EXPECT_LE(label.fontMetrics().horizontalAdvance(shown), c.width) << c.width;
        // chopped drops the trailing ellipsis only when shortened, so the rest must be a prefix of
        // the full value; when whole, the entire shown text is compared.
        EXPECT_TRUE(full.startsWith(shown.chopped(c.shortened ? 1 : 0))) << c.width;
        // text() keeps the full value whatever width is shown.
        EXPECT_EQ(label.text(), full);
    }
}
