/*
 * Checks how the AVI header patcher finds and rewrites, in place, the four-byte video handler, the
 * bitmap compression code and the frame rate. Test files come from buildDvAvi, whose recorded
 * offsets of the strh and strf data let each test build the exact expected bytes by replacing a
 * few places in the original, so any other changed byte fails the test. Positions are found first,
 * and each writer touches only those positions; a writer returns true when the file opened but
 * held nothing to write. Read-only files, truncated or lying headers, deep nesting and files that
 * ffprobe must still read are covered, along with rates that give no usable scale.
 */
#include "formats/avi/aviheaderpatch.h"

#include "formats/avi/codecchoice.h"
#include "formats/avi/fourcctext.h"
#include "formats/mediainfo.h"
#include "support/avifixtures.h"
#include "support/riffbuilder.h"
#include "support/testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <limits>

using namespace testsupport;

namespace {

// Each test gets its own temporary directory, removed with the fixture, so writes with the default
// name overwrite one file case after case.
class FpsUnit : public ::testing::Test {
protected:
    QString write(const QByteArray &bytes, const QString &name = QStringLiteral("test.avi"))
    {
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(writeWholeFile(path, bytes));
        return path;
    }
    // Works on a copy, so patching and chmod leave the shared sample as it is.
    QString copySample(const QString &sample)
    {
        const QString path = dir_.filePath(QFileInfo(sample).fileName());
        EXPECT_TRUE(writeWholeFile(path, readWholeFile(sample)));
        return path;
    }
    QTemporaryDir dir_;
};

// The bytes expected after a patch: the original with exactly these places replaced.
QByteArray patched(QByteArray bytes, std::initializer_list<std::pair<qsizetype, QByteArray>> places)
{
    // Replace keeps the length, so the result is as long as the original and offsets into it stay
    // those of the original file.
    for (const auto &[offset, data] : places)
        bytes.replace(offset, data.size(), data);
    return bytes;
}

mode_t modeOf(const QString &path)
{
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    // Masks away the file type bits, leaving the permission, setuid, setgid and sticky bits, so
    // the value compares directly with the mode given to chmod.
    return status.st_mode & 07777;
}

QString probe(const QString &path, const char *entries)
{
    // The nw=1:nk=1 option drops the section wrappers and key names, so the output is the bare
    // value of the one entry, later trimmed of its newline.
    const ProcessResult r = run("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries", entries,
                                            "-of", "default=nw=1:nk=1", path});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    return QString::fromLatin1(r.out).trimmed();
}

}  // namespace

TEST_F(FpsUnit, FindsThePositionsOfTheVideoStream)
{
    struct Case {
        int type;
        int avixChunks;
        bool compression;
    } cases[] = {{1, 0, false}, {2, 0, true}, {2, 2, true}, {1, 2, false}};
    for (const Case &c : cases) {
        // The trace reads as the type followed by the AVIX count, so 22 is type 2 with two AVIX
        // chunks.
        SCOPED_TRACE(c.type * 10 + c.avixChunks);
        const DvAvi avi = buildDvAvi({.type = c.type, .avixChunks = c.avixChunks});
        const AviHeaderPositions p = findHeaderPositions(write(avi.bytes));
        // The handler sits four bytes into the strh data, after the stream type; the rate position
        // points at the scale word at 20, which the rate at 24 follows.
        EXPECT_EQ(p.handler, avi.streamHeaderData[0] + 4);
        EXPECT_EQ(p.rate, avi.streamHeaderData[0] + 20);
        // Only the type 2 vids stream has a bitmap format, whose compression word lies 16 bytes
        // in; the type 1 iavs stream gives -1.
        EXPECT_EQ(p.compression, c.compression ? avi.streamFormatData[0] + 16 : -1);
    }
    // A file that cannot be opened reports every position as -1.
    const AviHeaderPositions none = findHeaderPositions(dir_.filePath(QStringLiteral("absent.avi")));
    EXPECT_EQ(none.handler, -1);
    EXPECT_EQ(none.rate, -1);
    EXPECT_EQ(none.compression, -1);
}

