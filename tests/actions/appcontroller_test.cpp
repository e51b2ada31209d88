// The application controller: actions, scripts and commands working together on
// the real file list, as the window or the batch runner drives them.
#include "actions/appcontroller.h"

#include "commands/engine/command.h"
#include "commands/engine/userinterface.h"
#include "files/item/videoitem.h"
#include "files/list/playlist.h"
#include "support/rawdvfiles.h"
#include "support/testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace {

// Answers Yes to every question and records each message in one list, in call order, with a prefix
// naming its kind; progress calls are ignored.
struct RecordingUser final : UserInterface {
    Answer ask(const QString &question, bool) override
    {
        log << QStringLiteral("ask ") + question;
        return kAnswerYes;
    }
    void showError(const QString &message) override { log << QStringLiteral("error ") + message; }
    void showInformation(const QString &message) override { log << QStringLiteral("info ") + message; }
    void showStatus(const QString &message, StatusRole role) override
    {
        // The role is written as its number, so expected strings such as "status 0 Ready" or
        // "status 2 Analysing ..." depend on the order of the role's enumerators.
        log << QStringLiteral("status %1 %2").arg(static_cast<int>(role)).arg(message);
    }
    void startProgress(int) override {}
    void setProgress(int) override {}
    void endProgress() override {}
    void showSkipped(const QString &message) override { log << QStringLiteral("skipped ") + message; }
    QStringList log;
};

// Makes a DV AVI with the project's helper program. A failing run is reported with its error
// output, but the path is still returned, so the test goes on and fails later on the missing file.
QString makeDv(const QString &path)
{
    const auto made = testsupport::run(testsupport::ourProgram(QStringLiteral("morvik-mkdv")),
                                       {"--out", path, "--recording", "2021-06-05 14:30:00,00:10:00:00,10"});
    EXPECT_EQ(made.exitCode, 0) << made.err.constData();
    return path;
}

// Fixed name, so a second call in one directory overwrites the first script.
QString writeScript(const QTemporaryDir &dir, const QString &text)
{
    const QString path = dir.filePath(QStringLiteral("script.txt"));
    testsupport::writeWholeFile(path, text.toUtf8());
    return path;
}

// The list's item names, in list order.
QStringList names(FileList &list)
{
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        names << list.item(i)->name;
    return names;
}

// A playlist of some of the list's files, written as "Save the list as..." writes it.
bool savePlaylistOf(AppController &app, const QString &file, const QStringList &paths)
{
    // A second controller with its own recording user opens the files and writes the playlist, so
    // app's list is left as it is. The result is also false when app's list is empty.
    RecordingUser user;
    AppController other(user);
    other.list().openFiles(paths);
    other.list().waitForScans();
    return savePlaylist(other.list(), file).ok && app.list().count() > 0;
}

}  // namespace

TEST(AppController, ScriptOpensAFolderWaitsForTheScanAndSelects)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("videos/deeper")));
    makeDv(dir.filePath(QStringLiteral("videos/b.avi")));
    makeDv(dir.filePath(QStringLiteral("videos/deeper/a.avi")));
    testsupport::writeWholeFile(dir.filePath(QStringLiteral("videos/notes.txt")), "not a video");
    RecordingUser user;
    AppController app(user);
    // The folder path is quoted so a blank in the temporary path cannot cut the value. "selectall"
    // must wait for the scan, or it would select fewer than two files.
    app.script().runScriptFile(writeScript(dir, QStringLiteral("openfolder \"%1\"\nselectall\n").arg(dir.filePath("videos"))));
    // The subfolder is scanned and the text file is left out.
    EXPECT_EQ(names(app.list()), (QStringList{"a.avi", "b.avi"}));
    EXPECT_EQ(app.list().selectedCount(), 2);
    EXPECT_FALSE(app.params().commandRunning());
    // The scan reports the folder it enters with role 2, and the run ends with a status of role 0.
    EXPECT_TRUE(user.log.contains(QStringLiteral("status 2 Analysing ") + dir.filePath("videos/deeper/")));
    EXPECT_EQ(user.log.last(), QStringLiteral("status 0 Ready"));
}

