/*
 * Tests the AVI muxer by building a graph of list sources, the mux and a file writer, running it,
 * and checking the written file with ffprobe and ffmpeg. The helpers make numbered DV frames with
 * picture bytes of their own, so the frames read back can be compared byte for byte with those
 * sent. MuxGraph wires video first and then each sound list into the mux's next free input. Its
 * connected flag records whether every link took. Some tests stop a run early or feed a frame that
 * cannot be written, then check what is left on disk.
 */
#include "formats/dv/dvprofile.h"
#include "media/syntheticdv.h"
#include "media/writersources.h"

#include "media/stock/avimux.h"
#include "media/dvfilters/wavwriterfilter.h"
#include "media/stock/dvmuxer.h"
#include "media/stock/filewriter.h"
#include "media/graph/mediatype.h"
#include "media/stock/nullrenderer.h"
#include "media/codecs/soundconverter.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace syntheticdv;

namespace {

// Collects the filter's pin names in the order pins() returns them, so tests can check both which
// pins exist and their order.
QStringList pinNames(const Filter &filter)
{
    QStringList names;
    for (const Pin *pin : filter.pins())
        names << pin->name();
    return names;
}

// Builds count PAL (or, with is525, NTSC) frames whose timecode counts seconds as i / 25 and
// frames as i % 25; frame 30, for example, gets second 1, frame 5. The datecode moves on one
// second every 25 frames.
std::vector<Buffer> recordedFrames(int count, bool is525 = false)
{
    std::vector<Buffer> frames;
    for (int i = 0; i < count; ++i) {
        FrameSpec frameSpec;
        frameSpec.is525 = is525;
        frameSpec.datecode = at(2003, 12, 31, 23, 59, 50) + seconds(i / 25);
        frameSpec.timecode = TimecodeRec{0, 0, static_cast<uint8_t>(i / 25), static_cast<uint8_t>(i % 25)};
        Buffer frame = makeFrame(frameSpec);
        // Picture bytes of their own, so that a reordered or damaged frame shows.
        for (size_t b = 0; b < 80; ++b)
            frame[dvlayout::videoBlockOffset(0) + b] = static_cast<uint8_t>(i + b);
        frames.push_back(std::move(frame));
    }
    return frames;
}

// Concatenates the buffers in order, giving the byte stream a raw copy of the video stream should
// equal.
QByteArray joined(const std::vector<Buffer> &buffers)
{
    QByteArray joined;
    for (const Buffer &b : buffers)
        joined.append(reinterpret_cast<const char *>(b.data()), static_cast<qsizetype>(b.size()));
    return joined;
}

// Runs ffmpeg quietly on path with the given output arguments appended; tests pass "-" as the
// output so the result lands in the process's captured stdout.
testsupport::ProcessResult ffmpeg(const QString &path, const QStringList &output)
{
    return testsupport::run(QStringLiteral("ffmpeg"),
                            QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path} + output);
}

// ffprobe's "codec_name,codec_type" per stream and, for the video, its frames counted
// by reading the whole file.
std::string probeStreams(const QString &path)
{
    // The first probe lists one "codec_name,codec_type" line per stream. The second reads every
    // video packet to count them, rather than trusting a count in the header.
    const auto result = testsupport::run(
        QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "stream=codec_name,codec_type", "-of", "csv=p=0", path});
    const auto frames = testsupport::run(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v:0",
                                                                     "-count_packets", "-show_entries",
                                                                     "stream=nb_read_packets", "-of", "csv=p=0", path});
    if (result.exitCode != 0 || frames.exitCode != 0)
        return "ffprobe failed: " + result.err.toStdString();
    if (result.exitCode != 0)
        return "ffprobe failed: " + result.err.toStdString();
    // The stream lines are joined with " | " and the frame count appended, e.g. "dvvideo,video |
    // pcm_s16le,audio | frames 50", so a whole file is checked with one string comparison.
    return (QString::fromUtf8(result.out).trimmed().replace(QLatin1Char('\n'), QStringLiteral(" | ")) + QStringLiteral(" | frames ")
            + QString::fromUtf8(frames.out).trimmed())
        .toStdString();
}

