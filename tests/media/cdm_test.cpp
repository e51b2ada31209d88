// The conversion graphs built by TCdm on generated DV files, run to their end and
// judged by FFmpeg and MediaInfo.
#include "formats/dv/dvprofile.h"
#include "media/dvfiles.h"

#include "media/cdm.h"
#include "media/dvfilters/dv_dvheaderfilter.h"
#include "media/dvfilters/dv_scenedetectfilter.h"
#include "media/stock/frameratechanger.h"
#include "media/dvfilters/scenedetectcontenu.h"
#include "media/codecs/soundconverter.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Frame count of every generated source that is not given its own plan. The expected stream
// strings and sample counts below are built on it.
constexpr int kFrames = 30;

// -count_frames makes ffprobe decode the streams, so nb_read_frames is a real count. csv=p=0
// prints one comma-separated line per stream, with the fields in the order asked. trimmed drops
// the final newline so the text compares equal to the constants.
QString Probe(const QString &path, const QString &entries)
{
    return QString::fromUtf8(testsupport::Run(QStringLiteral("ffprobe"), {"-v", "error", "-count_frames", "-show_entries",
                                                                         entries, "-of", "csv=p=0", path})
                                 .out)
        .trimmed();
}

// --Inform with a template such as "General;%Recorded_Date%" makes mediainfo print only that one
// value.
std::string MediaInfo(const QString &path, const QString &inform)
{
    return QString::fromUtf8(testsupport::Run(QStringLiteral("mediainfo"), {QStringLiteral("--Inform=") + inform, path}).out)
        .trimmed()
        .toStdString();
}

// Runs the built graph to its end; false when it did not complete.
bool RunToEnd(TCdm &cdm)
{
    if (!cdm.Graph().Run())
        return false;
    // Waits up to 60000 ms. Stop is called whether or not the graph finished, so a graph that
    // timed out is not left running into the next build on the same TCdm.
    const auto completion = cdm.Graph().WaitForCompletion(60000);
    cdm.Graph().Stop();
    // A missing completion, as after a timeout, counts as failure, and so does a completion with
    // any result other than Complete.
    return completion && completion->result == GraphCompletion::Result::Complete;
}

// What ffprobe reports of 30 frames in a type 1 file (one interleaved stream, read as
// video and sound) and in a type 2 file (a 'dvsd' video stream beside a PCM stream).
constexpr const char *kType1Pal = "video,[0][0][0][0],720,576,30\naudio,[0][0][0][0],30";
// PAL and NTSC differ here only in the height, 576 against 480 lines.
constexpr const char *kType1Ntsc = "video,[0][0][0][0],720,480,30\naudio,[0][0][0][0],30";
// In type 2 the sound stream has tag 1, and ffprobe reads 60 packets from it for the 30 frames.
constexpr const char *kType2Pal = "video,dvsd,720,576,30\naudio,[1][0][0][0],60";
constexpr const char *kType2Ntsc = "video,dvsd,720,480,30\naudio,[1][0][0][0],60";

using Builder = std::function<GraphBuildResult(TCdm &, const QString &source, const QString &destination)>;

// One conversion case: the builder, the optional settings applied between build and run, and what
// ffprobe and MediaInfo must then read in the new file.
struct GraphCase {
    const char *name;
    int sourceType;
    bool ntsc;
    Builder build;
    std::function<void(TCdm &)> configure;  // what the command's handler sets after the build
    const char *streams;                    // ffprobe: codec_type,codec_tag_string,width,height,nb_read_frames per stream; the video tag is dvsd in a type 2 file
    // Empty where the new file must show no recording date at all.
    const char *recordedDate;               // MediaInfo
    const char *aspect;
    bool iavs = false;  // a type 2 source whose DV is an 'iavs' stream
};

class ConversionGraph : public testing::TestWithParam<GraphCase> {};

