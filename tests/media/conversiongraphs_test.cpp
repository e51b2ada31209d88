// The conversion graphs built by ConversionGraphs on generated DV files, run to their end and
// judged by FFmpeg and mediaInfo.
#include "formats/dv/dvprofile.h"
#include "media/dvfiles.h"

#include "media/conversiongraphs.h"
#include "media/dvfilters/dvheaderfilter.h"
#include "media/dvfilters/datecodescenefilter.h"
#include "media/stock/frameratechanger.h"
#include "media/dvfilters/contentscenefilter.h"
#include "media/codecs/soundconverter.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Frames in each generated recording. A PAL frame carries 48000 / 25 = 1920 sound samples, so the
// extracted WAV holds 30 × 1920 = 57600 samples.
constexpr int kFrames = 30;

QString probe(const QString &path, const QString &entries)
{
    // -count_frames makes ffprobe decode every stream to fill nb_read_frames, and csv=p=0 prints
    // one comma-separated line per stream; trimming the last newline leaves several streams joined
    // by "\n", as in the kType constants.
    return QString::fromUtf8(testsupport::run(QStringLiteral("ffprobe"), {"-v", "error", "-count_frames", "-show_entries",
                                                                         entries, "-of", "csv=p=0", path})
                                 .out)
        .trimmed();
}

std::string mediaInfo(const QString &path, const QString &inform)
{
    // The Inform template names a section and a field, such as "General;%Recorded_Date%"; the
    // result is a std::string so it compares directly with the expected C strings.
    return QString::fromUtf8(testsupport::run(QStringLiteral("mediainfo"), {QStringLiteral("--Inform=") + inform, path}).out)
        .trimmed()
        .toStdString();
}

// Runs the built graph to its end; false when it did not complete.
bool runToEnd(ConversionGraphs &conversionGraphs)
{
    // A graph that will not start returns at once, without waiting.
    if (!conversionGraphs.filterGraph().run())
        return false;
    // The 60-second wait only bails out of a hung graph; completion is empty when it expires.
    const auto completion = conversionGraphs.filterGraph().waitForCompletion(60000);
    // The graph is stopped on every path, so the same ConversionGraphs can be built again
    // afterwards.
    conversionGraphs.filterGraph().stop();
    return completion && completion->result == GraphCompletion::Result::Complete;
}

// What ffprobe reports of 30 frames in a type 1 file (one interleaved stream, read as
// video and sound) and in a type 2 file (a 'dvsd' video stream beside a PCM stream).
constexpr const char *kType1Pal = "video,[0][0][0][0],720,576,30\naudio,[0][0][0][0],30";
// The NTSC lines differ from PAL only in the height, 480 instead of 576.
constexpr const char *kType1Ntsc = "video,[0][0][0][0],720,480,30\naudio,[0][0][0][0],30";
constexpr const char *kType2Pal = "video,dvsd,720,576,30\naudio,[1][0][0][0],60";
constexpr const char *kType2Ntsc = "video,dvsd,720,480,30\naudio,[1][0][0][0],60";

using Builder = std::function<GraphBuildResult(ConversionGraphs &, const QString &source, const QString &destination)>;

// One row of the parameterised test below; its name becomes the test's suffix.
struct GraphCase {
    const char *name;
    // 1 or 2, passed to the generated source as its DV type.
    int sourceType;
    bool ntsc;
    // Must return a result whose seeking pointer is set, or the test stops before running.
    Builder build;
    std::function<void(ConversionGraphs &)> configure;  // what the command's handler sets after the build
    const char *streams;                    // ffprobe: codec_type,codec_tag_string,width,height,nb_read_frames per stream; the video tag is dvsd in a type 2 file
    const char *recordedDate;               // mediaInfo
    // mediaInfo's display aspect ratio, "4:3" or "16:9".
    const char *aspect;
    bool iavs = false;  // a type 2 source whose DV is an 'iavs' stream
};

class ConversionGraph : public testing::TestWithParam<GraphCase> {};

