// The command engine's run loop: which files it takes, the answers, aborts, the
// events and the list updates, driven through the command kinds.
#include "commands/commanddescriptions.h"
#include "enginetestsupport.h"

#include "support/testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace {

// Paths that need not exist: most tests only pass them to callbacks and never touch the disk.
const QStringList kFive = {"/v/a.avi", "/v/b.avi", "/v/c.avi", "/v/d.avi", "/v/e.avi"};

// Just the last path element, so recorded runs read "b.avi" rather than the full path.
QString NameOf(TAbstractListFichier *f) { return QFileInfo(f->path).fileName(); }

// A fast command that records the files it ran on.
struct Recorded {
    TFastcmd cmd;
    QStringList ran;
    std::atomic<int> executing{0};

    explicit Recorded(TcmdNombre nombre)
    {
        cmd.Nombre = nombre;
        // Each call appends the file name, or "-" when the engine passes no file, then "." and the
        // pass number, giving entries such as "b.avi.1" or "-.1". The lambda captures this, so it
        // records into this object's own list.
        cmd.OnExecution = [this](TAbstractListFichier *f, const QStringList &, TCommandEngine &, int passe) {
            ran << (f ? NameOf(f) : QStringLiteral("-")) + QStringLiteral(".%1").arg(passe);
        };
    }
};

}  // namespace

TEST(CommandEngine, RefusedStartsDoNothingAtAll)
{
    EngineFixture fixture({"/v/a.avi", "/v/b.avi"});
    Recorded selected(TcmdNombre::fnSelect);
    // fnSelect is refused when no row is selected.
    EXPECT_EQ(fixture.Run(selected.cmd), TCommandEngine::RunResult::Refused) << "nothing selected";

    Recorded single(TcmdNombre::fnSingle);
    // fnSingle needs a focused row; -1 leaves none.
    fixture.list.SetFocusedIndex(-1);
    EXPECT_EQ(fixture.Run(single.cmd), TCommandEngine::RunResult::Refused) << "no focused file";

    Recorded conditioned(TcmdNombre::fnAll);
    // OnCommandCondition returning false refuses the command even though the list has files.
    conditioned.cmd.OnCommandCondition = [](TCommandEngine &) { return false; };
    EXPECT_EQ(fixture.Run(conditioned.cmd), TCommandEngine::RunResult::Refused);

    // fnAll on an empty list is refused too.
    EngineFixture empty({});
    Recorded all(TcmdNombre::fnAll);
    EXPECT_EQ(empty.Run(all.cmd), TCommandEngine::RunResult::Refused);

    // A refused start leaves no trace in the shared fixture: no events, the list never disabled,
    // and no callback run.
    EXPECT_TRUE(fixture.events.isEmpty());
    EXPECT_TRUE(fixture.list.enabledHistory.empty());
    EXPECT_TRUE(selected.ran.isEmpty() && single.ran.isEmpty() && conditioned.ran.isEmpty() && all.ran.isEmpty());
}

TEST(CommandEngine, CommandWithoutFilesRunsOnceWithoutFileEvents)
{
    EngineFixture fixture({"/v/a.avi"});
    // fnNone gets one call with a null file, and the events hold no per-file entries.
    Recorded none(TcmdNombre::fnNone);
    none.cmd.StartMessage = QStringLiteral("Working");
    EXPECT_EQ(fixture.Run(none.cmd), TCommandEngine::RunResult::Started);
    EXPECT_EQ(none.ran, QStringList{"-.1"});
    // The StartMessage still shows as a "msg" event even though no file is named.
    EXPECT_EQ(fixture.events, (QStringList{"start", "msg Working", "end"}));

    // NbPasses repeats the single call with passes 1 to 3.
    none.cmd.NbPasses = 3;
    none.ran.clear();
    fixture.Run(none.cmd);
    EXPECT_EQ(none.ran, (QStringList{"-.1", "-.2", "-.3"}));
}

