/*
 * Tests how libav's log lines are counted: the fixture saves libav's level, sets it to info and
 * routes libav's log through routeLibavLog(false), then restores the default callback and the
 * saved level after each test. Each check writes lines with av_log and compares libavLogCounts()
 * snapshots taken before and after, so counts left by earlier lines do not matter. One test logs
 * from four threads at once. The last test checks the plain-words summary libavLogSummary builds
 * from a pair of counts.
 */
#include "media/codecs/libavlog.h"

extern "C" {
#include <libavutil/log.h>
}

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Restores libav's level and its own callback, which the other tests of the program expect.
class LibavLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedLevel_ = av_log_get_level();
        // Info level shows errors and warnings but hides trace lines, which the tracing case
        // relies on.
        av_log_set_level(AV_LOG_INFO);
        routeLibavLog(false);
    }
    void TearDown() override
    {
        av_log_set_callback(av_log_default_callback);
        av_log_set_level(savedLevel_);
    }

private:
    int savedLevel_ = AV_LOG_INFO;
};

TEST_F(LibavLog, CountsConcealedBlocksAndOtherProblemsAtTheLevelsLibavWouldShow)
{
    struct Case {
        const char *what;
        int level;
        const char *line;
        LibavLogCounts counted;
    };
    const Case cases[] = {
        {"a concealed block", AV_LOG_ERROR, "Concealing bitstream errors\n", {1, 0}},
        {"a block without its end", AV_LOG_ERROR, "AC EOB marker is absent pos=%d\n", {1, 0}},
        {"another error", AV_LOG_ERROR, "Invalid data found\n", {0, 1}},
        {"a warning", AV_LOG_WARNING, "Timestamps are unset\n", {0, 1}},
        {"information", AV_LOG_INFO, "using cpu capabilities\n", {0, 0}},
        {"tracing libav's level hides", AV_LOG_TRACE, "Concealing bitstream errors\n", {0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const LibavLogCounts before = libavLogCounts();
        // The extra 64 fills the %d of the end-of-block line; lines without a conversion ignore
        // it.
        av_log(nullptr, c.level, c.line, 64);
        EXPECT_EQ(libavLogCounts() - before, c.counted);
    }

    // A level libav lowers hides what it would not show, from the count too.
    av_log_set_level(AV_LOG_FATAL);
    const LibavLogCounts before = libavLogCounts();
    av_log(nullptr, AV_LOG_ERROR, "Concealing bitstream errors\n");
    EXPECT_EQ(libavLogCounts() - before, LibavLogCounts{});
}

TEST_F(LibavLog, CountsEveryLineOfLibavsThreads)
{
    const LibavLogCounts before = libavLogCounts();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 1000; ++i)
                av_log(nullptr, AV_LOG_ERROR, "Concealing bitstream errors\n");
        });
    for (std::thread &thread : threads)
        thread.join();
    // Four threads of 1000 lines each make 4000, so any line missed while threads log at once
    // shows as a lower count.
    EXPECT_EQ((libavLogCounts() - before).concealedBlocks, 4000);
}

TEST(LibavLogSummary, SaysInPlainWordsWhatWasCounted)
{
    struct Case {
        LibavLogCounts counts;
        std::optional<QString> summary;
    };
    // Counts are concealed blocks, then other problems. Zero of both gives no summary, and each
    // count picks its own singular or plural, as {3, 1} gives "blocks were" and "problem".
    const Case cases[] = {
        {{0, 0}, std::nullopt},
        {{1, 0}, QStringLiteral("1 damaged block was concealed in a.avi.")},
        {{312, 0}, QStringLiteral("312 damaged blocks were concealed in a.avi.")},
        {{0, 2}, QStringLiteral("FFmpeg reported 2 other problems with a.avi.")},
        {{3, 1},
         QStringLiteral("3 damaged blocks were concealed in a.avi. FFmpeg reported 1 other problem with a.avi.")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(libavLogSummary(c.counts, QStringLiteral("a.avi")), c.summary);
}

}  // namespace
