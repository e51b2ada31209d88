/*
 * Tests the DV AVI writer end to end: each test writes a file through writeAvi or an AviWriter,
 * reads it back with AviReader, and most also check the result with ffprobe and mediainfo. The
 * helpers turn byte arrays into spans, build stamped video frames and per-frame PCM chunks, and
 * pull one stream's chunks out of that per-frame layout. That lets what was written be compared
 * chunk by chunk with what is read. Each test runs in the fixture's own temporary folder, whose
 * listing also shows whether any stray file was left behind.
 */
#include "formats/avi/aviwriter.h"

#include "formats/avi/avireader.h"
#include "formats/avitestsupport.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace avitest;

namespace {

// 48,000 samples a second over 25 frames a second is 1,920 samples per frame, and each stereo
// 16-bit sample takes 4 bytes, so 7,680 bytes of PCM go with each PAL frame.
constexpr uint32_t kPalAudioBytes = 1920 * 4;  // 48 kHz stereo, one 25 frames/s frame

// Views the array's bytes without copying them, so the span is valid only while that array lives
// unchanged.
ByteSpan bytes(const QByteArray &bytes) { return {reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size())}; }

// Runs ffprobe on the file and keeps only its JSON "streams" array, one entry per stream in file
// order.
QJsonArray probeStreams(const QString &path) { return ffprobe(path).value(QStringLiteral("streams")).toArray(); }

// Converts any JSON value to text through QVariant, so a number such as a width of 720 compares as
// "720". An absent key gives an empty string, which the AudioCount check relies on.
QString field(const QJsonValue &object, const char *key) { return object.toObject().value(QLatin1String(key)).toVariant().toString(); }

// Reads every chunk of a stream and compares it with what was written.
void expectChunks(const AviReader &reader, int stream, const std::vector<QByteArray> &expected)
{
    // A fatal assertion in this helper returns from the helper only; the failure is still recorded
    // and the calling test goes on.
    ASSERT_EQ(reader.chunkCount(stream), expected.size()) << "stream " << stream;
    // Sized by the largest chunk of the stream so every readChunk call has room; only the first
    // read.size bytes are compared.
    std::vector<uint8_t> buffer(reader.maxChunkSize(stream));
    for (size_t n = 0; n < expected.size(); ++n) {
        const AviChunkResult read = reader.readChunk(stream, n, buffer);
        ASSERT_TRUE(read.ok) << qPrintable(read.error);
        ASSERT_EQ(QByteArray(reinterpret_cast<const char *>(buffer.data()), qsizetype(read.size)), expected[n])
            << "stream " << stream << " chunk " << n;
    }
}

// Builds count frames by cycling through source. With two source frames and count 4 the sources
// used are 0, 1, 0, 1, each passed to stampedFrame with its own index 0 to 3.
std::vector<QByteArray> stamped(const std::vector<QByteArray> &source, int count)
{
    std::vector<QByteArray> frames;
    for (int n = 0; n < count; ++n)
        frames.push_back(stampedFrame(source[size_t(n) % source.size()], uint32_t(n)));
    return frames;
}

// Lays the sound out frame first: sound[n][s] is the chunk of stream s that goes with frame n,
// made by syntheticPcm from the byte count, n and s. With zero streams each frame gets an empty
// list.
std::vector<std::vector<QByteArray>> soundChunks(int frames, int streams, size_t bytes)
{
    std::vector<std::vector<QByteArray>> sound(static_cast<size_t>(frames));
    for (int n = 0; n < frames; ++n) {
        for (int s = 0; s < streams; ++s)
            sound[size_t(n)].push_back(syntheticPcm(bytes, uint32_t(n), s));
    }
    return sound;
}

// Gathers the given stream's chunk from every frame in order, the sequence the reader should
// return for that stream. Every frame must hold more than stream chunks.
std::vector<QByteArray> column(const std::vector<std::vector<QByteArray>> &sound, int stream)
{
    std::vector<QByteArray> column;
    for (const auto &frame : sound)
        column.push_back(frame[size_t(stream)]);
    return column;
}

// Each test gets a fresh temporary folder that is removed with the fixture.
class AviWriterTest : public ::testing::Test {
protected:
    QString pathOf(const QString &name) const { return dir.filePath(name); }
    // Lists hidden files as well, so a temporary file with a dot name would also break the checks
    // that only the destination is left.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    QTemporaryDir dir;
};

}  // namespace

