// Files a worn tape or an interrupted copy left behind: what FFmpeg says about their
// damage is summed up per file, and a file cut short is worked on as far as it goes,
// saying how far, with status 1.
#include "support/testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testsupport::ourProgram;
using testsupport::run;

// Two recordings of 50 frames each, as makeDv asks for, so a whole file promises 100 frames and
// every cut-short count is checked against it.
constexpr int kFrames = 100;

// Extra options go before the output path and the two fixed recordings, so a caller can add damage
// or a DV type. The path is returned so a call can stand where the file name is wanted. A
// generator failure is only an expectation, so the test goes on and fails later on the missing
// file.
QString makeDv(const QString &path, const QStringList &options = {})
{
    const auto made = run(ourProgram(QStringLiteral("morvik-mkdv")),
                          options + QStringList{"--out", path, "--recording", "2021-06-05 14:30:00,00:10:00:00,50",
                                                "--recording", "2021-06-06 09:00:00,00:20:00:00,50"});
    EXPECT_EQ(made.exitCode, 0) << made.err.constData();
    return path;
}

testsupport::ProcessResult morvik(const QStringList &args)
{
    return run(ourProgram(QStringLiteral("morvik")), args);
}

// The frames FFmpeg itself decodes of the file, or the damaged blocks it conceals
// decoding them: each of its lines about one, with repeats written out.
int ffmpegConcealedBlocks(const QString &file)
{
    // "repeat+error" keeps only error lines and writes out every repeated message instead of
    // folding repeats into one, so each concealed block gives its own line. "-f null -" decodes
    // the video stream without writing anything.
    const auto decoded = run(QStringLiteral("ffmpeg"),
                             {"-nostdin", "-loglevel", "repeat+error", "-i", file, "-map", "0:v", "-f", "null", "-"});
    int blocks = 0;
    // A line counts once if it has either phrase; lines with neither, such as other errors, are
    // ignored.
    for (const QByteArray &line : decoded.err.split('\n'))
        if (line.contains("Concealing bitstream errors") || line.contains("AC EOB marker is absent"))
            ++blocks;
    return blocks;
}

int ffprobeFrames(const QString &file)
{
    // -count_frames makes ffprobe decode the first video stream and print only nb_read_frames,
    // with no key or header. Empty output reads as 0.
    return run(QStringLiteral("ffprobe"), {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                                           "stream=nb_read_frames", "-of", "csv=p=0", file})
        .out.trimmed()
        .toInt();
}

// The frames "NAME is cut short: READ of its PROMISED frames could be read." names, or
// none when no such sentence is there.
std::optional<std::pair<int, int>> cutShortCounts(const QByteArray &messages, const QString &name)
{
    // The name is escaped so that a dot in a file name matches only a dot. The counts may carry
    // commas or dots as thousands separators.
    const QRegularExpression sentence(QRegularExpression::escape(name) +
                                      QStringLiteral(" is cut short: (none|[\\d,.]+) of its ([\\d,.]+) frames could be read\\."));
    const QRegularExpressionMatch match = sentence.match(QString::fromUtf8(messages));
    if (!match.hasMatch())
        return std::nullopt;
    // Separators are dropped before reading, e.g. "1,000" or "1.000" gives 1000.
    const auto number = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("[,.]"))).toInt(); };
    // "none" reads as 0, so "none of its 100 frames" gives the pair (0, 100).
    return std::pair{match.captured(1) == QStringLiteral("none") ? 0 : number(match.captured(1)), number(match.captured(2))};
}

class DamagedFiles : public ::testing::Test {
protected:
    // Points the program's settings at the temporary directory, so the runs neither read nor
    // change the user's own; TearDown unsets it again.
    void SetUp() override { qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8()); }
    void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }

    QTemporaryDir dir;
};

TEST_F(DamagedFiles, FfmpegsOwnLinesAreSummedUpPerFileAndShownOnlyWhenVerbose)
{
    REQUIRE_TOOL("ffmpeg");
    // Two damaged spots of different kinds, so the summary must add up damage from more than one
    // place.
    const QString damaged = makeDv(dir.filePath(QStringLiteral("damaged.avi")),
                                   {"--damage", "10,unspecified,40", "--damage", "60,error-code,25"});
    // The expected total is FFmpeg's own count for the same file, so morvik's summary has to match
    // FFmpeg and not a fixed number.
    const int concealed = ffmpegConcealedBlocks(damaged);
    ASSERT_GT(concealed, 0) << "the fixture carries no damage FFmpeg conceals";
    const QString summary = QStringLiteral("%1 damaged blocks were concealed in damaged.avi.").arg(concealed);

    struct Case {
        const char *what;
        QStringList args;
        int status;
        bool rawLines;
    };
    // FFmpeg's raw lines, recognised by "[dvvideo @", appear only with --verbose, wherever it
    // stands. A misspelt option stops with status 2 before any output is written.
    const Case cases[] = {
        {"without --verbose", {"--batch", "--yes", "/o=" + damaged, "/share"}, 0, false},
        {"--verbose at the end", {"--batch", "--yes", "/o=" + damaged, "/share", "--verbose"}, 0, true},
        {"--verbose before the mode", {"--verbose", "--batch", "--yes", "/o=" + damaged, "/share"}, 0, true},
        {"--verbose misspelt", {"--batch", "--yes", "/o=" + damaged, "/share", "--verbos"}, 2, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the output first makes the existence check in the misspelt case depend on this
        // run alone.
        QFile::remove(dir.filePath(QStringLiteral("damaged.mp4")));
        const auto shared = morvik(c.args);
        EXPECT_EQ(shared.exitCode, c.status) << shared.err.constData();
        EXPECT_EQ(shared.err.contains("[dvvideo @"), c.rawLines) << shared.err.constData();
        if (c.status == 2) {
            EXPECT_TRUE(shared.err.contains("--verbos is no option of morvik")) << shared.err.constData();
            EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("damaged.mp4"))));
            continue;
        }
        // The summary appears exactly once, with or without the raw lines.
        EXPECT_EQ(shared.err.count(summary.toUtf8()), 1) << shared.err.constData();
    }

    // A whole tape says nothing of damage.
    const QString clean = makeDv(dir.filePath(QStringLiteral("clean.avi")));
    const auto shared = morvik({"--batch", "--yes", "/o=" + clean, "/share"});
    EXPECT_EQ(shared.exitCode, 0) << shared.err.constData();
    EXPECT_FALSE(shared.err.contains("concealed")) << shared.err.constData();
}

