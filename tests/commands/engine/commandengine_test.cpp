// The command engine's run loop: which files it takes, the answers, aborts, the
// events and the list updates, driven through the command kinds.
#include "commands/engine/command.h"
#include "commands/engine/enginetestsupport.h"

#include "support/testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>

namespace {

// Five rows, a to e at indexes 0 to 4, so row numbers in the tests map to letters: row 3 is d.avi.
const QStringList kFive = {"/v/a.avi", "/v/b.avi", "/v/c.avi", "/v/d.avi", "/v/e.avi"};

// Gives the file name with its extension, e.g. "/v/b.avi" gives "b.avi"; tests that use baseName
// drop ".avi" instead.
QString nameOf(ListItem *f) { return QFileInfo(f->path).fileName(); }

// A fast command that records the files it ran on.
struct Recorded {
    FastCommand cmd;
    QStringList ran;
    std::atomic<int> executing{0};

    // Each pass appends "name.pass" to ran, e.g. "a.avi.1" for the first pass on a.avi, or "-.1"
    // when the engine passes no file, as FileScope::None does.
    explicit Recorded(FileScope scope)
    {
        cmd.scope = scope;
        cmd.onExecution = [this](ListItem *f, const QStringList &, CommandEngine &, int passNumber) {
            ran << (f ? nameOf(f) : QStringLiteral("-")) + QStringLiteral(".%1").arg(passNumber);
        };
    }
};

}  // namespace

// Each of four refusals happens before any run starts, so no event is recorded, no callback runs
// and the list is never disabled.
TEST(CommandEngine, RefusedStartsDoNothingAtAll)
{
    EngineFixture fixture({"/v/a.avi", "/v/b.avi"});
    Recorded selected(FileScope::Selection);
    EXPECT_EQ(fixture.run(selected.cmd), CommandEngine::RunResult::Refused) << "nothing selected";

    Recorded single(FileScope::Single);
    // The fixture focuses row 0 when it is built, so focus is cleared here to leave a Single
    // command with no file to take.
    fixture.list.setFocusedIndex(-1);
    EXPECT_EQ(fixture.run(single.cmd), CommandEngine::RunResult::Refused) << "no focused file";

    Recorded conditioned(FileScope::All);
    conditioned.cmd.onCommandCondition = [](CommandEngine &) { return false; };
    EXPECT_EQ(fixture.run(conditioned.cmd), CommandEngine::RunResult::Refused);

    // An All command over an empty list has no file to take, which refuses it just as an empty
    // selection does.
    EngineFixture empty({});
    Recorded all(FileScope::All);
    EXPECT_EQ(empty.run(all.cmd), CommandEngine::RunResult::Refused);

    // setEnabled records every call in enabledHistory, so an empty history shows that no refusal
    // disabled the list.
    EXPECT_TRUE(fixture.events.isEmpty());
    EXPECT_TRUE(fixture.list.enabledHistory.empty());
    EXPECT_TRUE(selected.ran.isEmpty() && single.ran.isEmpty() && conditioned.ran.isEmpty() && all.ran.isEmpty());
}

// FileScope::None calls onExecution with a null file; the events show only start, the start
// message and end, with no file or done event.
TEST(CommandEngine, CommandWithoutFilesRunsOnceWithoutFileEvents)
{
    EngineFixture fixture({"/v/a.avi"});
    Recorded none(FileScope::None);
    none.cmd.startMessage = QStringLiteral("Working");
    EXPECT_EQ(fixture.run(none.cmd), CommandEngine::RunResult::Started);
    EXPECT_EQ(none.ran, QStringList{"-.1"});
    EXPECT_EQ(fixture.events, (QStringList{"start", "msg Working", "end"}));

    // passCount repeats the pass: 3 gives pass numbers 1, 2 and 3, all on the same null file.
    none.cmd.passCount = 3;
    none.ran.clear();
    fixture.run(none.cmd);
    EXPECT_EQ(none.ran, (QStringList{"-.1", "-.2", "-.3"}));
}

