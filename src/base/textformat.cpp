/*
 * formatText walks the pattern once. At each '%', parsePlaceholder reads flags, width, precision
 * and type, and render turns the next argument into text, which is then padded to the width. An
 * unreadable placeholder copies only its '%'; one that can't be filled is copied whole.
 * formatNumber rounds through QString::number and then applies the configured separators.
 */
#include "base/textformat.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Widths and precisions beyond this are taken as a malformed placeholder, so a
// faulty message can never ask for an enormous text.
constexpr int kMaxField = 999;
// Caps the precision of 'n' and the decimals of formatNumber.
constexpr int kMaxDecimals = 18;
constexpr int kDefaultDecimals = 2;

struct Placeholder {
    bool leftAlign = false;
    int width = 0;
    int precision = -1;  // -1 when not written
    QChar type;
};

// Reads the placeholder starting at the '%' at start; returns the index after it,
// or nothing when it is not well-formed.
std::optional<qsizetype> parsePlaceholder(const QString &pattern, qsizetype start, Placeholder &field)
{
    qsizetype j = start + 1;
    const auto readNumber = [&](int &number) {
        number = 0;
        // Only ASCII digits count; other Unicode digits end the number.
        while (j < pattern.size() && pattern.at(j).isDigit() && pattern.at(j).unicode() < 128) {
            number = number * 10 + (pattern.at(j).unicode() - '0');
            // Checked after each digit, so the running value stays at or below 9999 and can't
            // overflow: "%1000d" fails at the fourth digit.
            if (number > kMaxField)
                return false;
            ++j;
        }
        return true;
    };
    // "%%" is recognised only right after the '%', before any flag or width.
    if (j < pattern.size() && pattern.at(j) == QLatin1Char('%')) {
        field.type = QLatin1Char('%');
        return j + 1;
    }
    if (j < pattern.size() && pattern.at(j) == QLatin1Char('-')) {
        field.leftAlign = true;
        ++j;
    }
    if (!readNumber(field.width))
        return std::nullopt;
    // A '.' with no digits reads as precision 0, so "%.s" prints nothing.
    if (j < pattern.size() && pattern.at(j) == QLatin1Char('.')) {
        ++j;
        if (!readNumber(field.precision))
            return std::nullopt;
    }
    // A pattern ending mid-placeholder, like "50%", is not well-formed, and its '%' is copied.
    if (j >= pattern.size())
        return std::nullopt;
    const QChar type = pattern.at(j);
    if (type != QLatin1Char('x') && type != QLatin1Char('X')
        && !QStringLiteral("dns").contains(type, Qt::CaseInsensitive))
        return std::nullopt;
    field.type = type;
    return j + 1;
}

QString groupDigits(const QString &digits, QChar separator)
{
    if (separator.isNull())
        return digits;
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A separator goes before each position whose remaining length is a multiple of three:
        // "1234567" gives 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out += digits.at(i);
    }
    return out;
}

