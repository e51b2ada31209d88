/*
 * Describes directory entries from statx, without following links except in linkedFileRecord, and
 * walks a folder for FileFinder. A pattern without wildcards is one direct lookup. Otherwise the
 * folder is opened once, and each name from readdir that passes the wildcard matcher is stat'ed
 * when next reaches it.
 */
#include "files/item/directoryentry.h"

#include "base/fileio/filenames.h"

#include <QDateTime>
#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

int64_t milliseconds(const struct statx_timestamp &time)
{
    return static_cast<int64_t>(time.tv_sec) * 1000 + time.tv_nsec / 1000000;
}

DirectoryEntry recordFromStatx(const QString &name, const struct statx &st)
{
    DirectoryEntry rec;
    rec.name = name;
    // The size is split into 32-bit halves: 5 GiB, 0x140000000, gives a high half of 1 and a low
    // half of 0x40000000.
    rec.sizeHigh = static_cast<uint32_t>(st.stx_size >> 32);
    rec.sizeLow = static_cast<uint32_t>(st.stx_size & 0xFFFFFFFFu);
    // The birth time is used only when the file system reports it in the mask; otherwise the
    // status change time is used.
    rec.created = localDateTimeFromUnixMs(milliseconds((st.stx_mask & STATX_BTIME) ? st.stx_btime : st.stx_ctime));
    rec.modified = localDateTimeFromUnixMs(milliseconds(st.stx_mtime));
    rec.accessed = localDateTimeFromUnixMs(milliseconds(st.stx_atime));
    rec.device = (static_cast<uint64_t>(st.stx_dev_major) << 32) | st.stx_dev_minor;
    if (S_ISDIR(st.stx_mode))
        rec.attributes |= kAttrDirectory;
    else if (S_ISLNK(st.stx_mode))
        rec.attributes |= kAttrReparsePoint;
    else if (!S_ISREG(st.stx_mode))
        rec.attributes |= kAttrOther;
    if ((st.stx_mode & S_IWUSR) == 0)
        rec.attributes |= kAttrReadOnly;
    if (name.startsWith(QLatin1Char('.')))
        rec.attributes |= kAttrHidden;
    return rec;
}

std::optional<DirectoryEntry> statEntry(const QByteArray &path, const QString &name, bool followLink = false)
{
    struct statx st{};
    // Links are described, not followed, unless followLink is set; any statx failure gives none.
    if (statx(AT_FDCWD, path.constData(), followLink ? 0 : AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME,
              &st) != 0)
        return std::nullopt;
    return recordFromStatx(name, st);
}

// On a mismatch after a "*", the star takes one more character and matching resumes there. "a*b"
// against "axbb" first pairs the third character, fails on the fourth, then lets the star take
// "xb" and matches.
bool matchFrom(const QString &name, qsizetype n, const QString &pattern, qsizetype p)
{
    // Backtracking over the last "*" only: linear in practice, never recursive.
    qsizetype star = -1;
    qsizetype resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == QLatin1Char('?') || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            star = p++;
            resume = n;
        } else if (star >= 0) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // Stars left at the end of the pattern match the empty rest of the name.
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

}  // namespace

DateTime localDateTimeFromUnixMs(int64_t milliseconds)
{
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::LocalTime);
    const QDate date = local.date();
    const QTime time = local.time();
    // A date that cannot be encoded gives 0.
    return encodeDateTime(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(),
                          time.msec())
        .value_or(0);
}

std::optional<DirectoryEntry> findFileRecord(const QString &path)
{
    QString name = path;
    // Trailing slashes are dropped for the name only, so "/a/b/" is named "b" while the stat uses
    // the path as given.
    while (name.endsWith(QLatin1Char('/')) && name.size() > 1)
        name.chop(1);
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    return statEntry(encodeFileName(path), name);
}

std::optional<DirectoryEntry> linkedFileRecord(const QString &path, const QString &name)
{
    std::optional<DirectoryEntry> rec = statEntry(encodeFileName(path), name, true);
    // The link is followed; a target that is not a plain file gives none.
    if (rec && !rec->isFile())
        rec.reset();
    return rec;
}

bool hasWildcards(const QString &pattern)
{
    return pattern.contains(QLatin1Char('*')) || pattern.contains(QLatin1Char('?'));
}

bool matchesNamePattern(const QString &name, const QString &pattern)
{
    // "*.*" is taken as every name, since the matcher alone would need a dot.
    if (pattern == QLatin1String("*.*"))
        return true;
    return matchFrom(name, 0, pattern, 0);
}

struct FileFinder::Directory {
    DIR *handle = nullptr;
    ~Directory()
    {
        if (handle)
            closedir(handle);
    }
};

FileFinder::FileFinder(const QString &folder, const QString &pattern) : folder_(folder), pattern_(pattern)
{
    if (pattern.isEmpty())
        return;
    // The folder is joined to names with no separator, so it carries its own trailing slash or is
    // empty; "." and ".." give nothing.
    if (!hasWildcards(pattern)) {
        if (pattern != QLatin1String(".") && pattern != QLatin1String(".."))
            single_ = statEntry(encodeFileName(folder + pattern), pattern);
        return;
    }
    directory_ = std::make_unique<Directory>();
    // An empty folder means the current one; if opendir fails, the handle stays null and next
    // gives none.
    directory_->handle = opendir(encodeFileName(folder.isEmpty() ? QStringLiteral(".") : folder).constData());
}

FileFinder::~FileFinder() = default;

std::optional<DirectoryEntry> FileFinder::next()
{
    // Single lookup: the one entry is handed out once, then none.
    if (!directory_) {
        std::optional<DirectoryEntry> found = std::move(single_);
        single_.reset();
        return found;
    }
    if (!directory_->handle)
        return std::nullopt;
    while (const dirent *entry = readdir(directory_->handle)) {
        const QString name = decodeFileName(entry->d_name);
        if (name == QLatin1String(".") || name == QLatin1String("..") || !matchesNamePattern(name, pattern_))
            continue;
        // An entry removed since the folder was read is passed over.
        if (auto rec = statEntry(encodeFileName(folder_ + name), name))
            return rec;
    }
    return std::nullopt;
}
