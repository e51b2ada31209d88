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
    // The expected %U text "10s 00fr" agrees with 350 - 100 = 250 frames at facts.fps 25, which is
    // 10 whole seconds and no spare frames.
    TitleTemplates() : scene(100, 350)
    {
        scene.number = 4;
        // The numeric datecode is set alongside its text, because the reverse direction also
        // recognises a long date formatted from this value.
        scene.datecode = *encodeDateTime(2021, 6, 5, 14, 30, 10);
        scene.datecodeText = QStringLiteral("05/06/2021 14:30:10");
        scene.timecodeText = QStringLiteral("00.10.10.00");
        facts.path = QStringLiteral("/home/u/dv/holiday.avi");
        facts.codec = QStringLiteral("dvsd");
        facts.picture = QStringLiteral("720 x 576 (Pal 4x3)");
        facts.audio = QStringLiteral("48000Hz 16 bits stereo");
        facts.fps = 25;
        facts.durationStyle = kDurationUnits;
    }

    Scene scene;
    TitleFacts facts;
};

}  // namespace

TEST_F(TitleTemplates, PlaceholdersAreReplacedWhateverTheirCase)
{
    // Lower-case letters expand like upper-case ones, and %P%F%E splits the path into folder, base
    // name and extension. An unknown letter, a lone % and "100%" pass through unchanged, and an
    // empty template gives an empty title.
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
        EXPECT_EQ(templateToTitle(QString::fromUtf8(c.text), scene, facts), QString::fromUtf8(c.expected)) << c.text;
}

TEST_F(TitleTemplates, TextThatAValueBringsInIsNotExpandedAgain)
{
    // The base name itself holds placeholder text, and the expectation shows it copied literally.
    // Substitution must therefore be one pass over the template, not repeated replacement of the
    // result.
    facts.path = QStringLiteral("/v/take %N %D.avi");
    EXPECT_EQ(templateToTitle(QStringLiteral("%F-%N"), scene, facts), QStringLiteral("take %N %D-4"));
}

TEST_F(TitleTemplates, ValuesBecomePlaceholdersAgain)
{
    // This is the datecode in long date and time form; the last check shows it maps back to %D as
    // well as datecodeText does.
    const QString longDate = formatDateTime(QStringLiteral("dddddd tt"), scene.datecode);
    // Matching ignores case, so "HOLIDAY" matches. The number 4 is taken after "Scene" with or
    // without a separator, and before a dot. It is left inside other digits, in "x4" and "4th",
    // and after "Rescene". The duration matches in more than one spelling: "10.00" and "10:00"
    // both give %U.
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
        EXPECT_EQ(titleToTemplate(QString::fromUtf8(c.text), scene, facts), QString::fromUtf8(c.expected)) << c.text;
    EXPECT_EQ(titleToTemplate(longDate, scene, facts), QStringLiteral("%D")) << longDate.toStdString();
}

// A value that holds another is taken whole, and a date that holds the scene's
// number keeps it: the date follows the scene, not the numbering.
TEST_F(TitleTemplates, OverlappingValuesAreTakenWhole)
{
    // Both the folder and the base name contain "dv". The folder text "/home/dv/" must become %P
    // whole rather than "/home/%F/".
    facts.path = QStringLiteral("/home/dv/dv.avi");
    EXPECT_EQ(titleToTemplate(QStringLiteral("/home/dv/ and dv"), scene, facts), QStringLiteral("%P and %F"));

    scene.number = 5;
    // The date text now contains the scene number 5, but it stays inside %D and is not split into
    // a %N.
    scene.datecodeText = QStringLiteral("6/5/2021 14:30:10");
    EXPECT_EQ(titleToTemplate(QStringLiteral("Scene 5: 6/5/2021 14:30:10"), scene, facts), QStringLiteral("Scene %N: %D"));
}

TEST_F(TitleTemplates, EmptyValuesReplaceNothing)
{
    // Empty values must match nothing, because an empty string would otherwise be found at every
    // position of the title.
    scene.datecodeText.clear();
    scene.timecodeText.clear();
    scene.datecode = 0;
    facts.codec.clear();
    EXPECT_EQ(titleToTemplate(QStringLiteral("no date, no code"), scene, facts), QStringLiteral("no date, no code"));
    // Empty values expand to nothing, leaving only the surrounding brackets.
    EXPECT_EQ(templateToTitle(QStringLiteral("[%D][%C]"), scene, facts), QStringLiteral("[][]"));
}

TEST_F(TitleTemplates, TemplatesRoundTrip)
{
    // Each template is expanded, then reduced back. The list uses "%A" where the first test used
    // "%a", because the reverse direction writes the upper-case letter. "Arrival" checks that
    // plain text survives both ways.
    for (const char *text : {"%F - %N", "Scene %N: %D", "Duration = %U", "%T %C", "%I / %A", "%P%F%E", "Arrival"}) {
        const QString templ = QString::fromUtf8(text);
        EXPECT_EQ(titleToTemplate(templateToTitle(templ, scene, facts), scene, facts), templ) << text;
    }
}
