// Dark desktop themes: the colours the windows choose read on the palette they get.
#include "actions/actionlist.h"
#include "ui/contrast.h"
#include "ui/panels/aboutpanel.h"
#include "ui/panels/shortcuttable.h"
#include "ui/status/statusnote.h"
#include "ui/taggedtextview.h"
#include "ui/uitestsupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// The palette of the whole program for the test's time, as a desktop theme sets it.
class ScopedPalette {
public:
    // Copies the current application palette into saved_ before replacing it, so the destructor
    // can put back exactly what was there. Nested scopes each restore the palette that was current
    // when they were made.
    explicit ScopedPalette(const QPalette &palette) : saved_(QApplication::palette())
    {
        QApplication::setPalette(palette);
    }
    // Runs on any way out of the scope, including an ASSERT's early return. Later tests in the
    // same process therefore start from the palette they had before.
    ~ScopedPalette() { QApplication::setPalette(saved_); }

private:
    QPalette saved_;
};

// Reads the foreground colour the view gave to the first character of the first match of word in
// its document.
QColor colourOfWord(TaggedTextView &view, const QString &word)
{
    const QTextCursor found = view.document()->find(word);
    QTextCursor inside(view.document());
    // QTextCursor::charFormat gives the format of the character just before the cursor. A match
    // that starts at position 6 therefore puts the cursor at 7, which reads character 6, the
    // word's own first letter rather than the one in front of it.
    inside.setPosition(found.selectionStart() + 1);
    return inside.charFormat().foreground().color();
}

}  // namespace

TEST(Contrast, RatiosAsTheWcagDefinesThemAndColoursMovedJustEnoughToRead)
{
    // The expected ratios follow (lighter + 0.05) / (darker + 0.05) on relative luminance. White
    // on black is 1.05 / 0.05 = 21. Pure red (luminance 0.2126) on white is 1.05 / 0.2626 = 4.0,
    // and pure blue (0.0722) gives 1.05 / 0.1222 = 8.59. Swapping the two colours keeps the ratio,
    // and equal colours give 1.
    const struct {
        QColor first, second;
        double ratio;
    } ratios[] = {
        {Qt::white, Qt::black, 21.0}, {Qt::black, Qt::white, 21.0}, {QColor(0, 0, 255), Qt::white, 8.59},
        {QColor(255, 0, 0), Qt::white, 4.0}, {QColor(119, 119, 119), Qt::white, 4.48}, {Qt::gray, Qt::gray, 1.0},
    };
    for (const auto &r : ratios)
        EXPECT_NEAR(contrastRatio(r.first, r.second), r.ratio, 0.01) << r.first.name().toStdString();

    const QColor darkGrey(53, 53, 53);
    // Each colour is tried on a dark grey and on white, so readableOn has to lighten some colours
    // and darken others to reach kReadableContrast.
    for (const QColor colour : {QColor(0, 0, 255), QColor(0, 0, 128), QColor(128, 0, 0), QColor(255, 255, 0)}) {
        for (const QColor background : {darkGrey, QColor(Qt::white)}) {
            const QColor shown = readableOn(colour, background);
            EXPECT_GE(contrastRatio(shown, background), kReadableContrast) << colour.name().toStdString();
            // Only a colour that already reads must come back unchanged. One that does not may be
            // moved, as long as the result reaches the threshold.
            if (contrastRatio(colour, background) >= kReadableContrast) {
                EXPECT_EQ(shown, colour) << "readable already: unchanged";
            }
        }
    }
    // Blue titles stay bluer than they are red or green.
    const QColor blue = readableOn(QColor(0, 0, 255), darkGrey);
    EXPECT_GT(blue.blue(), blue.red());
    EXPECT_GT(blue.blue(), blue.green());
}

