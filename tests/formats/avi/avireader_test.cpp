/*
 * Exercises AviReader against real DV captures, damaged copies of them, writer output and small
 * hand-built RIFF structures. Helpers in the anonymous namespace build chunks and lists in memory.
 * The fixture writes each byte array to a temporary file, because AviReader::open takes only a
 * path. Most tests open a file and check the chunk count per stream. They then compare each
 * chunk's bytes against a reference: frames from a raw DV file, the same chunk read from an
 * undamaged copy, or the data that was handed to the writer.
 */
#include "formats/avi/avireader.h"

#include "formats/avitestsupport.h"
#include "support/testsupport.h"

#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

using namespace avitest;

namespace {

// Sizes the buffer from chunkSize, falling back to 0 when the stream or index is out of range,
// then reads into it. Failure yields an empty array, so a failed read never compares equal to real
// data. A caller that needs the error text passes result.
QByteArray chunkBytes(const AviReader &reader, int stream, size_t n, AviChunkResult *result = nullptr)
{
    std::vector<uint8_t> buffer(reader.chunkSize(stream, n).value_or(0));
    const AviChunkResult read = reader.readChunk(stream, n, buffer);
    if (result)
        *result = read;
    return read.ok ? QByteArray(reinterpret_cast<const char *>(buffer.data()), qsizetype(read.size)) : QByteArray();
}

// Writes in place without growing the array, so at + 4 must not exceed bytes.size().
void putLE32(QByteArray &bytes, qsizetype at, uint32_t value)
{
    writeLE32(reinterpret_cast<uint8_t *>(bytes.data()) + at, value);
}

// Builds small RIFF structures for the hostile cases.
QByteArray chunk(const char *id, const QByteArray &data)
{
    QByteArray chunk(id, 4);
    chunk.resize(8);
    putLE32(chunk, 4, uint32_t(data.size()));
    chunk += data;
    // An odd-sized payload gets one pad byte so the next chunk starts on an even offset, while the
    // size field keeps the unpadded length. For example, a 3-byte payload gives an 8 + 3 + 1 = 12
    // byte chunk whose size field reads 3.
    if (data.size() & 1)
        chunk += '\0';
    return chunk;
}
// A list is a chunk whose payload begins with its four-character type, for example LIST/movi or
// RIFF/AVI.
QByteArray list(const char *id, const char *type, const QByteArray &body) { return chunk(id, QByteArray(type, 4) + body); }

QByteArray streamList(const char *type)
{
    // A 56-byte stream header with only the type, scale 1 and rate 25 set, so the stream runs at
    // 25 units per second. The 40 zero bytes of strf match the size of a bitmap format.
    QByteArray strh(56, '\0');
    strh.replace(0, 4, type);
    putLE32(strh, 20, 1);   // scale
    putLE32(strh, 24, 25);  // rate
    return list("LIST", "strl", chunk("strh", strh) + chunk("strf", QByteArray(40, '\0')));
}

QByteArray minimalAvi(const QByteArray &streamLists, const QByteArray &movi, const QByteArray &extra = {})
{
    // The main header stays all zero; extra lands between hdrl and movi, which is where the INFO
    // tests place their lists.
    const QByteArray hdrl = list("LIST", "hdrl", chunk("avih", QByteArray(56, '\0')) + streamLists);
    return list("RIFF", "AVI ", hdrl + extra + list("LIST", "movi", movi));
}

class AviReaderTest : public ::testing::Test {
protected:
    // Uses EXPECT rather than ASSERT so the path is still returned when the write fails. Cases
    // that reuse one name overwrite the previous file.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(testsupport::writeWholeFile(path, bytes));
        return path;
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(AviReaderTest, RealType1SampleGivesItsFramesThroughTheOpenDmlIndex)
{
    REQUIRE_SAMPLE(avi, "sony_ntsc_type1.avi");
    REQUIRE_SAMPLE(dv, "sony_ntsc_32k12_4ch.dv");
    const std::vector<QByteArray> frames = dvFrames(dv);
    ASSERT_EQ(frames.size(), 5u);
    auto opened = AviReader::open(avi);
    ASSERT_TRUE(opened.reader) << qPrintable(opened.error);
    const AviReader &reader = *opened.reader;

    // The type 1 sample has one interleaved DV stream, so the frames can only be reached through
    // the OpenDML super index. idx1 is not involved.
    EXPECT_EQ(reader.mainHeader().microSecPerFrame, 33366u);
    EXPECT_EQ(reader.mainHeader().totalFrames, 5u);
    EXPECT_EQ(reader.mainHeader().streams, 1u);
    EXPECT_EQ(reader.mainHeader().suggestedBufferSize, 120008u);
    EXPECT_EQ(reader.odmlTotalFrames(), 5u);
    EXPECT_EQ(reader.riffCount(), 1);
    EXPECT_EQ(reader.indexSource(), AviIndexSource::OpenDml);
    EXPECT_FALSE(reader.damaged());
    ASSERT_EQ(reader.streams().size(), 1u);
    const AviStream &stream = reader.streams()[0];
    EXPECT_EQ(stream.header.type, avi::kIavs);
    EXPECT_EQ(stream.header.handler, avi::kDvsd);
    EXPECT_EQ(stream.header.scale, 1001u);
    EXPECT_EQ(stream.header.rate, 30000u);
    EXPECT_EQ(stream.header.length, 5u);
    EXPECT_EQ(stream.header.suggestedBufferSize, 120008u);
    EXPECT_EQ(stream.rawHeader[0], 'i');
    EXPECT_TRUE(stream.hasSuperIndex);
    ASSERT_TRUE(stream.dvInfo);
    EXPECT_EQ(stream.dvInfo->aauxSrc, 0xc0c000c0u);  // the constants this capture program writes
    EXPECT_EQ(stream.dvInfo->vauxSrc, 0xff80ffffu);
    EXPECT_EQ(stream.dvInfo->vauxCtl, 0xfffcc83fu);
    EXPECT_FALSE(stream.bitmap);
    EXPECT_FALSE(stream.wave);
    // Durations come back in 100 ns units: 5 frames × 1001/30000 s = 0.16683 s, which gives
    // 1668333.
    EXPECT_EQ(reader.streamDuration(0), 1668333);
    ASSERT_EQ(reader.chunkCount(0), 5u);
    for (size_t n = 0; n < 5; ++n)
        EXPECT_EQ(chunkBytes(reader, 0, n), frames[n]) << "frame " << n;
    // A stream index past the end gives no chunks, and a chunk index past the end gives no size,
    // instead of either failing.
    EXPECT_EQ(reader.chunkCount(1), 0u);
    EXPECT_FALSE(reader.chunkSize(0, 5));
}

TEST_F(AviReaderTest, RealType2SampleGivesVideoAndSoundThroughIdx1)
{
    REQUIRE_SAMPLE(avi, "sony_ntsc_type2.avi");
    REQUIRE_SAMPLE(dv, "sony_ntsc_32k12_4ch.dv");
    const std::vector<QByteArray> frames = dvFrames(dv);
    auto opened = AviReader::open(avi);
    ASSERT_TRUE(opened.reader) << qPrintable(opened.error);
    const AviReader &reader = *opened.reader;

    EXPECT_EQ(reader.indexSource(), AviIndexSource::Idx1);
    EXPECT_FALSE(reader.odmlTotalFrames());
    ASSERT_EQ(reader.streams().size(), 2u);
    // findStream returns the position of the first stream of the given type, or -1 when no stream
    // has it.
    EXPECT_EQ(reader.findStream(avi::kVids), 0);
    EXPECT_EQ(reader.findStream(avi::kAuds), 1);
    EXPECT_EQ(reader.findStream(avi::kIavs), -1);
    const AviStream &video = reader.streams()[0];
    EXPECT_EQ(video.header.handler, avi::kDvsd);
    ASSERT_TRUE(video.bitmap);
    EXPECT_EQ(video.bitmap->width, 720);
    EXPECT_EQ(video.bitmap->height, 480);
    EXPECT_EQ(video.bitmap->compression, avi::kDvsd);
    EXPECT_EQ(video.bitmap->sizeImage, 120000u);
    EXPECT_FALSE(video.dvInfo);  // a 40-byte format carries none
    const AviStream &audio = reader.streams()[1];
    ASSERT_TRUE(audio.wave);
    EXPECT_EQ(audio.wave->channels, 2);
    EXPECT_EQ(audio.wave->samplesPerSec, 32000u);
    EXPECT_EQ(audio.wave->bitsPerSample, 16);
    EXPECT_EQ(audio.wave->blockAlign, 4);
    EXPECT_EQ(audio.header.scale, 4u);
    EXPECT_EQ(audio.header.rate, 128000u);
    EXPECT_EQ(audio.header.length, 5339u);

    ASSERT_EQ(reader.chunkCount(0), 5u);
    for (size_t n = 0; n < 5; ++n)
        EXPECT_EQ(chunkBytes(reader, 0, n), frames[n]) << "frame " << n;
    // Each sound chunk is a whole number of 4-byte blocks: 4272 = 1068 blocks and 4268 = 1067
    // blocks. Summed, they give 5339 blocks.
    const uint32_t soundSizes[] = {4272, 4272, 4268, 4272, 4272};
    ASSERT_EQ(reader.chunkCount(1), 5u);
    for (size_t n = 0; n < 5; ++n)
        EXPECT_EQ(reader.chunkSize(1, n), soundSizes[n]);
    // Stream bytes equal length × blockAlign: 5339 × 4 = 21356.
    EXPECT_EQ(reader.streamBytes(1), 5339u * 4);
    // scale 4 and rate 128000 give 32000 blocks per second, and 5339 / 32000 s = 1668437 in 100 ns
    // units, truncated.
    EXPECT_EQ(reader.streamDuration(1), 1668437);  // 5339 samples at 32 kHz
    EXPECT_EQ(reader.maxChunkSize(1), 4272u);
}

// Damaged copies of the real type 2 sample. Chunk headers: sound at 0x200,
// 0x1e780, 0x3cd00, 0x5b27c, 0x797fc; video at 0x12b8, 0x1f838, 0x3ddb4, 0x5c334,
// 0x7a8b4; idx1 at 0x97d7c (its first real entry at 0x97d94).
TEST_F(AviReaderTest, DamagedFilesAreReadUpToTheirLastWholeChunk)
{
    REQUIRE_SAMPLE(avi, "sony_ntsc_type2.avi");
    const QByteArray original = testsupport::readWholeFile(avi);
    ASSERT_EQ(original.size(), 622132);
    auto whole = AviReader::open(avi);
    ASSERT_TRUE(whole.reader);

    // opens says whether AviReader::open must succeed. videoChunks and soundChunks are the counts
    // it must then report for streams 0 and 1.
    struct Case {
        const char *name;
        std::function<void(QByteArray &)> damage;
        bool opens;
        size_t videoChunks;
        size_t soundChunks;
    } cases[] = {
        {"cut in the header", [](QByteArray &b) { b.truncate(0x100); }, false, 0, 0},
        {"cut before the movi list", [](QByteArray &b) { b.truncate(0x1f4); }, false, 0, 0},
        {"cut in the third sound chunk", [](QByteArray &b) { b.truncate(0x3cd00 + 100); }, true, 2, 2},
        {"cut in the third frame", [](QByteArray &b) { b.truncate(0x3ddb4 + 8 + 5000); }, true, 2, 3},
        {"cut in the index", [](QByteArray &b) { b.truncate(0x97d7c + 8 + 50); }, true, 5, 5},
        {"index lost", [](QByteArray &b) { b.truncate(0x97d7c); }, true, 5, 5},
        {"RIFF size past the end", [](QByteArray &b) { putLE32(b, 4, 0x7ffffff0); }, true, 5, 5},
        {"movi size past the end", [](QByteArray &b) { putLE32(b, 0x1f8, 0xfffffff0); }, true, 5, 5},
        {"frame size past the end, no index",
         [](QByteArray &b) {
             // With idx1 gone the reader has to walk movi. The third frame's header then claims
             // far more bytes than exist, so that walk stops before it. By then the third sound
             // chunk, at 0x3cd00, has already been seen, which is why the case expects 2 frames
             // and 3 sound chunks.
             b.truncate(0x97d7c);
             putLE32(b, 0x3ddb4 + 4, 0x7ffffff0);
         },
         true, 2, 3},
        {"index entry past the end", [](QByteArray &b) { putLE32(b, 0x97d94 + 16 * 3 + 8, 0x7ffffff0); }, true, 5, 5},
        {"index entry size past the end", [](QByteArray &b) { putLE32(b, 0x97d94 + 16 * 5 + 12, 0xfffffff0); }, true, 5, 5},
        {"absurd stream count", [](QByteArray &b) { putLE32(b, 0x20 + 24, 0xffffffff); }, true, 5, 5},
        {"stream format larger than its list", [](QByteArray &b) { putLE32(b, 0x124, 0xffffff00); }, true, 5, 5},
        {"header list larger than the file", [](QByteArray &b) { putLE32(b, 0x10, 0xfffffff0); }, false, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = original;
        c.damage(bytes);
        auto opened = AviReader::open(write(QStringLiteral("damaged.avi"), bytes));
        if (!c.opens) {
            EXPECT_FALSE(opened.reader);
            EXPECT_FALSE(opened.error.isEmpty());
            continue;
        }
        ASSERT_TRUE(opened.reader) << qPrintable(opened.error);
        const AviReader &reader = *opened.reader;
        // Files that keep every frame may or may not be flagged damaged; any file that lost frames
        // must be flagged.
        EXPECT_TRUE(reader.damaged() || c.videoChunks == 5);
        ASSERT_EQ(reader.streams().size(), 2u);
        ASSERT_EQ(reader.chunkCount(0), c.videoChunks);
        ASSERT_EQ(reader.chunkCount(1), c.soundChunks);
        // The frames the headers promise are told only of a file that lacks some.
        const size_t wholeFrames = whole.reader->chunkCount(0);
        // promisedFrames reports the header's frame count only when fewer chunks were found; it
        // must equal what the whole file yields.
        EXPECT_EQ(reader.promisedFrames(0),
                  c.videoChunks < wholeFrames ? std::optional<uint64_t>(wholeFrames) : std::nullopt);
        for (int stream = 0; stream < 2; ++stream) {
            for (size_t n = 0; n < reader.chunkCount(stream); ++n) {
                AviChunkResult read;
                // Each chunk that survives must match the same chunk of the undamaged file byte
                // for byte, even if it was found by scanning rather than by idx1.
                EXPECT_EQ(chunkBytes(reader, stream, n, &read), chunkBytes(*whole.reader, stream, n))
                    << "stream " << stream << " chunk " << n << ": " << qPrintable(read.error);
            }
        }
    }
}

TEST_F(AviReaderTest, IndexThatPointsElsewhereGivesAClearFailureForThatChunk)
{
    REQUIRE_SAMPLE(avi, "sony_ntsc_type2.avi");
    QByteArray bytes = testsupport::readWholeFile(avi);
    // idx1 entries are 16 bytes: id, flags, offset, size. Real entries alternate sound and video,
    // so entry 3 is the second frame, and + 8 reaches its offset field.
    const qsizetype secondFrameOffset = 0x97d94 + 16 * 3 + 8;
    // Shifting that offset by 1000 points the entry into the middle of other data. The file must
    // still open, with only this one chunk failing to read.
    putLE32(bytes, secondFrameOffset, readLE32(reinterpret_cast<const uint8_t *>(bytes.constData()) + secondFrameOffset) + 1000);
    auto opened = AviReader::open(write(QStringLiteral("lying.avi"), bytes));
    ASSERT_TRUE(opened.reader);
    ASSERT_EQ(opened.reader->chunkCount(0), 5u);
    AviChunkResult read;
    EXPECT_TRUE(chunkBytes(*opened.reader, 0, 1, &read).isEmpty());
    EXPECT_FALSE(read.ok);
    EXPECT_FALSE(read.error.isEmpty());
    EXPECT_FALSE(chunkBytes(*opened.reader, 0, 2).isEmpty());

    // A 100-byte buffer is smaller than any frame, so even chunk 0 must fail. Index 5 and streams
    // 7 and -1 are out of range.
    std::vector<uint8_t> small(100);
    EXPECT_FALSE(opened.reader->readChunk(0, 0, small).ok);
    EXPECT_FALSE(opened.reader->readChunk(0, 5, small).ok);
    EXPECT_FALSE(opened.reader->readChunk(7, 0, small).ok);
    EXPECT_FALSE(opened.reader->readChunk(-1, 0, small).ok);
}

TEST_F(AviReaderTest, Idx1OffsetsFromTheStartOfTheFileAreRecognised)
{
    REQUIRE_SAMPLE(avi, "sony_ntsc_type2.avi");
    QByteArray bytes = testsupport::readWholeFile(avi);
    // Offset of the movi type code. Adding it to every idx1 offset turns movi-relative offsets
    // into file-relative ones.
    const qsizetype moviCode = 0x1fc;
    // Starts at the first entry after the idx1 header (0x97d7c + 8) and rewrites every 16-byte
    // entry up to the end of the file. This includes the one before the first real entry.
    for (qsizetype entry = 0x97d84; entry + 16 <= bytes.size(); entry += 16) {
        const uint32_t offset = readLE32(reinterpret_cast<const uint8_t *>(bytes.constData()) + entry + 8);
        putLE32(bytes, entry + 8, offset + moviCode);
    }
    auto absolute = AviReader::open(write(QStringLiteral("absolute.avi"), bytes));
    auto relative = AviReader::open(avi);
    ASSERT_TRUE(absolute.reader && relative.reader);
    // Both offset bases must be accepted without marking the file damaged; the chunks must match
    // the unmodified file.
    EXPECT_EQ(absolute.reader->indexSource(), AviIndexSource::Idx1);
    EXPECT_FALSE(absolute.reader->damaged());
    for (int stream = 0; stream < 2; ++stream) {
        ASSERT_EQ(absolute.reader->chunkCount(stream), 5u);
        for (size_t n = 0; n < 5; ++n) {
            AviChunkResult read;
            EXPECT_EQ(chunkBytes(*absolute.reader, stream, n, &read), chunkBytes(*relative.reader, stream, n))
                << qPrintable(read.error);
        }
    }
}

// Damaged OpenDML indexes of the real type 1 sample: super index at 0xd4 (its
// entry at 0xec), standard index 'ix00' at 0x8000.
TEST_F(AviReaderTest, DamagedOpenDmlIndexFallsBackToWhatIsThere)
{
    // Each damaged index must still yield all five frames, whatever part of the index the reader
    // ends up relying on.
    REQUIRE_SAMPLE(avi, "sony_ntsc_type1.avi");
    REQUIRE_SAMPLE(dv, "sony_ntsc_32k12_4ch.dv");
    const std::vector<QByteArray> frames = dvFrames(dv);
    const QByteArray original = testsupport::readWholeFile(avi);
    struct Case {
        const char *name;
        std::function<void(QByteArray &)> damage;
    } cases[] = {
        {"super index entry past the end", [](QByteArray &b) { putLE32(b, 0xec + 4, 0x7f); }},
        {"super index claims every entry", [](QByteArray &b) { putLE32(b, 0xd4 + 4, 0xffffffff); }},
        {"standard index claims every entry", [](QByteArray &b) { putLE32(b, 0x8008 + 4, 0xffffffff); }},
        {"standard index base past the end", [](QByteArray &b) { putLE32(b, 0x8008 + 16, 0x7f); }},  // high half of qwBaseOffset
        {"standard index is no index", [](QByteArray &b) { b[0x8008 + 3] = 0x7f; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = original;
        c.damage(bytes);
        auto opened = AviReader::open(write(QStringLiteral("odml.avi"), bytes));
        ASSERT_TRUE(opened.reader) << qPrintable(opened.error);
        ASSERT_EQ(opened.reader->chunkCount(0), 5u);
        for (size_t n = 0; n < 5; ++n)
            EXPECT_EQ(chunkBytes(*opened.reader, 0, n), frames[n]) << "frame " << n;
    }
}

TEST_F(AviReaderTest, EveryCutOfAMultiRiffFileGivesAPrefixOfItsFrames)
{
    AviWriterSettings settings;
    settings.audio.push_back({32000, 2});
    // 8 frames of about 144 KB under a 400,000-byte limit per RIFF need at least three RIFF
    // chunks, as checked below.
    settings.firstRiffLimit = 400'000;
    settings.riffLimit = 400'000;
    std::vector<QByteArray> frames;
    std::vector<std::vector<QByteArray>> sound;
    for (uint32_t n = 0; n < 8; ++n) {
        frames.push_back(syntheticFrame(144000, n));
        sound.push_back({syntheticPcm(1280 * 4, n, 0)});
    }
    const QString path = dir.filePath(QStringLiteral("multi.avi"));
    ASSERT_TRUE(writeAvi(path, settings, frames, sound).ok);
    const QByteArray original = testsupport::readWholeFile(path);
    {
        auto opened = AviReader::open(path);
        ASSERT_TRUE(opened.reader);
        EXPECT_GE(opened.reader->riffCount(), 3);
        EXPECT_EQ(opened.reader->chunkCount(0), 8u);
    }

    size_t lastCount = 0;
    // Tries cuts every 997 bytes across the whole file. A cut that cannot open must give an error.
    // A cut that opens must give a prefix of the frames, with the count never falling as the cut
    // grows.
    for (qsizetype cut = 0; cut < original.size(); cut += 997) {
        auto opened = AviReader::open(write(QStringLiteral("cut.avi"), original.left(cut)));
        if (!opened.reader) {
            EXPECT_FALSE(opened.error.isEmpty());
            continue;
        }
        const AviReader &reader = *opened.reader;
        const size_t count = reader.chunkCount(0);
        ASSERT_LE(count, frames.size()) << "cut at " << cut;
        EXPECT_GE(count, lastCount) << "cut at " << cut;
        // Each frame chunk takes 144000 + 8 bytes, so n whole frames cannot fit into fewer than n
        // × 144008 bytes.
        EXPECT_LE(uint64_t(count) * 144008, uint64_t(cut));
        lastCount = count;
        for (size_t n = 0; n < count; ++n)
            ASSERT_EQ(chunkBytes(reader, 0, n), frames[n]) << "cut at " << cut << ", frame " << n;
        for (size_t n = 0; n < reader.chunkCount(1); ++n)
            ASSERT_EQ(chunkBytes(reader, 1, n), sound[n][0]) << "cut at " << cut << ", sound " << n;
    }
    // The last cut lies within 997 bytes of the end, so at most the final frame may be lost.
    EXPECT_GE(lastCount, 7u);
}

// What a writer leaves when the program dies: the flushed part of its temporary
// file, with the sizes of the last RIFF chunk and its movi list still 0 and the
// OpenDML indexes still empty.
TEST_F(AviReaderTest, UnfinishedWriterOutputIsReadUpToItsLastWholeFrame)
{
    AviWriterSettings settings;
    settings.audio.push_back({48000, 2});
    settings.firstRiffLimit = 1'000'000;
    settings.riffLimit = 1'000'000;
    AviCreateResult created = AviWriter::create(dir.filePath(QStringLiteral("unfinished.avi")), settings);
    ASSERT_TRUE(created.writer);
    std::vector<QByteArray> frames;
    std::vector<QByteArray> sound;
    for (uint32_t n = 0; n < 40; ++n) {
        frames.push_back(syntheticFrame(144000, n));
        sound.push_back(syntheticPcm(1920 * 4, n, 0));
        const ByteSpan chunks[] = {ByteSpan(reinterpret_cast<const uint8_t *>(sound.back().constData()), 1920 * 4)};
        ASSERT_TRUE(created.writer->writeFrame(ByteSpan(reinterpret_cast<const uint8_t *>(frames.back().constData()), 144000), chunks).ok);
    }
    // The temporary file is read before discard. Discarding afterwards leaves the writer's state
    // as it was when it was abandoned mid-file.
    const QByteArray left = testsupport::readWholeFile(created.writer->temporaryPath());
    created.writer->discard();
    ASSERT_GT(left.size(), 3'000'000);  // at least one buffer was flushed

    auto opened = AviReader::open(write(QStringLiteral("left.avi"), left));
    ASSERT_TRUE(opened.reader) << qPrintable(opened.error);
    const AviReader &reader = *opened.reader;
    EXPECT_TRUE(reader.damaged());
    EXPECT_GE(reader.riffCount(), 4);
    const size_t count = reader.chunkCount(0);
    // Each frame costs at least 144008 bytes of video plus 1920 × 4 + 8 = 7688 bytes of sound. The
    // count must reach the number of such pairs that fit in the file, allowing one fewer.
    EXPECT_GE(count, size_t(left.size()) / (144008 + 7688) - 1);
    for (size_t n = 0; n < count; ++n)
        ASSERT_EQ(chunkBytes(reader, 0, n), frames[n]) << "frame " << n;
    for (size_t n = 0; n < reader.chunkCount(1); ++n)
        ASSERT_EQ(chunkBytes(reader, 1, n), sound[n]) << "sound " << n;
}

TEST_F(AviReaderTest, HostileStructuresAreBounded)
{
    QByteArray manyStreams;
    // 150 stream lists exceed kMaxStreams, so the reader must cap the list rather than fail.
    for (int i = 0; i < 150; ++i)
        manyStreams += streamList("vids");
    const QByteArray frame = chunk("00dc", QByteArray(16, 'x'));

    // 200 levels of rec lists around one frame; the expected count of 0 shows that the reader
    // stops descending before reaching the frame.
    QByteArray deepRec = frame;
    for (int depth = 0; depth < 200; ++depth)
        deepRec = list("LIST", "rec ", deepRec);
    const QByteArray shallowRec = list("LIST", "rec ", list("LIST", "rec ", frame));

    QByteArray manyInfo;
    for (int i = 0; i < 1000; ++i)
        manyInfo += chunk("ICMT", QByteArray("note"));
    // Appends one more text after the 1000 comments, so the list holds 1001 entries; infoEntries
    // must stay within kMaxInfoEntries.
    const QByteArray info = list("LIST", "INFO", manyInfo + chunk("IQNR", QByteArray("\xe9t\xe9", 3)));

    QByteArray garbage(100000, '\0');
    // Fills the buffer with bytes computed from each index, then stamps the RIFF id and AVI form
    // type. The size field and everything after remain filler.
    for (qsizetype i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 2654435761u) >> 13);
    garbage.replace(0, 4, "RIFF");
    garbage.replace(8, 4, "AVI ");

    struct Case {
        const char *name;
        QByteArray bytes;
        bool opens;
        size_t streams;
        size_t chunks;
    } cases[] = {
        {"empty file", QByteArray(), false, 0, 0},
        {"seven bytes", QByteArray("RIFF\0\0\0", 7), false, 0, 0},
        {"a WAVE file", list("RIFF", "WAVE", chunk("fmt ", QByteArray(16, '\0'))), false, 0, 0},
        {"no stream", minimalAvi({}, frame), false, 0, 0},
        {"150 stream lists", minimalAvi(manyStreams, frame), true, AviReader::kMaxStreams, 1},
        {"rec lists nested 200 deep", minimalAvi(streamList("vids"), deepRec), true, 1, 0},
        {"rec lists nested twice", minimalAvi(streamList("vids"), shallowRec + frame), true, 1, 2},
        {"chunk of a stream that does not exist", minimalAvi(streamList("vids"), chunk("07dc", QByteArray(8, 'x'))), true, 1, 0},
        {"1001 INFO texts", minimalAvi(streamList("vids"), frame, info), true, 1, 1},
        {"garbage after the form", garbage, false, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto opened = AviReader::open(write(QStringLiteral("hostile.avi"), c.bytes));
        if (!c.opens) {
            EXPECT_FALSE(opened.reader);
            EXPECT_FALSE(opened.error.isEmpty());
            continue;
        }
        ASSERT_TRUE(opened.reader) << qPrintable(opened.error);
        EXPECT_EQ(opened.reader->streams().size(), c.streams);
        EXPECT_EQ(opened.reader->chunkCount(0), c.chunks);
        EXPECT_LE(opened.reader->infoEntries().size(), AviReader::kMaxInfoEntries);
    }
    // A path that does not exist and a directory both fail to open.
    EXPECT_FALSE(AviReader::open(dir.filePath(QStringLiteral("absent.avi"))).reader);
    EXPECT_FALSE(AviReader::open(dir.path()).reader);
}

TEST_F(AviReaderTest, InfoTextsFallBackToWindows1252)
{
    // IQNR holds valid UTF-8 and is decoded as such. ICMT is not valid UTF-8, so it is read as
    // Windows-1252. In both, the trailing NUL is dropped.
    const QByteArray info = list("LIST", "INFO",
                                 chunk("IQNR", QByteArray("caf\xc3\xa9\0", 6)) + chunk("ICMT", QByteArray("\x80 5 caf\xe9\0", 9)));
    auto opened = AviReader::open(write(QStringLiteral("info.avi"),
                                        minimalAvi(streamList("vids"), chunk("00dc", QByteArray(4, 'x')), info)));
    ASSERT_TRUE(opened.reader) << qPrintable(opened.error);
    EXPECT_EQ(opened.reader->infoText(makeFourCC("IQNR")), QStringLiteral("café"));
    EXPECT_EQ(opened.reader->infoText(makeFourCC("ICMT")), QStringLiteral("€ 5 café"));
}
