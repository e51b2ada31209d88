/*
 * Writes a text document as RTF in two stages. Walking the blocks and fragments builds the body,
 * while fonts and colours collect into tables in order of first use. The header and both tables
 * are then written in front of that body. The default family is font 0, matching \deff0.
 */
#include "base/rtfwriter.h"

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

#include <cmath>
#include <vector>

namespace {

// The index of the value in the table, added at its end when new.
template <typename T>
int indexIn(std::vector<T> &table, const T &value)
{
    // Linear search in order of first appearance, so one family or colour keeps one index across
    // all runs.
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i] == value)
            return static_cast<int>(i);
    table.push_back(value);
    return static_cast<int>(table.size() - 1);
}

// Control characters below 0x20 other than tab are dropped.
void appendEscaped(QByteArray &out, const QString &text)
{
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == u'\t') {
            out += "\\tab ";
        } else if (c == QChar::LineSeparator) {
            out += "\\line ";
        } else if (c >= 0x20 && c < 0x80) {
            out += static_cast<char>(c);
        } else if (c >= 0x80) {
            // A signed 16-bit number, then the one character a reader without Unicode shows.
            out += "\\u" + QByteArray::number(static_cast<int16_t>(c)) + '?';
        }
    }
}

// Centre is checked before right and justify, so a combined value takes the first match; anything
// else gives \ql.
QByteArray textAlignment(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignHCenter)
        return "\\qc";
    if (alignment & Qt::AlignRight)
        return "\\qr";
    if (alignment & Qt::AlignJustify)
        return "\\qj";
    return "\\ql";
}

}  // namespace

QByteArray documentToRtf(const QTextDocument &document)
{
    const QFont defaultFont = document.defaultFont();
    std::vector<QString> fonts{defaultFont.family()};
    std::vector<QRgb> colors;
    QByteArray body;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        body += "\\pard" + textAlignment(block.blockFormat().alignment()) + ' ';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            const QStringList families = format.fontFamilies().toStringList();
            const QString family = families.isEmpty() ? defaultFont.family() : families.first();
            const double points = format.fontPointSize() > 0 ? format.fontPointSize() : defaultFont.pointSizeF();
            body += "{\\f" + QByteArray::number(indexIn(fonts, family));
            // RTF counts half-points, with at least one point: 10.5 pt gives \fs21.
            body += "\\fs" + QByteArray::number(std::lround(std::max(points, 1.0) * 2));
            // Colour 0 of the table is the reader's automatic colour.
            if (format.hasProperty(QTextFormat::ForegroundBrush))
                body += "\\cf" + QByteArray::number(indexIn(colors, format.foreground().color().rgb()) + 1);
            if (format.fontWeight() >= QFont::Bold)
                body += "\\b";
            if (format.fontItalic())
                body += "\\i";
            if (format.fontUnderline())
                body += "\\ul";
            if (format.fontStrikeOut())
                body += "\\strike";
            body += ' ';
            appendEscaped(body, fragment.text());
            // Each run is its own group, so its attributes end at the brace.
            body += '}';
        }
        // No \par after the last block, which would add an empty paragraph.
        if (block.next().isValid())
            body += "\\par\n";
    }

    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (size_t i = 0; i < fonts.size(); ++i) {
        // The family class lets a reader without the font choose one of the same pitch.
        rtf += "{\\f" + QByteArray::number(static_cast<int>(i))
             + (QFontDatabase::isFixedPitch(fonts[i]) ? "\\fmodern" : "\\fswiss") + "\\fcharset0 ";
        appendEscaped(rtf, fonts[i]);
        rtf += ";}";
    }
    // The leading ';' is the empty entry 0, which the +1 in every \cf skips.
    rtf += "}\n{\\colortbl ;";
    for (const QRgb color : colors)
        rtf += "\\red" + QByteArray::number(qRed(color)) + "\\green" + QByteArray::number(qGreen(color)) + "\\blue"
             + QByteArray::number(qBlue(color)) + ';';
    // The body goes last because only walking it filled the tables above.
    rtf += "}\n" + body + "}\n";
    return rtf;
}
