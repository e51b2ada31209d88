// The program's command-line forms, run as a user runs them; the peers judge what
// `--info` reads.
#include "base/datetimeformat.h"
#include "prefs/preferences.h"
#include "support/reportschema.h"
#include "support/testsupport.h"

#include <QDateTime>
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

#include <algorithm>
#include <cstdlib>
#include <csignal>
#include <functional>
#include <iostream>
#include <vector>

namespace {

using testsupport::ourProgram;
using testsupport::run;

// Runs the DV generator with the given options, then the output path and one recording given as
// date and time, start timecode and frame count (30 by default). A failed run is reported, but the
// path is still returned, so the caller goes on and fails on the absent file.
QString makeDv(const QString &path, const QStringList &options, int frames = 30)
{
    const auto made = run(ourProgram(QStringLiteral("morvik-mkdv")),
                          options + QStringList{"--out", path, "--recording",
                                                QStringLiteral("2021-06-05 14:30:00,00:10:00:00,%1").arg(frames)});
    EXPECT_EQ(made.exitCode, 0) << made.err.constData();
    return path;
}

// With an --Inform template such as "Video;%Standard%", mediainfo prints just that field; the
// output is trimmed of its line feed.
QString mediaInfo(const QString &inform, const QString &file)
{
    return QString::fromUtf8(run(QStringLiteral("mediainfo"), {QStringLiteral("--Inform=") + inform, file}).out).trimmed();
}

// -count_frames makes ffprobe decode the stream so that nb_read_frames is filled; csv=p=0 prints
// the bare value without the section name.
QString ffprobeValue(const QString &entry, const QString &stream, const QString &file)
{
    return QString::fromUtf8(run(QStringLiteral("ffprobe"), {"-v", "error", "-count_frames", "-select_streams", stream,
                                                             "-show_entries", entry, "-of", "csv=p=0", file})
                                 .out)
        .trimmed();
}

// A folder "videos" in dir holding a short DV video of each name.
QString folderOfVideos(const QTemporaryDir &dir, const QStringList &names)
{
    // mkpath also succeeds when the folder exists already.
    const QString videos = dir.filePath(QStringLiteral("videos"));
    EXPECT_TRUE(QDir().mkpath(videos));
    for (const QString &name : names)
        makeDv(videos + u'/' + name, {});
    return videos;
}

testsupport::ProcessResult morvik(const QStringList &args)
{
    // The program built beside the tests, run with the current environment.
    return run(ourProgram(QStringLiteral("morvik")), args);
}

// The program run as from a console without a display, so that a command line taken
// for the window's would say so rather than open one.
testsupport::ProcessResult morvikWithoutDisplay(const QStringList &args)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without these, Qt finds no display. QT_QPA_PLATFORM is dropped too, so an inherited platform
    // setting cannot supply one.
    for (const char *display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(display));
    return testsupport::runIn(environment, ourProgram(QStringLiteral("morvik")), args, 60000);
}

QJsonObject infoOf(const QString &file)
{
    // One file in JSON form. The output must match the "info" schema before it is parsed, and
    // output that is not JSON parses to an empty object.
    const auto info = morvik({"--info", "--json", file});
    EXPECT_EQ(info.exitCode, 0) << info.err.constData();
    EXPECT_REPORT_MATCHES_SCHEMA("info", info.out);
    return QJsonDocument::fromJson(info.out).object();
}

// A wall-clock time as the JSON reports write it: with the offset of the zone the tests run in.
QString withLocalOffset(const QString &wallTime)
{
    // A time without an offset parses as local time, so offsetFromUtc gives that zone's offset on
    // that date, in seconds. For example, 7200 becomes 120 minutes, "+02:00"; −16200 becomes 270
    // minutes, "-04:30"; zero gives "+00:00".
    const int offset = QDateTime::fromString(wallTime, Qt::ISODate).offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return wallTime + (offset < 0 ? u'-' : u'+')
           + QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// What --info reads against what mediaInfo and ffprobe read from the same file.
void expectPeersAgree(const QString &file)
{
    SCOPED_TRACE(file.toStdString());
    const QJsonObject info = infoOf(file);
    const QString recorded = mediaInfo(QStringLiteral("General;%Recorded_Date%"), file);
    // mediainfo's recorded date is cut to its first 19 characters, the date and time, with the
    // space made a 'T' to match the ISO form.
    EXPECT_EQ(info[QStringLiteral("datecode")].toString(), withLocalOffset(recorded.left(19).replace(u' ', u'T')));
    const QString timecode = mediaInfo(QStringLiteral("Video;%TimeCode_FirstFrame%"), file);
    EXPECT_EQ(info[QStringLiteral("timecode")].toString(), timecode);
    // wide must be true exactly where mediainfo calls the display aspect 16:9.
    EXPECT_EQ(info[QStringLiteral("wide")].toBool(), mediaInfo(QStringLiteral("Video;%DisplayAspectRatio/String%"), file) == "16:9");
    EXPECT_EQ(info[QStringLiteral("tv_system")].toString(), mediaInfo(QStringLiteral("Video;%Standard%"), file));
    // The frame counts are compared as text, since ffprobeValue returns the decoded count as
    // printed.
    EXPECT_EQ(QString::number(info[QStringLiteral("frames")].toInt()),
              ffprobeValue(QStringLiteral("stream=nb_read_frames"), QStringLiteral("v:0"), file));
    const QString rate = ffprobeValue(QStringLiteral("stream=sample_rate"), QStringLiteral("a:0"), file);
    // The audio text must begin with the sample rate and "Hz", for example "48000Hz".
    EXPECT_TRUE(info[QStringLiteral("audio_text")].toString().startsWith(rate + QStringLiteral("Hz"))) << rate.toStdString();
    EXPECT_EQ(QString::number(info[QStringLiteral("avi_audio_rate")].toInt()), rate);
}

}  // namespace

TEST(CommandLine, InfoReadsWhatThePeersRead)
{
    REQUIRE_TOOL("mediainfo");
    REQUIRE_TOOL("ffprobe");
    QTemporaryDir dir;
    // The four generated files vary the type, the TV system, the aspect and the sound, and the
    // last has a drop-frame timecode, with ';' before the frames.
    expectPeersAgree(makeDv(dir.filePath("t1.avi"), {"--type", "1"}));
    expectPeersAgree(makeDv(dir.filePath("t2n.avi"), {"--type", "2", "--system", "ntsc", "--aspect", "16:9"}));
    expectPeersAgree(makeDv(dir.filePath("t2p.avi"), {"--type", "2", "--audio", "32k12"}));
    expectPeersAgree(makeDv(dir.filePath("t2d.avi"), {"--type", "2", "--system", "ntsc", "--recording",
                                                      "2021-06-05 14:30:00,00:10:00;00,10"}));
    // Recorded samples are used when present; an absent one is only noted on standard output.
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
    // The entries ask either for stream fields or for format fields. When no stream fields come
    // back, the "streams" array is empty and the format object is returned, as for the duration
    // query below.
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
    // A 10-frame MJPEG AVI (0.4 s at 25 fps): a file without DV, whose DV-only fields must come
    // out null.
    const auto made = testsupport::run(QStringLiteral("ffmpeg"), {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=64x48:rate=25",
                                                     "-t", "0.4", "-c:v", "mjpeg", mjpeg});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    const QString files[] = {
        makeDv(dir.filePath("t1n.avi"), {"--type", "1", "--system", "ntsc", "--aspect", "16:9", "--audio", "32k12"}),
        makeDv(dir.filePath("t2n.avi"), {"--type", "2", "--system", "ntsc"}),
        makeDv(dir.filePath("t2p.avi"), {"--type", "2"}),
        mjpeg,
    };
    // Every file, DV or not, must give ffprobe's picture size, frame rate and duration.
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        const QJsonObject info = infoOf(file);
        const QJsonObject video =
            probe(file, QStringLiteral("v:0"), QStringLiteral("stream=width,height,display_aspect_ratio,r_frame_rate"));
        const QJsonObject format = probe(file, QStringLiteral("v:0"), QStringLiteral("format=duration"));
        EXPECT_EQ(info[QStringLiteral("width")].toInt(), video[QStringLiteral("width")].toInt());
        EXPECT_EQ(info[QStringLiteral("height")].toInt(), video[QStringLiteral("height")].toInt());
        const QString rate = video[QStringLiteral("r_frame_rate")].toString();
        EXPECT_EQ(info[QStringLiteral("frame_rate")].toString(), rate);
        // The value is the fraction's quotient: "30000/1001" must give 29.97002997…, and "25/1"
        // gives 25.
        EXPECT_DOUBLE_EQ(info[QStringLiteral("frame_rate_value")].toDouble(),
                         rate.section(u'/', 0, 0).toDouble() / rate.section(u'/', 1, 1).toDouble());
        // Within half a millisecond of ffprobe's duration.
        EXPECT_NEAR(info[QStringLiteral("duration_seconds")].toDouble(),
                    format[QStringLiteral("duration")].toString().toDouble(), 0.0005);
        // The file as the file system has it.
        const QFileInfo onDisk(file);
        EXPECT_EQ(info[QStringLiteral("file_size")].toInteger(), onDisk.size());
        // Compared in whole seconds since the epoch, so fractions of a second in the file time do
        // not count.
        EXPECT_EQ(QDateTime::fromString(info[QStringLiteral("file_date")].toString(), Qt::ISODate).toSecsSinceEpoch(),
                  onDisk.lastModified().toSecsSinceEpoch());
        // A null dv_type marks a file without DV. The aspect, the TV system and both sound rates
        // must then be null too, and the DV checks below are skipped.
        if (info[QStringLiteral("dv_type")].isNull()) {
            EXPECT_TRUE(info[QStringLiteral("aspect")].isNull());
            EXPECT_TRUE(info[QStringLiteral("tv_system")].isNull());
            EXPECT_TRUE(info[QStringLiteral("avi_audio_rate")].isNull());
            EXPECT_TRUE(info[QStringLiteral("audio_rate")].isNull());
            continue;
        }
        EXPECT_EQ(info[QStringLiteral("aspect")].toString(), video[QStringLiteral("display_aspect_ratio")].toString());
        const QJsonObject sound = probe(file, QStringLiteral("a:0"), QStringLiteral("stream=sample_rate,channels"));
        // ffprobe gives the sample rate as a string, so the report's number is turned into text to
        // compare.
        EXPECT_EQ(QString::number(info[QStringLiteral("avi_audio_rate")].toInt()), sound[QStringLiteral("sample_rate")].toString());
        EXPECT_EQ(info[QStringLiteral("avi_audio_channels")].toInt(), sound[QStringLiteral("channels")].toInt());
        EXPECT_EQ(info[QStringLiteral("audio_rate")], info[QStringLiteral("avi_audio_rate")]) << "DV's sound is the stream's";
    }
    // The stored picture and the height the list shows for its aspect, each under its name.
    const QJsonObject type1 = infoOf(files[0]);
    const QJsonObject type2 = infoOf(files[1]);
    // 540 and 405 are 720 × 3/4 and 720 × 9/16. The NTSC 4:3 file is shown 540 high and the 16:9
    // one 405, while the stored height stays 480.
    EXPECT_EQ(type2[QStringLiteral("display_height")].toInt(), 540);
    EXPECT_EQ(type2[QStringLiteral("height")].toInt(), 480);
    EXPECT_EQ(type1[QStringLiteral("display_height")].toInt(), 405) << "16:9";
    // Both files are NTSC, so their rates must be the same fraction.
    EXPECT_EQ(type1[QStringLiteral("frame_rate")], type2[QStringLiteral("frame_rate")]);
    // 30 NTSC frames last 30 × 1001 / 30000 = 1.001 s, which the text shows as one second and no
    // frames.
    EXPECT_EQ(type2[QStringLiteral("duration_text")].toString(), QStringLiteral("1s 00fr"));
    EXPECT_DOUBLE_EQ(type2[QStringLiteral("duration_seconds")].toDouble(), 1.001);
    // The lines-and-fields form and the system name must both say NTSC; the PAL file must say PAL.
    EXPECT_EQ(type2[QStringLiteral("system")].toString(), QStringLiteral("525/60"));
    EXPECT_EQ(type2[QStringLiteral("tv_system")].toString(), QStringLiteral("NTSC"));
    EXPECT_EQ(infoOf(files[2])[QStringLiteral("tv_system")].toString(), QStringLiteral("PAL"));
    // DV's 32 kHz sound was recorded in 12 bits, which the AVI stream carries as 16.
    EXPECT_EQ(type1[QStringLiteral("audio_rate")].toInt(), 32000);
    EXPECT_EQ(type1[QStringLiteral("audio_bits")].toInt(), 12);
    EXPECT_EQ(type1[QStringLiteral("avi_audio_bits")].toInt(), 16);
    EXPECT_EQ(type2[QStringLiteral("audio_bits")].toInt(), 16);
}