TEST(CommandEngine, SelectedFilesAreTakenInOrderAndSelectedAgainAsTheyRun)
{
    EngineFixture fixture(kFive);
    // select marks rows 1, 3 and 4 whatever the order given; the run takes them in row order, b,
    // d, e.
    fixture.list.select({3, 1, 4});
    Recorded selected(FileScope::Selection);
    selected.cmd.updateDisplay = UpdateDisplay::EachFile;
    std::vector<std::vector<int>> selectionAtEachFile;
    // Replaces the recorder so it can copy the selection as each file runs; synchronize reads the
    // list on the engine's thread, so the copy sees what the engine has set so far.
    selected.cmd.onExecution = [&](ListItem *f, const QStringList &, CommandEngine &, int) {
        selected.ran << nameOf(f);
        fixture.engine.synchronize([&] { selectionAtEachFile.push_back(fixture.list.selectedRows()); });
    };
    ASSERT_EQ(fixture.run(selected.cmd), CommandEngine::RunResult::Started);
    EXPECT_EQ(fixture.engine.fileCount, 3);
    EXPECT_EQ(selected.ran, (QStringList{"b.avi", "d.avi", "e.avi"}));
    // At the first file only row 1 is selected, so the run clears the selection and reselects each
    // file as it begins, growing it by one row per file.
    EXPECT_EQ(selectionAtEachFile, (std::vector<std::vector<int>>{{1}, {1, 3}, {1, 3, 4}}));
    // The list is disabled once at the start and enabled once at the end; EachFile gives one
    // active-file refresh per file, three here.
    EXPECT_EQ(fixture.list.enabledHistory, (std::vector<bool>{false, true}));
    EXPECT_EQ(fixture.list.activeRefreshes, 3);
    EXPECT_EQ(fixture.events, (QStringList{"start", "file b.avi.1", "done b.avi.1", "file d.avi.1", "done d.avi.1",
                                           "file e.avi.1", "done e.avi.1", "end"}));
}

TEST(CommandEngine, AllFilesAndFileConditions)
{
    EngineFixture fixture(kFive);
    fixture.list.select({0});
    Recorded all(FileScope::All);
    all.cmd.updateDisplay = UpdateDisplay::AtEnd;
    // The second flag set to false leaves c.avi out of the run; the first flag is left as given.
    all.cmd.onFileCondition = [](ListItem *f, bool &, bool &enabled) {
        enabled = nameOf(f) != QStringLiteral("c.avi");
    };
    fixture.run(all.cmd);
    EXPECT_EQ(all.ran, (QStringList{"a.avi.1", "b.avi.1", "d.avi.1", "e.avi.1"}));
    // Row 0 was selected before the run; afterwards exactly the rows that ran are selected, so c
    // at row 2 is not.
    EXPECT_EQ(fixture.list.selectedRows(), (std::vector<int>{0, 1, 3, 4}));
    // AtEnd refreshes the active file and the counts once each, after the last file, not per file.
    EXPECT_EQ(fixture.list.activeRefreshes, 1);
    EXPECT_EQ(fixture.list.countRefreshes, 1);
    EXPECT_TRUE(fixture.list.enabled);
}

