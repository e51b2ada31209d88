// The command table's graph rows run through the engine on the conversion graph:
// what each writes, as FFmpeg and the list read it back, the scan rows' scene and
// subtitle files, the cut into scenes, the overwrite question and an abort.
#include "commands/engine/writergraphcommand.h"
#include "scenes/scnfile.h"
#include "scenes/scenelist.h"
#include "commands/table/tablefixture.h"

#include "support/testsupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>
#include <functional>

namespace {

// One entry of the first video stream, as ffprobe reads the file.
QString videoEntry(const QString &path, const QString &entry)
{
    // Asks ffprobe about the first video stream only; "-count_frames" makes it decode the stream,
    // so nb_read_frames is a real count, and "csv=p=0" prints the bare value without a section
    // name.
    const auto probed = testsupport::run(
        QStringLiteral("ffprobe"), {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                                    QStringLiteral("stream=") + entry, "-of", "csv=p=0", path});
    // A nonzero exit becomes the text "unreadable", which matches no expected value such as
    // "16:9", so a file ffprobe cannot open fails the comparison.
    return probed.exitCode == 0 ? QString::fromUtf8(probed.out).trimmed() : QStringLiteral("unreadable");
}

// Returns the decoded frame count, or -1 when ffprobe failed or printed no integer ("unreadable"
// fails toInt).
int frameCount(const QString &path)
{
    bool ok = false;
    const int frames = videoEntry(path, QStringLiteral("nb_read_frames")).toInt(&ok);
    return ok ? frames : -1;
}

// Datecodes count days, so one second is 1/86400 of a day and serves as the tolerance; 0.5 days is
// the 12 hours named in "a_(+12h).avi".
constexpr double kSecond = 1.0 / 86400;

// The makeDv plan for one recording from the given date and timecode, lasting 20 frames.
const QStringList kTwentyFrames = {QStringLiteral("--recording"), QStringLiteral("2021-06-05 14:30:00,00:10:00:00,20")};

// One row under test: the command, the source to make, its parameters, the file it must add and
// that file's frame count.
struct ConversionCase {
    const char *command;
    DvOptions source;
    QStringList params;
    const char *destination;
    // File name the row must add to the list beside a.avi.
    int frames;  // the source's 20, in the frame rate of the new file
    // Further checks on the made item, run after the list has read it again; the source item is
    // passed for comparisons such as the datecode.
    std::function<void(TableFixture &f, const VideoItem &source, const VideoItem &made)> check;
};

}  // namespace

