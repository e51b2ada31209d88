/*
 * Tests the codec choice logic. preselectCodec maps a displayed four-character code to one of the
 * fixed choices or to a personalized text, and chosenCodecText turns a choice back into exactly
 * four characters. codecChangeQuestion builds the confirmation text asked before a file is
 * changed.
 */
#include "formats/avi/codecchoice.h"

#include "formats/avi/fourcctext.h"

#include <gtest/gtest.h>

TEST(CodecChoice, PreselectsFromTheDisplayedCodec)
{
    // Matching is case-insensitive for dvsd and CDVC, but "dsvd" is a choice of its own. Any other
    // code, an empty one included, becomes Personalized with the code kept as the editable text.
    struct Case {
        const char *codec;
        CodecChoice choice;
        const char *edit;
    } cases[] = {
        {"dvsd", CodecChoice::Dvsd, ""},  {"DVSD", CodecChoice::Dvsd, ""}, {"dsvd", CodecChoice::Dsvd, ""},
        {"CDVC", CodecChoice::Cdvc, ""},  {"cdvc", CodecChoice::Cdvc, ""}, {"dv25", CodecChoice::Personalized, "dv25"},
        {"", CodecChoice::Personalized, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.codec);
        const CodecPreselection p = preselectCodec(QString::fromLatin1(c.codec));
        EXPECT_EQ(p.choice, c.choice);
        EXPECT_EQ(p.personalizedText, QString::fromLatin1(c.edit));
    }
}

TEST(CodecChoice, ProducesFourCharacterCodes)
{
    // Fixed choices ignore the personalized text. A personalized text is padded with spaces or cut
    // to four characters: "ab" gives "ab  ", "dvhd50" gives "dvhd" and an empty text four spaces.
    EXPECT_EQ(chosenCodecText(CodecChoice::Dvsd, QStringLiteral("xx")), "dvsd");
    EXPECT_EQ(chosenCodecText(CodecChoice::Dsvd, QString()), "dsvd");
    EXPECT_EQ(chosenCodecText(CodecChoice::Cdvc, QString()), "CDVC");
    EXPECT_EQ(chosenCodecText(CodecChoice::Personalized, QStringLiteral("ab")), "ab  ");
    EXPECT_EQ(chosenCodecText(CodecChoice::Personalized, QStringLiteral("dvhd50")), "dvhd");
    EXPECT_EQ(chosenCodecText(CodecChoice::Personalized, QString()), "    ");

    EXPECT_EQ(textToFourCC(QStringLiteral("ab  ")), makeFourCC('a', 'b', ' ', ' '));
    // textToFourCC pads a short text with zero bytes, not spaces; the space padding comes only
    // from chosenCodecText.
    EXPECT_EQ(textToFourCC(QStringLiteral("ab")), makeFourCC('a', 'b', '\0', '\0'));
    EXPECT_EQ(fourCCToText(makeFourCC("CDVC")), "CDVC");
}

TEST(CodecChoice, AsksBeforeChangingAFile)
{
    EXPECT_EQ(codecChangeQuestion(QStringLiteral("dvsd"), QStringLiteral("holiday.avi"), QStringLiteral("CDVC")),
              "Do you want to change the codec \"dvsd\" from holiday.avi to \"CDVC\" ?");
}
