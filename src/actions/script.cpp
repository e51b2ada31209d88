#include "actions/script.h"

#include "base/fileio/textfile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

namespace {

std::optional<TActionMode> PrefixMode(QChar first)
{
    if (first == u'+')
        return TActionMode::On;
    if (first == u'-')
        return TActionMode::Off;
    if (first == u'/')
        return TActionMode::Switch;
    return std::nullopt;
}

// Spaces and control characters at both ends.
QString TrimLine(const QString &line)
{
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && line[begin] <= u' ')
        ++begin;
    while (end > begin && line[end - 1] <= u' ')
        --end;
    return line.mid(begin, end - begin);
}

}  // namespace

QString ExtractScriptValue(const QString &rest)
{
    const QString text = rest.trimmed();
    QString value;
    bool quoted = false;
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

TCustomScript::TCustomScript(const TActionList &actions, TActionParams &params) : params_(params), actions_(actions)
{
}

TCustomSuperAction *TCustomScript::FindAction(const QString &name)
{
    const QString key = name.toLower();
    if (key.isEmpty())
        return DefaultAction;
    if (key == QStringLiteral("quit")) {
        quitAfterRun_ = true;
        return nullptr;
    }
    return actions_.FindBySwitchOrToken(key);
}

void TCustomScript::ParseArgument(const QString &arg)
{
    TActionEx entry;
    QString name;
    const std::optional<TActionMode> mode = arg.isEmpty() ? std::nullopt : PrefixMode(arg[0]);
    if (!mode) {
        entry.Value = arg;
    } else {
        entry.Mode = *mode;
        const qsizetype equals = arg.indexOf(u'=');
        if (equals > 0) {
            name = arg.mid(1, equals - 1);
            entry.Value = arg.mid(equals + 1);
        } else {
            name = arg.mid(1);
        }
    }
    entry.Action = FindAction(name);
    // Paths here begin with "/" too: one that names no action is a bare value.
    if (!entry.Action && mode == TActionMode::Switch && arg.indexOf(u'/', 1) > 0) {
        entry.Mode = TActionMode::None;
        entry.Value = arg;
        entry.Action = FindAction(QString());
    }
    if (entry.Action)
        entries_.push_back(entry);
}

void TCustomScript::ParseCommandLine(const QStringList &arguments)
{
    entries_.clear();
    for (const QString &arg : arguments)
        ParseArgument(arg);
}

std::optional<QString> TCustomScript::LoadScript(const QString &file)
{
    entries_.clear();
    if (!QFileInfo::exists(file))
        return QStringLiteral("The script \"%1\" does not exist.").arg(file);
    const TextFileRead read = ReadTextFile(file);
    if (!read.text)
        return read.error;
    for (const QString &line : SplitLines(*read.text))
        ParseScriptLine(line);
    return std::nullopt;
}

void TCustomScript::ParseScriptLine(const QString &rawLine)
{
    const QString line = TrimLine(rawLine);
    if (line.isEmpty())
        return;
    TActionEx entry;
    qsizetype nameStart = 0;
    if (const std::optional<TActionMode> mode = PrefixMode(line[0])) {
        entry.Mode = *mode;
        nameStart = 1;
    }
    qsizetype nameEnd = nameStart;
    while (nameEnd < line.size() && line[nameEnd] != u'=' && line[nameEnd] != u' ')
        ++nameEnd;
    const QString name = line.mid(nameStart, nameEnd - nameStart);
    const QString rest = nameEnd < line.size() ? line.mid(nameEnd + 1) : QString();
    entry.Action = FindAction(name);
    if (!entry.Action)
        return;
    entry.Value = ExtractScriptValue(rest);
    if (entry.Action->IsToggle() && entry.Mode == TActionMode::None) {
        const QString word = entry.Value.toLower();
        if (word == QStringLiteral("true"))
            entry.Mode = TActionMode::On;
        else if (word == QStringLiteral("false"))
            entry.Mode = TActionMode::Off;
        else if (word == QStringLiteral("toggle"))
            entry.Mode = TActionMode::Switch;
    }
    entries_.push_back(entry);
}

void TCustomScript::ProcessMessages() const
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

void TCustomScript::RunEntry(const TActionEx &entry)
{
    TCustomSuperAction &action = *entry.Action;
    params_.ParamList = QStringList{entry.Value};
    switch (entry.Mode) {
    case TActionMode::On:
        action.SetChecked(false);
        break;
    case TActionMode::Off:
        action.SetChecked(true);
        break;
    case TActionMode::Switch:
        action.SetChecked(action.Checked());
        break;
    case TActionMode::None:
        break;
    }
    if (action.ExecutionHandler())
        action.ExecutionHandler()();
    if (action.AutoCheck)
        action.SetChecked(!action.Checked());
}

void TCustomScript::Run()
{
    // A copy: an entry may load other entries (a script) while it runs.
    const std::vector<TActionEx> entries = entries_;
    RunEntries(entries);
}

void TCustomScript::RunEntries(const std::vector<TActionEx> &entries)
{
    const bool outermost = !executing_;
    if (outermost) {
        params_.CommandRunning = false;
        stopRequested_ = false;
    }
    if (entries.empty())
        return;
    executing_ = true;
    try {
        for (const TActionEx &entry : entries) {
            if (stopRequested_)
                break;
            ProcessMessages();
            if (!entry.Action->Enabled)
                continue;
            RunEntry(entry);
            while (params_.CommandRunning && !stopRequested_) {
                ProcessMessages();
                if (params_.CommandRunning)
                    QThread::msleep(2);
            }
        }
    } catch (...) {
        // A failing handler ends the whole run; the program still closes when asked to.
        if (!outermost)
            throw;
    }
    if (!outermost)
        return;
    if (quitAfterRun_ && OnQuit)
        OnQuit();
    executing_ = false;
}

void TCustomScript::RunScriptFile(const QString &file)
{
    const QString script = QFileInfo(file).canonicalFilePath();
    if (!script.isEmpty() && runningScripts_.contains(script)) {
        if (OnError)
            OnError(QStringLiteral("The script ") + file +
                    QStringLiteral(" is already running: a script cannot run itself, directly or through other "
                                   "scripts."));
        return;
    }
    std::vector<TActionEx> outer = std::move(entries_);
    const std::optional<QString> unread = LoadScript(file);
    const std::vector<TActionEx> entries = std::move(entries_);
    entries_ = std::move(outer);
    if (unread && OnError)
        OnError(*unread);
    runningScripts_.push_back(script);
    try {
        RunEntries(entries);
    } catch (...) {
        runningScripts_.removeLast();
        throw;
    }
    runningScripts_.removeLast();
}

void TSwitch::RunCommandLine(const QStringList &arguments)
{
    ParseCommandLine(arguments);
    if (!Entries().empty())
        Run();
    else if (OnNoCommandLine)
        OnNoCommandLine();
    ClearEntries();
}