TEST(GraphRows, EachConversionWritesItsDestinationAndAddsIt)
{
    // The NTSC and PAL counts follow from the duration: 20 frames at 25 fps last 0.8 s, and 0.8 ×
    // 30000/1001 ≈ 23.98 rounds to 24; 20 NTSC frames last 0.667 s, and 0.667 × 25 ≈ 16.7 rounds
    // to 17.
    const ConversionCase cases[] = {
        {"ConvertirDV1", {.plan = kTwentyFrames}, {}, "a_type1.avi", 20,
         [](TableFixture &, const VideoItem &, const VideoItem &made) { EXPECT_EQ(made.typeNumber(), 1); }},
        {"ConvertirDV2", {.type = 1, .plan = kTwentyFrames}, {}, "a_type2.avi", 20,
         [](TableFixture &f, const VideoItem &, const VideoItem &made) {
             // The type 2 file must carry its sound as a separate 16-bit PCM audio stream that
             // ffprobe can find.
             EXPECT_EQ(made.typeNumber(), 2);
             const auto audio = testsupport::run(QStringLiteral("ffprobe"),
                                                 {"-v", "error", "-select_streams", "a", "-show_entries",
                                                  "stream=codec_name", "-of", "csv=p=0", f.path("a_type2.avi")});
             EXPECT_TRUE(QString::fromUtf8(audio.out).contains(QStringLiteral("pcm_s16le"))) << audio.out.constData();
         }},
        {"DecalerHoraire", {.plan = kTwentyFrames}, {QStringLiteral("0.5")}, "a_(+12h).avi", 20,
         [](TableFixture &, const VideoItem &source, const VideoItem &made) {
             // The parameter 0.5 is added as days, so the new datecode is the source's plus 12
             // hours.
             EXPECT_NEAR(made.datecode, source.datecode + 0.5, kSecond);
         }},
        {"IntroduireDatecode", {.plan = kTwentyFrames}, {QStringLiteral("44000.5")}, "a_datecode.avi", 20,
         [](TableFixture &f, const VideoItem &, const VideoItem &made) {
             EXPECT_NEAR(made.datecode, 44000.5, kSecond);
             // The datecode row must also leave the four bytes "IQNR" somewhere in the written
             // file.
             EXPECT_TRUE(testsupport::readWholeFile(f.path("a_datecode.avi")).contains("IQNR"));
         }},
        {"Convertir16x9", {.plan = kTwentyFrames}, {}, "a_16x9.avi", 20,
         [](TableFixture &f, const VideoItem &, const VideoItem &made) {
             EXPECT_TRUE(made.wide);
             // The wide flag on the item and the aspect that ffprobe reads must agree.
             EXPECT_EQ(videoEntry(f.path("a_16x9.avi"), "display_aspect_ratio"), QStringLiteral("16:9"));
         }},
        {"ConvertirNTSC", {.plan = kTwentyFrames}, {}, "a_ntsc.avi", 24,
         [](TableFixture &f, const VideoItem &, const VideoItem &made) {
             EXPECT_EQ(made.system, TvSystem::Ntsc);
             EXPECT_EQ(made.typeNumber(), 2);
             // The NTSC frame rate as ffprobe writes it, 30000/1001.
             EXPECT_EQ(videoEntry(f.path("a_ntsc.avi"), "r_frame_rate"), QStringLiteral("30000/1001"));
         }},
        {"ConvertirPal", {.ntsc = true, .plan = kTwentyFrames}, {}, "a_pal.avi", 17,
         [](TableFixture &f, const VideoItem &, const VideoItem &made) {
             EXPECT_EQ(made.system, TvSystem::Pal);
             EXPECT_EQ(videoEntry(f.path("a_pal.avi"), "r_frame_rate"), QStringLiteral("25/1"));
         }},
        {"Incruster", {.plan = kTwentyFrames}, {}, "a_in.avi", 20,
         [](TableFixture &, const VideoItem &source, const VideoItem &made) {
             EXPECT_EQ(made.typeNumber(), 2);
             EXPECT_NEAR(made.datecode, source.datecode, kSecond) << "the source's datecode is put back";
         }},
    };
    // Every case gets a fresh fixture and directory, so one row's destination cannot hide
    // another's.
    for (const ConversionCase &c : cases) {
        SCOPED_TRACE(c.command);
        TableFixture f;
        // An empty result from makeDv stops this case before the row runs.
        ASSERT_FALSE(f.makeDv(QStringLiteral("a.avi"), c.source).isEmpty());
        f.open({QStringLiteral("a.avi")});
        f.select({QStringLiteral("a.avi")});
        f.run(QString::fromLatin1(c.command), c.params);
        // The checks below read the item the row adds, so the list's scans must have finished.
        f.list.waitForScans();
        EXPECT_TRUE(f.user.errors.isEmpty()) << names(f.user.errors);
        const QString destination = QString::fromLatin1(c.destination);
        // Both sides go through names(), so the comparison covers exactly a.avi and the
        // destination.
        EXPECT_EQ(names(f.listNames()), names({QStringLiteral("a.avi"), destination}));
        EXPECT_EQ(frameCount(f.path(destination)), c.frames);
        const VideoItem *made = f.item(destination);
        ASSERT_NE(made, nullptr);
        // The made item is passed only after the null check above.
        c.check(f, *f.item(QStringLiteral("a.avi")), *made);
    }
}