// video (and sound) sources → AVI mux → file writer.
struct MuxGraph {
    // Sound lists default to 48 kHz stereo PCM. Each list gets its own ListSource, owned through
    // audio so that its address stays fixed while the graph holds it.
    explicit MuxGraph(const QString &path, MediaType videoType, std::vector<TimedBuffer> frames,
                      std::vector<std::vector<TimedBuffer>> sounds = {}, int rate = 48000)
        : video(std::move(videoType), std::move(frames))
    {
        writer.setFileName(path);
        // True lets the writer replace a file already at path; the failure test passes its
        // overwrite flag here.
        writer.setMode(true);
        graph.addFilter(video, QStringLiteral("video"));
        graph.addFilter(mux, QStringLiteral("avimux"));
        graph.addFilter(writer, QStringLiteral("destination"));
        connected = graph.connectPins(video.outputPin(), mux.freeInput());
        for (auto &chunks : sounds) {
            auto &sound = audio.emplace_back(std::make_unique<ListSource>(pcmType(rate, 2), std::move(chunks)));
            graph.addFilter(*sound);
            // connectPins is called before && connected, so every link is still attempted after an
            // earlier one fails, while connected stays false once any has failed.
            connected = graph.connectPins(sound->outputPin(), mux.freeInput()) && connected;
        }
        connected = graph.connectPins(mux.outputPin(), writer.inputPin()) && connected;
    }

    FilterGraph graph;
    ListSource video;
    std::vector<std::unique_ptr<ListSource>> audio;
    AviMux mux;
    FileWriter writer;
    bool connected = false;
};

// An interleaved DV type built from a default DvInfo, used wherever the mux is given a single
// stream that carries both picture and sound.
MediaType interleavedType() { return makeInterleavedDvType(DvInfo{}); }

TEST(AviMux, ListsItsOutputFirstAndKeepsTheLastInputFree)
{
    FilterGraph graph;
    ListSource video(dvVideoType(), {});
    ListSource sound1(pcmType(48000, 2), {});
    ListSource sound2(pcmType(32000, 2), {});
    ListSource sound3(pcmType(32000, 2), {});
    ListSource eightBit(pcmType(48000, 2, 8), {});
    ListSource interleaved(interleavedType(), {});
    AviMux mux;
    for (Filter *f : std::initializer_list<Filter *>{&video, &sound1, &sound2, &sound3, &eightBit, &interleaved, &mux})
        graph.addFilter(*f);
    // Before anything is connected the mux offers its output first and a single free input.
    EXPECT_EQ(pinNames(mux), QStringList({"AVI Out", "Input 01"}));
    ASSERT_TRUE(graph.connectPins(video.outputPin(), mux.freeInput()));
    // Each connection adds a fresh free input after the ones in use.
    EXPECT_EQ(pinNames(mux), QStringList({"AVI Out", "Input 01", "Input 02"}));
    // A type 2 file takes one video stream and 16-bit sound, no interleaved stream beside them.
    EXPECT_FALSE(graph.connectPins(interleaved.outputPin(), mux.freeInput()));
    EXPECT_FALSE(graph.connectPins(eightBit.outputPin(), mux.freeInput()));
    ASSERT_TRUE(graph.connectPins(sound1.outputPin(), mux.freeInput()));
    ASSERT_TRUE(graph.connectPins(sound2.outputPin(), mux.freeInput()));
    EXPECT_EQ(pinNames(mux), QStringList({"AVI Out", "Input 01", "Input 02", "Input 03", "Input 04"}));
    // With one video and two sounds connected, a third sound is refused even though the mux is
    // still showing Input 04 as free.
    EXPECT_FALSE(graph.connectPins(sound3.outputPin(), mux.freeInput()));

    // Taken apart, the spare free inputs go; an interleaved stream then stands alone.
    graph.disconnectPin(sound2.outputPin());
    graph.disconnectPin(sound1.outputPin());
    graph.disconnectPin(video.outputPin());
    // Once the last connection is gone, the mux is back to one free input.
    EXPECT_EQ(pinNames(mux), QStringList({"AVI Out", "Input 01"}));
    ASSERT_TRUE(graph.connectPins(interleaved.outputPin(), mux.freeInput()));
    EXPECT_EQ(pinNames(mux), QStringList({"AVI Out", "Input 01", "Input 02"}));
    // An interleaved input leaves no room for sound or a separate video stream.
    EXPECT_FALSE(graph.connectPins(sound1.outputPin(), mux.freeInput()));
    EXPECT_FALSE(graph.connectPins(video.outputPin(), mux.freeInput()));
}