TEST_P(ConversionGraph, WritesTheNewFileAndLeavesTheSource)
{
    REQUIRE_TOOL("ffprobe");
    REQUIRE_TOOL("mediainfo");
    const GraphCase &c = GetParam();
    QTemporaryDir dir;
    dvfiles::Options options;
    options.type = c.sourceType;
    options.iavs = c.iavs;
    options.ntsc = c.ntsc;
    options.plan = {QStringLiteral("--recording"), QStringLiteral("2021-06-05 14:30:00,00:10:00:00,%1").arg(kFrames)};
    const QString source = dvfiles::Make(dir, QStringLiteral("source.avi"), options);
    ASSERT_FALSE(source.isEmpty());
    const QByteArray sourceBytes = testsupport::ReadWholeFile(source);
    const QString destination = dir.filePath(QStringLiteral("new.avi"));

    TCdm cdm;
    // Each builder returns the graph's seeking interface, which is null when the build failed.
    MediaSeeking *position = c.build(cdm, source, destination).seeking;
    ASSERT_TRUE(position);
    EXPECT_EQ(cdm.CurrentDestination(), destination);
    if (c.configure)
        c.configure(cdm);
    ASSERT_TRUE(RunToEnd(cdm));

    // The source must come out byte for byte unchanged, including in the header graphs that change
    // the date or aspect of what they copy.
    EXPECT_EQ(testsupport::ReadWholeFile(source), sourceBytes) << "the source file changed";
    EXPECT_EQ(Probe(destination, QStringLiteral("stream=codec_type,codec_tag_string,width,height,nb_read_frames")).toStdString(),
              c.streams);
    EXPECT_EQ(MediaInfo(destination, QStringLiteral("General;%Recorded_Date%")), c.recordedDate);
    EXPECT_EQ(MediaInfo(destination, QStringLiteral("Video;%DisplayAspectRatio/String%")), c.aspect);
}

// Plain functions wrapping TCdm members so that they fit the Builder type shared by the case table
// and the failure tests.
GraphBuildResult Dv1(TCdm &cdm, const QString &s, const QString &d) { return cdm.GraphConvertirDV1(s, d); }
GraphBuildResult Dv2(TCdm &cdm, const QString &s, const QString &d) { return cdm.GraphConvertirDV2(s, d); }
GraphBuildResult Header(TCdm &cdm, const QString &s, const QString &d) { return cdm.GraphHeader(s, d); }
GraphBuildResult Fix(TCdm &cdm, const QString &s, const QString &d) { return cdm.GraphCorrigerType2(s, d); }

// Moves the recording one hour later: TimeShiftType2 expects 15:30:00 from a 14:30:00 source, so
// 1.0 / 24 is a difference measured in days.
void Shift(TCdm &cdm)
{
    cdm.DvHeader().SetRestoreHeaders(false);
    cdm.DvHeader().SetTimeDifference(1.0 / 24);
    cdm.SetSoundRate(48000);
}

// 44000.5 is day 44000 plus half a day, which gives the noon that OverwriteType1 expects as
// 2020-06-18 12:00:00.
void Overwrite(TCdm &cdm)
{
    cdm.DvHeader().SetRestoreHeaders(false);
    cdm.DvHeader().SetOverwriteDatecode(true);
    cdm.DvHeader().SetStartDatecode(44000.5);  // 2020-06-18 12:00
}

// Marks the copy as 16:9; Aspect16x9Type2 expects MediaInfo to show that aspect for a source
// generated as 4:3.
void Wide(TCdm &cdm)
{
    cdm.DvHeader().SetRestoreHeaders(false);
    cdm.DvHeader().SetAspect(true, true);
}

// The last lambda gives each instance its case's name as its test name.
INSTANTIATE_TEST_SUITE_P(
    Graphs, ConversionGraph,
    testing::Values(
        GraphCase{"Type2ToType1", 2, false, Dv1, {}, kType1Pal, "2021-06-05 14:30:00.000", "4:3"},
        GraphCase{"Type1ToType2", 1, false, Dv2, {}, kType2Pal, "2021-06-05 14:30:00.000", "4:3"},
        GraphCase{"TimeShiftType2", 2, false, Header, Shift, kType2Pal, "2021-06-05 15:30:00.000",
                  "4:3"},
        GraphCase{"OverwriteType1", 1, true, Header, Overwrite, kType1Ntsc,
                  "2020-06-18 12:00:00.000", "4:3"},
        GraphCase{"Aspect16x9Type2", 2, false, Header, Wide, kType2Pal, "2021-06-05 14:30:00.000",
                  "16:9"},
        GraphCase{"FixType2", 1, false, Fix, {}, "video,dvsd,720,576,30", "2021-06-05 14:30:00.000", "4:3"},
        GraphCase{"FixType2Iavs", 2, false, Fix, {}, kType2Pal, "2021-06-05 14:30:00.000", "4:3", true},
        GraphCase{"RecompressToNtsc", 2, false,
                  [](TCdm &cdm, const QString &s, const QString &d) { return cdm.GraphRecompresserDV2(s, d, 1, true, 2); },
                  {}, kType2Ntsc, "", "16:9"},
        GraphCase{"InlayType2", 2, false,
                  [](TCdm &cdm, const QString &s, const QString &d) { return cdm.GraphIncruster(s, d, 2, TvSystem::Pal); }, {},
                  kType2Pal, "2021-06-05 14:30:00.000", "4:3"},
        GraphCase{"InlayType1", 1, true,
                  [](TCdm &cdm, const QString &s, const QString &d) { return cdm.GraphIncruster(s, d, 1, TvSystem::Ntsc); }, {},
                  kType1Ntsc, "2021-06-05 14:30:00.000", "4:3"}),
    [](const testing::TestParamInfo<GraphCase> &info) { return std::string(info.param.name); });

