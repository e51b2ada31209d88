/*
 * Tests the raw DV reader and openContainer against files made by other programs. Each reader test
 * writes a DV AVI with the generator, turns it into raw DV with FFmpeg or dvgrab, opens that with
 * RawDvReader, and compares every frame with the chunk AviReader reads from the AVI. Other tests
 * append part of a frame to a raw file to check how a trailing partial frame is counted and
 * refused. The last test hands openContainer AVI, raw DV and non-DV files under misleading names
 * and checks both the reader it picks and the start of each refusal.
 */
#include "formats/rawdv/rawdvreader.h"

#include "formats/avi/avireader.h"
#include "formats/container/containeropen.h"
#include "formats/dv/dvinfo.h"
#include "support/rawdvfiles.h"
#include "support/testsupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using testsupport::RawDvWriter;

namespace {

// A DV AVI written by morvik-mkdv with these options.
QString makeAvi(const QTemporaryDir &dir, const QString &name, const QStringList &args)
{
    return testsupport::makeDvVideo(dir.filePath(name), args);
}

// Reads chunk n of a stream from any ContainerReader, so AVI and raw DV frames are compared the
// same way. The buffer is sized from chunkSize, and is empty when that has no value. A failed read
// is a non-fatal failure carrying the reader's error, and the bytes are still returned so the
// comparison goes on.
std::vector<uint8_t> chunk(const ContainerReader &reader, int stream, size_t n)
{
    std::vector<uint8_t> bytes(reader.chunkSize(stream, n).value_or(0));
    const ChunkRead read = reader.readChunk(stream, n, bytes);
    EXPECT_TRUE(read.ok) << qPrintable(read.error);
    return bytes;
}

// One generator plan and the DvProfile the raw reader must report for it. The profile is compared
// by address, so it must point at kDv625 or kDv525 themselves.
struct SystemCase {
    const char *name;
    QStringList plan;
    const DvProfile *profile;
};

// Each plan has two recordings, so the copied frames span a change of recording. The NTSC plan
// also varies the packs with type 1, 32 kHz 12-bit sound, 16:9 and drop-frame timecodes.
const SystemCase kSystems[] = {
    {"PAL type 2, 48 kHz, 4:3",
     {"--type", "2", "--system", "pal", "--recording", "2020-05-01 10:00:00,00:00:00:00,12", "--recording",
      "2020-05-01 11:30:00,00:00:01:05,8"},
     &kDv625},
    {"NTSC type 1, 32 kHz 12-bit, 16:9",
     {"--type", "1", "--system", "ntsc", "--aspect", "16:9", "--audio", "32k12", "--recording",
      "2019-01-02 08:00:00,00:10:00;00,9", "--gap", "3", "--recording", "2019-01-03 09:00:00,00:10:00;12,7"},
     &kDv525},
};


}  // namespace