TEST(GraphRows, AspectBackTo4x3AndAudioExtraction)
{
    TableFixture f;
    ASSERT_FALSE(f.makeDv(QStringLiteral("w.avi"), {.plan = kTwentyFrames}).isEmpty());
    {
        // A wide source, made by the row that widens.
        f.open({QStringLiteral("w.avi")});
        f.select({QStringLiteral("w.avi")});
        f.run(QStringLiteral("Convertir16x9"));
        f.list.waitForScans();
    }
    f.select({QStringLiteral("w_16x9.avi")});
    // Each row appends its suffix to the selected name, giving w_16x9_4x3.avi.
    f.run(QStringLiteral("Convertir4x3"));
    f.list.waitForScans();
    ASSERT_NE(f.item(QStringLiteral("w_16x9_4x3.avi")), nullptr);
    EXPECT_FALSE(f.item(QStringLiteral("w_16x9_4x3.avi"))->wide);

    f.select({QStringLiteral("w.avi")});
    // No waitForScans here, because this row adds nothing to the list.
    f.run(QStringLiteral("ExtraireAudio"));
    const auto audio =
        testsupport::run(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "stream=codec_name,sample_rate",
                                                     "-of", "csv=p=0", f.path(QStringLiteral("w.wav"))});
    // The extracted sound must be 16-bit PCM at 48 kHz.
    EXPECT_EQ(QString::fromUtf8(audio.out).trimmed(), QStringLiteral("pcm_s16le,48000"));
    EXPECT_EQ(f.item(QStringLiteral("w.wav")), nullptr) << "the sound is not added to the list";
    EXPECT_TRUE(f.user.errors.isEmpty()) << names(f.user.errors);
}

TEST(GraphRows, ScnByDateCutsAtTheRecordingJumpAndReloads)
{
    TableFixture f;
    // Two recordings of 20 frames. The timecodes run on (00:10:00:00 then 00:10:00:20), but the
    // date jumps 90 minutes, so only a cut by date can split them at frame 20.
    ASSERT_FALSE(f.makeDv(QStringLiteral("a.avi"),
                          {.plan = {QStringLiteral("--recording"), QStringLiteral("2021-06-05 14:30:00,00:10:00:00,20"),
                                    QStringLiteral("--recording"), QStringLiteral("2021-06-05 16:00:00,00:10:00:20,20")}})
                     .isEmpty());
    f.open({QStringLiteral("a.avi")});
    f.select({QStringLiteral("a.avi")});
    // A scene file exists only after the row has run.
    EXPECT_FALSE(f.item(QStringLiteral("a.avi"))->hasScn);
    f.run(QStringLiteral("CreerScnByDate"));
    f.list.waitForScans();
    SceneList scenes;
    // The scene file is written beside the video as a.scn.
    ASSERT_TRUE(readScnFile(f.path(QStringLiteral("a.scn")), scenes));
    ASSERT_EQ(scenes.size(), 2U);
    // The end frame is exclusive: the first scene is 0 to 20 and the second starts at 20, so
    // together they cover the 40 frames once.
    EXPECT_EQ(scenes[0].scene->beginFrame, 0);
    EXPECT_EQ(scenes[0].scene->endFrame, 20);
    EXPECT_EQ(scenes[1].scene->beginFrame, 20);
    EXPECT_EQ(scenes[1].scene->endFrame, 40);
    // hasScn turns true only because the row reloads the item after writing.
    EXPECT_TRUE(f.item(QStringLiteral("a.avi"))->hasScn) << "the item is reloaded";
}

TEST(GraphRows, SrtAndContentScansWriteBesideTheVideo)
{
    TableFixture f;
    ASSERT_FALSE(f.makeDv(QStringLiteral("a.avi"), {.plan = kTwentyFrames}).isEmpty());
    f.open({QStringLiteral("a.avi")});
    f.select({QStringLiteral("a.avi")});
    f.run(QStringLiteral("CreerSrt"));
    f.list.waitForScans();
    const QByteArray srt = testsupport::readWholeFile(f.path(QStringLiteral("a.srt")));
    // SRT cues are numbered from 1 with CRLF line ends, and the first cue starts at zero.
    EXPECT_TRUE(srt.startsWith("1\r\n00:00:00,000 --> ")) << srt.constData();
    EXPECT_TRUE(f.item(QStringLiteral("a.avi"))->hasSrt);
    // user.written records where the subtitle file went.
    EXPECT_EQ(f.user.written, QStringList(f.path(QStringLiteral("a.srt")))) << "the window says where it went";

    // a.avi is still selected, so the content scan runs on it and replaces a.scn.
    f.run(QStringLiteral("CreerScnByContenu"));
    f.list.waitForScans();
    SceneList scenes;
    ASSERT_TRUE(readScnFile(f.path(QStringLiteral("a.scn")), scenes));
    ASSERT_FALSE(scenes.empty());
    // The last scene ends at frame 20, which is the video's full length.
    EXPECT_EQ(scenes.back().scene->endFrame, 20) << "the scenes cover the video";
    EXPECT_TRUE(f.item(QStringLiteral("a.avi"))->hasScn);
    EXPECT_TRUE(f.user.errors.isEmpty()) << names(f.user.errors);
}

