// The rows that copy DV frames into a new file, run through the engine and judged
// by FFmpeg and ExifTool: the conversions between type 1 and type 2 and the fix of
// a type 2 file whose DV is an 'iavs' stream keep every frame, and move the sound
// without changing one sample; the date rows rewrite only the recorded date.
#include "base/datetime.h"
#include "commands/work/dvpeerviews.h"
#include "formats/avi/avireader.h"
#include "commands/table/tablefixture.h"

#include "support/avistreams.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const QString kRecording = QStringLiteral("--recording");

// Two recordings of 20 frames, the second from frame 20.
QStringList twoRecordings(const char *first, const char *second)
{
    return {kRecording, QString::fromLatin1(first) + QStringLiteral(",00:10:00:00,20"), kRecording,
            QString::fromLatin1(second) + QStringLiteral(",00:20:00:00,20")};
}

// Two recordings on the same day, 90 minutes apart.
const QStringList kSummerDay = twoRecordings("2021-06-05 14:30:00", "2021-06-05 16:00:00");

// The first frame whose blocks differ, or -1 when every frame matches.
int firstDifferentFrame(const std::vector<QByteArray> &a, const std::vector<QByteArray> &b,
                        QByteArray (*blocks)(const QByteArray &))
{
    // Only the common count of frames is compared; the callers check the counts themselves. The
    // blocks function chooses which part of each frame counts.
    for (size_t n = 0; n < std::min(a.size(), b.size()); ++n)
        if (blocks(a[n]) != blocks(b[n]))
            return static_cast<int>(n);
    return -1;
}

// Compares frames whole, sound blocks included.
QByteArray wholeFrame(const QByteArray &frame)
{
    return frame;
}

std::string streams(const QString &path)
{
    // Prints one line per stream: codec name, type, tag and decoded frame count.
    const auto probed = testsupport::run(QStringLiteral("ffprobe"),
                                         {"-v", "error", "-count_frames", "-show_entries",
                                          "stream=codec_name,codec_type,codec_tag_string,nb_read_frames", "-of",
                                          "csv=p=0", path});
    return probed.exitCode == 0 ? probed.out.trimmed().toStdString() : "unreadable";
}

std::string mediaInfo(const QString &path, const QString &inform)
{
    // The exit code is not checked, so a failed run gives empty or partial text that matches no
    // expected value.
    return QString::fromUtf8(
               testsupport::run(QStringLiteral("mediainfo"), {QStringLiteral("--Inform=") + inform, path}).out)
        .trimmed()
        .toStdString();
}

// Runs the row on a.avi alone; the new file's path, or empty (with a failure) when the
// row did not add it to the list.
QString runOn(TableFixture &f, const char *command, const QString &destination, const QStringList &params = {})
{
    f.open({QStringLiteral("a.avi")});
    f.select({QStringLiteral("a.avi")});
    // Params reach the row unchanged; the date rows pass their shift or start date here.
    f.run(QString::fromLatin1(command), params);
    f.list.waitForScans();
    EXPECT_TRUE(f.user.errors.isEmpty()) << names(f.user.errors);
    EXPECT_EQ(names(f.listNames()), names({QStringLiteral("a.avi"), destination}));
    // An empty path tells the caller the destination is missing; the EXPECT above has already
    // recorded the failure.
    return f.item(destination) ? f.path(destination) : QString();
}

}  // namespace

