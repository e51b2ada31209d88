/*
 * Generates DV AVI sources by running the project's morvik-mkdv tool on each set of options, and
 * reads back how many DV frames a file holds. SampleLog is a sink that copies every sample it
 * renders. SplitGraph wires a file source into an AVI splitter without a clock, so tests can hang
 * logs on the splitter's free outputs and run the graph to its end.
 */
#include "media/dvfiles.h"

#include "formats/container/containeropen.h"
#include "support/testsupport.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace dvfiles {

QString make(const QTemporaryDir &dir, const QString &name, const Options &options)
{
    const QString path = dir.filePath(name);
    // The iavs flag takes precedence over options.type and always asks for the "2iavs" kind.
    const QString type = options.iavs ? QStringLiteral("2iavs") : QString::number(options.type);
    QStringList args = {QStringLiteral("--type"),   type,
                        QStringLiteral("--system"), options.ntsc ? QStringLiteral("ntsc") : QStringLiteral("pal"),
                        QStringLiteral("--aspect"), options.wide ? QStringLiteral("16:9") : QStringLiteral("4:3"),
                        QStringLiteral("--audio"),  options.audio,
                        QStringLiteral("--out"),    path};
    if (options.riffLimit)
        args << QStringLiteral("--riff-limit") << QString::number(*options.riffLimit);
    args << options.plan;
    // A tool failure is reported as a test failure here, so callers only need to check for an
    // empty path.
    const auto made = testsupport::run(testsupport::ourProgram(QStringLiteral("morvik-mkdv")), args);
    EXPECT_EQ(made.exitCode, 0) << made.err.constData();
    return made.exitCode == 0 ? path : QString();
}

bool cutWhileRead(const QString &path)
{
    // The new size is three fifths of the old one plus 1000 bytes; a 100000-byte file becomes
    // 61000 bytes.
    return QFile::resize(path, QFileInfo(path).size() * 3 / 5 + 1000);
}

size_t framesHeld(const QString &path)
{
    const ContainerOpenResult opened = openContainer(path);
    // Returns 0 when the container does not open.
    return opened.reader ? opened.reader->chunkCount(opened.reader->findDvStream()) : 0;
}

SampleLog::SampleLog() : RendererFilter(QStringLiteral("Sample log")) {}

bool SampleLog::checkInputType(const MediaType &) const
{
    return true;
}

StreamResult SampleLog::startStreaming()
{
    // Clearing on each start means a graph that is run again logs only its latest run.
    entries_.clear();
    return RendererFilter::startStreaming();
}

StreamResult SampleLog::render(const MediaSample &sample)
{
    const ByteSpan data = sample.data();
    if (arrivals_)
        arrivals_->push_back(id_);
    entries_.push_back({sample.time(), sample.mediaTimes(), sample.isDiscontinuity(), {data.begin(), data.end()}});
    return StreamResult::ok();
}

std::vector<int64_t> SampleLog::mediaStarts() const
{
    std::vector<int64_t> starts;
    for (const Entry &entry : entries_)
        starts.push_back(entry.mediaTimes ? entry.mediaTimes->start : -1);
    return starts;
}

std::vector<uint8_t> SampleLog::allBytes() const
{
    std::vector<uint8_t> bytes;
    for (const Entry &entry : entries_)
        bytes.insert(bytes.end(), entry.data.begin(), entry.data.end());
    return bytes;
}

SplitGraph::SplitGraph(const QString &path)
{
    // With no sync source, samples flow as fast as the filters pass them.
    graph.setSyncSource(nullptr);
    graph.addFilter(source, QStringLiteral("source"));
    graph.addFilter(splitter, QStringLiteral("avisplitter"));
    loaded = source.load(path).ok;
    // The pins are connected only after a successful load.
    opened = loaded && graph.connectPins(source.outputPin(), splitter.inputPin());
}

void SplitGraph::logEveryOutput(Filter &filter)
{
    for (OutputPin *output : filter.outputPins()) {
        // Pins already wired elsewhere keep their downstream filter.
        if (output->isConnected())
            continue;
        logs.push_back(std::make_unique<SampleLog>());
        graph.addFilter(*logs.back());
        EXPECT_TRUE(graph.connectPins(*output, logs.back()->inputPin()));
    }
}

bool SplitGraph::runToEnd()
{
    constexpr int kWaitMs = 20000;  // a bail-out for a hung graph, never a time being measured
    if (!graph.run())
        return false;
    const auto completion = graph.waitForCompletion(kWaitMs);
    // The graph is stopped even when the wait timed out, so a hung run does not stay running.
    graph.stop();
    return completion && completion->result == GraphCompletion::Result::Complete;
}

}  // namespace dvfiles
