/*
 * Builds, recognises and removes the hidden temporary names described in the header.
 * temporaryNameFor shortens the destination's name until the encoded result fits
 * kMaxFileNameBytes. temporaryNameOwner reads the process id back through namePattern.
 * removeStaleTemporaries lists a folder's candidate files and removes those whose owner is neither
 * this process nor alive.
 */
#include "base/fileio/temporaryname.h"

#include "base/fileio/filenames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <csignal>
#include <limits>
#include <mutex>
#include <unistd.h>

namespace {

const QString kMark = QStringLiteral(".morvik-");
const QString kSuffix = QStringLiteral(".part");

const QRegularExpression &namePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^\\..*\\.morvik-([0-9]{1,10})-[a-z0-9]+\\.part$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

bool processGone(pid_t pid)
{
    // Signal 0 only probes; only ESRCH counts as gone, so a process that exists but belongs to
    // another user (EPERM) keeps its file.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

QString temporaryNameFor(const QString &destination, pid_t pid, const QString &tag)
{
    const QString tail = kMark + QString::number(pid) + QLatin1Char('-') + tag + kSuffix;
    QString stem = QFileInfo(destination).fileName();
    const auto bytes = [&] { return encodeFileName(QLatin1Char('.') + stem + tail).size(); };
    // Lengths are counted in encoded bytes, as the system counts them. E.g. pid 1234 and tag "a1"
    // give a 20-character tail, so a 300-letter ASCII stem is cut to 234; if the tail alone is too
    // long, the stem empties and the loop stops.
    while (!stem.isEmpty() && bytes() > kMaxFileNameBytes) {
        stem.chop(1);
        // Dropping a high surrogate left at the end keeps a surrogate pair from being split.
        if (!stem.isEmpty() && stem.back().isHighSurrogate())
            stem.chop(1);
    }
    return QFileInfo(destination).dir().filePath(QLatin1Char('.') + stem + tail);
}

std::optional<pid_t> temporaryNameOwner(const QString &fileName)
{
    const QRegularExpressionMatch match = namePattern().match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong pid = match.captured(1).toLongLong(&ok);
    // Ten digits can exceed pid_t, and kill treats 0 and negative ids as process groups, so these
    // are refused.
    if (!ok || pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return std::nullopt;
    return static_cast<pid_t>(pid);
}

int removeStaleTemporaries(const QString &folder)
{
    static std::mutex mutex;
    static QSet<QString> cleaned;
    const QString key = QDir(folder).absolutePath();
    {
        std::lock_guard lock(mutex);
        // The folder is marked before scanning, so any later call, even one racing the first,
        // returns 0 at once.
        if (cleaned.contains(key))
            return 0;
        cleaned.insert(key);
    }
    int removed = 0;
    const QDir dir(key);
    const QStringList names = dir.entryList({QStringLiteral(".*") + kSuffix},
                                            QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const std::optional<pid_t> owner = temporaryNameOwner(name);
        if (owner && *owner != ::getpid() && processGone(*owner) && QFile::remove(dir.filePath(name)))
            ++removed;
    }
    return removed;
}
