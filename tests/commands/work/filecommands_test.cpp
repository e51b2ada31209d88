// The table's commands on whole files and on the list: the trash, the companion
// files, the programs started with a file, the time difference and the list
// commands, run through the engine over the real file list.
#include "base/formatsettings.h"
#include "commands/table/destinations.h"
#include "commands/table/tablefixture.h"
#include "scenes/scnfile.h"
#include "shell/mimeassociations.h"
#include "shell/privatedesktop.h"

#include "support/eventwaits.h"
#include "support/testsupport.h"
#include "support/urlcatcher.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A program that appends its arguments, one a line, to a file.
QString argumentRecorder(const TableFixture &f, const QString &log)
{
    // The script lives in the data home rather than the folder, so folder snapshots taken around a
    // run are not changed by it.
    const QString script = f.dataHome.filePath(QStringLiteral("record.sh"));
    // Each argument goes on a line of its own and is appended, so a path with a space stays one
    // line and two runs of the program add up in the same log.
    EXPECT_TRUE(testsupport::writeWholeFile(
        script, QByteArray("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '") + log.toUtf8() + "'\n"));
    // Owner execute permission is what lets the command start the script directly.
    QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return script;
}

QStringList linesOf(const QString &path)
{
    // The final newline would otherwise give an empty last entry.
    return QString::fromUtf8(testsupport::readWholeFile(path)).split(u'\n', Qt::SkipEmptyParts);
}

}  // namespace

TEST(FileCommands, DeleteTheFilesSendsEachAnsweredFileToTheTrash)
{
    TableFixture f;
    for (const char *name : {"a.avi", "b.avi", "c.avi"})
        ASSERT_FALSE(f.makeDv(QString::fromLatin1(name)).isEmpty());
    f.open({"a.avi", "b.avi", "c.avi"});
    f.select({"a.avi", "b.avi"});
    // Answers are used in the order the questions come: yes for a.avi, no for b.avi; c.avi is not
    // selected and is not asked about.
    f.user.answers = {kAnswerYes, kAnswerNo};
    const auto before = f.snapshot();
    ASSERT_EQ(f.run(QStringLiteral("SupprimerFichier")), CommandEngine::RunResult::Started);

    // Both questions carry the several-files line because two files are selected.
    EXPECT_EQ(f.user.questions, QStringList({deleteFileQuestion("a.avi") + kSeveralFilesLine,
                                             deleteFileQuestion("b.avi") + kSeveralFilesLine}));
    // Only a.avi differs, and it differs by having left the folder; b.avi is untouched.
    EXPECT_EQ(names(TableFixture::changed(before, f.snapshot())), "a.avi");
    EXPECT_EQ(testsupport::readWholeFile(f.trashFiles() + "/a.avi"), before.at("a.avi").content);
    const QString info = QString::fromUtf8(testsupport::readWholeFile(f.trashInfo() + "/a.avi.trashinfo"));
    EXPECT_TRUE(info.startsWith(QStringLiteral("[Trash Info]\n"))) << info.toStdString();
    // The trash info holds the original path percent-encoded with its slashes kept, as the
    // freedesktop trash format writes it.
    EXPECT_TRUE(info.contains(QStringLiteral("\nPath=") +
                              QString::fromUtf8(QUrl::toPercentEncoding(f.path("a.avi"), "/")) + u'\n'))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("\nDeletionDate="))) << info.toStdString();
    // The trashed file leaves the list; the one answered no stays.
    EXPECT_EQ(names(f.listNames()), "b.avi c.avi");
}

TEST(FileCommands, AFileTheTrashRefusesStaysInTheList)
{
    TableFixture f;
    ASSERT_FALSE(f.makeDv(QStringLiteral("a.avi")).isEmpty());
    f.open({"a.avi"});
    f.select({"a.avi"});
    // A data home that is a file: no trash can be made there.
    const QString notAFolder = f.dataHome.filePath(QStringLiteral("file"));
    ASSERT_TRUE(testsupport::writeWholeFile(notAFolder, "x"));
    // Set after the fixture has set its own value; the fixture's destructor still restores the
    // value from before the test.
    qputenv("XDG_DATA_HOME", notAFolder.toUtf8());
    f.run(QStringLiteral("SupprimerFichier"));
    EXPECT_TRUE(QFileInfo::exists(f.path("a.avi")));
    EXPECT_EQ(names(f.listNames()), "a.avi");
    EXPECT_EQ(f.user.errors, QStringList(f.path("a.avi") + QStringLiteral(" could not be moved to the trash.")))
        << "the failure reaches the user";
}