uint64_t magnitude(int64_t value)
{
    // Negating in unsigned arithmetic handles the smallest int64: -9223372036854775808 has
    // magnitude 9223372036854775808, which int64 negation cannot give.
    return value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

QString withLeastDigits(const QString &digits, int precision)
{
    // rightJustified pads and never truncates, so "%.2d" of 123 stays "123".
    return precision > 0 ? digits.rightJustified(precision, QLatin1Char('0')) : digits;
}

std::optional<QString> render(const Placeholder &field, const FormatArg &arg, const FormatSettings &settings)
{
    const int64_t *integer = std::get_if<int64_t>(&arg.value);
    const double *real = std::get_if<double>(&arg.value);
    const QString *text = std::get_if<QString>(&arg.value);
    switch (field.type.toLower().unicode()) {
    case 'd':
        if (!integer)
            return std::nullopt;
        // The sign goes before the zero padding: -7 with "%.3d" gives "-007".
        return (*integer < 0 ? QStringLiteral("-") : QString())
               + withLeastDigits(QString::number(magnitude(*integer)), field.precision);
    case 'x': {
        if (!integer)
            return std::nullopt;
        // The unsigned cast gives the two's complement: -1 prints as ffffffffffffffff.
        const QString hex = withLeastDigits(QString::number(static_cast<uint64_t>(*integer), 16), field.precision);
        return field.type == QLatin1Char('X') ? hex.toUpper() : hex;
    }
    case 'n': {
        const int decimals = field.precision < 0 ? kDefaultDecimals : std::min(field.precision, kMaxDecimals);
        if (real)
            return formatNumber(*real, decimals, settings);
        if (!integer)
            return std::nullopt;
        // Integers are grouped exactly rather than through a double, which loses digits past 2^53.
        QString out = (*integer < 0 ? QStringLiteral("-") : QString())
                      + groupDigits(QString::number(magnitude(*integer)), settings.thousandSeparator);
        // An integer gets as many zero decimals as a real would: 1234 with "%n" gives "1,234.00"
        // under comma and point separators.
        if (decimals > 0)
            out += settings.decimalSeparator + QString(decimals, QLatin1Char('0'));
        return out;
    }
    case 's':
        if (!text)
            return std::nullopt;
        // The precision cuts the text, then the width pads it: "%5.2s" of "abcd" gives "   ab".
        return field.precision >= 0 ? text->left(field.precision) : *text;
    default:
        return std::nullopt;
    }
}

}  // namespace

QString formatText(const QString &pattern, std::span<const FormatArg> args, const FormatSettings &settings)
{
    QString out;
    size_t next = 0;
    qsizetype i = 0;
    while (i < pattern.size()) {
        if (pattern.at(i) != QLatin1Char('%')) {
            out += pattern.at(i++);
            continue;
        }
        Placeholder field;
        const std::optional<qsizetype> end = parsePlaceholder(pattern, i, field);
        if (!end) {
            out += pattern.at(i++);
            continue;
        }
        const QString placeholder = pattern.mid(i, *end - i);
        i = *end;
        if (field.type == QLatin1Char('%')) {
            out += QLatin1Char('%');
            continue;
        }
        if (next >= args.size()) {
            out += placeholder;
            continue;
        }
        // next advances even when render fails, so the following placeholders keep their pairing
        // with args.
        const std::optional<QString> filled = render(field, args[next++], settings);
        if (!filled)
            out += placeholder;
        else if (field.leftAlign)
            out += filled->leftJustified(field.width);
        else
            out += filled->rightJustified(field.width);
    }
    return out;
}

QString formatText(const QString &pattern, std::initializer_list<FormatArg> args, const FormatSettings &settings)
{
    return formatText(pattern, std::span<const FormatArg>(args.begin(), args.size()), settings);
}

QString formatNumber(double value, int decimals, const FormatSettings &settings)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    // The magnitude is formatted and the sign added afterwards, so grouping and the zero test see
    // digits only.
    const QString plain = QString::number(std::fabs(value), 'f', decimals);
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? plain : plain.left(point);
    QString out = groupDigits(whole, settings.thousandSeparator);
    if (point >= 0)
        out += settings.decimalSeparator + plain.mid(point + 1);
    // A value that rounds to zero carries no sign.
    const bool allZero = std::all_of(plain.cbegin(), plain.cend(),
                                     [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('.'); });
    return value < 0 && !allZero ? QLatin1Char('-') + out : out;
}

QString fillLetterPlaceholders(const QString &text, const std::function<std::optional<QString>(QChar letter)> &valueOf)
{
    QString result;
    result.reserve(text.size() + 32);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A '%' at the very end is copied as is.
        if (text[i] == u'%' && i + 1 < text.size()) {
            if (const std::optional<QString> value = valueOf(text[i + 1])) {
                result += *value;
                // Unless valueOf answers for '%', "%%D" gives '%' followed by the value of D.
                ++i;
                continue;
            }
        }
        result += text[i];
    }
    return result;
}