TEST(AppController, CommandsShowTheirMessagesAndCarryTheTimeDifference)
{
    QTemporaryDir dir;
    const QString a = makeDv(dir.filePath(QStringLiteral("a.avi")));
    RecordingUser user;
    AppController app(user);
    app.list().openFiles({a});
    app.list().waitForScans();
    ASSERT_EQ(app.list().count(), 1);
    app.list().selectAll(true);

    // A command on the selected files whose start message shows the file name and whose error
    // message shows the full path, as the expected log lines show.
    FastCommand shift;
    shift.scope = FileScope::Selection;
    shift.startMessage = QStringLiteral("Shifting %s");
    shift.errorMessage = QStringLiteral("Could not shift %s");
    // Stores its first parameter through the engine's synchronize, then throws, so one run tests
    // both the value reaching the file and the error path.
    shift.onExecution = [&](ListItem *, const QStringList &params, CommandEngine &ce, int) {
        ce.synchronize([&] { app.pendingTimeDifference = params.value(0).toDouble(); });
        throw std::runtime_error("and then it failed");
    };
    SimpleAction *action = &app.actions().super<ActionId::AddTimeDifference>();
    app.bindCommand(*action, shift, true);
    // The command reads this parameter when it runs. 0.0625 of a day is 1.5 hours, shown below as
    // "0 days 01h 30m 00s".
    app.params().paramList = QStringList{QStringLiteral("0.0625")};
    action->onExecute();
    EXPECT_TRUE(app.params().commandRunning()) << "set when the run is accepted";
    // Waits until the engine is idle; the flag is clear afterwards even though the run failed.
    app.engine().waitForIdle(-1);
    EXPECT_FALSE(app.params().commandRunning());

    const auto *item = dynamic_cast<const VideoItem *>(app.list().item(0).get());
    ASSERT_NE(item, nullptr);
    // The time difference reached the item although the command threw after setting it.
    EXPECT_DOUBLE_EQ(item->displayTimeDifference, 0.0625);
    EXPECT_EQ(item->displayTimeDifferenceText, QStringLiteral("0 days 01h 30m 00s"));
    EXPECT_TRUE(user.log.contains(QStringLiteral("status 1 Shifting a.avi")));
    // The error joins the command's message, a newline, the exception text, a carriage return and
    // the note that the file was aborted.
    EXPECT_TRUE(user.log.contains(QStringLiteral("error Could not shift ") + a +
                                  QStringLiteral("\nand then it failed\rThe current file has been aborted.")));
    EXPECT_EQ(user.log.last(), QStringLiteral("status 0 Ready"));
}

TEST(AppController, AbortAllClearsCommandRunningAtOnceAndQuitEndsTheRun)
{
    RecordingUser user;
    AppController app(user);
    int quits = 0;
    app.onQuit = [&] { ++quits; };
    app.params().setCommandRunning(true);
    // Abort all clears the flag at once, without waiting for any run to end.
    app.actions().action(ActionId::AbortAll).execute();
    EXPECT_FALSE(app.params().commandRunning());
    // "/sd" sorts by datecode and records it in the preferences; "/qt" quits, and quit is carried
    // out once.
    app.switchText().runCommandLine({QStringLiteral("/sd"), QStringLiteral("/qt")});
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(app.list().sortIndex(), sortDatecode());
    EXPECT_EQ(app.preferences.sortIndex, sortDatecode().name);
}

