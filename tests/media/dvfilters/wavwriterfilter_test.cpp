/*
 * Tests the WAV writer filter: the header it builds for a given format block and data size, whole
 * files written through a source, WAV writer and file writer graph, dated Broadcast Wave output, a
 * failing write, and the input's type check. Where the external tools are installed, files are
 * read back with ffprobe and ffmpeg, a Python chunk reader, sox and mediainfo, so the checks do
 * not rest on the writer's own reading. WavGraph connects the chain in its constructor and records
 * success, which each test asserts before running. buildHeader is called directly with
 * parameterized sizes.
 */
#include "media/writersources.h"

#include "media/dvfilters/wavwriterfilter.h"
#include "media/stock/filewriter.h"
#include "media/graph/mediatype.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The header fields a reader checks, in file order.
struct HeaderCase {
    // Length of the fmt chunk body; left() truncates the 18-byte block to 16 for the shorter case.
    int formatBytes;
    uint32_t dataSize;
    // Bytes before the samples: 12 for RIFF, size and WAVE, 8 for the fmt chunk header,
    // formatBytes, and 8 for the data chunk header.
    int headerSize;
    // Header size minus 8 plus dataSize: 46 - 8 + 1920000 = 1920038.
    uint32_t riffSize;
    // Offset of the data tag: 20 + formatBytes.
    int dataTagAt;
};

class WaveHeader : public testing::TestWithParam<HeaderCase> {};

TEST_P(WaveHeader, SizesFollowTheFormatBlock)
{
    const HeaderCase c = GetParam();
    const QByteArray format = buildWaveFormatEx({1, 2, 48000, 192000, 4, 16, 0}).left(c.formatBytes);
    const QByteArray header = WavWriterFilter::buildHeader(format, c.dataSize);
    ASSERT_EQ(header.size(), c.headerSize);
    // readLE32 takes unsigned bytes, so the header is viewed as uint8_t.
    const auto *p = reinterpret_cast<const uint8_t *>(header.constData());
    EXPECT_EQ(header.left(4), "RIFF");
    EXPECT_EQ(readLE32(p + 4), c.riffSize);
    EXPECT_EQ(header.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(readLE32(p + 16), static_cast<uint32_t>(c.formatBytes));
    EXPECT_EQ(header.mid(20, c.formatBytes), format);
    EXPECT_EQ(header.mid(c.dataTagAt, 4), "data");
    EXPECT_EQ(readLE32(p + c.dataTagAt + 4), c.dataSize);
}

// 1920000 is 48000 frames a second × 4 bytes × 10 s. With no data the RIFF size still counts the
// header: 46 - 8 = 38.
INSTANTIATE_TEST_SUITE_P(Sizes, WaveHeader,
                         testing::Values(HeaderCase{18, 1920000, 46, 1920038, 38},  // 10 s of 48 kHz stereo
                                         HeaderCase{16, 1000, 44, 1036, 36},
                                         HeaderCase{18, 0, 46, 38, 38}));

// source → WAV writer → file writer.
struct WavGraph {
    WavGraph(const QString &path, std::vector<TimedBuffer> chunks, MediaType type = pcmType(48000, 2))
        : source(std::move(type), std::move(chunks))
    {
        writer.setFileName(path);
        writer.setMode(true);
        graph.addFilter(source, QStringLiteral("source"));
        graph.addFilter(wave, QString::fromLatin1(WavWriterFilter::kGraphName));
        graph.addFilter(writer, QStringLiteral("destination"));
        // The WAV writer's output goes straight into the file writer, which stores the bytes under
        // path.
        connected = graph.connectPins(source.outputPin(), wave.inputPin()) && graph.connectPins(wave.outputPin(), writer.inputPin());
    }

    FilterGraph graph;
    ListSource source;
    WavWriterFilter wave;
    FileWriter writer;
    bool connected = false;
};

// What FFmpeg makes of the file: "rate channels samples", the samples counted by
// decoding the whole file.
std::string probeWave(const QString &path)
{
    // default=nw=1:nk=1 prints bare values one per line, so simplified() turns them into "rate
    // channels".
    const auto probe = testsupport::run(
        QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                                    QStringLiteral("stream=sample_rate,channels"), QStringLiteral("-of"),
                                    QStringLiteral("default=nw=1:nk=1"), path});
    // Decoding to raw s16le on standard output gives 2 bytes per sample per channel, so bytes / 2
    // / channels is the number of sample frames.
    const auto decoded = testsupport::run(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"),
                                                                     QStringLiteral("-i"), path, QStringLiteral("-f"),
                                                                     QStringLiteral("s16le"), QStringLiteral("-")});
    // A failed tool returns its error text instead, which the caller's string compare then shows.
    if (probe.exitCode != 0 || decoded.exitCode != 0)
        return "ffprobe/ffmpeg failed: " + probe.err.toStdString() + decoded.err.toStdString();
    const QStringList fields = QString::fromUtf8(probe.out).simplified().split(QLatin1Char(' '));
    // Output other than two fields gives 0 channels and a count of -1, so the compare fails
    // visibly.
    const int channels = fields.size() == 2 ? fields[1].toInt() : 0;
    const qsizetype samples = channels > 0 ? decoded.out.size() / 2 / channels : -1;
    return QStringLiteral("%1 %2").arg(fields.join(QLatin1Char(' '))).arg(samples).toStdString();
}