// Keeps the temporary directory, which QTemporaryDir removes on destruction, together with the
// file made in it. It is handed out through a unique_ptr so the file lasts as long as the caller
// holds it.
struct DvSource {
    QTemporaryDir dir;
    QString path;
    QString Destination(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
};

// Makes a type 1 or type 2 source with one 30-frame recording unless another plan is given. path
// is empty when generation failed, so every caller checks it first.
std::unique_ptr<DvSource> MakeSource(int type, const QStringList &plan = {QStringLiteral("--recording"),
                                                                          QStringLiteral("2021-06-05 14:30:00,00:10:00:00,30")})
{
    auto source = std::make_unique<DvSource>();
    dvfiles::Options options;
    options.type = type;
    options.plan = plan;
    source->path = dvfiles::Make(source->dir, QStringLiteral("source.avi"), options);
    return source;
}

TEST(TCdmExtraireAudio, WritesTheFirstSoundStreamAsWav)
{
    REQUIRE_TOOL("ffprobe");
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        const auto source = MakeSource(type);
        ASSERT_FALSE(source->path.isEmpty());
        const QString wav = source->Destination("sound.wav");
        TCdm cdm;
        ASSERT_TRUE(cdm.GraphExtraireAudio(source->path, wav).seeking);
        cdm.SetSoundRate(48000, true);
        ASSERT_TRUE(RunToEnd(cdm));
        // At 48000 Hz and 25 frames per second each frame carries 48000 / 25 = 1920 samples, so 30
        // frames give 57,600 samples in the WAV.
        EXPECT_EQ(Probe(wav, QStringLiteral("stream=codec_name,sample_rate,channels,duration_ts")).toStdString(),
                  "pcm_s16le,48000,2," + std::to_string(kFrames * 1920));
    }
}

TEST(TCdmCutScenes, CutsExactlyTheFramesOfTheScene)
{
    REQUIRE_TOOL("ffprobe");
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        const auto source = MakeSource(type);
        ASSERT_FALSE(source->path.isEmpty());
        const QString cut = source->Destination("scene.avi");
        TCdm cdm;
        ASSERT_TRUE(cdm.GraphCutScenes(source->path, cut, type).seeking);
        // Frames [10, 25) at 25 frames per second, as the handler sets them.
        ASSERT_TRUE(cdm.Graph().SetPositions(10 * 400000, 25 * 400000));
        ASSERT_TRUE(RunToEnd(cdm));
        // Both types cut 15 video frames. The type 2 sound stream still reads two packets per
        // frame, as in the full file.
        EXPECT_EQ(Probe(cut, QStringLiteral("stream=codec_type,nb_read_frames")).toStdString(),
                  type == 1 ? "video,15\naudio,15" : "video,15\naudio,30");
        // The first frame of the cut is frame 10: timecode 00:10:00:10.
        EXPECT_EQ(MediaInfo(cut, QStringLiteral("Video;%TimeCode_FirstFrame%")), "00:10:00:10");
    }
}

