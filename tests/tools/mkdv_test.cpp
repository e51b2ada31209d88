// The sample generator is judged by the peers: ffprobe for the streams,
// mediaInfo for the recorded date, first timecode and aspect, ExifTool for the
// date of the raw DV frames; our own readers for the stretches without datecode.
#include "formats/avi/avireader.h"
#include "formats/dv/dvcodes.h"
#include "formats/dv/dvdamage.h"
#include "framecode.h"
#include "support/avistreams.h"
#include "support/testsupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <vector>

namespace {

// One cell of the generator's matrix: DV type, NTSC or PAL, 16:9 or 4:3, and the audio format
// passed as given to --audio.
struct Combination {
    int type;
    bool ntsc;
    bool wide;
    const char *audio;  // 48k16 or 32k12
};

// Each combination gets a distinct name, such as type1_pal_wide_48k16, used both as the trace
// label and as the base name of its files, so no run overwrites another's.
QString name(const Combination &c)
{
    return QStringLiteral("type%1_%2_%3_%4")
        .arg(c.type)
        .arg(c.ntsc ? "ntsc" : "pal")
        .arg(c.wide ? "wide" : "43")
        .arg(QLatin1String(c.audio));
}

// Runs morvik-mkdv with the default two-minute timeout.
testsupport::ProcessResult makeDv(const QStringList &args)
{
    return testsupport::run(testsupport::ourProgram(QStringLiteral("morvik-mkdv")), args);
}

// Unparsable output or a non-object gives an empty object, so later lookups yield empty values and
// the expectations fail instead of crashing.
QJsonObject json(const QByteArray &bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

}  // namespace

TEST(Mkdv, EveryCombinationIsReadAsMadeByThePeers)
{
    REQUIRE_TOOL("ffprobe");
    REQUIRE_TOOL("mediainfo");
    REQUIRE_TOOL("exiftool");
    REQUIRE_TOOL("ffmpeg");
    QTemporaryDir dir;
    constexpr int kFrames = 12;
    // 2 types × 2 systems × 2 aspects × 2 audio formats make 16 files, each of 12 frames recorded
    // from 2026-03-01 23:59:58 with first timecode 01:02:03:04; --recording takes date and time,
    // first timecode and frame count.
    for (int type : {1, 2})
        for (bool ntsc : {false, true})
            for (bool wide : {false, true})
                for (const char *audio : {"48k16", "32k12"}) {
                    const Combination c{type, ntsc, wide, audio};
                    // Every failure below is tagged with the combination's name.
                    SCOPED_TRACE(qPrintable(name(c)));
                    const QString file = dir.filePath(name(c) + QStringLiteral(".avi"));
                    const auto made = makeDv({"--type", QString::number(type), "--system", ntsc ? "ntsc" : "pal",
                                              "--aspect", wide ? "16:9" : "4:3", "--audio", QLatin1String(audio),
                                              "--out", file, "--recording",
                                              QStringLiteral("2026-03-01 23:59:58,01:02:03:04,%1").arg(kFrames)});
                    // An ASSERT returns from the whole test, so the first combination that fails
                    // stops the rest.
                    ASSERT_EQ(made.exitCode, 0) << made.err.constData();

                    // -count_frames makes ffprobe decode every frame, so nb_read_frames holds the
                    // real count checked against kFrames.
                    const auto probe = testsupport::run("ffprobe", {"-v", "error", "-count_frames", "-show_streams",
                                                                    "-of", "json", file});
                    const QJsonArray streams = json(probe.out)[QStringLiteral("streams")].toArray();
                    // The video is taken as the first stream and the sound as the second; the size
                    // check keeps the indexing below within the array.
                    ASSERT_GE(streams.size(), 2);
                    const QJsonObject video = streams[0].toObject();
                    EXPECT_EQ(video["codec_name"].toString(), "dvvideo");
                    EXPECT_EQ(video["width"].toInt(), 720);
                    EXPECT_EQ(video["height"].toInt(), ntsc ? 480 : 576);
                    // NTSC runs at 30000/1001 frames a second, PAL at exactly 25.
                    EXPECT_EQ(video["r_frame_rate"].toString(), ntsc ? "30000/1001" : "25/1");
                    EXPECT_EQ(video["nb_read_frames"].toString().toInt(), kFrames);
                    EXPECT_EQ(video["display_aspect_ratio"].toString(), wide ? "16:9" : "4:3");
                    const QJsonObject sound = streams[1].toObject();
                    EXPECT_EQ(sound["codec_type"].toString(), "audio");
                    EXPECT_EQ(sound["sample_rate"].toString(), QLatin1String(audio) == "48k16" ? "48000" : "32000");
                    EXPECT_EQ(sound["channels"].toInt(), 2);

                    const auto info = testsupport::run("mediainfo", {"--Output=JSON", file});
                    QJsonObject mediaVideo;
                    QString recorded;
                    // Keeps the last Video track and the last track that carries Recorded_Date.
                    for (const auto track : json(info.out)["media"].toObject()["track"].toArray()) {
                        if (track.toObject()["@type"].toString() == "Video")
                            mediaVideo = track.toObject();
                        if (track.toObject().contains("Recorded_Date"))
                            recorded = track.toObject()["Recorded_Date"].toString();
                    }
                    // mediaInfo reads two-digit years below 25 only as 20xx, so the date is
                    // checked through ExifTool below; here the parts it reads right.
                    EXPECT_TRUE(recorded.endsWith("26-03-01 23:59:58.000")) << recorded.toStdString();
                    EXPECT_EQ(mediaVideo["TimeCode_FirstFrame"].toString(), "01:02:03:04");
                    // 1.778 and 1.333 are 16/9 and 4/3 rounded to three places.
                    EXPECT_EQ(mediaVideo["DisplayAspectRatio"].toString(), wide ? "1.778" : "1.333");

                    const QString raw = dir.filePath(name(c) + QStringLiteral(".dv"));
                    // The DV video is copied unchanged into a raw .dv file, from whose frames
                    // ExifTool reads the recording date.
                    ASSERT_EQ(testsupport::run("ffmpeg", {"-v", "error", "-y", "-i", file, "-map", "0:v", "-c", "copy",
                                                          "-f", "rawvideo", raw})
                                  .exitCode,
                              0);
                    const auto exif = testsupport::run("exiftool", {"-s3", "-DateTimeOriginal", raw});
                    // -s3 prints the bare value, so the whole date, year 2026 included, is
                    // compared.
                    EXPECT_EQ(exif.out.trimmed(), "2026:03:01 23:59:58");
                }
}

TEST(Mkdv, RecordingsAndGapsCarryTheirDatecodesTimecodesAndFrameNumbers)
{
    REQUIRE_TOOL("ffmpeg");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("plan.avi"));
    // Plan: 30 frames from 00:00:00:00, a gap of 5 frames, then 10 frames from 00:10:20:00, making
    // 30 + 5 + 10 = 45 chunks in the video stream.
    const auto made = makeDv({"--type", "1", "--system", "pal", "--audio", "48k16", "--out", file, "--recording",
                              "2004-07-14 10:32:05,00:00:00:00,30", "--gap", "5", "--recording",
                              "2004-07-14 14:30:00,00:10:20:00,10"});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();