TEST(WaveDest, WritesAWavFileThatFfprobeReads)
{
    REQUIRE_TOOL("ffprobe");
    REQUIRE_TOOL("ffmpeg");
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("sound.wav"));
    WavGraph g(path, pcmList(48000, 48000, 1920));
    ASSERT_TRUE(g.connected);
    const auto completion = runToCompletion(g.graph);
    ASSERT_TRUE(completion);
    EXPECT_EQ(completion->result, GraphCompletion::Result::Complete) << completion->message.toStdString();
    // dataSize counts sample bytes only: 48000 × 4.
    EXPECT_EQ(g.wave.dataSize(), 48000u * 4);
    EXPECT_EQ(probeWave(path), "48000 2 48000");
    const QByteArray bytes = testsupport::readWholeFile(path);
    // An 18-byte format block gives the 46-byte header, so the samples start at offset 46.
    ASSERT_EQ(bytes.size(), 46 + 48000 * 4);
    const Buffer expected = tonePcm(0, 48000);
    // The samples in the file are compared byte for byte with tonePcm(0, 48000).
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), reinterpret_cast<const uint8_t *>(bytes.constData()) + 46));
}

TEST(WaveDest, AStopInTheMiddleLeavesAValidFile)
{
    REQUIRE_TOOL("ffprobe");
    REQUIRE_TOOL("ffmpeg");
    QTemporaryDir dir;
    // 0 stops before any data, 7 after seven chunks; both must still read as valid files.
    for (const int chunks : {0, 7}) {
        const QString path = QDir(dir.path()).filePath(QStringLiteral("stopped%1.wav").arg(chunks));
        WavGraph g(path, pcmList(32000, 32000 * 10, 1280, 1), pcmType(32000, 1));
        ASSERT_TRUE(g.connected);
        // The source stops delivering after the given number of chunks, so the stop falls at a
        // known point.
        g.source.holdAfter(chunks);
        const auto completion = runAndStopAt(g.graph, {&g.source}, chunks);
        ASSERT_TRUE(completion);
        EXPECT_EQ(completion->result, GraphCompletion::Result::StoppedEarly);
        // The sizes in the header must match the data written before the stop: exactly chunks ×
        // 1280 mono sample frames.
        EXPECT_EQ(probeWave(path), QStringLiteral("32000 1 %1").arg(chunks * 1280).toStdString()) << chunks;
        // 7 × 1280 × 2 = 17920 bytes of 16-bit mono samples after the 46-byte header; 0 chunks
        // leaves the header alone.
        EXPECT_EQ(QFile(path).size(), 46 + chunks * 1280 * 2);
    }
}