TEST(GraphRows, CutScenesMakesOneFilePerScene)
{
    // Both DV types go through the cut, type 2 first.
    for (const int type : {2, 1}) {
        SCOPED_TRACE(type);
        TableFixture f;
        ASSERT_FALSE(f.makeDv(QStringLiteral("a.avi"),
                              {.type = type,
                               .plan = {QStringLiteral("--recording"),
                                        QStringLiteral("2021-06-05 14:30:00,00:10:00:00,30")}})
                         .isEmpty());
        {
            // The writer lives only in this block, so the scene file is complete before the list
            // opens the video.
            ScnWriter writer(f.path(QStringLiteral("a.avi")));
            // The scenes are 10, 15 and 5 frames long, which are the frame counts checked for the
            // three files below.
            writer.writeScene(Scene(0, 10));
            writer.writeScene(Scene(10, 25));
            writer.writeScene(Scene(25, 30));
        }
        f.open({QStringLiteral("a.avi")});
        f.select({QStringLiteral("a.avi")});
        f.run(QStringLiteral("CutScenes"));
        f.list.waitForScans();
        EXPECT_TRUE(f.user.errors.isEmpty()) << names(f.user.errors);
        // One file per scene, numbered from 1 in scene order.
        EXPECT_EQ(names(f.listNames()), "a.avi a_scene_1.avi a_scene_2.avi a_scene_3.avi");
        EXPECT_EQ(frameCount(f.path(QStringLiteral("a_scene_1.avi"))), 10);
        EXPECT_EQ(frameCount(f.path(QStringLiteral("a_scene_2.avi"))), 15);
        EXPECT_EQ(frameCount(f.path(QStringLiteral("a_scene_3.avi"))), 5);
    }
}

TEST(GraphRows, AnExistingDestinationIsAskedAbout)
{
    TableFixture f;
    ASSERT_FALSE(f.makeDv(QStringLiteral("a.avi"), {.plan = kTwentyFrames}).isEmpty());
    // A file holding "kept" already sits at the destination that ConvertirDV1 would write.
    ASSERT_TRUE(testsupport::writeWholeFile(f.path(QStringLiteral("a_type1.avi")), "kept"));
    f.open({QStringLiteral("a.avi")});
    f.select({QStringLiteral("a.avi")});
    // The queued answer turns down the overwrite question.
    f.user.answers = {kAnswerNo};
    f.run(QStringLiteral("ConvertirDV1"));
    // Exactly one question is asked, and it names the existing destination.
    ASSERT_EQ(f.user.questions.size(), 1);
    EXPECT_TRUE(f.user.questions[0].contains(QStringLiteral("a_type1.avi"))) << qPrintable(f.user.questions[0]);
    // After a No, the old content stays byte for byte and nothing is added to the list.
    EXPECT_EQ(testsupport::readWholeFile(f.path(QStringLiteral("a_type1.avi"))), QByteArray("kept"));
    EXPECT_EQ(names(f.listNames()), "a.avi");
}