// A script that knows the reports only by their schemas' fields reads --info and
// --frames of the same file and finds the same facts in both.
TEST(CommandLine, InfoAndFramesGiveTheSameFactsByTheSchemasFields)
{
    QTemporaryDir dir;
    // Wide PAL with 12-bit sound, NTSC, NTSC drop-frame, and a file without sound: each differs in
    // a fact that both reports carry.
    QStringList files = {
        makeDv(dir.filePath("pal_wide.avi"), {"--type", "1", "--aspect", "16:9", "--audio", "32k12"}),
        makeDv(dir.filePath("ntsc.avi"), {"--type", "2", "--system", "ntsc"}),
        makeDv(dir.filePath("drop.avi"), {"--type", "2", "--system", "ntsc", "--recording", "2021-06-05 14:30:00,00:00:59;28,10"}),
        makeDv(dir.filePath("silent.avi"), {"--type", "2", "--audio", "none"}),
    };
    for (const char *sample : {"sony_ntsc_type1.avi", "sony_ntsc_type2.avi"}) {
        const QString path = testsupport::samplePath(QString::fromLatin1(sample));
        // samplePath gives an empty path for a sample that is not there, which is then only noted.
        if (path.isEmpty())
            std::cout << "real sample " << sample << " is absent; left out\n";
        else
            files << path;
    }
    // The problems come back as text. Compared as std::string, the whole text shows on failure,
    // and empty means every fact agreed.
    EXPECT_EQ(testsupport::reportFactsProblems(files).toStdString(), std::string());
}

TEST(CommandLine, InfoReportsUnreadableFilesAndGoesOn)
{
    QTemporaryDir dir;
    const QString good = makeDv(dir.filePath("good.avi"), {});
    const QString bad = dir.filePath("bad.avi");
    // A RIFF signature followed by junk, so the reader gets past the first check and must say why
    // the file still fails.
    testsupport::writeWholeFile(bad, "RIFF nonsense");
    // The bad file comes first, so the good one is listed only if the run goes on after the
    // failure.
    const auto info = morvik({"--info", bad, good});
    // Status 1, because one file could not be read, though the other was reported.
    EXPECT_EQ(info.exitCode, 1);
    // The message says why.
    EXPECT_TRUE(info.err.contains(
        (bad + QStringLiteral(": not a readable AVI or DV file. The file is a RIFF file but no AVI file.")).toUtf8()))
        << info.err.constData();
    // The column names, then the file that could be read.
    EXPECT_TRUE(info.out.startsWith("path,datecode,scn,srt,timecode,codec,image,duration,fps,audio,audio codec,size,modified\n"
                                    + good.toUtf8() + ","))
        << info.out.constData();
    // No file at all is a usage error, status 2.
    EXPECT_EQ(morvik({"--info"}).exitCode, 2);
}

