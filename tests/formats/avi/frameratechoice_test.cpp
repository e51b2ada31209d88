/*
 * Checks the frame-rate choice helpers under a chosen decimal separator. The fixture changes the
 * global format settings and puts them back in TearDown, so each test calls useSeparator before it
 * converts anything. The cases cover which choice a displayed rate preselects, which rate a choice
 * and its edit text give, a rate's round trip through text, and the confirmation question.
 */
#include "formats/avi/frameratechoice.h"

#include "base/formatsettings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Runs with the given decimal separator and puts the former settings back.
class FrameRateChoiceTest : public ::testing::Test {
protected:
    void TearDown() override { setFormatSettings(saved_); }
    void useSeparator(char separator)
    {
        FormatSettings s = saved_;
        s.decimalSeparator = QLatin1Char(separator);
        // The thousand separator is set to the other character so the two never coincide: with ','
        // as decimal mark, thousands use '.'.
        s.thousandSeparator = QLatin1Char(separator == ',' ? '.' : ',');
        setFormatSettings(s);
    }
    FormatSettings saved_ = currentFormatSettings();
};

}  // namespace

TEST_F(FrameRateChoiceTest, PreselectsFromTheDisplayedRate)
{
    useSeparator('.');
    struct Case {
        double fps;
        const char *edit;
        FrameRateChoice choice;
        const char *newEdit;
    } cases[] = {
        {25.0, "", FrameRateChoice::Pal, ""},
        {30000.0 / 1001, "", FrameRateChoice::Ntsc, ""},
        {29.97, "12", FrameRateChoice::Ntsc, "12"},
        {24.0, "", FrameRateChoice::Personalized, "24"},
        {23.976, "", FrameRateChoice::Personalized, "23.976"},
        {24.0, "15", FrameRateChoice::Personalized, "15"},  // an edit text is kept
        {0.0, "", FrameRateChoice::Personalized, "0"},
    };
    // Both 30000/1001 and the rounded 29.97 preselect Ntsc. Other rates give Personalized with the
    // rate as text, unless the edit already holds text, which is kept as it is, as with 24 and
    // "15".
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fps);
        const FrameRatePreselection p = preselectFrameRate(c.fps, QString::fromLatin1(c.edit));
        EXPECT_EQ(p.choice, c.choice);
        EXPECT_EQ(p.personalizedText, QString::fromLatin1(c.newEdit));
    }
}

TEST_F(FrameRateChoiceTest, ProducesTheRateOrNothing)
{
    useSeparator(',');
    EXPECT_EQ(chosenFrameRate(FrameRateChoice::Pal, QStringLiteral("x")), 25.0);
    EXPECT_EQ(chosenFrameRate(FrameRateChoice::Ntsc, QString()), 29.97);
    EXPECT_EQ(chosenFrameRate(FrameRateChoice::Personalized, QStringLiteral(" 23,976 ")), 23.976);
    // Under ',' a dot is no decimal mark, so "23.976" is refused. Zero, negative, infinite and NaN
    // rates and text with two separators also give no rate.
    for (const char *refused : {"", "abc", "23.976", "0", "-25", "inf", "nan", "1,2,3"}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(chosenFrameRate(FrameRateChoice::Personalized, QString::fromLatin1(refused)), std::nullopt);
    }
}

TEST_F(FrameRateChoiceTest, TheRateTravelsAsTextInTheUsersFormat)
{
    for (char separator : {'.', ','}) {
        useSeparator(separator);
        for (double rate : {25.0, 29.97, 23.976, 12.5, 59.94}) {
            SCOPED_TRACE(rate);
            const QString text = frameRateToText(rate);
            EXPECT_FALSE(text.contains(separator == '.' ? QLatin1Char(',') : QLatin1Char('.'))) << text.toStdString();
            EXPECT_EQ(frameRateFromText(text), rate);
        }
    }
    useSeparator(',');
    EXPECT_EQ(frameRateToText(29.97), "29,97");
    // A rate without a short decimal form is written with 13 significant digits, here
    // 29,97002997003. 25 is written without a fraction.
    EXPECT_EQ(frameRateToText(30000.0 / 1001), "29,97002997003");
    EXPECT_EQ(frameRateToText(25), "25");
}

TEST_F(FrameRateChoiceTest, AsksBeforeChangingAFile)
{
    useSeparator('.');
    // The expected text is compared character for character, including the two spaces before the
    // file name.
    EXPECT_EQ(frameRateChangeQuestion(30000.0 / 1001, QStringLiteral("holiday.avi"), QStringLiteral("25")),
              "Do you want to change the frequency 29.97002997003 from  holiday.avi to 25 ?");
    EXPECT_EQ(frameRateChangeQuestion(25, QStringLiteral("a.avi"), QStringLiteral("29.97")),
              "Do you want to change the frequency 25 from  a.avi to 29.97 ?");
}
