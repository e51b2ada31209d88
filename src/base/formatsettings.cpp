/*
 * Derives FormatSettings from a QLocale and keeps the process-wide copy. patternFromQtFormat
 * rewrites a Qt date-time pattern into the program's pattern language, gathering the literal text
 * between tokens and re-quoting it with literalAsPattern. readQtQuoted and runLength read Qt's
 * quoting and letter runs, both for that rewrite and for the scans in separatorIn and
 * amPmInCapitals. formatSettingsFromLocale combines these with the locale's separators and am/pm
 * texts and with the month and day names of the names locale. current holds the shared value,
 * built on first use, which currentFormatSettings reads and setFormatSettings replaces.
 */
#include "base/formatsettings.h"

#include "base/translations.h"

#include <algorithm>
#include <optional>

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// Literal text in our pattern language: ASCII letters could be read as tokens and
// quote characters would open a quote, so both are quoted; the rest stays bare,
// "/" and ":" included, since they are the locale's own separators.
QString literalAsPattern(const QString &text)
{
    QString out;
    QChar open;  // the quote currently open, null when none
    for (QChar c : text) {
        // A double quote is wrapped in single quotes and every other character needing quotes in
        // double quotes, so a quote mark never appears inside a quote of its own kind.
        const bool needsQuote = isAsciiLetter(c) || c == QLatin1Char('"') || c == QLatin1Char('\'');
        const QChar quote = c == QLatin1Char('"') ? QLatin1Char('\'') : QLatin1Char('"');
        // The open quote is closed when the character needs none or needs the other kind; e.g.
        // "de" plus a space becomes the quoted de followed by a bare space.
        if (!open.isNull() && (!needsQuote || quote != open)) {
            out += open;
            open = QChar();
        }
        if (needsQuote && open.isNull()) {
            out += quote;
            open = quote;
        }
        out += c;
    }
    if (!open.isNull())
        out += open;
    return out;
}

qsizetype runLength(const QString &text, qsizetype at)
{
    // At least 1, for the character at at itself; "dddd" gives 4 from index 0.
    qsizetype run = 1;
    while (at + run < text.size() && text.at(at + run) == text.at(at))
        ++run;
    return run;
}

// Quoted text of a Qt pattern starting at the opening quote; "''" stands for one quote.
// Returns the index just past the closing quote.
qsizetype readQtQuoted(const QString &qt, qsizetype open, QString &literal)
{
    qsizetype i = open + 1;
    while (i < qt.size()) {
        if (qt.at(i) == QLatin1Char('\'')) {
            if (i + 1 < qt.size() && qt.at(i + 1) == QLatin1Char('\'')) {
                literal += QLatin1Char('\'');
                i += 2;
                continue;
            }
            return i + 1;
        }
        literal += qt.at(i++);
    }
    // An unclosed quote runs to the end of the pattern. E.g. 'o''clock' gives the literal o'clock.
    return i;
}

QChar separatorIn(const QString &qtPattern, QChar fallback)
{
    for (qsizetype i = 0; i < qtPattern.size(); ++i) {
        const QChar c = qtPattern.at(i);
        if (c == QLatin1Char('\'')) {
            QString skipped;
            // Minus one because the loop's ++i then lands just past the quote; quoted text never
            // supplies a separator.
            i = readQtQuoted(qtPattern, i, skipped) - 1;
            continue;
        }
        // Brackets are not taken as separators; e.g. dd.MM.yy gives '.'.
        if ((c.isPunct() || c.isSymbol()) && c != QLatin1Char('(') && c != QLatin1Char(')'))
            return c;
    }
    return fallback;
}

// Qt writes "AP" as the locale's am/pm text in capitals and "ap" in small letters;
// the case of the first such token of the pattern, none when it has none.
std::optional<bool> amPmInCapitals(const QString &qtPattern)
{
    for (qsizetype i = 0; i < qtPattern.size(); ++i) {
        const QChar c = qtPattern.at(i);
        if (c == QLatin1Char('\'')) {
            QString skipped;
            i = readQtQuoted(qtPattern, i, skipped) - 1;
        } else if (c == QLatin1Char('A') || c == QLatin1Char('a')) {
            return c == QLatin1Char('A');
        }
    }
    return std::nullopt;
}

FormatSettings &current()
{
    // Built once, on the first call, from the system locale, with names in the language from
    // programLanguage.
    static FormatSettings settings =
        formatSettingsFromLocale(QLocale::system(), QLocale(programLanguage()));
    return settings;
}

}  // namespace

