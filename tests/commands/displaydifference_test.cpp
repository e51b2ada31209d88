// The time difference "Add a time difference" gives a file is the time the player
// shows; the subtitles and the inlay burnt into a copy show the same.
#include "tablefixture.h"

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
std::optional<double> PictureSimilarity(const QString &a, const QString &b)
{
    const auto measured = testsupport::Run(QStringLiteral("ffmpeg"), {"-v", "info", "-i", a, "-i", b, "-lavfi", "psnr",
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
    f.preferences.whenIncrust = 0;  // permanently
    f.preferences.formatDate1 = QStringLiteral("yyyy-mm-dd");
    f.preferences.formatDate2 = QStringLiteral("hh:nn:ss");
    ASSERT_FALSE(f.MakeDv(QStringLiteral("a.avi"), kHalfASecond).isEmpty());
    f.Open({QStringLiteral("a.avi")});
    f.Select({QStringLiteral("a.avi")});
    // As the script "/o=a.avi /td=0.5 /sr" does it: the difference first, then the subtitles.
    f.Run(QStringLiteral("DecalageHoraire"), {QStringLiteral("0.5")});
    ASSERT_DOUBLE_EQ(f.Item(QStringLiteral("a.avi"))->displayTimeDifference, 0.5);
    f.Select({QStringLiteral("a.avi")});
    f.Run(QStringLiteral("CreerSrt"));
    const QByteArray srt = testsupport::ReadWholeFile(f.Path(QStringLiteral("a.srt")));
    EXPECT_TRUE(srt.contains("\r\n2021-06-06\r\n02:30:00\r\n")) << srt.constData();
    EXPECT_FALSE(srt.contains("14:30")) << srt.constData();
    EXPECT_DOUBLE_EQ(f.Item(QStringLiteral("a.avi"))->displayTimeDifference, 0.5) << "the reload keeps it";
}

// A copy whose file has a difference of 12 hours gets the inlay of a recording made
// 12 hours later. (The encoder may vary a few pixels from run to run: far above 50 dB,
// while another time in the inlay gives about 36 dB.)
TEST(DisplayDifference, TheInlayShowsTheFilesTimeDifference)
{
    REQUIRE_TOOL("ffmpeg");
    TableFixture f;
    f.preferences.whenIncrust = 0;
    ASSERT_FALSE(f.MakeDv(QStringLiteral("a.avi"), kHalfASecond).isEmpty());
    ASSERT_TRUE(testsupport::WriteWholeFile(f.Path(QStringLiteral("b.avi")),
                                            testsupport::ReadWholeFile(f.Path(QStringLiteral("a.avi")))));
    ASSERT_FALSE(f.MakeDv(QStringLiteral("later.avi"),
                          {.plan = {QStringLiteral("--recording"), QStringLiteral("2021-06-06 02:30:00,00:10:00:00,12")}})
                     .isEmpty());
    f.Open({QStringLiteral("a.avi"), QStringLiteral("b.avi"), QStringLiteral("later.avi")});
    f.Item(QStringLiteral("b.avi"))->displayTimeDifference = 0.5;
    f.Select({QStringLiteral("a.avi"), QStringLiteral("b.avi"), QStringLiteral("later.avi")});
    f.Run(QStringLiteral("Incruster"));
    EXPECT_TRUE(f.user.errors.isEmpty()) << Names(f.user.errors);
    const auto shifted = PictureSimilarity(f.Path(QStringLiteral("b_in.avi")), f.Path(QStringLiteral("later_in.avi")));
    const auto recorded = PictureSimilarity(f.Path(QStringLiteral("b_in.avi")), f.Path(QStringLiteral("a_in.avi")));
    ASSERT_TRUE(shifted && recorded);
    EXPECT_GT(*shifted, 50) << "b shows the time 12 hours later";
    EXPECT_LT(*recorded, 45) << "b does not show the recorded time";
}
