// "Abort" and "Abort all" while the graph of the second of four files runs, for a
// conversion and for the scans that write beside the video: the file before is
// whole, the one aborted is a valid shorter file that the list takes and that the
// message calls incomplete, and then either the next files run whole, or the run
// ends there.
//
// The abort comes with the second file's progress, before the graph command first
// looks for it, so the graph is stopped at its first look. A graph can be through by
// then, so the test holds its stream, once it has written its first scene or subtitle
// or met the first change of recording, until the graph is told to stop.
#include "commands/engine/writergraphcommand.h"
#include "media/dvfilters/datecodescenefilter.h"
#include "scenes/scenelist.h"
#include "scenes/scnfile.h"
#include "scenes/srtwriter.h"
#include "commands/table/tablefixture.h"

#include "support/testsupport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

constexpr int kRecordings = 5;
constexpr int kFramesEach = 20;

QStringList fiveRecordings()
{
    QStringList plan;
    for (int r = 0; r < kRecordings; ++r)
        plan << QStringLiteral("--recording")
             << QStringLiteral("2021-06-0%1 14:30:00,00:0%1:00:00,%2").arg(r + 1).arg(kFramesEach);
    return plan;
}

// The frames FFmpeg reads in the file (it counts none, "N/A", in a file without frames); -1
// when it cannot read the file.
int frameCount(const QString &path)
{
    const auto probed = testsupport::run(QStringLiteral("ffprobe"),
                                         {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                                          "stream=nb_read_frames", "-of", "csv=p=0", path});
    const QByteArray frames = probed.out.trimmed();
    if (probed.exitCode != 0 || frames.isEmpty())
        return -1;
    bool ok = false;
    const int count = frames == "N/A" ? 0 : frames.toInt(&ok);
    return frames == "N/A" || ok ? count : -1;
}

int sceneCount(const QString &path)
{
    SceneList scenes;
    return readScnFile(path, scenes) ? static_cast<int>(scenes.size()) : -1;
}

// The subtitles of a SubRip file made only of whole entries numbered from 1; -1 otherwise.
int subtitleCount(const QString &path)
{
    if (!QFileInfo::exists(path))
        return -1;
    static const QRegularExpression entry(QStringLiteral(
        "^(\\d+)\\r\\n\\d{2}:\\d{2}:\\d{2},\\d{3} --> \\d{2}:\\d{2}:\\d{2},\\d{3}\\r\\n[^\\r\\n]*\\r\\n[^\\r\\n]*$"));
    const QString text = QString::fromUtf8(testsupport::readWholeFile(path));
    if (text.isEmpty())
        return 0;
    if (!text.endsWith(QStringLiteral("\r\n\r\n")))
        return -1;
    const QStringList entries = text.chopped(4).split(QStringLiteral("\r\n\r\n"));
    for (int n = 0; n < entries.size(); ++n) {
        const auto match = entry.match(entries[n]);
        if (!match.hasMatch() || match.captured(1).toInt() != n + 1)
            return -1;
    }
    return static_cast<int>(entries.size());
}

// Holds a scan's stream after its first entry until the graph is told to stop.
class FirstEntryHold {
public:
    // Streaming thread, once the entry is in the file.
    void written(const FilterGraph &graph)
    {
        {
            const std::lock_guard lock(mutex_);
            written_ = true;
        }
        changed_.notify_all();
        graph.waitForInterrupt();
    }
    // The thread that is about to stop the graph.
    bool waitWritten()
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(60), [this] { return written_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool written_ = false;
};

using HoldInstaller = void (*)(ConversionGraphs &conversionGraphs, GraphCommand &cmd, FirstEntryHold &hold);

// A conversion whose graph finds the recordings: held at the first change.
void holdAtFirstRecordingChange(ConversionGraphs &conversionGraphs, GraphCommand &, FirstEntryHold &hold)
{
    conversionGraphs.sceneDetect().setSceneCallback([&conversionGraphs, &hold](const FrameInfo &, const FrameInfo &) { hold.written(conversionGraphs.filterGraph()); });
}

// The scan rows' own writing, followed by the hold.
void holdAfterFirstScene(ConversionGraphs &conversionGraphs, GraphCommand &graphCmd, FirstEntryHold &hold)
{
    auto &cmd = dynamic_cast<WriterGraphCommand &>(graphCmd);
    conversionGraphs.sceneDetect().setSceneCallback([&conversionGraphs, &cmd, &hold](const FrameInfo &start, const FrameInfo &current) {
        if (cmd.sceneWriter)
            cmd.sceneWriter->writeScene(Scene(start.frame, current.frame));
        hold.written(conversionGraphs.filterGraph());
    });
}

// A subtitle is written when the next one begins.
void holdAfterFirstSubtitle(ConversionGraphs &conversionGraphs, GraphCommand &graphCmd, FirstEntryHold &hold)
{
    auto &cmd = dynamic_cast<WriterGraphCommand &>(graphCmd);
    conversionGraphs.sceneDetect().setSubtitleCallback(
        [&conversionGraphs, &cmd, &hold, calls = 0](const FrameInfo &current, const QString &line1, const QString &line2) mutable {
            if (cmd.srtWriter)
                cmd.srtWriter->onSubtitle(current.frame, line1, line2);
            if (++calls == 2)
                hold.written(conversionGraphs.filterGraph());
        });
}

struct Row {
    const char *command;
    int sourceType;                       // of the videos made
    const char *suffix;                   // of the output beside each video
    bool outputListed;                    // the output is added to the list (else the video is reloaded)
    int (*content)(const QString &path);  // frames, scenes or subtitles; -1 when unreadable
    HoldInstaller hold;
    int partialContent;                   // what the aborted file holds; -1: anything shorter
};

const Row kRows[] = {
    {"ConvertirNTSC", 2, "_ntsc.avi", true, frameCount, holdAtFirstRecordingChange, -1},
    {"CreerScnByDate", 1, ".scn", false, sceneCount, holdAfterFirstScene, 1},
    {"CreerSrt", 1, ".srt", false, subtitleCount, holdAfterFirstSubtitle, 1},
};

const QStringList kVideos = {"a.avi", "b.avi", "c.avi", "d.avi"};

QString outputOf(const QString &video, const Row &row)
{
    return QFileInfo(video).completeBaseName() + QString::fromLatin1(row.suffix);
}

}  // namespace