TEST_P(ConversionGraph, WritesTheNewFileAndLeavesTheSource)
{
    REQUIRE_TOOL("ffprobe");
    REQUIRE_TOOL("mediainfo");
    const GraphCase &c = GetParam();
    // Source and destination share this folder, which is removed when the test ends.
    QTemporaryDir dir;
    dvfiles::Options options;
    options.type = c.sourceType;
    options.iavs = c.iavs;
    options.ntsc = c.ntsc;
    // One recording: its date, its starting timecode and its length of kFrames frames.
    options.plan = {QStringLiteral("--recording"), QStringLiteral("2021-06-05 14:30:00,00:10:00:00,%1").arg(kFrames)};
    const QString source = dvfiles::make(dir, QStringLiteral("source.avi"), options);
    ASSERT_FALSE(source.isEmpty());
    // Kept so the source can be compared byte for byte after the run.
    const QByteArray sourceBytes = testsupport::readWholeFile(source);
    const QString destination = dir.filePath(QStringLiteral("new.avi"));

    ConversionGraphs conversionGraphs;
    // A null seeking pointer is how a failed build shows itself.
    MediaSeeking *position = c.build(conversionGraphs, source, destination).seeking;
    ASSERT_TRUE(position);
    EXPECT_EQ(conversionGraphs.currentDestination(), destination);
    // An empty std::function tests false, so rows without settings skip this step.
    if (c.configure)
        c.configure(conversionGraphs);
    // Configuration happens between the build and the run, so it acts on the filters that build
    // created.
    ASSERT_TRUE(runToEnd(conversionGraphs));

    EXPECT_EQ(testsupport::readWholeFile(source), sourceBytes) << "the source file changed";
    EXPECT_EQ(probe(destination, QStringLiteral("stream=codec_type,codec_tag_string,width,height,nb_read_frames")).toStdString(),
              c.streams);
    EXPECT_EQ(mediaInfo(destination, QStringLiteral("General;%Recorded_Date%")), c.recordedDate);
    EXPECT_EQ(mediaInfo(destination, QStringLiteral("Video;%DisplayAspectRatio/String%")), c.aspect);
}

// Adapters with the Builder signature, shared by the cases below and the failure table.
GraphBuildResult dv1(ConversionGraphs &conversionGraphs, const QString &s, const QString &d) { return conversionGraphs.buildToType1(s, d); }
GraphBuildResult dv2(ConversionGraphs &conversionGraphs, const QString &s, const QString &d) { return conversionGraphs.buildToType2(s, d); }
GraphBuildResult header(ConversionGraphs &conversionGraphs, const QString &s, const QString &d) { return conversionGraphs.buildHeaderRewrite(s, d); }
GraphBuildResult fix(ConversionGraphs &conversionGraphs, const QString &s, const QString &d) { return conversionGraphs.buildFixType2(s, d); }

// Each configure function first turns off header restoring. The time difference is 1/24 of a day,
// which moves the recorded 14:30 to the 15:30 that the TimeDifferenceType2 row expects.
void shift(ConversionGraphs &conversionGraphs)
{
    conversionGraphs.dvHeader().setRestoreHeaders(false);
    conversionGraphs.dvHeader().setTimeDifference(1.0 / 24);
    conversionGraphs.setSoundRate(48000);
}

void overwrite(ConversionGraphs &conversionGraphs)
{
    conversionGraphs.dvHeader().setRestoreHeaders(false);
    conversionGraphs.dvHeader().setOverwriteDatecode(true);
    // The row using this expects the datecode to replace the source's 2021 date entirely.
    conversionGraphs.dvHeader().setStartDatecode(44000.5);  // 2020-06-18 12:00
}

void wide(ConversionGraphs &conversionGraphs)
{
    conversionGraphs.dvHeader().setRestoreHeaders(false);
    // The Aspect16x9Type2 row expects mediaInfo to report 16:9 after this.
    conversionGraphs.dvHeader().setAspect(true, true);
}