QString patternFromQtFormat(const QString &qt)
{
    QString out;
    QString literal;
    auto flush = [&] {
        out += literalAsPattern(literal);
        literal.clear();
    };
    qsizetype i = 0;
    while (i < qt.size()) {
        const QChar c = qt.at(i);
        if (c == QLatin1Char('\'')) {
            // Outside a quote, two quote marks stand for one literal quote.
            if (i + 1 < qt.size() && qt.at(i + 1) == QLatin1Char('\'')) {
                literal += QLatin1Char('\'');
                i += 2;
            } else {
                i = readQtQuoted(qt, i, literal);
            }
            continue;
        }
        const qsizetype run = runLength(qt, i);
        // Each token first flushes the pending literal, so that text keeps its place before the
        // token.
        const auto token = [&](char letter, qsizetype count) {
            flush();
            out += QString(count, QLatin1Char(letter));
        };
        switch (c.unicode()) {
        case 'd': token('d', std::min<qsizetype>(run, 4)); break;  // five d's would be our short date
        case 'M': token('m', std::min<qsizetype>(run, 4)); break;
        // Only yy stays two digits; y, yyy and yyyy all become yyyy.
        case 'y': token('y', run == 2 ? 2 : 4); break;
        case 'H': case 'h': token('h', std::min<qsizetype>(run, 2)); break;
        // Qt's m is minutes, written n here, because m is used above for the month.
        case 'm': token('n', std::min<qsizetype>(run, 2)); break;
        case 's': token('s', std::min<qsizetype>(run, 2)); break;
        // zzz, or any run of two or more z, gives milliseconds in three digits.
        case 'z': token('z', run >= 2 ? 3 : 1); break;
        case 'A': case 'a':
            // AP, ap and a lone A or a all become ampm; the P is consumed here, and continue skips
            // the i += run below, so i is moved by hand.
            flush();
            out += QStringLiteral("ampm");
            i += 1;
            if (i < qt.size() && (qt.at(i) == QLatin1Char('P') || qt.at(i) == QLatin1Char('p')))
                i += 1;
            continue;
        case 't': {
            // The time zone goes, with the spaces and brackets that set it apart.
            while (!literal.isEmpty() && literal.back().isSpace())
                literal.chop(1);
            // E.g. "HH:mm (t)": the space and "(" are dropped from the literal and the ")" is
            // skipped, giving "hh:nn".
            const bool bracketed = literal.endsWith(QLatin1Char('(')) && i + run < qt.size()
                                   && qt.at(i + run) == QLatin1Char(')');
            if (bracketed) {
                literal.chop(1);
                while (!literal.isEmpty() && literal.back().isSpace())
                    literal.chop(1);
                i += 1;
            }
            break;
        }
        // Any other character, letters included, is kept as literal text and quoted later by
        // literalAsPattern.
        default: literal += qt.mid(i, run); break;
        }
        i += run;
    }
    flush();
    // trimmed removes spaces left at either end, e.g. the space that follows a leading t.
    return out.trimmed();
}

FormatSettings formatSettingsFromLocale(const QLocale &locale, const QLocale &namesLocale)
{
    FormatSettings s;
    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    const QString shortTime = locale.timeFormat(QLocale::ShortFormat);
    s.dateSeparator = separatorIn(shortDate, QLatin1Char('/'));
    s.timeSeparator = separatorIn(shortTime, QLatin1Char(':'));
    // decimalPoint and groupSeparator are strings; only their first character is kept, with '.'
    // and ',' when they are empty.
    s.decimalSeparator = locale.decimalPoint().isEmpty() ? QLatin1Char('.') : locale.decimalPoint().at(0);
    s.thousandSeparator = locale.groupSeparator().isEmpty() ? QLatin1Char(',') : locale.groupSeparator().at(0);
    s.shortDateFormat = patternFromQtFormat(shortDate);
    s.longDateFormat = patternFromQtFormat(locale.dateFormat(QLocale::LongFormat));
    s.shortTimeFormat = patternFromQtFormat(shortTime);
    s.longTimeFormat = patternFromQtFormat(locale.timeFormat(QLocale::LongFormat));
    s.timeAmString = locale.amText();
    s.timePmString = locale.pmText();
    // The case of Qt's am/pm token comes from the short time pattern, else from the long one; when
    // neither has one, the locale's texts stay as they are.
    std::optional<bool> capitals = amPmInCapitals(shortTime);
    if (!capitals)
        capitals = amPmInCapitals(locale.timeFormat(QLocale::LongFormat));
    if (capitals) {
        s.timeAmString = *capitals ? s.timeAmString.toUpper() : s.timeAmString.toLower();
        s.timePmString = *capitals ? s.timePmString.toUpper() : s.timePmString.toLower();
    }
    s.shortMonthNames.clear();
    s.longMonthNames.clear();
    s.shortDayNames.clear();
    s.longDayNames.clear();
    for (int m = 1; m <= 12; ++m) {
        s.shortMonthNames << namesLocale.monthName(m, QLocale::ShortFormat);
        s.longMonthNames << namesLocale.monthName(m, QLocale::LongFormat);
    }
    // QLocale counts Monday as 1 and Sunday as 7; our names start with Sunday.
    for (int d = 0; d < 7; ++d) {
        // Our d 0 is Sunday, which is Qt's 7; d 1..6 are Monday..Saturday, the same numbers as in
        // Qt.
        const int qtDay = d == 0 ? 7 : d;
        s.shortDayNames << namesLocale.dayName(qtDay, QLocale::ShortFormat);
        s.longDayNames << namesLocale.dayName(qtDay, QLocale::LongFormat);
    }
    return s;
}

const FormatSettings &currentFormatSettings()
{
    return current();
}

void setFormatSettings(const FormatSettings &settings)
{
    // The first call still builds the locale value before overwriting it.
    current() = settings;
}
