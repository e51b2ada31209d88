/*
 * Sets up the command table tests: a temporary folder of DV files, a list that loads them, and an
 * engine whose callbacks report into `user`, which records what a window would show. The command
 * context's hooks record released files and RIFF reports, and `pendingTimeDifference` carries each
 * file's time difference through its pass. A test makes files with makeDv, loads them with open,
 * sets the selection with select or focus, and runs a command with run. It can compare snapshot
 * results taken before and after with changed.
 */
#include "commands/table/tablefixture.h"

#include "files/item/videoitem.h"
#include "support/testsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

// Both the old value and whether it was set are kept, so the destructor can tell an unset variable
// from an empty one.
TableFixture::TableFixture()
    : savedDataHome_(qgetenv("XDG_DATA_HOME")), hadDataHome_(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
{
    // Anything stored under the standard data location goes to the fixture's own dataHome while
    // the fixture lives.
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    list.setItemClass(itemClassOf<VideoItem>());
    // The list keeps its active item only for an owner that listens.
    list.onActiveChange = [](const ListItemRef &) {};
    // The same `files` list box is both source and destination, so written files land in the list
    // under test.
    engine.setFileClass(itemClassOf<VideoItem>());
    engine.setSourceFileListbox(&files);
    engine.setDestFileListbox(&files);
    engine.setUserInterface(&user);
    engine.onMessageCommand = [this](const QString &msg) { user.showStatus(msg, StatusRole::Command); };
    engine.onErrorCommand = [this](const QString &msg, ErrorType) { user.showError(msg); };
    engine.onInformationCommand = [this](const QString &msg) { user.showInformation(msg); };
    engine.onFileWritten = [this](const QString &path) { user.showWritten(path); };
    engine.onStartProgress = [this](int max) { user.startProgress(max); };
    engine.onSetProgress = [this](int pos) { user.setProgress(pos); };
    engine.onEndProgress = [this] { user.endProgress(); };
    // As the main window: the item's time difference is pending while its pass runs.
    engine.onStartFile = [this](ListItem *f, const QStringList &, int) {
        if (auto *video = dynamic_cast<VideoItem *>(f))
            pendingTimeDifference = video->displayTimeDifference;
    };
    engine.onEndFile = [this](ListItem *f, const QStringList &, int) {
        if (auto *video = dynamic_cast<VideoItem *>(f))
            video->displayTimeDifference = pendingTimeDifference;
    };
    context.conversionGraphs = &conversionGraphs;
    // The lambda reads `preferences` at each call, so changes a test makes before running a
    // command are seen.
    context.preferences = [this] { return preferences; };
    context.setPendingTimeDifference = [this](double days) { pendingTimeDifference = days; };
    context.releaseFile = [this](const QString &path) { released << path; };
    context.openRiffReport = [this](const QString &path) { riffReports << path; };
    context.emptyList = [this] { list.empty(); };
}

TableFixture::~TableFixture()
{
    if (hadDataHome_)
        qputenv("XDG_DATA_HOME", savedDataHome_);
    else
        qunsetenv("XDG_DATA_HOME");
}

// Setting iavs overrides the numeric type. The plan arguments follow the fixed ones. On failure
// the test fails with the tool's stderr and an empty path is returned, which callers check with
// isEmpty.
QString TableFixture::makeDv(const QString &name, const DvOptions &options)
{
    const QString path = this->path(name);
    const QString type = options.iavs ? QStringLiteral("2iavs") : QString::number(options.type);
    QStringList args = {QStringLiteral("--type"),   type,
                        QStringLiteral("--system"), options.ntsc ? QStringLiteral("ntsc") : QStringLiteral("pal"),
                        QStringLiteral("--audio"),  options.audio,
                        QStringLiteral("--out"),    path};
    args << options.plan;
    const auto made = testsupport::run(testsupport::ourProgram(QStringLiteral("morvik-mkdv")), args);
    EXPECT_EQ(made.exitCode, 0) << made.err.constData();
    return made.exitCode == 0 ? path : QString();
}

// Waiting for the scans means the items are fully loaded before the test goes on.
void TableFixture::open(const QStringList &names)
{
    QStringList paths;
    for (const QString &name : names)
        paths << path(name);
    list.openFiles(paths);
    list.waitForScans();
}

// Returns null when the path is not listed or the item is not a VideoItem.
VideoItem *TableFixture::item(const QString &name) const
{
    const int row = list.indexOfPath(path(name));
    return row < 0 ? nullptr : dynamic_cast<VideoItem *>(list.item(row).get());
}

QStringList TableFixture::listNames() const
{
    QStringList names;
    for (int row = 0; row < list.count(); ++row)
        names << list.item(row)->name;
    return names;
}

// Every row is set, so any row not named is deselected. Rows are matched by item name, not by
// path.
void TableFixture::select(const QStringList &names)
{
    for (int row = 0; row < list.count(); ++row)
        list.setSelected(row, names.contains(list.item(row)->name));
}

void TableFixture::focus(const QString &name)
{
    list.setFocusedRow(list.indexOfPath(path(name)));
    // Refreshing after the focus change lets the active item follow the focused row.
    list.refreshActive();
}

CommandTable &TableFixture::table()
{
    // The table is built on first use and then reused for the fixture's life.
    if (!table_)
        table_ = std::make_unique<CommandTable>(context);
    return *table_;
}

Command &TableFixture::command(const QString &name)
{
    Command *cmd = table().findCommand(name);
    EXPECT_NE(cmd, nullptr) << qPrintable(name);
    return *cmd;
}

CommandEngine::RunResult TableFixture::run(const QString &name, const QStringList &params)
{
    // Waiting for the engine to go idle means the command's files and messages are all in place
    // when run returns.
    const CommandEngine::RunResult result = engine.runCommand(command(name), &params);
    engine.waitForIdle(-1);
    return result;
}

std::map<QString, FileState> TableFixture::snapshot() const
{
    std::map<QString, FileState> states;
    // Hidden files and subfolders are included. Keys are paths relative to the folder, and each
    // state holds the content, the modification time in milliseconds and the permissions.
    QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        states[QDir(dir.path()).relativeFilePath(path)] = {testsupport::readWholeFile(path),
                                                           info.lastModified().toMSecsSinceEpoch(),
                                                           static_cast<int>(info.permissions())};
    }
    return states;
}

QStringList TableFixture::changed(const std::map<QString, FileState> &before,
                                  const std::map<QString, FileState> &after)
{
    QStringList changed;
    // The result lists names that were removed or whose state differs, then names that are new,
    // sorted. For example, before {a, b} and after {b changed, c} gives a, b, c.
    for (const auto &[name, state] : before) {
        const auto found = after.find(name);
        if (found == after.end() || !(found->second == state))
            changed << name;
    }
    for (const auto &[name, state] : after)
        if (!before.contains(name))
            changed << name;
    changed.sort();
    return changed;
}