// Verification fails for every file but d; the answers come from the script.
TEST(CommandEngine, AnswersDecideWhichFailingPassesRun)
{
    // One script per case: the answers fed to the user, the base names expected to run, and how
    // many questions should be asked.
    struct Case {
        const char *name;
        std::vector<Answer> answers;
        QStringList ran;
        int questions;
    } const cases[] = {
        {"yes, no, yes", {kAnswerYes, kAnswerNo, kAnswerYes, kAnswerYes}, {"a", "c", "d", "e"}, 4},
        {"cancel first", {kAnswerCancel}, {}, 1},
        {"no to all", {kAnswerYes, kAnswerNoToAll}, {"a", "d"}, 2},
        {"yes to all", {kAnswerNo, kAnswerYesToAll}, {"b", "c", "d", "e"}, 2},
    };
    for (const Case &c : cases) {
        EngineFixture fixture(kFive);
        Recorded all(FileScope::All);
        // Records base names, so the expected lists read "a" rather than "a.avi.1".
        all.cmd.onExecution = [&](ListItem *f, const QStringList &, CommandEngine &, int) {
            all.ran << QFileInfo(f->path).baseName();
        };
        all.cmd.onFileVerification = [](ListItem *f, const QStringList &, CommandEngine &, int) {
            return nameOf(f) == QStringLiteral("d.avi");
        };
        all.cmd.onFileConFirmation = [](ListItem *f, const QStringList &, CommandEngine &, int) {
            return QStringLiteral("Process ") + nameOf(f) + QStringLiteral("?");
        };
        // Once the script is spent, ScriptedUser answers Yes to every further question.
        fixture.user.answers.assign(c.answers.begin(), c.answers.end());
        fixture.run(all.cmd);
        EXPECT_EQ(all.ran, c.ran) << c.name;
        EXPECT_EQ(fixture.user.questions.size(), c.questions) << c.name;
        EXPECT_EQ(fixture.events.last(), QStringLiteral("end")) << c.name;
        EXPECT_TRUE(fixture.list.enabled) << c.name;
    }
}

TEST(CommandEngine, QuestionTextsForOneAndSeveralFiles)
{
    // Each file gets an existing ".out" destination, so the overwrite command asks before each;
    // the custom command asks because its verification always fails.
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.avi"));
    const QString b = dir.filePath(QStringLiteral("b.avi"));
    testsupport::writeWholeFile(a + QStringLiteral(".out"), "x");
    testsupport::writeWholeFile(b + QStringLiteral(".out"), "x");

    FileCommand overwrite;
    overwrite.scope = FileScope::Selection;
    // The destination is the source path plus ".out", which exists, so the overwrite question is
    // asked.
    overwrite.onDestination = [](ListItem *f, const QStringList &, int) {
        return f->path + QStringLiteral(".out");
    };
    Command custom;
    custom.scope = FileScope::Selection;
    custom.onFileVerification = [](ListItem *, const QStringList &, CommandEngine &, int) { return false; };
    custom.onFileConFirmation = [](ListItem *, const QStringList &, CommandEngine &, int) {
        return QStringLiteral("Continue?");
    };

    EngineFixture one({a, b});
    one.list.select({0});
    one.run(overwrite);
    // select only sets flags, so row 0 must be cleared by hand or the custom run would take both
    // rows and ask twice.
    one.list.setSelected(0, false);
    one.list.select({1});
    one.run(custom);
    // With one file the overwrite question ends at the path, with no "?" and no note on "All", and
    // the custom text comes exactly as returned.
    EXPECT_EQ(one.user.questions,
              (QStringList{QStringLiteral("Do you really want to delete the existing file ") + a + ".out",
                           QStringLiteral("Continue?")}));
    EXPECT_EQ(one.user.severalFlags, (std::vector<bool>{false, false}));

    EngineFixture several({a, b});
    // Four No answers: two for the overwrite run and two for the custom one, so no file runs in
    // either.
    several.user.answers = {kAnswerNo, kAnswerNo, kAnswerNo, kAnswerNo};
    several.list.select({0, 1});
    several.run(overwrite);
    // The run leaves selected only the files it ran, and none ran after the No answers, so both
    // rows are selected again.
    several.list.select({0, 1});
    several.run(custom);
    ASSERT_EQ(several.user.questions.size(), 4);
    // With several files the overwrite question gains "?" and a note on the "All" answer, joined
    // by "\r\n".
    EXPECT_EQ(several.user.questions[0], QStringLiteral("Do you really want to delete the existing file ") + a +
                                             ".out?\r\nIf you answer \"All\", then no more confirmation will be requested");
    // The custom question gets a different note, which names "Yes to all" and "No to all".
    EXPECT_EQ(several.user.questions[2],
              QStringLiteral("Continue?\r\nIf you answer \"Yes to all\" or \"No to all\", no more confirmation will "
                             "be requested."));
    EXPECT_EQ(several.user.severalFlags, (std::vector<bool>{true, true, true, true}));
}

