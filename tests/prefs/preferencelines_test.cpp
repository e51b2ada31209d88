/*
 * Tests PreferenceLines, which reads and writes typed values in one section of a list of lines. It
 * covers booleans, 32-bit integers, reals using the user's decimal separator, text with a marker
 * standing for empty, and a font spread over seven entries named after its key and a backslash.
 * Each test builds its lines with section() or an empty instance, then checks both the stored
 * lines and what reads back.
 */
#include "prefs/preferencelines.h"

#include "base/formatsettings.h"

#include <gtest/gtest.h>

namespace {

const QString kHeader = QStringLiteral("[\\Software\\Quenlor\\Morvik]");

// The header is passed both as the section to use and as the first line, so the given entries fall
// inside that section.
PreferenceLines section(const QStringList &entries)
{
    return PreferenceLines(kHeader, QStringList{kHeader} + entries);
}

TEST(PreferenceLines, BooleansAreTrueUnlessZero)
{
    // Only a value that is exactly '0' once trimmed reads false, so ' 0 ' is false. An empty
    // value, 'yes' and even '00' read true; a missing key gives the default.
    const PreferenceLines lines = section({QStringLiteral("Deinterlace=yes"), QStringLiteral("A= 0 "),
                                            QStringLiteral("B="), QStringLiteral("C=00")});
    EXPECT_TRUE(lines.readBool(QStringLiteral("Deinterlace"), false));
    EXPECT_FALSE(lines.readBool(QStringLiteral("A"), true));
    EXPECT_TRUE(lines.readBool(QStringLiteral("B"), false));
    EXPECT_TRUE(lines.readBool(QStringLiteral("C"), false));
    EXPECT_TRUE(lines.readBool(QStringLiteral("Missing"), true));
}

TEST(PreferenceLines, IntegersFallBackToTheDefaultWhenNotAWholeNumber)
{
    // The trimmed value must be a whole decimal number, optionally signed, that fits in 32 bits.
    // Hexadecimal, fractions, digit grouping, trailing text, an empty value and 2147483648 (one
    // past the maximum) all give the default 99.
    const struct {
        const char *text;
        int32_t expected;
    } cases[] = {
        {"25", 25}, {" -7 ", -7}, {"+3", 3}, {"2147483647", 2147483647}, {"2147483648", 99},
        {"25 x", 99}, {"", 99}, {"0x10", 99}, {"1.5", 99}, {"1,000", 99},
    };
    for (const auto &c : cases) {
        const PreferenceLines lines = section({QStringLiteral("N=") + QString::fromUtf8(c.text)});
        EXPECT_EQ(lines.readInteger(QStringLiteral("N"), 99), c.expected) << c.text;
    }
}

TEST(PreferenceLines, EmptyTextIsStoredAsTheMarker)
{
    PreferenceLines lines(kHeader);
    // An empty string is stored as a marker instead of as nothing and reads back as an empty
    // string, while a missing key still gives its default.
    lines.writeString(QStringLiteral("Fichier F3"), QString());
    EXPECT_EQ(lines.lines().last(), QStringLiteral("Fichier F3=#@vide\u00a7#"));
    EXPECT_EQ(lines.readString(QStringLiteral("Fichier F3"), QStringLiteral("default")), QString());
    EXPECT_EQ(lines.readString(QStringLiteral("Missing"), QStringLiteral("default")), QStringLiteral("default"));

    // A font name is not a text preference: empty stays empty, the marker is a name.
    InlayFont font;
    font.name.clear();
    lines.writeFont(QStringLiteral("F"), font);
    EXPECT_TRUE(lines.lines().contains(QStringLiteral("F\\FontName=")));
    EXPECT_EQ(lines.readFont(QStringLiteral("F"), InlayFont()).name, QString());
}

TEST(PreferenceLines, RealsUseTheUserDecimalSeparator)
{
    // The format settings are process-wide, so they are saved first and set back at the end.
    // Failed EXPECT checks do not end the test, so that restore still runs.
    const FormatSettings saved = currentFormatSettings();
    FormatSettings comma = saved;
    comma.decimalSeparator = u',';
    comma.thousandSeparator = u'.';
    setFormatSettings(comma);

    PreferenceLines lines(kHeader);
    // The value is written in full precision with the comma as its decimal point, and parsing with
    // the same settings gives back exactly the same double.
    lines.writeFloat(QStringLiteral("Time difference"), -1.0 / 24);
    EXPECT_EQ(lines.lines().last(), QStringLiteral("Time difference=-0,041666666666666664"));
    EXPECT_EQ(lines.readFloat(QStringLiteral("Time difference"), 9), -1.0 / 24);
    // Zero is written as a plain 0, with no decimal part.
    lines.writeFloat(QStringLiteral("Time difference"), 0);
    EXPECT_EQ(lines.lines().last(), QStringLiteral("Time difference=0"));
    // With the comma as decimal point and the dot for grouping, '1,2,3' is not a number, so the
    // default 9 comes back.
    lines.writeString(QStringLiteral("Bad"), QStringLiteral("1,2,3"));
    EXPECT_EQ(lines.readFloat(QStringLiteral("Bad"), 9), 9);

    setFormatSettings(saved);
}

TEST(PreferenceLines, FontRecordUsesSevenEntries)
{
    // The colour is stored as one integer with red in the low byte, so 0x12, 0x34, 0x56 become
    // 0x563412.
    InlayFont font;
    font.name = QStringLiteral("DejaVu Sans");
    font.size = 22;
    font.color = QColor(0x12, 0x34, 0x56);
    font.bold = true;
    font.strikeOut = true;
    PreferenceLines lines(kHeader);
    lines.writeFont(QStringLiteral("IncrustFont"), font);
    EXPECT_EQ(lines.lines(), (QStringList{
                                 kHeader,
                                 QStringLiteral("IncrustFont\\FontName=DejaVu Sans"),
                                 QStringLiteral("IncrustFont\\FontSize=22"),
                                 QStringLiteral("IncrustFont\\FontColor=") + QString::number(0x563412),
                                 QStringLiteral("IncrustFont\\FontBold=1"),
                                 QStringLiteral("IncrustFont\\FontItalic=0"),
                                 QStringLiteral("IncrustFont\\FontUnderline=0"),
                                 QStringLiteral("IncrustFont\\FontStrikeOut=1"),
                             }));
    EXPECT_EQ(lines.readFont(QStringLiteral("IncrustFont"), InlayFont()), font);

    // A section with no font entries returns the default font unchanged, and its colour code is
    // 0x00FFFFFF.
    const InlayFont missing = PreferenceLines(kHeader).readFont(QStringLiteral("IncrustFont"), InlayFont());
    EXPECT_EQ(missing, InlayFont());
    EXPECT_EQ(colorToCode(missing.color), 0x00FFFFFF);
}

}  // namespace
