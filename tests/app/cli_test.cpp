// The program's command-line forms, run as a user runs them; the peers judge what
// `--info` reads.
#include "base/datetimeformat.h"
#include "prefs/preferences.h"
#include "support/eventwaits.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>

namespace {

using testsupport::ourProgram;
using testsupport::run;

QString makeDv(const QString &path, const QStringList &options)
{
    const auto made = run(ourProgram(QStringLiteral("morvik-mkdv")),
                          options + QStringList{"--out", path, "--recording", "2021-06-05 14:30:00,00:10:00:00,30"});
    EXPECT_EQ(made.exitCode, 0) << made.err.constData();
    return path;
}

QString mediaInfo(const QString &inform, const QString &file)
{
    return QString::fromUtf8(run(QStringLiteral("mediainfo"), {QStringLiteral("--Inform=") + inform, file}).out).trimmed();
}

QString ffprobeValue(const QString &entry, const QString &stream, const QString &file)
{
    return QString::fromUtf8(run(QStringLiteral("ffprobe"), {"-v", "error", "-count_frames", "-select_streams", stream,
                                                             "-show_entries", entry, "-of", "csv=p=0", file})
                                 .out)
        .trimmed();
}

testsupport::ProcessResult morvik(const QStringList &args)
{
    return run(ourProgram(QStringLiteral("morvik")), args);
}

QJsonObject infoOf(const QString &file)
{
    const auto info = morvik({"--info", "--json", file});
    EXPECT_EQ(info.exitCode, 0) << info.err.constData();
    return QJsonDocument::fromJson(info.out).object();
}

// What --info reads against what mediaInfo and ffprobe read from the same file.
void expectPeersAgree(const QString &file)
{
    SCOPED_TRACE(file.toStdString());
    const QJsonObject info = infoOf(file);
    const QString recorded = mediaInfo(QStringLiteral("General;%Recorded_Date%"), file);
    EXPECT_EQ(info[QStringLiteral("datecode")].toString(), recorded.left(19).replace(u' ', u'T'));
    const QString timecode = mediaInfo(QStringLiteral("Video;%TimeCode_FirstFrame%"), file);
    EXPECT_EQ(info[QStringLiteral("timecode")].toString(), QString(timecode).replace(u';', u':'));
    EXPECT_EQ(info[QStringLiteral("wide")].toBool(), mediaInfo(QStringLiteral("Video;%DisplayAspectRatio/String%"), file) == "16:9");
    EXPECT_EQ(info[QStringLiteral("system")].toString(), mediaInfo(QStringLiteral("Video;%Standard%"), file));
    EXPECT_EQ(QString::number(info[QStringLiteral("frames")].toInt()),
              ffprobeValue(QStringLiteral("stream=nb_read_frames"), QStringLiteral("v:0"), file));
    const QString rate = ffprobeValue(QStringLiteral("stream=sample_rate"), QStringLiteral("a:0"), file);
    EXPECT_TRUE(info[QStringLiteral("audio")].toString().startsWith(rate + QStringLiteral("Hz"))) << rate.toStdString();
}

}  // namespace

TEST(CommandLine, InfoReadsWhatThePeersRead)
{
    REQUIRE_TOOL("mediainfo");
    REQUIRE_TOOL("ffprobe");
    QTemporaryDir dir;
    expectPeersAgree(makeDv(dir.filePath("t1.avi"), {"--type", "1"}));
    expectPeersAgree(makeDv(dir.filePath("t2n.avi"), {"--type", "2", "--system", "ntsc", "--aspect", "16:9"}));
    expectPeersAgree(makeDv(dir.filePath("t2p.avi"), {"--type", "2", "--audio", "32k12"}));
    for (const char *sample : {"sony_ntsc_type1.avi", "sony_ntsc_type2.avi"}) {
        const QString path = testsupport::samplePath(QString::fromLatin1(sample));
        if (!QFile::exists(path)) {
            std::cout << "real sample " << sample << " is absent; skipped\n";
            continue;
        }
        expectPeersAgree(path);
    }
}