TEST_F(FpsUnit, TheLastVideoStreamGivesThePositionsAndShortHeadersGiveNone)
{
    RiffBuilder b;
    b.riff("AVI ").list("hdrl").chunk("avih", aviMainHeader(3, 1));
    b.list("strl").chunk("strh", aviStreamHeader("vids", "dvsd", 1, 25, 1)).chunk("strf", aviBitmapFormat("dvsd", 720, 576)).end();
    b.list("strl");
    // Here b.size() is where the strh chunk header starts; adding its 8 bytes of id and size gives
    // the start of the strh data.
    const qsizetype second = b.size() + 8;
    b.chunk("strh", aviStreamHeader("iavs", "dvsd", 1, 25, 1)).chunk("strf", aviDvInfoFormat()).end();
    b.list("strl").chunk("strh", aviStreamHeader("auds", "", 1, 48000, 1)).end();
    b.end().list("movi").chunk("00dc", QByteArray(8, 'x')).end().end();
    // The iavs stream is the last one taken as video, and the auds list after it is not, so the
    // positions are those of the second list.
    const AviHeaderPositions last = findHeaderPositions(write(b.bytes()));
    EXPECT_EQ(last.handler, second + 4);
    EXPECT_EQ(last.rate, second + 20);
    EXPECT_EQ(last.compression, -1);  // the iavs stream has no bitmap header

    // A 16-byte stream header holds the handler but not the rate; a 12-byte format no compression.
    RiffBuilder s;
    s.riff("AVI ").list("hdrl").list("strl");
    const qsizetype header = s.size() + 8;
    // A strh cut to 16 bytes covers the type and handler (bytes 0 to 8) but not the scale and rate
    // (bytes 20 to 28); a 12-byte strf ends before the compression word at bytes 16 to 20.
    s.chunk("strh", aviStreamHeader("vids", "dvsd", 1, 25, 1).left(16)).chunk("strf", QByteArray(12, '\0'));
    s.end().end().list("movi").end().end();
    const QByteArray shortBytes = s.bytes();
    const QString path = write(shortBytes, QStringLiteral("short.avi"));
    const AviHeaderPositions cut = findHeaderPositions(path);
    EXPECT_EQ(cut.handler, header + 4);
    EXPECT_EQ(cut.rate, -1);
    EXPECT_EQ(cut.compression, -1);
    // With no rate position there is nothing to write, yet the call succeeds and the bytes stay as
    // they were.
    EXPECT_TRUE(writeFrameRate(path, 25));
    EXPECT_EQ(readWholeFile(path), shortBytes);
}

TEST_F(FpsUnit, ChangesTheCodecAndNothingElse)
{
    const QByteArray cdvc = fourBytes("CDVC");
    struct Case {
        int type;
        int avixChunks;
    } cases[] = {{2, 0}, {1, 0}, {2, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type * 10 + c.avixChunks);
        const DvAvi avi = buildDvAvi({.type = c.type, .avixChunks = c.avixChunks});
        const QString path = write(avi.bytes);
        EXPECT_EQ(readCodecCode(path), makeFourCC("dvsd"));
        ASSERT_TRUE(writeCodecCode(path, textToFourCC(QStringLiteral("CDVC"))));
        // Type 2 patches both the strh handler and the strf compression; type 1 has no bitmap
        // format, so only the handler changes.
        const QByteArray expected = c.type == 2
            ? patched(avi.bytes, {{avi.streamHeaderData[0] + 4, cdvc}, {avi.streamFormatData[0] + 16, cdvc}})
            : patched(avi.bytes, {{avi.streamHeaderData[0] + 4, cdvc}});
        EXPECT_EQ(readWholeFile(path), expected);
        EXPECT_EQ(readCodecCode(path), makeFourCC("CDVC"));
        // readMediaInfo, a separate reader, must also see the new handler.
        EXPECT_EQ(fourCCToText(readMediaInfo(path).info.value_or(MediaInfo{}).videoHandler.value_or(0)), "CDVC");
    }
}

TEST_F(FpsUnit, WritesAPersonalizedCodePaddedWithSpaces)
{
    const DvAvi avi = buildDvAvi({.type = 2});
    const QString path = write(avi.bytes);
    // The two-character personalized text is padded with spaces to four bytes, giving "ab  ".
    const QString text = chosenCodecText(CodecChoice::Personalized, QStringLiteral("ab"));
    ASSERT_TRUE(patchCodecCode(path, textToFourCC(text)));
    EXPECT_EQ(readWholeFile(path), patched(avi.bytes, {{avi.streamHeaderData[0] + 4, "ab  "},
                                                        {avi.streamFormatData[0] + 16, "ab  "}}));
}