// The last argument names each instance after its row. FixType2 from a type 1 source expects a
// single video stream line, while FixType2Iavs passes the iavs flag. RecompressToNtsc turns a PAL
// source into the NTSC type 2 lines with 16:9.
INSTANTIATE_TEST_SUITE_P(
    Graphs, ConversionGraph,
    testing::Values(
        GraphCase{"Type2ToType1", 2, false, dv1, {}, kType1Pal, "2021-06-05 14:30:00.000", "4:3"},
        GraphCase{"Type1ToType2", 1, false, dv2, {}, kType2Pal, "2021-06-05 14:30:00.000", "4:3"},
        GraphCase{"TimeDifferenceType2", 2, false, header, shift, kType2Pal, "2021-06-05 15:30:00.000",
                  "4:3"},
        GraphCase{"OverwriteType1", 1, true, header, overwrite, kType1Ntsc,
                  "2020-06-18 12:00:00.000", "4:3"},
        GraphCase{"Aspect16x9Type2", 2, false, header, wide, kType2Pal, "2021-06-05 14:30:00.000",
                  "16:9"},
        GraphCase{"FixType2", 1, false, fix, {}, "video,dvsd,720,576,30", "2021-06-05 14:30:00.000", "4:3"},
        GraphCase{"FixType2Iavs", 2, false, fix, {}, kType2Pal, "2021-06-05 14:30:00.000", "4:3", true},
        GraphCase{"RecompressToNtsc", 2, false,
                  [](ConversionGraphs &conversionGraphs, const QString &s, const QString &d) { return conversionGraphs.buildRecompressToType2(s, d, 1, true, 2); },
                  {}, kType2Ntsc, "", "16:9"},
        GraphCase{"InlayType2", 2, false,
                  [](ConversionGraphs &conversionGraphs, const QString &s, const QString &d) { return conversionGraphs.buildBurnInlay(s, d, 2, TvSystem::Pal); }, {},
                  kType2Pal, "2021-06-05 14:30:00.000", "4:3"},
        GraphCase{"InlayType1", 1, true,
                  [](ConversionGraphs &conversionGraphs, const QString &s, const QString &d) { return conversionGraphs.buildBurnInlay(s, d, 1, TvSystem::Ntsc); }, {},
                  kType1Ntsc, "2021-06-05 14:30:00.000", "4:3"}),
    [](const testing::TestParamInfo<GraphCase> &info) { return std::string(info.param.name); });

// The folder and the path stay together, so the file lives as long as the pointer does.
struct DvSource {
    QTemporaryDir dir;
    QString path;
    // A path in the source's own temporary folder, removed with it.
    QString destination(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
};

// By default this is one 30-frame PAL type 2 recording with 48k16 sound; the path is empty when
// generation failed.
std::unique_ptr<DvSource> makeSource(int type, const QStringList &plan = {QStringLiteral("--recording"),
                                                                          QStringLiteral("2021-06-05 14:30:00,00:10:00:00,30")})
{
    auto source = std::make_unique<DvSource>();
    dvfiles::Options options;
    options.type = type;
    options.plan = plan;
    source->path = dvfiles::make(source->dir, QStringLiteral("source.avi"), options);
    return source;
}

TEST(ConversionGraphsExtractAudio, WritesTheFirstSoundStreamAsWav)
{
    REQUIRE_TOOL("ffprobe");
    // Runs the same checks on a type 1 and a type 2 source.
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        const auto source = makeSource(type);
        ASSERT_FALSE(source->path.isEmpty());
        const QString wav = source->destination("sound.wav");
        ConversionGraphs conversionGraphs;
        ASSERT_TRUE(conversionGraphs
                        .buildExtractAudio(source->path, wav,
                                           WavOrigin{QStringLiteral("Sound of source.avi"), *encodeDateTime(2021, 6, 5, 14, 30)})
                        .seeking);
        // The rate is set after the build, before the run.
        conversionGraphs.setSoundRate(48000, true);
        ASSERT_TRUE(runToEnd(conversionGraphs));
        // 30 frames × 1920 samples per PAL frame gives a duration_ts of 57600.
        EXPECT_EQ(probe(wav, QStringLiteral("stream=codec_name,sample_rate,channels,duration_ts")).toStdString(),
                  "pcm_s16le,48000,2," + std::to_string(kFrames * 1920));
        // Dated as asked, in the Broadcast Wave chunk and the INFO list.
        EXPECT_EQ(mediaInfo(wav, QStringLiteral("General;%Encoded_Date%|%Recorded_Date%|%Description%")),
                  "2021-06-05 14:30:00|2021-06-05|Sound of source.avi");
    }
}

