#include "shell/desktopentry.h"

#include "base/fileio/atomicfile.h"
#include "shell/mimeassociations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The string escapes of the format: a value is one line, and leading spaces would be
// taken as part of the separator.
QString escapeValue(const QString &value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c == u' ' && i == 0)
            out += QStringLiteral("\\s");
        else
            out += c;
    }
    return out;
}

// One argument of Exec=, always quoted: inside the quotes " ` $ \ take a backslash, and
// a literal % is doubled so that it is not read as a field code.
QString quoteExecArgument(const QString &argument)
{
    QString out(u'"');
    for (QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            out += u'\\';
        out += c;
        if (c == u'%')
            out += u'%';
    }
    return out + u'"';
}

QString joinList(const QStringList &items)
{
    QString out;
    for (const QString &item : items)
        out += QString(item).replace(u';', QStringLiteral("\\;")) + u';';
    return out;
}

}  // namespace

QByteArray desktopEntryText(const DesktopEntry &entry)
{
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\n");
    text += QStringLiteral("Name=") + escapeValue(entry.name) + u'\n';
    if (!entry.description.isEmpty())
        text += QStringLiteral("Comment=") + escapeValue(entry.description) + u'\n';
    text += QStringLiteral("Exec=") + escapeValue(quoteExecArgument(entry.target)) + QStringLiteral(" %F\n");
    if (!entry.workingFolder.isEmpty())
        text += QStringLiteral("Path=") + escapeValue(entry.workingFolder) + u'\n';
    if (!entry.mimeTypes.isEmpty())
        text += QStringLiteral("MimeType=") + escapeValue(joinList(entry.mimeTypes)) + u'\n';
    return text.toUtf8();
}

bool createShellLink(const QString &linkPath, const DesktopEntry &entry)
{
    if (linkPath.isEmpty() || entry.target.isEmpty() || !QDir().mkpath(QFileInfo(linkPath).absolutePath()))
        return false;
    return !writeFileAtomically(linkPath, desktopEntryText(entry));
}

QString sendToShortcutPath(const QString &name)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    if (folder.isEmpty() || name.isEmpty() || name.contains(u'/'))
        return {};
    return folder + u'/' + sendToShortcutId(name);
}

QString sendToShortcutId(const QString &name)
{
    return name.toLower() + QStringLiteral("-sendto.desktop");
}

QStringList programEntryIds(const QString &name)
{
    return {name.toLower() + QStringLiteral(".desktop"), sendToShortcutId(name)};
}

bool createSendToShortcut(const QString &name)
{
    // No MimeType= of its own: desktops that pick a default among the entries declaring a
    // type would pick this one, the user's entries coming first.
    const DesktopEntry entry{name, QCoreApplication::applicationFilePath(), QString(),
                             QCoreApplication::translate("DesktopEntry", "Shortcut to %1").arg(name), {}};
    if (!createShellLink(sendToShortcutPath(name), entry))
        return false;
    for (const QString &type : kVideoMimeTypes)
        if (addOpenWithEntry(type, sendToShortcutId(name), programEntryIds(name)))
            return false;
    return true;
}

bool deleteSendToShortcut(const QString &name)
{
    const QString path = sendToShortcutPath(name);
    if (path.isEmpty())
        return false;
    for (const QString &type : kVideoMimeTypes)
        removeOpenWithEntry(type, sendToShortcutId(name));
    return QFile::remove(path);
}