    AviOpenResult opened = AviReader::open(file);
    ASSERT_TRUE(opened.reader) << opened.error.toStdString();
    const AviReader &reader = *opened.reader;
    ASSERT_EQ(reader.chunkCount(0), 45u);
    // 144000 bytes is one PAL DV frame; the 12 passed to the readers goes with PAL as the 10 goes
    // with NTSC in the drop-frame test.
    std::vector<uint8_t> frame(144000);
    struct Expect { size_t frame; bool dated; int hour, minute, second; TimecodeRec timecode; };
    // At 25 frames a second, frame 24 is still 00:00:00:24 in datecode second 05, and frame 25
    // moves both on one second. Frames 30 to 34 are the gap, undated, with the timecode running
    // 1:05 to 1:09. Frame 35 starts the second recording at its own date and timecode, reaching
    // frame 9 at frame 44.
    const Expect expects[] = {
        {0, true, 10, 32, 5, {0, 0, 0, 0}},
        {24, true, 10, 32, 5, {0, 0, 0, 24}},
        {25, true, 10, 32, 6, {0, 0, 1, 0}},
        {30, false, 0, 0, 0, {0, 0, 1, 5}},   // the gap goes on counting
        {34, false, 0, 0, 0, {0, 0, 1, 9}},
        {35, true, 14, 30, 0, {0, 10, 20, 0}},
        {44, true, 14, 30, 0, {0, 10, 20, 9}},
    };
    for (const Expect &e : expects) {
        SCOPED_TRACE(e.frame);
        ASSERT_TRUE(reader.readChunk(0, e.frame, frame).ok);
        const auto datecode = dvGetDatecode(frame, 12);
        // A gap frame must carry no datecode at all, not a zero one.
        ASSERT_EQ(datecode.has_value(), e.dated);
        if (e.dated) {
            EXPECT_EQ(*datecode, (DatecodeRec{2004, 7, 14, static_cast<uint8_t>(e.hour),
                                               static_cast<uint8_t>(e.minute), static_cast<uint8_t>(e.second)}));
        }
        EXPECT_EQ(dvGetTimecode(frame, 12), e.timecode);
    }