TEST(GraphRows, AnAbortedConversionLeavesAPartialFileInTheList)
{
    TableFixture f;
    // 250 frames at 25 fps make 10 s, the total quoted in the abort message below.
    ASSERT_FALSE(f.makeDv(QStringLiteral("a.avi"),
                          {.plan = {QStringLiteral("--recording"), QStringLiteral("2021-06-05 14:30:00,00:10:00:00,250")}})
                     .isEmpty());
    f.open({QStringLiteral("a.avi")});
    f.select({QStringLiteral("a.avi")});
    // The first progress report aborts the run, so the graph stops early.
    f.engine.onSetProgress = [&f](int) { f.engine.abort(); };
    f.run(QStringLiteral("ConvertirNTSC"));
    f.list.waitForScans();
    // The partial destination is still added to the list.
    EXPECT_EQ(names(f.listNames()), "a.avi a_ntsc.avi");
    // How far the graph got before the stop depends on the machine; the 250 frames
    // make 300 at the NTSC rate, enough for the abort to arrive first on a busy machine.
    const int frames = frameCount(f.path(QStringLiteral("a_ntsc.avi")));
    EXPECT_GE(frames, 0) << "FFmpeg reads the stopped file";
    // 250 PAL frames × (30000/1001)/25 ≈ 299.7, so at most 300 NTSC frames.
    EXPECT_LE(frames, 300);
    // Nobody should take it for a whole copy: the message says how much it holds.
    ASSERT_EQ(f.user.informations.size(), 1);
    // The message names the source and the partial file, then states how much of the total
    // duration it holds.
    EXPECT_TRUE(f.user.informations[0].startsWith("The work on a.avi has been aborted. " +
                                                  f.path(QStringLiteral("a_ntsc.avi")) +
                                                  " is incomplete: it holds only the first "))
        << qPrintable(f.user.informations[0]);
    // The total is the source's duration: 250 frames / 25 fps = 10 s.
    EXPECT_TRUE(f.user.informations[0].endsWith(QStringLiteral(" of 10s 000ms.")));
}

TEST(GraphRows, RecompressingAVideoThatIsNoDvMakesDvType2)
{
    TableFixture f;
    // The source is 10 frames of MJPEG at PAL size and rate with 48 kHz PCM sound, which is not
    // DV.
    const auto made = testsupport::run(QStringLiteral("ffmpeg"),
                                       {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=720x576:rate=25", "-f",
                                        "lavfi", "-i", "sine=sample_rate=48000", "-frames:v", "10", "-shortest",
                                        "-c:v", "mjpeg", "-c:a", "pcm_s16le", f.path(QStringLiteral("m.avi"))});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    f.open({QStringLiteral("m.avi")});
    f.select({QStringLiteral("m.avi")});
    // With ratioDv set to 1, the DV file made here is expected to be wide (checked below).
    f.preferences.ratioDv = 1;
    f.run(QStringLiteral("RecompresserDV2"));
    f.list.waitForScans();
    EXPECT_TRUE(f.user.errors.isEmpty()) << names(f.user.errors);
    const VideoItem *dv = f.item(QStringLiteral("m_dvtype2.avi"));
    ASSERT_NE(dv, nullptr);
    // dvInfo must be set on the item the list reads back from the new file.
    EXPECT_TRUE(dv->dvInfo);
    EXPECT_EQ(dv->typeNumber(), 2);
    EXPECT_TRUE(dv->wide) << "the aspect of \"ratio DV\"";
    EXPECT_EQ(videoEntry(f.path(QStringLiteral("m_dvtype2.avi")), QStringLiteral("codec_name")),
              QStringLiteral("dvvideo"));
}

// A pass whose graph never reaches its end (here: never starts) still closes the
// writers its build made, before the next file.
TEST(GraphRows, AnAbandonedPassStillClosesItsWriters)
{
    // The video is the one-byte file "x", which is no real AVI.
    QTemporaryDir dir;
    const QString video = dir.filePath(QStringLiteral("a.avi"));
    ASSERT_TRUE(testsupport::writeWholeFile(video, "x"));
    EngineFixture fixture({video});
    WriterGraphCommand cmd;
    cmd.scope = FileScope::Selection;
    // The build opens both writers and writes one scene, then returns a default GraphBuildResult;
    // the pass ends there without a graph running.
    cmd.onBuildGraph = [&](ListItem *file, const QString &, const QStringList &, int) {
        cmd.sceneWriter = std::make_unique<ScnWriter>(file->path);
        cmd.sceneWriter->writeScene(Scene(0, 10));
        cmd.srtWriter = std::make_unique<SrtWriter>(file->path, 25);
        return GraphBuildResult{};
    };
    fixture.list.select({0});
    // Running the command must still reset both writer pointers once the pass is over.
    fixture.run(cmd);
    EXPECT_EQ(cmd.sceneWriter, nullptr);
    EXPECT_EQ(cmd.srtWriter, nullptr);
    SceneList scenes;
    // The scene file can be read back with its one scene only if the writer was closed properly.
    EXPECT_TRUE(readScnFile(scnFilePath(video), scenes)) << "the scene file was closed whole";
    EXPECT_EQ(scenes.size(), 1U);
}