// Without onFileConFirmation a failing verification asks nothing: all five files run and the
// engine's answer reads kAnswerYesToAll, as if that had been given.
TEST(CommandEngine, WithoutAQuestionAFailingVerificationRunsAsAfterYesToAll)
{
    EngineFixture fixture(kFive);
    Recorded all(FileScope::All);
    all.cmd.onFileVerification = [](ListItem *, const QStringList &, CommandEngine &, int) {
        return false;
    };
    fixture.run(all.cmd);
    EXPECT_EQ(all.ran.size(), 5);
    EXPECT_TRUE(fixture.user.questions.isEmpty());
    EXPECT_EQ(fixture.engine.answer, kAnswerYesToAll);
}

// "Abort" during the second file: a pass that polls (as a graph does) stops, one
// that cannot be stopped finishes; either way the run goes on with the third file,
// and a message names the second.
TEST(CommandEngine, AbortStopsTheFileInProgressAndTheRunGoesOn)
{
    // Runs the same scenario once with a pass that checks isAborted after the abort and once with
    // one that does not; the outcome differs only in the message.
    for (const bool polling : {true, false}) {
        SCOPED_TRACE(polling ? "polling" : "not polling");
        EngineFixture fixture(kFive);
        Recorded all(FileScope::All);
        QStringList stopped;
        all.cmd.onExecution = [&](ListItem *f, const QStringList &, CommandEngine &ce, int) {
            all.ran << nameOf(f);
            // The abort must not carry into the next file: if c.avi's pass saw it at its start,
            // "c.avi at once" would land in stopped and the check below would fail.
            if (ce.isAborted())
                stopped << nameOf(f) + QStringLiteral(" at once");
            if (nameOf(f) != QStringLiteral("b.avi"))
                return;
            // The abort is asked through synchronize, on the engine's thread; a pass that polls
            // afterwards sees isAborted at once.
            ce.synchronize([&] { ce.abort(); });
            if (polling && ce.isAborted())
                stopped << nameOf(f);
        };
        fixture.run(all.cmd);
        EXPECT_EQ(all.ran, (QStringList{"a.avi", "b.avi", "c.avi", "d.avi", "e.avi"}));
        EXPECT_EQ(stopped, polling ? QStringList("b.avi") : QStringList());
        // The message depends on whether the pass called isAborted after the abort: "has been
        // aborted" if it polled, "could not be stopped and has been completed" if not.
        EXPECT_EQ(fixture.user.informations,
                  QStringList(polling ? "The work on b.avi has been aborted."
                                      : "The work on b.avi could not be stopped and has been completed."));
        // value() returns an empty string out of range, so a missing info event makes the checks
        // below fail rather than read outside the list.
        const qsizetype info = fixture.events.indexOf(QStringLiteral("info ") + fixture.user.informations.value(0));
        // The information event sits between b's done event and c's file event.
        EXPECT_EQ(fixture.events.value(info - 1), QStringLiteral("done b.avi.1")) << "the message ends the file";
        EXPECT_EQ(fixture.events.value(info + 1), QStringLiteral("file c.avi.1"));
        EXPECT_TRUE(fixture.user.errors.isEmpty());
    }
}

TEST(CommandEngine, AbortAllEndsTheRunAfterTheFileInProgress)
{
    EngineFixture fixture(kFive);
    Recorded all(FileScope::All);
    // abortAll from b's pass lets that pass finish, and then no later file starts.
    all.cmd.onExecution = [&](ListItem *f, const QStringList &, CommandEngine &ce, int) {
        all.ran << nameOf(f);
        if (nameOf(f) == QStringLiteral("b.avi"))
            ce.synchronize([&] { ce.abortAll(); });
    };
    fixture.run(all.cmd);
    EXPECT_EQ(all.ran, (QStringList{"a.avi", "b.avi"}));
    // The message says the command stopped after b and that b's pass could not be stopped, since
    // it never polled.
    EXPECT_EQ(fixture.user.informations,
              QStringList("The command has been aborted after the work on b.avi, which could not be stopped."));
    EXPECT_EQ(fixture.events.last(), QStringLiteral("end"));
}