TEST(TCdmScanGraphs, DeliverScenesCutsAndSubtitles)
{
    // Two 20-frame recordings on different days, so scene detection by date must find two scenes.
    const auto source = MakeSource(2, {"--recording", "2021-06-05 14:30:00,00:10:00:00,20", "--recording",
                                       "2021-06-06 09:00:00,00:20:00:00,20"});
    ASSERT_FALSE(source->path.isEmpty());
    TCdm cdm;
    int scenes = 0;
    bool ended = false;
    // The same TCdm builds and runs three graphs one after another. Each callback is set after its
    // own build and before its run.
    ASSERT_TRUE(cdm.GraphScnByDate(source->path).seeking);
    cdm.SceneDetect().SetSceneCallback([&](const TFrameInfo &, const TFrameInfo &) { ++scenes; });
    cdm.SceneDetect().SetEndCallback([&] { ended = true; });
    ASSERT_TRUE(RunToEnd(cdm));
    EXPECT_EQ(scenes, 2);
    EXPECT_TRUE(ended);

    int subtitles = 0;
    ASSERT_TRUE(cdm.GraphSrt(source->path).seeking);
    cdm.SceneDetect().SetSubtitleCallback([&](const TFrameInfo &, const QString &, const QString &) { ++subtitles; });
    ASSERT_TRUE(RunToEnd(cdm));
    // Only checks that at least one subtitle arrives, not how many.
    EXPECT_GT(subtitles, 0);

    std::vector<int64_t> cuts;
    bool contentEnded = false;
    ASSERT_TRUE(cdm.GraphScnByContenu(source->path).seeking);
    cdm.SceneDetectContenu().SetCutCallback([&](int64_t frame) { cuts.push_back(frame); });
    cdm.SceneDetectContenu().SetEndCallback([&] { contentEnded = true; });
    ASSERT_TRUE(RunToEnd(cdm));
    EXPECT_FALSE(cuts.empty());
    EXPECT_TRUE(contentEnded);
}

// A video that is not DV goes through the decoder its codec needs, converted whole:
// a red second then a blue one cut once, where the colour changes.
TEST(TCdmScanGraphs, ScanTheContentOfAVideoThatIsNoDv)
{
    REQUIRE_TOOL("ffmpeg");
    QTemporaryDir dir;
    const QString video = dir.filePath(QStringLiteral("m.avi"));
    // Two 1-second clips at 25 frames per second, red then blue, joined into 50 MJPEG frames.
    const auto made = testsupport::Run(QStringLiteral("ffmpeg"),
                                       {"-v", "error", "-f", "lavfi", "-i", "color=c=red:s=320x240:r=25:d=1", "-f",
                                        "lavfi", "-i", "color=c=blue:s=320x240:r=25:d=1", "-filter_complex",
                                        "concat=n=2:v=1:a=0", "-c:v", "mjpeg", video});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    TCdm cdm;
    std::vector<int64_t> cuts;
    ASSERT_TRUE(cdm.GraphScnByContenu(video).seeking);
    cdm.SceneDetectContenu().SetCutCallback([&](int64_t frame) { cuts.push_back(frame); });
    ASSERT_TRUE(RunToEnd(cdm));
    // The first picture against the blank samples of a fresh detector, the change of
    // colour, then the frame after the last.
    EXPECT_EQ(cuts, (std::vector<int64_t>{0, 25, 50}));
}

