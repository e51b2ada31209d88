/*
 * Writes a date-time value as text in two passes: tokenize turns the pattern into a list of pieces
 * (merged literal text and calendar fields), then tryFormatDateTime fills each piece from the
 * decoded fields and from the names and strings in FormatSettings. The locale's own patterns are
 * spliced into the same piece list, one level deep. Values that are not finite, are very large, or
 * fall outside the years 1 to 9999 are refused before any tokenizing.
 */
#include "base/datetimeformat.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

enum class Field {
    Literal,
    Year,
    Month,
    MonthShort,
    MonthLong,
    Day,
    DayShort,
    DayLong,
    Hour,
    Minute,
    Second,
    Millisecond,
    AmPmLetters,  // the pattern's own letters: "am/pm" or "a/p" in the case written
    AmPmLocale,
};

// digits is the least width of a numeric field; for Year it is 2 or 4, and it is unused by the
// name, am/pm and literal pieces.
struct Piece {
    Field field = Field::Literal;
    int digits = 0;
    QString text;    // literal text, or the morning letters of AmPmLetters
    QString pmText;  // the afternoon letters of AmPmLetters
};

// The locale's patterns (ddddd, dddddd, t, tt) are expanded once; tokens of that
// kind inside them write nothing, so settings can never make the expansion recurse.
constexpr int kMaxExpansionDepth = 1;

QChar asciiUpper(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 32) : c;
}

// Letters are compared without case, so "dDd" at 0 gives 3; a non-letter counts only copies of
// itself.
int runLength(const QString &pattern, qsizetype at)
{
    const QChar letter = asciiUpper(pattern.at(at));
    int run = 1;
    while (at + run < pattern.size() && asciiUpper(pattern.at(at + run)) == letter)
        ++run;
    return run;
}

bool startsWithAt(const QString &pattern, qsizetype at, QLatin1StringView token)
{
    return QStringView(pattern).mid(at).startsWith(token, Qt::CaseInsensitive);
}

// Joining with a literal just before it keeps each stretch of plain text as one piece.
void addLiteral(std::vector<Piece> &pieces, const QString &text)
{
    if (!pieces.empty() && pieces.back().field == Field::Literal)
        pieces.back().text += text;
    else
        pieces.push_back({Field::Literal, 0, text, {}});
}

// Appends to pieces instead of returning them, so an expansion lands in place between the pieces
// around it; depth is 0 for the caller's pattern.
void tokenize(const QString &pattern, const FormatSettings &settings, int depth, std::vector<Piece> &pieces)
{
    const auto expand = [&](const QString &inner) {
        if (depth < kMaxExpansionDepth)
            tokenize(inner, settings, depth + 1, pieces);
    };
    // "m" right after an hour, with only non-letters between, is the minute.
    QChar lastLetter = QLatin1Char(' ');
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern.at(i);
        QChar token = asciiUpper(c);
        if (token >= QLatin1Char('A') && token <= QLatin1Char('Z')) {
            // lastLetter changes on any letter, so in "hh:mm" the m's become minutes, while in "hh
            // dd mm" the d between makes them months.
            if (token == QLatin1Char('M') && lastLetter == QLatin1Char('H'))
                token = QLatin1Char('N');
            lastLetter = token;
        }
        const int run = runLength(pattern, i);
        qsizetype used = run;
        switch (token.unicode()) {
        // "y" and "yy" give two digits, and three or more give four.
        case 'Y': pieces.push_back({Field::Year, run <= 2 ? 2 : 4, {}, {}}); break;
        case 'M':
            if (run <= 2)
                pieces.push_back({Field::Month, run, {}, {}});
            else
                pieces.push_back({run == 3 ? Field::MonthShort : Field::MonthLong, 0, {}, {}});
            break;
        case 'D':
            if (run <= 2)
                pieces.push_back({Field::Day, run, {}, {}});
            else if (run <= 4)
                pieces.push_back({run == 3 ? Field::DayShort : Field::DayLong, 0, {}, {}});
            else
                expand(run == 5 ? settings.shortDateFormat : settings.longDateFormat);
            break;
        case 'H': pieces.push_back({Field::Hour, std::min(run, 2), {}, {}}); break;
        case 'N': pieces.push_back({Field::Minute, std::min(run, 2), {}, {}}); break;
        case 'S': pieces.push_back({Field::Second, std::min(run, 2), {}, {}}); break;
        case 'Z': pieces.push_back({Field::Millisecond, std::min(run, 3), {}, {}}); break;
        // One t is the short time pattern, and two or more the long one.
        case 'T': expand(run == 1 ? settings.shortTimeFormat : settings.longTimeFormat); break;
        case 'A':
            if (startsWithAt(pattern, i, QLatin1StringView("am/pm"))) {
                // The letters are kept as written: "AM/pm" writes "AM" before noon and "pm" after.
                pieces.push_back({Field::AmPmLetters, 0, pattern.mid(i, 2), pattern.mid(i + 3, 2)});
                used = 5;
            } else if (startsWithAt(pattern, i, QLatin1StringView("a/p"))) {
                pieces.push_back({Field::AmPmLetters, 0, pattern.mid(i, 1), pattern.mid(i + 2, 1)});
                used = 3;
            } else if (startsWithAt(pattern, i, QLatin1StringView("ampm"))) {
                pieces.push_back({Field::AmPmLocale, 0, {}, {}});
                used = 4;
            } else {
                // An "a" that starts none of the three tokens is one literal character, whatever
                // letters follow it.
                addLiteral(pieces, QString(c));
                used = 1;
            }
            break;
        case '/':
        case ':': {
            const QChar separator = c == QLatin1Char('/') ? settings.dateSeparator : settings.timeSeparator;
            // A null separator in the settings drops the character entirely.
            if (!separator.isNull())
                addLiteral(pieces, QString(separator));
            used = 1;
            break;
        }
        case '\'':
        case '"': {
            // A quote with no partner takes the rest of the pattern as literal, so "h 'o'clock"
            // writes the hour and then " o" followed by "clock".
            const qsizetype close = pattern.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            addLiteral(pieces, pattern.mid(i + 1, end - i - 1));
            used = end + 1 - i;
            break;
        }
        default:
            addLiteral(pieces, QString(c));
            used = 1;
            break;
        }
        i += used;
    }
}

