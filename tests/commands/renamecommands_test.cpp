// The names the rename commands give from what a video records, the companions
// that follow the video, and the file dates set from the datecode.
#include "commands/nametemplates.h"
#include "base/localtime.h"
#include "tablefixture.h"

#include "support/testsupport.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Added to the rename question when several files are selected, as in the two-file tests below.
const QString kSeveralRenameLine = QStringLiteral("\r\nIf you answer \"All\", then no more confirmation will be requested.");

}  // namespace

TEST(RenameCommands, NamesFromTheTemplates)
{
    struct Case {
        const char *command;
        const char *file;
        std::function<void(TPreferences &)> set;
        const char *expected;
        // In days: 2.0 / 24 adds two hours, so the 14:30:00 recording is named 16.30.00.
        double timeDifference = 0;
    };
    // Keeps the default preferences.
    const auto none = [](TPreferences &) {};
    const Case cases[] = {
        {"AjouterDatecode", "holiday.avi", none, "holiday_05.06.2021_14.30.00.avi"},
        {"AjouterDatecode", "holiday.avi", [](TPreferences &p) { p.datecodeAvant = true; },
         "05.06.2021_14.30.00_holiday.avi"},
        {"AjouterDatecode", "holiday.avi", none, "holiday_05.06.2021_16.30.00.avi", 2.0 / 24},
        {"AjouterDatecode", "holiday.avi", [](TPreferences &p) { p.formatAjouterDatecode = "dd/mm/yyyy hh:nn"; },
         "holiday_05_06_2021 14.30.avi"},
        {"AjouterTimecode", "holiday.avi", none, "holiday_00.10.00.00.avi"},
        {"AjouterTimecode", "holiday.avi", [](TPreferences &p) { p.timcodeAvant = true; },
         "00.10.00.00_holiday.avi"},
        {"Renommer", "holiday.avi", none, "video'20210605_14.30.00.avi"},
        {"Renommer", "holiday.avi", [](TPreferences &p) { p.templateRenommer = "%F-%c%E"; }, "holiday-dvsd.avi"},
        {"PurgerNom", "trip_ntsc_type2.avi", none, "trip.avi"},
        {"PurgerNom", "clip_(+1days).avi", none, "clip.avi"},
        {"AjouterDatecode", "50%Day.avi", none, "50%Day_05.06.2021_14.30.00.avi"},
        {"Renommer", "50%D%F.avi", [](TPreferences &p) { p.templateRenommer = "%F %D%E"; },
         "50%D%F 20210605_14.30.00.avi"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.expected);
        // A fresh fixture for each case, so one case's rename cannot clash with another's files.
        TableFixture f;
        c.set(f.preferences);
        ASSERT_FALSE(f.MakeDv(c.file).isEmpty());
        f.Open({c.file});
        f.Item(c.file)->displayTimeDifference = c.timeDifference;
        f.Select({c.file});
        // Read before the run to show that the rename moves the bytes unchanged.
        const QByteArray content = testsupport::ReadWholeFile(f.Path(c.file));
        f.Run(QString::fromLatin1(c.command));
        // Exactly one question. With a single file selected, the several-files line is not
        // appended.
        EXPECT_EQ(f.user.questions, QStringList(QStringLiteral("Do you want to rename ") + c.file +
                                                QStringLiteral(" to ") + f.Path(c.expected) + QStringLiteral(" ?")));
        EXPECT_EQ(Names(f.ListNames()), c.expected);
        EXPECT_EQ(testsupport::ReadWholeFile(f.Path(c.expected)), content);
        EXPECT_FALSE(QFileInfo::exists(f.Path(c.file)));
        ASSERT_NE(f.Item(c.expected), nullptr);
        EXPECT_EQ(f.Item(c.expected)->path, f.Path(c.expected));
    }
}

