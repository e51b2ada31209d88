// The action list, the command-line and script interpreter, and the shortcut table.
#include "actions/actionlist.h"
#include "actions/script.h"
#include "actions/shortcuttable.h"

#include "support/testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The action list with handlers that log what ran and with which parameter.
struct Actions {
    // Declared before list, which is built on it, so list gets a params that already exists. Every
    // handler below reads paramList from this same object when it runs, not when it is bound.
    ActionParams params;
    ActionList list{params};
    // Each handler appends one entry, and the tests compare the whole list, so both the order and
    // the count of runs matter.
    QStringList log;

    Actions()
    {
        // Only simple and two-state actions get logging handlers; an action of any other kind
        // keeps whatever handlers the list gave it.
        for (const auto &action : list.actions()) {
            const QString name = action->name();
            if (auto *one = dynamic_cast<SimpleAction *>(action.get())) {
                // Logs the name with the parameters joined by "|", read at execution. Opening two
                // files logs "saOuvrirFichiers(/v/a.avi|/v/b.avi)", and an action run with no
                // parameters logs "saSelectionnerTout()".
                one->onExecute = [this, name] { log << name + QStringLiteral("(") + params.paramList.join(u'|') + ")"; };
            } else if (auto *toggle = dynamic_cast<ToggleAction *>(action.get())) {
                // The handler for an unchecked toggle logs "on" and checks it itself, and the
                // handler for a checked toggle does the reverse. The caption test and the bare
                // script lines that toggle rely on that change of state.
                toggle->onFalseExecute = [this, name, toggle] {
                    log << name + QStringLiteral(" on");
                    toggle->setChecked(true);
                };
                toggle->onTrueExecute = [this, name, toggle] {
                    log << name + QStringLiteral(" off");
                    toggle->setChecked(false);
                };
            }
        }
    }
};

// Always the same name in the directory, so a second script written in one test replaces the
// first.
QString writeScript(const QTemporaryDir &dir, const QByteArray &text)
{
    const QString path = dir.filePath(QStringLiteral("script.txt"));
    testsupport::writeWholeFile(path, text);
    return path;
}

}  // namespace

// Lookups by switch or token ignore letter case ("DEINTERLACE"). Where several actions share a
// switch or a shortcut, the first one in the list's order answers.
TEST(ActionList, SharedSwitchesAndShortcutsGoToTheFirstInListOrder)
{
    Actions a;
    EXPECT_EQ(a.list.findBySwitchOrToken(QStringLiteral("di"))->name(), QStringLiteral("taAfficherIncrustation"));
    EXPECT_EQ(a.list.findBySwitchOrToken(QStringLiteral("DEINTERLACE"))->name(), QStringLiteral("taDeinterlace"));
    EXPECT_EQ(a.list.findByShortcut(QKeySequence(QStringLiteral("Ctrl+Q")))->name(), QStringLiteral("saQuitter"));
    EXPECT_EQ(a.list.findByShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+2")))->name(),
              QStringLiteral("ccConvertirDV2"));
    // The keypad modifier is part of the combination: Ctrl with keypad 1 finds the type-1
    // conversion, and keypad plus alone finds the volume increase.
    EXPECT_EQ(a.list.findByShortcut(QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_1)))->name(), QStringLiteral("ccConvertirDV1"));
    EXPECT_EQ(a.list.findByShortcut(QKeySequence(QKeyCombination(Qt::KeypadModifier, Qt::Key_Plus)))->name(), QStringLiteral("saIncVolume"));
    EXPECT_EQ(a.list.findBySwitchOrToken(QStringLiteral("$"))->name(), QStringLiteral("ccCreerScnByContenu"));
    // An empty text finds no action, rather than one whose switch or token is empty.
    EXPECT_EQ(a.list.findBySwitchOrToken(QString()), nullptr);
}

TEST(ActionList, InitialStatesAndTwoStateCaptions)
{
    Actions a;
    // The list starts shown, so its caption is the one that hides it.
    EXPECT_TRUE(a.list.action(ActionId::ShowList).checked());
    EXPECT_EQ(a.list.action(ActionId::ShowList).caption, QStringLiteral("Hide the list"));
    EXPECT_TRUE(a.list.action(ActionId::InterfaceToolBar).checked());
    // This toolbar starts hidden.
    EXPECT_FALSE(a.list.action(ActionId::ScenesToolBar).visible);
    ToggleAction *mute = &a.list.toggle<ActionId::Mute>();
    ASSERT_NE(mute, nullptr);
    EXPECT_EQ(mute->caption, QStringLiteral("Turn sound off"));
    // Mute starts unchecked, so the first execution runs onFalseExecute, which logs "taMute on"
    // and checks it. The caption then turns to the one that turns sound back on.
    mute->execute();
    EXPECT_TRUE(mute->checked());
    EXPECT_EQ(mute->caption, QStringLiteral("Turn sound on"));
    mute->execute();
    EXPECT_EQ(a.log, (QStringList{"taMute on", "taMute off"}));
}

