/*
 * Edits the user's mimeapps.list as lines of text and asks xdg-mime about defaults and file types.
 * Groups and keys are found by scanning lines; withMimeappsEntry changes only one key's line,
 * adding its group when needed. addOpenWithEntry reads the file, may pin the current default, adds
 * the id under Added Associations and writes the result atomically; removeOpenWithEntry undoes
 * only that addition.
 */
#include "shell/mimeassociations.h"

#include "base/fileio/atomicfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

constexpr int kQueryTimeoutMs = 5000;

bool isGroupLine(const QString &line)
{
    // Only a line starting with '[' counts, while trailing spaces after ']' are allowed.
    return line.startsWith(u'[') && line.trimmed().endsWith(u']');
}

QString groupLine(const QString &group)
{
    return u'[' + group + u']';
}

// The value's entries of a "type=a;b;" line, empty ones left out.
QStringList entriesOf(const QString &line, qsizetype equals)
{
    QStringList entries = line.mid(equals + 1).trimmed().split(u';', Qt::SkipEmptyParts);
    for (QString &entry : entries)
        entry = entry.trimmed();
    // Trimming can leave empty entries, as in "a; ;b", which the split alone would keep.
    entries.removeAll(QString());
    return entries;
}

// The index of mimeType's line inside the group's lines [begin, end), or -1.
qsizetype keyLine(const QStringList &lines, qsizetype begin, qsizetype end, const QString &mimeType)
{
    for (qsizetype i = begin; i < end; ++i) {
        const qsizetype equals = lines[i].indexOf(u'=');
        // equals > 0 requires a key before the '='; the key is trimmed before comparing.
        if (equals > 0 && lines[i].left(equals).trimmed() == mimeType)
            return i;
    }
    return -1;
}

// The group's header line and the end of its lines, or -1 for a missing group.
std::pair<qsizetype, qsizetype> groupRange(const QStringList &lines, const QString &group)
{
    const QString header = groupLine(group);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed() != header)
            continue;
        qsizetype end = i + 1;
        // The group's lines run to the next header or the end, trailing blank lines included.
        while (end < lines.size() && !isGroupLine(lines[end]))
            ++end;
        return {i, end};
    }
    return {-1, -1};
}

QStringList linesOf(const QByteArray &text)
{
    QStringList lines = QString::fromUtf8(text).split(u'\n');
    // The empty piece after a final newline is dropped, so joining and adding '\n' gives the text
    // back.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

std::optional<QString> readUserMimeapps(QByteArray &text)
{
    QFile file(userMimeappsPath());
    // No file is no error: text stays as the caller left it, empty in both callers here.
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        return QCoreApplication::translate("MimeAssociations",
                                           "The list of your applications for file types (%1) could not be read: %2.")
            .arg(file.fileName(), file.errorString());
    text = file.readAll();
    return std::nullopt;
}

std::optional<QString> writeUserMimeapps(const QByteArray &text)
{
    const QString path = userMimeappsPath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QCoreApplication::translate("MimeAssociations", "The folder of %1 could not be made.").arg(path);
    return writeFileAtomically(path, text);
}

const QString kDefaults = QStringLiteral("Default Applications");
const QString kAdded = QStringLiteral("Added Associations");

}  // namespace

QStringList mimeappsEntries(const QByteArray &mimeapps, const QString &group, const QString &mimeType)
{
    const QStringList lines = linesOf(mimeapps);
    const auto [header, end] = groupRange(lines, group);
    if (header < 0)
        return {};
    const qsizetype line = keyLine(lines, header + 1, end, mimeType);
    return line < 0 ? QStringList() : entriesOf(lines[line], lines[line].indexOf(u'='));
}

