/*
 * Turns command-line arguments and script lines into steps of action, mode and value, then runs
 * the steps in order. Names are matched lower-cased to a switch or token, unmatched names are
 * dropped, and "quit" only sets a flag. Before each step pending events are served, and after it
 * the run waits on the parameters' command end until the command stops or a stop is asked; a
 * script run from a step nests inside the outermost run.
 */
#include "actions/script.h"

#include "actions/switchvalues.h"
#include "base/fileio/filenames.h"
#include "base/fileio/textfile.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

std::optional<ActionMode> prefixMode(QChar first)
{
    if (first == u'+')
        return ActionMode::On;
    if (first == u'-')
        return ActionMode::Off;
    if (first == u'/')
        return ActionMode::switchText;
    return std::nullopt;
}

// Spaces and control characters at both ends.
QString trimLine(const QString &line)
{
    qsizetype begin = 0;
    qsizetype end = line.size();
    // Anything at or below the space counts, so tabs and a stray carriage return are cut as well.
    while (begin < end && line[begin] <= u' ')
        ++begin;
    while (end > begin && line[end - 1] <= u' ')
        --end;
    return line.mid(begin, end - begin);
}

}  // namespace

QString extractScriptValue(const QString &rest)
{
    const QString text = rest.trimmed();
    QString value;
    bool quoted = false;
    // A first quote opens and a second ends the value: `"my file.avi" next` gives `my file.avi`,
    // and `a b` gives `a`.
    for (const QChar c : text) {
        if (c == u'"') {
            if (quoted)
                break;
            quoted = true;
            continue;
        }
        if (c == u' ' && !quoted)
            break;
        value += c;
    }
    return value;
}

ScriptRunner::ScriptRunner(const ActionList &actions, ActionParams &params) : params_(params), actions_(actions)
{
}

Action *ScriptRunner::findAction(const QString &name)
{
    const QString key = name.toLower();
    if (key.isEmpty())
        return defaultAction;
    if (key == QStringLiteral("quit")) {
        // No step is made for "quit"; the flag closes the program once the outermost run has
        // ended.
        quitAfterRun_ = true;
        return nullptr;
    }
    return actions_.findBySwitchOrToken(key);
}

void ScriptRunner::parseArgument(const QString &arg)
{
    ScriptStep entry;
    QString name;
    const std::optional<ActionMode> mode = arg.isEmpty() ? std::nullopt : prefixMode(arg[0]);
    if (!mode) {
        entry.value = arg;
    } else {
        entry.mode = *mode;
        const qsizetype equals = arg.indexOf(u'=');
        // "/x=list.txt" gives the name "x" and the value "list.txt"; without "=" all after the
        // prefix is the name.
        if (equals > 0) {
            name = arg.mid(1, equals - 1);
            entry.value = arg.mid(equals + 1);
        } else {
            name = arg.mid(1);
        }
    }
    entry.action = findAction(name);
    // Paths here begin with "/" too: one that names no action is a bare value.
    if (!entry.action && mode == ActionMode::switchText && arg.indexOf(u'/', 1) > 0) {
        // "/home/v.avi" names no action, so it becomes a value of the default action, as a bare
        // argument would.
        entry.mode = ActionMode::None;
        entry.value = arg;
        entry.action = findAction(QString());
    }
    // An argument whose name matches nothing, or any argument while no default action is set, is
    // dropped without a word.
    if (entry.action)
        entries_.push_back(entry);
}

void ScriptRunner::parseCommandLine(const QStringList &arguments)
{
    entries_.clear();
    for (const QString &arg : arguments)
        parseArgument(arg);
}

std::optional<QString> ScriptRunner::loadScript(const QString &file)
{
    entries_.clear();
    if (pathIsMissing(file))
        return QCoreApplication::translate("Script", "The script \"%1\" does not exist.").arg(file);
    const TextFileRead read = readTextFile(file);
    if (!read.text)
        return read.error;
    for (const QString &line : splitLines(*read.text))
        parseScriptLine(line);
    // A value of the wrong form is told once, before anything runs.
    for (const ScriptStep &entry : entries_) {
        // Steps hold only found actions; one bad value empties the whole list, so no line of the
        // script runs.
        if (const std::optional<QString> problem = valueProblem(actions_, *entry.action, entry.value)) {
            entries_.clear();
            return QCoreApplication::translate("Script", "The script %1 was not run: %2").arg(file, *problem);
        }
    }
    return std::nullopt;
}