TEST(ConversionGraphsCutScenes, CutsExactlyTheFramesOfTheScene)
{
    REQUIRE_TOOL("ffprobe");
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        const auto source = makeSource(type);
        ASSERT_FALSE(source->path.isEmpty());
        const QString cut = source->destination("scene.avi");
        ConversionGraphs conversionGraphs;
        // The last argument tells the cut the source's type, 1 or 2.
        ASSERT_TRUE(conversionGraphs.buildSceneCut(source->path, cut, type).seeking);
        // Frames [10, 25) at 25 frames per second, as the handler sets them.
        ASSERT_TRUE(conversionGraphs.filterGraph().setPositions(10 * 400000, 25 * 400000));
        ASSERT_TRUE(runToEnd(conversionGraphs));
        // A type 2 file reports twice as many audio as video frames, as the kType2 constants show
        // (60 for 30), so 15 cut frames read as 30 audio.
        EXPECT_EQ(probe(cut, QStringLiteral("stream=codec_type,nb_read_frames")).toStdString(),
                  type == 1 ? "video,15\naudio,15" : "video,15\naudio,30");
        // The first frame of the cut is frame 10: timecode 00:10:00:10.
        EXPECT_EQ(mediaInfo(cut, QStringLiteral("Video;%TimeCode_FirstFrame%")), "00:10:00:10");
    }
}

TEST(ConversionGraphsScanGraphs, DeliverScenesCutsAndSubtitles)
{
    // Two 20-frame recordings on different days, so the datecode scan should report exactly two
    // scenes.
    const auto source = makeSource(2, {"--recording", "2021-06-05 14:30:00,00:10:00:00,20", "--recording",
                                       "2021-06-06 09:00:00,00:20:00:00,20"});
    ASSERT_FALSE(source->path.isEmpty());
    ConversionGraphs conversionGraphs;
    int scenes = 0;
    bool ended = false;
    // One ConversionGraphs is built and run three times in a row: scenes by datecode, then
    // subtitles, then scenes by content.
    ASSERT_TRUE(conversionGraphs.buildScenesByDatecode(source->path).seeking);
    // Callbacks are attached after each build, on the detector that build set up.
    conversionGraphs.sceneDetect().setSceneCallback([&](const FrameInfo &, const FrameInfo &) { ++scenes; });
    conversionGraphs.sceneDetect().setEndCallback([&] { ended = true; });
    ASSERT_TRUE(runToEnd(conversionGraphs));
    EXPECT_EQ(scenes, 2);
    EXPECT_TRUE(ended);

    int subtitles = 0;
    ASSERT_TRUE(conversionGraphs.buildSrt(source->path).seeking);
    conversionGraphs.sceneDetect().setSubtitleCallback([&](const FrameInfo &, const QString &, const QString &) { ++subtitles; });
    ASSERT_TRUE(runToEnd(conversionGraphs));
    EXPECT_GT(subtitles, 0);

    std::vector<int64_t> cuts;
    bool contentEnded = false;
    ASSERT_TRUE(conversionGraphs.buildScenesByContent(source->path).seeking);
    conversionGraphs.sceneDetectContent().setCutCallback([&](int64_t frame) { cuts.push_back(frame); });
    // Set only when the run ends with RunEnd::Complete, not on any other ending.
    conversionGraphs.sceneDetectContent().setEndCallback([&](RunEnd end) { contentEnded = end == RunEnd::Complete; });
    ASSERT_TRUE(runToEnd(conversionGraphs));
    EXPECT_FALSE(cuts.empty());
    EXPECT_TRUE(contentEnded);
}

