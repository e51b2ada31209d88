/*
 * Receives every libav log line through one callback that sorts warnings and errors into two
 * process-wide atomic counters, and passes a line on to libav's default printer only in verbose
 * mode. routeLibavLog installs the callback. libavLogCounts reads both counters. libavLogSummary
 * turns the difference of two readings into translated sentences, and libavErrorText turns an
 * error code libav returned into libav's own text.
 */
#include "media/codecs/libavlog.h"

#include "base/textformat.h"

#include <QCoreApplication>
#include <QStringList>

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

#include <atomic>
#include <cstdarg>
#include <cstring>

namespace {

// Relaxed order is enough: each value is read on its own and nothing else is published through it.
std::atomic<bool> verboseLog{false};
std::atomic<int64_t> concealedBlocks{0};
std::atomic<int64_t> otherProblems{0};

// What the DV decoder says of each block it could not decode and so concealed.
bool tellsConcealedBlock(const char *format)
{
    // Matched as prefixes of the unformatted format string, so no message is formatted to count
    // it; a pattern further inside a message does not count.
    static constexpr const char *kPatterns[] = {"Concealing bitstream errors", "AC EOB marker is absent"};
    for (const char *pattern : kPatterns)
        if (std::strncmp(format, pattern, std::strlen(pattern)) == 0)
            return true;
    return false;
}

void onLibavLog(void *context, int level, const char *format, va_list arguments)
{
    // libav hands over every level, down to its tracing; only what its own level
    // would have shown counts, and the rest costs one comparison.
    if (level > av_log_get_level())
        return;
    // AV_LOG_WARNING and every more severe level have smaller numbers, so errors, fatal and panic
    // lines are counted too; a null format is counted in neither counter.
    if (level <= AV_LOG_WARNING && format) {
        if (tellsConcealedBlock(format))
            concealedBlocks.fetch_add(1, std::memory_order_relaxed);
        else
            otherProblems.fetch_add(1, std::memory_order_relaxed);
    }
    if (verboseLog.load(std::memory_order_relaxed))
        av_log_default_callback(context, level, format, arguments);
}

}  // namespace

void routeLibavLog(bool verbose)
{
    verboseLog.store(verbose, std::memory_order_relaxed);
    av_log_set_callback(onLibavLog);
}

LibavLogCounts libavLogCounts()
{
    return {concealedBlocks.load(std::memory_order_relaxed), otherProblems.load(std::memory_order_relaxed)};
}

std::optional<QString> libavLogSummary(const LibavLogCounts &counts, const QString &fileName)
{
    QStringList sentences;
    // With 312 concealed blocks and no other problems, only the first sentence is made; with 1 and
    // 2, both sentences are joined by one space.
    if (counts.concealedBlocks > 0)
        sentences << (counts.concealedBlocks == 1
                          ? QCoreApplication::translate("LibavLog", "1 damaged block was concealed in %1.").arg(fileName)
                          : QCoreApplication::translate("LibavLog", "%1 damaged blocks were concealed in %2.")
                                .arg(formatNumber(static_cast<double>(counts.concealedBlocks), 0), fileName));
    if (counts.otherProblems > 0)
        sentences << (counts.otherProblems == 1
                          ? QCoreApplication::translate("LibavLog", "FFmpeg reported 1 other problem with %1.").arg(fileName)
                          : QCoreApplication::translate("LibavLog", "FFmpeg reported %1 other problems with %2.")
                                .arg(formatNumber(static_cast<double>(counts.otherProblems), 0), fileName));
    if (sentences.isEmpty())
        return std::nullopt;
    return sentences.join(u' ');
}

QString libavErrorText(int code)
{
    // Zero-filled and sized by libav's own maximum, so the text stays terminated within the
    // buffer.
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}