// Reads a WAV file's chunks as a Broadcast Wave reader would (EBU Tech 3285 layout),
// independently of our writer: the chunk ids in order, then the bext fields and the
// LIST/INFO creation date, one "name=value" a line.
constexpr char kReadBext[] = R"(
import struct, sys
data = open(sys.argv[1], 'rb').read()
assert data[:4] == b'RIFF' and data[8:12] == b'WAVE', 'no WAVE file'
assert struct.unpack('<I', data[4:8])[0] == len(data) - 8, 'RIFF size'
at, ids, out = 12, [], {}
while at + 8 <= len(data):
    cid, size = data[at:at + 4].decode('ascii'), struct.unpack('<I', data[at + 4:at + 8])[0]
    body = data[at + 8:at + 8 + size]
    ids.append(cid)
    if cid == 'bext':
        (desc, orig, ref, date, time, tref, version, umid, reserved) = struct.unpack('<256s32s32s10s8sQH64s190s', body[:602])
        text = lambda b: b.rstrip(b'\0').decode('utf-8')
        out.update(description=text(desc), originator=text(orig), reference=text(ref), date=text(date),
                   time=text(time), time_reference=tref, version=version,
                   zeroed=umid == bytes(64) and reserved == bytes(190), history=text(body[602:]))
    if cid == 'LIST' and body[:4] == b'INFO':
        sub = 4
        while sub + 8 <= len(body):
            sid, ssize = body[sub:sub + 4].decode('ascii'), struct.unpack('<I', body[sub + 4:sub + 8])[0]
            out['info_' + sid] = body[sub + 8:sub + 8 + ssize].rstrip(b'\0').decode('ascii')
            sub += 8 + ssize + ssize % 2
    at += 8 + size + size % 2
print('chunks=' + ' '.join(ids))
for k, v in out.items():
    print('%s=%s' % (k, v))
)";

