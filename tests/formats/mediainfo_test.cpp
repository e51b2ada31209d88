#include "formats/mediainfo.h"

#include "formats/avi/avireader.h"
#include "formats/avi/fourcctext.h"
#include "support/avifixtures.h"
#include "support/rawdvfiles.h"
#include "support/riffbuilder.h"
#include "support/testsupport.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using testsupport::DvAvi;

namespace {

int64_t framesTime(bool ntsc, int64_t frames)
{
    return ntsc ? frames * 10'010'000 / 30 : frames * kDv625.frameTime;
}

// A DV AVI file written by morvik-mkdv; args as it takes them after --out.
QString makeDv(const QTemporaryDir &dir, const QString &name, const QStringList &args = {})
{
    const QString path = dir.filePath(name);
    const QStringList plan = args.contains(QStringLiteral("--recording"))
                                 ? QStringList()
                                 : QStringList{"--recording", "2021-06-05 14:30:00,00:10:00:00,20"};
    const auto run = testsupport::run(testsupport::ourProgram(QStringLiteral("morvik-mkdv")),
                                      QStringList{QStringLiteral("--out"), path} + args + plan);
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    return run.exitCode == 0 ? path : QString();
}

// What `mediainfo` reads in a file: the track of this type as JSON.
QJsonObject mediaInfoTrack(const QString &path, const QString &type)
{
    const auto run = testsupport::run(QStringLiteral("mediainfo"), {QStringLiteral("--Output=JSON"), path});
    const QJsonArray tracks
        = QJsonDocument::fromJson(run.out)[QStringLiteral("media")][QStringLiteral("track")].toArray();
    for (const QJsonValue &track : tracks)
        if (track[QStringLiteral("@type")].toString() == type)
            return track.toObject();
    return {};
}

QByteArray digest(const QString &path)
{
    return QCryptographicHash::hash(testsupport::readWholeFile(path), QCryptographicHash::Sha256);
}

MediaInfo read(const QString &path)
{
    const MediaInfoRead read = readMediaInfo(path);
    EXPECT_TRUE(read.info) << qPrintable(read.error);
    return read.info.value_or(MediaInfo{});
}

// The facts of AVI bytes written to a file.
MediaInfoRead readBytes(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath(QStringLiteral("bytes.avi"));
    EXPECT_TRUE(testsupport::writeWholeFile(path, bytes));
    return readMediaInfo(path);
}

}  // namespace

