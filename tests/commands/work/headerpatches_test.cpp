// "Change the codec" and "Fix the video framerate": the header bytes they write,
// judged byte for byte and by ffprobe, and the files they leave alone.
#include "formats/avi/codecchoice.h"
#include "formats/avi/aviheaderpatch.h"
#include "formats/avi/frameratechoice.h"
#include "commands/table/tablefixture.h"

#include "support/testsupport.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The offsets at which the two contents differ.
std::vector<int64_t> differingOffsets(const QByteArray &a, const QByteArray &b)
{
    // Only the common length is compared; the callers check sizes separately.
    std::vector<int64_t> offsets;
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            offsets.push_back(i);
    return offsets;
}

// Returns the offsets from, from + 1, and so on, length of them in all.
std::vector<int64_t> range(int64_t from, int length)
{
    std::vector<int64_t> offsets;
    for (int i = 0; i < length; ++i)
        offsets.push_back(from + i);
    return offsets;
}

// Returns one entry of the first video stream. A failed run marks the test as failed but still
// returns whatever ffprobe printed.
QString probe(const QString &path, const char *entry)
{
    const auto probe = testsupport::run("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                                    QStringLiteral("stream=") + entry, "-of", "csv=p=0", path});
    EXPECT_EQ(probe.exitCode, 0) << probe.err.constData();
    return QString::fromUtf8(probe.out).trimmed();
}

// Reads four bytes as little-endian: starting at byte 3 and shifting left each time puts byte 0 in
// the low bits, so 35 82 00 00 reads as 0x8235 = 33333.
uint32_t le32(const QByteArray &bytes, int64_t offset)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<uint8_t>(bytes.at(static_cast<qsizetype>(offset + i)));
    return value;
}

// Read bits for owner, group and others, and no write bit at all.
const QFileDevice::Permissions kReadOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

class HeaderPatches : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_TOOL("ffprobe");
        // Four DV files: two ordinary ones, one made read-only below and one of type 1.
        ASSERT_FALSE(f.makeDv(QStringLiteral("a.avi")).isEmpty());
        ASSERT_FALSE(f.makeDv(QStringLiteral("ro.avi")).isEmpty());
        ASSERT_FALSE(f.makeDv(QStringLiteral("t1.avi"), {.type = 1}).isEmpty());
        ASSERT_FALSE(f.makeDv(QStringLiteral("other.avi")).isEmpty());
        ASSERT_TRUE(QFile::setPermissions(f.path("ro.avi"), kReadOnly));
        f.open({"a.avi", "other.avi", "ro.avi", "t1.avi"});
        // The header offsets are taken once from a.avi. The check on ro.avi shows the same layout,
        // so these offsets hold for every type 2 file here.
        positions = findHeaderPositions(f.path("a.avi"));
        ASSERT_GE(positions.handler, 0);
        ASSERT_GE(positions.compression, 0);
        ASSERT_GE(positions.rate, 0);
        ASSERT_EQ(findHeaderPositions(f.path("ro.avi")).handler, positions.handler) << "the same layout";
    }
    // Gives the owner write permission back on ro.avi after each test.
    void TearDown() override { QFile::setPermissions(f.path("ro.avi"), kReadOnly | QFileDevice::WriteOwner); }

    TableFixture f;
    AviHeaderPositions positions;
};

}  // namespace