TEST(GraphRows, TheRowWithoutBuildDoesNothing)
{
    TableFixture f;
    ASSERT_FALSE(f.makeDv(QStringLiteral("a.avi"), {.plan = kTwentyFrames}).isEmpty());
    f.open({QStringLiteral("a.avi")});
    f.select({QStringLiteral("a.avi")});
    // Comparing snapshots catches any file the row touched.
    const auto before = f.snapshot();
    // ConvertirFlv is the row without a build.
    f.run(QStringLiteral("ConvertirFlv"));
    EXPECT_TRUE(TableFixture::changed(before, f.snapshot()).isEmpty());
    EXPECT_EQ(names(f.listNames()), "a.avi");
}

// The graphs are built on the worker, which runs no event loop: their end must still
// come through to the engine, which ends its wait on it.
TEST(GraphRows, TheGraphsEndReachesTheEngine)
{
    TableFixture f;
    ASSERT_FALSE(f.makeDv(QStringLiteral("a.avi"), {.plan = kTwentyFrames}).isEmpty());
    f.open({QStringLiteral("a.avi")});
    f.select({QStringLiteral("a.avi")});
    int ended = 0;
    // The engine is the context object, so the lambda runs in the engine's thread; the signal
    // comes from the worker.
    QObject::connect(&f.conversionGraphs, &ConversionGraphs::GraphEnded, &f.engine, [&ended] { ++ended; });
    f.run(QStringLiteral("ConvertirDV1"));
    // Delivers anything queued for this thread, such as the GraphEnded call, before counting.
    QCoreApplication::processEvents();
    // The end of the single graph must arrive exactly once.
    EXPECT_EQ(ended, 1);
}

// The gauge moves per percent: a graph command reports each percent its graph's
// position reaches (a conversion through its mux, a scan through its renderer), not a
// few samples a second, and ends a whole run at its end. How many percents a busy
// machine lets the worker see in time varies; a clock every 200 ms gave about ten. The
// video has no sound, so that the scan reads its frames whole (it reads no further than
// the first blocks of a frame that holds every pack there) and lasts long enough to be
// watched.
TEST(GraphRows, TheProgressMovesPerPercentAndEndsAtTheEnd)
{
    TableFixture f;
    // 3000 frames without sound make a long run, which gives many distinct percents to observe.
    ASSERT_FALSE(f.makeDv(QStringLiteral("a.avi"),
                          {.audio = QStringLiteral("none"),
                           .plan = {QStringLiteral("--recording"), QStringLiteral("2021-06-05 14:30:00,00:10:00:00,3000")}})
                     .isEmpty());
    f.open({QStringLiteral("a.avi")});
    // Both commands use the same source: one conversion and one scan.
    for (const char *command : {"ConvertirDV1", "CreerScnByDate"}) {
        SCOPED_TRACE(command);
        // The reports are cleared and the maximum set to -1, so the ASSERT_GT proves this run set
        // its own maximum.
        f.user.progress.clear();
        f.user.progressMax = -1;
        f.select({QStringLiteral("a.avi")});
        f.run(QString::fromLatin1(command));
        ASSERT_GT(f.user.progressMax, 0);
        std::vector<int> percents;
        for (const int position : f.user.progress)
            percents.push_back(static_cast<int>(int64_t{position} * 100 / f.user.progressMax));
        ASSERT_FALSE(percents.empty());
        // The percents must never go back, and the last report is exactly 100 %.
        EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
        EXPECT_EQ(percents.back(), 100);
        // At least 35 distinct percents, but no more than 101 reports (0 to 100), so progress is
        // reported per percent and not per frame.
        EXPECT_GE(std::set<int>(percents.begin(), percents.end()).size(), 35u);
        EXPECT_LE(percents.size(), 101u) << "one report per percent at most";
    }
}