// The report's blue titles and red warnings, and the links, on the dark background.
TEST(DarkPalette, TaggedTextColoursReadOnTheViewsBackground)
{
    const ScopedPalette dark(uitest::darkPalette());
    // The view is checked as created and after fitToText. The expected background differs between
    // the two: Base for the first, Window once fitted.
    for (const bool fitted : {false, true}) {
        TaggedTextView view;
        if (fitted)
            view.fitToText();
        view.setRichText(QStringLiteral("<COLOR Blue><B>title</B></COLOR> <COLOR Red>warning</COLOR> "
                                        "<COLOR Navy>navy</COLOR> <URL x>link</URL> plain"));
        const QColor background = view.palette().color(fitted ? QPalette::Window : QPalette::Base);
        // "plain" has no colour tag, so it checks the view's default text colour too. The bar in
        // this test is 3.0 rather than kReadableContrast.
        for (const char *word : {"title", "warning", "navy", "link", "plain"})
            EXPECT_GE(contrastRatio(colourOfWord(view, QLatin1String(word)), background), 3.0)
                << word << (fitted ? " fitted to its text" : "");
    }
}

TEST(DarkPalette, TheShortcutTablesHeaderTitlesReadOnTheirButtons)
{
    for (const bool darkTheme : {false, true}) {
        // With darkTheme false the palette already in place is set again, so the same checks also
        // run under the light theme.
        const ScopedPalette palette(darkTheme ? uitest::darkPalette() : QApplication::palette());
        ActionParams params;
        ActionList actions(params);
        int32_t sortMode = 0;
        ShortcutTable form(actions, sortMode);
        // The header is checked apart from the cells: its titles are compared as ButtonText on
        // Button, the cells as Text on Base.
        const QPalette header = form.table()->horizontalHeader()->palette();
        EXPECT_GE(contrastRatio(header.color(QPalette::ButtonText), header.color(QPalette::Button)), kReadableContrast)
            << (darkTheme ? "dark" : "light");
        const QPalette cells = form.table()->palette();
        EXPECT_GE(contrastRatio(cells.color(QPalette::Text), cells.color(QPalette::Base)), kReadableContrast);
    }
}

// The About panel's links and the status bar's note keep to the palette: a dark theme that
// keeps the light theme's dark blue for links gets them lightened until they read, also
// when the theme changes while they are shown.
TEST(DarkPalette, LinksOfTheAboutPanelAndTheStatusNoteRead)
{
    // Captured before any ScopedPalette exists, so the light pass sets the palette the process
    // started this test with.
    const QPalette light = QApplication::palette();
    QPalette darkWithDarkLinks = uitest::darkPalette();
    // Pure blue links fall short on the dark background, so the panel and the note have to lighten
    // them instead of showing the palette's Link colour as it is.
    darkWithDarkLinks.setColor(QPalette::Link, QColor(0, 0, 255));
    ActionParams params;
    ActionList actions(params);
    // The panel and both notes are built once, before the loop, and kept through both passes. The
    // second pass therefore checks that they follow a palette change made while they exist.
    AboutPanel about(actions);
    StatusNote note;
    note.showFailure(QStringLiteral("No sound output was found: the videos play without sound."));
    StatusNote written;
    written.showWritten(QStringLiteral("/videos/holiday.srt"));
    for (const bool darkTheme : {true, false}) {
        const ScopedPalette palette(darkTheme ? darkWithDarkLinks : light);
        SCOPED_TRACE(darkTheme ? "dark" : "light");
        int links = 0;
        for (const QLabel *label : about.findChildren<QLabel *>()) {
            // Only labels that hold an anchor are checked and counted.
            if (!label->text().contains(QStringLiteral("<a "))) continue;
            ++links;
            const QPalette colours = label->palette();
            EXPECT_GE(contrastRatio(colours.color(QPalette::Link), colours.color(QPalette::Window)), kReadableContrast)
                << label->text().toStdString();
            // Drawn so: rich text would take the application palette's link colour otherwise.
            EXPECT_TRUE(label->text().contains(QStringLiteral("color:") + colours.color(QPalette::Link).name()))
                << label->text().toStdString();
        }
        EXPECT_GE(links, 2) << "the maker and the licences";
        EXPECT_GE(contrastRatio(note.palette().color(QPalette::WindowText), note.palette().color(QPalette::Window)),
                  kReadableContrast);
        EXPECT_GE(contrastRatio(written.palette().color(QPalette::Link), written.palette().color(QPalette::Window)),
                  kReadableContrast);
        // The written note embeds the adjusted link colour in its text as a style, the same way
        // the panel's labels do.
        EXPECT_TRUE(written.text().contains(QStringLiteral("color:") + written.palette().color(QPalette::Link).name()))
            << written.text().toStdString();
    }
}