// "Abort" during the second of five scenes of a file: that scene stops, the later
// ones are not begun, and the next files run whole.
TEST(CommandEngine, AbortDuringScenePassesEndsTheFilesPasses)
{
    EngineFixture fixture({"/v/a.avi", "/v/b.avi", "/v/c.avi"});
    Command scenes;
    scenes.scope = FileScope::All;
    QStringList passes;
    // The pass count is raised to 5 during the first pass and is read again for later passes and
    // later files, so b and c run five passes each.
    scenes.onExecution = [&](ListItem *f, const QStringList &, CommandEngine &ce, int passNumber) {
        if (passNumber == 1)
            scenes.passCount = 5;
        QString pass = QStringLiteral("%1.%2").arg(QFileInfo(f->path).baseName()).arg(passNumber);
        // Aborting in a's second pass, which then polls, stops that pass; passes 3 to 5 of a never
        // begin.
        if (nameOf(f) == QStringLiteral("a.avi") && passNumber == 2) {
            ce.synchronize([&] { ce.abort(); });
            if (ce.isAborted())
                pass += QStringLiteral(" stopped");
        }
        passes << pass;
    };
    fixture.run(scenes);
    EXPECT_EQ(passes, (QStringList{"a.1", "a.2 stopped", "b.1", "b.2", "b.3", "b.4", "b.5", "c.1", "c.2", "c.3",
                                   "c.4", "c.5"}));
    // One message, for a only; b and c are untouched by the abort.
    EXPECT_EQ(fixture.user.informations, QStringList("The work on a.avi has been aborted."));
}

// An abort asked before a file's pass begins (while its question is shown) leaves
// the file untouched; the next file runs.
TEST(CommandEngine, AbortBeforeAPassBeginsSkipsThatFileOnly)
{
    EngineFixture fixture({"/v/a.avi", "/v/b.avi", "/v/c.avi"});
    Recorded all(FileScope::All);
    all.cmd.onFileVerification = [](ListItem *, const QStringList &, CommandEngine &, int) {
        return false;
    };
    // abort is called here while b's question text is built; b's pass is then never started.
    all.cmd.onFileConFirmation = [&](ListItem *f, const QStringList &, CommandEngine &ce, int) {
        if (nameOf(f) == QStringLiteral("b.avi"))
            ce.abort();
        return QStringLiteral("Go on with ") + nameOf(f) + QStringLiteral("?");
    };
    fixture.run(all.cmd);
    // The script is empty, so the questions for a, b and c are all answered Yes; b is skipped by
    // the abort alone, and no file event is sent for it.
    EXPECT_EQ(all.ran, (QStringList{"a.avi.1", "c.avi.1"}));
    EXPECT_FALSE(fixture.events.contains(QStringLiteral("file b.avi.1")));
    EXPECT_EQ(fixture.user.informations, QStringList("The work on b.avi has been aborted before it began."));
}