TEST(FileCommands, DeletingACompanionTrashesItAloneAndReloadsTheVideo)
{
    struct Case {
        const char *command;
        const char *companion;
        const char *kept;
        // A pointer to the item flag the case checks, so one loop tests both the scn and the srt
        // companion.
        bool VideoItem::*flag;
        const char *status;
    };
    const Case cases[] = {
        {"SupprimerScn", "clip.scn", "clip.srt", &VideoItem::hasScn, "Deleting the scn file of clip.avi"},
        {"SupprimerSrt", "clip.srt", "clip.scn", &VideoItem::hasSrt, "Deleting the srt file of clip.avi"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        TableFixture f;
        ASSERT_FALSE(f.makeDv(QStringLiteral("clip.avi")).isEmpty());
        ASSERT_FALSE(f.makeDv(QStringLiteral("other.avi")).isEmpty());
        {
            ScnWriter scenes(f.path("clip.avi"));
            // The writer's scope ends before the list is opened, so the scn file is on disk when
            // the scan reads it.
            scenes.writeScene(Scene(0, 20));
        }
        ASSERT_TRUE(testsupport::writeWholeFile(f.path("clip.srt"), "1\r\n00:00:00,000 --> 00:00:00,800\r\nx\r\n"));
        f.open({"clip.avi", "other.avi"});
        // The flag must be set by the scan for the later check that it was cleared to mean
        // anything.
        ASSERT_TRUE(f.item("clip.avi")->*c.flag);
        f.select({"clip.avi", "other.avi"});
        const auto before = f.snapshot();
        f.run(QString::fromLatin1(c.command));

        EXPECT_EQ(f.user.questions, QStringList(deleteFileQuestion(c.companion) + kSeveralFilesLine))
            << "other.avi has no companion and is not asked about";
        // Only the companion left the folder; the video and the other companion are not touched.
        EXPECT_EQ(names(TableFixture::changed(before, f.snapshot())), c.companion);
        EXPECT_TRUE(QFileInfo::exists(f.trashFiles() + QStringLiteral("/") + QString::fromLatin1(c.companion)));
        EXPECT_TRUE(QFileInfo::exists(f.path(c.kept)));
        ASSERT_NE(f.item("clip.avi"), nullptr);
        // The flag is false only if the item was read again after the companion left.
        EXPECT_FALSE(f.item("clip.avi")->*c.flag) << "the item was read again";
        EXPECT_EQ(f.user.statuses, QStringList(QString::fromLatin1(c.status)));
        EXPECT_TRUE(f.user.errors.isEmpty());
    }
}

TEST(FileCommands, ACompanionTheTrashRefusesIsReported)
{
    TableFixture f;
    ASSERT_FALSE(f.makeDv(QStringLiteral("clip.avi")).isEmpty());
    ASSERT_TRUE(testsupport::writeWholeFile(f.path("clip.srt"), "1\r\n"));
    f.open({"clip.avi"});
    f.select({"clip.avi"});
    // The item still flags an srt file, so the command tries to trash a file that is no longer
    // there.
    ASSERT_TRUE(QFile::remove(f.path("clip.srt")));  // gone since the list read it
    f.run(QStringLiteral("SupprimerSrt"));
    ASSERT_EQ(f.user.errors.size(), 1);
    EXPECT_TRUE(f.user.errors.first().startsWith(
        QStringLiteral("An error occured while deleting the srt file of ") + f.path("clip.avi")));
}

TEST(FileCommands, ProgramsReceiveThePathAsOneArgument)
{
    TableFixture f;
    ASSERT_FALSE(f.makeDv(QStringLiteral("a.avi")).isEmpty());
    ASSERT_FALSE(f.makeDv(QStringLiteral("b c.avi")).isEmpty());
    f.open({"a.avi", "b c.avi"});
    struct Case {
        const char *command;
        std::function<void(Preferences &, const QString &program)> set;
        QStringList expected;
    };
    const QString a = f.path("a.avi");
    const QString bc = f.path("b c.avi");
    // Pelnix puts "+F=" before each path only when loadPelnix is set; otherwise, like F3 and F4,
    // it passes each path bare.
    const Case cases[] = {
        {"OpenFichierF3", [](Preferences &p, const QString &program) { p.fileF3 = program; }, {a, bc}},
        {"OpenFichierF4", [](Preferences &p, const QString &program) { p.fileF4 = program; }, {a, bc}},
        {"Pelnix",
         [](Preferences &p, const QString &program) {
             p.pelnixFile = program;
             p.loadPelnix = true;
         },
         {"+F=" + a, "+F=" + bc}},
        {"Pelnix",
         [](Preferences &p, const QString &program) {
             p.pelnixFile = program;
             p.loadPelnix = false;
         },
         {a, bc}},
    };
    int run = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        const QString log = f.dataHome.filePath(QStringLiteral("run%1.log").arg(++run));
        // Preferences are reset for each case, so only the program the case sets is configured;
        // the context reads them at each run.
        f.preferences = Preferences();
        c.set(f.preferences, argumentRecorder(f, log));
        f.select({"a.avi", "b c.avi"});
        const auto before = f.snapshot();
        f.run(QString::fromLatin1(c.command));
        // Events are served until the log has both paths, since the recorder writes to the log on
        // its own.
        EXPECT_TRUE(testsupport::serveEventsUntilFileChanges(log, [&] { return linesOf(log).size() >= 2; }));
        QStringList lines = linesOf(log);
        // Sorted, so the check does not depend on which file's program wrote first.
        lines.sort();
        EXPECT_EQ(lines, c.expected);
        EXPECT_TRUE(f.user.questions.isEmpty());
        // The log is in the data home, so an unchanged folder shows the programs wrote nothing
        // next to the videos.
        EXPECT_TRUE(TableFixture::changed(before, f.snapshot()).isEmpty());
    }
}

