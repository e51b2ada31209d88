// Titles from templates and back, for one scene of /home/u/dv/holiday.avi.
#include "base/datetime.h"
#include "base/datetimeformat.h"
#include "scenes/durationtext.h"
#include "scenes/editor/titletemplates.h"

#include <gtest/gtest.h>

namespace {

struct TitleCase {
    const char *text;
    const char *expected;
};

class TitleTemplates : public ::testing::Test {
protected:
    TitleTemplates() : scene(100, 350)
    {
        scene.Number = 4;
        scene.Datecode = *EncodeDateTime(2021, 6, 5, 14, 30, 10);
        scene.DatecodeText = QStringLiteral("05/06/2021 14:30:10");
        scene.TimecodeText = QStringLiteral("00.10.10.00");
        facts.path = QStringLiteral("/home/u/dv/holiday.avi");
        facts.codec = QStringLiteral("dvsd");
        facts.picture = QStringLiteral("720 x 576 (Pal 4x3)");
        facts.audio = QStringLiteral("48000Hz 16 bits stereo");
        facts.fps = 25;
        facts.durationStyle = kDurationUnits;
    }

    TSceneClass scene;
    TTitleFacts facts;
};

}  // namespace

TEST_F(TitleTemplates, PlaceholdersAreReplacedWhateverTheirCase)
{
    const TitleCase cases[] = {
        {"%F - %N", "holiday - 4"},
        {"%f - %n", "holiday - 4"},
        {"%P%F%E", "/home/u/dv/holiday.avi"},
        {"Scene %N: %D", "Scene 4: 05/06/2021 14:30:10"},
        {"%T %C", "00.10.10.00 dvsd"},
        {"%I / %a", "720 x 576 (Pal 4x3) / 48000Hz 16 bits stereo"},
        {"Duration = %U", "Duration = 10s 00fr"},
        {"100% %X %", "100% %X %"},
        {"", ""},
    };
    for (const TitleCase &c : cases)
        EXPECT_EQ(TemplateToTitle(QString::fromUtf8(c.text), scene, facts), QString::fromUtf8(c.expected)) << c.text;
}

TEST_F(TitleTemplates, TextThatAValueBringsInIsNotExpandedAgain)
{
    facts.path = QStringLiteral("/v/take %N %D.avi");
    EXPECT_EQ(TemplateToTitle(QStringLiteral("%F-%N"), scene, facts), QStringLiteral("take %N %D-4"));
}

TEST_F(TitleTemplates, ValuesBecomePlaceholdersAgain)
{
    const QString longDate = FormatDateTime(QStringLiteral("dddddd tt"), scene.Datecode);
    const TitleCase cases[] = {
        {"holiday - 4", "%F - %N"},
        {"HOLIDAY - 4", "%F - %N"},
        {"Scene 4: 05/06/2021 14:30:10", "Scene %N: %D"},
        {"Scene4", "Scene%N"},
        {"scene:4", "scene:%N"},
        {"Scene=4", "Scene=%N"},
        // The number only where it stands as a word of its own.
        {"14 44 x4 4th 4.5", "14 44 x4 4th %N.5"},
        {"Rescene4", "Rescene4"},
        {"Duration = 10s 00fr", "Duration = %U"},
        {"10.00 or 10:00", "%U or %U"},
        {"/home/u/dv/holiday.avi", "%P%F%E"},
        {"at 00.10.10.00 in dvsd", "at %T in %C"},
        {"720 x 576 (Pal 4x3), 48000Hz 16 bits stereo", "%I, %A"},
        {"nothing here", "nothing here"},
    };
    for (const TitleCase &c : cases)
        EXPECT_EQ(TitleToTemplate(QString::fromUtf8(c.text), scene, facts), QString::fromUtf8(c.expected)) << c.text;
    EXPECT_EQ(TitleToTemplate(longDate, scene, facts), QStringLiteral("%D")) << longDate.toStdString();
}

// A value that holds another is taken whole, and a date that holds the scene's
// number keeps it: the date follows the scene, not the numbering.
TEST_F(TitleTemplates, OverlappingValuesAreTakenWhole)
{
    facts.path = QStringLiteral("/home/dv/dv.avi");
    EXPECT_EQ(TitleToTemplate(QStringLiteral("/home/dv/ and dv"), scene, facts), QStringLiteral("%P and %F"));

    scene.Number = 5;
    scene.DatecodeText = QStringLiteral("6/5/2021 14:30:10");
    EXPECT_EQ(TitleToTemplate(QStringLiteral("Scene 5: 6/5/2021 14:30:10"), scene, facts), QStringLiteral("Scene %N: %D"));
}

TEST_F(TitleTemplates, EmptyValuesReplaceNothing)
{
    scene.DatecodeText.clear();
    scene.TimecodeText.clear();
    scene.Datecode = 0;
    facts.codec.clear();
    EXPECT_EQ(TitleToTemplate(QStringLiteral("no date, no code"), scene, facts), QStringLiteral("no date, no code"));
    EXPECT_EQ(TemplateToTitle(QStringLiteral("[%D][%C]"), scene, facts), QStringLiteral("[][]"));
}

TEST_F(TitleTemplates, TemplatesRoundTrip)
{
    for (const char *text : {"%F - %N", "Scene %N: %D", "Duration = %U", "%T %C", "%I / %A", "%P%F%E", "Arrival"}) {
        const QString templ = QString::fromUtf8(text);
        EXPECT_EQ(TitleToTemplate(TemplateToTitle(templ, scene, facts), scene, facts), templ) << text;
    }
}
