// The export for sharing on generated DV files, judged by the peers: ffprobe for the
// streams, the frame count, the aspect, the subtitles and the chapters; ExifTool and
// mediaInfo for the recording date of MP4; mkvmerge, mkvextract and mediaInfo for
// Matroska. Then the inlay burnt in, what an abort or a failure leaves behind, and the
// sound of each format, a camera's four channels included, as FFmpeg decodes it.
#include "media/dvfiles.h"

#include "base/datetimeformat.h"
#include "media/inlay/inlaydrawing.h"
#include "media/share/shareexport.h"
#include "media/share/sharescan.h"

#include "support/testsupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace {

using testsupport::run;

const QStringList kTwoRecordings = {QStringLiteral("--recording"), QStringLiteral("2021-06-05 14:30:00,00:10:00:00,25"),
                                    QStringLiteral("--recording"), QStringLiteral("2021-06-05 16:00:00,00:10:01:00,25")};

// Central European time, written out so that no zone database is needed: June is +02:00.
class ScopedZone {
public:
    explicit ScopedZone(const char *zone) : had_(qEnvironmentVariableIsSet("TZ")), old_(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedZone()
    {
        if (had_)
            qputenv("TZ", old_);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool had_;
    QByteArray old_;
};
constexpr const char *kParis = "CET-1CEST,M3.5.0,M10.5.0/3";

ShareOptions fastOptions(ShareContainer container)
{
    ShareOptions options;
    options.container = container;
    options.preset = QStringLiteral("ultrafast");
    options.subtitles.format1 = QStringLiteral("yyyy-mm-dd");
    options.subtitles.format2 = QStringLiteral("hh:nn:ss");
    options.chapterDateFormat = QStringLiteral("yyyy-mm-dd hh:nn");
    return options;
}

QJsonObject probeFile(const QString &file)
{
    const auto probed = run(QStringLiteral("ffprobe"),
                            {"-v", "error", "-count_frames", "-show_chapters", "-show_entries",
                             "stream=codec_type,codec_name,width,height,sample_aspect_ratio,display_aspect_ratio,"
                             "sample_rate,channels,nb_read_frames,start_time:stream_disposition=default",
                             "-of", "json", file});
    EXPECT_EQ(probed.exitCode, 0) << probed.err.constData();
    return QJsonDocument::fromJson(probed.out).object();
}

QJsonObject streamOf(const QJsonObject &probe, const QString &type)
{
    for (const QJsonValue &stream : probe[QStringLiteral("streams")].toArray())
        if (stream[QStringLiteral("codec_type")].toString() == type)
            return stream.toObject();
    return {};
}

// The subtitle track as FFmpeg turns it back into SubRip text.
QString subtitlesAsSrt(const QString &file)
{
    const auto converted = run(QStringLiteral("ffmpeg"), {"-v", "error", "-i", file, "-map", "0:s:0", "-f", "srt", "-"});
    EXPECT_EQ(converted.exitCode, 0) << converted.err.constData();
    return QString::fromUtf8(converted.out);
}

QString tool(const QString &program, const QStringList &args)
{
    const auto result = run(program, args);
    EXPECT_EQ(result.exitCode, 0) << program.toStdString() << ": " << result.err.constData();
    return QString::fromUtf8(result.out).trimmed();
}

struct ExportCase {
    const char *name;
    dvfiles::Options source;
    ShareContainer container;
    bool squarePixels;
    int width;
    int height;
    const char *aspect;
};

}  // namespace

// Each system, aspect and sound format, in each container, as the peers read the file.
TEST(ExportForSharing, WritesWhatThePeersRead)
{
    for (const char *tool : {"ffprobe", "ffmpeg", "exiftool", "mediainfo", "mkvmerge", "mkvextract"})
        REQUIRE_TOOL(tool);
    const ScopedZone zone(kParis);
    const ExportCase cases[] = {
        {"PAL 4:3 48 kHz in MP4", {.plan = kTwoRecordings}, ShareContainer::kMp4, true, 768, 576, "4:3"},
        {"NTSC 16:9 32 kHz 12-bit interleaved in Matroska",
         {.type = 1, .ntsc = true, .wide = true, .audio = QStringLiteral("32k12"), .plan = kTwoRecordings},
         ShareContainer::kMatroska, true, 854, 480, "16:9"},
        {"PAL 16:9 in MP4 with the DV columns", {.wide = true, .plan = kTwoRecordings}, ShareContainer::kMp4, false, 720,
         576, "16:9"},
        {"NTSC 4:3 32 kHz in Matroska", {.ntsc = true, .audio = QStringLiteral("32k12"), .plan = kTwoRecordings},
         ShareContainer::kMatroska, true, 640, 480, "4:3"},
    };
    for (const ExportCase &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString source = dvfiles::make(dir, QStringLiteral("holiday.avi"), c.source);
        ASSERT_FALSE(source.isEmpty());
        const bool mp4 = c.container == ShareContainer::kMp4;
        const QString made = dir.filePath(mp4 ? QStringLiteral("holiday.mp4") : QStringLiteral("holiday.mkv"));
        ShareOptions options = fastOptions(c.container);
        options.squarePixels = c.squarePixels;
        const ShareResult result = exportForSharing(source, made, options);
        ASSERT_EQ(result.outcome, ShareResult::Outcome::kDone) << result.error.toStdString();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no temporary file stays";

        const QJsonObject probe = probeFile(made);
        const QJsonObject video = streamOf(probe, QStringLiteral("video"));
        EXPECT_EQ(video[QStringLiteral("codec_name")].toString(), QStringLiteral("h264"));
        EXPECT_EQ(video[QStringLiteral("width")].toInt(), c.width);
        EXPECT_EQ(video[QStringLiteral("height")].toInt(), c.height);
        EXPECT_EQ(video[QStringLiteral("display_aspect_ratio")].toString(), QString::fromLatin1(c.aspect));
        EXPECT_NEAR(video[QStringLiteral("nb_read_frames")].toString().toInt(), 50, 1);
        const QJsonObject audio = streamOf(probe, QStringLiteral("audio"));
        EXPECT_EQ(audio[QStringLiteral("codec_name")].toString(), QStringLiteral("aac"));
        EXPECT_EQ(audio[QStringLiteral("sample_rate")].toString(), QStringLiteral("48000"));
        EXPECT_EQ(audio[QStringLiteral("channels")].toInt(), 2);
        const QJsonObject subtitles = streamOf(probe, QStringLiteral("subtitle"));
        EXPECT_EQ(subtitles[QStringLiteral("codec_name")].toString(), mp4 ? QStringLiteral("mov_text") : QStringLiteral("subrip"));
        EXPECT_EQ(subtitles[QStringLiteral("disposition")][QStringLiteral("default")].toInt(), 0) << "off until asked";

        // The date lines of the .srt command: the first recording's from its first frame
        // to the second's, then the second's. Times count from the first picture, which
        // Matroska puts after the sound's priming.
        const double fps = c.source.ntsc ? 30000.0 / 1001 : 25;
        const double firstPicture = video[QStringLiteral("start_time")].toString().toDouble();
        constexpr double kMillisecond = 0.0011;
        const QString srt = subtitlesAsSrt(made);
        const QRegularExpressionMatch cue = QRegularExpression(QStringLiteral(
            "^1\\r?\\n(\\d\\d):(\\d\\d):(\\d\\d),(\\d{3}) --> (\\d\\d):(\\d\\d):(\\d\\d),(\\d{3})\\r?\\n"
            "2021-06-05\\r?\\n14:30:00\\r?\\n")).match(srt);
        ASSERT_TRUE(cue.hasMatch()) << srt.toStdString();
        const auto seconds = [&cue](int first) {
            return cue.captured(first).toInt() * 3600 + cue.captured(first + 1).toInt() * 60 +
                   cue.captured(first + 2).toInt() + cue.captured(first + 3).toInt() / 1000.0;
        };
        EXPECT_NEAR(seconds(1) - firstPicture, 0, kMillisecond);
        EXPECT_NEAR(seconds(5) - firstPicture, 25 / fps, kMillisecond);
        EXPECT_TRUE(srt.contains(QStringLiteral("2021-06-05\n16:00:00")) ||
                    srt.contains(QStringLiteral("2021-06-05\r\n16:00:00")))
            << "the second recording's lines";

        // One chapter per recording, titled with its date, starting on its first frame (the
        // first one at the start of the file).
        const QJsonArray chapters = probe[QStringLiteral("chapters")].toArray();
        ASSERT_EQ(chapters.size(), 2);
        EXPECT_EQ(chapters[0][QStringLiteral("tags")][QStringLiteral("title")].toString(), QStringLiteral("2021-06-05 14:30"));
        EXPECT_EQ(chapters[1][QStringLiteral("tags")][QStringLiteral("title")].toString(), QStringLiteral("2021-06-05 16:00"));
        EXPECT_EQ(chapters[0][QStringLiteral("start_time")].toString().toDouble(), 0);
        EXPECT_NEAR(chapters[1][QStringLiteral("start_time")].toString().toDouble() - firstPicture, 25 / fps, kMillisecond);

        // The first datecode, 14:30 in Paris, is 12:30 UTC: the file's own date too.
        EXPECT_EQ(tool(QStringLiteral("stat"), {"-c", "%Y", made}), QStringLiteral("1622896200"));
        if (mp4) {
            EXPECT_EQ(tool(QStringLiteral("exiftool"), {"-s3", "-QuickTime:CreateDate", made}), QStringLiteral("2021:06:05 12:30:00"));
            EXPECT_EQ(tool(QStringLiteral("exiftool"), {"-s3", "-Keys:CreationDate", made}),
                      QStringLiteral("2021:06:05 14:30:00+02:00"));
            EXPECT_EQ(tool(QStringLiteral("mediainfo"), {"--Inform=General;%Encoded_Date%", made}),
                      QStringLiteral("2021-06-05 12:30:00 UTC"));
        } else {
            const QJsonObject identified = QJsonDocument::fromJson(tool(QStringLiteral("mkvmerge"), {"-J", made}).toUtf8()).object();
            EXPECT_EQ(identified[QStringLiteral("container")][QStringLiteral("properties")][QStringLiteral("date_utc")].toString(),
                      QStringLiteral("2021-06-05T12:30:00Z"));
            EXPECT_EQ(identified[QStringLiteral("chapters")][0][QStringLiteral("num_entries")].toInt(), 2);
            bool subrip = false;
            for (const QJsonValue &track : identified[QStringLiteral("tracks")].toArray())
                if (track[QStringLiteral("type")].toString() == QStringLiteral("subtitles")) {
                    subrip = track[QStringLiteral("codec")].toString() == QStringLiteral("SubRip/SRT");
                    EXPECT_FALSE(track[QStringLiteral("properties")][QStringLiteral("default_track")].toBool());
                }
            EXPECT_TRUE(subrip);
            const QString tags = tool(QStringLiteral("mkvextract"), {made, "tags", "-"});
            EXPECT_TRUE(tags.contains(QStringLiteral("<Name>DATE_RECORDED</Name>")) &&
                        tags.contains(QStringLiteral("<String>2021-06-05T14:30:00+02:00</String>")))
                << tags.toStdString();
            EXPECT_EQ(tool(QStringLiteral("mediainfo"), {"--Inform=General;%Recorded_Date%", made}),
                      QStringLiteral("2021-06-05 14:30:00+02:00"));
        }
    }
}

// A recording without sound gives a file without a sound track, not one of silence.
TEST(ExportForSharing, NoSoundNoSoundTrack)
{
    REQUIRE_TOOL("ffprobe");
    QTemporaryDir dir;
    const QString source = dvfiles::make(dir, QStringLiteral("mute.avi"), {.audio = QStringLiteral("none"), .plan = kTwoRecordings});
    ASSERT_FALSE(source.isEmpty());
    const QString made = dir.filePath(QStringLiteral("mute.mkv"));
    ASSERT_EQ(exportForSharing(source, made, fastOptions(ShareContainer::kMatroska)).outcome,
              ShareResult::Outcome::kDone);
    const QJsonObject probe = probeFile(made);
    EXPECT_TRUE(streamOf(probe, QStringLiteral("audio")).isEmpty());
    EXPECT_NEAR(streamOf(probe, QStringLiteral("video"))[QStringLiteral("nb_read_frames")].toString().toInt(), 50, 1);
}

// The scene file's scenes make the chapters: their titles, or the date where a scene has none.
TEST(ExportForSharing, ChaptersFollowTheScenesGiven)
{
    REQUIRE_TOOL("ffprobe");
    QTemporaryDir dir;
    const QString source = dvfiles::make(dir, QStringLiteral("a.avi"), {.plan = kTwoRecordings});
    ASSERT_FALSE(source.isEmpty());
    ShareOptions options = fastOptions(ShareContainer::kMp4);
    options.chapters = {{0, QStringLiteral("Arrival")}, {10, QString()}, {40, QStringLiteral("Dinner")}};
    const QString made = dir.filePath(QStringLiteral("a.mp4"));
    ASSERT_EQ(exportForSharing(source, made, options).outcome, ShareResult::Outcome::kDone);
    const QJsonArray chapters = probeFile(made)[QStringLiteral("chapters")].toArray();
    ASSERT_EQ(chapters.size(), 3);
    const char *titles[] = {"Arrival", "2021-06-05 14:30", "Dinner"};
    const double starts[] = {0, 0.4, 1.6};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(chapters[i][QStringLiteral("tags")][QStringLiteral("title")].toString(), QString::fromLatin1(titles[i]));
        EXPECT_NEAR(chapters[i][QStringLiteral("start_time")].toString().toDouble(), starts[i], 0.04);
    }
    EXPECT_NEAR(chapters[2][QStringLiteral("end_time")].toString().toDouble(), 2.0, 0.04);
}