TEST(ActionList, ExecuteRunsOnlyWhenEnabledAndPrepared)
{
    Actions a;
    Action *open = &a.list.action(ActionId::OpenFiles);
    bool confirm = false;
    // The preparation step runs before the handler and must leave prepared true for the handler to
    // run. It clears the flag first, so the first execution, with confirm false, logs nothing.
    open->onPrepare = [&] {
        a.params.prepared = false;
        if (confirm) {
            a.params.paramList = QStringList{"/v/a.avi", "/v/b.avi"};
            a.params.prepared = true;
        }
    };
    open->execute();
    confirm = true;
    open->execute();
    // Disabled, the action does not run even though its preparation would now succeed, so the log
    // keeps only the second execution.
    open->enabled = false;
    open->execute();
    EXPECT_EQ(a.log, QStringList{"saOuvrirFichiers(/v/a.avi|/v/b.avi)"});
}

TEST(Script, CommandLineArguments)
{
    Actions a;
    // Bare arguments, those with no switch sign, go to the default action, here opening a
    // playlist, with the argument as the value.
    Switch line(a.list, a.params);
    line.defaultAction = &a.list.action(ActionId::OpenPlaylist);
    // Traced: "/fs" gives full screen with no value; "/u=..." gives the playlist with the text
    // after "="; the bare path gives the default action in mode None; "+mute=1" gives mute On with
    // "1"; "-MUTE" gives mute Off, case ignored; "/nothing" gives no entry.
    line.parseCommandLine({"/fs", "/u=C:\\lists\\holiday.txt", "/home/me/list.txt", "+mute=1", "-MUTE", "/nothing",
                           "/di", "/tD=+01:00"});
    struct Expected {
        const char *action;
        ActionMode mode;
        const char *value;
    } const expected[] = {
        {"taFullscreen", ActionMode::switchText, ""},
        {"saOuvrirPlayList", ActionMode::switchText, "C:\\lists\\holiday.txt"},
        {"saOuvrirPlayList", ActionMode::None, "/home/me/list.txt"},
        {"taMute", ActionMode::On, "1"},
        {"taMute", ActionMode::Off, ""},
        {"taAfficherIncrustation", ActionMode::switchText, ""},
        {"ccDecalageHoraire", ActionMode::switchText, "+01:00"},
    };
    // Eight arguments give seven entries, because the switch that names no action is dropped.
    ASSERT_EQ(line.entries().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(line.entries()[i].action->name(), QLatin1String(expected[i].action)) << i;
        EXPECT_EQ(line.entries()[i].mode, expected[i].mode) << i;
        EXPECT_EQ(line.entries()[i].value, QLatin1String(expected[i].value)) << i;
    }
    // Entries run in parse order. Full screen in switch mode starts unchecked and logs "on", while
    // mute's explicit On and Off modes give "on" then "off".
    line.run();
    EXPECT_EQ(a.log, (QStringList{"taFullscreen on", "saOuvrirPlayList(C:\\lists\\holiday.txt)",
                                  "saOuvrirPlayList(/home/me/list.txt)", "taMute on", "taMute off",
                                  "taAfficherIncrustation on", "ccDecalageHoraire(+01:00)"}));
}