TEST_F(FpsUnit, WritesTheFrameRate)
{
    struct Case {
        double fps;
        uint32_t scale;
    } cases[] = {{29.97, 33367}, {25.0, 40000}, {30000.0 / 1001, 33367}, {50.0, 20000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fps);
        const DvAvi avi = buildDvAvi({.type = 2});
        const QString path = write(avi.bytes);
        ASSERT_TRUE(patchFrameRate(path, c.fps));
        EXPECT_EQ(readWholeFile(path), patched(avi.bytes, {{avi.streamHeaderData[0] + 20, LE32(c.scale) + LE32(1000000)}}));
    }
    // Rates that give no usable scale leave the file as it was.
    const DvAvi avi = buildDvAvi({.type = 2});
    const QString path = write(avi.bytes);
    // Zero, negative, NaN and infinite rates fail; 3e6 would give a scale of about 0.33, which
    // rounds to zero, and 1e-4 a scale of ten billion, which does not fit in 32 bits.
    for (double fps : {0.0, -25.0, std::nan(""), std::numeric_limits<double>::infinity(), 3e6, 1e-4}) {
        SCOPED_TRACE(fps);
        EXPECT_FALSE(writeFrameRate(path, fps));
    }
    // None of the refused rates changed a byte of the file.
    EXPECT_EQ(readWholeFile(path), avi.bytes);
}

TEST_F(FpsUnit, ReadOnlyFilesArePatchedAndKeepTheirMode)
{
    for (mode_t mode : {mode_t{0444}, mode_t{0440}, mode_t{0604}}) {
        SCOPED_TRACE(mode);
        const DvAvi avi = buildDvAvi({.type = 2});
        const QString path = write(avi.bytes);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        if (::geteuid() != 0) {  // root writes whatever the mode says
            EXPECT_FALSE(writeCodecCode(path, makeFourCC("CDVC")));
        }
        // The patch functions succeed on these files, and afterwards the mode is exactly the one
        // that chmod set.
        ASSERT_TRUE(patchCodecCode(path, makeFourCC("CDVC")));
        ASSERT_TRUE(patchFrameRate(path, 25));
        EXPECT_EQ(modeOf(path), mode);
        const QByteArray cdvc = fourBytes("CDVC");
        // One file carries all three patches: CDVC as handler and as compression, and the 25 fps
        // scale of 40000 over a rate of 1000000.
        EXPECT_EQ(readWholeFile(path), patched(avi.bytes, {{avi.streamHeaderData[0] + 4, cdvc},
                                                            {avi.streamHeaderData[0] + 20, LE32(40000) + LE32(1000000)},
                                                            {avi.streamFormatData[0] + 16, cdvc}}));
    }
    // A missing file cannot be patched.
    EXPECT_FALSE(patchCodecCode(dir_.filePath(QStringLiteral("absent.avi")), makeFourCC("CDVC")));
}

TEST_F(FpsUnit, FilesWithoutVideoStreamAreLeftUnchanged)
{
    RiffBuilder b;
    b.riff("AVI ").list("hdrl").chunk("avih", aviMainHeader(1, 1));
    b.list("strl").chunk("strh", aviStreamHeader("auds", "", 1, 48000, 1)).chunk("strf", aviWaveFormat(2, 48000, 16)).end();
    b.end().list("movi").chunk("01wb", QByteArray(64, 's')).end().end();
    const QByteArray bytes = b.bytes();
    const QString path = write(bytes);
    const AviHeaderPositions p = findHeaderPositions(path);
    // An audio stream alone yields no positions.
    EXPECT_EQ(p.handler, -1);
    EXPECT_EQ(p.rate, -1);
    EXPECT_EQ(p.compression, -1);
    // The codec read falls back on the first four bytes of the file.
    EXPECT_EQ(readCodecCode(path), makeFourCC("RIFF"));
    // Opened and nothing to write: counts as written, changes nothing.
    EXPECT_TRUE(writeCodecCode(path, makeFourCC("dvsd")));
    EXPECT_TRUE(writeFrameRate(path, 25));
    EXPECT_EQ(readWholeFile(path), bytes);

    // A missing file is neither read nor created.
    const QString absent = dir_.filePath(QStringLiteral("absent.avi"));
    EXPECT_EQ(readCodecCode(absent), std::nullopt);
    EXPECT_FALSE(writeCodecCode(absent, makeFourCC("dvsd")));
    EXPECT_FALSE(writeFrameRate(absent, 25));
    EXPECT_FALSE(QFile::exists(absent));
}