TEST(CommandEngine, SelectedFilesAreTakenInOrderAndSelectedAgainAsTheyRun)
{
    EngineFixture fixture(kFive);
    // The selection is given as 3, 1, 4, but files are taken in row order 1, 3, 4.
    fixture.list.Select({3, 1, 4});
    Recorded selected(TcmdNombre::fnSelect);
    selected.cmd.UpdateDisplay = TUpdateDisplay::udEach;
    std::vector<std::vector<int>> selectionAtEachFile;
    selected.cmd.OnExecution = [&](TAbstractListFichier *f, const QStringList &, TCommandEngine &, int) {
        selected.ran << NameOf(f);
        // The selection is read inside engine.Synchronize, like the other calls this test file
        // makes from a running pass into the engine or list.
        fixture.engine.Synchronize([&] { selectionAtEachFile.push_back(fixture.list.SelectedRows()); });
    };
    ASSERT_EQ(fixture.Run(selected.cmd), TCommandEngine::RunResult::Started);
    EXPECT_EQ(fixture.engine.FileCount, 3);
    EXPECT_EQ(selected.ran, (QStringList{"b.avi", "d.avi", "e.avi"}));
    // The engine clears the selection when the run starts and selects each file again as it runs.
    // After b only row 1 is selected, then 1 and 3, then 1, 3 and 4.
    EXPECT_EQ(selectionAtEachFile, (std::vector<std::vector<int>>{{1}, {1, 3}, {1, 3, 4}}));
    // The list is disabled at the start and enabled again at the end, once each.
    EXPECT_EQ(fixture.list.enabledHistory, (std::vector<bool>{false, true}));
    // udEach refreshes the active row once per file, here 3 times; the udFinal run below refreshes
    // once at the end.
    EXPECT_EQ(fixture.list.activeRefreshes, 3);
    EXPECT_EQ(fixture.events, (QStringList{"start", "file b.avi.1", "done b.avi.1", "file d.avi.1", "done d.avi.1",
                                           "file e.avi.1", "done e.avi.1", "end"}));
}