QStringList bextFields(const QString &path)
{
    // python3 -c runs the reader with the path as sys.argv[1].
    const auto read = testsupport::run(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(kReadBext), path});
    if (read.exitCode != 0)
        return {QStringLiteral("python3 failed: ") + QString::fromUtf8(read.err)};
    // One entry per printed line; on success the chunks line comes first.
    return QString::fromUtf8(read.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Given the first frame's date, the file carries it in a bext chunk and a LIST/INFO date
// that a Broadcast Wave reader finds, and ordinary readers still play the same sound.
TEST(WaveDest, TheOriginDatesTheFileForBroadcastWaveReaders)
{
    REQUIRE_TOOL("python3");
    REQUIRE_TOOL("ffprobe");
    REQUIRE_TOOL("ffmpeg");
    REQUIRE_TOOL("sox");
    REQUIRE_TOOL("mediainfo");
    QTemporaryDir dir;
    const struct {
        int rate;
        QString description;
        const char *kept;            // the description as read back
        const char *timeReference;  // samples since midnight
    } cases[] = {
        {48000, QStringLiteral("Sound of the DV video tape.avi"), "Sound of the DV video tape.avi", "1820400000"},
        // A long name is cut at 256 bytes, never inside a character.
        {32000, QStringLiteral("Sound of ") + QString(150, QChar(0xE9)), nullptr, "1213600000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rate);
        const QString path = QDir(dir.path()).filePath(QStringLiteral("dated%1.wav").arg(c.rate));
        WavGraph g(path, pcmList(c.rate, c.rate, c.rate / 25), pcmType(c.rate, 2));
        ASSERT_TRUE(g.connected);
        // 10:32:05 is 37925 s after midnight, so the time reference is 37925 × 48000 = 1820400000
        // or 37925 × 32000 = 1213600000 samples.
        g.wave.setOrigin(WavOrigin{c.description, *encodeDateTime(2004, 7, 14, 10, 32, 5)});
        const auto completion = runToCompletion(g.graph);
        ASSERT_TRUE(completion);
        EXPECT_EQ(completion->result, GraphCompletion::Result::Complete) << completion->message.toStdString();

        // é takes 2 bytes in UTF-8: 9 bytes of prefix plus 123 × 2 = 255 fits in 256, while a
        // 124th would need 257.
        const QString kept = c.kept ? QString::fromUtf8(c.kept) : QStringLiteral("Sound of ") + QString(123, QChar(0xE9));
        // The bext chunk sits between fmt and data; the unused umid and reserved fields are zero,
        // reference and history empty, and ICRD holds the date alone.
        EXPECT_EQ(bextFields(path),
                  QStringList({"chunks=fmt  bext LIST data", "description=" + kept, "originator=Morvik", "reference=",
                               "date=2004-07-14", "time=10:32:05", QStringLiteral("time_reference=") + c.timeReference,
                               "version=1", "zeroed=True", "history=", "info_ICRD=2004-07-14"}));
        EXPECT_EQ(probeWave(path), QStringLiteral("%1 2 %1").arg(c.rate).toStdString());
        const auto sox = testsupport::run(QStringLiteral("sox"), {QStringLiteral("--i"), QStringLiteral("-s"), path});
        // sox -s prints the sample count, which must still be one second's worth with the extra
        // chunks present.
        EXPECT_EQ(sox.out.trimmed().toInt(), c.rate) << sox.err.constData();
        const auto media = testsupport::run(QStringLiteral("mediainfo"),
                                            {QStringLiteral("--Inform=General;%Encoded_Date%|%Recorded_Date%"), path});
        // mediainfo reports the encoded date with its time and the recorded date alone.
        EXPECT_EQ(media.out.trimmed(), "2004-07-14 10:32:05|2004-07-14");
    }
    // Without an origin the header stays the plain one.
    const QString plain = QDir(dir.path()).filePath(QStringLiteral("plain.wav"));
    WavGraph g(plain, pcmList(48000, 4800, 1920));
    ASSERT_TRUE(g.connected);
    ASSERT_TRUE(runToCompletion(g.graph));
    EXPECT_EQ(bextFields(plain), QStringList({"chunks=fmt  data"}));
}

TEST(WaveDest, AFailedWriteIsReportedAndNotCounted)
{
    QTemporaryDir dir;
    // The folder does not exist, so the file cannot be opened.
    const QString path = QDir(dir.path()).filePath(QStringLiteral("missing folder/sound.wav"));
    WavGraph g(path, pcmList(48000, 48000, 1920));
    ASSERT_TRUE(g.connected);
    const auto completion = runToCompletion(g.graph);
    ASSERT_TRUE(completion);
    EXPECT_EQ(completion->result, GraphCompletion::Result::Error);
    EXPECT_FALSE(completion->message.isEmpty());
    // Bytes not written are not added to the data size, and nothing is created in the temporary
    // directory.
    EXPECT_EQ(g.wave.dataSize(), 0u);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST(WaveDest, TakesOnlyWaveFormats)
{
    FilterGraph graph;
    ListSource video(dvVideoType(), {});
    ListSource sound(pcmType(44100, 2), {});
    WavWriterFilter wave;
    graph.addFilter(video);
    graph.addFilter(sound);
    graph.addFilter(wave);
    // A DV video type is refused by the input; PCM is taken.
    EXPECT_FALSE(graph.connectPins(video.outputPin(), wave.inputPin()));
    EXPECT_TRUE(graph.connectPins(sound.outputPin(), wave.inputPin()));
    EXPECT_EQ(wave.outputPin().name(), QStringLiteral("Out"));
    EXPECT_EQ(wave.inputPin().name(), QStringLiteral("In"));
}

}  // namespace