TEST(AviMux, WritesType2FromDvVideoAndSound)
{
    REQUIRE_TOOL("ffprobe");
    REQUIRE_TOOL("ffmpeg");
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("type2.avi"));
    // 50 frames match 96000 samples at 48 kHz: two seconds, or 1920 samples for each of the 50 PAL
    // frames at 25 a second. The 1500-sample chunks straddle those frame boundaries.
    const std::vector<Buffer> frames = recordedFrames(50);
    // Sound in chunks that do not match the frames, so the mux must cut it.
    MuxGraph g(path, dvVideoType(), frameList(frames), {pcmList(48000, 96000, 1500)});
    ASSERT_TRUE(g.connected);
    const auto completion = runToCompletion(g.graph);
    ASSERT_TRUE(completion);
    ASSERT_EQ(completion->result, GraphCompletion::Result::Complete) << completion->message.toStdString();
    EXPECT_EQ(g.mux.framesWritten(), 50u);
    // The last sample time is the start of frame 49, the final frame, not the end of the run.
    EXPECT_EQ(g.mux.lastSampleTime(), 49 * kDv625.frameTime);

    EXPECT_EQ(probeStreams(path), "dvvideo,video | pcm_s16le,audio | frames 50");
    const auto video = ffmpeg(path, {"-map", "0:v:0", "-c", "copy", "-f", "rawvideo", "-"});
    EXPECT_TRUE(video.out == joined(frames)) << "the frames are not the frames given";
    const auto sound = ffmpeg(path, {"-map", "0:a:0", "-f", "s16le", "-"});
    // The sound read back must be exactly the tone that was fed in, with no samples dropped or
    // added where the chunks were cut.
    const Buffer expected = tonePcm(0, 96000);
    EXPECT_TRUE(sound.out == QByteArray(reinterpret_cast<const char *>(expected.data()), qsizetype(expected.size())));
}

TEST(AviMux, WritesType1FromAnInterleavedStreamWithItsInfoText)
{
    REQUIRE_TOOL("ffprobe");
    REQUIRE_TOOL("ffmpeg");
    QTemporaryDir dir;
    // Each pass writes its own file, named with 0 for PAL and 1 for NTSC, so the two runs do not
    // share output.
    for (const bool is525 : {false, true}) {
        const QString path = QDir(dir.path()).filePath(QStringLiteral("type1-%1.avi").arg(is525));
        const std::vector<Buffer> frames = recordedFrames(30, is525);
        MuxGraph g(path, interleavedType(), frameList(frames, is525));
        // Text set here is stored in the file's info list under that FourCC, and ffprobe shows it
        // later among the format tags.
        g.mux.setInfo(makeFourCC("IQNR"), QStringLiteral("Datecode overwritten"));
        ASSERT_TRUE(g.connected);
        const auto completion = runToCompletion(g.graph);
        ASSERT_TRUE(completion);
        ASSERT_EQ(completion->result, GraphCompletion::Result::Complete) << completion->message.toStdString();
        // FFmpeg reads an interleaved stream as DV video with the sound it carries.
        EXPECT_EQ(probeStreams(path), "dvvideo,video | pcm_s16le,audio | frames 30") << is525;
        const auto video = ffmpeg(path, {"-map", "0:v:0", "-c", "copy", "-f", "rawvideo", "-"});
        EXPECT_TRUE(video.out == joined(frames)) << is525;
        const auto tags = testsupport::run(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "format_tags",
                                                                       "-of", "default=nw=1", path});
        EXPECT_TRUE(tags.out.contains("IQNR=Datecode overwritten")) << tags.out.toStdString();
    }
}

TEST(AviMux, AStoppedRunLeavesAValidShorterFile)
{
    REQUIRE_TOOL("ffprobe");
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("stopped.avi"));
    MuxGraph g(path, dvVideoType(), frameList(recordedFrames(40)), {pcmList(48000, 40 * 1920, 1920)});
    ASSERT_TRUE(g.connected);
    // The video source holds after 12 frames, so the run can be stopped at a known point with both
    // sources at frame 12.
    g.video.holdAfter(12);
    const auto completion = runAndStopAt(g.graph, {&g.video, g.audio[0].get()}, 12);
    ASSERT_TRUE(completion);
    EXPECT_EQ(completion->result, GraphCompletion::Result::StoppedEarly);
    EXPECT_EQ(g.mux.framesWritten(), 12u);
    EXPECT_EQ(probeStreams(path), "dvvideo,video | pcm_s16le,audio | frames 12");
    const auto sound = ffmpeg(path, {"-map", "0:a:0", "-f", "s16le", "-"});
    // 12 frames × 1920 samples × 4 bytes (two 16-bit channels) = 92160 bytes: the sound written
    // matches the frames written.
    EXPECT_EQ(sound.out.size(), 12 * 1920 * 4);
}