// FFmpeg's copy of the packets and dvgrab's capture hold the AVI's frames byte for byte:
// the reader finds each of them, in order, and describes the file as one interleaved
// stream of the system its first frame says, lasting as long as the AVI's DV stream.
TEST(RawDvReader, ReadsTheFramesOtherProgramsWroteByteForByte)
{
    REQUIRE_TOOL("ffmpeg");
    REQUIRE_TOOL("dvgrab");
    // A fresh directory per system; the AVI is opened once and its DV stream is the reference for
    // every writer.
    for (const SystemCase &system : kSystems) {
        QTemporaryDir dir;
        const QString avi = makeAvi(dir, QStringLiteral("source.avi"), system.plan);
        ASSERT_FALSE(avi.isEmpty());
        const AviOpenResult aviOpened = AviReader::open(avi);
        ASSERT_TRUE(aviOpened.reader) << qPrintable(aviOpened.error);
        const AviReader &source = *aviOpened.reader;
        const int sourceStream = source.findDvStream();
        ASSERT_GE(sourceStream, 0);

        // The writers depend on whether the system is 525/60. A writer that produces no file is
        // skipped with continue, so only writers that ran are checked.
        for (const RawDvWriter writer : testsupport::byteForByteWriters(system.profile->isSystem525())) {
            SCOPED_TRACE(std::string(system.name) + ", " + testsupport::rawDvWriterName(writer));
            const QString raw = dir.filePath(QStringLiteral("copy.dv"));
            if (!testsupport::writeRawDv(writer, avi, raw))
                continue;
            const RawDvOpenResult opened = RawDvReader::open(raw);
            ASSERT_TRUE(opened.reader) << qPrintable(opened.error);
            const RawDvReader &reader = *opened.reader;

            // Compared by address: the reader must hand out the shared profile object, not a copy.
            EXPECT_EQ(&reader.profile(), system.profile);
            EXPECT_EQ(reader.kind(), ContainerKind::RawDv);
            EXPECT_FALSE(reader.damaged());
            EXPECT_TRUE(reader.headersWhole());
            // A whole file promises no extra frame; contrast LeavesOutAndReportsAPartialLastFrame,
            // where this is frames + 1.
            EXPECT_FALSE(reader.promisedFrames(0));
            ASSERT_EQ(reader.streams().size(), 1U);
            const AviStream &stream = reader.streams().front();
            EXPECT_EQ(stream.header.type, avi::kIavs);
            EXPECT_EQ(reader.findDvStream(), 0);
            // Duration and count must match before the byte-for-byte loop; a wrong count stops the
            // case so the loop never indexes past either file.
            EXPECT_EQ(reader.streamDuration(0), source.streamDuration(sourceStream));
            ASSERT_EQ(reader.chunkCount(0), source.chunkCount(sourceStream));
            for (size_t n = 0; n < reader.chunkCount(0); ++n)
                ASSERT_EQ(chunk(reader, 0, n), chunk(source, sourceStream, n)) << "frame " << n;
            // The stream's dvInfo must be exactly what dvInfoFromFrame derives from the AVI's
            // first frame.
            EXPECT_EQ(stream.dvInfo, dvInfoFromFrame(chunk(source, sourceStream, 0)));
            // One past the last frame has no size; this is why chunk() yields an empty buffer
            // there.
            EXPECT_FALSE(reader.chunkSize(0, reader.chunkCount(0)));
        }
    }
}

// A camera's NTSC frames captured by dvgrab into a type 1 and a type 2 AVI, and the raw
// DV they came from copied by dvgrab: the same frames in each.
TEST(RawDvReader, ReadsTheFramesOfARealCaptureAsItsAvisHoldThem)
{
    REQUIRE_TOOL("dvgrab");
    const QString raw = testsupport::samplePath(QStringLiteral("sony_ntsc_32k12_4ch.dv"));
    // Without the sample the test is skipped, not failed.
    if (raw.isEmpty())
        GTEST_SKIP() << "the real DV samples are absent";
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy.dv"));
    // dvgrab copying the sample gives a second raw file; a partial copy skips the test rather than
    // testing a short file.
    if (!testsupport::copyRawDvWithDvgrab(raw, copy))
        GTEST_SKIP() << "dvgrab gave no whole copy of the sample";
    for (const char *name : {"sony_ntsc_type1.avi", "sony_ntsc_type2.avi"}) {
        SCOPED_TRACE(name);
        const AviOpenResult avi = AviReader::open(testsupport::samplePath(QLatin1String(name)));
        ASSERT_TRUE(avi.reader) << qPrintable(avi.error);
        const int aviStream = avi.reader->findDvStream();
        // Both the original sample and its dvgrab copy must hold, frame for frame, what each AVI
        // holds.
        for (const QString &path : {raw, copy}) {
            const RawDvOpenResult opened = RawDvReader::open(path);
            ASSERT_TRUE(opened.reader) << qPrintable(opened.error);
            EXPECT_EQ(&opened.reader->profile(), &kDv525);
            ASSERT_EQ(opened.reader->chunkCount(0), avi.reader->chunkCount(aviStream));
            for (size_t n = 0; n < opened.reader->chunkCount(0); ++n)
                EXPECT_EQ(chunk(*opened.reader, 0, n), chunk(*avi.reader, aviStream, n)) << "frame " << n;
        }
    }
}