TEST(RenameCommands, TheSecondOfTwoEqualNamesGetsACounterAndTheCompanionsFollow)
{
    TableFixture f;
    ASSERT_FALSE(f.MakeDv(QStringLiteral("a.avi")).isEmpty());
    ASSERT_FALSE(f.MakeDv(QStringLiteral("b.avi")).isEmpty());
    ASSERT_TRUE(testsupport::WriteWholeFile(f.Path("a.scn"), "scenes of a"));
    ASSERT_TRUE(testsupport::WriteWholeFile(f.Path("a.srt"), "subtitles of a"));
    ASSERT_TRUE(testsupport::WriteWholeFile(f.Path("b.srt"), "subtitles of b"));
    f.Open({"a.avi", "b.avi"});
    f.Select({"a.avi", "b.avi"});
    // One Yes to all answers both renames, so only the first is asked.
    f.user.answers = {kAnswerYesToAll};
    const auto before = f.Snapshot();
    f.Run(QStringLiteral("Renommer"));

    const QString x = QStringLiteral("video'20210605_14.30.00");
    EXPECT_EQ(f.user.questions, QStringList(QStringLiteral("Do you want to rename a.avi to ") + f.Path(x + ".avi") +
                                            QStringLiteral(" ?") + kSeveralRenameLine));
    // a takes the name first, so b gets "_1" because that name is already used.
    EXPECT_EQ(Names(f.ListNames()), (x + ".avi " + x + "_1.avi").toStdString());
    const auto after = f.Snapshot();
    // Companions with the video's base name move with it: a has .scn and .srt, b only .srt, making
    // five files in all.
    const std::pair<const char *, QString> moves[] = {
        {"a.avi", x + ".avi"}, {"a.scn", x + ".scn"}, {"a.srt", x + ".srt"}, {"b.avi", x + "_1.avi"},
        {"b.srt", x + "_1.srt"}};
    ASSERT_EQ(after.size(), std::size(moves));
    for (const auto &[from, to] : moves)
        EXPECT_EQ(after.at(to).content, before.at(from).content) << from;
}

TEST(RenameCommands, NothingMovesWithoutAYes)
{
    TableFixture f;
    ASSERT_FALSE(f.MakeDv(QStringLiteral("trip_ntsc.avi")).isEmpty());
    // trip.avi is on disk but not in the list, and it still blocks the plain shortened name.
    ASSERT_FALSE(f.MakeDv(QStringLiteral("trip.avi")).isEmpty());
    f.Open({"trip_ntsc.avi"});
    f.Select({"trip_ntsc.avi"});
    f.user.answers = {kAnswerNo};
    const auto before = f.Snapshot();
    f.Run(QStringLiteral("PurgerNom"));
    EXPECT_EQ(f.user.questions, QStringList("Do you want to rename trip_ntsc.avi to " + f.Path("trip_1.avi") + " ?"))
        << "trip.avi is there already";
    // Answering No leaves the disk exactly as it was.
    EXPECT_TRUE(TableFixture::Changed(before, f.Snapshot()).isEmpty());
    EXPECT_EQ(Names(f.ListNames()), "trip_ntsc.avi");
}

// The folders of the path are no suffix: a video whose folder holds "_" stays in
// its folder, and one without a suffix of its own is not offered at all.
TEST(RenameCommands, ShorteningKeepsTheVideoInItsFolder)
{
    TableFixture f;
    ASSERT_TRUE(QDir(f.dir.path()).mkpath(QStringLiteral("holiday_2007")));
    ASSERT_FALSE(f.MakeDv(QStringLiteral("holiday_2007/001.avi")).isEmpty());
    ASSERT_FALSE(f.MakeDv(QStringLiteral("holiday_2007/002_type2.avi")).isEmpty());
    ASSERT_TRUE(testsupport::WriteWholeFile(f.Path("holiday_2007/001.scn"), "scenes"));
    f.Open({"holiday_2007/001.avi", "holiday_2007/002_type2.avi"});
    // Items are selected by file name alone, without the folder.
    f.Select({"001.avi", "002_type2.avi"});
    f.user.answers = {kAnswerYesToAll};
    const auto before = f.Snapshot();
    f.Run(QStringLiteral("PurgerNom"));
    EXPECT_EQ(f.user.questions, QStringList("Do you want to rename 002_type2.avi to " +
                                            f.Path("holiday_2007/002.avi") + " ?" + kSeveralRenameLine));
    // Only 002 changes. 001.avi has no suffix of its own, so neither it nor its .scn is touched.
    EXPECT_EQ(TableFixture::Changed(before, f.Snapshot()),
              (QStringList{"holiday_2007/002.avi", "holiday_2007/002_type2.avi"}));
    EXPECT_FALSE(QFileInfo::exists(f.Path("holiday.avi")));
    EXPECT_NE(f.Item("holiday_2007/001.avi"), nullptr);
    EXPECT_NE(f.Item("holiday_2007/002.avi"), nullptr);

    // clip.avi is there: clip_1.avi would only come back to its own name.
    ASSERT_FALSE(f.MakeDv(QStringLiteral("clip.avi")).isEmpty());
    ASSERT_FALSE(f.MakeDv(QStringLiteral("clip_1.avi")).isEmpty());
    f.Open({"clip_1.avi"});
    f.Select({"clip_1.avi"});
    f.user.questions.clear();
    // The command still starts. It simply finds nothing to offer.
    EXPECT_EQ(f.Run(QStringLiteral("PurgerNom")), TCommandEngine::RunResult::Started);
    EXPECT_TRUE(f.user.questions.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(f.Path("clip_1.avi")));
    EXPECT_FALSE(QFileInfo::exists(f.Path("clip_2.avi")));
}