// A video that is not DV goes through the decoder its codec needs, converted whole:
// a red second then a blue one cut once, where the colour changes.
TEST(ConversionGraphsScanGraphs, ScanTheContentOfAVideoThatIsNoDv)
{
    REQUIRE_TOOL("ffmpeg");
    QTemporaryDir dir;
    const QString video = dir.filePath(QStringLiteral("m.avi"));
    // Two one-second lavfi colour sources at 25 fps are joined and encoded as MJPEG, giving 50
    // frames whose colour changes at frame 25.
    const auto made = testsupport::run(QStringLiteral("ffmpeg"),
                                       {"-v", "error", "-f", "lavfi", "-i", "color=c=red:s=320x240:r=25:d=1", "-f",
                                        "lavfi", "-i", "color=c=blue:s=320x240:r=25:d=1", "-filter_complex",
                                        "concat=n=2:v=1:a=0", "-c:v", "mjpeg", video});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    ConversionGraphs conversionGraphs;
    std::vector<int64_t> cuts;
    ASSERT_TRUE(conversionGraphs.buildScenesByContent(video).seeking);
    conversionGraphs.sceneDetectContent().setCutCallback([&](int64_t frame) { cuts.push_back(frame); });
    ASSERT_TRUE(runToEnd(conversionGraphs));
    // The first picture against the blank samples of a fresh detector, the change of
    // colour, then the frame after the last.
    EXPECT_EQ(cuts, (std::vector<int64_t>{0, 25, 50}));
}

// Both a missing path and a text file named .avi go through every builder on one shared
// ConversionGraphs.
TEST(ConversionGraphsFailures, ABuildOnAMissingOrNonDvFileFailsAndLeavesNoFile)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("notes.avi"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a video file at all");
    file.close();
    const QString destination = dir.filePath(QStringLiteral("new.avi"));
    // The names only label the trace output; the lambdas pass fixed arguments so each signature
    // fits Builder.
    const std::vector<std::pair<const char *, Builder>> builders = {
        {"DV1", dv1},
        {"DV2", dv2},
        {"Header", header},
        {"Fix", fix},
        {"Recompress", [](ConversionGraphs &c, const QString &s, const QString &d) { return c.buildRecompressToType2(s, d, 0, false, 2); }},
        {"Standard", [](ConversionGraphs &c, const QString &s, const QString &d) { return c.buildSystemConversion(s, d, 2, true); }},
        {"Inlay", [](ConversionGraphs &c, const QString &s, const QString &d) { return c.buildBurnInlay(s, d, 1, TvSystem::Pal); }},
        {"Audio", [](ConversionGraphs &c, const QString &s, const QString &d) { return c.buildExtractAudio(s, d); }},
        {"Cut", [](ConversionGraphs &c, const QString &s, const QString &d) { return c.buildSceneCut(s, d, 2); }},
        {"ScnByDate", [](ConversionGraphs &c, const QString &s, const QString &) { return c.buildScenesByDatecode(s); }},
        {"Srt", [](ConversionGraphs &c, const QString &s, const QString &) { return c.buildSrt(s); }},
        {"ScnByContenu", [](ConversionGraphs &c, const QString &s, const QString &) { return c.buildScenesByContent(s); }},
    };
    ConversionGraphs conversionGraphs;
    for (const auto &[name, build] : builders) {
        // The missing path is never created, so each builder sees both failure kinds.
        for (const QString &source : {dir.filePath(QStringLiteral("missing.avi")), text}) {
            SCOPED_TRACE(std::string(name) + " " + source.toStdString());
            const GraphBuildResult built = build(conversionGraphs, source, destination);
            EXPECT_EQ(built.seeking, nullptr);
            // Every failure must carry a reason, not only a null pointer.
            EXPECT_FALSE(built.error.isEmpty()) << "a failed build says why";
        }
    }
    // The folder is listed after the graph is reset, so the check covers anything the failed
    // builds left behind once torn down.
    conversionGraphs.resetGraph();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"notes.avi"});
    // A failed build does not keep the next one from working.
    const auto good = makeSource(2);
    ASSERT_FALSE(good->path.isEmpty());
    ASSERT_TRUE(conversionGraphs.buildToType1(good->path, destination).seeking);
    EXPECT_TRUE(runToEnd(conversionGraphs));
    EXPECT_TRUE(QFile::exists(destination));
}

