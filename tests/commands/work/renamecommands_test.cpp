// The names the rename commands give from what a video records, the companions
// that follow the video, and the file dates set from the datecode.
#include "commands/work/nametemplates.h"
#include "base/localtime.h"
#include "commands/table/tablefixture.h"

#include "support/testsupport.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The paragraph added to the rename question when several videos are selected; the single-video
// cases below expect the question without it.
const QString kSeveralRenameLine = QStringLiteral("\r\nIf you answer \"All\", then no more confirmation will be requested.");

}  // namespace

TEST(RenameCommands, NamesFromTheTemplates)
{
    // One rename per case: the command to run, the video made under that name, the preference
    // changes, the name expected afterwards, and the display time difference given to the item.
    struct Case {
        const char *command;
        const char *file;
        std::function<void(Preferences &)> set;
        const char *expected;
        // Counted in days: 2.0 / 24 is two hours, which turns the datecode 14:30:00 of the third
        // case into 16:30:00.
        double timeDifference = 0;
    };
    const auto none = [](Preferences &) {};
    // The cases also pin the templates. For holiday.avi, %F gave holiday and %E gave .avi. A
    // custom datecode format has its slashes and colons turned into underscores and dots. Percent
    // signs already in a video's name are left as they are, as the last two cases check.
    const Case cases[] = {
        {"AjouterDatecode", "holiday.avi", none, "holiday_05.06.2021_14.30.00.avi"},
        {"AjouterDatecode", "holiday.avi", [](Preferences &p) { p.datecodeBefore = true; },
         "05.06.2021_14.30.00_holiday.avi"},
        {"AjouterDatecode", "holiday.avi", none, "holiday_05.06.2021_16.30.00.avi", 2.0 / 24},
        {"AjouterDatecode", "holiday.avi", [](Preferences &p) { p.formatAddDatecode = "dd/mm/yyyy hh:nn"; },
         "holiday_05_06_2021 14.30.avi"},
        {"AjouterTimecode", "holiday.avi", none, "holiday_00.10.00.00.avi"},
        {"AjouterTimecode", "holiday.avi", [](Preferences &p) { p.timcodeBefore = true; },
         "00.10.00.00_holiday.avi"},
        {"Renommer", "holiday.avi", none, "video'20210605_14.30.00.avi"},
        {"Renommer", "holiday.avi", [](Preferences &p) { p.templateRename = "%F-%c%E"; }, "holiday-dvsd.avi"},
        {"PurgerNom", "trip_ntsc_type2.avi", none, "trip.avi"},
        {"PurgerNom", "clip_(+1days).avi", none, "clip.avi"},
        {"AjouterDatecode", "50%Day.avi", none, "50%Day_05.06.2021_14.30.00.avi"},
        {"Renommer", "50%D%F.avi", [](Preferences &p) { p.templateRename = "%F %D%E"; },
         "50%D%F 20210605_14.30.00.avi"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.expected);
        // A new fixture per case, so preferences one case changes never reach the next.
        TableFixture f;
        c.set(f.preferences);
        ASSERT_FALSE(f.makeDv(c.file).isEmpty());
        f.open({c.file});
        // The difference is set on the item after it is opened and before the command runs, so the
        // name is built from the shifted datecode.
        f.item(c.file)->displayTimeDifference = c.timeDifference;
        f.select({c.file});
        // The bytes are read before the rename so that the renamed file can be checked to hold the
        // same content, not a new video.
        const QByteArray content = testsupport::readWholeFile(f.path(c.file));
        f.run(QString::fromLatin1(c.command));
        // Exactly one question; it names the old file by its name alone and the new one by its
        // full path.
        EXPECT_EQ(f.user.questions, QStringList(QStringLiteral("Do you want to rename ") + c.file +
                                                QStringLiteral(" to ") + f.path(c.expected) + QStringLiteral(" ?")));
        EXPECT_EQ(names(f.listNames()), c.expected);
        EXPECT_EQ(testsupport::readWholeFile(f.path(c.expected)), content);
        // The old name must be gone: the file is moved, not copied.
        EXPECT_FALSE(QFileInfo::exists(f.path(c.file)));
        ASSERT_NE(f.item(c.expected), nullptr);
        // The list's item follows the file, so its path is the new one.
        EXPECT_EQ(f.item(c.expected)->path, f.path(c.expected));
    }
}