// A type 1 file is read as a single iavs stream whose format block is the DvInfo block alone,
// while ffprobe's DV demuxer still finds the sound inside the frames.
TEST_F(AviWriterTest, Type1FileOfRealNtscFramesIsReadByEveryone)
{
    REQUIRE_SAMPLE(dv, "sony_ntsc_32k12_4ch.dv");
    REQUIRE_TOOL("ffprobe");
    REQUIRE_TOOL("mediainfo");
    const std::vector<QByteArray> frames = dvFrames(dv);
    ASSERT_EQ(frames.size(), 5u);
    AviWriterSettings settings;
    settings.type = AviDvType::Type1;
    settings.ntsc = true;
    const QString path = pathOf(QStringLiteral("type1.avi"));
    const AviWriteResult written = writeAvi(path, settings, frames);
    ASSERT_TRUE(written.ok) << qPrintable(written.error);

    auto opened = AviReader::open(path);
    ASSERT_TRUE(opened.reader) << qPrintable(opened.error);
    const AviReader &reader = *opened.reader;
    ASSERT_EQ(reader.streams().size(), 1u);
    const AviStream &stream = reader.streams()[0];
    EXPECT_EQ(stream.header.type, avi::kIavs);
    EXPECT_EQ(stream.header.handler, avi::kDvsd);
    // NTSC timing is written as scale 1001 over rate 30000, which is 29.97 frames a second and
    // which ffprobe reports as 30000/1001.
    EXPECT_EQ(stream.header.scale, 1001u);
    EXPECT_EQ(stream.header.rate, 30000u);
    EXPECT_EQ(stream.header.length, 5u);
    EXPECT_EQ(stream.formatSize, DvInfo::kSize);
    // The DvInfo block must equal the one derived from the first frame.
    EXPECT_EQ(stream.dvInfo, dvInfoFromFrame(bytes(frames[0])));
    EXPECT_EQ(reader.mainHeader().totalFrames, 5u);
    EXPECT_EQ(reader.mainHeader().width, 720u);
    EXPECT_EQ(reader.mainHeader().height, 480u);
    // With a single RIFF chunk the OpenDML total and the main header both count all five frames.
    EXPECT_EQ(reader.odmlTotalFrames(), 5u);
    EXPECT_EQ(reader.indexSource(), AviIndexSource::OpenDml);
    EXPECT_FALSE(reader.damaged());
    // 0.1668333 s is 1,668,333 in units of 100 ns, the unit this duration is given in.
    EXPECT_EQ(reader.streamDuration(0), 1668333);  // 5 × 1001/30000 s
    expectChunks(reader, 0, frames);

    const QJsonArray streams = probeStreams(path);
    ASSERT_EQ(streams.size(), 3);  // the DV demuxer shows both sound pairs
    EXPECT_EQ(field(streams[0], "codec_name"), "dvvideo");
    EXPECT_EQ(field(streams[0], "width"), "720");
    EXPECT_EQ(field(streams[0], "height"), "480");
    EXPECT_EQ(field(streams[0], "r_frame_rate"), "30000/1001");
    EXPECT_EQ(field(streams[0], "nb_read_frames"), "5");
    EXPECT_EQ(field(streams[1], "codec_type"), "audio");
    EXPECT_EQ(field(streams[1], "sample_rate"), "32000");

    // mediainfo must still find the format, the frame count and the sample's recording date
    // through the AVI wrapper.
    const QJsonObject info = mediaInfo(path);
    EXPECT_EQ(field(mediaInfoTrack(info, QStringLiteral("General")), "Format"), "AVI");
    EXPECT_EQ(field(mediaInfoTrack(info, QStringLiteral("Video")), "Format"), "DV");
    EXPECT_EQ(field(mediaInfoTrack(info, QStringLiteral("Video")), "FrameCount"), "5");
    EXPECT_EQ(field(mediaInfoTrack(info, QStringLiteral("General")), "Recorded_Date"), "2024-07-08 19:55:58.000");
}

