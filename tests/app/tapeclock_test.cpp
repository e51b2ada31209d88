// "Set the clock of this tape" from the command line, on a file of three recordings:
// every date moves as asked (by a shift, from a chosen frame on, or to a start date),
// as --frames reads them before and after, and every other byte of the DV frames, the
// pictures and the sound, stays as it was, as FFmpeg copies the frames out.
#include "support/testsupport.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::ourProgram;

namespace {

constexpr int kFrames = 30;
constexpr size_t kBlockSize = 80;

// The date of every frame, from --frames' CSV, as seconds on a clock without zone.
std::vector<int64_t> frameDates(const QString &video)
{
    const auto frames = testsupport::run(ourProgram(QStringLiteral("morvik")), {"--frames", "--csv", video});
    EXPECT_EQ(frames.exitCode, 0) << frames.err.constData();
    std::vector<int64_t> dates;
    for (const QByteArray &line : frames.out.split('\n').mid(1)) {
        if (line.isEmpty())
            continue;
        QDateTime date = QDateTime::fromString(QString::fromLatin1(line.split(',').value(1)), Qt::ISODate);
        date.setTimeSpec(Qt::UTC);
        dates.push_back(date.isValid() ? date.toSecsSinceEpoch() : -1);
    }
    return dates;
}

// The video's DV frames, as FFmpeg copies them out.
QByteArray rawFrames(const QString &video, const QString &out)
{
    const auto copied = testsupport::run(QStringLiteral("ffmpeg"), {"-v", "error", "-i", video, "-map", "0:v", "-c",
                                                                    "copy", "-f", "rawvideo", "-y", out});
    EXPECT_EQ(copied.exitCode, 0) << copied.err.constData();
    return testsupport::readWholeFile(out);
}

bool isDatePack(uint8_t id)
{
    // The recording date and time in the sound's packs and in the video's.
    return id == 0x52 || id == 0x53 || id == 0x62 || id == 0x63;
}

// The offsets of the 5-byte packs in a DIF block of that type (its first byte's top bits).
std::vector<size_t> packsOf(uint8_t type)
{
    switch (type) {
    case 1:  // subcode: six sync blocks of three id bytes and a pack
        return {6, 14, 22, 30, 38, 46};
    case 2:  // video auxiliary: fifteen packs
        return {3, 8, 13, 18, 23, 28, 33, 38, 43, 48, 53, 58, 63, 68, 73};
    case 3:  // sound: one pack before the samples
        return {3};
    default:
        return {};
    }
}

// The first block at which the frames differ anywhere but in a date pack; -1 when none.
int64_t firstDifferenceBesideTheDates(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return 0;
    for (qsizetype at = 0; at + static_cast<qsizetype>(kBlockSize) <= a.size(); at += kBlockSize) {
        QByteArray left = a.mid(at, kBlockSize);
        QByteArray right = b.mid(at, kBlockSize);
        for (const size_t pack : packsOf(static_cast<uint8_t>(left[0]) >> 5))
            if (isDatePack(static_cast<uint8_t>(left[pack])) && left[pack] == right[pack])
                for (size_t i = 0; i < 5; ++i)
                    left[pack + i] = right[pack + i] = 0;
        if (left != right)
            return at / static_cast<qsizetype>(kBlockSize);
    }
    return -1;
}

}  // namespace

TEST(TapeClock, EveryDateMovesAsAskedAndPicturesAndSoundStayByteForByte)
{
    REQUIRE_TOOL("ffmpeg");
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const QString tape = dir.filePath(QStringLiteral("tape.avi"));
    const auto made = testsupport::run(
        ourProgram(QStringLiteral("morvik-mkdv")),
        {"--out", tape, "--recording", "2021-06-05 14:30:00,00:00:00:00,10", "--recording",
         "2021-06-05 16:00:00,00:00:00:10,10", "--recording", "2021-06-06 09:00:00,00:00:00:20,10"});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    const std::vector<int64_t> before = frameDates(tape);
    ASSERT_EQ(before.size(), static_cast<size_t>(kFrames));
    const QByteArray sourceFrames = rawFrames(tape, dir.filePath(QStringLiteral("tape.dv")));
    ASSERT_FALSE(sourceFrames.isEmpty());

    constexpr int64_t kDay = 86400;
    const int64_t toNewYear = QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch() - before[0];
    const struct {
        const char *value;
        int64_t shift;
        int firstMoved;
    } kCases[] = {
        {"+2h", 7200, 0},
        {"-0.5", -kDay / 2, 0},
        {"+365d@15", 365 * kDay, 15},
        {"2020-01-01 00:00:00", toNewYear, 0},
        {"2021-06-06 10:00:00@20", 3600, 20},
    };
    const QString moved = dir.filePath(QStringLiteral("tape_clock.avi"));
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.value);
        QFile::remove(moved);
        const auto run = testsupport::run(ourProgram(QStringLiteral("morvik")),
                                          {"--batch", "/o=" + tape, "/clock=" + QLatin1String(c.value)});
        ASSERT_EQ(run.exitCode, 0) << run.err.constData();
        const std::vector<int64_t> after = frameDates(moved);
        ASSERT_EQ(after.size(), before.size());
        for (int frame = 0; frame < kFrames; ++frame)
            EXPECT_EQ(after[frame] - before[frame], frame >= c.firstMoved ? c.shift : 0) << "frame " << frame;
        const QByteArray movedFrames = rawFrames(moved, dir.filePath(QStringLiteral("moved.dv")));
        EXPECT_EQ(movedFrames.size(), sourceFrames.size());
        EXPECT_EQ(firstDifferenceBesideTheDates(sourceFrames, movedFrames), -1);
    }

    // What cannot be asked is said, before anything is written.
    QFile::remove(moved);
    const auto wrong = testsupport::run(ourProgram(QStringLiteral("morvik")), {"--batch", "/o=" + tape, "/clock=soon"});
    EXPECT_EQ(wrong.exitCode, 2) << wrong.err.constData();
    EXPECT_TRUE(wrong.err.contains("SHIFT is a shift such as +2h")) << wrong.err.constData();
    const auto past = testsupport::run(ourProgram(QStringLiteral("morvik")),
                                       {"--batch", "/o=" + tape, "/clock=2020-01-01 00:00:00@99"});
    EXPECT_NE(past.exitCode, 0);
    EXPECT_TRUE(past.err.contains("The file has no frame 99.")) << past.err.constData();
    EXPECT_FALSE(QFile::exists(moved));
    qunsetenv("XDG_CONFIG_HOME");
}