// What ffprobe reads of a file's first video and sound streams and of the file, as JSON.
QJsonObject probe(const QString &file, const QString &stream, const QString &entries)
{
    const auto probe = run(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", stream, "-show_entries",
                                                       entries, "-of", "json", file});
    const QJsonObject all = QJsonDocument::fromJson(probe.out).object();
    const QJsonArray streams = all[QStringLiteral("streams")].toArray();
    return streams.isEmpty() ? all[QStringLiteral("format")].toObject() : streams.first().toObject();
}

// JSON is for programs: beside the list's texts it gives the stored picture, the
// display aspect, the exact frame rate and the duration in seconds, as ffprobe reads them.
TEST(CommandLine, InfoJsonGivesTheFactsAsNumbers)
{
    REQUIRE_TOOL("ffprobe");
    REQUIRE_TOOL("ffmpeg");
    QTemporaryDir dir;
    const QString mjpeg = dir.filePath("mjpeg.avi");
    const auto made = testsupport::run(QStringLiteral("ffmpeg"), {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=64x48:rate=25",
                                                     "-t", "0.4", "-c:v", "mjpeg", mjpeg});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    const QString files[] = {
        makeDv(dir.filePath("t1n.avi"), {"--type", "1", "--system", "ntsc", "--aspect", "16:9", "--audio", "32k12"}),
        makeDv(dir.filePath("t2n.avi"), {"--type", "2", "--system", "ntsc"}),
        makeDv(dir.filePath("t2p.avi"), {"--type", "2"}),
        mjpeg,
    };
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        const QJsonObject info = infoOf(file);
        const QJsonObject video =
            probe(file, QStringLiteral("v:0"), QStringLiteral("stream=width,height,display_aspect_ratio,r_frame_rate"));
        const QJsonObject format = probe(file, QStringLiteral("v:0"), QStringLiteral("format=duration"));
        EXPECT_EQ(info[QStringLiteral("pictureWidth")].toInt(), video[QStringLiteral("width")].toInt());
        EXPECT_EQ(info[QStringLiteral("pictureHeight")].toInt(), video[QStringLiteral("height")].toInt());
        const QString rate = video[QStringLiteral("r_frame_rate")].toString();
        EXPECT_EQ(info[QStringLiteral("frameRate")].toString(), rate);
        EXPECT_DOUBLE_EQ(info[QStringLiteral("frameRateValue")].toDouble(),
                         rate.section(u'/', 0, 0).toDouble() / rate.section(u'/', 1, 1).toDouble());
        EXPECT_NEAR(info[QStringLiteral("durationSeconds")].toDouble(),
                    format[QStringLiteral("duration")].toString().toDouble(), 0.0005);
        if (info[QStringLiteral("dvType")].isNull()) {
            EXPECT_TRUE(info[QStringLiteral("aspect")].isNull());
            EXPECT_TRUE(info[QStringLiteral("audioRate")].isNull());
            continue;
        }
        EXPECT_EQ(info[QStringLiteral("aspect")].toString(), video[QStringLiteral("display_aspect_ratio")].toString());
        const QJsonObject sound = probe(file, QStringLiteral("a:0"), QStringLiteral("stream=sample_rate,channels"));
        EXPECT_EQ(QString::number(info[QStringLiteral("audioRate")].toInt()), sound[QStringLiteral("sample_rate")].toString());
        EXPECT_EQ(info[QStringLiteral("audioChannels")].toInt(), sound[QStringLiteral("channels")].toInt());
    }
    // The texts the list shows stay: the displayed height, and the frame rate as the list rounds it.
    const QJsonObject type1 = infoOf(files[0]);
    const QJsonObject type2 = infoOf(files[1]);
    EXPECT_EQ(type2[QStringLiteral("height")].toInt(), 540);
    EXPECT_EQ(type2[QStringLiteral("pictureHeight")].toInt(), 480);
    EXPECT_EQ(type2[QStringLiteral("fps")].toDouble(), 29.97);
    EXPECT_EQ(type1[QStringLiteral("fps")].toDouble(), 30000.0 / 1001.0);
    EXPECT_EQ(type1[QStringLiteral("frameRate")], type2[QStringLiteral("frameRate")]);
    EXPECT_EQ(type2[QStringLiteral("duration")].toString(), QStringLiteral("1s 00fr"));
    EXPECT_DOUBLE_EQ(type2[QStringLiteral("durationSeconds")].toDouble(), 1.001);
}

