// The rich-text label of the tag language: what the document holds after a text is
// set, and the links under the mouse with their cursor, hint and click.
#include "ui/taggedtextview.h"

#include <QApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtMath>

#include <gtest/gtest.h>

namespace {

// Gives the format of the character at position rather than of the one before it: for position 0
// the cursor goes to 1 and reads the first character's format.
QTextCharFormat formatAt(const TaggedTextView &edit, int position)
{
    QTextCursor cursor(edit.document());
    cursor.setPosition(position + 1);  // the format of the character before the cursor
    return cursor.charFormat();
}

// Returns the first place the word occurs in the plain text, or -1 when it is absent; each
// paragraph break counts as one character, so in "Bold italic red\nbig…" the word "big" is at 16.
int positionOf(const TaggedTextView &edit, const char *word)
{
    return static_cast<int>(edit.toPlainText().indexOf(QString::fromUtf8(word)));
}

// The middle of a shown character, in the viewport.
QPoint pointOf(const TaggedTextView &edit, int position)
{
    QTextCursor cursor(edit.document());
    cursor.setPosition(position);
    // The cursor rectangles on either side of the character bound its glyph, so their mean x is
    // its middle; both positions are taken to lie on the same line.
    const QRect left = edit.cursorRect(cursor);
    cursor.setPosition(position + 1);
    const QRect right = edit.cursorRect(cursor);
    return QPoint((left.x() + right.x()) / 2, left.center().y());
}

}  // namespace

