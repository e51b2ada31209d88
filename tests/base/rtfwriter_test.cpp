/*
 * Builds a small QTextDocument and writes it with documentToRtf. The document has a centred bold
 * red heading, a paragraph of italic, underlined, struck and larger runs, and a paragraph of
 * characters that RTF must escape. LibreOffice, driven by the test support's OfficeJudge, converts
 * the RTF to HTML. The checks read that HTML: paragraphWith picks out the paragraph holding a
 * given text, and wraps tells whether an element encloses that text. The test is guarded by
 * REQUIRE_LIBREOFFICE.
 */
#include "base/rtfwriter.h"

#include "support/officejudge.h"
#include "support/testsupport.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// Lets a lambda set the wanted attributes on a default QTextCharFormat, so each run's format is
// written in one expression at the insertText call.
QTextCharFormat format(const std::function<void(QTextCharFormat &)> &set)
{
    QTextCharFormat format;
    set(format);
    return format;
}

// The HTML paragraph LibreOffice made of the one holding the text, whitespace folded.
QString paragraphWith(const QString &html, const QString &text)
{
    // The lazy ".*?" with DotMatchesEverythingOption takes one paragraph per match even across
    // line breaks; a greedy pattern would run from the first "<p" to the last "</p>".
    const QRegularExpression paragraph(QStringLiteral("<p[^>]*>.*?</p>"), QRegularExpression::DotMatchesEverythingOption);
    for (auto it = paragraph.globalMatch(html); it.hasNext();) {
        const QString found = it.next().captured(0).simplified();
        // The first paragraph containing the text is returned, with simplified() folding the line
        // breaks and indentation inside it. An empty string means no paragraph held the text,
        // which the last check relies on.
        if (found.contains(text))
            return found;
    }
    return {};
}

// True when the element opens right around the text, other elements between them.
bool wraps(const QString &html, const QString &element, const QString &text)
{
    // Any number of whole tags may sit between the opening element and the text and between the
    // text and the closing element, so "<b><font ...>Heading</font></b>" counts. The text is
    // escaped so that characters such as "{" match literally.
    return html.contains(QRegularExpression(QStringLiteral("<%1>(?:<[^>]*>)*%2(?:</[^>]*>)*</%1>")
                                                .arg(element, QRegularExpression::escape(text))));
}

}  // namespace

// What LibreOffice reads from the RTF: each paragraph's alignment, each run's
// attributes, colour and size, and the characters RTF escapes.
TEST(RtfWriter, LibreOfficeReadsTheRunsAsTheDocumentHasThem)
{
    REQUIRE_LIBREOFFICE();
    QTextDocument document;
    // A fixed face and a 10-point default size give the 14-point run a size of its own that must
    // show up as a font-size in the HTML.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    document.setDefaultFont(font);
    QTextCursor cursor(&document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    cursor.insertText(QStringLiteral("Heading"), format([](QTextCharFormat &f) {
                          f.setFontWeight(QFont::Bold);
                          f.setForeground(QColor(255, 0, 0));
                      }));
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(QStringLiteral("slanted"), format([](QTextCharFormat &f) { f.setFontItalic(true); }));
    // The spaces get a default format so that each styled word is a run of its own; this lets the
    // check that "struck" carries no underline tell the runs apart.
    cursor.insertText(QStringLiteral(" "), QTextCharFormat());
    cursor.insertText(QStringLiteral("under"), format([](QTextCharFormat &f) { f.setFontUnderline(true); }));
    cursor.insertText(QStringLiteral(" "), QTextCharFormat());
    cursor.insertText(QStringLiteral("struck"), format([](QTextCharFormat &f) { f.setFontStrikeOut(true); }));
    cursor.insertText(QStringLiteral(" "), QTextCharFormat());
    cursor.insertText(QStringLiteral("large"), format([](QTextCharFormat &f) { f.setFontPointSize(14); }));
    cursor.insertBlock(QTextBlockFormat());
    // Braces and the backslash are RTF control characters, and é, © and € lie above seven bits, so
    // each of them must reach the file escaped and come back as the same text.
    cursor.insertText(QStringLiteral("braces {x} \\ back, \u00e9t\u00e9 \u00a9 \u20ac"));

    QTemporaryDir dir;
    const QString rtf = dir.filePath(QStringLiteral("runs.rtf"));
    const QByteArray bytes = documentToRtf(document);
    // Every byte must stay below 0x80: non-ASCII text may reach the file only through RTF escapes.
    for (const char c : bytes)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "seven-bit text";
    ASSERT_TRUE(testsupport::writeWholeFile(rtf, bytes));

    testsupport::OfficeJudge judge;
    // Only the first converted result is read; if none came back, value(0) yields an empty entry
    // and the paragraph checks below fail instead of crashing.
    const QString html = QString::fromUtf8(testsupport::readWholeFile(judge.convertEach({rtf}, QStringLiteral("html")).value(0)));
    const QString heading = paragraphWith(html, QStringLiteral("Heading"));
    EXPECT_TRUE(heading.contains(QStringLiteral("align=\"center\""))) << heading.toStdString();
    EXPECT_TRUE(heading.contains(QStringLiteral("color=\"#ff0000\"")));
    EXPECT_TRUE(wraps(heading, QStringLiteral("b"), QStringLiteral("Heading")));
    const QString runs = paragraphWith(html, QStringLiteral("slanted"));
    EXPECT_TRUE(wraps(runs, QStringLiteral("i"), QStringLiteral("slanted"))) << runs.toStdString();
    EXPECT_TRUE(wraps(runs, QStringLiteral("u"), QStringLiteral("under")));
    EXPECT_TRUE(wraps(runs, QStringLiteral("strike"), QStringLiteral("struck")));
    EXPECT_FALSE(wraps(runs, QStringLiteral("u"), QStringLiteral("struck")));
    EXPECT_TRUE(runs.contains(QStringLiteral("font-size: 14pt\">large")));
    // The second paragraph got a default block format, so the heading's centring must not carry
    // over to it.
    EXPECT_FALSE(runs.contains(QStringLiteral("align=\"center\"")));
    EXPECT_FALSE(paragraphWith(html, QStringLiteral("braces {x} \\ back, \u00e9t\u00e9 \u00a9 \u20ac")).isEmpty()) << html.toStdString();
}