TEST(CommandEngine, ErrorsOfTheKinds)
{
    EngineFixture fixture({"/v/a.avi", "/v/b.avi", "/v/c.avi"});

    // A fast command reports the failure with its message and goes on.
    FastCommand fast;
    fast.scope = FileScope::All;
    // "%s" takes the file name in startMessage and the full path in errorMessage, as the events
    // below show: "Doing c.avi" and "Could not do /v/b.avi".
    fast.startMessage = QStringLiteral("Doing %s");
    fast.errorMessage = QStringLiteral("Could not do %s");
    QStringList ran;
    fast.onExecution = [&](ListItem *f, const QStringList &, CommandEngine &, int) {
        ran << nameOf(f);
        if (nameOf(f) == QStringLiteral("b.avi"))
            throw std::runtime_error("disk full");
    };
    fixture.run(fast);
    EXPECT_EQ(ran, (QStringList{"a.avi", "b.avi", "c.avi"}));
    // The error event joins the command's error message and the exception text with "\n"; the run
    // then goes on to c.
    EXPECT_TRUE(fixture.events.contains(QStringLiteral("error Could not do /v/b.avi\ndisk full")));
    EXPECT_TRUE(fixture.events.contains(QStringLiteral("msg Doing c.avi")));

    // A custom command's failure ends the loop with its reason; the end still comes.
    fixture.events.clear();
    Command custom;
    custom.scope = FileScope::All;
    ran.clear();
    // Same pass as the fast command, so b throws again; for this kind the exception stops the loop
    // before c.
    custom.onExecution = fast.onExecution;
    fixture.run(custom);
    EXPECT_EQ(ran, (QStringList{"a.avi", "b.avi"}));
    // The error event holds only the exception text; b gets no done event, but the end event still
    // comes.
    EXPECT_EQ(fixture.events,
              (QStringList{"start", "file a.avi.1", "done a.avi.1", "file b.avi.1", "error disk full", "end"}));
    EXPECT_TRUE(fixture.list.enabled);

    // A pass that reports a fatal error gets no end-of-file event; the next file runs.
    fixture.events.clear();
    Command fatal;
    fatal.scope = FileScope::All;
    // commandError with ErrorType::AllFailed from a's pass withholds a's done event, yet b still
    // runs to its done event.
    fatal.onExecution = [](ListItem *f, const QStringList &, CommandEngine &ce, int) {
        if (nameOf(f) == QStringLiteral("a.avi"))
            ce.commandError(QStringLiteral("fatal"), ErrorType::AllFailed);
    };
    fixture.run(fatal);
    EXPECT_FALSE(fixture.events.contains(QStringLiteral("done a.avi.1")));
    EXPECT_TRUE(fixture.events.contains(QStringLiteral("done b.avi.1")));
}

TEST(CommandEngine, AFileLeftOutIsToldOfAndACommandThatTakesNoneSaysWhy)
{
    EngineFixture fixture({"/v/a.avi", "/v/b.avi", "/v/c.avi"});
    Recorded some(FileScope::All);
    some.cmd.caption = QStringLiteral("Do it");
    // Only b.avi passes the condition; a and c are refused with the reason from onFileRefusal.
    some.cmd.onFileCondition = [](ListItem *f, bool &, bool &enabled) { enabled = nameOf(f) == "b.avi"; };
    some.cmd.onFileRefusal = [](ListItem *) { return QStringLiteral("it is not b"); };
    fixture.run(some.cmd);
    EXPECT_EQ(some.ran, QStringList("b.avi.1"));
    // Each skip event reads "caption does not apply to path: reason." and comes in list order
    // among the file events.
    EXPECT_EQ(fixture.events, (QStringList{"start", "skip Do it does not apply to /v/a.avi: it is not b.",
                                           "file b.avi.1", "done b.avi.1",
                                           "skip Do it does not apply to /v/c.avi: it is not b.", "end"}));

    fixture.events.clear();
    Recorded none(FileScope::All);
    none.cmd.caption = QStringLiteral("Do it");
    // With every file refused, one error lists each path with its reason, and b, whose reason is
    // empty, with only a full stop.
    none.cmd.onFileCondition = [](ListItem *, bool &, bool &enabled) { enabled = false; };
    none.cmd.onFileRefusal = [](ListItem *f) { return nameOf(f) == "b.avi" ? QString() : QStringLiteral("no"); };
    fixture.run(none.cmd);
    EXPECT_TRUE(none.ran.isEmpty());
    EXPECT_EQ(fixture.user.errors, QStringList("Do it applies to none of the files:\n/v/a.avi: no.\n/v/b.avi.\n/v/c.avi: no."));

    fixture.user.errors.clear();
    fixture.list.select({1});
    Recorded one(FileScope::Selection);
    one.cmd.caption = QStringLiteral("Do it");
    one.cmd.onFileCondition = none.cmd.onFileCondition;
    one.cmd.onFileRefusal = none.cmd.onFileRefusal;
    fixture.run(one.cmd);
    // With a single selected file the refusal is one line; b's empty reason leaves out the ":
    // reason" part.
    EXPECT_EQ(fixture.user.errors, QStringList("Do it does not apply to /v/b.avi."));
}