TEST(CommandEngine, AllFilesAndFileConditions)
{
    EngineFixture fixture(kFive);
    fixture.list.Select({0});
    Recorded all(TcmdNombre::fnAll);
    all.cmd.UpdateDisplay = TUpdateDisplay::udFinal;
    // Clearing the enabled flag skips c. Afterwards the selection holds the files that ran (0, 1,
    // 3, 4), not the original row 0.
    all.cmd.OnFileCondition = [](TAbstractListFichier *f, bool &, bool &enabled) {
        enabled = NameOf(f) != QStringLiteral("c.avi");
    };
    fixture.Run(all.cmd);
    EXPECT_EQ(all.ran, (QStringList{"a.avi.1", "b.avi.1", "d.avi.1", "e.avi.1"}));
    EXPECT_EQ(fixture.list.SelectedRows(), (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(fixture.list.activeRefreshes, 1);
    EXPECT_EQ(fixture.list.countRefreshes, 1);
    EXPECT_TRUE(fixture.list.enabled);
}

// Verification fails for every file but d; the answers come from the script.
TEST(CommandEngine, AnswersDecideWhichFailingPassesRun)
{
    // Answers are consumed one per question. Files a, b, c and e each raise a question, while d
    // passes verification and runs unasked. In "yes, no, yes" the answers go to a, b, c and e,
    // giving a, c, d, e. In "no to all" b's answer skips b, c and e but not d.
    struct Case {
        const char *name;
        std::vector<TMsgAnswer> answers;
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
        Recorded all(TcmdNombre::fnAll);
        all.cmd.OnExecution = [&](TAbstractListFichier *f, const QStringList &, TCommandEngine &, int) {
            all.ran << QFileInfo(f->path).baseName();
        };
        all.cmd.OnFileVerification = [](TAbstractListFichier *f, const QStringList &, TCommandEngine &, int) {
            return NameOf(f) == QStringLiteral("d.avi");
        };
        all.cmd.OnFileConFirmation = [](TAbstractListFichier *f, const QStringList &, TCommandEngine &, int) {
            return QStringLiteral("Process ") + NameOf(f) + QStringLiteral("?");
        };
        // The fixture's user hands out the scripted answers in order.
        fixture.user.answers.assign(c.answers.begin(), c.answers.end());
        fixture.Run(all.cmd);
        EXPECT_EQ(all.ran, c.ran) << c.name;
        EXPECT_EQ(fixture.user.questions.size(), c.questions) << c.name;
        EXPECT_EQ(fixture.events.last(), QStringLiteral("end")) << c.name;
        // Even a Cancel on the first question lets the run end normally and re-enables the list.
        EXPECT_TRUE(fixture.list.enabled) << c.name;
    }
}

TEST(CommandEngine, QuestionTextsForOneAndSeveralFiles)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.avi"));
    const QString b = dir.filePath(QStringLiteral("b.avi"));
    // The ".out" files exist before the run, so the overwrite command finds its destination taken
    // and asks about it.
    testsupport::WriteWholeFile(a + QStringLiteral(".out"), "x");
    testsupport::WriteWholeFile(b + QStringLiteral(".out"), "x");

    // A plain Tcmd with an existing destination asks the fixed delete question, while the
    // tCustomCmd asks whatever OnFileConFirmation returns.
    Tcmd overwrite;
    overwrite.Nombre = TcmdNombre::fnSelect;
    overwrite.OnDestination = [](TAbstractListFichier *f, const QStringList &, int) {
        return f->path + QStringLiteral(".out");
    };
    tCustomCmd custom;
    custom.Nombre = TcmdNombre::fnSelect;
    custom.OnFileVerification = [](TAbstractListFichier *, const QStringList &, TCommandEngine &, int) { return false; };
    custom.OnFileConFirmation = [](TAbstractListFichier *, const QStringList &, TCommandEngine &, int) {
        return QStringLiteral("Continue?");
    };

    EngineFixture one({a, b});
    one.list.Select({0});
    one.Run(overwrite);
    // Row 0 is deselected first so that only b is selected for the custom command.
    one.list.SetSelected(0, false);
    one.list.Select({1});
    one.Run(custom);
    EXPECT_EQ(one.user.questions,
              (QStringList{QStringLiteral("Do you really want to delete the existing file ") + a + ".out",
                           QStringLiteral("Continue?")}));
    // With one selected file neither question is flagged as one of several.
    EXPECT_EQ(one.user.severalFlags, (std::vector<bool>{false, false}));

    EngineFixture several({a, b});
    // Four No answers, since each command asks about both files.
    several.user.answers = {kAnswerNo, kAnswerNo, kAnswerNo, kAnswerNo};
    several.list.Select({0, 1});
    several.Run(overwrite);
    several.list.Select({0, 1});
    several.Run(custom);
    ASSERT_EQ(several.user.questions.size(), 4);
    // With several files the question ends with "?" and a note on answering for all files. The
    // overwrite command's note mentions "All", while the custom command's note mentions both the
    // yes-to-all and no-to-all answers.
    EXPECT_EQ(several.user.questions[0], QStringLiteral("Do you really want to delete the existing file ") + a +
                                             ".out?\r\nIf you answer \"All\", then no more confirmation will be requested");
    EXPECT_EQ(several.user.questions[2],
              QStringLiteral("Continue?\r\nSi vous répondez \"Oui à Tous\" ou \"Non à Tous\", alors plus aucune "
                             "confirmation ne sera demandée."));
    EXPECT_EQ(several.user.severalFlags, (std::vector<bool>{true, true, true, true}));
}

TEST(CommandEngine, WithoutAQuestionAFailingVerificationRunsAsAfterYesToAll)
{
    EngineFixture fixture(kFive);
    Recorded all(TcmdNombre::fnAll);
    // Verification fails for every file but no OnFileConFirmation is set, so nothing is asked. All
    // five files run, and Answer is left at kAnswerYesToAll.
    all.cmd.OnFileVerification = [](TAbstractListFichier *, const QStringList &, TCommandEngine &, int) {
        return false;
    };
    fixture.Run(all.cmd);
    EXPECT_EQ(all.ran.size(), 5);
    EXPECT_TRUE(fixture.user.questions.isEmpty());
    EXPECT_EQ(fixture.engine.Answer, kAnswerYesToAll);
}

// "Abort" during the second file: a pass that polls (as a graph does) stops, one
// that cannot be stopped finishes; either way the run goes on with the third file,
// and a message names the second.
TEST(CommandEngine, AbortStopsTheFileInProgressAndTheRunGoesOn)
{
    // The abort is asked from b's pass through Synchronize. A polling pass sees IsAborted at once;
    // the other pass ignores it and finishes.
    for (const bool polling : {true, false}) {
        SCOPED_TRACE(polling ? "polling" : "not polling");
        EngineFixture fixture(kFive);
        Recorded all(TcmdNombre::fnAll);
        QStringList stopped;
        all.cmd.OnExecution = [&](TAbstractListFichier *f, const QStringList &, TCommandEngine &ce, int) {
            all.ran << NameOf(f);
            // The abort must be cleared before the next file's pass begins, so "at once" is never
            // recorded and stopped holds at most b.
            if (ce.IsAborted())
                stopped << NameOf(f) + QStringLiteral(" at once");
            if (NameOf(f) != QStringLiteral("b.avi"))
                return;
            ce.Synchronize([&] { ce.Abort(); });
            if (polling && ce.IsAborted())
                stopped << NameOf(f);
        };
        fixture.Run(all.cmd);
        EXPECT_EQ(all.ran, (QStringList{"a.avi", "b.avi", "c.avi", "d.avi", "e.avi"}));
        EXPECT_EQ(stopped, polling ? QStringList("b.avi") : QStringList());
        EXPECT_EQ(fixture.user.informations,
                  QStringList(polling ? "The work on b.avi has been aborted."
                                      : "The work on b.avi could not be stopped and has been completed."));
        // The information message comes right after b's done event and before c's file event, so
        // it closes b rather than the run.
        const qsizetype info = fixture.events.indexOf(QStringLiteral("info ") + fixture.user.informations.value(0));
        EXPECT_EQ(fixture.events.value(info - 1), QStringLiteral("done b.avi.1")) << "the message ends the file";
        EXPECT_EQ(fixture.events.value(info + 1), QStringLiteral("file c.avi.1"));
        // An abort is reported as information, never as an error.
        EXPECT_TRUE(fixture.user.errors.isEmpty());
    }
}

TEST(CommandEngine, AbortAllEndsTheRunAfterTheFileInProgress)
{
    EngineFixture fixture(kFive);
    Recorded all(TcmdNombre::fnAll);
    all.cmd.OnExecution = [&](TAbstractListFichier *f, const QStringList &, TCommandEngine &ce, int) {
        all.ran << NameOf(f);
        // AbortAll lets b finish but starts no further file; the message says so, and the end
        // event still comes.
        if (NameOf(f) == QStringLiteral("b.avi"))
            ce.Synchronize([&] { ce.AbortAll(); });
    };
    fixture.Run(all.cmd);
    EXPECT_EQ(all.ran, (QStringList{"a.avi", "b.avi"}));
    EXPECT_EQ(fixture.user.informations,
              QStringList("The command has been aborted after the work on b.avi, which could not be stopped."));
    EXPECT_EQ(fixture.events.last(), QStringLiteral("end"));
}

// "Abort" during the second of five scenes of a file: that scene stops, the later
// ones are not begun, and the next files run whole.
TEST(CommandEngine, AbortDuringScenePassesEndsTheFilesPasses)
{
    // Pass 1 raises NbPasses to 5, so each file continues with passes 2 to 5. Aborting during a's
    // pass 2 stops that pass, passes 3 to 5 of a never begin, and b and c run all five.
    EngineFixture fixture({"/v/a.avi", "/v/b.avi", "/v/c.avi"});
    tCustomCmd scenes;
    scenes.Nombre = TcmdNombre::fnAll;
    QStringList passes;
    scenes.OnExecution = [&](TAbstractListFichier *f, const QStringList &, TCommandEngine &ce, int passe) {
        if (passe == 1)
            scenes.NbPasses = 5;
        QString pass = QStringLiteral("%1.%2").arg(QFileInfo(f->path).baseName()).arg(passe);
        if (NameOf(f) == QStringLiteral("a.avi") && passe == 2) {
            ce.Synchronize([&] { ce.Abort(); });
            if (ce.IsAborted())
                pass += QStringLiteral(" stopped");
        }
        passes << pass;
    };
    fixture.Run(scenes);
    EXPECT_EQ(passes, (QStringList{"a.1", "a.2 stopped", "b.1", "b.2", "b.3", "b.4", "b.5", "c.1", "c.2", "c.3",
                                   "c.4", "c.5"}));
    EXPECT_EQ(fixture.user.informations, QStringList("The work on a.avi has been aborted."));
}

// An abort asked before a file's pass begins (while its question is shown) leaves
// the file untouched; the next file runs.
TEST(CommandEngine, AbortBeforeAPassBeginsSkipsThatFileOnly)
{
    EngineFixture fixture({"/v/a.avi", "/v/b.avi", "/v/c.avi"});
    Recorded all(TcmdNombre::fnAll);
    all.cmd.OnFileVerification = [](TAbstractListFichier *, const QStringList &, TCommandEngine &, int) {
        return false;
    };
    // Verification fails for all three files, so each is asked about. The abort for b is requested
    // while its question is being prepared, before any pass of b starts.
    all.cmd.OnFileConFirmation = [&](TAbstractListFichier *f, const QStringList &, TCommandEngine &ce, int) {
        if (NameOf(f) == QStringLiteral("b.avi"))
            ce.Abort();
        return QStringLiteral("Go on with ") + NameOf(f) + QStringLiteral("?");
    };
    fixture.Run(all.cmd);
    EXPECT_EQ(all.ran, (QStringList{"a.avi.1", "c.avi.1"}));
    EXPECT_FALSE(fixture.events.contains(QStringLiteral("file b.avi.1")));
    // The message differs from a mid-pass abort: the file was never begun.
    EXPECT_EQ(fixture.user.informations, QStringList("The work on b.avi has been aborted before it began."));
}

TEST(CommandEngine, ErrorsOfTheKinds)
{
    EngineFixture fixture({"/v/a.avi", "/v/b.avi", "/v/c.avi"});

    // A fast command reports the failure with its message and goes on.
    TFastcmd fast;
    fast.Nombre = TcmdNombre::fnAll;
    // In the start message %s is filled with the file name ("Doing c.avi"), while the error event
    // uses the full path and appends the exception text after a newline.
    fast.StartMessage = QStringLiteral("Doing %s");
    fast.ErrorMessage = QStringLiteral("Could not do %s");
    QStringList ran;
    fast.OnExecution = [&](TAbstractListFichier *f, const QStringList &, TCommandEngine &, int) {
        ran << NameOf(f);
        if (NameOf(f) == QStringLiteral("b.avi"))
            throw std::runtime_error("disk full");
    };
    fixture.Run(fast);
    EXPECT_EQ(ran, (QStringList{"a.avi", "b.avi", "c.avi"}));
    EXPECT_TRUE(fixture.events.contains(QStringLiteral("error Could not do /v/b.avi\ndisk full")));
    EXPECT_TRUE(fixture.events.contains(QStringLiteral("msg Doing c.avi")));

    // A custom command's failure ends the loop without a message; the end still comes.
    fixture.events.clear();
    tCustomCmd custom;
    custom.Nombre = TcmdNombre::fnAll;
    ran.clear();
    // The same throwing callback on a custom command stops the loop at b. c never runs, b gets no
    // done event, and the list is re-enabled.
    custom.OnExecution = fast.OnExecution;
    fixture.Run(custom);
    EXPECT_EQ(ran, (QStringList{"a.avi", "b.avi"}));
    EXPECT_EQ(fixture.events, (QStringList{"start", "file a.avi.1", "done a.avi.1", "file b.avi.1", "end"}));
    EXPECT_TRUE(fixture.list.enabled);

    // A pass that reports a fatal error gets no end-of-file event; the next file runs.
    fixture.events.clear();
    tCustomCmd fatal;
    fatal.Nombre = TcmdNombre::fnAll;
    fatal.OnExecution = [](TAbstractListFichier *f, const QStringList &, TCommandEngine &ce, int) {
        if (NameOf(f) == QStringLiteral("a.avi"))
            ce.CommandError(QStringLiteral("fatal"), TErrorType::etAllError);
    };
    fixture.Run(fatal);
    EXPECT_FALSE(fixture.events.contains(QStringLiteral("done a.avi.1")));
    EXPECT_TRUE(fixture.events.contains(QStringLiteral("done b.avi.1")));
}

TEST(CommandEngine, ASecondRunDuringARunIsRefused)
{
    EngineFixture fixture({"/v/a.avi"});
    std::atomic<bool> release{false};
    Recorded slow(TcmdNombre::fnAll);
    // The pass waits until release is set, so the engine stays busy while the second RunCommand is
    // tried.
    slow.cmd.OnExecution = [&](TAbstractListFichier *, const QStringList &, TCommandEngine &, int) {
        while (!release)
            QThread::msleep(1);
    };
    Recorded other(TcmdNombre::fnAll);
    // RunCommand returns Started while the pass is still waiting, so the run goes on after the
    // call has returned.
    ASSERT_EQ(fixture.engine.RunCommand(slow.cmd), TCommandEngine::RunResult::Started);
    EXPECT_TRUE(fixture.engine.IsRunning());
    // A second command during a run is Busy, not Refused, and Cmd() still reports the first one.
    EXPECT_EQ(fixture.engine.RunCommand(other.cmd), TCommandEngine::RunResult::Busy);
    EXPECT_EQ(fixture.engine.Cmd(), &slow.cmd);
    release = true;
    // Once released, the run ends and WaitForIdle returns true within its 10000 limit; the refused
    // command never ran.
    EXPECT_TRUE(fixture.engine.WaitForIdle(10000));
    EXPECT_TRUE(other.ran.isEmpty());
    EXPECT_EQ(fixture.Run(other.cmd), TCommandEngine::RunResult::Started);
}

TEST(CommandEngine, ListUpdates)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.avi"));
    const QString c = dir.filePath(QStringLiteral("c.avi"));
    testsupport::WriteWholeFile(a, "a");
    testsupport::WriteWholeFile(c, "c");
    EngineFixture fixture({a, c});
    // The engine is told which item type to create for files it adds or reloads.
    fixture.engine.SetFichierClass(ItemClassOf<TAbstractListFichier>());

    // Add: the destination joins the list in its place; a missing one does not.
    Tcmd add;
    add.Nombre = TcmdNombre::fnSingle;
    add.UpdateFile = TUpdateFile::ufAdd;
    // The destination swaps a.avi for b.avi, and OnDestExecution creates it, so ufAdd inserts b
    // between a and c; a destination that was not created would not be added.
    add.OnDestination = [&](TAbstractListFichier *f, const QStringList &, int) {
        return QString(f->path).replace(QStringLiteral("a.avi"), QStringLiteral("b.avi"));
    };
    add.OnDestExecution = [](TAbstractListFichier *, const QString &destination, const QStringList &,
                             TCommandEngine &, int) { testsupport::WriteWholeFile(destination, "b"); };
    fixture.list.SetFocusedIndex(0);
    fixture.Run(add);
    EXPECT_EQ(fixture.list.Paths(), (QStringList{a, dir.filePath("b.avi"), c}));

    // Reload: the row holds a new item for the same file; the end event sees it.
    TFastcmd reload;
    reload.Nombre = TcmdNombre::fnSingle;
    reload.UpdateFile = TUpdateFile::ufReload;
    // The raw pointer keeps the old item's identity so the reload can be shown to replace it.
    TAbstractListFichier *const before = fixture.list.EntryItem(0).get();
    TAbstractListFichier *seenAtEnd = nullptr;
    // OnEndFichier receives the new item, so the row is replaced before the end event fires.
    fixture.engine.OnEndFichier = [&](TAbstractListFichier *f, const QStringList &, int) { seenAtEnd = f; };
    fixture.Run(reload);
    EXPECT_NE(fixture.list.EntryItem(0).get(), before);
    EXPECT_EQ(seenAtEnd, fixture.list.EntryItem(0).get());
    EXPECT_EQ(fixture.list.EntryItem(0)->path, a);

    // Rename: the file and its item move to the new name and place.
    TRenameCmd rename;
    rename.Nombre = TcmdNombre::fnSingle;
    // TRenameCmd moves the file on disk to z.avi. Its row moves after c, keeping the same item
    // object, and the selection follows it to row 2.
    rename.OnDestination = [&](TAbstractListFichier *, const QStringList &, int) { return dir.filePath("z.avi"); };
    TAbstractListFichier *const renamed = fixture.list.EntryItem(0).get();
    fixture.Run(rename);
    EXPECT_TRUE(QFile::exists(dir.filePath("z.avi")));
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_EQ(fixture.list.Paths(), (QStringList{dir.filePath("b.avi"), c, dir.filePath("z.avi")}));
    EXPECT_EQ(fixture.list.EntryItem(2).get(), renamed) << "the item is kept";
    EXPECT_EQ(fixture.list.SelectedRows(), (std::vector<int>{2}));

    // Remove: the row goes.
    TFastcmd remove;
    remove.Nombre = TcmdNombre::fnSingle;
    remove.UpdateFile = TUpdateFile::ufRemove;
    // Row 1 now holds c.avi, so removing the focused row leaves b and z; only the list is checked
    // here.
    fixture.list.SetFocusedIndex(1);
    fixture.Run(remove);
    EXPECT_EQ(fixture.list.Paths(), (QStringList{dir.filePath("b.avi"), dir.filePath("z.avi")}));
}