TEST(LosslessRows, TheTypeConversionsKeepEveryFrameAndMoveTheSoundUnchanged)
{
    // REQUIRE_TOOL stops the test when the tool is not available.
    REQUIRE_TOOL("ffmpeg");
    REQUIRE_TOOL("exiftool");
    struct Case {
        const char *command;
        DvOptions source;
        const char *destination;
    };
    // Both directions, each as PAL with the default sound and as NTSC with 32k12 sound.
    const Case cases[] = {
        {"ConvertirDV1", {.type = 2, .plan = kSummerDay}, "a_type1.avi"},
        {"ConvertirDV1", {.type = 2, .ntsc = true, .audio = QStringLiteral("32k12"), .plan = kSummerDay},
         "a_type1.avi"},
        {"ConvertirDV2", {.type = 1, .plan = kSummerDay}, "a_type2.avi"},
        {"ConvertirDV2", {.type = 1, .ntsc = true, .audio = QStringLiteral("32k12"), .plan = kSummerDay},
         "a_type2.avi"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.command) + (c.source.ntsc ? " ntsc " : " pal ") + c.source.audio.toStdString());
        TableFixture f;
        ASSERT_FALSE(f.makeDv(QStringLiteral("a.avi"), c.source).isEmpty());
        const QString made = runOn(f, c.command, QString::fromLatin1(c.destination));
        ASSERT_FALSE(made.isEmpty());
        // The type flips: a type 1 source gives type 2, and type 2 gives type 1.
        EXPECT_EQ(f.item(QString::fromLatin1(c.destination))->typeNumber(), c.source.type == 1 ? 2 : 1);

        const std::vector<QByteArray> before = dvpeer::rawFrames(f.path(QStringLiteral("a.avi")));
        const std::vector<QByteArray> after = dvpeer::rawFrames(made);
        ASSERT_EQ(before.size(), 40U);
        EXPECT_EQ(after.size(), before.size());
        // Audio blocks are left out of the comparison, since the sound moves between the frames
        // and its own stream; every other block must match.
        EXPECT_EQ(firstDifferentFrame(before, after, dvpeer::withoutAudioBlocks), -1);
        // The recorded dates at the start of each recording, as ExifTool prints them with colons.
        EXPECT_EQ(dvpeer::recordedDates(after, {0, 20}, f.dir.path()),
                  (QStringList{"2021:06:05 14:30:00", "2021:06:05 16:00:00"}));

        // Out of the frames into a stream of its own, or back into the frames.
        const QByteArray sound = dvpeer::pcm(f.path(QStringLiteral("a.avi")));
        ASSERT_FALSE(sound.isEmpty());
        const QByteArray moved = dvpeer::pcm(made);
        EXPECT_EQ(moved.size(), sound.size());
        // The sound, as PCM, is identical in length and in every byte.
        EXPECT_TRUE(moved == sound) << "the sound changed";
    }
}

TEST(LosslessRows, ARoundTripThroughType2GivesBackTheSoundOfType1)
{
    REQUIRE_TOOL("ffmpeg");
    struct Case {
        bool ntsc;
        const char *audio;
    };
    // PAL and NTSC, each with 48k16 and 32k12 sound.
    for (const Case &c : {Case{false, "48k16"}, Case{true, "48k16"}, Case{false, "32k12"}, Case{true, "32k12"}}) {
        SCOPED_TRACE(std::string(c.ntsc ? "ntsc " : "pal ") + c.audio);
        TableFixture f;
        ASSERT_FALSE(
            f.makeDv(QStringLiteral("a.avi"),
                     {.type = 1, .ntsc = c.ntsc, .audio = QString::fromLatin1(c.audio), .plan = kSummerDay})
                .isEmpty());
        ASSERT_FALSE(runOn(f, "ConvertirDV2", QStringLiteral("a_type2.avi")).isEmpty());
        f.select({QStringLiteral("a_type2.avi")});
        f.run(QStringLiteral("ConvertirDV1"));
        f.list.waitForScans();
        EXPECT_TRUE(f.user.errors.isEmpty()) << names(f.user.errors);
        // The second conversion appends its suffix to a_type2, giving a_type2_type1.avi.
        const QString back = f.path(QStringLiteral("a_type2_type1.avi"));
        ASSERT_NE(f.item(QStringLiteral("a_type2_type1.avi")), nullptr);
        EXPECT_EQ(f.item(QStringLiteral("a_type2_type1.avi"))->typeNumber(), 1);

        const QByteArray original = dvpeer::pcm(f.path(QStringLiteral("a.avi")));
        ASSERT_FALSE(original.isEmpty());
        const QByteArray result = dvpeer::pcm(back);
        EXPECT_EQ(result.size(), original.size());
        // After going to type 2 and back, the sound and the non-audio blocks match the original
        // type 1 file.
        EXPECT_TRUE(result == original) << "the sound changed on the way";
        EXPECT_EQ(firstDifferentFrame(dvpeer::rawFrames(f.path(QStringLiteral("a.avi"))), dvpeer::rawFrames(back),
                                      dvpeer::withoutAudioBlocks),
                  -1);
    }
}