TEST_F(FpsUnit, TruncatedAndLyingFilesArePatchedWithinTheirBytes)
{
    const DvAvi avi = buildDvAvi({.type = 2});
    // The cut lands 100 bytes into the movi data, past every header, so the positions are still
    // found and patched in place.
    const QByteArray cut = avi.bytes.left(avi.moviPositions.front() + 100);
    const QString path = write(cut);
    const AviHeaderPositions p = findHeaderPositions(path);
    EXPECT_EQ(p.handler, avi.streamHeaderData[0] + 4);
    ASSERT_TRUE(writeCodecCode(path, makeFourCC("CDVC")));
    // The patch writes inside the file and does not extend it.
    EXPECT_EQ(readWholeFile(path).size(), cut.size());

    // Every lying size word of the header: positions stay inside the file and a
    // patch never grows it.
    for (qsizetype offset = 0; offset + 4 <= avi.moviPositions.front(); offset += 2) {
        // Sizes of zero, one and the largest signed and unsigned values are written over each even
        // offset of the header area, and each file keeps 16 bytes of movi.
        for (uint32_t size : {0u, 1u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
            QByteArray bytes = avi.bytes.left(avi.moviPositions.front() + 16);
            putLE32(bytes, offset, size);
            const QString lying = write(bytes, QStringLiteral("lying.avi"));
            const AviHeaderPositions q = findHeaderPositions(lying);
            // A position of -1 also passes, since -1 + 4 lies within any of these files.
            for (int64_t position : {q.handler, q.compression})
                ASSERT_LE(position + 4, bytes.size()) << offset << ' ' << size;
            // The rate position needs eight bytes, the scale and then the rate.
            ASSERT_LE(q.rate + 8, bytes.size()) << offset << ' ' << size;
            ASSERT_TRUE(writeFrameRate(lying, 25));
            ASSERT_EQ(readWholeFile(lying).size(), bytes.size());
        }
    }
}

TEST_F(FpsUnit, NestingIsCapped)
{
    // Lists nested ten thousand deep are walked over, not descended into.
    RiffBuilder b;
    b.riff("AVI ");
    // Ten thousand nested deep lists surround the only strl.
    for (int i = 0; i < 10000; ++i)
        b.list("deep");
    b.list("strl").chunk("strh", aviStreamHeader("vids", "dvsd", 1, 25, 1)).end();
    for (int i = 0; i < 10000; ++i)
        b.end();
    b.end();
    const QString path = write(b.bytes());
    // The strl sits below the nesting cap and is never reached, so there is no handler position
    // and writing changes no byte.
    EXPECT_EQ(findHeaderPositions(path).handler, -1);
    EXPECT_TRUE(writeCodecCode(path, makeFourCC("CDVC")));
    EXPECT_EQ(readWholeFile(path), b.bytes());
}

TEST_F(FpsUnit, FfprobeReadsPatchedSamples)
{
    REQUIRE_TOOL("ffprobe");
    REQUIRE_SAMPLE(type2, "sony_ntsc_type2.avi");
    const QString path = copySample(type2);
    // The read-only mode lets the test check that patching keeps it.
    ASSERT_TRUE(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
    ASSERT_TRUE(patchCodecCode(path, makeFourCC("CDVC")));
    ASSERT_TRUE(patchFrameRate(path, 25));
    EXPECT_EQ(modeOf(path), mode_t{0444});
    EXPECT_EQ(probe(path, "stream=codec_name"), "dvvideo");
    EXPECT_EQ(probe(path, "stream=codec_tag_string"), "CDVC");
    // A scale of 40000 over a rate of 1000000 reads back as 25/1.
    EXPECT_EQ(probe(path, "stream=r_frame_rate"), "25/1");
    EXPECT_EQ(fourCCToText(readMediaInfo(path).info.value_or(MediaInfo{}).videoHandler.value_or(0)), "CDVC");

    // FFmpeg accepts an iavs stream only with a DV handler: a type 1 file with
    // "CDVC" is refused until "dvsd" is written back, as the file item's retry does.
    REQUIRE_SAMPLE(type1, "sony_ntsc_type1.avi");
    const QByteArray original = readWholeFile(type1);
    const QString copy1 = copySample(type1);
    ASSERT_TRUE(patchCodecCode(copy1, makeFourCC("CDVC")));
    // The handler of the iavs stream header of this file sits at 112.
    EXPECT_EQ(readWholeFile(copy1), patched(original, {{112, fourBytes("CDVC")}}));
    // The nonzero exit shows ffprobe refusing the iavs stream that carries CDVC, while
    // readCodecCode still reads the code.
    EXPECT_NE(testsupport::run("ffprobe", {"-v", "error", copy1}).exitCode, 0);
    EXPECT_EQ(readCodecCode(copy1), makeFourCC("CDVC"));
    ASSERT_TRUE(patchCodecCode(copy1, makeFourCC("dvsd")));
    // Writing dvsd back restores the sample byte for byte.
    EXPECT_EQ(readWholeFile(copy1), original);
    EXPECT_EQ(probe(copy1, "stream=codec_name"), "dvvideo");
}