TEST(AppController, TheListOfTheLastSessionComesBackUnlessTheCommandLineNamesOne)
{
    QTemporaryDir dir;
    const QString a = makeDv(dir.filePath(QStringLiteral("a.avi")));
    const QString b = makeDv(dir.filePath(QStringLiteral("b.avi")));
    // Points the preferences' folder into the temporary directory for this test; the variable is
    // unset at its end.
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const QString other = dir.filePath(QStringLiteral("other.txt"));
    {
        RecordingUser user;
        AppController app(user);
        app.loadAndApplyPreferences();
        // With this storage mode, shutdown saves the preferences, which the second block reads
        // back.
        app.storageMode = StorageMode::kRegistry;
        app.preferences.saveListWhenQuit = true;
        app.preferences.folderForPlaylists = dir.path();
        app.applyPreferences();
        app.list().openFiles({a, b});
        app.list().waitForScans();
        // other.txt names only a, for the third block.
        ASSERT_TRUE(savePlaylistOf(app, other, {a}));
        // With saveListWhenQuit set, shutdown writes the list as playlist.txt in
        // folderForPlaylists.
        app.shutdown(true);
    }
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("playlist.txt"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("config/Quenlor/Morvik.ini"))));
    {
        RecordingUser user;
        AppController app(user);
        app.loadAndApplyPreferences();
        EXPECT_TRUE(app.preferences.saveListWhenQuit) << "the preferences were saved";
        // An empty command line restores the saved list, with a status of role 2.
        app.runCommandLine({});
        app.list().waitForScans();
        EXPECT_EQ(names(app.list()), (QStringList{"a.avi", "b.avi"}));
        EXPECT_TRUE(user.log.contains(QStringLiteral("status 2 Restoring the files from the previous session")));
    }
    {
        RecordingUser user;
        AppController app(user);
        app.loadAndApplyPreferences();
        // A playlist named on the command line replaces the restore.
        app.runCommandLine({other});
        app.list().waitForScans();
        EXPECT_EQ(names(app.list()), QStringList{"a.avi"}) << "a playlist on the command line replaces the restore";
    }
    qunsetenv("XDG_CONFIG_HOME");
}

// "Save the list" writes under any name; "Open a playlist" reads back what it wrote,
// adds a video or a folder named to it, and says so of a file that is no playlist.
TEST(AppController, APlaylistOpensWhateverItsExtension)
{
    QTemporaryDir dir;
    const QString a = makeDv(dir.filePath(QStringLiteral("a.avi")));
    const QString b = makeDv(dir.filePath(QStringLiteral("b.avi")));
    const QString saved = dir.filePath(QStringLiteral("list.lst"));
    {
        RecordingUser user;
        AppController app(user);
        // "/s=" saves the list that the two bare file arguments just opened.
        app.switchText().runCommandLine({a, b, QStringLiteral("/s=") + saved});
        ASSERT_TRUE(QFile::exists(saved));
    }
    const QString scenes = dir.filePath(QStringLiteral("a.scn"));
    // A scenes file, not a text one, for the refused case.
    ASSERT_TRUE(testsupport::writeWholeFile(scenes, QByteArray("\x63\x26\x01\x00\x04\x00\x00\x00\xFF\xFF", 10)));
    // Each argument runs alone on a fresh controller. A playlist opens with or without "/u=",
    // whatever its extension, and the scenes file gives the error and an empty list. A video opens
    // itself, and the folder gives its two videos, not the list or scenes file in it.
    struct Case {
        QString argument;
        QStringList listed;
        bool error;
    } const cases[] = {
        {QStringLiteral("/u=") + saved, {"a.avi", "b.avi"}, false},
        {saved, {"a.avi", "b.avi"}, false},
        {QStringLiteral("/u=") + scenes, {}, true},
        {a, {"a.avi"}, false},
        {dir.path(), {"a.avi", "b.avi"}, false},
    };
    for (const Case &c : cases) {
        RecordingUser user;
        AppController app(user);
        app.switchText().runCommandLine({c.argument});
        app.list().waitForScans();
        EXPECT_EQ(names(app.list()), c.listed) << qPrintable(c.argument);
        const QString error = QStringLiteral("error The file ") + scenes +
                              QStringLiteral(" is not a playlist: a playlist is a text file naming one video per line.");
        // The error must appear for the scenes file and be absent in every other case.
        EXPECT_EQ(user.log.contains(error), c.error) << qPrintable(c.argument);
    }
}