TEST(CommandEngine, FailuresOutsideThePassesAreReported)
{
    EngineFixture fixture({"/v/a.avi", "/v/b.avi"});
    Recorded aborting(FileScope::All);
    aborting.cmd.caption = QStringLiteral("Do it");
    // onAbort throws on every abort and each pass aborts, so the failure is reported once per
    // file.
    aborting.cmd.onAbort = [](CommandEngine &) { throw std::runtime_error("the device is busy"); };
    aborting.cmd.onExecution = [&](ListItem *f, const QStringList &, CommandEngine &ce, int) {
        aborting.ran << nameOf(f);
        ce.synchronize([&] { ce.abort(); });
    };
    fixture.run(aborting.cmd);
    // "Abort" stops one file: the run goes on with the next, whose abort fails too.
    EXPECT_EQ(aborting.ran, QStringList({"a.avi", "b.avi"}));
    // Each error is the caption, ": " and the exception text; the failing abort handler does not
    // end the run.
    EXPECT_EQ(fixture.user.errors, QStringList({"Do it: the device is busy", "Do it: the device is busy"}));

    // A rename the disk refuses leaves the item its name and says why.
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.avi"));
    testsupport::writeWholeFile(a, "a");
    EngineFixture renaming({a});
    RenameCommand rename;
    rename.scope = FileScope::Single;
    // The destination lies in a subdirectory that was never created, so the rename fails on the
    // disk.
    rename.onDestination = [&](ListItem *, const QStringList &, int) { return dir.filePath("no/z.avi"); };
    renaming.list.setFocusedIndex(0);
    renaming.run(rename);
    ASSERT_EQ(renaming.user.errors.size(), 1);
    // Only the start of the message is fixed; the reason after ": " is not checked.
    EXPECT_TRUE(renaming.user.errors[0].startsWith(a + QStringLiteral(" could not be renamed to ") + dir.filePath("no/z.avi") +
                                                   QStringLiteral(": ")))
        << renaming.user.errors[0].toStdString();
    // On failure the list keeps the old path and the source file stays where it was.
    EXPECT_EQ(renaming.list.paths(), QStringList(a));
    EXPECT_TRUE(QFile::exists(a));
}

// The wait for the end of a run, on the engine's thread, serves the worker's
// synchronised calls meanwhile; it ends at its limit while the run goes on, and as
// soon as the run ends, not at its limit.
TEST(CommandEngine, ASecondRunDuringARunIsRefusedAndTheWaitForItsEndServesTheWorker)
{
    // The limit is long enough that the check below fails only if the wait misses the end of the
    // run.
    constexpr int kBailOutMs = 60000;  // never a time being measured
    EngineFixture fixture({"/v/a.avi"});
    std::promise<void> release;
    Recorded slow(FileScope::All);
    slow.cmd.onExecution = [&](ListItem *, const QStringList &, CommandEngine &ce, int) {
        ce.commandMessage(QStringLiteral("held"));
        // The worker blocks here until set_value below, so the run is still going during the busy
        // and short-wait checks.
        release.get_future().wait();
    };
    Recorded other(FileScope::All);
    ASSERT_EQ(fixture.engine.runCommand(slow.cmd), CommandEngine::RunResult::Started);
    EXPECT_TRUE(fixture.engine.isRunning());
    // A second runCommand during a run returns Busy and leaves the running command in place.
    EXPECT_EQ(fixture.engine.runCommand(other.cmd), CommandEngine::RunResult::Busy);
    EXPECT_EQ(fixture.engine.cmd(), &slow.cmd);
    // A 50 ms wait ends at its limit and returns false while the pass is blocked.
    EXPECT_FALSE(fixture.engine.waitForIdle(50));
    EXPECT_TRUE(fixture.engine.isRunning());
    bool bailedOut = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] { bailedOut = true; });
    // The watchdog sets bailedOut if it fires, after half the limit; a wait that returns as soon
    // as the run ends leaves it unset.
    watchdog.start(kBailOutMs / 2);
    release.set_value();
    EXPECT_TRUE(fixture.engine.waitForIdle(kBailOutMs));
    EXPECT_FALSE(bailedOut) << "the wait missed the end of the run";
    // The "held" message, sent from the worker, reached the events while the waits were serving
    // it.
    EXPECT_TRUE(fixture.events.contains(QStringLiteral("msg held")));
    EXPECT_TRUE(other.ran.isEmpty());
    // Once the engine is idle, the command refused as Busy can start.
    EXPECT_EQ(fixture.run(other.cmd), CommandEngine::RunResult::Started);
}

