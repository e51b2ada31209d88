// A source file cut while a graph reads it (a copy still being made, a drive unplugged,
// another program truncating it): the splitter fails the run at the frame the file no
// longer holds, saying so, and the writer after it leaves nothing, never a short file
// under the output's name or over the file that was there. The file is cut from a filter
// on the streaming thread once a known frame has passed, not by racing a timer.
#include "media/dvfiles.h"
#include "media/testfilters.h"
#include "media/stock/avimux.h"
#include "media/stock/filewriter.h"
#include "support/rawdvfiles.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int kFrames = 40;
constexpr int kWaitMs = 30000;  // a bail-out for a hung graph, never a time being measured

struct Sources {
    QString type1;
    QString type2;
    QString raw;
};

Sources makeSources(const QTemporaryDir &dir)
{
    dvfiles::Options options;
    options.plan = {QStringLiteral("--recording"), QStringLiteral("2021-06-05 14:30:00,00:10:00:00,%1").arg(kFrames)};
    Sources made;
    options.type = 1;
    made.type1 = dvfiles::make(dir, QStringLiteral("type1.avi"), options);
    options.type = 2;
    made.type2 = dvfiles::make(dir, QStringLiteral("type2.avi"), options);
    if (!made.type1.isEmpty() && testsupport::writeFramesAsRawDv(made.type1, dir.filePath(QStringLiteral("raw.dv"))))
        made.raw = dir.filePath(QStringLiteral("raw.dv"));
    return made;
}

// Puts the probe on the splitter's first output, where it cuts the file once frame 3
// has passed through it.
bool cutAfterFrame3(dvfiles::SplitGraph &split, Probe &probe, const QString &path)
{
    probe.setOnSample([path](int64_t received) {
        if (received == 4) {
            EXPECT_TRUE(dvfiles::cutWhileRead(path));
        }
    });
    return split.graph.addFilter(probe)
        && split.graph.connectPins(*split.splitter.outputPins().front(), *probe.inputPins().front());
}

}  // namespace

TEST(ShrinkingSource, TheSplitterFailsTheRunAtTheFrameTheFileNoLongerHolds)
{
    QTemporaryDir dir;
    const Sources sources = makeSources(dir);
    ASSERT_FALSE(sources.type1.isEmpty() || sources.type2.isEmpty() || sources.raw.isEmpty());
    for (const QString &path : {sources.type1, sources.type2, sources.raw}) {
        const QString name = QFileInfo(path).fileName();
        SCOPED_TRACE(name.toStdString());
        dvfiles::SplitGraph split(path);
        ASSERT_TRUE(split.opened) << qPrintable(split.splitter.lastError());
        Probe probe(QStringLiteral("cutter"));
        ASSERT_TRUE(cutAfterFrame3(split, probe, path));
        split.logEveryOutput(probe);
        split.logEveryOutput();

        ASSERT_TRUE(split.graph.run());
        const auto completion = split.graph.waitForCompletion(kWaitMs);
        split.graph.stop();
        ASSERT_TRUE(completion) << "the run did not end";
        EXPECT_EQ(completion->result, GraphCompletion::Result::Error);
        const size_t held = dvfiles::framesHeld(path);
        ASSERT_GT(held, 4u);
        ASSERT_LT(held, static_cast<size_t>(kFrames));
        // Every frame the file still holds went through, and nothing after them.
        EXPECT_EQ(split.logs.front()->entries().size(), held);
        // Where the sound of a type 2 file is the first to be missing, it is missing from
        // the last frame the file still holds whole.
        const QString expected = QStringLiteral("%1 ended at frame %2 of %3 while it was being read.");
        EXPECT_TRUE(completion->message == expected.arg(name).arg(held).arg(kFrames)
                    || (path == sources.type2 && completion->message == expected.arg(name).arg(held - 1).arg(kFrames)))
            << completion->message.toStdString();
        EXPECT_EQ(probe.runEnds(), std::vector<RunEnd>({RunEnd::Failed}));
        EXPECT_EQ(probe.endOfStreams(), 0);
    }
}

// Source → AVI splitter → probe that cuts the source → AVI mux → file writer.
TEST(ShrinkingSource, ACopyOfAFileCutWhileItIsReadLeavesNothing)
{
    QTemporaryDir dir;
    dvfiles::Options options;
    options.type = 1;
    options.plan = {QStringLiteral("--recording"), QStringLiteral("2021-06-05 14:30:00,00:10:00:00,%1").arg(kFrames)};
    const QString kept = dir.filePath(QStringLiteral("kept.avi"));
    ASSERT_TRUE(testsupport::writeWholeFile(kept, "the output of an earlier, complete run"));
    for (const bool thereBefore : {false, true}) {
        SCOPED_TRACE(thereBefore ? "over a file that was there" : "to a new name");
        const QString source = dvfiles::make(dir, QStringLiteral("source.avi"), options);
        ASSERT_FALSE(source.isEmpty());
        const QString output = thereBefore ? kept : dir.filePath(QStringLiteral("new.avi"));
        dvfiles::SplitGraph split(source);
        ASSERT_TRUE(split.opened) << qPrintable(split.splitter.lastError());
        Probe probe(QStringLiteral("cutter"));
        ASSERT_TRUE(cutAfterFrame3(split, probe, source));
        AviMux mux;
        FileWriter writer;
        writer.setFileName(output);
        writer.setMode(true);
        ASSERT_TRUE(split.graph.addFilter(mux));
        ASSERT_TRUE(split.graph.addFilter(writer));
        ASSERT_TRUE(split.graph.connectPins(*probe.outputPins().front(), mux.freeInput()));
        ASSERT_TRUE(split.graph.connectPins(mux.outputPin(), writer.inputPin()));

        ASSERT_TRUE(split.graph.run());
        const auto completion = split.graph.waitForCompletion(kWaitMs);
        split.graph.stop();
        ASSERT_TRUE(completion) << "the run did not end";
        EXPECT_EQ(completion->result, GraphCompletion::Result::Error);
        EXPECT_TRUE(completion->message.startsWith(QStringLiteral("source.avi ended at frame ")))
            << completion->message.toStdString();
        EXPECT_EQ(testsupport::readWholeFile(kept), "the output of an earlier, complete run");
        // No short output under any name, and no temporary file left.
        QStringList there = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        there.sort();
        EXPECT_EQ(there, QStringList({"kept.avi", "source.avi"}));
        QFile::remove(source);
    }
}