// The inlay is burnt where the inlay settings put it, and nowhere else: the picture
// differs from the clean export in that crop only.
TEST(ExportForSharing, BurnsTheInlayWhereTheSettingsPutIt)
{
    REQUIRE_TOOL("ffmpeg");
    QTemporaryDir dir;
    const QString source = dvfiles::make(dir, QStringLiteral("a.avi"), {.plan = kTwoRecordings});
    ASSERT_FALSE(source.isEmpty());
    ShareOptions options = fastOptions(ShareContainer::kMp4);
    options.quality = 12;
    const QString clean = dir.filePath(QStringLiteral("clean.mp4"));
    ASSERT_EQ(exportForSharing(source, clean, options).outcome, ShareResult::Outcome::kDone);
    InlaySettings inlay;
    inlay.settings.template1 = QStringLiteral("%D1");
    inlay.settings.template2 = QStringLiteral("%D2");
    inlay.settings.format1 = QStringLiteral("yyyy-mm-dd");
    inlay.settings.format2 = QStringLiteral("hh:nn:ss");
    inlay.settings.when = InlayWhen::kPermanently;
    inlay.position = {200, 500};
    inlay.alignment = InlayAlignment::kLeft;
    options.burnIn = inlay;
    const QString burnt = dir.filePath(QStringLiteral("burnt.mp4"));
    ASSERT_EQ(exportForSharing(source, burnt, options).outcome, ShareResult::Outcome::kDone);

    // The lines of the first frame as the inlay lays them on the 720-column DV picture.
    FrameInfo first;
    first.datecodeValid = true;
    first.datecode = *encodeDateTime(2021, 6, 5, 14, 30, 0);
    const InlayStyle style{inlayFont(inlay.settings, 720), Qt::white, inlay.settings.borderSize, 200, 500,
                            InlayAlignment::kLeft};
    const InlayDrawing drawing = drawInlayLines(inlayLines(inlay.settings, first), style, QSize(720, 576));
    ASSERT_FALSE(drawing.image.isNull());
    // The same place in the 768-column export.
    const double sx = 768.0 / 720;
    const QRect crop(std::lround(drawing.origin.x() * sx), drawing.origin.y(), std::lround(drawing.image.width() * sx),
                     drawing.image.height());

    const auto firstPicture = [](const QString &file) {
        const auto decoded = testsupport::run(QStringLiteral("ffmpeg"),
                                 {"-v", "error", "-i", file, "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "gray", "-"});
        EXPECT_EQ(decoded.out.size(), 768 * 576);
        return decoded.out;
    };
    const QByteArray a = firstPicture(clean);
    const QByteArray b = firstPicture(burnt);
    ASSERT_EQ(a.size(), 768 * 576);
    ASSERT_EQ(b.size(), 768 * 576);
    double inside = 0;
    double outside = 0;
    int insideCount = 0;
    int outsideCount = 0;
    const QRect margin = crop.adjusted(-8, -8, 8, 8);
    for (int y = 0; y < 576; ++y)
        for (int x = 0; x < 768; ++x) {
            const int difference = std::abs(static_cast<uint8_t>(a[y * 768 + x]) - static_cast<uint8_t>(b[y * 768 + x]));
            if (crop.contains(x, y)) {
                inside += difference;
                ++insideCount;
            } else if (!margin.contains(x, y)) {
                outside += difference;
                ++outsideCount;
            }
        }
    EXPECT_GT(inside / insideCount, 20) << "the text is in the crop";
    EXPECT_LT(outside / outsideCount, 1.5) << "and nowhere else";
}

// An abort leaves nothing under the new name and keeps a file already there; the
// source is only read; a failure says why and leaves no file either.
TEST(ExportForSharing, AbortAndFailureLeaveNothingBehind)
{
    QTemporaryDir dir;
    const QString source = dvfiles::make(dir, QStringLiteral("a.avi"), {.plan = kTwoRecordings});
    ASSERT_FALSE(source.isEmpty());
    const QByteArray original = testsupport::readWholeFile(source);
    const QString made = dir.filePath(QStringLiteral("a.mp4"));
    ASSERT_TRUE(testsupport::writeWholeFile(made, "an earlier export"));

    for (const int64_t abortAt : {int64_t{10}, int64_t{300}}) {  // in the scan, then among the pictures
        SCOPED_TRACE(abortAt);
        int64_t done = 0;
        ShareMonitor monitor;
        monitor.progress = [&done](int64_t progress) { done = progress; };
        monitor.aborted = [&done, abortAt] { return done >= abortAt; };
        const ShareResult result = exportForSharing(source, made, fastOptions(ShareContainer::kMp4), monitor);
        EXPECT_EQ(result.outcome, ShareResult::Outcome::kAborted);
        EXPECT_EQ(testsupport::readWholeFile(made), QByteArray("an earlier export"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"a.avi", "a.mp4"}));
    }
    EXPECT_EQ(testsupport::readWholeFile(source), original);

    const ShareResult noFolder =
        exportForSharing(source, dir.filePath(QStringLiteral("gone/a.mkv")), fastOptions(ShareContainer::kMatroska));
    EXPECT_EQ(noFolder.outcome, ShareResult::Outcome::kFailed);
    EXPECT_TRUE(noFolder.error.contains(QStringLiteral("gone/a.mkv"))) << noFolder.error.toStdString();
    ASSERT_TRUE(testsupport::writeWholeFile(dir.filePath(QStringLiteral("notes.avi")), "not a video"));
    const ShareResult notDv = exportForSharing(dir.filePath(QStringLiteral("notes.avi")), dir.filePath(QStringLiteral("notes.mp4")),
                                                fastOptions(ShareContainer::kMp4));
    EXPECT_EQ(notDv.outcome, ShareResult::Outcome::kFailed);
    EXPECT_FALSE(notDv.error.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("notes.mp4"))));
    const ShareResult overSource = exportForSharing(source, source, fastOptions(ShareContainer::kMp4));
    EXPECT_EQ(overSource.outcome, ShareResult::Outcome::kFailed);
    EXPECT_EQ(testsupport::readWholeFile(source), original);
}