TEST(RenameCommands, TheSecondOfTwoEqualNamesGetsACounterAndTheCompanionsFollow)
{
    TableFixture f;
    ASSERT_FALSE(f.makeDv(QStringLiteral("a.avi")).isEmpty());
    ASSERT_FALSE(f.makeDv(QStringLiteral("b.avi")).isEmpty());
    ASSERT_TRUE(testsupport::writeWholeFile(f.path("a.scn"), "scenes of a"));
    ASSERT_TRUE(testsupport::writeWholeFile(f.path("a.srt"), "subtitles of a"));
    ASSERT_TRUE(testsupport::writeWholeFile(f.path("b.srt"), "subtitles of b"));
    // Both videos get the same name from the default template; the second, b.avi, takes the
    // counter _1.
    f.open({"a.avi", "b.avi"});
    f.select({"a.avi", "b.avi"});
    // With yes to all, only the first rename is asked, and that question carries the
    // several-videos paragraph.
    f.user.answers = {kAnswerYesToAll};
    // Snapshots are keyed by the path relative to the fixture's folder, which the lookups below
    // rely on.
    const auto before = f.snapshot();
    f.run(QStringLiteral("Renommer"));

    const QString x = QStringLiteral("video'20210605_14.30.00");
    EXPECT_EQ(f.user.questions, QStringList(QStringLiteral("Do you want to rename a.avi to ") + f.path(x + ".avi") +
                                            QStringLiteral(" ?") + kSeveralRenameLine));
    EXPECT_EQ(names(f.listNames()), (x + ".avi " + x + "_1.avi").toStdString());
    const auto after = f.snapshot();
    // Each companion, .scn or .srt, takes the stem of its video's new name, counter included.
    // a.scn has no counterpart for b, so b brings only its .srt.
    const std::pair<const char *, QString> moves[] = {
        {"a.avi", x + ".avi"}, {"a.scn", x + ".scn"}, {"a.srt", x + ".srt"}, {"b.avi", x + "_1.avi"},
        {"b.srt", x + "_1.srt"}};
    // Five files after the run: nothing is left under an old name, and nothing else is created.
    ASSERT_EQ(after.size(), std::size(moves));
    for (const auto &[from, to] : moves)
        EXPECT_EQ(after.at(to).content, before.at(from).content) << from;
}

TEST(RenameCommands, NothingMovesWithoutAYes)
{
    TableFixture f;
    // trip_ntsc.avi would shorten to trip.avi, which is already there, so the name offered is
    // trip_1.avi.
    ASSERT_FALSE(f.makeDv(QStringLiteral("trip_ntsc.avi")).isEmpty());
    ASSERT_FALSE(f.makeDv(QStringLiteral("trip.avi")).isEmpty());
    f.open({"trip_ntsc.avi"});
    f.select({"trip_ntsc.avi"});
    f.user.answers = {kAnswerNo};
    const auto before = f.snapshot();
    f.run(QStringLiteral("PurgerNom"));
    EXPECT_EQ(f.user.questions, QStringList("Do you want to rename trip_ntsc.avi to " + f.path("trip_1.avi") + " ?"))
        << "trip.avi is there already";
    // An empty list of changes means no file was added, removed or altered by the refused rename.
    EXPECT_TRUE(TableFixture::changed(before, f.snapshot()).isEmpty());
    EXPECT_EQ(names(f.listNames()), "trip_ntsc.avi");
}

// The folders of the path are no suffix: a video whose folder holds "_" stays in
// its folder, and one without a suffix of its own is not offered at all.
TEST(RenameCommands, ShorteningKeepsTheVideoInItsFolder)
{
    TableFixture f;
    // The folder's own name holds "_", which would shorten to holiday if the folders were read as
    // part of the name.
    ASSERT_TRUE(QDir(f.dir.path()).mkpath(QStringLiteral("holiday_2007")));
    ASSERT_FALSE(f.makeDv(QStringLiteral("holiday_2007/001.avi")).isEmpty());
    ASSERT_FALSE(f.makeDv(QStringLiteral("holiday_2007/002_type2.avi")).isEmpty());
    ASSERT_TRUE(testsupport::writeWholeFile(f.path("holiday_2007/001.scn"), "scenes"));
    f.open({"holiday_2007/001.avi", "holiday_2007/002_type2.avi"});
    // Items are selected by their file names, without the folder.
    f.select({"001.avi", "002_type2.avi"});
    f.user.answers = {kAnswerYesToAll};
    const auto before = f.snapshot();
    // 001.avi has no suffix, so only 002_type2.avi is asked about, and 001.scn stays where it is.
    f.run(QStringLiteral("PurgerNom"));
    EXPECT_EQ(f.user.questions, QStringList("Do you want to rename 002_type2.avi to " +
                                            f.path("holiday_2007/002.avi") + " ?" + kSeveralRenameLine));
    // The changes list both the new path and the old one that disappeared.
    EXPECT_EQ(TableFixture::changed(before, f.snapshot()),
              (QStringList{"holiday_2007/002.avi", "holiday_2007/002_type2.avi"}));
    EXPECT_FALSE(QFileInfo::exists(f.path("holiday.avi")));
    EXPECT_NE(f.item("holiday_2007/001.avi"), nullptr);
    EXPECT_NE(f.item("holiday_2007/002.avi"), nullptr);

    // clip.avi is there: clip_1.avi would only come back to its own name.
    ASSERT_FALSE(f.makeDv(QStringLiteral("clip.avi")).isEmpty());
    // With clip.avi there, shortening clip_1.avi gives clip.avi, which is taken, and the counter
    // then gives clip_1.avi, its own name. So no question is asked and no clip_2.avi appears.
    ASSERT_FALSE(f.makeDv(QStringLiteral("clip_1.avi")).isEmpty());
    f.open({"clip_1.avi"});
    f.select({"clip_1.avi"});
    f.user.questions.clear();
    // The command still counts as started: having nothing to rename is not an error.
    EXPECT_EQ(f.run(QStringLiteral("PurgerNom")), CommandEngine::RunResult::Started);
    EXPECT_TRUE(f.user.questions.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(f.path("clip_1.avi")));
    EXPECT_FALSE(QFileInfo::exists(f.path("clip_2.avi")));
}

