// A DV file read, rewritten and written again as the header commands do it: file
// source → AVI splitter → DatecodeSceneFilter → DvHeaderFilter → AVI mux → file writer,
// the sound of a type 2 file through a sound converter beside it.
#include "formats/dv/dvprofile.h"
#include "media/dvfiles.h"
#include "media/syntheticdv.h"

#include "media/stock/avimux.h"
#include "media/dvfilters/dvheaderfilter.h"
#include "media/dvfilters/datecodescenefilter.h"
#include "media/stock/filewriter.h"
#include "media/graph/mediatype.h"
#include "media/codecs/soundconverter.h"
#include "support/testsupport.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The made file has 50 frames; at 25 frames a second that is the 2000 ms duration that MediaInfo
// must report further down.
constexpr int kFrames = 50;

// Runs ffmpeg on one input with only errors logged and returns what it writes to standard output,
// which is where the raw streams below are sent with "-".
QByteArray ffmpeg(const QString &path, const QStringList &output)
{
    return testsupport::run(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-i", path} + output).out;
}

// Asks MediaInfo for one template of fields and trims the output, so the result can be compared
// with a plain string.
std::string mediaInfo(const QString &path, const QString &inform)
{
    return QString::fromUtf8(testsupport::run(QStringLiteral("mediainfo"), {QStringLiteral("--Inform=") + inform, path}).out)
        .trimmed()
        .toStdString();
}

// One header command per case. The type is the DV AVI type of the made file, the expected function
// applies to a raw source frame the change the filter should make, and the two strings are
// compared with MediaInfo's output.
struct PipelineCase {
    const char *name;
    int type;
    std::function<void(DvHeaderFilter &)> configure;
    std::function<void(MutableByteSpan)> expected;  // what the pack writers make of a source frame
    const char *recordedDate;
    const char *aspect;
};

class HeaderPipeline : public testing::TestWithParam<PipelineCase> {};

TEST_P(HeaderPipeline, RewritesTheFileAndLeavesTheSourceAlone)
{
    REQUIRE_TOOL("ffmpeg");
    REQUIRE_TOOL("mediainfo");
    const PipelineCase &c = GetParam();
    QTemporaryDir dir;
    dvfiles::Options options;
    options.type = c.type;
    // The plan asks for one recording that starts at 2021-06-05 14:30:00 with timecode 00:10:00:00
    // and kFrames frames.
    options.plan = {QStringLiteral("--recording"), QStringLiteral("2021-06-05 14:30:00,00:10:00:00,%1").arg(kFrames)};
    const QString sourcePath = dvfiles::make(dir, QStringLiteral("source.avi"), options);
    ASSERT_FALSE(sourcePath.isEmpty());
    // The source bytes are read before the graph runs so the end of the test can show the source
    // was never written to.
    const QByteArray sourceBytes = testsupport::readWholeFile(sourcePath);
    const QString path = QDir(dir.path()).filePath(QStringLiteral("rewritten.avi"));

    dvfiles::SplitGraph split(sourcePath);
    ASSERT_TRUE(split.opened) << qPrintable(split.splitter.lastError());
    FilterGraph &graph = split.graph;
    DatecodeSceneFilter detector;
    // The header filter is built on the detector's core and sits after the detector in the graph,
    // so it sees what the detector found for each frame.
    DvHeaderFilter header(detector.core());
    // The reset comes before the case's settings, so those settings are the last ones applied.
    header.reset();
    c.configure(header);
    SoundConverter acm1;
    AviMux mux;
    FileWriter writer;
    writer.setFileName(path);
    writer.setMode(true);
    graph.addFilter(detector, QStringLiteral("dv_SceneDetect"));
    graph.addFilter(header, QString::fromLatin1(DvHeaderFilter::kGraphName));
    graph.addFilter(acm1, QStringLiteral("acm1"));
    graph.addFilter(mux, QStringLiteral("avimux"));
    graph.addFilter(writer, QStringLiteral("destination"));

    const std::vector<OutputPin *> outputs = split.splitter.outputPins();
    // The predicate connects as it tests. The first splitter output that connects to the detector
    // is the video, and it stays connected.
    const auto video = std::find_if(outputs.begin(), outputs.end(), [&](OutputPin *o) { return graph.connectPins(*o, detector.inputPin()); });
    ASSERT_NE(video, outputs.end());
    ASSERT_TRUE(graph.connectPins(detector.outputPin(), header.inputPin()));
    ASSERT_TRUE(graph.connectPins(header.outputPin(), mux.freeInput()));
    // The loop skips the connected video output. The first other output that takes the converter
    // is the sound, and the loop stops after it.
    for (OutputPin *output : outputs) {
        if (output->isConnected() || !graph.connectPins(*output, acm1.inputPin()))
            continue;
        // The converter keeps the file's rate, as the command's handler sets it.
        WaveFormatEx rate = *parseWaveFormatEx(acm1.inputPin().connectionMediaType().formatBytes());
        ASSERT_TRUE(acm1.setFormat(rate));
        ASSERT_TRUE(graph.connectPins(acm1.outputPin(), mux.freeInput()));
        break;
    }
    // Only a type 2 file gives the splitter a separate sound output, so the converter is in use
    // exactly for type 2 cases.
    ASSERT_EQ(acm1.outputPin().isConnected(), c.type == 2);
    ASSERT_TRUE(graph.connectPins(mux.outputPin(), writer.inputPin()));
    // The mux's position is taken before the run so its last position and duration can be checked
    // after completion.
    MediaSeeking *position = graph.positionOf(mux);
    ASSERT_TRUE(position);
    ASSERT_TRUE(graph.run());
    const auto completion = graph.waitForCompletion(20000);
    // The graph is stopped before the completion is checked, so a failed or timed-out run still
    // leaves it stopped.
    graph.stop();
    ASSERT_TRUE(completion) << "the run did not end";
    ASSERT_EQ(completion->result, GraphCompletion::Result::Complete) << completion->message.toStdString();
    // Position is the start of the last frame: with 50 frames that is 49 × frameTime, while the
    // duration is 50 × frameTime.
    EXPECT_EQ(position->getCurrentPosition(), (kFrames - 1) * kDv625.frameTime);
    EXPECT_EQ(position->getDuration(), kFrames * kDv625.frameTime);

    EXPECT_EQ(testsupport::readWholeFile(sourcePath), sourceBytes) << "the source file changed";
    EXPECT_EQ(mediaInfo(path, QStringLiteral("General;%Recorded_Date%")), c.recordedDate);
    EXPECT_EQ(mediaInfo(path, QStringLiteral("Video;%FrameCount% %Duration% %DisplayAspectRatio/String%")),
              QStringLiteral("%1 2000 %2").arg(kFrames).arg(QString::fromLatin1(c.aspect)).toStdString());
    // Only the packs changed: the frames are the source's with the pack writers applied.
    QByteArray expected = ffmpeg(sourcePath, {"-map", "0:v:0", "-c", "copy", "-f", "rawvideo", "-"});
    ASSERT_EQ(expected.size(), qsizetype(kFrames * kDv625.frameSize));
    for (int i = 0; i < kFrames; ++i)
        c.expected(MutableByteSpan(reinterpret_cast<uint8_t *>(expected.data()) + i * kDv625.frameSize,
                                   kDv625.frameSize));
    EXPECT_TRUE(ffmpeg(path, {"-map", "0:v:0", "-c", "copy", "-f", "rawvideo", "-"}) == expected);
    const QByteArray sound = ffmpeg(sourcePath, {"-map", "0:a:0", "-f", "s16le", "-"});
    // Each frame carries 1920 stereo 16-bit sample pairs of 4 bytes, so 50 frames give 50 × 1920 ×
    // 4 bytes.
    EXPECT_EQ(sound.size(), kFrames * 1920 * 4);
    EXPECT_TRUE(ffmpeg(path, {"-map", "0:a:0", "-f", "s16le", "-"}) == sound) << "the sound changed";
}

// Moves a frame's datecode one hour later (1/24 of a day), as the time-difference case does. The
// source frames must carry a datecode, since the optional is dereferenced.
void shift(MutableByteSpan frame)
{
    const DateTime value = *datecodeToDateTime(*dvGetDatecode(frame, 12));
    dvSetDatecode(frame, 12, dateTimeToDatecode(value + 1.0 / 24));
}

INSTANTIATE_TEST_SUITE_P(
    commands, HeaderPipeline,
    testing::Values(
        PipelineCase{"FixTimeDifferenceType2", 2,
                     [](DvHeaderFilter &h) {
                         h.setRestoreHeaders(false);
                         h.setTimeDifference(1.0 / 24);
                     },
                     shift, "2021-06-05 15:30:00.000", "4:3"},
        PipelineCase{"Convert16x9Type1", 1,
                     [](DvHeaderFilter &h) {
                         h.setRestoreHeaders(false);
                         // The case's expected change is only the wide flag set on each frame.
                         h.setAspect(true, true);
                     },
                     [](MutableByteSpan frame) { dvSetWide(frame, 12, true); }, "2021-06-05 14:30:00.000", "16:9"}),
    [](const testing::TestParamInfo<PipelineCase> &info) { return std::string(info.param.name); });

// The writer is pointed at the source through "./source.avi". The run must end in an error naming
// the file being read, leave the source unchanged and create no other file.
TEST(HeaderPipelineDestination, TheFileBeingReadIsNeverItsOwnDestination)
{
    QTemporaryDir dir;
    const QString sourcePath = dvfiles::make(dir, QStringLiteral("source.avi"), dvfiles::Options{});
    ASSERT_FALSE(sourcePath.isEmpty());
    const QByteArray sourceBytes = testsupport::readWholeFile(sourcePath);
    dvfiles::SplitGraph split(sourcePath);
    ASSERT_TRUE(split.opened);
    AviMux mux;
    FileWriter writer;
    // The same file under another spelling of its path.
    writer.setFileName(QDir(dir.path()).filePath(QStringLiteral("./source.avi")));
    writer.setMode(true);
    split.graph.addFilter(mux);
    split.graph.addFilter(writer);
    for (OutputPin *output : split.splitter.outputPins())
        split.graph.connectPins(*output, mux.freeInput());
    ASSERT_TRUE(split.graph.connectPins(mux.outputPin(), writer.inputPin()));
    ASSERT_TRUE(split.graph.run());
    const auto completion = split.graph.waitForCompletion(20000);
    split.graph.stop();
    ASSERT_TRUE(completion);
    EXPECT_EQ(completion->result, GraphCompletion::Result::Error);
    EXPECT_TRUE(completion->message.contains(QStringLiteral("file being read"))) << completion->message.toStdString();
    EXPECT_EQ(testsupport::readWholeFile(sourcePath), sourceBytes);
    // Only the source may remain in the directory, so no partial or temporary destination is left
    // behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"source.avi"});
}

}  // namespace
