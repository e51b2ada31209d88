/*
 * Builds the sentence shown when a frame cannot be read, and chooses between a file that ended
 * early and any other read error.
 */
#include "formats/container/framereadfailure.h"

#include "base/textformat.h"

#include <QCoreApplication>

QString frameReadFailureText(const QString &fileName, const ChunkRead &read, uint64_t frame, uint64_t frames)
{
    const QString at = formatNumber(static_cast<double>(frame), 0);
    const QString of = formatNumber(static_cast<double>(frames), 0);
    if (read.fileEnded)
        return QCoreApplication::translate("FrameReadFailure", "%1 ended at frame %2 of %3 while it was being read.").arg(fileName, at, of);
    // An empty error falls back to a generic reason, so the sentence never ends on a bare colon.
    const QString reason = read.error.isEmpty() ? QCoreApplication::translate("FrameReadFailure", "the file cannot be read.") : read.error;
    return QCoreApplication::translate("FrameReadFailure", "%1 could not be read at frame %2 of %3: %4").arg(fileName, at, of, reason);
}