    // The frame number drawn into each picture survives DV compression.
    const auto gray = testsupport::run("ffmpeg", {"-v", "error", "-i", file, "-f", "rawvideo", "-pix_fmt", "gray", "-"});
    ASSERT_EQ(gray.out.size(), 45 * 720 * 576);
    for (int n = 0; n < 45; ++n)
        EXPECT_EQ(framecode::read(reinterpret_cast<const uint8_t *>(gray.out.constData()) + n * 720 * 576, 720), n);
}

// Drop-frame timecode counts on past the numbers it skips, through a gap too.
TEST(Mkdv, DropFrameTimecodeSkipsTheDroppedNumbers)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("drop.avi"));
    // NTSC drop-frame plan, the semicolon marking drop-frame: 3 frames from 00:00:59;28, a gap of
    // 1800 frames, then 2 frames from 00:09:59;29.
    const auto made = makeDv({"--type", "2", "--system", "ntsc", "--out", file, "--recording",
                              "2004-07-14 10:32:05,00:00:59;28,3", "--gap", "1800", "--recording",
                              "2004-07-14 14:30:00,00:09:59;29,2"});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();

    AviOpenResult opened = AviReader::open(file);
    ASSERT_TRUE(opened.reader) << opened.error.toStdString();
    const AviReader &reader = *opened.reader;
    std::vector<uint8_t> frame(120000);
    // Frames 0 and 1 read ;28 and ;29, and frame 2 leaps to 00:01:00;02. Minute 1 then holds 28 +
    // 59 × 30 = 1798 numbers, so frame 1800 lands past the skipped 00:02:00;00 and ;01 on ;02, and
    // frame 1802 on ;04. The last field is the drop flag.
    const struct { size_t frame; TimecodeRec timecode; } expects[] = {
        {0, {0, 0, 59, 28, true}},
        {2, {0, 1, 0, 2, true}},     // 00:01:00;00 and ;01 are skipped
        {1802, {0, 2, 0, 4, true}},  // and so are 00:02:00;00 and ;01, in the gap
        {1803, {0, 9, 59, 29, true}},
        {1804, {0, 10, 0, 0, true}},  // the tenth minute keeps them
    };
    for (const auto &e : expects) {
        SCOPED_TRACE(e.frame);
        ASSERT_TRUE(reader.readChunk(0, e.frame, frame).ok);
        EXPECT_EQ(dvGetTimecode(frame, 10), e.timecode);
    }
}