// A capture cut off inside a frame: the whole frames are read, the last one is left out
// and reported as a frame the file was meant to hold.
TEST(RawDvReader, LeavesOutAndReportsAPartialLastFrame)
{
    REQUIRE_TOOL("ffmpeg");
    for (const SystemCase &system : kSystems) {
        SCOPED_TRACE(system.name);
        QTemporaryDir dir;
        const QString avi = makeAvi(dir, QStringLiteral("source.avi"), system.plan);
        const QString raw = dir.filePath(QStringLiteral("whole.dv"));
        ASSERT_TRUE(testsupport::writeRawDv(RawDvWriter::FfmpegCopy, avi, raw));
        const QByteArray whole = testsupport::readWholeFile(raw);
        // Whole frames of the clean copy. The PAL plan records 12 + 8 frames of 144000 bytes, so
        // frames is 20.
        const auto frames = static_cast<size_t>(whole.size()) / system.profile->frameSize;
        // Each extra length is below frameSize, from one byte up to one byte short of a frame, so
        // whole.size() + extra still divides to the same frames.
        for (const qsizetype extra : {qsizetype{1}, qsizetype{80}, static_cast<qsizetype>(system.profile->frameSize - 1)}) {
            SCOPED_TRACE(extra);
            const QString cut = dir.filePath(QStringLiteral("cut.dv"));
            ASSERT_TRUE(testsupport::writeWholeFile(cut, whole + whole.mid(0, extra)));
            const RawDvOpenResult opened = RawDvReader::open(cut);
            ASSERT_TRUE(opened.reader) << qPrintable(opened.error);
            // The partial frame is not counted as a chunk, but the file is flagged damaged and the
            // leftover byte count is kept exactly.
            EXPECT_EQ(opened.reader->chunkCount(0), frames);
            EXPECT_TRUE(opened.reader->damaged());
            EXPECT_EQ(opened.reader->trailingBytes(), static_cast<uint64_t>(extra));
            // The partial tail counts as one frame the file was meant to hold.
            EXPECT_EQ(opened.reader->promisedFrames(0), frames + 1);
            std::vector<uint8_t> buffer(system.profile->frameSize);
            // Index frames is the partial frame: reading it fails, while the last whole frame
            // still reads.
            EXPECT_FALSE(opened.reader->readChunk(0, frames, buffer).ok);
            EXPECT_TRUE(opened.reader->readChunk(0, frames - 1, buffer).ok);
        }
    }
}