// One file is written for each sound stream count from 0 to 2, each under its own name, from the
// same four stamped PAL frames.
TEST_F(AviWriterTest, Type2FilesWithZeroOneOrTwoSoundStreams)
{
    REQUIRE_SAMPLE(dv, "ffmpeg_pal_16x9_2frames.dv");
    REQUIRE_TOOL("ffprobe");
    REQUIRE_TOOL("mediainfo");
    const std::vector<QByteArray> frames = stamped(dvFrames(dv), 4);
    for (int soundStreams = 0; soundStreams <= 2; ++soundStreams) {
        SCOPED_TRACE(soundStreams);
        AviWriterSettings settings;
        settings.type = AviDvType::Type2;
        for (int s = 0; s < soundStreams; ++s)
            settings.audio.push_back({48000, 2});
        const auto sound = soundChunks(4, soundStreams, kPalAudioBytes);
        const QString path = pathOf(QStringLiteral("type2_%1.avi").arg(soundStreams));
        const AviWriteResult written = writeAvi(path, settings, frames, sound);
        ASSERT_TRUE(written.ok) << qPrintable(written.error);

        auto opened = AviReader::open(path);
        ASSERT_TRUE(opened.reader) << qPrintable(opened.error);
        const AviReader &reader = *opened.reader;
        // Streams come video first, then the sound streams in the order of settings.audio.
        ASSERT_EQ(reader.streams().size(), size_t(1 + soundStreams));
        const AviStream &video = reader.streams()[0];
        EXPECT_EQ(video.header.type, avi::kVids);
        EXPECT_EQ(video.header.handler, avi::kDvsd);
        EXPECT_EQ(video.header.rate, 25u);
        EXPECT_EQ(video.header.scale, 1u);
        ASSERT_TRUE(video.bitmap);
        EXPECT_EQ(video.bitmap->compression, avi::kDvsd);
        EXPECT_EQ(video.bitmap->width, 720);
        EXPECT_EQ(video.bitmap->height, 576);
        // A type 2 video stream is a vids stream whose format block is a bitmap header followed by
        // the DvInfo block.
        EXPECT_EQ(video.formatSize, avi::BitmapInfoHeader::kSize + DvInfo::kSize);
        EXPECT_EQ(video.dvInfo, dvInfoFromFrame(bytes(frames[0])));
        expectChunks(reader, 0, frames);
        for (int s = 0; s < soundStreams; ++s) {
            const AviStream &audio = reader.streams()[size_t(1 + s)];
            EXPECT_EQ(audio.header.type, avi::kAuds);
            ASSERT_TRUE(audio.wave);
            EXPECT_EQ(audio.wave->formatTag, avi::kWaveFormatPcm);
            EXPECT_EQ(audio.wave->channels, 2);
            EXPECT_EQ(audio.wave->samplesPerSec, 48000u);
            EXPECT_EQ(audio.wave->bitsPerSample, 16);
            // The audio length counts samples, not bytes: four frames of 1,920 samples each give
            // 7,680.
            EXPECT_EQ(audio.header.length, 4u * 1920);
            // 4 frames at 25 a second and 7,680 samples at 48 kHz both last 0.16 s, so sound and
            // video durations must match.
            EXPECT_EQ(reader.streamDuration(1 + s), reader.streamDuration(0));
            expectChunks(reader, 1 + s, column(sound, s));
        }

        const QJsonArray streams = probeStreams(path);
        ASSERT_EQ(streams.size(), 1 + soundStreams);
        EXPECT_EQ(field(streams[0], "codec_name"), "dvvideo");
        EXPECT_EQ(field(streams[0], "codec_tag_string"), "dvsd");
        EXPECT_EQ(field(streams[0], "width"), "720");
        EXPECT_EQ(field(streams[0], "height"), "576");
        EXPECT_EQ(field(streams[0], "r_frame_rate"), "25/1");
        EXPECT_EQ(field(streams[0], "nb_read_frames"), "4");
        for (int s = 1; s <= soundStreams; ++s) {
            EXPECT_EQ(field(streams[s], "codec_name"), "pcm_s16le");
            EXPECT_EQ(field(streams[s], "sample_rate"), "48000");
            EXPECT_EQ(field(streams[s], "channels"), "2");
            EXPECT_EQ(field(streams[s], "nb_frames"), "7680");  // samples
        }
        const QJsonObject info = mediaInfo(path);
        EXPECT_EQ(field(mediaInfoTrack(info, QStringLiteral("Video")), "Format"), "DV");
        EXPECT_EQ(field(mediaInfoTrack(info, QStringLiteral("Video")), "FrameCount"), "4");
        // mediainfo leaves out AudioCount when there is no sound, and field turns the absent key
        // into an empty string.
        EXPECT_EQ(field(mediaInfoTrack(info, QStringLiteral("General")), "AudioCount"),
                  soundStreams ? QString::number(soundStreams) : QString());
    }
}