// The toggle sets the preference that is saved at exit, as the option does.
TEST(AppController, SelectingOpenedFilesIsRemembered)
{
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    // Each pass toggles with "/so" and saves at shutdown. The first pass starts from false and
    // gives true, the second loads true and gives false, and a fresh controller must read back
    // each value.
    for (const bool select : {true, false}) {
        {
            RecordingUser user;
            AppController app(user);
            app.loadAndApplyPreferences();
            app.storageMode = StorageMode::kRegistry;
            app.switchText().runCommandLine({QStringLiteral("/so")});
            EXPECT_EQ(app.list().selectOpened, select);
            EXPECT_EQ(app.preferences.selectWhenOpening, select);
            app.shutdown(true);
        }
        RecordingUser user;
        AppController app(user);
        app.loadAndApplyPreferences();
        EXPECT_EQ(app.preferences.selectWhenOpening, select);
        EXPECT_EQ(app.list().selectOpened, select);
    }
    qunsetenv("XDG_CONFIG_HOME");
}

// "Select the files when opened" from the menu is the option of the same name, saved at exit.
TEST(AppController, SelectWhenOpenedFollowsThePreference)
{
    RecordingUser user;
    AppController app(user);
    // The action starts unchecked here, as no preferences are loaded, and each execution flips the
    // preference and the list's flag together.
    Action *select = &app.actions().action(ActionId::SelectOpenedFiles);
    select->execute();
    EXPECT_TRUE(app.preferences.selectWhenOpening);
    EXPECT_TRUE(app.list().selectOpened);
    select->execute();
    EXPECT_FALSE(app.preferences.selectWhenOpening);
    EXPECT_FALSE(app.list().selectOpened);
}

// Actions are bound by identifier: every action the controller carries out has its
// handlers once it is made, and each command action starts the command its name says.
TEST(AppController, EveryCoreActionIsBoundAndEachCommandActionStartsItsCommand)
{
    RecordingUser user;
    AppController app(user);
    // Every identifier from 0 to kActionCount - 1 is checked, so a new action is covered without
    // changing the test.
    for (size_t i = 0; i < kActionCount; ++i) {
        const auto id = static_cast<ActionId>(i);
        Action &action = app.actions().action(id);
        SCOPED_TRACE(action.name().toStdString());
        const std::optional<CommandId> command = ActionList::commandOf(id);
        EXPECT_EQ(command.has_value(), action.name().startsWith(QStringLiteral("cc")));
        // The two tables are written apart: the command an action's row names is the one
        // its name ("cc" + command name) says.
        if (command) {
            // After "cc", the action's name must equal the command's name, ignoring case, so
            // renaming one means renaming the other.
            EXPECT_EQ(action.name().mid(2).compare(app.table().command(*command).name, Qt::CaseInsensitive), 0)
                << app.table().command(*command).name.toStdString();
        }
        // Only actions hosted by the core are checked for handlers.
        if (ActionList::hostOf(id) != ActionHost::kCore)
            continue;
        // A toggle needs both handlers; any other action needs an execution handler.
        if (auto *toggle = dynamic_cast<ToggleAction *>(&action)) {
            EXPECT_TRUE(toggle->onTrueExecute && toggle->onFalseExecute);
        } else {
            EXPECT_TRUE(action.executionHandler());
        }
    }
}

// A command that applies to none of the files says why, for each of them; one that
// applies to some tells of the others.
TEST(AppController, ACommandSaysWhyItLeavesAFileOut)
{
    QTemporaryDir dir;
    const QString dv = makeDv(dir.filePath(QStringLiteral("clip.avi")));
    // A text file with a video's extension, so only its content keeps it out.
    const QString text = dir.filePath(QStringLiteral("notes.avi"));
    testsupport::writeWholeFile(text, "not a video");
    RecordingUser user;
    AppController app(user);
    app.list().openFiles({dv, text});
    app.list().waitForScans();
    user.log.clear();
    app.list().selectAll(true);
    // The DV file made above is not of type 1 and the text holds no DV, so no file applies. Each
    // file gets a skipped line, and one error lists both reasons one per line, with the abort note
    // after a carriage return.
    app.actions().action(ActionId::ConvertToType2).execute();
    app.engine().waitForIdle(-1);
    EXPECT_TRUE(user.log.contains(QStringLiteral("skipped Convert in type 2 does not apply to ") + dv +
                                  QStringLiteral(": it is not of DV type 1.")))
        << user.log.join(u'|').toStdString();
    EXPECT_TRUE(user.log.contains(QStringLiteral("error Convert in type 2 applies to none of the files:\n") + dv +
                                  QStringLiteral(": it is not of DV type 1.\n") + text +
                                  QStringLiteral(": it holds no DV video.\rThe current file has been aborted.")))
        << user.log.join(u'|').toStdString();

    user.log.clear();
    app.list().selectAll(true);
    // Scenes by datecode takes the DV file, so only the text file is skipped, no error is shown
    // and the scenes file is written beside the clip with its base name.
    app.actions().action(ActionId::ScenesByDatecode).execute();
    app.engine().waitForIdle(-1);
    EXPECT_TRUE(user.log.contains(QStringLiteral("skipped Create a scn file by datecode does not apply to ") + text +
                                  QStringLiteral(": it holds no DV video.")));
    EXPECT_FALSE(user.log.join(u'|').contains(QStringLiteral("error "))) << "the DV file was taken";
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("clip.scn"))));
}