// A source cut while it is read (a copy still being made, another program truncating
// it), in the scan or among the pictures, fails the export at the frame it no longer
// holds, saying so: no picture is repeated to fill the rest, nothing is left under the
// new name and the earlier export stays as it was. The file is cut from the progress
// callback, between reads.
TEST(ExportForSharing, ASourceCutWhileItIsReadFailsWithTheFramesItHeld)
{
    QTemporaryDir dir;
    const QString made = dir.filePath(QStringLiteral("a.mp4"));
    ASSERT_TRUE(testsupport::writeWholeFile(made, "an earlier export"));
    constexpr int64_t kFrames = 50;
    for (const int type : {1, 2}) {
        for (const int64_t cutAt : {int64_t{10}, kFrames + 1}) {  // in the scan, then among the pictures
            SCOPED_TRACE(testing::Message() << "type " << type << ", cut at " << cutAt);
            const QString source = dvfiles::make(dir, QStringLiteral("a.avi"), {.type = type, .plan = kTwoRecordings});
            ASSERT_FALSE(source.isEmpty());
            bool cut = false;
            ShareMonitor monitor;
            monitor.progress = [&](int64_t done) {
                if (done >= cutAt && !cut)
                    cut = dvfiles::cutWhileRead(source);
            };
            const ShareResult result = exportForSharing(source, made, fastOptions(ShareContainer::kMp4), monitor);
            ASSERT_TRUE(cut);
            EXPECT_EQ(result.outcome, ShareResult::Outcome::kFailed);
            const size_t held = dvfiles::framesHeld(source);
            ASSERT_GT(held, 10u);
            ASSERT_LT(held, static_cast<size_t>(kFrames));
            const QString expected = QStringLiteral("a.avi ended at frame %1 of 50 while it was being read.");
            // The sound of a type 2 file may be the first to miss, in the last frame held.
            EXPECT_TRUE(result.error == expected.arg(held) || (type == 2 && result.error == expected.arg(held - 1)))
                << result.error.toStdString();
            EXPECT_EQ(testsupport::readWholeFile(made), QByteArray("an earlier export"));
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"a.avi", "a.mp4"}));
            QFile::remove(source);
        }
    }
}