QByteArray withMimeappsEntry(const QByteArray &mimeapps, const QString &group, const QString &mimeType,
                             const QString &desktopId, bool present)
{
    QStringList lines = linesOf(mimeapps);
    auto [header, end] = groupRange(lines, group);
    // Removing from a missing group changes nothing, the bytes returned as given; adding creates
    // the group at the end, after a blank line when the last line has text.
    if (header < 0) {
        if (!present)
            return mimeapps;
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QString());
        lines.append(groupLine(group));
        header = lines.size() - 1;
        end = lines.size();
    }
    const qsizetype line = keyLine(lines, header + 1, end, mimeType);
    QStringList entries = line < 0 ? QStringList() : entriesOf(lines[line], lines[line].indexOf(u'='));
    // Removing first and then appending keeps one copy and puts the id last: with "a;b;", adding b
    // gives "a;b;", adding a gives "b;a;".
    entries.removeAll(desktopId);
    if (present)
        entries.append(desktopId);
    const QString newLine = mimeType + u'=' + entries.join(u';') + u';';
    // A key left with no entries loses its line rather than keeping "type=;".
    if (line >= 0 && entries.isEmpty())
        lines.removeAt(line);
    else if (line >= 0)
        lines[line] = newLine;
    else if (!entries.isEmpty()) {
        // After the group's last entry, before the blank lines that part it from the next.
        qsizetype at = end;
        // Example: for a header, "x=y;", a blank line and the next header, the new line goes in at
        // the blank line, right after "x=y;".
        while (at > header + 1 && lines[at - 1].trimmed().isEmpty())
            --at;
        lines.insert(at, newLine);
    }
    return (lines.join(u'\n') + u'\n').toUtf8();
}

QString userMimeappsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/mimeapps.list");
}

std::optional<QString> addOpenWithEntry(const QString &mimeType, const QString &desktopId, const QStringList &ownIds)
{
    QByteArray text;
    if (std::optional<QString> failure = readUserMimeapps(text))
        return failure;
    // Asked before the entry is added, which could make it the answer.
    if (mimeappsEntries(text, kDefaults, mimeType).isEmpty()) {
        const std::optional<QString> previous = queryDefaultApplication(mimeType);
        // The current default is pinned under Default Applications unless the user list already
        // has one or it is one of the program's own ids, so adding the shortcut to Added
        // Associations leaves the default player as it was.
        if (previous && !previous->isEmpty() && !ownIds.contains(*previous, Qt::CaseInsensitive))
            text = withMimeappsEntry(text, kDefaults, mimeType, *previous, true);
    }
    return writeUserMimeapps(withMimeappsEntry(text, kAdded, mimeType, desktopId, true));
}

std::optional<QString> removeOpenWithEntry(const QString &mimeType, const QString &desktopId)
{
    QByteArray text;
    if (std::optional<QString> failure = readUserMimeapps(text))
        return failure;
    // Nothing is written when the id is not listed under Added Associations.
    if (!mimeappsEntries(text, kAdded, mimeType).contains(desktopId))
        return std::nullopt;
    return writeUserMimeapps(withMimeappsEntry(text, kAdded, mimeType, desktopId, false));
}

namespace {

// The first line that `xdg-mime query ...` prints.
std::optional<QString> askXdgMime(const QStringList &arguments)
{
    QProcess xdgMime;
    xdgMime.start(QStringLiteral("xdg-mime"), QStringList{QStringLiteral("query")} + arguments);
    // A timeout, crash or non-zero exit counts as no answer; the kill and second wait let the
    // process end before the QProcess object is destroyed.
    if (!xdgMime.waitForFinished(kQueryTimeoutMs) || xdgMime.exitStatus() != QProcess::NormalExit
        || xdgMime.exitCode() != 0) {
        xdgMime.kill();
        xdgMime.waitForFinished(kQueryTimeoutMs);
        return std::nullopt;
    }
    // Only the first line of the output, trimmed; it may be empty, which addOpenWithEntry treats
    // as no default.
    return QString::fromUtf8(xdgMime.readAllStandardOutput()).section(u'\n', 0, 0).trimmed();
}

}  // namespace

std::optional<QString> queryDefaultApplication(const QString &mimeType)
{
    return askXdgMime({QStringLiteral("default"), mimeType});
}

std::optional<QString> queryFileType(const QString &path)
{
    return askXdgMime({QStringLiteral("filetype"), path});
}
