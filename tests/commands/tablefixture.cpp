/*
 * Wires a real file list and command engine to a scripted user and to an action context whose
 * callbacks only record what they were asked, then gives tests helpers that make DV files with
 * morvik-mkdv, open, select and focus them, run a table command to its end and compare snapshots
 * of the folder. The constructor points XDG_DATA_HOME at the temporary data home and the
 * destructor puts back the earlier value, or unsets it if there was none. The table is built on
 * the first Table call, so any change to the context must come before the first Table, Command or
 * Run call.
 */
#include "tablefixture.h"

#include "files/item/afficherfichier.h"
#include "support/testsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

// Both the value and whether the variable was set are kept, so an unset variable is unset again
// rather than left set to an empty value.
TableFixture::TableFixture()
    : savedDataHome_(qgetenv("XDG_DATA_HOME")), hadDataHome_(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
{
    // Set before any command runs, so every trash operation of the test lands under dataHome.
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    list.SetItemClass(ItemClassOf<TaviFichier>());
    // The list keeps its active item only for an owner that listens.
    list.OnActiveChange = [](const TFichierRef &) {};
    engine.SetFichierClass(ItemClassOf<TAfficherFichier>());
    engine.SetSourceFichierListbox(&files);
    engine.SetDestFichierListbox(&files);
    engine.SetUserInterface(&user);
    engine.OnMessageCommand = [this](const QString &msg) { user.ShowStatus(msg, TStatusRole::Command); };
    engine.OnErrorCommand = [this](const QString &msg, TErrorType) { user.ShowError(msg); };
    engine.OnInformationCommand = [this](const QString &msg) { user.ShowInformation(msg); };
    engine.OnStartProgress = [this](int max) { user.StartProgress(max); };
    engine.OnSetProgress = [this](int pos) { user.SetProgress(pos); };
    engine.OnEndProgress = [this] { user.EndProgress(); };
    // As the main window: the item's time difference is pending while its pass runs.
    engine.OnStartFichier = [this](TAbstractListFichier *f, const QStringList &, int) {
        // The difference is copied out at the start of each file's pass; a handler may change it
        // through context.setPendingTimeDifference, and OnEndFichier writes it back onto the item,
        // so a value set during the pass only reaches the item when the pass ends.
        if (auto *video = dynamic_cast<TaviFichier *>(f))
            pendingTimeDifference = video->displayTimeDifference;
    };
    engine.OnEndFichier = [this](TAbstractListFichier *f, const QStringList &, int) {
        if (auto *video = dynamic_cast<TaviFichier *>(f))
            video->displayTimeDifference = pendingTimeDifference;
    };
    // Forwards the GraphEnded signal of cdm to the engine, which only sees a graph end through
    // SignalGraphEnd.
    QObject::connect(&cdm, &TCdm::GraphEnded, &engine, [this] { engine.SignalGraphEnd(); });
    context.cdm = &cdm;
    // Returns the fixture's preferences as they are at each call, so a test that replaces
    // f.preferences after the table is built still has its new settings read by the next command.
    context.preferences = [this] { return preferences; };
    context.setPendingTimeDifference = [this](double days) { pendingTimeDifference = days; };
    context.releaseFile = [this](const QString &path) { released << path; };
    context.openRiffReport = [this](const QString &path) { riffReports << path; };
    // Empties the fixture's own list, which is what ViderListe is checked against.
    context.emptyList = [this] { list.Empty(); };
}

TableFixture::~TableFixture()
{
    if (hadDataHome_)
        qputenv("XDG_DATA_HOME", savedDataHome_);
    else
        qunsetenv("XDG_DATA_HOME");
}

QString TableFixture::MakeDv(const QString &name, const DvOptions &options)
{
    const QString path = Path(name);
    // iavs takes precedence over type: with iavs set the tool gets "2iavs" whatever type holds.
    const QString type = options.iavs ? QStringLiteral("2iavs") : QString::number(options.type);
    QStringList args = {QStringLiteral("--type"),   type,
                        QStringLiteral("--system"), options.ntsc ? QStringLiteral("ntsc") : QStringLiteral("pal"),
                        QStringLiteral("--audio"),  options.audio,
                        QStringLiteral("--out"),    path};
    args << options.plan;
    const auto made = testsupport::Run(testsupport::OurProgram(QStringLiteral("morvik-mkdv")), args);
    // EXPECT rather than ASSERT, so the test goes on; callers ASSERT on the empty path instead.
    EXPECT_EQ(made.exitCode, 0) << made.err.constData();
    return made.exitCode == 0 ? path : QString();
}

void TableFixture::Open(const QStringList &names)
{
    QStringList paths;
    for (const QString &name : names)
        paths << Path(name);
    list.OpenFiles(paths);
    // Waiting for the scans means item flags such as hasScn and frameCount are read before the
    // test looks at them.
    list.WaitForScans();
}

TaviFichier *TableFixture::Item(const QString &name) const
{
    // A path not in the list gives row -1 and so nullptr; an item of another class also gives
    // nullptr through the dynamic_cast.
    const int row = list.IndexOfPath(Path(name));
    return row < 0 ? nullptr : dynamic_cast<TaviFichier *>(list.Item(row).get());
}

QStringList TableFixture::ListNames() const
{
    QStringList names;
    for (int row = 0; row < list.Count(); ++row)
        names << list.Item(row)->name;
    return names;
}

void TableFixture::Select(const QStringList &names)
{
    // Every row is set, so rows not named are deselected; rows are matched by item name, not by
    // path.
    for (int row = 0; row < list.Count(); ++row)
        list.SetSelected(row, names.contains(list.Item(row)->name));
}

void TableFixture::Focus(const QString &name)
{
    // RefreshActive makes the focused row the active item, which the list keeps only because the
    // constructor set OnActiveChange.
    list.SetFocusedRow(list.IndexOfPath(Path(name)));
    list.RefreshActive();
}

TdmAction &TableFixture::Table()
{
    if (!table_)
        table_ = std::make_unique<TdmAction>(context);
    return *table_;
}

tCustomCmd &TableFixture::Command(const QString &name)
{
    tCustomCmd *cmd = Table().FindCommand(name);
    EXPECT_NE(cmd, nullptr) << qPrintable(name);
    return *cmd;
}

TCommandEngine::RunResult TableFixture::Run(const QString &name, const QStringList &params)
{
    // RunCommand reports whether the command started; WaitForIdle(-1) then waits with no time
    // limit, so everything the command does has happened when Run returns.
    const TCommandEngine::RunResult result = engine.RunCommand(Command(name), &params);
    engine.WaitForIdle(-1);
    return result;
}

std::map<QString, FileState> TableFixture::Snapshot() const
{
    std::map<QString, FileState> states;
    // Hidden files and subfolders are included, and folders themselves are not entries; keys are
    // relative, such as "a.avi" or "sub/x.scn".
    QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        // Modification time and permissions are kept beside the bytes, so a file rewritten with
        // the same content still counts as changed.
        states[QDir(dir.path()).relativeFilePath(path)] = {testsupport::ReadWholeFile(path),
                                                           info.lastModified().toMSecsSinceEpoch(),
                                                           static_cast<int>(info.permissions())};
    }
    return states;
}

QStringList TableFixture::Changed(const std::map<QString, FileState> &before,
                                  const std::map<QString, FileState> &after)
{
    QStringList changed;
    // The first loop names files that went away or differ; the second names files that are new, so
    // each name appears at most once.
    for (const auto &[name, state] : before) {
        const auto found = after.find(name);
        if (found == after.end() || !(found->second == state))
            changed << name;
    }
    for (const auto &[name, state] : after)
        if (!before.contains(name))
            changed << name;
    // Sorted, so a test can compare the result with a fixed space-joined string.
    changed.sort();
    return changed;
}