// The reader is chosen by what the file holds, whatever its name; what is no DV of
// 25 Mbit/s, made by FFmpeg where a program must make it, is refused with a sentence
// that names what it is.
TEST(OpenContainer, ChoosesTheReaderByContentAndSaysWhatOtherFilesAre)
{
    REQUIRE_TOOL("ffmpeg");
    QTemporaryDir dir;
    const QString avi = makeAvi(dir, QStringLiteral("source.avi"), kSystems[0].plan);
    ASSERT_FALSE(avi.isEmpty());
    const QString raw = dir.filePath(QStringLiteral("raw.dv"));
    ASSERT_TRUE(testsupport::writeRawDv(RawDvWriter::FfmpegCopy, avi, raw));
    const QByteArray rawBytes = testsupport::readWholeFile(raw);

    // Runs ffmpeg with -y so reruns overwrite. A failed run is recorded without stopping and the
    // path is still returned, so it shows up as a wrong kind or error in its case.
    const auto ffmpeg = [&dir](const QString &name, const QStringList &args) {
        const QString path = dir.filePath(name);
        const auto made = testsupport::run(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-y"} + args + QStringList{path});
        EXPECT_EQ(made.exitCode, 0) << made.err.constData();
        return path;
    };
    // FFmpeg's test source at a given size and rate. 1440x1080 in a transport stream stands for
    // HDV; 960x720 and 720x576 with 4:2:2 sampling give the DVCPRO HD and DVCPRO50 refusals
    // expected below.
    const QString testSource = QStringLiteral("testsrc=s=%1:r=%2");
    const QString hdv = ffmpeg("hdv.m2t", {"-f", "lavfi", "-i", testSource.arg("1440x1080", "25"), "-t", "0.2", "-c:v",
                                           "mpeg2video", "-f", "mpegts"});
    const QString dvcproHd = ffmpeg("hd.dv", {"-f", "lavfi", "-i", testSource.arg("960x720", "60000/1001"), "-frames:v",
                                              "2", "-c:v", "dvvideo", "-pix_fmt", "yuv422p", "-f", "dv"});
    const QString dvcpro50 = ffmpeg("dv50.dv", {"-f", "lavfi", "-i", testSource.arg("720x576", "25"), "-frames:v", "2",
                                                "-c:v", "dvvideo", "-pix_fmt", "yuv422p", "-f", "dv"});
    // The same DV frames in QuickTime and Matroska containers, which must be refused even though
    // their picture is 25 Mbit/s DV.
    const QString mov = ffmpeg("copy.mov", {"-i", avi, "-c", "copy"});
    const QString mkv = ffmpeg("copy.mkv", {"-i", avi, "-c", "copy"});

    // Copies a file's bytes under another name, so the extension disagrees with the content.
    const auto copyAs = [&dir](const QString &from, const QString &name) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(testsupport::writeWholeFile(path, testsupport::readWholeFile(from)));
        return path;
    };
    const auto written = [&dir](const QString &name, const QByteArray &bytes) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(testsupport::writeWholeFile(path, bytes));
        return path;
    };

    struct Case {
        const char *name;
        QString path;
        std::optional<ContainerKind> kind;  // none: refused
        const char *error;                  // the start of the sentence when refused
    };
    // "less than a frame" keeps 100000 bytes, short of the 144000 of a 625/50 frame. "DIF header,
    // then no DV" keeps the first 80 bytes of a real frame and fills the rest with 'x', so the
    // refusal comes from the check for a second DIF sequence.
    const Case cases[] = {
        {"AVI named .dv", copyAs(avi, QStringLiteral("avi.dv")), ContainerKind::Avi, ""},
        {"raw DV named .avi", copyAs(raw, QStringLiteral("raw.avi")), ContainerKind::RawDv, ""},
        {"raw DV named .dif", copyAs(raw, QStringLiteral("raw.dif")), ContainerKind::RawDv, ""},
        {"HDV transport stream", hdv, std::nullopt, "The file is an MPEG transport stream, such as HDV, not DV"},
        {"DVCPRO HD", dvcproHd, std::nullopt, "The file is DVCPRO HD, not DV"},
        {"DVCPRO50", dvcpro50, std::nullopt, "The file is DVCPRO50, not DV"},
        {"QuickTime", mov, std::nullopt, "The file is a QuickTime file"},
        {"Matroska", mkv, std::nullopt, "The file is a Matroska file"},
        {"less than a frame", written(QStringLiteral("short.dv"), rawBytes.left(100'000)), std::nullopt,
         "The file holds no whole DV frame: it has 100000 bytes, and a 625/50 frame has 144000."},
        {"DIF header, then no DV", written(QStringLiteral("header.dv"), rawBytes.left(80) + QByteArray(144'000, 'x')),
         std::nullopt, "The file is no DV file: its first frame has no second DIF sequence."},
        {"text", written(QStringLiteral("notes.dv"), "not a video\n"), std::nullopt, "The file is no AVI file and no DV file."},
        {"empty", written(QStringLiteral("empty.dv"), {}), std::nullopt, "The file is empty."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The file's bytes are read before and after opening, to check that opening never writes
        // to it.
        const QByteArray before = testsupport::readWholeFile(c.path);
        const ContainerOpenResult opened = openContainer(c.path);
        // A refused file maps to nullopt, so one comparison covers both the chosen kind and the
        // refusal.
        EXPECT_EQ(opened.reader ? std::optional(opened.reader->kind()) : std::nullopt, c.kind);
        // Accepted files must carry no error; for refused ones only the start of the sentence is
        // checked, since some go on with details.
        if (c.kind)
            EXPECT_TRUE(opened.error.isEmpty()) << qPrintable(opened.error);
        else
            EXPECT_TRUE(opened.error.startsWith(QLatin1String(c.error))) << qPrintable(opened.error);
        EXPECT_EQ(testsupport::readWholeFile(c.path), before);
    }
    // The raw DV reader alone says the same of what it cannot read.
    EXPECT_TRUE(RawDvReader::open(dvcproHd).error.startsWith(QStringLiteral("The file is DVCPRO HD, not DV")));
    // An AVI given straight to RawDvReader, bypassing openContainer, is refused as no DV file.
    EXPECT_TRUE(RawDvReader::open(avi).error.startsWith(QStringLiteral("The file is no DV file")));
}