TEST(GraphAbort, AbortStopsTheSecondFileAndTheRunGoesOnWhileAbortAllEndsIt)
{
    REQUIRE_TOOL("ffprobe");
    for (const Row &row : kRows) {
        for (const bool all : {false, true}) {
            SCOPED_TRACE(std::string(row.command) + (all ? " abort all" : " abort"));
            TableFixture f;
            for (const QString &video : kVideos)
                ASSERT_FALSE(f.makeDv(video, {.type = row.sourceType, .plan = fiveRecordings()}).isEmpty());
            f.open(kVideos);
            f.select(kVideos);
            const auto second = [&f] { return f.engine.current && f.engine.current->name == QStringLiteral("b.avi"); };
            FirstEntryHold hold;
            bool held = true;
            f.engine.onStartProgress = [&, all](int max) {
                f.user.startProgress(max);
                if (!second())
                    return;
                all ? f.engine.abortAll() : f.engine.abort();
                row.hold(f.conversionGraphs, dynamic_cast<GraphCommand &>(f.command(QString::fromLatin1(row.command))), hold);
            };
            // The graph is stopped right after the end of the progress.
            f.engine.onEndProgress = [&] {
                f.user.endProgress();
                if (second())
                    held = hold.waitWritten();
            };
            int ends = 0;
            f.engine.onEndCommand = [&ends] { ++ends; };
            std::vector<GraphCompletion::Result> runs;
            QObject::connect(&f.conversionGraphs, &ConversionGraphs::GraphEnded, &f.engine,
                             [&runs](const GraphCompletion &completion) { runs.push_back(completion.result); });
            f.run(QString::fromLatin1(row.command));
            f.list.waitForScans();
            QCoreApplication::processEvents();

            EXPECT_TRUE(f.user.errors.isEmpty()) << names(f.user.errors);
            EXPECT_TRUE(held) << "the graph was not held";
            EXPECT_EQ(ends, 1);
            using Result = GraphCompletion::Result;
            ASSERT_EQ(runs.size(), all ? 2U : 4U);
            EXPECT_EQ(runs.front(), Result::Complete);
            if (!all) {
                EXPECT_EQ(runs[2], Result::Complete) << "a stale end of the stopped graph cut the next file short";
                EXPECT_EQ(runs[3], Result::Complete);
            }
            const QString output = f.path(outputOf(QStringLiteral("b.avi"), row));
            ASSERT_EQ(f.user.informations.size(), 1);
            const QString &message = f.user.informations.front();
            EXPECT_TRUE(message.startsWith(all ? QStringLiteral("The command has been aborted during the work on b.avi. ")
                                               : QStringLiteral("The work on b.avi has been aborted. ")))
                << qPrintable(message);
            EXPECT_TRUE(message.contains(output + QStringLiteral(" is incomplete: it holds only the first ")))
                << qPrintable(message);

            const int whole = row.content(f.path(outputOf(QStringLiteral("a.avi"), row)));
            EXPECT_GT(whole, 0) << "the first file is whole";
            const int partial = row.content(f.path(outputOf(QStringLiteral("b.avi"), row)));
            EXPECT_EQ(runs[1], Result::StoppedEarly);
            EXPECT_GE(partial, 0) << "the aborted file is closed and readable";
            EXPECT_LT(partial, whole) << "the aborted file is shorter";
            if (row.partialContent >= 0) {
                EXPECT_EQ(partial, row.partialContent) << "what the scan wrote before the stop is kept";
            }
            for (const char *next : {"c.avi", "d.avi"})
                EXPECT_EQ(row.content(f.path(outputOf(QString::fromLatin1(next), row))), all ? -1 : whole)
                    << next << " runs whole after a simple abort only";

            QStringList listed = kVideos;
            if (row.outputListed) {
                listed << outputOf(QStringLiteral("a.avi"), row) << outputOf(QStringLiteral("b.avi"), row);
                if (!all)
                    listed << outputOf(QStringLiteral("c.avi"), row) << outputOf(QStringLiteral("d.avi"), row);
                listed.sort();
            }
            EXPECT_EQ(names(f.listNames()), names(listed));
            if (!row.outputListed) {
                // The videos are reloaded and now report their new file.
                const auto has = [&](const char *name) {
                    const VideoItem *item = f.item(QString::fromLatin1(name));
                    return item && (QLatin1String(row.suffix) == QLatin1String(".scn") ? item->hasScn : item->hasSrt);
                };
                EXPECT_TRUE(has("a.avi"));
                EXPECT_TRUE(has("b.avi"));
                EXPECT_EQ(has("c.avi"), !all);
                EXPECT_EQ(has("d.avi"), !all);
            }
        }
    }
}
