// The graph kind of command: a copy graph run through the engine, with progress,
// the list update, an abort and a failing graph.
#include "commands/engine/command.h"
#include "commands/engine/enginetestsupport.h"

#include "media/stock/avimux.h"
#include "media/stock/avisplitter.h"
#include "media/stock/filesource.h"
#include "media/stock/filewriter.h"
#include "media/graph/filtergraph.h"
#include "support/testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs the project's DV maker to write a type 1 file named `name` in `dir`, with the frame count
// as the last field of the recording argument. A nonzero exit only records a test failure,
// printing the tool's stderr, and the path is still returned, so the caller goes on and fails
// later on the missing file.
QString makeDv(const QTemporaryDir &dir, const QString &name, int frames)
{
    const QString path = dir.filePath(name);
    const auto made = testsupport::run(testsupport::ourProgram(QStringLiteral("morvik-mkdv")),
                                       {"--type", "1", "--out", path, "--recording",
                                        QStringLiteral("2021-06-05 14:30:00,00:10:00:00,%1").arg(frames)});
    EXPECT_EQ(made.exitCode, 0) << made.err.constData();
    return path;
}

// Copies a type 1 file: source → splitter → mux → file writer.
struct CopyGraph {
    FilterGraph graph;
    FileSourceFilter source;
    AviSplitter splitter;
    AviMux mux;
    FileWriter writer;

    GraphBuildResult build(const QString &from, const QString &to)
    {
        // Emptying the graph first lets build be called once per file: a second file starts from
        // an empty graph instead of one still holding the previous file's filters.
        graph.removeAllFilters();
        graph.addFilter(source);
        graph.addFilter(splitter);
        graph.addFilter(mux);
        graph.addFilter(writer);
        // A source that cannot be loaded or connected ends the build with a null graph and a
        // reason, and nothing further is connected.
        if (!source.load(from).ok || !graph.connectPins(source.outputPin(), splitter.inputPin()))
            return {nullptr, QStringLiteral("The source cannot be read.")};
        writer.setFileName(to);
        writer.setMode(true);
        // Only the splitter's first output pin is used, joined to whichever mux input is free.
        if (!graph.connectPins(*splitter.outputPins().front(), mux.freeInput()) ||
            !graph.connectPins(mux.outputPin(), writer.inputPin()))
            return {nullptr, QStringLiteral("The copy cannot be built.")};
        // The graph handed back is this member, the same pointer that copyEachFile stores in
        // cmd.filtergraph.
        return {&graph, {}};
    }
};

// A command that copies each file to "<name>_copy.avi" in the folder and adds the copy.
void copyEachFile(GraphCommand &cmd, CopyGraph &copy, const QTemporaryDir &dir)
{
    // Both lambdas capture `dir` and `copy` by reference, so both must outlive the command's run.
    cmd.scope = FileScope::Selection;
    cmd.updateFile = UpdateFile::Add;
    cmd.filtergraph = &copy.graph;
    cmd.onDestination = [&dir](ListItem *f, const QStringList &, int) {
        // For example, "a.avi" in the folder becomes "a_copy.avi" there; completeBaseName drops
        // only the last suffix, so "x.y.avi" would become "x.y_copy.avi".
        return dir.filePath(QFileInfo(f->path).completeBaseName() + QStringLiteral("_copy.avi"));
    };
    cmd.onBuildGraph = [&copy](ListItem *f, const QString &dest, const QStringList &, int) {
        return copy.build(f->path, dest);
    };
}

QByteArray framesRead(const QString &path)
{
    // ffprobe decodes the first video stream with -count_frames and prints only nb_read_frames
    // with no key. The result is trimmed of its newline so it compares equal to a bare "50".
    return testsupport::run(QStringLiteral("ffprobe"), {"-v", "error", "-count_frames", "-select_streams", "v:0",
                                                        "-show_entries", "stream=nb_read_frames", "-of", "csv=p=0", path})
        .out.trimmed();
}

}  // namespace

TEST(GraphCommand, RunsTheGraphWithProgressThenAddsTheDestination)
{
    QTemporaryDir dir;
    const QString a = makeDv(dir, QStringLiteral("a.avi"), 50);
    EngineFixture fixture({a});
    CopyGraph copy;
    GraphCommand cmd;
    copyEachFile(cmd, copy, dir);
    cmd.startMessage = QStringLiteral("Copying %s");
    cmd.errorMessage = QStringLiteral("An error occured while copying %s");
    fixture.list.select({0});
    fixture.run(cmd);
    EXPECT_TRUE(fixture.events.contains(QStringLiteral("msg Copying a.avi")));
    // 50 * 400000 is 20,000,000, and integer division by 1024 truncates it to 19531. The LL suffix
    // keeps the product in 64 bits before it is cast to int.
    EXPECT_EQ(fixture.user.progressMax, static_cast<int>(50 * 400000LL / 1024));
    EXPECT_GE(fixture.user.progressEnds, 1);
    EXPECT_TRUE(fixture.user.errors.isEmpty());
    // The copy is added to the list after its source, and the source stays in place.
    EXPECT_EQ(fixture.list.paths(), (QStringList{a, dir.filePath("a_copy.avi")}));
    EXPECT_EQ(copy.graph.getState(), GraphState::Stopped);
    EXPECT_EQ(framesRead(dir.filePath("a_copy.avi")), QByteArray("50"));
}