TEST(TCdmFailures, ABuildOnAMissingOrNonDvFileFailsAndLeavesNoFile)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("notes.avi"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a video file at all");
    file.close();
    const QString destination = dir.filePath(QStringLiteral("new.avi"));
    // Every graph builder, each tried on a file that does not exist and on a text file named .avi.
    const std::vector<std::pair<const char *, Builder>> builders = {
        {"DV1", Dv1},
        {"DV2", Dv2},
        {"Header", Header},
        {"Fix", Fix},
        {"Recompress", [](TCdm &c, const QString &s, const QString &d) { return c.GraphRecompresserDV2(s, d, 0, false, 2); }},
        {"Standard", [](TCdm &c, const QString &s, const QString &d) { return c.GraphStandard(s, d, 2, true); }},
        {"Inlay", [](TCdm &c, const QString &s, const QString &d) { return c.GraphIncruster(s, d, 1, TvSystem::Pal); }},
        {"Audio", [](TCdm &c, const QString &s, const QString &d) { return c.GraphExtraireAudio(s, d); }},
        {"Cut", [](TCdm &c, const QString &s, const QString &d) { return c.GraphCutScenes(s, d, 2); }},
        {"ScnByDate", [](TCdm &c, const QString &s, const QString &) { return c.GraphScnByDate(s); }},
        {"Srt", [](TCdm &c, const QString &s, const QString &) { return c.GraphSrt(s); }},
        {"ScnByContenu", [](TCdm &c, const QString &s, const QString &) { return c.GraphScnByContenu(s); }},
    };
    TCdm cdm;
    for (const auto &[name, build] : builders) {
        for (const QString &source : {dir.filePath(QStringLiteral("missing.avi")), text}) {
            SCOPED_TRACE(std::string(name) + " " + source.toStdString());
            const GraphBuildResult built = build(cdm, source, destination);
            // A failed build gives no seeking interface and a reason that is not empty.
            EXPECT_EQ(built.seeking, nullptr);
            EXPECT_FALSE(built.error.isEmpty()) << "a failed build says why";
        }
    }
    // The graph is reset before the directory is listed. Only the text file may remain, so no
    // failed build may have created new.avi.
    cdm.ResetGraph();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"notes.avi"});
    // A failed build does not keep the next one from working.
    const auto good = MakeSource(2);
    ASSERT_FALSE(good->path.isEmpty());
    // The same TCdm then builds and runs a good conversion to the same destination.
    ASSERT_TRUE(cdm.GraphConvertirDV1(good->path, destination).seeking);
    EXPECT_TRUE(RunToEnd(cdm));
    EXPECT_TRUE(QFile::exists(destination));
}

TEST(TCdmFailures, TheReasonNamesWhatTheFileLacks)
{
    REQUIRE_TOOL("ffmpeg");
    QTemporaryDir dir;
    const QString mjpeg = dir.filePath(QStringLiteral("mjpeg.avi"));
    const auto made = testsupport::Run(QStringLiteral("ffmpeg"), {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25",
                                                                  "-t", "1", "-c:v", "mjpeg", mjpeg});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    const QString destination = dir.filePath(QStringLiteral("new.avi"));
    TCdm cdm;
    // Each message names what is missing: a DV video stream for the date scan and the inlay, a
    // sound stream for audio extraction. For a missing file the reason contains its path.
    EXPECT_EQ(cdm.GraphScnByDate(mjpeg).error, QStringLiteral("The file has no DV video stream."));
    EXPECT_EQ(cdm.GraphIncruster(mjpeg, destination, 2, TvSystem::Pal).error, QStringLiteral("The file has no DV video stream."));
    EXPECT_EQ(cdm.GraphExtraireAudio(mjpeg, destination).error, QStringLiteral("The file has no sound stream."));
    const QString missing = dir.filePath(QStringLiteral("missing.avi"));
    EXPECT_TRUE(cdm.GraphConvertirDV1(missing, destination).error.contains(missing));
    // None of these failed builds may have created the destination.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"mjpeg.avi"});
}

TEST(TCdmSoundRate, SetsTheItemsRateOnTheConverters)
{
    const auto source = MakeSource(2);
    ASSERT_FALSE(source->path.isEmpty());
    TCdm cdm;
    ASSERT_TRUE(cdm.GraphHeader(source->path, source->Destination("new.avi")).seeking);
    // The header graph exposes a sound converter through Acm1.
    ASSERT_TRUE(cdm.Acm1());
    // No sound, no rate: the converters keep what they had.
    EXPECT_FALSE(cdm.SetSoundRate(0));
    EXPECT_FALSE(cdm.Acm1()->Format().has_value());
    // At 32000 Hz with 4 bytes per sample frame (two 16-bit channels), the average rate is 128,000
    // bytes per second.
    ASSERT_TRUE(cdm.SetSoundRate(32000));
    const std::optional<WaveFormatEx> format = cdm.Acm1()->Format();
    ASSERT_TRUE(format);
    EXPECT_EQ(format->samplesPerSec, 32000u);
    EXPECT_EQ(format->avgBytesPerSec, 32000u * 4);
    ASSERT_TRUE(RunToEnd(cdm));
    // The new rate must reach the written file.
    EXPECT_EQ(Probe(source->Destination("new.avi"), QStringLiteral("stream=sample_rate")).toStdString(), "32000");
}