TEST(CommandLine, BatchRunsTheWindowsCommandLine)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("videos")));
    makeDv(dir.filePath("videos/a.avi"), {});
    makeDv(dir.filePath("videos/b.avi"), {"--type", "1"});
    const QString config = dir.filePath(QStringLiteral("config"));
    // Preferences go to a config folder inside the temporary directory, not the user's own.
    qputenv("XDG_CONFIG_HOME", config.toUtf8());

    const QString list = dir.filePath(QStringLiteral("list.txt"));
    // /l= opens the folder and /s= saves the list of its videos to a file.
    const auto saved =
        morvik({"--batch", "/l=" + dir.filePath("videos"), "/s=" + list});
    EXPECT_EQ(saved.exitCode, 0) << saved.err.constData();
    // The saved list is read as UTF-16 text after its first two bytes.
    const QString playlist = QString::fromUtf16(reinterpret_cast<const char16_t *>(testsupport::readWholeFile(list).constData() + 2));
    EXPECT_TRUE(playlist.contains(dir.filePath("videos/a.avi"))) << playlist.toStdString();
    EXPECT_TRUE(playlist.contains(dir.filePath("videos/b.avi")));

    // An unknown switch stops the run with status 2 and names the switch.
    const auto unknown = morvik({"--batch", "/nosuchswitch"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains("/nosuchswitch names no action")) << unknown.err.constData();
    // Neither batch run may leave a preferences file in the config folder.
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
    // The preferences are kept for the program's own path in this config folder, where the program
    // run below finds them with XDG_CONFIG_HOME set to it.
    const PreferencesPlaces places{ourProgram(QStringLiteral("morvik")), config};
    {
        WritePreferences preferences(kPreferencesKeyPath, StorageMode::kRegistry, places);
        // Exename holds the path of the program itself.
        preferences.writeString(QStringLiteral("Exename"), places.executable);
        // The file must be saved before the program starts and reads it.
        ASSERT_TRUE(preferences.save());
    }
    qputenv("XDG_CONFIG_HOME", config.toUtf8());

    const QString list = dir.filePath(QStringLiteral("list.txt"));
    const QString script = dir.filePath(QStringLiteral("script.txt"));
    // openfolder, selectall, savelist, then quit, one per line. quit closes the window, so the
    // process ends and its status can be read; /os= hands the script to the window.
    testsupport::writeWholeFile(script, "openfolder " + dir.filePath("videos").toUtf8() + "\nselectall\nsavelist "
                                            + list.toUtf8() + "\nquit\n");
    // The test runs on the offscreen platform, as a display without a screen.
    const auto run = morvik({"/os=" + script});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    const QString playlist =
        QString::fromUtf16(reinterpret_cast<const char16_t *>(testsupport::readWholeFile(list).constData() + 2));
    EXPECT_TRUE(playlist.contains(dir.filePath("videos/a.avi"))) << playlist.toStdString();
    EXPECT_TRUE(playlist.contains(dir.filePath("videos/b.avi")));
    // A non-empty "Last saving" shows that the window wrote its preferences on closing.
    EXPECT_TRUE(ReadPreferences(kPreferencesKeyPath, StorageMode::kRegistry, places)
                    .readString(QStringLiteral("Last saving"), QString())
                    .size() > 0)
        << "the window saves its preferences when it closes";
    // Unset so that later tests in this process do not use this config folder.
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(CommandLine, TheWindowWithoutADisplaySaysSoAndHowToWorkWithoutOne)
{
    // The same environment without a display as morvikWithoutDisplay, but here a plain file
    // argument asks for the window.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(display));
    QProcess window;
    window.setProcessEnvironment(environment);
    window.start(ourProgram(QStringLiteral("morvik")), {QStringLiteral("clip.avi")});
    // 30 s for the program to find there is no display and end.
    ASSERT_TRUE(window.waitForFinished(30000));
    EXPECT_EQ(window.exitCode(), 1);
    const QByteArray said = window.readAllStandardError();
    // The message must say a display is needed and point to the batch form.
    EXPECT_TRUE(said.contains("needs a display")) << said.constData();
    EXPECT_TRUE(said.contains("morvik --batch")) << said.constData();
}

TEST(CommandLine, HelpListsEveryActionWithItsSwitchAndToken)
{
    const auto help = morvik({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    const QString text = QString::fromUtf8(help.out);
    // One help row per action: its name, its switch and its script token, separated by spaces.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\nCreate a scn file by datecode +/cd +createscnbydate\\n"))))
        << text.toStdString();
    // Actions are listed in a set order, with "Abort all" before "Turn sound off".
    EXPECT_LT(text.indexOf(QStringLiteral("\nAbort all")), text.indexOf(QStringLiteral("\nTurn sound off")));
}

TEST(CommandLine, BatchCommandsChangeTheFilesOnDisk)
{
    QTemporaryDir dir;
    const QString videos = dir.filePath(QStringLiteral("videos"));
    ASSERT_TRUE(QDir().mkpath(videos));
    makeDv(videos + "/clip_type2.avi", {});
    // XDG_DATA_HOME too, since the trash that /z uses lies under it.
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    // The folder's files sorted by name, read anew at each call.
    const auto files = [&] { return QDir(videos).entryList(QDir::Files, QDir::Name); };

    // Scene files of one second (30 frames: 25 and 5), then their text export.
    auto run = morvik({"--batch", "/l=" + videos, "/a", "/ci=1", "/x"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    // /a selects all, /ci=1 makes scenes of one second, and /x exports them as text. 30 frames at
    // 25 a second give one scene of 25 frames and one of 5.
    EXPECT_EQ(files(), (QStringList{"clip_type2.avi", "clip_type2.scn", "clip_type2_scn.txt"}));
    const QString text = QString::fromUtf8(testsupport::readWholeFile(videos + "/clip_type2_scn.txt"));
    // The export has a row for scene 2; each row starts after a CR LF.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n  2, "))) << text.toStdString();

    // Without --yes nothing is renamed: the question is answered No, and the status says
    // the rename was not done.
    run = morvik({"--batch", "/l=" + videos, "/a", "/sh"});
    // Status 1, as a file given to the command was left out.
    EXPECT_EQ(run.exitCode, 1) << run.err.constData();
    EXPECT_TRUE(run.err.contains("Skipped: Do you want to rename clip_type2.avi to ")) << run.err.constData();
    EXPECT_TRUE(files().contains("clip_type2.avi"));

    // Shorten the name, then name it from its datecode; the scene file follows.
    run = morvik({"--batch", "--yes", "/l=" + videos, "/a", "/sh"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    // --yes answers the rename question Yes: clip_type2 becomes clip, and its scene file is
    // renamed with it, while the text export keeps its name.
    EXPECT_EQ(files(), (QStringList{"clip.avi", "clip.scn", "clip_type2_scn.txt"}));
    // /r names both files from the first datecode, 2021-06-05 14:30:00.
    run = morvik({"--batch", "--yes", "/l=" + videos, "/a", "/r"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(files(), (QStringList{"clip_type2_scn.txt", "video'20210605_14.30.00.avi", "video'20210605_14.30.00.scn"}));

    // The extracted sound is dated by the first frame, for archive tools.
    run = morvik({"--batch", "--yes", "/l=" + videos, "/a", "/w"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    // mediainfo reads the WAV's encoded date and description as /w wrote them.
    EXPECT_EQ(mediaInfo(QStringLiteral("General;%Encoded_Date%|%Description%"), videos + "/video'20210605_14.30.00.wav"),
              QStringLiteral("2021-06-05 14:30:00|Sound of the DV video video'20210605_14.30.00.avi"));
    QFile::remove(videos + "/video'20210605_14.30.00.wav");

    // The scene file goes to the trash.
    run = morvik({"--batch", "--yes", "/l=" + videos, "/a", "/z"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_FALSE(files().contains("video'20210605_14.30.00.scn"));
    // Under XDG_DATA_HOME, the trash keeps the file in Trash/files under its own name.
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
    // The names of the four documents, sorted, one per office format.
    const QStringList documents = {"clip.docx", "clip.ods", "clip.odt", "clip.xlsx"};
    // Each document as hex, so the bytes of two runs can be compared and a difference printed.
    const auto contents = [&] {
        QStringList all;
        for (const QString &document : documents)
            all << QString::fromLatin1(testsupport::readWholeFile(videos + u'/' + document).toHex());
        return all;
    };

    // With the one-second scenes made first, each of /xe, /xw, /ec and /ew writes one document.
    auto run = morvik({"--batch", "/l=" + videos, "/a", "/ci=1", "/xe", "/xw", "/ec", "/ew"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(QDir(videos).entryList(QDir::Files, QDir::Name),
              QStringList({"clip.avi", "clip.docx", "clip.ods", "clip.odt", "clip.scn", "clip.xlsx"}));
    // One status line per target names it.
    for (const char *target : {"Excel", "Word", "OOo.Calc", "OOo.Writer"})
        EXPECT_TRUE(run.err.contains(QByteArray("Exporting the scenes of clip.avi to ") + target)) << run.err.constData();
    const QStringList first = contents();
    for (const QString &document : first)
        EXPECT_TRUE(document.startsWith(QStringLiteral("504b"))) << "a zip package";

    // Without --yes the documents are kept: every question is answered No (and a
    // file skipped is no longer selected); the status says they were not written.
    run = morvik({"--batch", "/l=" + videos, "/a", "/xe", "/a", "/xw", "/a", "/ec", "/a", "/ew"});
    // Each export is preceded by /a, since a file whose question was answered No is no longer
    // selected and the next export would find no file.
    EXPECT_EQ(run.exitCode, 1) << run.err.constData();
    // Four questions, one per existing document, each answered No.
    EXPECT_EQ(run.err.count("Skipped: Do you really want to delete the existing file "), 4) << run.err.constData();
    // The bytes of every document are unchanged.
    EXPECT_EQ(contents(), first);
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(CommandLine, CtrlCAbortsTheRunAndLeavesAValidPartialFile)
{
    QTemporaryDir dir;
    // The helper returns an empty path when it cannot make the folder.
    const QString videos = testsupport::folderWithALongVideo(dir);
    ASSERT_FALSE(videos.isEmpty());
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    // The interrupt comes (through the program's test hook) once the conversion has written
    // part of the new file, long before its 3000 frames.
    qputenv("MORVIK_TEST_INTERRUPT", "frames written");
    // The hook's value names the moment at which the program interrupts itself; /i inlays, writing
    // long_in.avi beside the source.
    const auto batch = testsupport::run(ourProgram(QStringLiteral("morvik")), {"--batch", "/l=" + videos, "/a", "/i"});
    qunsetenv("MORVIK_TEST_INTERRUPT");
    EXPECT_TRUE(batch.err.contains("Inlaying in long.avi")) << batch.err.constData();
    // 130 is 128 plus SIGINT's number, 2: the shell's status for a run ended by Ctrl-C.
    EXPECT_EQ(batch.exitCode, 130) << batch.err.constData();
    const QString partial = videos + "/long_in.avi";
    // The partial output is kept, not deleted.
    ASSERT_TRUE(QFile::exists(partial));
    // ffprobe must decode some frames but fewer than the source's 3000, so the file is readable
    // and unfinished.
    const QString frames = ffprobeValue(QStringLiteral("stream=nb_read_frames"), QStringLiteral("v:0"), partial);
    EXPECT_GT(frames.toInt(), 0);
    EXPECT_LT(frames.toInt(), 3000);
    qunsetenv("XDG_CONFIG_HOME");
}

// A Ctrl-C that comes before the run's work starts (pending when the program starts:
// blocked and raised in the child) or while the folder scan lists the videos (raised
// by the program's test hook when the scan finds its first file) ends the run with
// status 130, and no later switch starts a file's work.
TEST(CommandLine, CtrlCAtAnyMomentEndsTheRunAndStartsNoFile)
{
    QTemporaryDir dir;
    const QString videos = dir.filePath(QStringLiteral("videos"));
    ASSERT_TRUE(QDir().mkpath(videos));
    for (const char *name : {"a.avi", "b.avi"})
        makeDv(videos + u'/' + QLatin1String(name), {});
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    // Raising SIGINT while it is blocked leaves the signal pending instead of acting on it; done
    // in the child, it is what the program finds when it starts.
    const auto pendingInterrupt = [] {
        sigset_t interrupt;
        sigemptyset(&interrupt);
        sigaddset(&interrupt, SIGINT);
        sigprocmask(SIG_BLOCK, &interrupt, nullptr);
        raise(SIGINT);
    };
    const struct {
        const char *moment;
        // Empty means the variable is unset for that case.
        QByteArray hook;  // MORVIK_TEST_INTERRUPT
        std::function<void()> inChild;
    } cases[] = {
        {"before the work starts", {}, pendingInterrupt},
        {"during the folder scan", "file found", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.moment);
        // An empty hook unsets the variable, so an earlier case's value does not carry over.
        if (c.hook.isEmpty())
            qunsetenv("MORVIK_TEST_INTERRUPT");
        else
            qputenv("MORVIK_TEST_INTERRUPT", c.hook);
        // /cd would write a scene file for each video, so any file besides the two AVIs shows that
        // work was started.
        const auto run = testsupport::run(ourProgram(QStringLiteral("morvik")),
                                          {"--batch", "/l=" + videos, "/a", "/cd"}, 60000, c.inChild);
        EXPECT_EQ(run.exitCode, 130) << run.err.constData();
        // Hidden files are listed too, so no hidden leftover of a started write can pass.
        EXPECT_EQ(QDir(videos).entryList(QDir::Files | QDir::Hidden, QDir::Name), QStringList({"a.avi", "b.avi"}))
            << run.err.constData();
    }
    qunsetenv("MORVIK_TEST_INTERRUPT");
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(CommandLine, AScriptCreatesSceneFilesByDatecode)
{
    QTemporaryDir dir;
    const QString videos = dir.filePath(QStringLiteral("my videos"));
    ASSERT_TRUE(QDir().mkpath(videos));
    // Two recordings, of 20 and 15 frames, on different days, in a folder whose name has a space.
    const auto made = testsupport::run(ourProgram(QStringLiteral("morvik-mkdv")),
                                       {"--out", videos + "/trip.avi", "--recording", "2021-06-05 14:30:00,00:10:00:00,20",
                                        "--recording", "2021-06-06 09:00:00,00:20:00:00,15"});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const QString script = dir.filePath(QStringLiteral("job.txt"));
    // The folder is quoted in the script because its name has a space.
    testsupport::writeWholeFile(script, QStringLiteral("openfolder \"%1\"\nselectall\ncreatescnbydate\nexportscntext\n")
                                            .arg(videos)
                                            .toUtf8());
    const auto run = morvik({"--batch", "/os=" + script});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    const QString text = QString::fromUtf8(testsupport::readWholeFile(videos + "/trip_scn.txt"));
    // The two recordings give scenes 1 and 2 and no third.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n  1, ")) && text.contains(QStringLiteral("\r\n  2, ")) &&
                !text.contains(QStringLiteral("\r\n  3, ")))
        << text.toStdString();
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(CommandLine, BatchTextExportsCarryTheDatesAndTimecodesOfTheFrames)
{
    QTemporaryDir dir;
    const QString video = dir.filePath(QStringLiteral("two.avi"));
    // Two PAL type 1 recordings of 25 frames, one second each, with their own dates and timecodes.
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
        // Minute 30 for the 14 o'clock recording and 0 for the other, matching the two recordings;
        // encodeDateTime's result is dereferenced directly for these valid dates.
        return formatDateTime(QStringLiteral("ddddd tt"), *encodeDateTime(year, month, day, hour, hour == 14 ? 30 : 0, second));
    };
    // Each row holds the number, the first and last frame times (frame 24 is the last of 25), the
    // duration 01.00, the date as displayed, the timecode with dots, and two empty fields.
    const QStringList expected = {
        QStringLiteral("  1, 0:00:00:00, 0:00:00:24, 01.00, %1, 00.10.00.00, , ").arg(date(2021, 6, 5, 14, 0)),
        QStringLiteral("  2, 0:00:01:00, 0:00:01:24, 01.00, %1, 00.20.00.00, , ").arg(date(2022, 1, 1, 9, 0)),
    };

    // Scenes by datecode, then their export.
    auto run = morvik({"--batch", "/o=" + video, "/cd", "/x"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    // /o= opens the one file, /cd cuts scenes where the datecode changes, and /x exports them.
    EXPECT_EQ(sceneLines(), expected);

    // Scenes of one second each, which here are the two recordings again.
    QFile::remove(exported);
    // Both the export and the scene file are removed, so /ci=1 builds the scenes anew.
    QFile::remove(dir.filePath(QStringLiteral("two.scn")));
    // Scenes of one second fall on the same boundaries as the two 25-frame recordings.
    run = morvik({"--batch", "/o=" + video, "/ci=1", "/x"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(sceneLines(), expected);

    // The scene file an earlier run wrote.
    QFile::remove(exported);
    // Only the export was removed: the scene file from the run above is kept, and /x alone exports
    // it.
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
    // A one-second MJPEG AVI, which no DV command applies to.
    const auto made = testsupport::run(QStringLiteral("ffmpeg"), {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25",
                                                     "-t", "1", "-c:v", "mjpeg", notDv});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();

    auto run = morvik({"--batch", "--yes", "/o=" + notDv, "/1"});
    // A command that does not apply counts as an error here, with status 1.
    EXPECT_EQ(run.exitCode, 1) << run.err.constData();
    EXPECT_TRUE(run.err.contains(("Error: Convert in type 1 does not apply to " + notDv + ": it holds no DV video.").toUtf8()))
        << run.err.constData();
    // No output file is written for it.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("notdv_type1.avi"))));

    const QString missing = dir.filePath(QStringLiteral("missing.avi"));
    run = morvik({"--batch", "--yes", "/o=" + missing, "/1"});
    EXPECT_EQ(run.exitCode, 1) << run.err.constData();
    // A file that does not exist is an error naming it.
    EXPECT_TRUE(run.err.contains(("Error: " + missing + ": the file does not exist").toUtf8())) << run.err.constData();

    // A video without scenes has nothing to export.
    const QString video = makeDv(dir.filePath(QStringLiteral("clip.avi")), {"--type", "1"});
    // No scene command ran on the generated file, so it has no scene file.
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
    // Frames 0–19 of the first recording, then 15 frames without datecode (--gap 15), then 20
    // frames of the second: 55 in all.
    const auto made = testsupport::run(ourProgram(QStringLiteral("morvik-mkdv")),
                                       {"--out", file, "--recording", "2021-06-05 14:30:00,00:10:00:00,20", "--gap", "15",
                                        "--recording", "2021-06-05 16:00:00,00:10:01:10,20"});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();

    const auto json = morvik({"--frames", "--json", file});
    ASSERT_EQ(json.exitCode, 0) << json.err.constData();
    EXPECT_REPORT_MATCHES_SCHEMA("frames", json.out);
    // One JSON record per line: 55 lines.
    const QList<QByteArray> lines = json.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 55);
    QList<int> starts;
    for (int n = 0; n < lines.size(); ++n) {
        const QJsonObject record = QJsonDocument::fromJson(lines[n]).object();
        ASSERT_EQ(record[QStringLiteral("frame")].toInt(), n);
        if (record[QStringLiteral("new_recording")].toBool())
            starts << n;
        const QJsonValue datecode = record[QStringLiteral("datecode")];
        // The gap's frames, 20 to 34, carry no datecode and must give JSON null.
        if (n < 20)
            EXPECT_EQ(datecode.toString(), withLocalOffset(QStringLiteral("2021-06-05T14:30:00"))) << n;
        else if (n < 35)
            EXPECT_TRUE(datecode.isNull()) << n;
        else
            EXPECT_EQ(datecode.toString(), withLocalOffset(QStringLiteral("2021-06-05T16:00:00"))) << n;
        // The remaining facts are the same in each of the 55 frames.
        EXPECT_EQ(record[QStringLiteral("system")].toString(), QStringLiteral("625/50"));
        EXPECT_EQ(record[QStringLiteral("tv_system")].toString(), QStringLiteral("PAL"));
        EXPECT_EQ(record[QStringLiteral("aspect")].toString(), QStringLiteral("4:3"));
        EXPECT_EQ(record[QStringLiteral("audio_rate")].toInt(), 48000);
        EXPECT_EQ(record[QStringLiteral("audio_bits")].toInt(), 16);
        EXPECT_EQ(record[QStringLiteral("audio_channels")].toInt(), 2);
    }
    // Frame 0, frame 20 where the datecode is lost after 20 frames, and frame 35 where it returns
    // 15 frames later.
    EXPECT_EQ(starts, QList<int>({0, 20, 35}));
    EXPECT_EQ(QJsonDocument::fromJson(lines[0]).object()[QStringLiteral("timecode")].toString(), QStringLiteral("00:10:00:00"));

    const auto csv = morvik({"--frames", "--csv", file});
    ASSERT_EQ(csv.exitCode, 0) << csv.err.constData();
    const QList<QByteArray> rows = csv.out.trimmed().split('\n');
    // A header row and 55 frame rows.
    ASSERT_EQ(rows.size(), 56);
    EXPECT_EQ(rows[0], "frame,datecode,timecode,aspect,system,audio_rate,audio_bits,audio_channels,new_recording,"
                       "concealed_previous,concealed_next,concealed_unspecified,error_code,error_unknown_position,"
                       "continuity_lost,reserved_status,whole_video_concealed,lost_samples,whole_sound_lost,missing_packs,"
                       "clock_fault");
    // Frame 0: the datecode without offset in CSV, the timecode, aspect, system and sound,
    // new_recording 1, the damage columns all 0 with lost_samples "0 0", and empty missing_packs
    // and clock_fault.
    EXPECT_EQ(rows[1], "0,2021-06-05T14:30:00,00:10:00:00,4:3,625/50,48000,16,2,1,0,0,0,0,0,0,0,0,0 0,0,,");
    // Frame 20, the first of the gap, has an empty datecode.
    EXPECT_TRUE(rows[21].startsWith("20,,")) << rows[21].constData();

    const auto text = morvik({"--frames", file});
    EXPECT_EQ(text.exitCode, 0);
    // 56 line feeds: one line more than the 55 frames.
    EXPECT_EQ(text.out.count('\n'), 56);

    const auto missing = morvik({"--frames", dir.filePath(QStringLiteral("none.avi"))});
    EXPECT_EQ(missing.exitCode, 1);
    // A file that does not exist ends the run with status 1 and is named in the message.
    EXPECT_TRUE(missing.err.contains("none.avi: ")) << missing.err.constData();
    // --frames without a file is a usage error.
    EXPECT_EQ(morvik({"--frames"}).exitCode, 2);
}

// The damage the generator wrote into frames, as --frames reports it in each form.
TEST(CommandLine, FramesReportsTheDamageEachFrameCarries)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("worn.avi"));
    // Four frames; each --damage names the frame (1, 2 or 3), the kind of damage and, for most, an
    // amount.
    const auto made = testsupport::run(ourProgram(QStringLiteral("morvik-mkdv")),
                                       {"--type", "1", "--out", file, "--recording", "2021-06-05 14:30:00,00:10:00:00,4",
                                        "--damage", "1,previous,10", "--damage", "1,next-b,5", "--damage", "1,error-code,3",
                                        "--damage", "2,unspecified,1620", "--damage", "2,lost2,1920", "--damage", "2,lost1,1920",
                                        "--damage", "3,unknown-position,4", "--damage", "3,lost1,7", "--damage", "3,no-timecode"});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();

    const auto csv = morvik({"--frames", "--csv", file});
    ASSERT_EQ(csv.exitCode, 0) << csv.err.constData();
    const QList<QByteArray> rows = csv.out.trimmed().split('\n');
    ASSERT_EQ(rows.size(), 5);
    // The damage columns, without the clock fault's (none here).
    const auto damage = [&](int row) {
        // Drops the last column, clock_fault, which must be empty, and keeps the columns from
        // concealed_previous on.
        QList<QByteArray> fields = rows[row].split(',');
        EXPECT_TRUE(fields.takeLast().isEmpty()) << rows[row].constData();
        return fields.mid(9).join(',');
    };
    EXPECT_EQ(damage(1), "0,0,0,0,0,0,0,0,0 0,0,");
    // Frame 1: 10 blocks concealed from the previous frame, 5 from the next, and 3 in error. The
    // text line below sums 10 + 5 into "15 blocks concealed".
    EXPECT_EQ(damage(2), "10,5,0,3,0,5,0,0,0 0,0,");
    // Frame 2: 1620 blocks concealed with whole_video_concealed set, and lost_samples 1920 and
    // 1920 with whole_sound_lost set.
    EXPECT_EQ(damage(3), "0,0,1620,0,0,0,0,1,1920 1920,1,");
    // Frame 3: 4 blocks in error at an unknown position, 7 samples lost in the first place of the
    // list, and the timecode pack missing.
    EXPECT_EQ(damage(4), "0,0,0,0,4,0,0,0,7 0,0,timecode");

    const auto json = morvik({"--frames", "--json", file});
    EXPECT_REPORT_MATCHES_SCHEMA("frames", json.out);
    const QJsonObject third = QJsonDocument::fromJson(json.out.split('\n').value(2)).object();
    EXPECT_EQ(third[QStringLiteral("concealed_unspecified")].toInt(), 1620);
    EXPECT_TRUE(third[QStringLiteral("whole_video_concealed")].toBool());
    EXPECT_EQ(third[QStringLiteral("lost_samples")].toArray(), QJsonArray({1920, 1920}));
    EXPECT_TRUE(third[QStringLiteral("whole_sound_lost")].toBool());
    const QJsonObject fourth = QJsonDocument::fromJson(json.out.split('\n').value(3)).object();
    EXPECT_EQ(fourth[QStringLiteral("missing_packs")].toArray(), QJsonArray({"timecode"}));

    const QList<QByteArray> lines = morvik({"--frames", file}).out.split('\n');
    ASSERT_GE(lines.size(), 5);
    // Frame 0's line mentions no concealment.
    EXPECT_FALSE(lines[1].contains("concealed")) << lines[1].constData();
    EXPECT_TRUE(lines[2].endsWith("15 blocks concealed, 3 blocks in error")) << lines[2].constData();
    EXPECT_TRUE(lines[3].endsWith("picture concealed, sound lost")) << lines[3].constData();
    EXPECT_TRUE(lines[4].endsWith("4 blocks in error, lost samples 7/0, no timecode")) << lines[4].constData();
}

// NTSC drop-frame timecode: ';' before the frames wherever we print it, the dropped
// numbers skipped, and the same first timecode as ffprobe and mediaInfo read.
TEST(CommandLine, DropFrameTimecodeIsShownAsThePeersShowIt)
{
    REQUIRE_TOOL("ffprobe");
    REQUIRE_TOOL("mediainfo");
    QTemporaryDir dir;
    // Four NTSC drop-frame frames from 00:00:59;28, placed before the 30 frames of makeDv's own
    // recording.
    const QString file = makeDv(dir.filePath(QStringLiteral("drop.avi")),
                                {"--type", "1", "--system", "ntsc", "--recording", "2021-06-05 14:30:00,00:00:59;28,4"});

    const auto csv = morvik({"--frames", "--csv", file});
    ASSERT_EQ(csv.exitCode, 0) << csv.err.constData();
    QStringList timecodes;
    for (const QByteArray &row : csv.out.trimmed().split('\n').mid(1, 4))  // then makeDv's own recording
        timecodes << QString::fromLatin1(row.split(',').value(2));
    // Drop-frame timecode skips frame numbers 00 and 01 at the start of each minute not divisible
    // by ten, so 59;29 is followed by 01:00;02.
    EXPECT_EQ(timecodes, QStringList({"00:00:59;28", "00:00:59;29", "00:01:00;02", "00:01:00;03"}));
    const auto json = morvik({"--frames", "--json", file});
    EXPECT_REPORT_MATCHES_SCHEMA("frames", json.out);
    EXPECT_EQ(QJsonDocument::fromJson(json.out.split('\n').value(2)).object()[QStringLiteral("timecode")].toString(),
              QStringLiteral("00:01:00;02"));
    EXPECT_TRUE(morvik({"--frames", file}).out.contains("00:01:00;02"));

    const auto info = morvik({"--info", file});
    // The --info text form writes the timecode with dots, keeping ';' before the frames; the JSON
    // form uses colons.
    EXPECT_TRUE(info.out.contains("00.00.59;28")) << info.out.constData();
    EXPECT_EQ(infoOf(file)[QStringLiteral("timecode")].toString(), QStringLiteral("00:00:59;28"));

    // FFmpeg reads the timecode pack only in a raw DV stream.
    const QString raw = dir.filePath(QStringLiteral("drop.dv"));
    // The video stream is copied unchanged into a raw DV file.
    ASSERT_EQ(run(QStringLiteral("ffmpeg"), {"-v", "error", "-i", file, "-map", "0:v", "-c", "copy", "-f", "rawvideo", raw})
                  .exitCode,
              0);
    // default=nw=1:nk=1 prints only the tag's value.
    const auto probe = run(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "format_tags=timecode", "-of",
                                                       "default=nw=1:nk=1", raw});
    EXPECT_TRUE(probe.out.contains("00:00:59;28")) << probe.out.constData();
    EXPECT_EQ(mediaInfo(QStringLiteral("Video;%TimeCode_FirstFrame%"), file), QStringLiteral("00:00:59;28"));
}

// The switch of "Export for sharing", with its value choosing the container.
TEST(CommandLine, ShareWritesTheContainerItIsGiven)
{
    QTemporaryDir dir;
    const QString videos = dir.filePath(QStringLiteral("videos"));
    ASSERT_TRUE(QDir().mkpath(videos));
    makeDv(videos + "/a.avi", {});
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    // /share=mkv must write a.mkv next to a.avi.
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
    // The file made with --riff-limit 1000000 must show an AVIX list and two index starts below.
    const QString file = makeDv(dir.filePath("opendml.avi"), {"--riff-limit", "1000000"});
    const auto riff = morvik({"--riff", file});
    ASSERT_EQ(riff.exitCode, 0) << riff.err.constData();
    const QStringList lines = QString::fromUtf8(riff.out).split(u'\n');
    ASSERT_GT(lines.size(), 100);
    EXPECT_TRUE(lines.contains(QStringLiteral("********  Header of the file opendml.avi  ********")));
    EXPECT_TRUE(lines.contains(QStringLiteral("AVIX")));
    // The generator's name as it appears, indented, in the report.
    EXPECT_TRUE(lines.contains(QStringLiteral("        morvik-mkdv")));
    EXPECT_EQ(lines.filter(QStringLiteral("Start of an index")).size(), 2);
    // The plain-text form carries none of the markup tags, such as <COLOR or <B>.
    EXPECT_FALSE(riff.out.contains("<COLOR")) << "no tags";
    EXPECT_FALSE(riff.out.contains("<B>"));

    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    // A bare file with /h: its RIFF report is printed on standard output.
    const auto batch = morvik({"--batch", file, "/h"});
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(batch.exitCode, 0) << batch.err.constData();
    QStringList printed = QString::fromUtf8(batch.out).split(u'\n');
    // The same number of lines as the --riff output.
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
    // Nothing is printed on standard output for a file that could not be read.
    EXPECT_TRUE(none.out.isEmpty());
    EXPECT_EQ(morvik({"--riff"}).exitCode, 2);
}

// A command line that cannot run ends at once with status 2 (1 for a file that cannot
// be read), and the message names the argument at fault; a value of the wrong form
// says what form it takes.
TEST(CommandLine, ABadCommandLineEndsWithAMessageNamingWhatIsWrong)
{
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const QString video = makeDv(dir.filePath(QStringLiteral("clip.avi")), {});
    const QString missing = dir.filePath(QStringLiteral("missing.avi"));
    struct Case {
        QStringList args;
        int status;
        // Each of these strings must appear on standard error.
        QStringList said;  // each is in the message
    };
    // Unknown options, values of the wrong form, missing values and files that cannot be read,
    // each with its status.
    const Case cases[] = {
        {{"--jsn", video}, 2, {"--jsn is no option of morvik"}},
        {{"--verison"}, 2, {"--verison is no option"}},
        {{"/e=abc", video}, 2, {"/e=abc", "DAYS"}},
        {{"/nosuchswitch"}, 2, {"/nosuchswitch names no action"}},
        {{"--info", "--jsn", video}, 2, {"--jsn is no option of --info"}},
        {{"--info"}, 2, {"--info needs at least one file"}},
        {{"--info", missing}, 1, {missing + ": "}},
        {{"--frames", "--xml", video}, 2, {"--xml is no option of --frames"}},
        {{"--frames"}, 2, {"--frames needs at least one file"}},
        {{"--frames", video, missing}, 1, {missing + ": "}},
        {{"--riff", "--all", video}, 2, {"--all is no option of --riff"}},
        {{"--riff", missing}, 1, {missing}},
        {{"--batch", "--jsn"}, 2, {"--jsn is no option of morvik"}},
        {{"--batch", "/nosuchswitch"}, 2, {"/nosuchswitch names no action"}},
        {{"--batch", "/o=" + video, "/e=abc"}, 2, {"/e=abc: \"abc\" is not of the form /e=DAYS", "number of days"}},
        {{"--batch", "/o=" + video, "/e=+2h"}, 2, {"/e=+2h", "/e=DAYS"}},
        {{"--batch", "/o=" + video, "/td=1,5x"}, 2, {"/td=1,5x", "/td=DAYS"}},
        {{"--batch", "/o=" + video, "/ci=0"}, 2, {"/ci=0", "/ci=SECONDS", "whole number of seconds"}},
        {{"--batch", "/o=" + video, "/ci=1.5"}, 2, {"/ci=1.5", "/ci=SECONDS"}},
        {{"--batch", "/o=" + video, "/y=fast"}, 2, {"/y=fast", "/y=FPS"}},
        {{"--batch", "/o=" + video, "/k=toolong"}, 2, {"/k=toolong", "/k=FOURCC"}},
        {{"--batch", "/o=" + video, "/share=webm"}, 2, {"/share=webm", "mp4 or mkv"}},
        {{"--batch", "/l"}, 2, {"/l needs a value: /l=FOLDER"}},
        {{"--batch", "/o=" + video, "/e"}, 2, {"/e needs a value: /e=DAYS"}},
        {{"--batch", "/o=" + missing}, 1, {missing + ": the file does not exist"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        // Run without a display, so a command line taken for the window's would end with the
        // display message, which the last check rejects.
        const auto run = morvikWithoutDisplay(c.args);
        EXPECT_EQ(run.exitCode, c.status) << run.err.constData();
        for (const QString &said : c.said)
            EXPECT_TRUE(run.err.contains(said.toUtf8())) << run.err.constData();
        EXPECT_FALSE(run.err.contains("needs a display")) << run.err.constData();
    }
    // Values of the right form pass the check; on an empty list they have nothing to do.
    for (const char *fine : {"/e=-0.5", "/e=1", "/td=0.25", "/ci=60", "/y=29.97", "/y=25", "/k=dvsd", "/share", "/share=MKV"}) {
        // No file is opened, so these switches have nothing to work on. Only a status other than
        // 2, and no message naming the value, are checked.
        const auto run = morvikWithoutDisplay({"--batch", QString::fromLatin1(fine)});
        EXPECT_NE(run.exitCode, 2) << fine << run.err.constData();
        EXPECT_FALSE(run.err.contains(fine)) << run.err.constData();
    }
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(CommandLine, VersionAndHelpTellWhatEachSwitchTakes)
{
    const auto version = morvik({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // Exactly "morvik" and a three-part version number, on one line.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^morvik \\d+\\.\\d+\\.\\d+\\n$")).match(QString::fromUtf8(version.out)).hasMatch())
        << version.out.constData();

    const QString help = QString::fromUtf8(morvik({"--help"}).out);
    // Each row is a regular expression: the action, its key, its switch with the form of its
    // value, and its script token.
    for (const char *row : {"\nOpen a folder\\.\\.\\. +Ctrl\\+L +/l=FOLDER +openfolder\n",
                            "\nExport for sharing +Ctrl\\+Shift\\+M +/share\\[=mp4\\|mkv\\] +exportshare\n",
                            "\nFix a time difference +Ctrl\\+E +/e=DAYS +settimedifference\n",
                            "\nCreate a scn file with fixed durations +\\S+ +/ci=SECONDS +createscnbyinterval\n",
                            "\nSelect all +Ctrl\\+A +/a +selectall\n"})
        EXPECT_TRUE(help.contains(QRegularExpression(QString::fromLatin1(row)))) << row << "\n" << help.toStdString();
}

// --frames and --riff take several files, each named in what is printed.
TEST(CommandLine, FramesAndRiffReportSeveralFiles)
{
    QTemporaryDir dir;
    const QString first = makeDv(dir.filePath(QStringLiteral("first.avi")), {});
    // A name with a comma and a space, which the CSV form must quote.
    const QString second = makeDv(dir.filePath(QStringLiteral("second, too.avi")), {"--type", "1"});

    const auto json = morvik({"--frames", "--json", first, second});
    ASSERT_EQ(json.exitCode, 0) << json.err.constData();
    EXPECT_REPORT_MATCHES_SCHEMA("frames", json.out);
    QMap<QString, int> framesOf;
    for (const QByteArray &line : json.out.trimmed().split('\n')) {
        const QJsonObject record = QJsonDocument::fromJson(line).object();
        ASSERT_FALSE(record.isEmpty()) << line.constData();
        // Records are counted by their path, so each file's 30 frames fall under its own name.
        ++framesOf[record[QStringLiteral("path")].toString()];
        EXPECT_TRUE(record.contains(QStringLiteral("datecode")));
    }
    EXPECT_EQ(framesOf, (QMap<QString, int>{{first, 30}, {second, 30}}));

    const auto csv = morvik({"--frames", "--csv", first, second});
    ASSERT_EQ(csv.exitCode, 0) << csv.err.constData();
    const QList<QByteArray> rows = csv.out.trimmed().split('\n');
    // One header row, then 30 rows for each file.
    ASSERT_EQ(rows.size(), 61);
    // With several files, a file column comes first.
    EXPECT_TRUE(rows[0].startsWith("file,frame,datecode,")) << rows[0].constData();
    EXPECT_TRUE(rows[1].startsWith(first.toUtf8() + ",0,")) << rows[1].constData();
    // Row 31 is frame 0 of the second file, its name in double quotes because of the comma.
    EXPECT_TRUE(rows[31].startsWith('"' + second.toUtf8() + "\",0,")) << rows[31].constData();

    const auto text = morvik({"--frames", first, second});
    EXPECT_EQ(text.exitCode, 0);
    // Each file's frames are headed by its path and a colon.
    EXPECT_TRUE(text.out.startsWith(first.toUtf8() + ":\n")) << text.out.left(200).constData();
    EXPECT_TRUE(text.out.contains("\n" + second.toUtf8() + ":\n"));

    const auto riff = morvik({"--riff", first, second});
    EXPECT_EQ(riff.exitCode, 0) << riff.err.constData();
    EXPECT_TRUE(riff.out.contains("Header of the file first.avi"));
    EXPECT_TRUE(riff.out.contains("Header of the file second, too.avi"));
}

// A bare file is opened as it is: no folder is searched, nor announced.
TEST(CommandLine, ABareFileIsOpenedWithoutAnalysingItsFolder)
{
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const QString video = makeDv(dir.filePath(QStringLiteral("clip.avi")), {});
    // A bare file given with /h is opened alone, and no "Analysing" line may appear.
    const auto run = morvik({"--batch", video, "/h"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_FALSE(run.err.contains("Analysing")) << run.err.constData();
    EXPECT_TRUE(run.out.contains("Header of the file clip.avi"));
    // A folder given bare is analysed, and the run says so.
    const auto folder = morvik({"--batch", dir.path()});
    EXPECT_TRUE(folder.err.contains("Analysing " + dir.path().toUtf8())) << folder.err.constData();
    qunsetenv("XDG_CONFIG_HOME");
}

// "Select all" in a command line or a script selects every file, whatever an earlier
// command left selected: the window's Ctrl+A alone switches.
TEST(CommandLine, SelectAllInABatchSelectsEveryFile)
{
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const QString videos = folderOfVideos(dir, {"a.avi", "b.avi"});
    const auto files = [&] { return QDir(videos).entryList(QDir::Files, QDir::Name); };

    // The second /a comes after /cd and must still select both files, so /x exports both.
    auto run = morvik({"--batch", "/l=" + videos, "/a", "/cd", "/a", "/x"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(files(), (QStringList{"a.avi", "a.scn", "a_scn.txt", "b.avi", "b.scn", "b_scn.txt"}));

    // Everything but the AVIs is removed before the script run.
    for (const QString &name : files())
        if (!name.endsWith(QStringLiteral(".avi")))
            QFile::remove(videos + u'/' + name);
    const QString script = dir.filePath(QStringLiteral("job.txt"));
    // selectall twice in a row must still leave every file selected, so createscnbydate writes
    // both scene files.
    testsupport::writeWholeFile(script, ("openfolder \"" + videos + "\"\nselectall\nselectall\ncreatescnbydate\n").toUtf8());
    run = morvik({"--batch", "/os=" + script});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(files(), (QStringList{"a.avi", "a.scn", "b.avi", "b.scn"}));

    const QString help = QString::fromUtf8(morvik({"--help"}).out);
    EXPECT_TRUE(help.contains(QStringLiteral("/a (selectall) selects every file"))) << help.toStdString();
    EXPECT_TRUE(help.contains(QStringLiteral("leaves selected the files it worked on"))) << help.toStdString();
    qunsetenv("XDG_CONFIG_HOME");
}

// The examples of the README's batch section, run as written by a shell on generated
// videos in a home of their own, each giving what its comment says.
TEST(CommandLine, TheReadmeExamplesDoWhatTheySay)
{
    REQUIRE_TOOL("bash");
    // MORVIK_TESTS_DIR is a path fixed when the tests are built; the README lies one folder above
    // it.
    const QString readme = QString::fromUtf8(testsupport::readWholeFile(QStringLiteral(MORVIK_TESTS_DIR "/../README.md")));
    const qsizetype begin = readme.indexOf(QStringLiteral("\n## Batch use"));
    ASSERT_GE(begin, 0);
    // The section runs to the next "## " heading. When there is none, indexOf gives −1, the length
    // is negative, and mid takes the rest of the text.
    const QString section = readme.mid(begin, readme.indexOf(QStringLiteral("\n## "), begin + 1) - begin);
    // Consecutive command lines of an indented block make one example.
    QStringList examples;
    bool inExample = false;
    for (const QString &line : section.split(u'\n')) {
        // A command line is indented by four spaces and is neither blank nor a '#' comment.
        const bool command = line.startsWith(QStringLiteral("    ")) && !line.trimmed().startsWith(u'#') && !line.trimmed().isEmpty();
        if (command && inExample)
            examples.last() += u'\n' + line.trimmed();
        else if (command)
            examples << line.trimmed();
        // A line that is not a command ends the example, so the next command starts a new one.
        inExample = command;
    }

    QTemporaryDir home;
    const QString videos = home.filePath(QStringLiteral("videos"));
    ASSERT_TRUE(QDir().mkpath(videos) && QDir().mkpath(home.filePath(QStringLiteral("my videos"))));
    // An ASSERT inside the lambda ends only the lambda, not the test.
    const auto make = [](const QString &path, const QString &recording) {
        const auto made = testsupport::run(ourProgram(QStringLiteral("morvik-mkdv")), {"--out", path, "--recording", recording});
        ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    };
    make(videos + "/tape1.avi", QStringLiteral("2021-06-05 14:30:00,00:10:00:00,20"));
    make(videos + "/tape2.avi", QStringLiteral("2022-01-01 09:00:00,00:20:00:00,20"));
    make(home.filePath(QStringLiteral("holiday.avi")), QStringLiteral("2020-08-01 10:00:00,00:01:00:00,20"));
    make(home.filePath(QStringLiteral("my videos/trip.avi")), QStringLiteral("2019-05-01 12:00:00,00:02:00:00,20"));
    // A tape captured on another computer, in QuickTime.
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("mac-captures"))));
    const QString captured = home.filePath(QStringLiteral("mac-captures/beach.avi"));
    make(captured, QStringLiteral("2018-07-01 15:00:00,00:03:00:00,20"));
    // Stream-copied into a .mov and the AVI removed, so the folder holds only the QuickTime file
    // that the example rewraps.
    ASSERT_EQ(testsupport::run(QStringLiteral("ffmpeg"), {"-v", "error", "-i", captured, "-c", "copy",
                                                         home.filePath(QStringLiteral("mac-captures/beach.mov"))}).exitCode, 0);
    QFile::remove(captured);
    const auto exists = [&](const QString &name) { return QFile::exists(home.filePath(name)); };
    const auto videoNames = [&] { return QDir(videos).entryList({QStringLiteral("*.avi")}, QDir::Files, QDir::Name); };

    // What each example must leave, by the start of its command.
    const std::vector<std::pair<QString, std::function<void(const testsupport::ProcessResult &)>>> checks = {
        {"morvik --info --json", [&](const testsupport::ProcessResult &run) {
             EXPECT_REPORT_MATCHES_SCHEMA("info", run.out);
             const QList<QByteArray> lines = run.out.trimmed().split('\n');
             // Two JSON records, each with a non-empty datecode.
             ASSERT_EQ(lines.size(), 2) << run.out.constData();
             for (const QByteArray &line : lines)
                 EXPECT_FALSE(QJsonDocument::fromJson(line).object()[QStringLiteral("datecode")].toString().isEmpty());
         }},
        {"morvik --frames --csv", [&](const testsupport::ProcessResult &) {
             // 21 lines: a header and tape1's 20 frames.
             EXPECT_EQ(testsupport::readWholeFile(home.filePath(QStringLiteral("tape1.csv"))).count('\n'), 21);
         }},
        {"morvik --health", [&](const testsupport::ProcessResult &run) {
             // Two reports, each with no damage and no clock fault.
             EXPECT_EQ(run.out.count("Damaged frames: none"), 2) << run.out.constData();
             EXPECT_EQ(run.out.count("Clock faults: none"), 2) << run.out.constData();
         }},
        {"morvik --recordings --csv", [&](const testsupport::ProcessResult &) {
             const QByteArray catalogue = testsupport::readWholeFile(home.filePath(QStringLiteral("catalogue.csv")));
             // Three lines: a header and one recording per tape. tape2's row gives first frame 0,
             // last frame 19, 20 frames and its start.
             EXPECT_EQ(catalogue.count('\n'), 3) << catalogue.constData();
             EXPECT_TRUE(catalogue.contains("tape2.avi,0,19,20,2022-01-01T09:00:00")) << catalogue.constData();
         }},
        {"morvik --batch /l=$HOME/videos /a /cat", [&](const testsupport::ProcessResult &) {
             const QByteArray catalogue = testsupport::readWholeFile(home.filePath(QStringLiteral("videos/catalogue.csv")));
             // The batch catalogue must match the --recordings catalogue byte for byte.
             EXPECT_EQ(catalogue, testsupport::readWholeFile(home.filePath(QStringLiteral("catalogue.csv"))))
                 << "the records of --recordings";
         }},
        {"morvik --batch /l=$HOME/videos /a /share=mkv", [&](const testsupport::ProcessResult &) {
             EXPECT_TRUE(exists("videos/tape1.mkv") && exists("videos/tape2.mkv"));
         }},
        {"morvik --batch --yes ~/videos/*.mkv /a /b", [&](const testsupport::ProcessResult &) {
             // Its status 0 says no file was left out.
             const QDateTime start(QDate(2021, 6, 5), QTime(14, 30));
             // The start of tape1's recording, 2021-06-05 14:30 local time, must be the mkv's
             // modification time.
             EXPECT_EQ(QFileInfo(home.filePath(QStringLiteral("videos/tape1.mkv"))).lastModified(), start);
         }},
        {"morvik --batch /l=$HOME/mac-captures /a /rewrap", [&](const testsupport::ProcessResult &) {
             EXPECT_TRUE(exists("mac-captures/beach.avi"));
         }},
        {"mkdir -p $HOME/recordings", [&](const testsupport::ProcessResult &) {
             // The two recordings, each named from its start.
             EXPECT_EQ(QDir(home.filePath(QStringLiteral("recordings"))).entryList(QDir::Files, QDir::Name),
                       (QStringList{"2021-06-05 14.30.00.avi", "2022-01-01 09.00.00.avi"}));
         }},
        {"morvik --batch /l=$HOME/videos /a /cd /x", [&](const testsupport::ProcessResult &) {
             for (const char *name : {"videos/tape1.scn", "videos/tape2.scn", "videos/tape1_scn.txt", "videos/tape2_scn.txt"})
                 EXPECT_TRUE(exists(QString::fromLatin1(name))) << name;
         }},
        {"morvik --batch holiday.avi", [&](const testsupport::ProcessResult &) {
             for (const char *name : {"holiday.scn", "holiday.xlsx", "holiday.docx", "holiday.ods", "holiday.odt"})
                 EXPECT_TRUE(exists(QString::fromLatin1(name))) << name;
         }},
        {"morvik --batch holiday.avi \"/clock=", [&](const testsupport::ProcessResult &) {
             const auto frames = morvik({"--frames", "--csv", home.filePath(QStringLiteral("holiday_clock.avi"))});
             // holiday was recorded at 2020-08-01 10:00:00; after the clock example, frame 0 must
             // read 2020-08-02 11:00:00, one day and one hour later.
             EXPECT_TRUE(frames.out.contains("\n0,2020-08-02T11:00:00,")) << frames.out.constData();
         }},
        {"morvik --batch --yes /l=$HOME/videos /a /r", [&](const testsupport::ProcessResult &) {
             // Both tapes renamed from their datecodes, in the form /r gives.
             EXPECT_EQ(videoNames(), (QStringList{"video'20210605_14.30.00.avi", "video'20220101_09.00.00.avi"}));
         }},
        {"printf", [&](const testsupport::ProcessResult &) {
             EXPECT_TRUE(exists("my videos/trip.srt"));
             EXPECT_TRUE(exists("list.txt"));
         }},
    };
    // The checks follow the README's order, each keyed by the start its example must have; the
    // counts must match, so an example without a check, or the reverse, fails before anything
    // runs.
    ASSERT_EQ(examples.size(), checks.size()) << examples.join(QStringLiteral("\n\n")).toStdString();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // HOME points at the temporary home, so "~" and $HOME in the examples resolve there.
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    // The program's folder comes first in PATH, so "morvik" in an example is the one just built.
    environment.insert(QStringLiteral("PATH"),
                       QFileInfo(ourProgram(QStringLiteral("morvik"))).path() + u':' + environment.value(QStringLiteral("PATH")));
    for (size_t i = 0; i < checks.size(); ++i) {
        const QString &example = examples[static_cast<qsizetype>(i)];
        SCOPED_TRACE(example.toStdString());
        ASSERT_TRUE(example.startsWith(checks[i].first)) << "an example without its check";
        QProcess shell;
        shell.setProcessEnvironment(environment);
        // Relative names such as holiday.avi are resolved in the temporary home.
        shell.setWorkingDirectory(home.path());
        // -e stops an example at its first failing command, and pipefail fails a pipe if any stage
        // fails, so status 0 means every line succeeded.
        shell.start(QStringLiteral("bash"), {"-e", "-o", "pipefail", "-c", example});
        // Up to five minutes for each example.
        ASSERT_TRUE(shell.waitForFinished(300000));
        testsupport::ProcessResult run;
        run.exitCode = shell.exitCode();
        run.out = shell.readAllStandardOutput();
        run.err = shell.readAllStandardError();
        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        checks[i].second(run);
    }
}

// A run that opens no video fails and says why; every file a command leaves out is
// listed; the run ends with one line saying what was done and written.
TEST(CommandLine, ARunThatDoesLessThanAskedSaysSo)
{
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const QString empty = dir.filePath(QStringLiteral("empty"));
    // The folder holds two files that are not videos, one of them a level down.
    ASSERT_TRUE(QDir().mkpath(empty + "/below"));
    testsupport::writeWholeFile(empty + "/notes.txt", "not a video");
    testsupport::writeWholeFile(empty + "/below/photo.jpg", "not a video");
    const QString playlist = dir.filePath(QStringLiteral("list.txt"));
    testsupport::writeWholeFile(playlist, (dir.filePath(QStringLiteral("gone.avi")) + "\n").toUtf8());
    struct Case {
        QStringList args;
        QString said;
    };
    // /l= looks at both files, including the one below; the subfolder given bare looks at its one
    // file; the playlist names one file that does not exist.
    const Case cases[] = {
        {{"/l=" + empty}, "Error: The folder " + empty + " holds no DV video (2 files looked at)."},
        {{empty + "/below"}, "Error: The folder " + empty + "/below holds no DV video (1 file looked at)."},
        {{playlist}, "Error: The playlist " + playlist + " names no DV video (1 entry read)."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        // /a and /cd follow each source, so the run has work it cannot do.
        const auto run = morvik(QStringList{"--batch"} + c.args + QStringList{"/a", "/cd"});
        EXPECT_EQ(run.exitCode, 1) << run.err.constData();
        EXPECT_TRUE(run.err.contains(c.said.toUtf8())) << run.err.constData();
    }

    const QString videos = folderOfVideos(dir, {"a.avi", "b.avi"});
    // Converting both to type 1 must end with one summary line that lists both new files.
    auto run = morvik({"--batch", "/l=" + videos, "/a", "/1"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    QList<QByteArray> lines = run.err.trimmed().split('\n');
    EXPECT_EQ(lines.last(), ("Summary: 2 files worked on, 0 skipped, 0 errors; written: " + videos + "/a_type1.avi, " +
                             videos + "/b_type1.avi.")
                                .toUtf8())
        << run.err.constData();
    EXPECT_EQ(run.err.count("Summary: "), 1);

    // Asked once whether to overwrite, answered No to all: both files are said to be left out,
    // and so are the two outputs of the first run, which are of type 1 already.
    run = morvik({"--batch", "/l=" + videos, "/a", "/1"});
    EXPECT_EQ(run.exitCode, 1) << run.err.constData();
    // The folder now also holds a_type1.avi and b_type1.avi. a and b are asked about overwriting
    // and answered No to all, and the two type 1 files don't apply: 4 left out.
    EXPECT_EQ(run.err.count("Skipped: "), 4) << run.err.constData();
    EXPECT_TRUE(run.err.contains((videos + "/b.avi: left out, as the question was answered No to all.").toUtf8()))
        << run.err.constData();
    lines = run.err.trimmed().split('\n');
    EXPECT_EQ(lines.last(), "Summary: 0 files worked on, 4 skipped, 0 errors; no file written.") << run.err.constData();
    qunsetenv("XDG_CONFIG_HOME");
}

// The status says whether everything asked was done: a file a command was given and
// left out, for a question answered No or because the command does not apply to it, makes
// it 1, even when the other files were done.
TEST(CommandLine, TheStatusSaysWhetherEverythingAskedWasDone)
{
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    // b.avi has makeDv's defaults; a.avi is made of type 1.
    const QString videos = folderOfVideos(dir, {"b.avi"});
    makeDv(videos + "/a.avi", {"--type", "1"});
    struct Case {
        QStringList args;
        int status;
        const char *said;
    };
    // The cases run in order on one folder: the first /cd writes the scene files that the next two
    // cases find. Each of /1 and /2 meets at least one file it does not apply to.
    const Case cases[] = {
        // a.avi is of type 1 already; b.avi is converted.
        {{"/l=" + videos, "/a", "/1"}, 1, "does not apply to"},
        {{"/l=" + videos, "/a", "/2"}, 1, "does not apply to"},
        {{"/l=" + videos, "/a", "/cd"}, 0, nullptr},
        // The scene files exist: not overwritten without --yes, overwritten with it.
        {{"/l=" + videos, "/a", "/cd"}, 1, "Skipped: Do you"},
        {{"--yes", "/l=" + videos, "/a", "/cd"}, 0, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const auto run = morvik(QStringList{"--batch"} + c.args);
        EXPECT_EQ(run.exitCode, c.status) << run.err.constData();
        // A status of 0 must come with no "Skipped:" line.
        if (c.said)
            EXPECT_TRUE(run.err.contains(c.said)) << run.err.constData();
        else
            EXPECT_FALSE(run.err.contains("Skipped: ")) << run.err.constData();
    }
    qunsetenv("XDG_CONFIG_HOME");
}

// A batch run's progress: on a terminal (a pseudo-terminal here) one line per file
// redrawn in place, with the frames done, up to 100 %; into a pipe, plain lines at
// increasing percentages up to 100 %.
TEST(CommandLine, ProgressIsOneLineOnATerminalAndPlainLinesOtherwise)
{
    REQUIRE_TOOL("python3");
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const QString videos = dir.filePath(QStringLiteral("videos"));
    ASSERT_TRUE(QDir().mkpath(videos));
    // 250 frames each, enough for several progress lines.
    for (const char *name : {"a.avi", "b.avi"})
        makeDv(videos + u'/' + name, {}, 250);

    // Standard error goes to a pipe here, so progress comes as plain lines without carriage
    // returns.
    auto piped = morvik({"--batch", "/l=" + videos, "/a", "/1"});
    EXPECT_EQ(piped.exitCode, 0) << piped.err.constData();
    EXPECT_FALSE(piped.err.contains('\r')) << piped.err.constData();
    for (const char *name : {"a.avi", "b.avi"}) {
        SCOPED_TRACE(name);
        // One file's percentages, found anywhere in the output by multiline matching.
        const QRegularExpression line(QStringLiteral("^Converting %1 in type 1: +(\\d+)% (\\d+)/250 frames")
                                          .arg(QRegularExpression::escape(QString::fromLatin1(name))),
                                      QRegularExpression::MultilineOption);
        std::vector<int> percents;
        for (QRegularExpressionMatchIterator it = line.globalMatch(QString::fromUtf8(piped.err)); it.hasNext();)
            percents.push_back(it.next().captured(1).toInt());
        ASSERT_GE(percents.size(), 2u) << piped.err.constData();
        // adjacent_find with greater_equal finds any pair where a percentage is not above the one
        // before, so none may be found.
        EXPECT_TRUE(std::adjacent_find(percents.begin(), percents.end(), std::greater_equal<int>()) == percents.end())
            << piped.err.constData();
        EXPECT_EQ(percents.back(), 100) << piped.err.constData();
    }

    // The first run's type 1 files are removed, so the second run finds only a.avi and b.avi, as
    // the first did.
    for (const char *name : {"a_type1.avi", "b_type1.avi"})
        QFile::remove(videos + u'/' + name);
    // pty.spawn copies what the program writes to its terminal to this standard output.
    const auto onTerminal = run(QStringLiteral("python3"),
                                {"-c", "import os, pty, sys; sys.exit(os.waitstatus_to_exitcode(pty.spawn(sys.argv[1:])))",
                                 ourProgram(QStringLiteral("morvik")), "--batch", "/l=" + videos, "/a", "/1"});
    // The program runs on a pseudo-terminal, and waitstatus_to_exitcode passes its exit status on
    // as python's own.
    EXPECT_EQ(onTerminal.exitCode, 0) << onTerminal.out.constData();
    const QString text = QString::fromUtf8(onTerminal.out);
    for (const char *name : {"a.avi", "b.avi"}) {
        SCOPED_TRACE(name);
        const QString subject = QStringLiteral("Converting %1 in type 1").arg(QString::fromLatin1(name));
        // The line from its first drawing to the line feed that ends it.
        const qsizetype first = text.indexOf(QStringLiteral("\r["), text.indexOf(subject + QStringLiteral("\r\n")));
        ASSERT_GE(first, 0) << text.toStdString();
        const QString drawn = text.mid(first, text.indexOf(u'\n', first) - first);
        EXPECT_GE(drawn.count(QStringLiteral("\r[")), 2) << drawn.toStdString();
        EXPECT_TRUE(drawn.contains(QStringLiteral("] 100% 250/250 frames"))) << drawn.toStdString();
        // a.avi is file 1 of 2, b.avi file 2 of 2.
        EXPECT_TRUE(drawn.contains(QStringLiteral("file %1/2").arg(name[0] == 'a' ? 1 : 2))) << drawn.toStdString();
        EXPECT_TRUE(drawn.contains(subject)) << drawn.toStdString();
    }
    qunsetenv("XDG_CONFIG_HOME");
}

// A value no command can take is refused once, before anything runs: on the command
// line and in a script.
TEST(CommandLine, AContainerThatCannotBeWrittenIsRefusedOnceBeforeTheRun)
{
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const QString videos = folderOfVideos(dir, {"a.avi", "b.avi"});
    // /share=webm comes after /cd, yet it is refused before /cd runs.
    auto run = morvik({"--batch", "/l=" + videos, "/a", "/cd", "/share=webm"});
    EXPECT_EQ(run.exitCode, 2) << run.err.constData();
    // The message appears once, not once per file.
    EXPECT_EQ(run.err.count("/share=webm:"), 1) << run.err.constData();
    // Only the two AVIs remain: no scene file was written.
    EXPECT_EQ(QDir(videos).entryList(QDir::Files).size(), 2) << "nothing ran";

    const QString script = dir.filePath(QStringLiteral("job.txt"));
    testsupport::writeWholeFile(script, ("openfolder \"" + videos + "\"\nselectall\ncreatescnbydate\nexportshare webm\n").toUtf8());
    run = morvik({"--batch", "/os=" + script});
    // In a script, the refusal gives status 1, and the script is not run; the refusal is said
    // once.
    EXPECT_EQ(run.exitCode, 1) << run.err.constData();
    EXPECT_EQ(run.err.count("\"webm\" is not of the form"), 1) << run.err.constData();
    EXPECT_TRUE(run.err.contains(("Error: The script " + script + " was not run: \"webm\" is not of the form /share[=mp4|mkv]").toUtf8()))
        << run.err.constData();
    EXPECT_EQ(QDir(videos).entryList(QDir::Files).size(), 2) << "nothing ran";
    qunsetenv("XDG_CONFIG_HOME");
}