TEST(RenameCommands, ARenameTheDiskRefusesLeavesTheItemItsName)
{
    TableFixture f;
    ASSERT_FALSE(f.MakeDv(QStringLiteral("a.avi")).isEmpty());
    f.Open({"a.avi"});
    f.Select({"a.avi"});
    // The rename then fails on disk. The list keeps the old name and no error is shown.
    ASSERT_TRUE(QFile::remove(f.Path("a.avi")));  // gone since the list read it
    f.Run(QStringLiteral("AjouterDatecode"));
    EXPECT_EQ(Names(f.ListNames()), "a.avi");
    EXPECT_TRUE(f.user.errors.isEmpty());
}

TEST(DateFichier, SetsTheModificationTimeToTheShiftedDatecode)
{
    TableFixture f;
    ASSERT_FALSE(f.MakeDv(QStringLiteral("a.avi")).isEmpty());
    ASSERT_FALSE(f.MakeDv(QStringLiteral("b.avi")).isEmpty());
    // Per the assertion below, "--gap 20" yields a file with no datecode.
    ASSERT_FALSE(f.MakeDv(QStringLiteral("gap.avi"), {.plan = {"--gap", "20"}}).isEmpty());
    f.Open({"a.avi", "b.avi", "gap.avi"});
    TaviFichier *a = f.Item("a.avi");
    a->displayTimeDifference = 2.0 / 24;
    // datecode + 2.0 / 24 is the recording time plus two hours, so 14:30 becomes 16:30.
    const TDateTime shifted = a->datecode + a->displayTimeDifference;
    const QString question = FileDatesQuestion("a.avi", a->created, a->modified, shifted);
    f.Select({"a.avi", "b.avi", "gap.avi"});
    // The Yes goes to a.avi and the No to b.avi. gap.avi is never asked about.
    f.user.answers = {kAnswerYes, kAnswerNo};
    const auto before = f.Snapshot();
    f.Run(QStringLiteral("DateFichier"));

    ASSERT_EQ(f.user.questions.size(), 2) << "gap.avi has no datecode and is not asked about";
    EXPECT_EQ(f.user.questions[0], question + kSeveralFilesLine);
    EXPECT_TRUE(question.startsWith("Do you really want to modify the dates of the file 'a.avi'\r\n\r\n"
                                    "Old creation date: "));
    EXPECT_EQ(Names(TableFixture::Changed(before, f.Snapshot())), "a.avi");
    EXPECT_EQ(testsupport::ReadWholeFile(f.Path("a.avi")), before.at("a.avi").content);
    // stat -c %Y prints the modification time in seconds since the epoch.
    const auto stat = testsupport::Run("stat", {"-c", "%Y", f.Path("a.avi")});
    ASSERT_EQ(stat.exitCode, 0);
    EXPECT_EQ(stat.out.trimmed().toLongLong(), QDateTimeFromDateTime(shifted).toSecsSinceEpoch());
    EXPECT_EQ(QDateTimeFromDateTime(shifted).time().hour(), 16);
    EXPECT_EQ(f.released, QStringList(f.Path("a.avi")));
    // The tolerance of 1.0 / 86400 is one second, since these times are counted in days.
    EXPECT_NEAR(f.Item("a.avi")->modified, shifted, 1.0 / 86400) << "the item was read again";
}