TEST(ConversionGraphsFailures, TheReasonNamesWhatTheFileLacks)
{
    REQUIRE_TOOL("ffmpeg");
    QTemporaryDir dir;
    const QString mjpeg = dir.filePath(QStringLiteral("mjpeg.avi"));
    // lavfi testsrc produces video only, so this file has a picture stream that is not DV and no
    // sound stream.
    const auto made = testsupport::run(QStringLiteral("ffmpeg"), {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25",
                                                                  "-t", "1", "-c:v", "mjpeg", mjpeg});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    const QString destination = dir.filePath(QStringLiteral("new.avi"));
    ConversionGraphs conversionGraphs;
    EXPECT_EQ(conversionGraphs.buildScenesByDatecode(mjpeg).error, QStringLiteral("The file has no DV video stream."));
    // The missing DV stream is reported before anything about the destination.
    EXPECT_EQ(conversionGraphs.buildBurnInlay(mjpeg, destination, 2, TvSystem::Pal).error, QStringLiteral("The file has no DV video stream."));
    EXPECT_EQ(conversionGraphs.buildExtractAudio(mjpeg, destination).error, QStringLiteral("The file has no sound stream."));
    const QString missing = dir.filePath(QStringLiteral("missing.avi"));
    // Only the path is checked, not the exact wording of the message.
    EXPECT_TRUE(conversionGraphs.buildToType1(missing, destination).error.contains(missing));
    // None of these failed builds may create the destination.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"mjpeg.avi"});
}

// On a graph whose converters write the file's sound streams (a type 2 file's header
// rewrite takes its streams from the frames, which keep their sound).
TEST(ConversionGraphsSoundRate, SetsTheItemsRateOnTheConverters)
{
    const auto source = makeSource(1);
    ASSERT_FALSE(source->path.isEmpty());
    ConversionGraphs conversionGraphs;
    ASSERT_TRUE(conversionGraphs.buildToType2(source->path, source->destination("new.avi")).seeking);
    // A type 2 output built from a type 1 source has a sound converter to inspect.
    ASSERT_TRUE(conversionGraphs.acm1());
    // No sound, no rate: the converters keep what they had.
    EXPECT_FALSE(conversionGraphs.setSoundRate(0));
    // A rate of 0 is refused and leaves the converter with no format at all.
    EXPECT_FALSE(conversionGraphs.acm1()->format().has_value());
    ASSERT_TRUE(conversionGraphs.setSoundRate(32000));
    const std::optional<WaveFormatEx> format = conversionGraphs.acm1()->format();
    ASSERT_TRUE(format);
    EXPECT_EQ(format->samplesPerSec, 32000u);
    // 4 bytes per sample frame, matching 16-bit stereo: 32000 × 4 = 128000 bytes a second.
    EXPECT_EQ(format->avgBytesPerSec, 32000u * 4);
    ASSERT_TRUE(runToEnd(conversionGraphs));
    EXPECT_EQ(probe(source->destination("new.avi"), QStringLiteral("stream=sample_rate")).toStdString(), "32000");
}