// The file manager is looked for on a bus that leads nowhere, so the folder goes to
// the desktop's handler of file addresses.
TEST(FileCommands, ParentFolderAndDefaultPlayerHandTheFileToTheDesktop)
{
    REQUIRE_TOOL("xdg-mime");
    TableFixture f;
    const PrivateDesktop desktop;
    desktop.installPlayer();
    const bool hadBus = qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray savedBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    // Points the session bus at a socket that does not exist; the earlier value or its absence is
    // put back at the end.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + f.dataHome.filePath("no-bus").toUtf8());
    ASSERT_FALSE(f.makeDv(QStringLiteral("a.avi")).isEmpty());
    ASSERT_FALSE(f.makeDv(QStringLiteral("b.avi")).isEmpty());
    f.open({"a.avi", "b.avi"});
    f.focus(QStringLiteral("b.avi"));
    const UrlCatcher catcher;
    f.run(QStringLiteral("DefaultPlayer"));
    f.run(QStringLiteral("DossierParent"));
    EXPECT_TRUE(testsupport::serveEventsUntil([&] { return catcher.urls.size() >= 2; }));
    // The player gets the focused file and the parent-folder command gets the folder holding it,
    // in the order the two commands ran.
    EXPECT_EQ(catcher.urls, QList<QUrl>({QUrl::fromLocalFile(f.path("b.avi")), QUrl::fromLocalFile(f.dir.path())}));
    if (hadBus)
        qputenv("DBUS_SESSION_BUS_ADDRESS", savedBus);
    else
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

// F5 never hands a video back to this program, and says why.
TEST(FileCommands, DefaultPlayerThatIsThisProgramIsRefusedWithTheReason)
{
    REQUIRE_TOOL("xdg-mime");
    TableFixture f;
    const PrivateDesktop desktop;
    // Makes this program the desktop's handler of AVI files, the case F5 must refuse.
    desktop.installProgram("morvik.desktop", {kAviMimeType});
    ASSERT_FALSE(f.makeDv(QStringLiteral("a.avi")).isEmpty());
    f.open({"a.avi"});
    f.focus(QStringLiteral("a.avi"));
    const UrlCatcher catcher;
    f.run(QStringLiteral("DefaultPlayer"));
    ASSERT_EQ(f.user.errors.size(), 1);
    EXPECT_TRUE(f.user.errors.first().contains(QStringLiteral(
        "a.avi was not opened: Morvik is itself the default program for files of the type video/x-msvideo.")))
        << qPrintable(f.user.errors.first());
    EXPECT_TRUE(catcher.urls.isEmpty());
}

TEST(FileCommands, AddATimeDifferenceSetsItOnEachSelectedItemOnly)
{
    TableFixture f;
    for (const char *name : {"a.avi", "b.avi", "c.avi"})
        ASSERT_FALSE(f.makeDv(QString::fromLatin1(name)).isEmpty());
    f.open({"a.avi", "b.avi", "c.avi"});
    f.select({"a.avi", "c.avi"});
    // Written with the current decimal separator, for example "0,5" where the separator is a
    // comma, so the command's number parsing accepts it.
    const QString half = QStringLiteral("0") + currentFormatSettings().decimalSeparator + QStringLiteral("5");
    const auto before = f.snapshot();
    f.run(QStringLiteral("DecalageHoraire"), {half});
    EXPECT_DOUBLE_EQ(f.item("a.avi")->displayTimeDifference, 0.5);
    EXPECT_DOUBLE_EQ(f.item("b.avi")->displayTimeDifference, 0);
    EXPECT_DOUBLE_EQ(f.item("c.avi")->displayTimeDifference, 0.5);
    EXPECT_TRUE(f.user.questions.isEmpty());
    EXPECT_TRUE(TableFixture::changed(before, f.snapshot()).isEmpty()) << "no file is touched";

    f.select({"b.avi"});
    // Text that is not a number gives a difference of 0, not an error or a question.
    f.run(QStringLiteral("DecalageHoraire"), {QStringLiteral("twelve hours")});
    EXPECT_DOUBLE_EQ(f.item("b.avi")->displayTimeDifference, 0) << "no number reads as 0";
}

TEST(FileCommands, ListCommandsGoThroughTheContext)
{
    TableFixture f;
    ASSERT_FALSE(f.makeDv(QStringLiteral("a.avi")).isEmpty());
    ASSERT_FALSE(f.makeDv(QStringLiteral("b.avi")).isEmpty());
    f.open({"a.avi", "b.avi"});
    f.focus(QStringLiteral("b.avi"));
    const auto before = f.snapshot();
    f.run(QStringLiteral("RiffHeader"));
    EXPECT_EQ(f.riffReports, QStringList(f.path("b.avi")));
    // tCmd2 starts but leaves both files in the list.
    EXPECT_EQ(f.run(QStringLiteral("tCmd2")), CommandEngine::RunResult::Started);
    EXPECT_EQ(f.list.count(), 2);
    f.run(QStringLiteral("ViderListe"));
    EXPECT_EQ(f.list.count(), 0);
    EXPECT_TRUE(TableFixture::changed(before, f.snapshot()).isEmpty());

    // Without a program around them they do nothing.
    TableFixture bare;
    // A default context replaces the recording one before the first run builds the table, so the
    // table gets no callbacks at all.
    bare.context = ActionContext();
    ASSERT_FALSE(bare.makeDv(QStringLiteral("a.avi")).isEmpty());
    bare.open({"a.avi"});
    bare.focus(QStringLiteral("a.avi"));
    bare.run(QStringLiteral("RiffHeader"));
    bare.run(QStringLiteral("ViderListe"));
    // With no emptyList callback the list keeps its file.
    EXPECT_EQ(bare.list.count(), 1);
}
