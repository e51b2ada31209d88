/*
 * Turns the list's rows into commented playlist text and reads such text back: each written path
 * is indented between '#' header and footer lines, and reading drops comments and indent by
 * trimming. A sniff of a file's first bytes decides whether it is text at all.
 */
#include "files/list/playlist.h"

#include "base/datetimeformat.h"
#include "base/localtime.h"
#include "base/product.h"
#include "files/item/directoryentry.h"
#include "files/item/itemsettings.h"
#include "files/list/filelist.h"

#include <QFile>

namespace {

const QString kSeparator = QStringLiteral("# -------------------------------------------------------------");
// Read back through the trimming of each line.
const QString kPathIndent = QStringLiteral("     ");

// Enough of a file to tell text from binary content.
constexpr qint64 kSniffBytes = 64 * 1024;

}  // namespace

QStringList playlistLines(const QStringList &paths, const SortIndex &sortIndex, DateTime now,
                          const QString &dateFormat)
{
    // Every header line is a '#' comment or blank, so playlistEntries skips all of it and finds
    // only the paths.
    QStringList lines = {kSeparator,
                         QStringLiteral("#"),
                         QStringLiteral("# Playlist of ") + kProductName + QStringLiteral(" ") + kProductVersion,
                         QStringLiteral("#"),
                         kSeparator,
                         QStringLiteral("# Visit my website : ") + kProductHomePage,
                         QString()};
    for (const QString &path : paths)
        lines << kPathIndent + path;
    const QString files = paths.size() == 1 ? QStringLiteral(" file") : QStringLiteral(" files");
    lines << QString() << kSeparator
          << QStringLiteral("# ") + QString::number(paths.size()) + files + QStringLiteral(" sorted ")
                 + sortIndex.caption
          << QStringLiteral("# Done on ") + formatDateTime(dateFormat, now);
    return lines;
}

QStringList playlistEntries(const QString &text, const QDir &folder)
{
    QStringList entries;
    for (const QString &raw : splitLines(text)) {
        qsizetype begin = 0;
        qsizetype end = raw.size();
        // Every character at or below a space is trimmed, tabs and carriage returns included: "\t
        // clip.avi\r" gives "clip.avi".
        while (begin < end && raw[begin] <= QLatin1Char(' '))
            ++begin;
        while (end > begin && raw[end - 1] <= QLatin1Char(' '))
            --end;
        const QString line = raw.mid(begin, end - begin);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // A relative line like "sub/clip.avi" is joined to the playlist's folder; an absolute one
        // is kept as it is.
        entries << (QDir::isRelativePath(line) ? folder.filePath(line) : line);
    }
    return entries;
}

TextFileWrite savePlaylist(const FileList &list, const QString &file)
{
    QStringList paths;
    for (int row = 0; row < list.count(); ++row)
        paths << list.item(row)->path;
    const DateTime now = currentDateTime();
    return writeTextFileUtf16(file, playlistLines(paths, list.sortIndex(), now, datecodeDisplayFormat()));
}

bool isPlaylistFile(const QString &file)
{
    QFile in(file);
    // A sequential device or a file larger than kMaxTextFileBytes is refused before anything is
    // read.
    if (!in.open(QIODevice::ReadOnly) || in.isSequential() || in.size() > kMaxTextFileBytes)
        return false;
    const QByteArray head = in.read(kSniffBytes);
    if (in.error() != QFileDevice::NoError)
        return false;
    const bool utf16 = head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF");
    if (!utf16)
        return !head.contains('\0');
    // Text in UTF-16 has no zero code unit.
    for (qsizetype i = 2; i + 1 < head.size(); i += 2)
        if (head[i] == '\0' && head[i + 1] == '\0')
            return false;
    return true;
}