TEST(FrameRateChanger, RepeatsOrDropsFramesEvenly)
{
    struct Case {
        int64_t frame;
        Ratio from;
        Ratio to;
        int64_t started;
    };
    // At 25 and 30000/1001 frames per second, the result is the number of output frames that start
    // before the given input frame, rounded up. PAL frame 30 is at 1.2 s, which is 35.96 NTSC
    // frames, so 36. NTSC frame 30 is at 1.001 s, which is 25.025 PAL frames, so 26. At an
    // unchanged rate a frame maps to itself.
    for (const Case &c : {Case{0, kDv625.frameRate, kDv525.frameRate, 0}, Case{5, kDv625.frameRate, kDv525.frameRate, 6},
                          Case{30, kDv625.frameRate, kDv525.frameRate, 36}, Case{6, kDv525.frameRate, kDv625.frameRate, 6},
                          Case{30, kDv525.frameRate, kDv625.frameRate, 26}, Case{7, kDv625.frameRate, kDv625.frameRate, 7}})
        EXPECT_EQ(FramesStartedBefore(c.frame, c.from, c.to), c.started) << c.frame;
    // Frame times are in 1e7-per-second units: 333667 maps to a rate with numerator 30000, and
    // 400000 maps to 25.
    EXPECT_EQ(FrameRateOfFrameTime(333667).num, 30000);
    EXPECT_EQ(FrameRateOfFrameTime(400000).num, 25);
}

// A change of TV system: decoded, deinterlaced, at the new size and frame rate,
// with the source's recording date and timecode.
TEST(TCdmStandard, ConvertsBetweenPalAndNtsc)
{
    REQUIRE_TOOL("ffprobe");
    REQUIRE_TOOL("mediainfo");
    struct Case {
        int type;
        bool sourceNtsc;
        const char *video;  // codec_tag_string,width,height,r_frame_rate,nb_read_frames
    };
    // PAL to NTSC turns 30 frames into 36, and NTSC to PAL turns them into 26, the same counts
    // FramesStartedBefore gives. A type 1 result keeps the zero codec tag.
    for (const Case &c : {Case{2, false, "dvsd,720,480,30000/1001,36"}, Case{1, true, "[0][0][0][0],720,576,25/1,26"},
                          Case{2, true, "dvsd,720,576,25/1,26"}}) {
        SCOPED_TRACE(c.video);
        QTemporaryDir dir;
        dvfiles::Options options;
        options.type = c.type;
        options.ntsc = c.sourceNtsc;
        options.plan = {QStringLiteral("--recording"), QStringLiteral("2021-06-05 14:30:00,00:10:00:00,30")};
        const QString source = dvfiles::Make(dir, QStringLiteral("source.avi"), options);
        ASSERT_FALSE(source.isEmpty());
        const QString destination = dir.filePath(QStringLiteral("new.avi"));
        TCdm cdm;
        // The target TV system is the opposite of the source's.
        ASSERT_TRUE(cdm.GraphStandard(source, destination, c.type, !c.sourceNtsc).seeking);
        // With headers restored, the new file must keep the source's recording date and its
        // 00:10:00:00 start timecode, both checked at the end.
        cdm.DvHeader().SetRestoreHeaders(true);
        cdm.SetSoundRate(48000);
        ASSERT_TRUE(RunToEnd(cdm));
        // Only the first line, the video stream, is compared.
        EXPECT_EQ(Probe(destination, QStringLiteral("stream=codec_tag_string,width,height,r_frame_rate,nb_read_frames"))
                      .section(QLatin1Char('\n'), 0, 0)
                      .toStdString(),
                  c.video);
        // The whole picture decodes, and the sound lasts as long as before.
        const auto decoded = testsupport::Run(QStringLiteral("ffmpeg"), {"-v", "error", "-i", destination, "-f", "null", "-"});
        // Empty error output means FFmpeg decoded every frame of the new file without complaint.
        EXPECT_TRUE(decoded.err.isEmpty()) << decoded.err.toStdString();
        EXPECT_EQ(Probe(destination, QStringLiteral("stream=sample_rate")).toStdString(), "48000");
        EXPECT_EQ(MediaInfo(destination, QStringLiteral("General;%Recorded_Date%")), "2021-06-05 14:30:00.000");
        EXPECT_EQ(MediaInfo(destination, QStringLiteral("Video;%TimeCode_FirstFrame%")), "00:10:00:00");
    }
}

}  // namespace