// The damage asked for is the damage the frames carry, and only in the frames named.
TEST(Mkdv, DamagedFramesCarryTheStatusesLostSamplesAndMissingPacksAsked)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("worn.avi"));
    // Each --damage names a frame, a kind and, where needed, a count. Frame 1 gets three video
    // statuses, frame 2 has 1620 blocks from the previous frame, frame 3 mixes the -b kinds with
    // error-code and unknown-position, frame 4 loses samples under lost2 and lost1, frame 5 lacks
    // two packs, and frame 0 is left alone.
    const auto made = makeDv({"--type", "1", "--out", file, "--recording", "2004-07-14 10:32:05,00:00:00:00,6",
                              "--damage", "1,previous,10", "--damage", "1,next,20", "--damage", "1,unspecified,30",
                              "--damage", "2,previous,1620", "--damage", "3,error-code,12", "--damage", "3,previous-b,7", "--damage", "3,next-b,8",
                              "--damage", "3,unspecified-b,9", "--damage", "3,unknown-position,11",
                              "--damage", "4,lost2,100", "--damage", "4,lost1,1920", "--damage", "5,no-timecode",
                              "--damage", "5,no-date"});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();

    AviOpenResult opened = AviReader::open(file);
    ASSERT_TRUE(opened.reader) << opened.error.toStdString();
    std::vector<uint8_t> frame(144000);
    std::vector<DvDamage> damages;
    // The plan names no system, and the test reads 144000-byte frames and takes 1620 blocks as the
    // whole picture, which are PAL's sizes; every frame must yield a damage record.
    for (size_t n = 0; n < 6; ++n) {
        ASSERT_TRUE(opened.reader->readChunk(0, n, frame).ok);
        damages.push_back(*dvReadDamage(frame));
    }
    EXPECT_FALSE(damages[0].damaged());
    EXPECT_EQ(damages[1].blocks(VideoBlockStatus::kFromPrevious), 10);
    EXPECT_EQ(damages[1].blocks(VideoBlockStatus::kFromNext), 20);
    EXPECT_EQ(damages[1].blocks(VideoBlockStatus::kUnspecified), 30);
    // 60 = 10 + 20 + 30, the three statuses of frame 1 together.
    EXPECT_EQ(damages[1].damagedBlocks(), 60);
    EXPECT_EQ(damages[2].concealedBlocks(), 1620);
    EXPECT_TRUE(damages[2].wholeVideoConcealed());
    // Only the three -b kinds count as concealed; the 12 error-code and 11 unknown-position blocks
    // are counted apart, and 24 of 1620 blocks leave the picture not wholly concealed.
    EXPECT_EQ(damages[3].concealedBlocks(), 7 + 8 + 9);
    EXPECT_EQ(damages[3].blocks(VideoBlockStatus::kErrorCodeInside), 12);
    EXPECT_EQ(damages[3].blocks(VideoBlockStatus::kUnknownPosition), 11);
    EXPECT_FALSE(damages[3].wholeVideoConcealed());
    // lost1's 1920 lands in the first slot and lost2's 100 in the second, the other slots stay
    // zero, and lost sound adds no damaged video blocks.
    EXPECT_EQ(damages[4].lostSamples, (std::array<int, 4>{1920, 100, 0, 0}));
    EXPECT_EQ(damages[4].damagedBlocks(), 0);
    EXPECT_FALSE(damages[4].wholeSoundLost());
    // Missing packs are named in a fixed wording, timecode before date.
    EXPECT_EQ(missingPacksText(damages[5].missingPacks), "timecode date");

    // Refused: an unknown kind, a frame that is no number, a zero count, a lost slot past the
    // fourth, and more blocks than a frame holds; only a nonzero exit is required.
    for (const char *bad : {"1,scratched,3", "x,previous", "1,previous,0", "1,lost5,3", "1,previous,99999"}) {
        const auto refused = makeDv({"--out", dir.filePath(QStringLiteral("bad.avi")), "--recording",
                                     "2004-07-14 10:32:05,00:00:00:00,3", "--damage", bad});
        EXPECT_NE(refused.exitCode, 0) << bad;
    }
}