TEST(LinkEdit, ShowsTheRunsWithTheirAttributesAndTheParagraphsAligned)
{
    TaggedTextView edit;
    edit.resize(400, 200);
    edit.setRichText(QStringLiteral("<b>Bold</b> <i>italic</i> <color red>red</color><br center>"
                                    "<size 20>big</size> <font monospace>fixed</font> <s>gone</s><br>end"));
    // The tags leave no text of their own, and each <br> ends a paragraph, which plain text shows
    // as "\n".
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("Bold italic red\nbig fixed gone\nend"));
    EXPECT_EQ(formatAt(edit, positionOf(edit, "Bold")).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatAt(edit, positionOf(edit, "italic")).fontWeight(), QFont::Normal);
    EXPECT_TRUE(formatAt(edit, positionOf(edit, "italic")).fontItalic());
    EXPECT_EQ(formatAt(edit, positionOf(edit, "red")).foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(formatAt(edit, positionOf(edit, "big")).fontPointSize(), 20);
    // The family is expected in capitals, although the tag writes it in lower case.
    EXPECT_EQ(formatAt(edit, positionOf(edit, "fixed")).fontFamilies().toStringList().value(0), QStringLiteral("MONOSPACE"));
    EXPECT_TRUE(formatAt(edit, positionOf(edit, "gone")).fontStrikeOut());
    const QTextBlock first = edit.document()->firstBlock();
    // The alignment named by a break belongs to the paragraph that the break ends, so the centring
    // applies to "Bold italic red" and the plain <br> leaves "big fixed gone" on the left.
    EXPECT_EQ(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(first.next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

    // The widget's own alignment holds where a line break names none.
    edit.setTextAlignment(Qt::AlignRight);
    // The text was set before the alignment, yet "end", which no break follows, still turns to the
    // right.
    EXPECT_EQ(edit.document()->lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(edit.document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

TEST(LinkEdit, ALinkUnderTheMouseShowsTheHandGivesItsHintAndIsClicked)
{
    TaggedTextView edit;
    edit.resize(500, 120);
    // The widget must be shown and exposed, so that cursor rectangles and mouse events map to a
    // real layout.
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    // The colour is set before the text is given, and the link's run is then checked for it.
    edit.urlColor = QColor(0, 0, 128);
    QStringList hinted;
    QStringList clicked;
    QStringList mailed;
    // Each hover over a URL link reaches this callback with the target; the returned hint text is
    // not checked here.
    edit.onUrlHint = [&](const QString &target) {
        hinted << target;
        return QStringLiteral("Open ") + target;
    };
    edit.onUrlClick = [&](const QString &target) { clicked << target; };
    edit.onMailClick = [&](const QString &target) { mailed << target; };
    edit.setRichText(QStringLiteral("Go <url https://Example.org/X>click here</url> or <mail me@example.org>write</mail> now"));

    const int click = positionOf(edit, "click");
    EXPECT_EQ(formatAt(edit, click).foreground().color(), QColor(0, 0, 128));
    EXPECT_TRUE(formatAt(edit, click).fontUnderline());
    EXPECT_FALSE(formatAt(edit, positionOf(edit, "now")).fontUnderline());

    QWidget *viewport = edit.viewport();
    // click + 2 is the "i" of "click", well inside the link and away from its edges.
    const QPoint onLink = pointOf(edit, click + 2);
    // This checks that the point maps back to that character, so a later failure points at the
    // link handling and not at the geometry.
    ASSERT_EQ(edit.characterAt(onLink), click + 2);
    QTest::mouseMove(viewport, onLink);
    // The cursor is looked for on the viewport, which is the widget that receives the mouse
    // events.
    EXPECT_EQ(viewport->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(hinted, QStringList{QStringLiteral("https://Example.org/X")});
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, onLink);
    EXPECT_EQ(clicked, QStringList{QStringLiteral("https://Example.org/X")}) << "the target as written";

    // A mail link without a hint event keeps the arrow but is clicked.
    const QPoint onMail = pointOf(edit, positionOf(edit, "write") + 1);
    QTest::mouseMove(viewport, onMail);
    EXPECT_EQ(viewport->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, onMail);
    EXPECT_EQ(mailed, QStringList{QStringLiteral("me@example.org")});

    // Off the links: the arrow again, and no click.
    const QPoint offLink = pointOf(edit, positionOf(edit, "now") + 1);
    QTest::mouseMove(viewport, offLink);
    EXPECT_EQ(viewport->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, offLink);
    // The mail click went to onMailClick and the off-link click went nowhere, so the URL click
    // remains the only one.
    EXPECT_EQ(clicked.size(), 1);
    // The point lies near the lower right corner of the 500 by 120 widget, below the single line
    // of text.
    EXPECT_FALSE(edit.linkAtPoint(QPoint(490, 110))) << "below the text";

    // With this flag set, the mail link shows the hand that it lacked before.
    edit.useInternalCursor = true;
    QTest::mouseMove(viewport, onMail);
    EXPECT_EQ(viewport->cursor().shape(), Qt::PointingHandCursor);
}

// Fitted to its text, the box is a label in a layout: as tall as the text at the width
// it is given, so every line shows without a scroll bar, however narrow.
TEST(LinkEdit, FittedToItsTextShowsItWholeAtTheWidthItGets)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new TaggedTextView;
    edit->setRichText(QStringLiteral("<i>A question</i><br><br><size 14>* an answer long enough to be broken into "
                                     "several lines when the window is narrow</size><br>* another one"));
    // The box is fitted before it joins the layout; fitting also takes focus away, which the check
    // below shows.
    edit->fitToText();
    layout->addWidget(edit);
    layout->addStretch(1);
    EXPECT_EQ(edit->focusPolicy(), Qt::NoFocus);
    // A narrower width breaks the long line more often, so the box must ask for more height.
    EXPECT_GT(edit->heightForWidth(150), edit->heightForWidth(600));
    // The wide width comes first, so the same shown window is then narrowed and the height has to
    // follow.
    for (const int width : {600, 150}) {
        window.resize(width, 400);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Layout requests are posted events; they must run before anything is measured.
        QApplication::processEvents();
        // The viewport is at least the document's height rounded up, so no line is cut off.
        EXPECT_GE(edit->viewport()->height(), qCeil(edit->document()->size().height())) << width;
        // The extra pixel allows for rounding between the height asked for and the height given.
        EXPECT_LE(edit->height(), edit->heightForWidth(edit->width()) + 1) << width;
        EXPECT_FALSE(edit->verticalScrollBar()->isVisible()) << width;
    }
}