TEST(GraphCommand, WithoutABuildHandlerOrAGraphNothingHappens)
{
    QTemporaryDir dir;
    const QString a = makeDv(dir, QStringLiteral("a.avi"), 5);
    EngineFixture fixture({a});
    GraphCommand cmd;
    cmd.scope = FileScope::Selection;
    cmd.updateFile = UpdateFile::Add;
    cmd.startMessage = QStringLiteral("Copying %s");
    cmd.onDestination = [&](ListItem *, const QStringList &, int) { return a; };
    // The destination is the source itself. A yes is queued so any question the run asks gets an
    // answer.
    fixture.user.answers = {kAnswerYes};
    fixture.list.select({0});
    fixture.run(cmd);
    EXPECT_FALSE(fixture.events.contains(QStringLiteral("msg Copying a.avi"))) << "no build handler: no message";

    // A graph that reports no duration is not run and adds nothing.
    CopyGraph copy;
    cmd.filtergraph = &copy.graph;
    cmd.onDestination = [&](ListItem *, const QStringList &, int) { return dir.filePath("b.avi"); };
    cmd.onBuildGraph = [&](ListItem *, const QString &, const QStringList &, int) {
        // With every filter removed, the graph has nothing to report a duration from.
        copy.graph.removeAllFilters();
        return GraphBuildResult{&copy.graph, {}};
    };
    fixture.list.select({0});
    fixture.run(cmd);
    // A max of -1 after the run shows that progress never started.
    EXPECT_EQ(fixture.user.progressMax, -1);
    EXPECT_EQ(fixture.list.count(), 1);
}

TEST(GraphCommand, AFailingGraphIsReportedAndAddsNothing)
{
    QTemporaryDir dir;
    const QString a = makeDv(dir, QStringLiteral("a.avi"), 20);
    EngineFixture fixture({a});
    CopyGraph copy;
    GraphCommand cmd;
    cmd.scope = FileScope::Selection;
    cmd.updateFile = UpdateFile::Add;
    cmd.errorMessage = QStringLiteral("An error occured while copying %s");
    cmd.filtergraph = &copy.graph;
    // "no such folder" is never created, so the writer's destination cannot be made.
    const QString unwritable = dir.filePath("no such folder/a_copy.avi");
    cmd.onDestination = [&](ListItem *, const QStringList &, int) { return unwritable; };
    cmd.onBuildGraph = [&](ListItem *f, const QString &dest, const QStringList &, int) {
        return copy.build(f->path, dest);
    };
    fixture.list.select({0});
    fixture.run(cmd);
    ASSERT_EQ(fixture.user.errors.size(), 1);
    // %s is filled in with the source's full path, and the reason follows after a newline.
    EXPECT_TRUE(fixture.user.errors[0].startsWith(QStringLiteral("An error occured while copying ") + a + "\n"));
    EXPECT_EQ(fixture.list.count(), 1);
    EXPECT_FALSE(QFile::exists(unwritable));
}

TEST(GraphCommand, ABuildThatFailsEndsWithItsReasonAndChangesNothing)
{
    QTemporaryDir dir;
    const QString a = makeDv(dir, QStringLiteral("a.avi"), 5);
    const QString b = makeDv(dir, QStringLiteral("b.avi"), 5);
    EngineFixture fixture({a, b});
    GraphCommand cmd;
    cmd.scope = FileScope::Selection;
    cmd.updateFile = UpdateFile::Reload;
    cmd.errorMessage = QStringLiteral("An error occured while copying %s");
    // Counts calls to show that the first failure does not stop the second file.
    int built = 0;
    cmd.onBuildGraph = [&](ListItem *, const QString &, const QStringList &, int) {
        ++built;
        return GraphBuildResult{nullptr, QStringLiteral("The file has no DV video stream.")};
    };
    const ListItemRef first = fixture.list.entryItem(0);
    fixture.list.select({0, 1});
    fixture.run(cmd);
    EXPECT_EQ(built, 2) << "the next file still runs";
    EXPECT_EQ(fixture.user.errors,
              QStringList({QStringLiteral("An error occured while copying ") + a + "\nThe file has no DV video stream.",
                           QStringLiteral("An error occured while copying ") + b + "\nThe file has no DV video stream."}));
    EXPECT_EQ(fixture.list.entryItem(0), first) << "not read again";
}

// The worker waits for the end of its own run of the graph: the end of the run
// before (a short file's) must not end the next, longer one before its end.
TEST(GraphCommand, TheEndOfOneRunDoesNotCutTheNextShort)
{
    QTemporaryDir dir;
    // a holds 2 frames and b holds 50, and they run in that order, so a's short run ends first.
    // The frame counts of both copies prove that b's run was not cut short when a's ended.
    const QString a = makeDv(dir, QStringLiteral("a.avi"), 2);
    const QString b = makeDv(dir, QStringLiteral("b.avi"), 50);
    EngineFixture fixture({a, b});
    CopyGraph copy;
    GraphCommand cmd;
    copyEachFile(cmd, copy, dir);
    fixture.list.select({0, 1});
    fixture.run(cmd);
    EXPECT_TRUE(fixture.user.errors.isEmpty());
    EXPECT_EQ(framesRead(dir.filePath("a_copy.avi")), QByteArray("2"));
    EXPECT_EQ(framesRead(dir.filePath("b_copy.avi")), QByteArray("50"));
}