TEST(CommandLine, InfoReportsUnreadableFilesAndGoesOn)
{
    QTemporaryDir dir;
    const QString good = makeDv(dir.filePath("good.avi"), {});
    const QString bad = dir.filePath("bad.avi");
    testsupport::writeWholeFile(bad, "RIFF nonsense");
    const auto info = morvik({"--info", bad, good});
    EXPECT_EQ(info.exitCode, 1);
    // The message says why.
    EXPECT_TRUE(info.err.contains(
        (bad + QStringLiteral(": not a readable AVI file. The file is a RIFF file but no AVI file.")).toUtf8()))
        << info.err.constData();
    EXPECT_TRUE(info.out.startsWith(good.toUtf8() + ",")) << info.out.constData();
    EXPECT_EQ(morvik({"--info"}).exitCode, 2);
}

TEST(CommandLine, BatchRunsTheWindowsCommandLine)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("videos")));
    makeDv(dir.filePath("videos/a.avi"), {});
    makeDv(dir.filePath("videos/b.avi"), {"--type", "1"});
    const QString config = dir.filePath(QStringLiteral("config"));
    qputenv("XDG_CONFIG_HOME", config.toUtf8());

    const QString list = dir.filePath(QStringLiteral("list.txt"));
    const auto saved =
        morvik({"--batch", "/l=" + dir.filePath("videos"), "/s=" + list});
    EXPECT_EQ(saved.exitCode, 0) << saved.err.constData();
    const QString playlist = QString::fromUtf16(reinterpret_cast<const char16_t *>(testsupport::readWholeFile(list).constData() + 2));
    EXPECT_TRUE(playlist.contains(dir.filePath("videos/a.avi"))) << playlist.toStdString();
    EXPECT_TRUE(playlist.contains(dir.filePath("videos/b.avi")));

    const auto unknown = morvik({"--batch", "/nosuchswitch"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains("/nosuchswitch names no action")) << unknown.err.constData();
    EXPECT_FALSE(QFile::exists(config + QStringLiteral("/Quenlor/Morvik.ini"))) << "a batch run never writes preferences";
}

TEST(CommandLine, TheWindowRunsItsCommandLineOnceShown)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("videos")));
    makeDv(dir.filePath("videos/a.avi"), {});
    makeDv(dir.filePath("videos/b.avi"), {"--type", "1"});
    // Preferences kept by this very program, so that closing asks nothing.
    const QString config = dir.filePath(QStringLiteral("config"));
    const PreferencesPlaces places{ourProgram(QStringLiteral("morvik")), config};
    {
        WritePreferences preferences(kPreferencesKeyPath, StorageMode::kRegistry, places);
        preferences.writeString(QStringLiteral("Exename"), places.executable);
        ASSERT_TRUE(preferences.save());
    }
    qputenv("XDG_CONFIG_HOME", config.toUtf8());

    const QString list = dir.filePath(QStringLiteral("list.txt"));
    const QString script = dir.filePath(QStringLiteral("script.txt"));
    testsupport::writeWholeFile(script, "openfolder " + dir.filePath("videos").toUtf8() + "\nselectall\nsavelist "
                                            + list.toUtf8() + "\nquit\n");
    // The test runs on the offscreen platform, as a display without a screen.
    const auto run = morvik({"/os=" + script});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    const QString playlist =
        QString::fromUtf16(reinterpret_cast<const char16_t *>(testsupport::readWholeFile(list).constData() + 2));
    EXPECT_TRUE(playlist.contains(dir.filePath("videos/a.avi"))) << playlist.toStdString();
    EXPECT_TRUE(playlist.contains(dir.filePath("videos/b.avi")));
    EXPECT_TRUE(ReadPreferences(kPreferencesKeyPath, StorageMode::kRegistry, places)
                    .readString(QStringLiteral("Last saving"), QString())
                    .size() > 0)
        << "the window saves its preferences when it closes";
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(CommandLine, TheWindowWithoutADisplaySaysSoAndHowToWorkWithoutOne)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(display));
    QProcess window;
    window.setProcessEnvironment(environment);
    window.start(ourProgram(QStringLiteral("morvik")), {QStringLiteral("clip.avi")});
    ASSERT_TRUE(window.waitForFinished(30000));
    EXPECT_EQ(window.exitCode(), 1);
    const QByteArray said = window.readAllStandardError();
    EXPECT_TRUE(said.contains("needs a display")) << said.constData();
    EXPECT_TRUE(said.contains("morvik --batch")) << said.constData();
}