TEST(Mkdv, RefusesBadPlansWithAMessage)
{
    // The plans lack a recording or an output, or name 30 February, frame 25 where PAL counts 0 to
    // 24, drop-frame in PAL, a number NTSC drop-frame skips, an unknown system, a negative gap or
    // an unknown type.
    const QStringList bad[] = {
        {"--out", "x.avi"},
        {"--recording", "2004-07-14 10:32:05,00:00:00:00,10"},
        {"--out", "x.avi", "--recording", "2004-02-30 10:32:05,00:00:00:00,10"},
        {"--out", "x.avi", "--recording", "2004-07-14 10:32:05,00:00:00:25,10"},
        {"--out", "x.avi", "--recording", "2004-07-14 10:32:05,00:00:00;10,10"},                    // PAL has no drop frame
        {"--out", "x.avi", "--system", "ntsc", "--recording", "2004-07-14 10:32:05,00:01:00;01,10"},  // a dropped number
        {"--out", "x.avi", "--system", "secam", "--gap", "3"},
        {"--out", "x.avi", "--gap", "-1"},
        {"--out", "x.avi", "--type", "2avs", "--gap", "3"},
    };
    for (const QStringList &args : bad) {
        const auto made = makeDv(args);
        // A refused plan must end with exit code 2 and stderr beginning with the program's name.
        EXPECT_EQ(made.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(made.err.startsWith("morvik-mkdv: ")) << made.err.constData();
    }
}

TEST(Mkdv, SoundInsideType1FramesDecodesToTheSamePcmAsTheType2Stream)
{
    REQUIRE_TOOL("ffmpeg");
    QTemporaryDir dir;
    for (const char *system : {"pal", "ntsc"}) {
        SCOPED_TRACE(system);
        const QString type1 = dir.filePath(QStringLiteral("t1.avi")), type2 = dir.filePath(QStringLiteral("t2.avi"));
        // Both files come from one plan that differs only in type, so their sound must be the same
        // samples; each system overwrites the last pair.
        for (const auto &[type, file] : {std::pair{"1", type1}, std::pair{"2", type2}}) {
            const auto made = makeDv({"--type", type, "--system", system, "--audio", "48k16", "--out", file,
                                      "--recording", "2010-05-01 08:00:00,00:00:00:00,15"});
            ASSERT_EQ(made.exitCode, 0) << made.err.constData();
        }
        // The type 2 sound stream holds exactly the PCM that was put into the frames.
        const QByteArray inserted = testsupport::streamContent(type2, makeFourCC("auds"));
        // An empty result would make the comparison below prove nothing.
        ASSERT_FALSE(inserted.isEmpty());
        // FFmpeg decodes the sound carried inside the type 1 frames to raw signed 16-bit
        // little-endian PCM, so byte equality means the same samples.
        const auto decoded = testsupport::run("ffmpeg", {"-v", "error", "-i", type1, "-map", "0:a:0", "-f", "s16le", "-"});
        ASSERT_EQ(decoded.exitCode, 0) << decoded.err.constData();
        EXPECT_EQ(decoded.out.size(), inserted.size());
        EXPECT_TRUE(decoded.out == inserted);
    }
}

// The input of "Fix the DV type 2": a type 2 file whose DV frames, sound included,
// are an 'iavs' stream, beside a separate 'auds' stream with the same sound.
TEST(Mkdv, Type2IavsKeepsWholeFramesInAnIavsStreamBesideTheSound)
{
    REQUIRE_TOOL("ffprobe");
    REQUIRE_TOOL("mediainfo");
    REQUIRE_TOOL("ffmpeg");
    QTemporaryDir dir;
    constexpr int kFrames = 12;
    for (const char *system : {"pal", "ntsc"}) {
        SCOPED_TRACE(system);
        const bool ntsc = QLatin1String(system) == "ntsc";
        const QString file = dir.filePath(QStringLiteral("iavs_%1.avi").arg(QLatin1String(system)));
        const auto made = makeDv({"--type", "2iavs", "--system", system, "--audio", "48k16", "--out", file,
                                  "--recording", QStringLiteral("2010-05-01 08:00:00,00:00:00:00,%1").arg(kFrames)});
        ASSERT_EQ(made.exitCode, 0) << made.err.constData();

        AviOpenResult opened = AviReader::open(file);
        ASSERT_TRUE(opened.reader) << opened.error.toStdString();
        const AviReader &reader = *opened.reader;
        // Two streams: whole DV frames under 'iavs' with the 'dvsd' handler and DV info, then the
        // separate 'auds' sound.
        ASSERT_EQ(reader.streams().size(), 2u);
        EXPECT_EQ(reader.streams()[0].header.type, makeFourCC("iavs"));
        EXPECT_EQ(reader.streams()[0].header.handler, makeFourCC("dvsd"));
        EXPECT_TRUE(reader.streams()[0].dvInfo.has_value());
        EXPECT_EQ(reader.streams()[1].header.type, makeFourCC("auds"));
        EXPECT_EQ(reader.chunkCount(0), size_t(kFrames));
        // Each chunk is one whole frame: 120000 bytes for NTSC, 144000 for PAL.
        EXPECT_EQ(*reader.chunkSize(0, 0), ntsc ? 120000u : 144000u);

        // FFmpeg takes the DV, picture and sound, from the 'iavs' stream.
        const auto probe = testsupport::run("ffprobe", {"-v", "error", "-count_frames", "-show_streams", "-of", "json",
                                                        file});
        ASSERT_EQ(probe.exitCode, 0) << probe.err.constData();
        QJsonObject video, sound;
        // Streams are picked by codec and type, not by index.
        for (const auto stream : json(probe.out)[QStringLiteral("streams")].toArray()) {
            if (stream.toObject()["codec_name"].toString() == "dvvideo")
                video = stream.toObject();
            if (stream.toObject()["codec_type"].toString() == "audio")
                sound = stream.toObject();
        }
        EXPECT_EQ(video["height"].toInt(), ntsc ? 480 : 576);
        EXPECT_EQ(video["nb_read_frames"].toString().toInt(), kFrames);
        EXPECT_EQ(sound["sample_rate"].toString(), "48000");
        // mediaInfo sees both sounds: the separate stream and the one inside the DV.
        const auto info = testsupport::run("mediainfo", {"--Inform=Audio;%ID%,%MuxingMode%/", file});
        EXPECT_EQ(info.out.trimmed(), "1,/0-0,DV/");

        const QByteArray stored = testsupport::streamContent(file, makeFourCC("auds"));
        ASSERT_FALSE(stored.isEmpty());
        // The first audio stream FFmpeg offers must hold the same bytes as the 'auds' stream.
        const auto decoded = testsupport::run("ffmpeg", {"-v", "error", "-i", file, "-map", "0:a:0", "-f", "s16le", "-"});
        ASSERT_EQ(decoded.exitCode, 0) << decoded.err.constData();
        EXPECT_EQ(decoded.out.size(), stored.size());
        EXPECT_TRUE(decoded.out == stored) << "the 'auds' stream holds another sound than the frames";
    }
}