// Limits of 1,000,000 bytes force the writer to start further AVIX RIFF chunks. 30 PAL frames of
// 144,000 bytes are 4,320,000 bytes and 30 NTSC frames of 120,000 bytes are 3,600,000, so either
// case needs at least four RIFF chunks.
TEST_F(AviWriterTest, SmallRiffLimitGivesSeveralAvixChunksReadWhole)
{
    REQUIRE_SAMPLE(dv, "ffmpeg_pal_16x9_2frames.dv");
    REQUIRE_SAMPLE(ntscDv, "sony_ntsc_32k12_4ch.dv");
    REQUIRE_TOOL("ffprobe");
    REQUIRE_TOOL("mediainfo");
    struct Case {
        AviDvType type;
        QString source;
        bool ntsc;
    } cases[] = {{AviDvType::Type2, dv, false}, {AviDvType::Type1, ntscDv, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type == AviDvType::Type1 ? "type 1" : "type 2");
        const std::vector<QByteArray> frames = stamped(dvFrames(c.source), 30);
        AviWriterSettings settings;
        settings.type = c.type;
        settings.ntsc = c.ntsc;
        if (c.type == AviDvType::Type2)
            settings.audio.push_back({48000, 2});
        // The first RIFF chunk gets the same limit as the later AVIX chunks here.
        settings.firstRiffLimit = 1'000'000;
        settings.riffLimit = 1'000'000;
        // Type 1 carries no separate sound streams, so only type 2 gets one 48 kHz chunk per
        // frame.
        const auto sound = soundChunks(30, c.type == AviDvType::Type2 ? 1 : 0, kPalAudioBytes);
        // Both cases write under the same name; the second write replaces the first file.
        const QString path = pathOf(QStringLiteral("multi.avi"));
        const AviWriteResult written = writeAvi(path, settings, frames, sound);
        ASSERT_TRUE(written.ok) << qPrintable(written.error);

        auto opened = AviReader::open(path);
        ASSERT_TRUE(opened.reader) << qPrintable(opened.error);
        const AviReader &reader = *opened.reader;
        EXPECT_GE(reader.riffCount(), 4);
        EXPECT_EQ(reader.indexSource(), AviIndexSource::OpenDml);
        EXPECT_FALSE(reader.damaged());
        // The OpenDML total and the video stream length count all 30 frames across every RIFF
        // chunk, unlike the main header.
        EXPECT_EQ(reader.odmlTotalFrames(), 30u);
        EXPECT_EQ(reader.streams()[0].header.length, 30u);
        EXPECT_LT(reader.mainHeader().totalFrames, 30u);  // frames of the first RIFF chunk only
        EXPECT_GT(reader.mainHeader().totalFrames, 0u);
        expectChunks(reader, 0, frames);
        if (c.type == AviDvType::Type2)
            expectChunks(reader, 1, column(sound, 0));

        // Every RIFF chunk keeps within the limit.
        const QByteArray bytes = testsupport::readWholeFile(path);
        // Walks the top-level chunks by their 8-byte headers, a four-character id then a
        // little-endian size, stepping over each body. The loop stops once fewer than 8 bytes are
        // left.
        for (qsizetype at = 0; at + 8 <= bytes.size();) {
            const uint32_t size = readLE32(reinterpret_cast<const uint8_t *>(bytes.constData()) + at + 4);
            // The size word leaves out its 8-byte header, so header plus body must stay within
            // 1,000,000.
            EXPECT_LE(size + 8u, 1'000'000u);
            at += 8 + qsizetype(size);
        }

        const QJsonArray streams = probeStreams(path);
        ASSERT_FALSE(streams.isEmpty());
        EXPECT_EQ(field(streams[0], "codec_name"), "dvvideo");
        EXPECT_EQ(field(streams[0], "nb_read_frames"), "30");
        const QJsonObject info = mediaInfo(path);
        EXPECT_EQ(field(mediaInfoTrack(info, QStringLiteral("Video")), "FrameCount"), "30");
    }
}