TEST(LosslessRows, TheDateRowsRewriteOnlyTheRecordedDate)
{
    REQUIRE_TOOL("ffmpeg");
    REQUIRE_TOOL("exiftool");
    // Seventeen significant digits let the day value go through text and back as the same double.
    const auto days = [](double value) { return QString::number(value, 'g', 17); };
    // The start date is dereferenced straight away: the cases below depend on it.
    const QString start = days(*encodeDateTime(2005, 6, 1, 12, 0, 0));
    struct Case {
        const char *name;
        const char *command;
        DvOptions source;
        QStringList params;
        const char *destination;
        std::vector<int> frames;
        QStringList dates;  // of those frames, as ExifTool reads them
    };
    // Forward by 15 s, 23:59:50 becomes 00:00:05 in the next year, while the second recording
    // simply moves to 14:30:15. Frames 0 and 19 share a second, because 19 frames < 25 fps.
    const Case cases[] = {
        // The calendar rolls over with the shift, in each recording on its own.
        {"shift forward", "DecalerHoraire",
         {.plan = twoRecordings("2003-12-31 23:59:50", "2021-06-05 14:30:00")}, {days(15.0 / 86400)},
         "a_(+15s).avi", {0, 19, 20, 39},
         {"2004:01:01 00:00:05", "2004:01:01 00:00:05", "2021:06:05 14:30:15", "2021:06:05 14:30:15"}},
        {"shift back, type 1 NTSC", "DecalerHoraire",
         {.type = 1, .ntsc = true, .plan = twoRecordings("2004-01-01 00:30:00", "2021-06-05 14:30:00")},
         {days(-1.0 / 24)}, "a_(-1h).avi", {0, 20}, {"2003:12:31 23:30:00", "2021:06:05 13:30:00"}},
        // A running date from the start, across the source's recording break: 25 frames a second.
        {"overwrite", "IntroduireDatecode", {.plan = kSummerDay}, {start}, "a_datecode.avi", {0, 24, 25, 39},
         {"2005:06:01 12:00:00", "2005:06:01 12:00:00", "2005:06:01 12:00:01", "2005:06:01 12:00:01"}},
        // 30 frames of 1001/30000 s last 1.001 s.
        {"overwrite, type 1 NTSC", "IntroduireDatecode", {.type = 1, .ntsc = true, .plan = kSummerDay}, {start},
         "a_datecode.avi", {0, 29, 30}, {"2005:06:01 12:00:00", "2005:06:01 12:00:00", "2005:06:01 12:00:01"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TableFixture f;
        ASSERT_FALSE(f.makeDv(QStringLiteral("a.avi"), c.source).isEmpty());
        const QString made = runOn(f, c.command, QString::fromLatin1(c.destination), c.params);
        ASSERT_FALSE(made.isEmpty());
        const std::vector<QByteArray> before = dvpeer::rawFrames(f.path(QStringLiteral("a.avi")));
        const std::vector<QByteArray> after = dvpeer::rawFrames(made);
        ASSERT_EQ(before.size(), 40U);
        EXPECT_EQ(after.size(), before.size());
        EXPECT_EQ(dvpeer::recordedDates(after, c.frames, f.dir.path()), c.dates);
        // Only the video blocks are compared: the date rows may rewrite other blocks, but the
        // picture and the PCM sound must stay the same.
        EXPECT_EQ(firstDifferentFrame(before, after, dvpeer::videoBlocks), -1) << "the picture changed";
        EXPECT_TRUE(dvpeer::pcm(made) == dvpeer::pcm(f.path(QStringLiteral("a.avi")))) << "the sound changed";
    }
}

// A type 2 file whose DV is an interleaved 'iavs' stream beside its 'auds' stream
// becomes an ordinary type 2 file: the same frames as 'dvsd' video, the same sound.
TEST(LosslessRows, FixingType2MakesTheIavsStreamDvsdVideo)
{
    REQUIRE_TOOL("ffmpeg");
    REQUIRE_TOOL("ffprobe");
    REQUIRE_TOOL("mediainfo");
    for (const bool ntsc : {false, true}) {
        SCOPED_TRACE(ntsc ? "ntsc 32k12" : "pal 48k16");
        TableFixture f;
        // The source is type 2 with its DV as an 'iavs' stream; NTSC uses 32k12 sound and PAL
        // 48k16.
        ASSERT_FALSE(f.makeDv(QStringLiteral("a.avi"), {.iavs = true,
                                                        .ntsc = ntsc,
                                                        .audio = ntsc ? QStringLiteral("32k12") : QStringLiteral("48k16"),
                                                        .plan = kSummerDay})
                         .isEmpty());
        f.open({QStringLiteral("a.avi")});
        const VideoItem *source = f.item(QStringLiteral("a.avi"));
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->typeNumber(), 2);
        // The list recognises the source as the interleaved variant before the fix.
        EXPECT_EQ(source->dvType, AviDvType::Type2Interleaved);
        // The fix writes a_fixed.avi, an ordinary type 2 file.
        const QString made = runOn(f, "CorrigerType2", QStringLiteral("a_fixed.avi"));
        ASSERT_FALSE(made.isEmpty());
        const VideoItem *fixed = f.item(QStringLiteral("a_fixed.avi"));
        EXPECT_EQ(fixed->typeNumber(), 2);
        EXPECT_EQ(fixed->dvType, AviDvType::Type2);

        {
            AviOpenResult written = AviReader::open(made);
            ASSERT_TRUE(written.reader);
            // The fixed file has exactly two streams: video first, then audio.
            ASSERT_EQ(written.reader->streams().size(), 2U);
            EXPECT_EQ(written.reader->streams()[0].header.type, makeFourCC("vids"));
            EXPECT_EQ(written.reader->streams()[1].header.type, makeFourCC("auds"));
        }
        // FFmpeg decodes 40 dvsd frames and a PCM audio stream of 80 packets.
        EXPECT_EQ(streams(made), "dvvideo,video,dvsd,40\npcm_s16le,audio,[1][0][0][0],80");
        // MediaInfo must also see dvsd DV with 40 frames and the right TV system.
        EXPECT_EQ(mediaInfo(made, QStringLiteral("Video;%Format%,%CodecID%,%FrameCount%,%Standard%")),
                  ntsc ? "DV,dvsd,40,NTSC" : "DV,dvsd,40,PAL");
        EXPECT_EQ(mediaInfo(made, QStringLiteral("Audio;%Format%,%SamplingRate%")), ntsc ? "PCM,32000" : "PCM,48000");

        // The frames whole, their sound blocks too; the sound stream byte for byte.
        const std::vector<QByteArray> before = dvpeer::rawFrames(f.path(QStringLiteral("a.avi")));
        const std::vector<QByteArray> after = dvpeer::rawFrames(made);
        ASSERT_EQ(before.size(), 40U);
        EXPECT_EQ(after.size(), before.size());
        // The frames are compared whole, their sound blocks included, because the fix changes only
        // the stream layout.
        EXPECT_EQ(firstDifferentFrame(before, after, wholeFrame), -1);
        const QByteArray sound = testsupport::streamContent(f.path(QStringLiteral("a.avi")), makeFourCC("auds"));
        ASSERT_FALSE(sound.isEmpty());
        // The raw 'auds' stream content is compared byte for byte with the source's.
        EXPECT_TRUE(testsupport::streamContent(made, makeFourCC("auds")) == sound) << "the sound stream was not copied as it was";
        // The fixed file's PCM sound also equals the source's raw audio stream.
        EXPECT_TRUE(dvpeer::pcm(made) == sound);
    }
}