TEST(CommandEngine, ListUpdates)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.avi"));
    const QString c = dir.filePath(QStringLiteral("c.avi"));
    testsupport::writeWholeFile(a, "a");
    testsupport::writeWholeFile(c, "c");
    EngineFixture fixture({a, c});
    // Sets the item class the engine uses for the files it adds or reloads.
    fixture.engine.setFileClass(itemClassOf<ListItem>());

    // Add: the destination joins the list in its place; a missing one does not.
    FileCommand add;
    add.scope = FileScope::Single;
    add.updateFile = UpdateFile::Add;
    add.onDestination = [&](ListItem *f, const QStringList &, int) {
        // Replaces "a.avi" in the source path with "b.avi", giving a destination in the same
        // directory.
        return QString(f->path).replace(QStringLiteral("a.avi"), QStringLiteral("b.avi"));
    };
    add.onDestExecution = [](ListItem *, const QString &destination, const QStringList &,
                             CommandEngine &, int) { testsupport::writeWholeFile(destination, "b"); };
    fixture.list.setFocusedIndex(0);
    fixture.run(add);
    // The new b.avi is placed between a and c by path order; focus stays on a at row 0.
    EXPECT_EQ(fixture.list.paths(), (QStringList{a, dir.filePath("b.avi"), c}));

    // Reload: the row holds a new item for the same file; the end event sees it.
    FastCommand reload;
    reload.scope = FileScope::Single;
    reload.updateFile = UpdateFile::Reload;
    // Keeps the old pointer to compare with the reloaded row.
    ListItem *const before = fixture.list.entryItem(0).get();
    ListItem *seenAtEnd = nullptr;
    // Replaces the fixture's handler that records done events, capturing the item the end-of-file
    // event is given.
    fixture.engine.onEndFile = [&](ListItem *f, const QStringList &, int) { seenAtEnd = f; };
    fixture.run(reload);
    // Reload puts a new item object in the same row, and the end event receives that new object,
    // not the old one.
    EXPECT_NE(fixture.list.entryItem(0).get(), before);
    EXPECT_EQ(seenAtEnd, fixture.list.entryItem(0).get());
    EXPECT_EQ(fixture.list.entryItem(0)->path, a);

    // Rename: the file and its item move to the new name and place.
    RenameCommand rename;
    rename.scope = FileScope::Single;
    rename.onDestination = [&](ListItem *, const QStringList &, int) { return dir.filePath("z.avi"); };
    // Row 0, still focused, holds the reloaded a.avi, which the rename moves.
    ListItem *const renamed = fixture.list.entryItem(0).get();
    fixture.run(rename);
    EXPECT_TRUE(QFile::exists(dir.filePath("z.avi")));
    EXPECT_FALSE(QFile::exists(a));
    // Renamed to z.avi, the item is placed by path order after b and c, at row 2.
    EXPECT_EQ(fixture.list.paths(), (QStringList{dir.filePath("b.avi"), c, dir.filePath("z.avi")}));
    // The same item object moves rather than being recreated, and its row becomes the only one
    // selected.
    EXPECT_EQ(fixture.list.entryItem(2).get(), renamed) << "the item is kept";
    EXPECT_EQ(fixture.list.selectedRows(), (std::vector<int>{2}));

    // Remove: the row goes.
    FastCommand remove;
    remove.scope = FileScope::Single;
    remove.updateFile = UpdateFile::Remove;
    // The rows are now b, c, z; focusing row 1 makes the remove take c.avi's row.
    fixture.list.setFocusedIndex(1);
    fixture.run(remove);
    EXPECT_EQ(fixture.list.paths(), (QStringList{dir.filePath("b.avi"), dir.filePath("z.avi")}));
}