// INFO texts can be given in the settings or set with setInfo until the first frame is written.
// After that setInfo returns false and the text does not reach the file.
TEST_F(AviWriterTest, InfoTextsAreWrittenAndVisibleToPeers)
{
    REQUIRE_SAMPLE(dv, "ffmpeg_pal_16x9_2frames.dv");
    REQUIRE_TOOL("ffprobe");
    const QString note = QStringLiteral("Datecode overwritten with 2004-07-14 10:32:05 by Morvik at 14/07/2004 é");
    AviWriterSettings settings;
    // ISFT is shown by ffprobe as the "software" tag and by mediainfo as Encoded_Application.
    settings.info.push_back({makeFourCC("ISFT"), QStringLiteral("Morvik")});
    AviCreateResult created = AviWriter::create(pathOf(QStringLiteral("info.avi")), settings);
    ASSERT_TRUE(created.writer) << qPrintable(created.error);
    EXPECT_TRUE(created.writer->setInfo(makeFourCC("IQNR"), note));
    const std::vector<QByteArray> frames = dvFrames(dv);
    ASSERT_TRUE(created.writer->writeFrame(bytes(frames[0])).ok);
    EXPECT_FALSE(created.writer->setInfo(makeFourCC("ICMT"), QStringLiteral("too late")));
    ASSERT_TRUE(created.writer->close().ok);

    auto opened = AviReader::open(pathOf(QStringLiteral("info.avi")));
    ASSERT_TRUE(opened.reader) << qPrintable(opened.error);
    EXPECT_EQ(opened.reader->infoText(makeFourCC("IQNR")), note);
    EXPECT_EQ(opened.reader->infoText(makeFourCC("ISFT")), QStringLiteral("Morvik"));
    EXPECT_FALSE(opened.reader->infoText(makeFourCC("ICMT")));

    const QJsonObject tags = ffprobe(pathOf(QStringLiteral("info.avi")))
                                 .value(QStringLiteral("format")).toObject().value(QStringLiteral("tags")).toObject();
    // ffprobe returns the whole note, its non-ASCII letter included.
    EXPECT_EQ(tags.value(QStringLiteral("IQNR")).toString(), note);
    EXPECT_EQ(tags.value(QStringLiteral("software")).toString(), QStringLiteral("Morvik"));
    // mediaInfo reads INFO texts as Latin-1; the ASCII part must come through.
    const QJsonObject general = mediaInfoTrack(mediaInfo(pathOf(QStringLiteral("info.avi"))), QStringLiteral("General"));
    EXPECT_TRUE(general.value(QStringLiteral("extra")).toObject().value(QStringLiteral("IQNR")).toString().startsWith(
        QStringLiteral("Datecode overwritten with 2004-07-14 10:32:05 by Morvik")))
        << qPrintable(QJsonDocument(general).toJson());
    EXPECT_EQ(field(general, "Encoded_Application"), "Morvik");
}

// The writer fills a temporary file, and only close puts it in place of the destination.
// Discarding the writer or destroying it without close leaves an existing file of that name
// untouched.
TEST_F(AviWriterTest, DestinationIsReplacedOnlyOnClose)
{
    REQUIRE_SAMPLE(dv, "ffmpeg_pal_16x9_2frames.dv");
    REQUIRE_TOOL("ffprobe");
    const std::vector<QByteArray> frames = stamped(dvFrames(dv), 10);
    const QString destination = pathOf(QStringLiteral("out.avi"));
    // An existing file at the destination shows whether a write replaced it.
    const QByteArray previous("an older file of the same name");
    ASSERT_TRUE(testsupport::writeWholeFile(destination, previous));

    {  // Discard: no trace, the old file intact.
        AviCreateResult created = AviWriter::create(destination, {});
        ASSERT_TRUE(created.writer);
        ASSERT_TRUE(created.writer->writeFrame(bytes(frames[0])).ok);
        // The file being written has no name in the folder yet, but can be opened.
        EXPECT_EQ(entries(), QStringList{QStringLiteral("out.avi")});
        EXPECT_TRUE(QFileInfo::exists(created.writer->temporaryPath()));
        created.writer->discard();
        EXPECT_EQ(entries(), QStringList{QStringLiteral("out.avi")});
        EXPECT_EQ(testsupport::readWholeFile(destination), previous);
    }
    {  // Destroyed without Close: the same.
        // The writer goes out of scope at the closing brace with neither close nor discard called.
        AviCreateResult created = AviWriter::create(destination, {});
        ASSERT_TRUE(created.writer->writeFrame(bytes(frames[0])).ok);
    }
    EXPECT_EQ(entries(), QStringList{QStringLiteral("out.avi")});
    EXPECT_EQ(testsupport::readWholeFile(destination), previous);

    // A run stopped after 3 of its 10 frames still closes into a playable file.
    AviCreateResult created = AviWriter::create(destination, {});
    for (int n = 0; n < 3; ++n)
        ASSERT_TRUE(created.writer->writeFrame(bytes(frames[size_t(n)])).ok);
    // Before close the destination still holds the old bytes, even though three frames were
    // written.
    EXPECT_EQ(testsupport::readWholeFile(destination), previous);
    const AviWriteResult closed = created.writer->close();
    ASSERT_TRUE(closed.ok) << qPrintable(closed.error);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("out.avi")});
    // After close the writer refuses further frames.
    EXPECT_FALSE(created.writer->writeFrame(bytes(frames[3])).ok);
    const QJsonArray streams = probeStreams(destination);
    ASSERT_EQ(streams.size(), 1);
    // Only the three frames written before close are in the file.
    EXPECT_EQ(field(streams[0], "nb_read_frames"), "3");
}