TEST(CommandLine, HelpListsEveryActionWithItsSwitchAndToken)
{
    const auto help = morvik({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    const QString text = QString::fromUtf8(help.out);
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\nCreate a scn file by datecode +cd +createscnbydate\\n"))))
        << text.toStdString();
    EXPECT_LT(text.indexOf(QStringLiteral("\nAbort all")), text.indexOf(QStringLiteral("\nTurn sound off")));
}

TEST(CommandLine, BatchCommandsChangeTheFilesOnDisk)
{
    QTemporaryDir dir;
    const QString videos = dir.filePath(QStringLiteral("videos"));
    ASSERT_TRUE(QDir().mkpath(videos));
    makeDv(videos + "/clip_type2.avi", {});
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    const auto files = [&] { return QDir(videos).entryList(QDir::Files, QDir::Name); };

    // Scene files of one second (30 frames: 25 and 5), then their text export.
    auto run = morvik({"--batch", "/l=" + videos, "/a", "/ci=1", "/x"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(files(), (QStringList{"clip_type2.avi", "clip_type2.scn", "clip_type2_scn.txt"}));
    const QString text = QString::fromUtf8(testsupport::readWholeFile(videos + "/clip_type2_scn.txt"));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n  2, "))) << text.toStdString();

    // Without --yes nothing is renamed: the question is answered No.
    run = morvik({"--batch", "/l=" + videos, "/a", "/sh"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(run.err.contains("Skipped: Do you want to rename clip_type2.avi to ")) << run.err.constData();
    EXPECT_TRUE(files().contains("clip_type2.avi"));

    // Shorten the name, then name it from its datecode; the scene file follows.
    run = morvik({"--batch", "--yes", "/l=" + videos, "/a", "/sh"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(files(), (QStringList{"clip.avi", "clip.scn", "clip_type2_scn.txt"}));
    run = morvik({"--batch", "--yes", "/l=" + videos, "/a", "/r"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(files(), (QStringList{"clip_type2_scn.txt", "video'20210605_14.30.00.avi", "video'20210605_14.30.00.scn"}));

    // The scene file goes to the trash.
    run = morvik({"--batch", "--yes", "/l=" + videos, "/a", "/z"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_FALSE(files().contains("video'20210605_14.30.00.scn"));
    EXPECT_TRUE(QFile::exists(dir.filePath("data/Trash/files/video'20210605_14.30.00.scn")));
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
}

TEST(CommandLine, BatchExportsTheScenesToTheFourOfficeDocuments)
{
    QTemporaryDir dir;
    const QString videos = dir.filePath(QStringLiteral("videos"));
    ASSERT_TRUE(QDir().mkpath(videos));
    makeDv(videos + "/clip.avi", {});
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const QStringList documents = {"clip.docx", "clip.ods", "clip.odt", "clip.xlsx"};
    const auto contents = [&] {
        QStringList all;
        for (const QString &document : documents)
            all << QString::fromLatin1(testsupport::readWholeFile(videos + u'/' + document).toHex());
        return all;
    };

    auto run = morvik({"--batch", "/l=" + videos, "/a", "/ci=1", "/xe", "/xw", "/ec", "/ew"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(QDir(videos).entryList(QDir::Files, QDir::Name),
              QStringList({"clip.avi", "clip.docx", "clip.ods", "clip.odt", "clip.scn", "clip.xlsx"}));
    for (const char *target : {"Excel", "Word", "OOo.Calc", "OOo.Writer"})
        EXPECT_TRUE(run.err.contains(QByteArray("Exporting the scenes of clip.avi to ") + target)) << run.err.constData();
    const QStringList first = contents();
    for (const QString &document : first)
        EXPECT_TRUE(document.startsWith(QStringLiteral("504b"))) << "a zip package";

    // Without --yes the documents are kept: every question is answered No (and a
    // file skipped is no longer selected).
    run = morvik({"--batch", "/l=" + videos, "/a", "/xe", "/a", "/xw", "/a", "/ec", "/a", "/ew"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(run.err.count("Skipped: Do you really want to delete the existing file "), 4) << run.err.constData();
    EXPECT_EQ(contents(), first);
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(CommandLine, CtrlCAbortsTheRunAndLeavesAValidPartialFile)
{
    QTemporaryDir dir;
    const QString videos = dir.filePath(QStringLiteral("videos"));
    ASSERT_TRUE(QDir().mkpath(videos));
    const auto made = testsupport::run(ourProgram(QStringLiteral("morvik-mkdv")),
                          {"--out", videos + "/long.avi", "--recording", "2021-06-05 14:30:00,00:10:00:00,3000"});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    QProcess batch;
    batch.start(ourProgram(QStringLiteral("morvik")), {"--batch", "/l=" + videos, "/a", "/i"});
    ASSERT_TRUE(batch.waitForStarted());
    QByteArray err;
    while (!err.contains("Inlaying in long.avi") && batch.state() == QProcess::Running) {
        batch.waitForReadyRead(30000);
        err += batch.readAllStandardError();
    }
    ASSERT_TRUE(err.contains("Inlaying in long.avi")) << err.constData();
    // The interrupt comes once the new file holds a few frames, long before its 3000.
    const QString partial = videos + "/long_in.avi";
    ASSERT_TRUE(testsupport::serveEventsUntilFileChanges(partial, [&] { return QFileInfo(partial).size() > 20 * 144000; }));
    ::kill(static_cast<pid_t>(batch.processId()), SIGINT);
    ASSERT_TRUE(batch.waitForFinished(30000));
    EXPECT_EQ(batch.exitCode(), 130) << (err + batch.readAllStandardError()).constData();
    ASSERT_TRUE(QFile::exists(partial));
    const QString frames = ffprobeValue(QStringLiteral("stream=nb_read_frames"), QStringLiteral("v:0"), partial);
    EXPECT_GT(frames.toInt(), 0);
    EXPECT_LT(frames.toInt(), 3000);
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(CommandLine, AScriptCreatesSceneFilesByDatecode)
{
    QTemporaryDir dir;
    const QString videos = dir.filePath(QStringLiteral("my videos"));
    ASSERT_TRUE(QDir().mkpath(videos));
    const auto made = testsupport::run(ourProgram(QStringLiteral("morvik-mkdv")),
                                       {"--out", videos + "/trip.avi", "--recording", "2021-06-05 14:30:00,00:10:00:00,20",
                                        "--recording", "2021-06-06 09:00:00,00:20:00:00,15"});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const QString script = dir.filePath(QStringLiteral("job.txt"));
    testsupport::writeWholeFile(script, QStringLiteral("openfolder \"%1\"\nselectall\ncreatescnbydate\nexportscntext\n")
                                            .arg(videos)
                                            .toUtf8());
    const auto run = morvik({"--batch", "/os=" + script});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    const QString text = QString::fromUtf8(testsupport::readWholeFile(videos + "/trip_scn.txt"));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n  1, ")) && text.contains(QStringLiteral("\r\n  2, ")) &&
                !text.contains(QStringLiteral("\r\n  3, ")))
        << text.toStdString();
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(CommandLine, BatchTextExportsCarryTheDatesAndTimecodesOfTheFrames)
{
    QTemporaryDir dir;
    const QString video = dir.filePath(QStringLiteral("two.avi"));
    const auto made = testsupport::run(ourProgram(QStringLiteral("morvik-mkdv")),
                                       {"--type", "1", "--out", video, "--recording", "2021-06-05 14:30:00,00:10:00:00,25",
                                        "--recording", "2022-01-01 09:00:00,00:20:00:00,25"});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const QString exported = dir.filePath(QStringLiteral("two_scn.txt"));
    const auto sceneLines = [&] {
        QStringList lines = QString::fromUtf8(testsupport::readWholeFile(exported)).split(QStringLiteral("\r\n"));
        return lines.size() > 16 ? lines.mid(11, lines.size() - 17) : QStringList();
    };
    // The preferences' default display pattern, in the locale the program runs in.
    const auto date = [](int year, int month, int day, int hour, int second) {
        return formatDateTime(QStringLiteral("ddddd tt"), *encodeDateTime(year, month, day, hour, hour == 14 ? 30 : 0, second));
    };
    const QStringList expected = {
        QStringLiteral("  1, 0:00:00:00, 0:00:00:24, 01.00, %1, 00.10.00.00, , ").arg(date(2021, 6, 5, 14, 0)),
        QStringLiteral("  2, 0:00:01:00, 0:00:01:24, 01.00, %1, 00.20.00.00, , ").arg(date(2022, 1, 1, 9, 0)),
    };

    // Scenes by datecode, then their export.
    auto run = morvik({"--batch", "/o=" + video, "/cd", "/x"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(sceneLines(), expected);

    // Scenes of one second each, which here are the two recordings again.
    QFile::remove(exported);
    QFile::remove(dir.filePath(QStringLiteral("two.scn")));
    run = morvik({"--batch", "/o=" + video, "/ci=1", "/x"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(sceneLines(), expected);

    // The scene file an earlier run wrote.
    QFile::remove(exported);
    run = morvik({"--batch", "/o=" + video, "/x"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(sceneLines(), expected);
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(CommandLine, ACommandThatCannotBeDoneEndsWithWhyAndStatusOne)
{
    REQUIRE_TOOL("ffmpeg");
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const QString notDv = dir.filePath(QStringLiteral("notdv.avi"));
    const auto made = testsupport::run(QStringLiteral("ffmpeg"), {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25",
                                                     "-t", "1", "-c:v", "mjpeg", notDv});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();

    auto run = morvik({"--batch", "--yes", "/o=" + notDv, "/1"});
    EXPECT_EQ(run.exitCode, 1) << run.err.constData();
    EXPECT_TRUE(run.err.contains(("Error: Convert in type 1 does not apply to " + notDv + ": it holds no DV video.").toUtf8()))
        << run.err.constData();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("notdv_type1.avi"))));

    const QString missing = dir.filePath(QStringLiteral("missing.avi"));
    run = morvik({"--batch", "--yes", "/o=" + missing, "/1"});
    EXPECT_EQ(run.exitCode, 1) << run.err.constData();
    EXPECT_TRUE(run.err.contains(("Error: " + missing + ": the file does not exist").toUtf8())) << run.err.constData();

    // A video without scenes has nothing to export.
    const QString video = makeDv(dir.filePath(QStringLiteral("clip.avi")), {"--type", "1"});
    run = morvik({"--batch", "--yes", "/o=" + video, "/x"});
    EXPECT_EQ(run.exitCode, 1) << run.err.constData();
    EXPECT_TRUE(run.err.contains(("Error: Export the scenes as text does not apply to " + video + ": it has no scene file.").toUtf8()))
        << run.err.constData();
    qunsetenv("XDG_CONFIG_HOME");
}

// One record a frame: the dates, the flag where a recording starts (as the datecode
// scan cuts: at the loss of the datecode, and where it comes back after 12 frames),
// and the same facts in the other forms.
TEST(CommandLine, FramesReportsEveryFrameAndWhereRecordingsStart)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tape.avi"));
    const auto made = testsupport::run(ourProgram(QStringLiteral("morvik-mkdv")),
                                       {"--out", file, "--recording", "2021-06-05 14:30:00,00:10:00:00,20", "--gap", "15",
                                        "--recording", "2021-06-05 16:00:00,00:10:01:10,20"});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();

    const auto json = morvik({"--frames", "--json", file});
    ASSERT_EQ(json.exitCode, 0) << json.err.constData();
    const QList<QByteArray> lines = json.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 55);
    QList<int> starts;
    for (int n = 0; n < lines.size(); ++n) {
        const QJsonObject record = QJsonDocument::fromJson(lines[n]).object();
        ASSERT_EQ(record[QStringLiteral("frame")].toInt(), n);
        if (record[QStringLiteral("new_recording")].toBool())
            starts << n;
        const QJsonValue datecode = record[QStringLiteral("datecode")];
        if (n < 20)
            EXPECT_EQ(datecode.toString(), QStringLiteral("2021-06-05T14:30:00")) << n;
        else if (n < 35)
            EXPECT_TRUE(datecode.isNull()) << n;
        else
            EXPECT_EQ(datecode.toString(), QStringLiteral("2021-06-05T16:00:00")) << n;
        EXPECT_EQ(record[QStringLiteral("system")].toString(), QStringLiteral("625/50"));
        EXPECT_EQ(record[QStringLiteral("aspect")].toString(), QStringLiteral("4:3"));
        EXPECT_EQ(record[QStringLiteral("audio_rate")].toInt(), 48000);
        EXPECT_EQ(record[QStringLiteral("audio_bits")].toInt(), 16);
        EXPECT_EQ(record[QStringLiteral("audio_channels")].toInt(), 2);
    }
    EXPECT_EQ(starts, QList<int>({0, 20, 35}));
    EXPECT_EQ(QJsonDocument::fromJson(lines[0]).object()[QStringLiteral("timecode")].toString(), QStringLiteral("00:10:00:00"));

    const auto csv = morvik({"--frames", "--csv", file});
    ASSERT_EQ(csv.exitCode, 0) << csv.err.constData();
    const QList<QByteArray> rows = csv.out.trimmed().split('\n');
    ASSERT_EQ(rows.size(), 56);
    EXPECT_EQ(rows[0], "frame,datecode,timecode,aspect,system,audio_rate,audio_bits,audio_channels,new_recording");
    EXPECT_EQ(rows[1], "0,2021-06-05T14:30:00,00:10:00:00,4:3,625/50,48000,16,2,1");
    EXPECT_TRUE(rows[21].startsWith("20,,")) << rows[21].constData();

    const auto text = morvik({"--frames", file});
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_EQ(text.out.count('\n'), 56);

    const auto missing = morvik({"--frames", dir.filePath(QStringLiteral("none.avi"))});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("none.avi: ")) << missing.err.constData();
    EXPECT_EQ(morvik({"--frames"}).exitCode, 2);
}

// The switch of "Export for sharing", with its value choosing the container.
TEST(CommandLine, ShareWritesTheContainerItIsGiven)
{
    QTemporaryDir dir;
    const QString videos = dir.filePath(QStringLiteral("videos"));
    ASSERT_TRUE(QDir().mkpath(videos));
    makeDv(videos + "/a.avi", {});
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const auto run = morvik({"--batch", "/l=" + videos, "/a", "/share=mkv"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(ffprobeValue(QStringLiteral("format=format_name"), QStringLiteral("v:0"), videos + "/a.mkv")
                    .contains(QStringLiteral("matroska")));
    qunsetenv("XDG_CONFIG_HOME");
}

// --riff prints the RIFF report without its tags, for scripts; in a batch run
// "Read the RIFF header" prints the same report of the active file.
TEST(CommandLine, RiffPrintsTheStructureReportAsPlainText)
{
    QTemporaryDir dir;
    const QString file = makeDv(dir.filePath("opendml.avi"), {"--riff-limit", "1000000"});
    const auto riff = morvik({"--riff", file});
    ASSERT_EQ(riff.exitCode, 0) << riff.err.constData();
    const QStringList lines = QString::fromUtf8(riff.out).split(u'\n');
    ASSERT_GT(lines.size(), 100);
    EXPECT_TRUE(lines.contains(QStringLiteral("********  Header of the file opendml.avi  ********")));
    EXPECT_TRUE(lines.contains(QStringLiteral("AVIX")));
    EXPECT_TRUE(lines.contains(QStringLiteral("        morvik-mkdv")));
    EXPECT_EQ(lines.filter(QStringLiteral("Début d'un Index©")).size(), 2);
    EXPECT_FALSE(riff.out.contains("<COLOR")) << "no tags";
    EXPECT_FALSE(riff.out.contains("<B>"));

    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const auto batch = morvik({"--batch", file, "/h"});
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(batch.exitCode, 0) << batch.err.constData();
    QStringList printed = QString::fromUtf8(batch.out).split(u'\n');
    ASSERT_EQ(printed.size(), lines.size()) << batch.out.constData();
    // All but the line of the time it was made at.
    printed.removeAt(4);
    QStringList expected = lines;
    expected.removeAt(4);
    EXPECT_EQ(printed, expected);

    const QString missing = dir.filePath(QStringLiteral("none.avi"));
    const auto none = morvik({"--riff", missing});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.err.contains(missing.toUtf8())) << none.err.constData();
    EXPECT_TRUE(none.out.isEmpty());
    EXPECT_EQ(morvik({"--riff"}).exitCode, 2);
}