TEST(FrameRateChanger, RepeatsOrDropsFramesEvenly)
{
    struct Case {
        int64_t frame;
        Ratio from;
        Ratio to;
        int64_t started;
    };
    // framesStartedBefore counts output frames starting strictly before input frame n. From 25 to
    // 30000/1001 fps, frame 5 starts at 0.2 s, and output frames k < 0.2 × 29.97 = 5.99 give 6.
    // The other way, frame 30 starts at 1.001 s, and k < 25.03 gives 26.
    for (const Case &c : {Case{0, kDv625.frameRate, kDv525.frameRate, 0}, Case{5, kDv625.frameRate, kDv525.frameRate, 6},
                          Case{30, kDv625.frameRate, kDv525.frameRate, 36}, Case{6, kDv525.frameRate, kDv625.frameRate, 6},
                          Case{30, kDv525.frameRate, kDv625.frameRate, 26}, Case{7, kDv625.frameRate, kDv625.frameRate, 7}})
        EXPECT_EQ(framesStartedBefore(c.frame, c.from, c.to), c.started) << c.frame;
    // Frame times are in 100 ns units: 333667 is one frame at 30000/1001 fps, and 400000 is one
    // frame at 25 fps.
    EXPECT_EQ(frameRateOfFrameTime(333667).num, 30000);
    EXPECT_EQ(frameRateOfFrameTime(400000).num, 25);
}

// A change of TV system: decoded, deinterlaced, at the new size and frame rate,
// with the source's recording date and timecode.
TEST(ConversionGraphsStandard, ConvertsBetweenPalAndNtsc)
{
    REQUIRE_TOOL("ffprobe");
    REQUIRE_TOOL("mediainfo");
    struct Case {
        int type;
        bool sourceNtsc;
        const char *video;  // codec_tag_string,width,height,r_frame_rate,nb_read_frames
        const char *firstTimecode;  // drop-frame in NTSC
    };
    // The expected counts, 30 to 36 and 30 to 26, are framesStartedBefore at frame 30 for each
    // direction. The NTSC timecode uses the drop-frame ";" separator.
    for (const Case &c : {Case{2, false, "dvsd,720,480,30000/1001,36", "00:10:00;00"},
                          Case{1, true, "[0][0][0][0],720,576,25/1,26", "00:10:00:00"},
                          Case{2, true, "dvsd,720,576,25/1,26", "00:10:00:00"}}) {
        SCOPED_TRACE(c.video);
        QTemporaryDir dir;
        dvfiles::Options options;
        options.type = c.type;
        options.ntsc = c.sourceNtsc;
        options.plan = {QStringLiteral("--recording"), QStringLiteral("2021-06-05 14:30:00,00:10:00:00,30")};
        const QString source = dvfiles::make(dir, QStringLiteral("source.avi"), options);
        ASSERT_FALSE(source.isEmpty());
        const QString destination = dir.filePath(QStringLiteral("new.avi"));
        ConversionGraphs conversionGraphs;
        // The last argument is true for a PAL source, so every case converts to the other system.
        ASSERT_TRUE(conversionGraphs.buildSystemConversion(source, destination, c.type, !c.sourceNtsc).seeking);
        conversionGraphs.dvHeader().setRestoreHeaders(true);
        conversionGraphs.setSoundRate(48000);
        ASSERT_TRUE(runToEnd(conversionGraphs));
        // Only the first line, the video stream, is compared.
        EXPECT_EQ(probe(destination, QStringLiteral("stream=codec_tag_string,width,height,r_frame_rate,nb_read_frames"))
                      .section(QLatin1Char('\n'), 0, 0)
                      .toStdString(),
                  c.video);
        // The whole picture decodes, and the sound lasts as long as before.
        const auto decoded = testsupport::run(QStringLiteral("ffmpeg"), {"-v", "error", "-i", destination, "-f", "null", "-"});
        // At -v error, any text on stderr means a decoding error somewhere in the file.
        EXPECT_TRUE(decoded.err.isEmpty()) << decoded.err.toStdString();
        EXPECT_EQ(probe(destination, QStringLiteral("stream=sample_rate")).toStdString(), "48000");
        EXPECT_EQ(mediaInfo(destination, QStringLiteral("General;%Recorded_Date%")), "2021-06-05 14:30:00.000");
        EXPECT_EQ(mediaInfo(destination, QStringLiteral("Video;%TimeCode_FirstFrame%")), c.firstTimecode);
    }
}

}  // namespace