TEST(Script, ValueExtraction)
{
    // Leading blanks go, and an unquoted value ends at the first blank. Quotes are removed and
    // keep the blanks between them. A quoted part glued to a path ends the value at its closing
    // quote, so "/v/\"my films\"/a.avi" gives "/v/my films".
    struct Case {
        const char *rest;
        const char *value;
    } const cases[] = {
        {"  /v/a.avi", "/v/a.avi"},
        {"/v/a.avi and more", "/v/a.avi"},
        {"\"/v/my films/a.avi\" dropped", "/v/my films/a.avi"},
        {"/v/\"my films\"/a.avi", "/v/my films"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(extractScriptValue(QString::fromUtf8(c.rest)), QString::fromUtf8(c.value)) << c.rest;
}

TEST(Script, FilesRunTheirLinesAndQuitAtTheEnd)
{
    Actions a;
    QTemporaryDir dir;
    Script script(a.list, a.params);
    int quits = 0;
    script.onQuit = [&] { ++quits; };

    // Blank lines with CR or tabs, a line of plain words and a line naming no action run nothing.
    // With no quit line, the end of the run asks for no quit.
    script.runScriptFile(writeScript(dir, "\r\n   \n\tjust words here\nnotanaction 12\n"));
    EXPECT_TRUE(a.log.isEmpty());
    EXPECT_FALSE(script.executing());
    EXPECT_EQ(quits, 0);

    // "quit" on the first line only asks to quit at the end, so every later line still runs, and
    // action words ignore case and extra blanks. "mute=true" and "+mute" both run the "on"
    // handler, the second while mute is already on. Bare "mute" toggles it off, "-fullscreen" runs
    // the "off" handler of an unchecked toggle, and "mute toggle" toggles back on.
    script.runScriptFile(writeScript(dir, "quit\r\nOPENFILES  /v/a.avi\r\nopenfiles \"/v/my films/b.avi\" x\r\n"
                                          "mute=true\r\n+mute\r\nmute\r\n-fullscreen\r\nmute toggle\r\n"));
    EXPECT_EQ(a.log, (QStringList{"saOuvrirFichiers(/v/a.avi)", "saOuvrirFichiers(/v/my films/b.avi)", "taMute on",
                                  "taMute on", "taMute off", "taFullscreen off", "taMute on"}));
    // The quit asked for on the first line is carried out once, after the last line.
    EXPECT_EQ(quits, 1);
    // The parsed lines are cleared when the run ends.
    EXPECT_TRUE(script.entries().empty());

    // A missing file does nothing; the earlier "quit" still closes at the next end of a run.
    a.log.clear();
    // A file that cannot be read runs no line.
    script.runScriptFile(dir.filePath(QStringLiteral("missing.txt")));
    EXPECT_TRUE(a.log.isEmpty());
}

TEST(Script, SkipsDisabledActionsAndWaitsForEachCommand)
{
    Actions a;
    QTemporaryDir dir;
    Script script(a.list, a.params);
    // Disabled, the first conversion line is skipped with no log entry.
    a.list.action(ActionId::ConvertToType1).enabled = false;
    // "Convert in type 2" starts a command that ends a little later, as a run on the worker does.
    a.list.super<ActionId::ConvertToType2>().onExecute = [&] {
        a.log << QStringLiteral("type 2 started");
        a.params.setCommandRunning(true);
        QTimer::singleShot(50, [&] {
            a.log << QStringLiteral("type 2 ended");
            a.params.setCommandRunning(false);
        });
    };
    script.runScriptFile(writeScript(dir, "converttype1\nconverttype2\nselectall\n"));
    EXPECT_EQ(a.log, (QStringList{"type 2 started", "type 2 ended", "saSelectionnerTout()"}));
}

TEST(Script, StopEndsTheRunWhileWaiting)
{
    Actions a;
    QTemporaryDir dir;
    Script script(a.list, a.params);
    a.list.super<ActionId::ConvertToType2>().onExecute = [&] {
        a.params.setCommandRunning(true);
        // Here the flag is never cleared. Only the stop, from a timer that fires during the
        // script's wait, ends the run, and the "selectall" line after it never runs.
        QTimer::singleShot(20, [&] { script.stop(); });
    };
    script.runScriptFile(writeScript(dir, "converttype2\nselectall\n"));
    EXPECT_FALSE(a.log.contains(QStringLiteral("saSelectionnerTout()")));
    EXPECT_FALSE(script.executing());
}

// A script that runs another one goes on with its own lines afterwards; a script
// asked to run while it runs already, itself or through another, is refused.
TEST(Script, ScriptsRunOtherScriptsButNeverThemselves)
{
    Actions a;
    QTemporaryDir dir;
    Script script(a.list, a.params);
    QStringList errors;
    script.onError = [&](const QString &message) { errors << message; };
    int quits = 0;
    script.onQuit = [&] { ++quits; };
    // Nested scripts run through the same Script object, from inside the outer script's run. The
    // handler logs the file name before the call, so a refused script still shows in the log.
    a.list.super<ActionId::RunScript>().onExecute = [&] {
        a.log << QStringLiteral("script ") + QFileInfo(a.params.paramList.value(0)).fileName();
        script.runScriptFile(a.params.paramList.value(0));
    };
    const auto write = [&](const char *name, const QByteArray &text) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        testsupport::writeWholeFile(path, text);
        return path;
    };
    write("inner.txt", "mute\nopenscript " + QFile::encodeName(dir.filePath("innermost.txt")) + "\n-fullscreen\n");
    write("innermost.txt", "+mute\n");
    // Through a link it is still itself.
    ASSERT_TRUE(QFile::link(dir.filePath("outer.txt"), dir.filePath("alias.txt")));
    write("outer.txt", "openfiles /v/a.avi\nopenscript " + QFile::encodeName(dir.filePath("inner.txt")) +
                           "\nopenscript " + QFile::encodeName(dir.filePath("alias.txt")) + "\nselectall\nquit\n");
    // Outer opens a file, then runs inner, which toggles mute on, runs innermost ("+mute" logs
    // "on" again) and turns full screen off. Outer then asks for alias.txt, which is refused with
    // one error, selects all and asks to quit.
    script.runScriptFile(dir.filePath("outer.txt"));
    EXPECT_EQ(a.log, (QStringList{"saOuvrirFichiers(/v/a.avi)", "script inner.txt", "taMute on", "script innermost.txt",
                                  "taMute on", "taFullscreen off", "script alias.txt", "saSelectionnerTout()"}));
    EXPECT_EQ(errors, QStringList("The script " + dir.filePath("alias.txt") +
                                  " is already running: a script cannot run itself, directly or through other scripts."));
    EXPECT_EQ(quits, 1) << "once, at the end of the whole run";
    EXPECT_FALSE(script.executing());
    EXPECT_TRUE(script.entries().empty());

    // Two scripts that run each other: each runs once.
    a.log.clear();
    errors.clear();
    // Ping runs pong, and pong asks for ping again and is refused. Pong runs its "-fullscreen",
    // then ping goes on with "mute"; mute was left on by the first half, so the bare toggle now
    // logs "off".
    write("ping.txt", "openscript " + QFile::encodeName(dir.filePath("pong.txt")) + "\nmute\n");
    write("pong.txt", "openscript " + QFile::encodeName(dir.filePath("ping.txt")) + "\n-fullscreen\n");
    script.runScriptFile(dir.filePath("ping.txt"));
    EXPECT_EQ(a.log, (QStringList{"script pong.txt", "script ping.txt", "taFullscreen off", "taMute off"}));
    EXPECT_EQ(errors.size(), 1);
}

// A stop during an inner script ends the outer one too.
TEST(Script, StopEndsEveryScriptOfTheRun)
{
    Actions a;
    QTemporaryDir dir;
    Script script(a.list, a.params);
    a.list.super<ActionId::RunScript>().onExecute = [&] {
        script.runScriptFile(a.params.paramList.value(0));
    };
    // This handler logs nothing, and the stop comes while the inner script waits on the
    // conversion. An empty log shows that neither the inner "mute" nor the outer "selectall" ran
    // afterwards.
    a.list.super<ActionId::ConvertToType2>().onExecute = [&] {
        a.params.setCommandRunning(true);
        QTimer::singleShot(20, [&] { script.stop(); });
    };
    const QString inner = dir.filePath(QStringLiteral("inner.txt"));
    testsupport::writeWholeFile(inner, "converttype2\nmute\n");
    script.runScriptFile(writeScript(dir, "openscript " + QFile::encodeName(inner) + "\nselectall\n"));
    EXPECT_TRUE(a.log.isEmpty()) << a.log.join(u' ').toStdString();
    EXPECT_FALSE(script.executing());
}

TEST(ShortcutTable, OrderedByEachColumn)
{
    Actions a;
    // Index of the named action's row, or -1 when it has none.
    const auto positionOf = [](const std::vector<ShortcutRow> &rows, const QString &name) {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].action->name() == name)
                return static_cast<int>(i);
        return -1;
    };
    // Column 0 sorts by caption, and rows with equal captions fall back to the action's name.
    const std::vector<ShortcutRow> byCaption = buildShortcutRows(a.list, 0);
    EXPECT_EQ(byCaption.size(), a.list.actions().size()) << "every action has a caption";
    EXPECT_LT(positionOf(byCaption, "ccOpenFichierF3"), positionOf(byCaption, "ccOpenFichierF4"))
        << "equal captions ordered by name";
    EXPECT_EQ(byCaption.front().caption, QStringLiteral("Abort all"));

    // Column 1 sorts by the shortcut's text, with empty shortcuts first.
    const std::vector<ShortcutRow> byKeys = buildShortcutRows(a.list, 1);
    EXPECT_TRUE(byKeys.front().keys.isEmpty()) << "actions without a shortcut come first";
    EXPECT_LT(positionOf(byKeys, "saEnregistrerScn"), positionOf(byKeys, "saQuitter"));

    // Column 3 sorts by token, with empty tokens first.
    const std::vector<ShortcutRow> byToken = buildShortcutRows(a.list, 3);
    EXPECT_TRUE(byToken.front().token.isEmpty());
    EXPECT_LT(positionOf(byToken, "saInterrompre"), positionOf(byToken, "taApropos"));
    EXPECT_LT(positionOf(byToken, "taApropos"), positionOf(byToken, "ccAjouterDatecode"));
    // Quit's row carries its shortcut in the platform's native text and its switch "qt", the one
    // the controller test passes as "/qt".
    const ShortcutRow &quit = byToken[static_cast<size_t>(positionOf(byToken, "saQuitter"))];
    EXPECT_EQ(quit.keys, QKeySequence(QStringLiteral("Alt+F4")).toString(QKeySequence::NativeText));
    EXPECT_EQ(quit.switchText, QStringLiteral("qt"));
}
