// Destination names and the questions of the recycle-bin commands.
#include "commands/table/destinations.h"

#include <gtest/gtest.h>

// makeDestination swaps only the extension after the last dot for the given suffix, so "a.b.avi"
// with ".wav" keeps "a.b". With true it keeps the source folder; with false it puts the bare file
// name straight after the output folder.
TEST(Destinations, SameFolderOrTheOutputFolder)
{
    EXPECT_EQ(makeDestination("/v/holiday.avi", "_type1.avi", true, "/out/"), QStringLiteral("/v/holiday_type1.avi"));
    EXPECT_EQ(makeDestination("/v/a.avi", "_type1.avi", false, "/out/"), QStringLiteral("/out/a_type1.avi"));
    EXPECT_EQ(makeDestination("/v/a.b.avi", ".wav", true, "/out/"), QStringLiteral("/v/a.b.wav"));
    EXPECT_EQ(makeDestination("/v/a.avi", "_scene_3.avi", false, "/out/"), QStringLiteral("/out/a_scene_3.avi"));
}

// A difference in days becomes signed parts of days, h, mn and s, with zero parts left out. For
// example, 1.5 becomes "+1days12h" and zero becomes a bare "+". The value is rounded to the
// second, so a hair under an hour reads as 1h.
TEST(Destinations, timeDifferenceSuffix)
{
    struct Case {
        double days;
        const char *suffix;
    } const cases[] = {
        {1.5, "_(+1days12h).avi"},
        {-30.0 / 1440, "_(-30mn).avi"},
        {2.0 / 24 + 5.0 / 86400, "_(+2h5s).avi"},
        {0, "_(+).avi"},
        {-3, "_(-3days).avi"},
        {1.0 / 24 - 1e-9, "_(+1h).avi"},  // a value a hair short of the hour is the hour
    };
    for (const Case &c : cases)
        EXPECT_EQ(timeDifferenceSuffix(c.days), QString::fromLatin1(c.suffix)) << c.days;
    // The text form trims the spaces around the number, so " 0.5 " gives half a day. Text that is
    // not a number gives no suffix at all.
    EXPECT_EQ(timeDifferenceSuffixOf(QStringLiteral(" 0.5 ")), QStringLiteral("_(+12h).avi"));
    EXPECT_EQ(timeDifferenceSuffixOf(QStringLiteral("soon")), std::nullopt);
}

// A short name appears in the question. A 220-character name switches to the wording with no name,
// and the trash sentence stays in both forms.
TEST(Destinations, DeleteQuestionShortFormForLongNames)
{
    EXPECT_EQ(deleteFileQuestion(QStringLiteral("a.avi")),
              QStringLiteral("Do you really want to delete the file a.avi ?\r\nIf yes, it will be moved to the trash."));
    EXPECT_EQ(deleteFileQuestion(QString(220, u'n')),
              QStringLiteral("Do you really want to delete this file?\r\nIf yes, it will be moved to the trash."));
}