TEST_F(DamagedFiles, AFileCutShortIsWorkedOnAsFarAsItGoesAndSaysHowFar)
{
    REQUIRE_TOOL("ffprobe");
    const QString whole = makeDv(dir.filePath(QStringLiteral("whole.avi")), {"--type", "1"});
    const QString cut = dir.filePath(QStringLiteral("cut.avi"));
    ASSERT_TRUE(QFile::copy(whole, cut));
    // Keeps two fifths of the bytes, e.g. 1,000,000 bytes cut to 400,000, so some but not all of
    // the 100 frames can be read.
    ASSERT_TRUE(QFile::resize(cut, QFileInfo(whole).size() * 2 / 5));

    struct Case {
        const char *what;
        QStringList args;  // after the file
        const char *written;  // the output, judged by ffprobe, when the command writes a video
        bool batch;
    };
    const Case cases[] = {
        {"a conversion", {"/2"}, "_type2.avi", true},
        {"the export for sharing", {"/share"}, ".mp4", true},
        {"a scene file, then its text", {"/cd", "/x"}, nullptr, true},
        {"the frames", {}, nullptr, false},
    };
    // Every case runs on both files: on the whole file it must give status 0 and no cut-short
    // sentence.
    for (const bool isCut : {true, false}) {
        const QString file = isCut ? cut : whole;
        // Drops ".avi", so an output name is built from the stem, e.g. cut.avi gives
        // cut_type2.avi.
        const QString stem = file.chopped(4);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (isCut ? ", cut short" : ", whole"));
            const auto ran = c.batch ? morvik(QStringList{"--batch", "--yes", "/o=" + file} + c.args)
                                     : morvik({"--frames", "--csv", file});
            // Batch runs name the file by its name alone, while --frames names it by the path it
            // was given.
            const std::optional<std::pair<int, int>> counts =
                cutShortCounts(ran.err, c.batch ? QFileInfo(file).fileName() : file);
            if (!isCut) {
                EXPECT_EQ(ran.exitCode, 0) << ran.err.constData();
                EXPECT_FALSE(counts) << ran.err.constData();
                continue;
            }
            // On the cut file: status 1, the sentence once, 100 frames promised and a read count
            // strictly between 0 and 100.
            EXPECT_EQ(ran.exitCode, 1) << ran.err.constData();
            ASSERT_TRUE(counts) << ran.err.constData();
            EXPECT_EQ(counts->second, kFrames);
            EXPECT_GT(counts->first, 0);
            EXPECT_LT(counts->first, kFrames);
            EXPECT_EQ(ran.err.count("is cut short"), 1) << ran.err.constData();
            // What could be read is there, all of it.
            if (c.written) {
                // The written video holds exactly the frames the sentence says could be read.
                EXPECT_EQ(ffprobeFrames(stem + QLatin1String(c.written)), counts->first);
            }
            if (!c.batch) {
                // One CSV line for each frame read.
                EXPECT_EQ(ran.out.trimmed().split('\n').size() - 1, counts->first);  // after the column names
            }
        }
    }
}

TEST_F(DamagedFiles, FramesOfAFileWithNoFrameToReadSaysWhy)
{
    const QString whole = makeDv(dir.filePath(QStringLiteral("whole.avi")));
    const QString headersOnly = dir.filePath(QStringLiteral("headers.avi"));
    ASSERT_TRUE(QFile::copy(whole, headersOnly));
    // Only the first 16 KiB remain; the test expects no frame to be readable, while the promised
    // 100 are still reported.
    ASSERT_TRUE(QFile::resize(headersOnly, 16 * 1024));

    // In both formats nothing goes to standard output, the status is 1, and the sentence says
    // "none of its 100".
    for (const char *format : {"--csv", "--json"}) {
        SCOPED_TRACE(format);
        const auto frames = morvik({"--frames", format, headersOnly});
        EXPECT_EQ(frames.exitCode, 1) << frames.err.constData();
        EXPECT_TRUE(frames.out.isEmpty()) << frames.out.constData();
        EXPECT_EQ(cutShortCounts(frames.err, headersOnly), std::pair(0, kFrames)) << frames.err.constData();
    }
}

}  // namespace