// Raw DV files (.dv, .dif, in any letter case) are videos to the folder scan and to a
// drop, beside AVIs; other files are not.
TEST(AppController, FolderScansAndDropsTakeRawDvFiles)
{
    // The raw DV copies are written with ffmpeg.
    REQUIRE_TOOL("ffmpeg");
    QTemporaryDir dir;
    const QString avi = makeDv(dir.filePath(QStringLiteral("clip.avi")));
    // Raw copies of the same video, one with a lower-case .dv and one with an upper-case .DIF
    // extension.
    for (const char *name : {"clip.dv", "CLIP2.DIF"})
        ASSERT_TRUE(testsupport::writeRawDv(testsupport::RawDvWriter::FfmpegCopy, avi, dir.filePath(QLatin1String(name))));
    testsupport::writeWholeFile(dir.filePath(QStringLiteral("notes.txt")), "text");
    RecordingUser user;
    AppController app(user);
    app.list().openFolder(dir.path());
    app.list().waitForScans();
    // The AVI and both raw files, with the text file left out.
    EXPECT_EQ(app.list().count(), 3);

    // empty() clears the list here; it is not a test for emptiness.
    app.list().empty();
    app.list().dropFiles({dir.filePath(QStringLiteral("clip.dv")), dir.filePath(QStringLiteral("CLIP2.DIF"))});
    app.list().waitForScans();
    ASSERT_EQ(app.list().count(), 2);
    const auto *item = dynamic_cast<const VideoItem *>(app.list().item(0).get());
    ASSERT_NE(item, nullptr);
    // A dropped raw file is read as a raw DV container, not as an AVI.
    EXPECT_EQ(item->container, ContainerKind::RawDv);
    EXPECT_FALSE(user.log.join(u'|').contains(QStringLiteral("error "))) << user.log.join(u'|').toStdString();
}

TEST(AppController, ANameThatOpensNothingIsReported)
{
    QTemporaryDir dir;
    const QString dv = makeDv(dir.filePath(QStringLiteral("clip.avi")));
    testsupport::writeWholeFile(dir.filePath(QStringLiteral("notes.txt")), "text");
    RecordingUser user;
    AppController app(user);
    // A missing file, a text file, one video, a folder and a pattern that matches nothing.
    app.list().openFiles({dir.filePath(QStringLiteral("missing.avi")), dir.filePath(QStringLiteral("notes.txt")), dv,
                          dir.path(), dir.filePath(QStringLiteral("*.mov"))});
    app.list().waitForScans();
    // Only the video opens. Each other name gives one error, in the order the names were given,
    // and the folder is reported rather than scanned.
    EXPECT_EQ(app.list().count(), 1);
    const QStringList errors = user.log.filter(QStringLiteral("error "));
    EXPECT_EQ(errors, (QStringList{"error " + dir.filePath("missing.avi") + ": the file does not exist",
                                   "error " + dir.filePath("notes.txt") + ": it is not an AVI or DV file",
                                   "error " + dir.path() + ": it is a folder",
                                   "error " + dir.filePath("*.mov") + ": no file matches it"}));
}