TEST_F(HeaderPatches, ChangeTheCodecWritesTheFourCharactersOnly)
{
    f.select({"a.avi", "ro.avi"});
    // A single "yes to all" covers both files, so only one question is asked.
    f.user.answers = {kAnswerYesToAll};
    const auto before = f.snapshot();
    f.run(QStringLiteral("ModifierCodec"), {"CDVC"});

    // The question quotes the old codec "dvsd", the first file and the new code, followed by the
    // line for several files.
    EXPECT_EQ(f.user.questions, QStringList(codecChangeQuestion("dvsd", "a.avi", "CDVC") + kSeveralFilesLine));
    EXPECT_EQ(f.user.questions[0], "Do you want to change the codec \"dvsd\" from a.avi to \"CDVC\" ?" + kSeveralFilesLine);
    const auto after = f.snapshot();
    EXPECT_EQ(names(TableFixture::changed(before, after)), "a.avi ro.avi");
    // Exactly eight bytes may change: four at the stream handler and four at the compression
    // field.
    std::vector<int64_t> expected = range(positions.handler, 4);
    const std::vector<int64_t> compression = range(positions.compression, 4);
    expected.insert(expected.end(), compression.begin(), compression.end());
    for (const char *name : {"a.avi", "ro.avi"}) {
        SCOPED_TRACE(name);
        const QByteArray &patched = after.at(name).content;
        ASSERT_EQ(patched.size(), before.at(name).content.size());
        EXPECT_EQ(differingOffsets(before.at(name).content, patched), expected);
        EXPECT_EQ(patched.mid(positions.handler, 4), "CDVC");
        EXPECT_EQ(patched.mid(positions.compression, 4), "CDVC");
        EXPECT_EQ(probe(f.path(name), "codec_tag_string"), QStringLiteral("CDVC"));
        // The list read the item again, so it shows the new code.
        EXPECT_EQ(f.item(name)->codec, QStringLiteral("CDVC")) << "the item was read again";
    }
    // The read-only file was patched but keeps its permissions afterwards.
    EXPECT_FALSE(QFileInfo(f.path("ro.avi")).permissions() & QFileDevice::WriteOwner);
    EXPECT_EQ(after.at("ro.avi").permissions, before.at("ro.avi").permissions) << "read-only it stays";
    // Each patched file is released, in selection order.
    EXPECT_EQ(f.released, QStringList({f.path("a.avi"), f.path("ro.avi")}));
}

TEST_F(HeaderPatches, AShortCodecIsPaddedAndNoneChangesNothing)
{
    f.select({"a.avi"});
    f.run(QStringLiteral("ModifierCodec"), {"ab"});
    // A code shorter than four characters is padded with spaces: "ab" becomes "ab  ".
    EXPECT_EQ(testsupport::readWholeFile(f.path("a.avi")).mid(positions.handler, 4), "ab  ");

    f.select({"a.avi"});
    const auto before = f.snapshot();
    // Without a parameter the row changes no file.
    f.run(QStringLiteral("ModifierCodec"), {});
    EXPECT_TRUE(TableFixture::changed(before, f.snapshot()).isEmpty());
}

TEST_F(HeaderPatches, FixTheFrameRateWritesScaleAndRate)
{
    f.select({"a.avi", "t1.avi", "ro.avi"});
    // Yes for a.avi and No for ro.avi; t1.avi is never asked about, so it uses no answer.
    f.user.answers = {kAnswerYes, kAnswerNo};
    const auto before = f.snapshot();
    f.run(QStringLiteral("FrequenceVideo"), {"30"});

    // Each question quotes the current rate of 25 and the requested rate of 30.
    EXPECT_EQ(f.user.questions, QStringList({frameRateChangeQuestion(25, "a.avi", "30") + kSeveralFilesLine,
                                             frameRateChangeQuestion(25, "ro.avi", "30") + kSeveralFilesLine}))
        << "the type 1 file is not offered";
    EXPECT_EQ(f.user.questions[0], "Do you want to change the frequency 25 from  a.avi to 30 ?" + kSeveralFilesLine);
    const auto after = f.snapshot();
    EXPECT_EQ(names(TableFixture::changed(before, after)), "a.avi");
    const QByteArray &patched = after.at("a.avi").content;
    // Every changed byte lies in the eight bytes of scale and rate.
    for (int64_t offset : differingOffsets(before.at("a.avi").content, patched)) {
        EXPECT_GE(offset, positions.rate);
        EXPECT_LT(offset, positions.rate + 8);
    }
    // Scale 33333 and rate 1000000 give 1000000/33333 ≈ 30.0003 fps, which ffprobe reports as the
    // time base 33333/1000000.
    EXPECT_EQ(le32(patched, positions.rate), 33333u);
    EXPECT_EQ(le32(patched, positions.rate + 4), 1000000u);
    EXPECT_EQ(probe(f.path("a.avi"), "time_base"), QStringLiteral("33333/1000000"));
    EXPECT_NEAR(f.item("a.avi")->fps, 30.0, 0.01) << "the item was read again";
    // ro.avi was declined, so it is neither patched nor released.
    EXPECT_EQ(f.released, QStringList(f.path("a.avi"))) << "only the file that is patched";

    f.select({"a.avi"});
    const auto unchanged = f.snapshot();
    // A parameter that is not a number leaves the file unchanged.
    f.run(QStringLiteral("FrequenceVideo"), {"fast"});
    EXPECT_TRUE(TableFixture::changed(unchanged, f.snapshot()).isEmpty()) << "no number, no patch";
}