TEST(ReadMediaInfo, ReadsEveryKindOfDvFileTheGeneratorMakes)
{
    QTemporaryDir dir;
    constexpr int kFrames = 20;
    for (const char *type : {"1", "2", "2iavs"})
        for (bool ntsc : {false, true})
            for (bool wide : {false, true})
                for (const char *audio : {"48k16", "32k12"}) {
                    SCOPED_TRACE(testing::Message() << "type " << type << (ntsc ? " ntsc" : " pal")
                                                    << (wide ? " 16:9 " : " 4:3 ") << audio);
                    const QString path = makeDv(
                        dir, QStringLiteral("%1%2%3%4.avi").arg(type).arg(ntsc).arg(wide).arg(QLatin1String(audio)),
                        {"--type", type, "--system", ntsc ? "ntsc" : "pal", "--aspect", wide ? "16:9" : "4:3",
                         "--audio", audio, "--recording",
                         QStringLiteral("2026-03-01 23:59:58,01:02:03:04,%1").arg(kFrames)});
                    ASSERT_FALSE(path.isEmpty());

                    const MediaInfo info = read(path);
                    EXPECT_TRUE(info.headersWhole);
                    ASSERT_TRUE(info.video);
                    ASSERT_TRUE(info.audio);
                    ASSERT_TRUE(info.dv);
                    const AviDvType expected = QLatin1String(type) == QLatin1String("1") ? AviDvType::Type1
                                             : QLatin1String(type) == QLatin1String("2") ? AviDvType::Type2
                                                                                          : AviDvType::Type2Interleaved;
                    EXPECT_EQ(info.dv->type, expected);
                    EXPECT_EQ(info.dv->system, ntsc ? TvSystem::Ntsc : TvSystem::Pal);
                    EXPECT_EQ(fourCCToText(*info.videoHandler), QStringLiteral("dvsd"));
                    EXPECT_EQ(info.video->width, 720);
                    EXPECT_EQ(info.video->height, ntsc ? 480 : 576);
                    EXPECT_EQ(info.video->compression, avi::kDvsd);
                    EXPECT_EQ(info.video->frameTime, ntsc ? kDv525.frameTime : kDv625.frameTime);
                    EXPECT_EQ(info.video->frameRate, ntsc ? (Ratio{30000, 1001}) : (Ratio{25, 1}));
                    EXPECT_EQ(info.audio->format.samplesPerSec, QLatin1String(audio) == "48k16" ? 48000u : 32000u);
                    EXPECT_EQ(info.audio->format.channels, 2);
                    EXPECT_EQ(info.video->duration, framesTime(ntsc, kFrames));
                    if (expected != AviDvType::Type2)
                        EXPECT_EQ(info.audio->duration, info.video->duration);
                    else
                        EXPECT_NEAR(double(info.audio->duration), double(info.video->duration), 10'000);

                    EXPECT_EQ(info.dv->datecode, *encodeDateTime(2026, 3, 1, 23, 59, 58));
                    EXPECT_EQ(info.dv->timecode, (TimecodeRec{1, 2, 3, 4}));
                    EXPECT_EQ(info.dv->wide, wide);
                    EXPECT_TRUE(info.dv->frameProblem.isEmpty());
                }
}

// A type 1 file of several RIFF chunks has the duration of all of them.
TEST(ReadMediaInfo, ReadsAllRiffChunksOfAnOpenDmlFile)
{
    QTemporaryDir dir;
    const QString path = makeDv(dir, QStringLiteral("odml.avi"),
                                {"--type", "1", "--riff-limit", "1048576", "--recording",
                                 "2019-01-02 03:04:05,00:00:00:00,40"});
    ASSERT_FALSE(path.isEmpty());
    const MediaInfo info = read(path);
    ASSERT_TRUE(info.dv && info.video && info.audio);
    EXPECT_EQ(info.dv->type, AviDvType::Type1);
    EXPECT_EQ(info.video->duration, 40 * kDv625.frameTime);
    EXPECT_EQ(info.audio->duration, 40 * kDv625.frameTime);
}

// The real recordings, against what mediaInfo and FFmpeg read in them.
TEST(ReadMediaInfo, ReadsTheRealRecordingsAsThePeersDo)
{
    REQUIRE_TOOL("mediainfo");
    REQUIRE_TOOL("ffprobe");
    for (const char *name : {"sony_ntsc_type1.avi", "sony_ntsc_type2.avi"}) {
        SCOPED_TRACE(name);
        REQUIRE_SAMPLE(path, QLatin1String(name));
        const QJsonObject general = mediaInfoTrack(path, QStringLiteral("General"));
        const QJsonObject video = mediaInfoTrack(path, QStringLiteral("Video"));
        const QJsonObject audio = mediaInfoTrack(path, QStringLiteral("Audio"));

        const MediaInfo info = read(path);
        ASSERT_TRUE(info.video && info.audio);
        EXPECT_EQ(info.video->width, video["Width"].toString().toInt());
        EXPECT_EQ(info.video->height, video["Height"].toString().toInt());
        EXPECT_EQ(info.audio->format.samplesPerSec, audio["SamplingRate"].toString().toUInt());
        EXPECT_EQ(info.video->duration, 5 * 10'010'000 / 30);
        EXPECT_NEAR(info.video->duration / 1e7, video["Duration"].toString().toDouble(), 0.001);

        // "2024-07-08 19:55:58.000" and "00:00:02;17".
        const QDateTime recorded = QDateTime::fromString(general["Recorded_Date"].toString(), Qt::ISODateWithMs);
        ASSERT_TRUE(recorded.isValid());
        const QDate day = recorded.date();
        const QTime time = recorded.time();
        ASSERT_TRUE(info.dv && info.dv->datecode);
        EXPECT_EQ(*info.dv->datecode, *encodeDateTime(day.year(), day.month(), day.day(), time.hour(), time.minute(),
                                                       time.second()));
        const QStringList timecode = video["TimeCode_FirstFrame"].toString().split(QRegularExpression("[:;]"));
        ASSERT_EQ(timecode.size(), 4);
        ASSERT_TRUE(info.dv->timecode);
        EXPECT_EQ(*info.dv->timecode, (TimecodeRec{uint8_t(timecode[0].toInt()), uint8_t(timecode[1].toInt()),
                                                     uint8_t(timecode[2].toInt()), uint8_t(timecode[3].toInt()),
                                                     video["TimeCode_FirstFrame"].toString().contains(u';')}));
        EXPECT_FALSE(info.dv->wide);
        EXPECT_TRUE(info.headersWhole);
        EXPECT_EQ(fourCCToText(*info.videoHandler), QStringLiteral("dvsd"));
    }
    // ffprobe agrees on the video codec tag of the type 2 file (it reports no tag for iavs).
    REQUIRE_SAMPLE(type2, "sony_ntsc_type2.avi");
    const auto probe = testsupport::run("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                                    "stream=codec_tag_string", "-of", "default=nw=1:nk=1", type2});
    ASSERT_EQ(probe.exitCode, 0) << probe.err.constData();
    EXPECT_EQ(QString::fromLatin1(probe.out).trimmed(), fourCCToText(*read(type2).videoHandler));
}

// Frames that FFmpeg's DV muxer wrote, put into AVI by FFmpeg: 16:9 picture, no sound.
TEST(ReadMediaInfo, ReadsAFileThatFfmpegWrote)
{
    REQUIRE_SAMPLE(raw, "ffmpeg_pal_16x9_2frames.dv");
    REQUIRE_TOOL("ffmpeg");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ffmpeg.avi"));
    const auto made = testsupport::run("ffmpeg", {"-v", "error", "-i", raw, "-c", "copy", path});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();

    const MediaInfo info = read(path);
    EXPECT_TRUE(info.video);
    EXPECT_FALSE(info.audio);
    ASSERT_TRUE(info.dv);
    EXPECT_EQ(info.dv->type, AviDvType::Type2);
    EXPECT_EQ(info.video->duration, 2 * kDv625.frameTime);
    EXPECT_TRUE(info.dv->wide);
    EXPECT_EQ(info.dv->datecode, *encodeDateTime(1970, 1, 1));
    EXPECT_EQ(info.dv->timecode, TimecodeRec{});
}

// Files that are no AVI, or lost their headers, are refused with a sentence that
// says why; a file cut in its media data is read up to its last whole frame. None
// of them is ever written to.
TEST(ReadMediaInfo, RefusesDamagedFilesAndWritesIntoNone)
{
    QTemporaryDir dir;
    const QString good = makeDv(dir, QStringLiteral("good.avi"));
    ASSERT_FALSE(good.isEmpty());
    const QByteArray bytes = testsupport::readWholeFile(good);

    struct Case {
        const char *name;
        QByteArray bytes;
        bool readable;
        const char *error;
    };
    const Case cases[] = {
        {"cut.avi", bytes.left(bytes.size() / 2), true, ""},
        {"headers.avi", bytes.left(300), false, "The AVI file ends before its media data."},
        {"text.avi", QByteArray("not a video\n"), false, "The file is no AVI file and no DV file."},
        {"empty.avi", QByteArray(), false, "The file is empty."},
        {"wave.avi", QByteArray("RIFF\x04\0\0\0WAVE", 12), false, "The file is a RIFF file but no AVI file."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QLatin1String(c.name));
        ASSERT_TRUE(testsupport::writeWholeFile(path, c.bytes));
        const MediaInfoRead read = readMediaInfo(path);
        EXPECT_EQ(read.info.has_value(), c.readable);
        EXPECT_EQ(read.error, QLatin1String(c.error));
        EXPECT_EQ(testsupport::readWholeFile(path), c.bytes);
        if (c.readable) {
            ASSERT_TRUE(read.info->video);
            EXPECT_GT(read.info->video->duration, 0);
            EXPECT_LT(read.info->video->duration, 20 * kDv625.frameTime);
            // Cut short: its first RIFF chunk claims more than the file holds.
            EXPECT_FALSE(read.info->headersWhole);
        }
    }
    const MediaInfoRead absent = readMediaInfo(dir.filePath(QStringLiteral("absent.avi")));
    EXPECT_FALSE(absent.info);
    EXPECT_TRUE(absent.error.startsWith(QStringLiteral("The file cannot be opened: "))) << qPrintable(absent.error);

    const QByteArray before = digest(good);
    EXPECT_EQ(read(good).video->duration, 20 * kDv625.frameTime);
    EXPECT_EQ(digest(good), before);
}

// A stream without frames, or whose first frame is no whole DV frame, tells no
// datecode, and says why.
TEST(ReadMediaInfo, AStreamWithoutAWholeFirstFrameTellsNoValuesAndSaysWhy)
{
    QTemporaryDir dir;
    const QString dated = makeDv(dir, QStringLiteral("dated.avi"), {"--aspect", "16:9"});
    ASSERT_FALSE(dated.isEmpty());
    const QByteArray bytes = testsupport::readWholeFile(dated);
    const qsizetype movi = bytes.indexOf("movi");
    ASSERT_GT(movi, 0);
    // And a whole frame whose packs were blanked.
    QByteArray blank = bytes;
    blank.replace(movi + 4 + 8, 144000, QByteArray(144000, '\xFF'));

    EXPECT_TRUE(read(dated).dv->datecode);
    struct Case {
        const char *name;
        QByteArray bytes;
        const char *problem;
    } cases[] = {
        // The same headers, cut just after the list type of the movi list.
        {"empty", bytes.left(movi + 4), "The DV stream holds no frame."},
        {"blank", blank, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const MediaInfoRead read = readBytes(dir, c.bytes);
        ASSERT_TRUE(read.info && read.info->dv);
        const DvFacts &dv = *read.info->dv;
        EXPECT_FALSE(dv.datecode);
        EXPECT_FALSE(dv.timecode);
        // The 16:9 of the file read before does not stay.
        EXPECT_FALSE(dv.wide);
        EXPECT_EQ(dv.frameProblem, QLatin1String(c.problem));
    }
    EXPECT_EQ(readBytes(dir, bytes.left(movi + 4)).info->video->duration, 0);

    // An index that names a first chunk of another size than a DV frame.
    const DvAvi fixture = testsupport::buildDvAvi({.type = 2, .frames = 2});
    const MediaInfoRead odd = readBytes(dir, fixture.bytes);
    ASSERT_TRUE(odd.info && odd.info->dv);
    EXPECT_TRUE(odd.info->dv->frameProblem.startsWith(QStringLiteral("The first DV frame is damaged: it holds ")))
        << qPrintable(odd.info->dv->frameProblem);
}

// The headers are whole where the first RIFF chunk and every chunk in it fit in the
// file; the handler is that of the first video stream.
TEST(ReadMediaInfo, TellsWholeHeadersAndTheHandlerOfTheFirstVideoStream)
{
    QTemporaryDir dir;
    using testsupport::buildDvAvi;
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        const MediaInfoRead cdvc = readBytes(dir, buildDvAvi({.type = type, .handler = "CDVC"}).bytes);
        ASSERT_TRUE(cdvc.info);
        EXPECT_TRUE(cdvc.info->headersWhole);
        EXPECT_EQ(fourCCToText(*cdvc.info->videoHandler), QStringLiteral("CDVC"));
    }

    // Cut inside the last AVIX chunk: the first RIFF chunk is whole.
    const DvAvi odml = buildDvAvi({.type = 2, .avixChunks = 2});
    EXPECT_TRUE(readBytes(dir, odml.bytes.left(odml.moviPositions.back() + 10)).info->headersWhole);

    const DvAvi avi = buildDvAvi({.type = 2});
    const qsizetype hdrlSize = 16;  // size field of the hdrl LIST
    const qsizetype moviSize = avi.moviPositions.front() - 8;
    struct Case {
        const char *what;
        qsizetype offset;
        uint32_t size;
        bool whole;
        const char *refusal = nullptr;  // why the file is not read at all
    } cases[] = {
        {"as written", 0, 0, true},
        {"RIFF past the file", 4, 0xFFFFFFF0u, false},
        {"RIFF one byte too long", 4, static_cast<uint32_t>(avi.bytes.size() - 7), false},
        {"movi past the RIFF", moviSize, 0x7FFFFFFFu, false},
        {"hdrl past the RIFF", hdrlSize, 0xFFFFFFFFu, false},
        // The video's strh takes in its strf: the picture stream has no format.
        {"strh past the file", avi.streamHeaderData[0] - 4, 0xFFFFFFFFu, true,
         "The video stream cannot be read: its format holds no picture description."},
        {"strl past the hdrl", avi.streamHeaderData[0] - 16, 0xFFFFFFFFu, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = avi.bytes;
        if (c.offset > 0)
            testsupport::putLE32(bytes, c.offset, c.size);
        const MediaInfoRead read = readBytes(dir, bytes);
        if (c.refusal)
            EXPECT_EQ(read.error, QString::fromUtf8(c.refusal));
        else if (read.info)
            EXPECT_EQ(read.info->headersWhole, c.whole);
        else
            EXPECT_FALSE(c.whole) << qPrintable(read.error);
    }
}

// A picture stream whose header is missing, gives no frame rate or an impossible one,
// or an impossible picture size, is refused with the reason before anything is
// computed with it: the file is no sound file of no frames.
TEST(ReadMediaInfo, RefusesImpossiblePictureHeadersSayingWhy)
{
    QTemporaryDir dir;
    const DvAvi type2 = testsupport::buildDvAvi({.type = 2, .frames = 2});
    const DvAvi type1 = testsupport::buildDvAvi({.type = 1, .frames = 2});
    const auto patched = [](const DvAvi &avi, qsizetype offset, uint32_t value, qsizetype offset2 = -1,
                             uint32_t value2 = 0) {
        QByteArray bytes = avi.bytes;
        testsupport::putLE32(bytes, offset, value);
        if (offset2 >= 0)
            testsupport::putLE32(bytes, offset2, value2);
        return bytes;
    };
    const qsizetype header = type2.streamHeaderData[0];
    const qsizetype format = type2.streamFormatData[0];
    const struct {
        const char *name;
        QByteArray bytes;
        const char *reason;
    } cases[] = {
        {"scale 0", patched(type2, header + 20, 0), "its header gives no frame rate (rate 30000 over scale 0)"},
        {"rate 0", patched(type2, header + 24, 0), "its header gives no frame rate (rate 0 over scale 1001)"},
        {"interleaved rate 0", patched(type1, type1.streamHeaderData[0] + 24, 0),
         "its header gives no frame rate (rate 0 over scale 1001)"},
        {"rate 0xFFFFFFFF", patched(type2, header + 24, 0xFFFFFFFF),
         "its header gives 4.29068e+06 frames a second (rate 4294967295 over scale 1001), which no video has"},
        {"a frame in two hours", patched(type2, header + 20, 7200, header + 24, 1),
         "its header gives 0.000138889 frames a second (rate 1 over scale 7200), which no video has"},
        {"header of size 0", patched(type2, header - 4, 0), "the header of stream 0 holds 0 of its 56 bytes"},
        {"width 0x80000000", patched(type2, format + 4, 0x80000000), "its picture would be -2147483648 x 480 pixels"},
        {"width 0", patched(type2, format + 4, 0), "its picture would be 0 x 480 pixels"},
        {"height 0", patched(type2, format + 8, 0), "its picture would be 720 x 0 pixels"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const MediaInfoRead read = readBytes(dir, c.bytes);
        EXPECT_FALSE(read.info);
        EXPECT_EQ(read.error, QStringLiteral("The video stream cannot be read: %1.").arg(QString::fromUtf8(c.reason)));
    }
    // The same streams, whole, are read.
    EXPECT_TRUE(readBytes(dir, type2.bytes).info);
    EXPECT_TRUE(readBytes(dir, type1.bytes).info);
}

// A raw DV file holds what an AVI of type 1 holds, one interleaved stream: its facts are
// that AVI's but for the container; a partial last frame is a file cut short by one frame.
TEST(ReadMediaInfo, ARawDvFileGivesTheFactsOfTheType1AviOfItsFrames)
{
    REQUIRE_TOOL("ffmpeg");
    for (const char *system : {"pal", "ntsc"}) {
        SCOPED_TRACE(system);
        QTemporaryDir dir;
        const QString avi = makeDv(dir, QStringLiteral("tape.avi"),
                                   {"--type", "1", "--system", system, "--aspect", "16:9", "--audio", "32k12"});
        const QString raw = dir.filePath(QStringLiteral("tape.dv"));
        ASSERT_TRUE(testsupport::writeRawDv(testsupport::RawDvWriter::FfmpegCopy, avi, raw));
        MediaInfo expected = read(avi);
        expected.container = ContainerKind::RawDv;
        EXPECT_EQ(read(raw), expected);

        const QByteArray bytes = testsupport::readWholeFile(raw);
        ASSERT_TRUE(testsupport::writeWholeFile(raw, bytes + bytes.left(1000)));
        const MediaInfo cut = read(raw);
        EXPECT_TRUE(cut.headersWhole);
        EXPECT_EQ(cut.cutShort, (FrameShortfall{20, 21}));
        EXPECT_EQ(cut.video, expected.video);
    }
}