TEST(RenameCommands, ARenameTheDiskRefusesLeavesTheItemItsName)
{
    TableFixture f;
    ASSERT_FALSE(f.makeDv(QStringLiteral("a.avi")).isEmpty());
    f.open({"a.avi"});
    f.select({"a.avi"});
    ASSERT_TRUE(QFile::remove(f.path("a.avi")));  // gone since the list read it
    f.run(QStringLiteral("AjouterDatecode"));
    // The disk refused the rename, so the item keeps its old name and exactly one error is shown.
    EXPECT_EQ(names(f.listNames()), "a.avi");
    ASSERT_EQ(f.user.errors.size(), 1);
    EXPECT_TRUE(f.user.errors[0].startsWith(f.path("a.avi") + QStringLiteral(" could not be renamed to ")))
        << f.user.errors[0].toStdString();
}

TEST(SetFileDate, ADateTheDiskRefusesIsReported)
{
    TableFixture f;
    ASSERT_FALSE(f.makeDv(QStringLiteral("a.avi")).isEmpty());
    f.open({"a.avi"});
    f.select({"a.avi"});
    ASSERT_TRUE(QFile::remove(f.path("a.avi")));
    // Setting dates on a file removed after it was opened gives one error naming its full path.
    f.run(QStringLiteral("DateFichier"));
    EXPECT_EQ(f.user.errors, QStringList(QStringLiteral("The dates of ") + f.path("a.avi") +
                                         QStringLiteral(" could not be changed.")));
}

TEST(SetFileDate, SetsTheModificationTimeToTheShiftedDatecode)
{
    TableFixture f;
    ASSERT_FALSE(f.makeDv(QStringLiteral("a.avi")).isEmpty());
    ASSERT_FALSE(f.makeDv(QStringLiteral("b.avi")).isEmpty());
    ASSERT_FALSE(f.makeDv(QStringLiteral("gap.avi"), {.plan = {"--gap", "20"}}).isEmpty());
    f.open({"a.avi", "b.avi", "gap.avi"});
    VideoItem *a = f.item("a.avi");
    // Two hours in days: the datecode at 14:30 becomes 16:30, the hour checked below.
    a->displayTimeDifference = 2.0 / 24;
    const DateTime shifted = a->datecode + a->displayTimeDifference;
    // The expected question is built from the dates read at open, before the run reads the item
    // again.
    const QString question = fileDatesQuestion("a.avi", a->created, a->modified, shifted);
    f.select({"a.avi", "b.avi", "gap.avi"});
    // Yes for a.avi, No for b.avi, so only a.avi may change.
    f.user.answers = {kAnswerYes, kAnswerNo};
    const auto before = f.snapshot();
    f.run(QStringLiteral("DateFichier"));

    ASSERT_EQ(f.user.questions.size(), 2) << "gap.avi has no datecode and is not asked about";
    EXPECT_EQ(f.user.questions[0], question + kSeveralFilesLine);
    EXPECT_TRUE(question.startsWith("Do you really want to modify the dates of the file 'a.avi'\r\n\r\n"
                                    "Old creation date: "));
    EXPECT_EQ(names(TableFixture::changed(before, f.snapshot())), "a.avi");
    // Only the dates change; the bytes stay the same.
    EXPECT_EQ(testsupport::readWholeFile(f.path("a.avi")), before.at("a.avi").content);
    // stat -c %Y prints the modification time in seconds since the epoch, which is compared with
    // the shifted datecode turned into a QDateTime.
    const auto stat = testsupport::run("stat", {"-c", "%Y", f.path("a.avi")});
    ASSERT_EQ(stat.exitCode, 0);
    EXPECT_EQ(stat.out.trimmed().toLongLong(), qDateTimeFromDateTime(shifted).toSecsSinceEpoch());
    EXPECT_EQ(qDateTimeFromDateTime(shifted).time().hour(), 16);
    EXPECT_EQ(f.released, QStringList(f.path("a.avi")));
    // A tolerance of one second, written in days.
    EXPECT_NEAR(f.item("a.avi")->modified, shifted, 1.0 / 86400) << "the item was read again";
}