// Pads to at least digits places, never cuts: 5 with 2 gives "05", 123 with 2 stays "123".
QString number(int value, int digits)
{
    return QString::number(value).rightJustified(digits, QLatin1Char('0'));
}

constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;
// Far outside the years 1..9999; keeps the millisecond arithmetic of decoding in range.
constexpr double kMaxMagnitude = 4.0e6;

}  // namespace

std::optional<QString> tryFormatDateTime(const QString &pattern, DateTime value, const FormatSettings &settings)
{
    if (!std::isfinite(value) || std::fabs(value) > kMaxMagnitude)
        return std::nullopt;
    const DateTimeFields f = decodeDateTime(value);
    if (f.year < kFirstYear || f.year > kLastYear)
        return std::nullopt;

    std::vector<Piece> pieces;
    tokenize(pattern, settings, 0, pieces);
    // An am/pm anywhere in the expanded pattern puts every hour of it on the
    // 12-hour clock, so a text never shows "14" beside "PM".
    bool twelveHour = false;
    for (const Piece &p : pieces)
        twelveHour = twelveHour || p.field == Field::AmPmLetters || p.field == Field::AmPmLocale;
    const bool afternoon = f.hour >= 12;
    int hour = f.hour;
    if (twelveHour)
        hour = hour == 0 ? 12 : (hour > 12 ? hour - 12 : hour);

    QString out;
    for (const Piece &p : pieces) {
        switch (p.field) {
        case Field::Literal: out += p.text; break;
        // "yy" writes the last two digits: 2024 gives "24", 2005 gives "05".
        case Field::Year: out += p.digits == 2 ? number(f.year % 100, 2) : number(f.year, 4); break;
        case Field::Month: out += number(f.month, p.digits); break;
        // QList::value gives an empty string for an index out of range, so a settings list with
        // too few names writes nothing there.
        case Field::MonthShort: out += settings.shortMonthNames.value(f.month - 1); break;
        case Field::MonthLong: out += settings.longMonthNames.value(f.month - 1); break;
        case Field::Day: out += number(f.day, p.digits); break;
        // dayOfWeek counts from 1 = Sunday, so index 0 is Sunday's name.
        case Field::DayShort: out += settings.shortDayNames.value(f.dayOfWeek - 1); break;
        case Field::DayLong: out += settings.longDayNames.value(f.dayOfWeek - 1); break;
        case Field::Hour: out += number(hour, p.digits); break;
        case Field::Minute: out += number(f.minute, p.digits); break;
        case Field::Second: out += number(f.second, p.digits); break;
        case Field::Millisecond: out += number(f.millisecond, p.digits); break;
        case Field::AmPmLetters: out += afternoon ? p.pmText : p.text; break;
        case Field::AmPmLocale: out += afternoon ? settings.timePmString : settings.timeAmString; break;
        }
    }
    return out;
}

QString formatDateTime(const QString &pattern, DateTime value, const FormatSettings &settings)
{
    return tryFormatDateTime(pattern, value, settings).value_or(QString());
}
