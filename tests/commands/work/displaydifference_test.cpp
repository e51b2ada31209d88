// The time difference "Add a time difference" gives a file is the time the player
// shows; the subtitles and the inlay burnt into a copy show the same.
#include "commands/table/tablefixture.h"

#include "support/testsupport.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

const DvOptions kHalfASecond = {
    .plan = {QStringLiteral("--recording"), QStringLiteral("2021-06-05 14:30:00,00:10:00:00,12")}};

// How close the pictures of two videos are, as FFmpeg's PSNR filter measures them
// (decibels; infinity for equal pictures, none when FFmpeg failed).
std::optional<double> pictureSimilarity(const QString &a, const QString &b)
{
    const auto measured = testsupport::run(QStringLiteral("ffmpeg"), {"-v", "info", "-i", a, "-i", b, "-lavfi", "psnr",
                                                                      "-f", "null", "-"});
    static const QRegularExpression average(QStringLiteral("PSNR .* average:(inf|[0-9.]+)"));
    const QRegularExpressionMatch match = average.match(QString::fromUtf8(measured.err));
    if (measured.exitCode != 0 || !match.hasMatch())
        return std::nullopt;
    return match.captured(1) == QStringLiteral("inf") ? std::numeric_limits<double>::infinity()
                                                        : match.captured(1).toDouble();
}

}  // namespace

TEST(DisplayDifference, TheSubtitlesShowTheFilesTimeDifference)
{
    TableFixture f;
    f.preferences.whenInlay = 0;  // permanently
    f.preferences.formatDate1 = QStringLiteral("yyyy-mm-dd");
    f.preferences.formatDate2 = QStringLiteral("hh:nn:ss");
    ASSERT_FALSE(f.makeDv(QStringLiteral("a.avi"), kHalfASecond).isEmpty());
    f.open({QStringLiteral("a.avi")});
    f.select({QStringLiteral("a.avi")});
    // As the script "/o=a.avi /td=0.5 /sr" does it: the difference first, then the subtitles.
    f.run(QStringLiteral("DecalageHoraire"), {QStringLiteral("0.5")});
    ASSERT_DOUBLE_EQ(f.item(QStringLiteral("a.avi"))->displayTimeDifference, 0.5);
    f.select({QStringLiteral("a.avi")});
    f.run(QStringLiteral("CreerSrt"));
    const QByteArray srt = testsupport::readWholeFile(f.path(QStringLiteral("a.srt")));
    EXPECT_TRUE(srt.contains("\r\n2021-06-06\r\n02:30:00\r\n")) << srt.constData();
    EXPECT_FALSE(srt.contains("14:30")) << srt.constData();
    EXPECT_DOUBLE_EQ(f.item(QStringLiteral("a.avi"))->displayTimeDifference, 0.5) << "the reload keeps it";
}

// A copy whose file has a difference of 12 hours gets the inlay of a recording made
// 12 hours later. (The encoder may vary a few pixels from run to run: far above 50 dB,
// while another time in the inlay gives about 36 dB.)
TEST(DisplayDifference, TheInlayShowsTheFilesTimeDifference)
{
    REQUIRE_TOOL("ffmpeg");
    TableFixture f;
    f.preferences.whenInlay = 0;
    ASSERT_FALSE(f.makeDv(QStringLiteral("a.avi"), kHalfASecond).isEmpty());
    ASSERT_TRUE(testsupport::writeWholeFile(f.path(QStringLiteral("b.avi")),
                                            testsupport::readWholeFile(f.path(QStringLiteral("a.avi")))));
    ASSERT_FALSE(f.makeDv(QStringLiteral("later.avi"),
                          {.plan = {QStringLiteral("--recording"), QStringLiteral("2021-06-06 02:30:00,00:10:00:00,12")}})
                     .isEmpty());
    f.open({QStringLiteral("a.avi"), QStringLiteral("b.avi"), QStringLiteral("later.avi")});
    f.item(QStringLiteral("b.avi"))->displayTimeDifference = 0.5;
    f.select({QStringLiteral("a.avi"), QStringLiteral("b.avi"), QStringLiteral("later.avi")});
    f.run(QStringLiteral("Incruster"));
    EXPECT_TRUE(f.user.errors.isEmpty()) << names(f.user.errors);
    const auto shifted = pictureSimilarity(f.path(QStringLiteral("b_in.avi")), f.path(QStringLiteral("later_in.avi")));
    const auto recorded = pictureSimilarity(f.path(QStringLiteral("b_in.avi")), f.path(QStringLiteral("a_in.avi")));
    ASSERT_TRUE(shifted && recorded);
    EXPECT_GT(*shifted, 50) << "b shows the time 12 hours later";
    EXPECT_LT(*recorded, 45) << "b does not show the recorded time";
}