// A frame of the other aspect keeps its shape inside the export's picture.
TEST(ExportForSharing, OtherAspectIsBoxedNotStretched)
{
    const SharePicture wide = sharePictureFor(false, true, true);
    EXPECT_EQ(wide, (SharePicture{1024, 576, 1, 1}));
    EXPECT_EQ(shareContentRect(wide, true, true), QRect(0, 0, 1024, 576));
    EXPECT_EQ(shareContentRect(wide, true, false), QRect(128, 0, 768, 576));
    const SharePicture narrow = sharePictureFor(true, false, false);
    EXPECT_EQ(narrow, (SharePicture{720, 480, 8, 9}));
    EXPECT_EQ(shareContentRect(narrow, false, true), QRect(0, 60, 720, 360));
}

// The sound of each source format comes out as 48 kHz stereo at the recording's pitch,
// the channels kept apart and the length the pictures': the generator's tone is 440 Hz
// in the first recording and 880 Hz in the second, the right channel the left inverted.
TEST(ExportForSharing, SoundKeepsPitchChannelsAndLength)
{
    REQUIRE_TOOL("ffmpeg");
    const struct {
        const char *name;
        dvfiles::Options source;
        ShareContainer container;
    } cases[] = {
        {"PAL 48 kHz 16-bit in MP4", {.plan = kTwoRecordings}, ShareContainer::kMp4},
        {"NTSC 32 kHz 12-bit in Matroska", {.ntsc = true, .audio = QStringLiteral("32k12"), .plan = kTwoRecordings},
         ShareContainer::kMatroska},
        {"PAL 32 kHz 12-bit in MP4", {.audio = QStringLiteral("32k12"), .plan = kTwoRecordings}, ShareContainer::kMp4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString source = dvfiles::make(dir, QStringLiteral("a.avi"), c.source);
        ASSERT_FALSE(source.isEmpty());
        const QString made = dir.filePath(c.container == ShareContainer::kMp4 ? QStringLiteral("a.mp4") : QStringLiteral("a.mkv"));
        ASSERT_EQ(exportForSharing(source, made, fastOptions(c.container)).outcome, ShareResult::Outcome::kDone);

        // As stored, 48 kHz (the peers' test checks the rate); FFmpeg does not resample it.
        const auto decoded = testsupport::run(QStringLiteral("ffmpeg"), {"-v", "error", "-i", made, "-map", "0:a:0", "-f", "s16le", "-"});
        ASSERT_EQ(decoded.exitCode, 0) << decoded.err.constData();
        const auto *pcm = reinterpret_cast<const int16_t *>(decoded.out.constData());
        const int samples = static_cast<int>(decoded.out.size() / 4);
        const double fps = c.source.ntsc ? 30000.0 / 1001 : 25;
        const double recording = 25 / fps;
        EXPECT_NEAR(samples, 2 * recording * 48000, 48000 / fps + 2048) << "the pictures' length, give or take a frame";

        // Zero crossings of the left channel in the middle of each recording give its pitch.
        const auto pitch = [&](double from, double to) {
            const int first = static_cast<int>(from * 48000);
            const int last = std::min(static_cast<int>(to * 48000), samples - 1);
            int crossings = 0;
            for (int i = first; i < last; ++i)
                crossings += (pcm[2 * i] < 0) != (pcm[2 * i + 2] < 0);
            return crossings / 2.0 / (to - from);
        };
        EXPECT_NEAR(pitch(0.1, recording - 0.1), 440, 10);
        EXPECT_NEAR(pitch(recording + 0.1, 2 * recording - 0.1), 880, 15);
        double sum = 0;
        double level = 0;
        for (int i = static_cast<int>(0.1 * 48000); i < static_cast<int>((recording - 0.1) * 48000); ++i) {
            sum += std::abs(pcm[2 * i] + pcm[2 * i + 1]);
            level += std::abs(pcm[2 * i]);
        }
        EXPECT_GT(level, 0);
        EXPECT_LT(sum, level * 0.05) << "the right channel is the left inverted, not a copy or a mix";
    }
}

// A camera's four-channel recording (32 kHz 12-bit, the second pair silent) in both AVI
// types: the export's sound is the first pair as FFmpeg reads it from the raw DV, and the
// file carries the camera's date.
TEST(ExportForSharing, FourChannelCameraSoundIsItsFirstPair)
{
    REQUIRE_TOOL("ffmpeg");
    REQUIRE_TOOL("exiftool");
    REQUIRE_SAMPLE(raw, "sony_ntsc_32k12_4ch.dv");
    const auto reference = testsupport::run(QStringLiteral("ffmpeg"), {"-v", "error", "-i", raw, "-map", "0:a:0", "-ar", "48000",
                                                                       "-f", "s16le", "-"});
    ASSERT_EQ(reference.exitCode, 0) << reference.err.constData();
    const auto *expected = reinterpret_cast<const int16_t *>(reference.out.constData());
    const int expectedSamples = static_cast<int>(reference.out.size() / 4);
    ASSERT_GT(expectedSamples, 4000);
    const ScopedZone zone("UTC0");
    for (const char *name : {"sony_ntsc_type1.avi", "sony_ntsc_type2.avi"}) {
        SCOPED_TRACE(name);
        REQUIRE_SAMPLE(source, QString::fromLatin1(name));
        QTemporaryDir dir;
        const QString made = dir.filePath(QStringLiteral("camera.mp4"));
        ASSERT_EQ(exportForSharing(source, made, fastOptions(ShareContainer::kMp4)).outcome, ShareResult::Outcome::kDone);
        EXPECT_EQ(tool(QStringLiteral("exiftool"), {"-s3", "-Keys:CreationDate", made}), QStringLiteral("2024:07:08 19:55:58+00:00"));

        const auto decoded = testsupport::run(QStringLiteral("ffmpeg"), {"-v", "error", "-i", made, "-map", "0:a:0", "-f", "s16le", "-"});
        ASSERT_EQ(decoded.exitCode, 0) << decoded.err.constData();
        const auto *ours = reinterpret_cast<const int16_t *>(decoded.out.constData());
        const int samples = static_cast<int>(decoded.out.size() / 4);
        EXPECT_NEAR(samples, expectedSamples, 1024);
        // The best match of both channels over a shift of up to a few milliseconds: the
        // same sound correlates near 1, the silent pair does not; and at the same level,
        // which a mix of both pairs would halve.
        double best = 0;
        double level = 0;
        for (int shift = -256; shift <= 256; ++shift) {
            double product = 0;
            double oursEnergy = 0;
            double expectedEnergy = 0;
            for (int i = 1024; i < std::min(samples, expectedSamples) - 1024; ++i)
                for (int channel = 0; channel < 2; ++channel) {
                    const double a = ours[2 * (i + shift) + channel];
                    const double b = expected[2 * i + channel];
                    product += a * b;
                    oursEnergy += a * a;
                    expectedEnergy += b * b;
                }
            if (oursEnergy > 0 && expectedEnergy > 0 && product / std::sqrt(oursEnergy * expectedEnergy) > best) {
                best = product / std::sqrt(oursEnergy * expectedEnergy);
                level = std::sqrt(oursEnergy / expectedEnergy);
            }
        }
        EXPECT_GT(best, 0.95);
        EXPECT_NEAR(level, 1, 0.15);
    }
}

// Two stereo pairs (the second a tone a fifth above the first's) give two sound tracks,
// as ffprobe lists them: named (and MediaInfo reads the names of MP4's), the first the
// default, each with its own pair's pitch and the pictures' length; a type 2 file's
// second pair comes from its frames. A camera's second pair marked as carrying no sound
// gives no track.
TEST(ExportForSharing, FourChannelSoundGivesASecondNamedTrack)
{
    REQUIRE_TOOL("ffprobe");
    REQUIRE_TOOL("ffmpeg");
    const struct {
        const char *name;
        dvfiles::Options source;
        ShareContainer container;
    } cases[] = {
        {"PAL type 1 in MP4", {.type = 1, .audio = QStringLiteral("32k12x4"), .plan = kTwoRecordings}, ShareContainer::kMp4},
        {"NTSC type 2 in Matroska", {.ntsc = true, .audio = QStringLiteral("32k12x4"), .plan = kTwoRecordings},
         ShareContainer::kMatroska},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString source = dvfiles::make(dir, QStringLiteral("music.avi"), c.source);
        ASSERT_FALSE(source.isEmpty());
        const QString made = dir.filePath(c.container == ShareContainer::kMp4 ? QStringLiteral("music.mp4")
                                                                              : QStringLiteral("music.mkv"));
        const ShareResult result = exportForSharing(source, made, fastOptions(c.container));
        ASSERT_EQ(result.outcome, ShareResult::Outcome::kDone) << result.error.toStdString();

        const auto probed = run(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "a", "-show_entries",
                                                           "stream=channels:stream_tags=title,handler_name:"
                                                           "stream_disposition=default",
                                                           "-of", "json", made});
        ASSERT_EQ(probed.exitCode, 0) << probed.err.constData();
        const QJsonArray tracks = QJsonDocument::fromJson(probed.out).object()[QStringLiteral("streams")].toArray();
        ASSERT_EQ(tracks.size(), 2);
        const char *titles[] = {"First stereo pair", "Second stereo pair"};
        const double pitches[] = {440, 660};  // the first recording's tones
        const double recording = 25 / (c.source.ntsc ? 30000.0 / 1001 : 25);
        for (int track = 0; track < 2; ++track) {
            SCOPED_TRACE(track);
            const QJsonObject stream = tracks[track].toObject();
            // MP4 names a track by its handler's name.
            const QString nameTag = c.container == ShareContainer::kMp4 ? QStringLiteral("handler_name") : QStringLiteral("title");
            EXPECT_EQ(stream[QStringLiteral("tags")][nameTag].toString(), QLatin1String(titles[track]));
            EXPECT_EQ(stream[QStringLiteral("disposition")][QStringLiteral("default")].toInt(), track == 0 ? 1 : 0);
            EXPECT_EQ(stream[QStringLiteral("channels")].toInt(), 2);
            const auto decoded = run(QStringLiteral("ffmpeg"), {"-v", "error", "-i", made, "-map",
                                                               QStringLiteral("0:a:%1").arg(track), "-f", "s16le", "-"});
            ASSERT_EQ(decoded.exitCode, 0) << decoded.err.constData();
            const auto *pcm = reinterpret_cast<const int16_t *>(decoded.out.constData());
            const int samples = static_cast<int>(decoded.out.size() / 4);
            EXPECT_NEAR(samples, 2 * recording * 48000, 48000 * recording / 25 + 2048);
            int crossings = 0;
            const int last = std::min(static_cast<int>((recording - 0.1) * 48000), samples - 1);
            for (int i = static_cast<int>(0.1 * 48000); i < last; ++i)
                crossings += (pcm[2 * i] < 0) != (pcm[2 * i + 2] < 0);
            EXPECT_NEAR(crossings / 2.0 / (recording - 0.2), pitches[track], 15);
        }
        if (c.container == ShareContainer::kMp4) {
            REQUIRE_TOOL("mediainfo");
            EXPECT_EQ(tool(QStringLiteral("mediainfo"), {"--Inform=Audio;%Title%|", made}),
                      QStringLiteral("First stereo pair|Second stereo pair|"));
        }
    }
}

TEST(ExportForSharing, ACameraSecondPairMarkedEmptyGivesNoTrack)
{
    REQUIRE_TOOL("ffprobe");
    REQUIRE_SAMPLE(raw, "sony_ntsc_32k12_4ch.dv");
    QTemporaryDir dir;
    const QString made = dir.filePath(QStringLiteral("camera.mp4"));
    ASSERT_EQ(exportForSharing(raw, made, fastOptions(ShareContainer::kMp4)).outcome, ShareResult::Outcome::kDone);
    const auto probed = run(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "a", "-show_entries",
                                                       "stream=index", "-of", "csv=p=0", made});
    EXPECT_EQ(probed.out.trimmed().count('\n') + 1, 1) << probed.out.constData();
}