void ScriptRunner::parseScriptLine(const QString &rawLine)
{
    const QString line = trimLine(rawLine);
    if (line.isEmpty())
        return;
    ScriptStep entry;
    qsizetype nameStart = 0;
    if (const std::optional<ActionMode> mode = prefixMode(line[0])) {
        entry.mode = *mode;
        nameStart = 1;
    }
    qsizetype nameEnd = nameStart;
    // The name ends at the first "=" or space and the rest starts after that character: "x=a b"
    // and "x a b" both leave "a b".
    while (nameEnd < line.size() && line[nameEnd] != u'=' && line[nameEnd] != u' ')
        ++nameEnd;
    const QString name = line.mid(nameStart, nameEnd - nameStart);
    const QString rest = nameEnd < line.size() ? line.mid(nameEnd + 1) : QString();
    entry.action = findAction(name);
    if (!entry.action)
        return;
    entry.value = extractScriptValue(rest);
    // A two-state action without a prefix takes its mode from the value "true", "false" or
    // "toggle" in any case; other words keep None.
    if (entry.action->isToggle() && entry.mode == ActionMode::None) {
        const QString word = entry.value.toLower();
        if (word == QStringLiteral("true"))
            entry.mode = ActionMode::On;
        else if (word == QStringLiteral("false"))
            entry.mode = ActionMode::Off;
        else if (word == QStringLiteral("toggle"))
            entry.mode = ActionMode::switchText;
    }
    entries_.push_back(entry);
}

void ScriptRunner::processMessages() const
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

void ScriptRunner::runEntry(const ScriptStep &entry)
{
    Action &action = *entry.action;
    // The handler receives the value through the shared parameters, as a list of one.
    params_.paramList = QStringList{entry.value};
    switch (entry.mode) {
    // The state is set opposite to the wanted one because an autoCheck action is flipped after its
    // handler: On ends true, Off ends false, toggle ends flipped.
    case ActionMode::On:
        action.setChecked(false);
        break;
    case ActionMode::Off:
        action.setChecked(true);
        break;
    case ActionMode::switchText:
        action.setChecked(action.checked());
        break;
    case ActionMode::None:
        break;
    }
    if (action.executionHandler())
        action.executionHandler()();
    if (action.autoCheck)
        action.setChecked(!action.checked());
}

void ScriptRunner::run()
{
    // A copy: an entry may load other entries (a script) while it runs.
    const std::vector<ScriptStep> entries = entries_;
    runEntries(entries);
}

void ScriptRunner::runEntries(const std::vector<ScriptStep> &entries)
{
    // Only the outermost call clears the stop and the running flag; a nested call shares the stop
    // of the run around it.
    const bool outermost = !executing_;
    if (outermost) {
        params_.setCommandRunning(false);
        stopRequested_ = false;
    }
    if (entries.empty())
        return;
    executing_ = true;
    try {
        for (const ScriptStep &entry : entries) {
            if (stopRequested_)
                break;
            processMessages();
            // A stop the messages just delivered (an interrupt) holds before this step.
            if (stopRequested_)
                break;
            if (!entry.action->enabled)
                continue;
            runEntry(entry);
            // Commands take as long as their files: no time limit; a stop ends the wait too.
            params_.commandEnd.wait([this] { return !params_.commandRunning() || stopRequested_; });
        }
    } catch (...) {
        // A failing handler ends the whole run; the program still closes when asked to.
        if (!outermost)
            throw;
    }
    // Nested calls leave executing_ set and the quit to the outermost call, which clears the flag
    // after onQuit.
    if (!outermost)
        return;
    if (quitAfterRun_ && onQuit)
        onQuit();
    executing_ = false;
}

void ScriptRunner::runScriptFile(const QString &file)
{
    // The canonical path is empty for a file that does not exist, which skips this check and
    // leaves loadScript to report it.
    const QString script = QFileInfo(file).canonicalFilePath();
    if (!script.isEmpty() && runningScripts_.contains(script)) {
        if (onError)
            onError(QCoreApplication::translate("Script", "The script %1 is already running: a script cannot run itself, "
                                                          "directly or through other scripts.")
                        .arg(file));
        return;
    }
    // loadScript clears and refills entries_, so the outer list is set aside and put back; a
    // failed load leaves no steps to run.
    std::vector<ScriptStep> outer = std::move(entries_);
    const std::optional<QString> unread = loadScript(file);
    const std::vector<ScriptStep> entries = std::move(entries_);
    entries_ = std::move(outer);
    if (unread && onError)
        onError(*unread);
    // The path is popped on both the normal and the thrown way out, so the list always matches the
    // nesting.
    runningScripts_.push_back(script);
    try {
        runEntries(entries);
    } catch (...) {
        runningScripts_.removeLast();
        throw;
    }
    runningScripts_.removeLast();
}

void Switch::runCommandLine(const QStringList &arguments)
{
    parseCommandLine(arguments);
    if (!entries().empty())
        run();
    else if (onNoCommandLine)
        onNoCommandLine();
    clearEntries();
}