// A file with a sound stream and no frames still closes into an AVI file with both streams
// declared and no chunks, and ffprobe opens it without error.
TEST_F(AviWriterTest, FileWithoutFramesIsStillAnAviFile)
{
    REQUIRE_TOOL("ffprobe");
    AviWriterSettings settings;
    settings.audio.push_back({32000, 2});
    const QString path = pathOf(QStringLiteral("empty.avi"));
    ASSERT_TRUE(writeAvi(path, settings, {}).ok);
    auto opened = AviReader::open(path);
    ASSERT_TRUE(opened.reader) << qPrintable(opened.error);
    EXPECT_EQ(opened.reader->streams().size(), 2u);
    EXPECT_EQ(opened.reader->chunkCount(0), 0u);
    EXPECT_FALSE(opened.reader->damaged());
    // With -v error ffprobe prints only errors and exits with 0 when it can read the file.
    const auto probe = testsupport::run(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), path});
    EXPECT_EQ(probe.exitCode, 0) << probe.err.constData();
}

// Settings the writer cannot honour are refused by create with an error message and no file. A
// writer then refuses frames that do not fit its settings without spoiling what it has already
// written.
TEST_F(AviWriterTest, RefusesWhatItCannotWrite)
{
    AviWriterSettings type1WithSound;
    type1WithSound.type = AviDvType::Type1;
    type1WithSound.audio.push_back({48000, 2});
    AviWriterSettings threeStreams;
    threeStreams.audio.assign(3, AviAudioFormat{48000, 2});
    AviWriterSettings silentRate;
    silentRate.audio.push_back({0, 2});
    // Each of the three settings is refused before any file is made, as the empty folder listing
    // below shows.
    for (const AviWriterSettings &settings : {type1WithSound, threeStreams, silentRate}) {
        const AviCreateResult created = AviWriter::create(pathOf(QStringLiteral("x.avi")), settings);
        EXPECT_FALSE(created.writer);
        EXPECT_FALSE(created.error.isEmpty());
    }
    // A destination in a folder that does not exist is refused as well.
    EXPECT_FALSE(AviWriter::create(pathOf(QStringLiteral("no/such/folder/x.avi")), {}).writer);
    EXPECT_TRUE(entries().isEmpty());

    AviWriterSettings settings;
    settings.audio.push_back({48000, 2});
    AviCreateResult created = AviWriter::create(pathOf(QStringLiteral("x.avi")), settings);
    ASSERT_TRUE(created.writer);
    // Synthetic frames of the PAL and NTSC DV frame sizes, 144,000 and 120,000 bytes.
    const QByteArray pal = syntheticFrame(144000, 0);
    const QByteArray ntsc = syntheticFrame(120000, 0);
    const QByteArray halfSample(7, '\0');
    // One span per sound stream. An empty span writes a frame with no sound chunk for that stream,
    // while the 7-byte chunk is not a whole number of 4-byte stereo 16-bit samples.
    const ByteSpan none[] = {ByteSpan()};
    const ByteSpan odd[] = {bytes(halfSample)};
    EXPECT_FALSE(created.writer->writeFrame(bytes(ntsc), none).ok);  // a 525/60 frame in a 625/50 file
    EXPECT_FALSE(created.writer->writeFrame(bytes(pal)).ok);         // one sound chunk per stream is due
    EXPECT_FALSE(created.writer->writeFrame(bytes(pal), odd).ok);
    // Refused frames leave the file as it was: still good for a valid frame and a close.
    EXPECT_TRUE(created.writer->writeFrame(bytes(pal), none).ok);
    ASSERT_TRUE(created.writer->close().ok);
    auto opened = AviReader::open(pathOf(QStringLiteral("x.avi")));
    ASSERT_TRUE(opened.reader);
    // Only the accepted frame was written, and its empty sound span added no chunk to stream 1.
    EXPECT_EQ(opened.reader->chunkCount(0), 1u);
    EXPECT_EQ(opened.reader->chunkCount(1), 0u);
}
