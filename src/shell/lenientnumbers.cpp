/*
 * Number parsing that trims spaces and control characters and returns 0 unless the whole remaining
 * text is a number; floats are rewritten to C syntax, with the locale's separator replaced, before
 * std::from_chars reads them.
 */
#include "shell/lenientnumbers.h"

#include "base/formatsettings.h"

#include <charconv>
#include <string>

namespace {

bool isSpaceOrControl(QChar c)
{
    // Every code unit up to the space, and any other Unicode control character, counts.
    return c.unicode() <= u' ' || c.category() == QChar::Other_Control;
}

QStringView trimSpacesAndControls(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpaceOrControl(text[begin]))
        ++begin;
    while (end > begin && isSpaceOrControl(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isSign(QChar c)
{
    return c == u'+' || c == u'-';
}

// Advances over a run of digits; returns how many there were.
qsizetype skipDigits(QStringView text, qsizetype &pos)
{
    const qsizetype start = pos;
    while (pos < text.size() && isAsciiDigit(text[pos]))
        ++pos;
    return pos - start;
}

// The text in the C syntax std::from_chars reads ('.' as separator, no '+'), or empty
// when it is not [sign] digits [separator digits] [e [sign] digits] with a digit in front
// of the exponent.
std::string toCNumber(QStringView text, QChar decimalSeparator)
{
    std::string out;
    qsizetype pos = 0;
    if (pos < text.size() && isSign(text[pos])) {
        if (text[pos] == u'-')
            out += '-';
        ++pos;
    }
    const qsizetype mantissaStart = pos;
    qsizetype mantissaDigits = skipDigits(text, pos);
    // Only ASCII digits were skipped, so toLatin1 keeps them unchanged.
    out += text.mid(mantissaStart, pos - mantissaStart).toLatin1().toStdString();
    // With ',' as separator, "-1,5e3" becomes "-1.5e3"; a leading '+' is dropped since from_chars
    // refuses it.
    if (pos < text.size() && text[pos] == decimalSeparator) {
        ++pos;
        const qsizetype fractionStart = pos;
        mantissaDigits += skipDigits(text, pos);
        out += '.';
        out += text.mid(fractionStart, pos - fractionStart).toLatin1().toStdString();
    }
    // A separator alone, or an empty text, has no digit; ".5" and "5." pass.
    if (mantissaDigits == 0)
        return {};
    if (pos < text.size() && (text[pos] == u'e' || text[pos] == u'E')) {
        const qsizetype exponentStart = pos++;
        if (pos < text.size() && isSign(text[pos]))
            ++pos;
        // An 'e' must have digits after its optional sign: "1e" and "1e+" fail.
        if (skipDigits(text, pos) == 0)
            return {};
        out += text.mid(exponentStart, pos - exponentStart).toLatin1().toStdString();
    }
    // Anything left over, such as "12px", rejects the whole text.
    return pos == text.size() ? out : std::string();
}

}  // namespace

qint32 strToIntLenient(const QString &text)
{
    const QStringView trimmed = trimSpacesAndControls(text);
    const qsizetype digitsStart = !trimmed.isEmpty() && isSign(trimmed[0]) ? 1 : 0;
    // A sign with no digits after it, or an empty text, gives 0.
    if (digitsStart == trimmed.size())
        return 0;
    for (QChar c : trimmed.mid(digitsStart))
        if (!isAsciiDigit(c))
            return 0;
    bool ok = false;
    const int value = trimmed.toInt(&ok, 10);
    // toInt clears ok when the value is outside an int, so that case gives 0 too.
    return ok ? value : 0;
}

double strToFloatLenient(const QString &text)
{
    const std::string number = toCNumber(trimSpacesAndControls(text), currentFormatSettings().decimalSeparator);
    if (number.empty())
        return 0.0;
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // An out-of-range result or any unread tail gives 0.
    return error == std::errc() && end == number.data() + number.size() ? value : 0.0;
}