// Stopped halfway, a run that may replace the file there keeps what it wrote under a
// name that says it is incomplete, and says so; the file there stays whole.
TEST(AviMux, AStoppedRunNeverReplacesTheFileThere)
{
    REQUIRE_TOOL("ffprobe");
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("stopped.avi"));
    // The name the run is expected to give the partial output and to report in its message.
    const QString kept = QDir(dir.path()).filePath(QStringLiteral("stopped (incomplete).avi"));
    ASSERT_TRUE(testsupport::writeWholeFile(path, "the user's file"));
    MuxGraph g(path, dvVideoType(), frameList(recordedFrames(40)), {pcmList(48000, 40 * 1920, 1920)});
    // Sets the replacing mode again, on top of the constructor, so this test itself requires a run
    // that may replace the file at path.
    g.writer.setMode(true);
    ASSERT_TRUE(g.connected);
    g.video.holdAfter(12);
    const auto completion = runAndStopAt(g.graph, {&g.video, g.audio[0].get()}, 12);
    ASSERT_TRUE(completion);
    EXPECT_TRUE(completion->message.contains(kept)) << completion->message.toStdString();
    // The file that was already there is still the original file; the partial output went to kept.
    EXPECT_EQ(testsupport::readWholeFile(path), "the user's file");
    EXPECT_EQ(probeStreams(kept), "dvvideo,video | pcm_s16le,audio | frames 12");
}

TEST(AviMux, AFileThatCannotBeWrittenEndsTheRunWithItsReason)
{
    QTemporaryDir dir;
    const QString existing = QDir(dir.path()).filePath(QStringLiteral("existing.avi"));
    ASSERT_TRUE(testsupport::writeWholeFile(existing, "the user's file"));
    std::vector<Buffer> broken = recordedFrames(8);
    // Frame 5 is cut down to 1000 bytes, so the run fails after some frames have already gone to
    // the writer.
    broken[5].resize(1000);
    struct Case {
        QString path;
        bool overwrite;
        std::vector<Buffer> frames;
    };
    // The three cases fail in different ways: the target folder does not exist, the file exists
    // and may not be replaced, and the run fails midway while replacing is allowed.
    for (const Case &c : {Case{QDir(dir.path()).filePath(QStringLiteral("no such folder/out.avi")), true, recordedFrames(5)},
                          Case{existing, false, recordedFrames(5)},
                          // Failing halfway, a run that may replace the file leaves it as it was.
                          Case{existing, true, broken}}) {
        MuxGraph g(c.path, dvVideoType(), frameList(c.frames));
        g.writer.setMode(c.overwrite);
        ASSERT_TRUE(g.connected);
        const auto completion = runToCompletion(g.graph);
        ASSERT_TRUE(completion) << "the run did not end";
        EXPECT_EQ(completion->result, GraphCompletion::Result::Error) << c.path.toStdString();
        EXPECT_FALSE(completion->message.isEmpty());
    }
    // No partial, temporary or renamed file is left behind by any of the three cases.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"existing.avi"});
    EXPECT_EQ(testsupport::readWholeFile(existing), "the user's file");
}

// A build attaches every stock filter it might use; those it leaves unconnected must
// not fail the run.
TEST(WritingFilters, UnconnectedOnesTakeNoPartInARun)
{
    FilterGraph graph;
    ListSource video(dvVideoType(), frameList(recordedFrames(3)));
    NullRenderer sink;
    AviMux mux;
    DvMuxer dvmuxer;
    SoundConverter acm1;
    WavWriterFilter wave;
    FileWriter writer;
    for (Filter *f : std::initializer_list<Filter *>{&video, &sink, &mux, &dvmuxer, &acm1, &wave, &writer})
        graph.addFilter(*f);
    // Only video → renderer is linked. The mux, DV muxer, converter, WAV writer and file writer
    // sit in the graph with nothing connected.
    ASSERT_TRUE(graph.connectPins(video.outputPin(), sink.inputPin()));
    const auto completion = runToCompletion(graph);
    ASSERT_TRUE(completion);
    EXPECT_EQ(completion->result, GraphCompletion::Result::Complete) << completion->message.toStdString();
    // All three frames reach the renderer, so the idle filters neither fail the run nor block it.
    EXPECT_EQ(sink.sampleCount(), 3);
}

}  // namespace
