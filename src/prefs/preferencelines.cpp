/*
 * Reads and writes typed values in one INI section held as a list of lines, converting each type
 * to and from text on top of iniReadValue and iniWriteValue. A read falls back to the caller's
 * default when the name is absent or its text does not parse. Each write replaces or adds one
 * entry, so a write followed by a read of the same name gives the value back. A font record is
 * spread over seven entries named after its base name and a backslash.
 */
#include "prefs/preferencelines.h"

#include "base/formatsettings.h"
#include "prefs/inilines.h"

#include <QLocale>

#include <cmath>
#include <optional>

namespace {

// Base 10 only: "12" gives 12, while "0x1F" or "12.5" give nothing and so the caller's default.
std::optional<int32_t> parseInteger(const QString &text)
{
    bool ok = false;
    const int32_t value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int32_t>(value) : std::nullopt;
}

std::optional<double> parseReal(const QString &text)
{
    // Turns the user's decimal separator into '.' so the C locale can parse the text: with ',' as
    // the separator, "2,5" becomes "2.5".
    QString cText = text.trimmed();
    cText.replace(currentFormatSettings().decimalSeparator, u'.');
    QLocale c = QLocale::c();
    // Group separators are refused, so "1,000.5" fails instead of reading as 1000.5.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(cText, &ok);
    // Infinities and NaN count as unreadable and give the default.
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

QString fontField(const QString &name, const QString &field)
{
    return name + u'\\' + field;
}

}  // namespace

int32_t colorToCode(const QColor &color)
{
    // Red goes in the low byte, then green, then blue: red 0x12, green 0x34 and blue 0x56 give
    // 0x563412.
    return static_cast<int32_t>(static_cast<uint32_t>(color.red()) | static_cast<uint32_t>(color.green()) << 8 |
                                static_cast<uint32_t>(color.blue()) << 16);
}

QColor colorFromCode(int32_t code)
{
    const auto bits = static_cast<uint32_t>(code);
    return QColor(static_cast<int>(bits & 0xFF), static_cast<int>(bits >> 8 & 0xFF), static_cast<int>(bits >> 16 & 0xFF));
}

PreferenceLines::PreferenceLines(QString sectionHeader, QStringList lines)
    : sectionHeader_(std::move(sectionHeader)), lines_(std::move(lines))
{
}

bool PreferenceLines::readBool(const QString &name, bool defaultValue) const
{
    const std::optional<QString> text = iniReadValue(lines_, sectionHeader_, name);
    // An entry that is present but empty reads as true, since only "0" is false.
    return text ? text->trimmed() != u'0' : defaultValue;
}

int32_t PreferenceLines::readInteger(const QString &name, int32_t defaultValue) const
{
    const std::optional<QString> text = iniReadValue(lines_, sectionHeader_, name);
    return text ? parseInteger(*text).value_or(defaultValue) : defaultValue;
}

QString PreferenceLines::readString(const QString &name, const QString &defaultValue) const
{
    const std::optional<QString> text = iniReadValue(lines_, sectionHeader_, name);
    if (!text)
        return defaultValue;
    // An entry written as "name=" with nothing after it also reads as an empty text, not as the
    // default.
    return *text == kEmptyTextMarker ? QString() : *text;
}

double PreferenceLines::readFloat(const QString &name, double defaultValue) const
{
    const std::optional<QString> text = iniReadValue(lines_, sectionHeader_, name);
    return text ? parseReal(*text).value_or(defaultValue) : defaultValue;
}

InlayFont PreferenceLines::readFont(const QString &name, const InlayFont &defaultValue) const
{
    InlayFont font;
    // The font name goes through iniReadValue directly rather than readString, so the empty-text
    // marker is not translated; writeFont also writes the name directly, so the two match.
    font.name = iniReadValue(lines_, sectionHeader_, fontField(name, kFontNameField)).value_or(defaultValue.name);
    font.size = readInteger(fontField(name, kFontSizeField), defaultValue.size);
    font.color = colorFromCode(readInteger(fontField(name, kFontColorField), colorToCode(defaultValue.color)));
    font.bold = readBool(fontField(name, kFontBoldField), defaultValue.bold);
    font.italic = readBool(fontField(name, kFontItalicField), defaultValue.italic);
    font.underline = readBool(fontField(name, kFontUnderlineField), defaultValue.underline);
    font.strikeOut = readBool(fontField(name, kFontStrikeOutField), defaultValue.strikeOut);
    return font;
}

void PreferenceLines::writeBool(const QString &name, bool value)
{
    iniWriteValue(lines_, sectionHeader_, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void PreferenceLines::writeInteger(const QString &name, int32_t value)
{
    iniWriteValue(lines_, sectionHeader_, name, QString::number(value));
}

void PreferenceLines::writeString(const QString &name, const QString &value)
{
    // An empty text is stored as the marker so that readString can tell it apart from a missing
    // entry.
    iniWriteValue(lines_, sectionHeader_, name, value.isEmpty() ? kEmptyTextMarker : value);
}

void PreferenceLines::writeFloat(const QString &name, double value)
{
    // The shortest text that reads back as the same double.
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // Stores the value with the user's separator, which parseReal turns back into '.'; exponent
    // text such as "1e-07" is kept as it is.
    text.replace(u'.', currentFormatSettings().decimalSeparator);
    iniWriteValue(lines_, sectionHeader_, name, text);
}

void PreferenceLines::writeFont(const QString &name, const InlayFont &value)
{
    iniWriteValue(lines_, sectionHeader_, fontField(name, kFontNameField), value.name);
    writeInteger(fontField(name, kFontSizeField), value.size);
    writeInteger(fontField(name, kFontColorField), colorToCode(value.color));
    writeBool(fontField(name, kFontBoldField), value.bold);
    writeBool(fontField(name, kFontItalicField), value.italic);
    writeBool(fontField(name, kFontUnderlineField), value.underline);
    writeBool(fontField(name, kFontStrikeOutField), value.strikeOut);
}
