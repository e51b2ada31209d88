/*
 * Splits '/'-separated paths at the last '/' and at the name's last '.', and builds the prefix
 * rebasing, the bare name and the AVI test on those two positions.
 */
#include "shell/pathnames.h"

namespace {

constexpr QChar kSeparator = u'/';

qsizetype nameStart(QStringView path)
{
    // lastIndexOf gives -1 when there is no '/', so a bare name starts at 0; "a/b.avi" gives 2.
    return path.lastIndexOf(kSeparator) + 1;
}

// From the name's last '.', or empty; a '.' in the folder part is no extension.
QStringView extension(QStringView path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot >= nameStart(path) ? path.mid(dot) : QStringView();
}

}  // namespace

QString rebasePath(const QString &value, const QString &oldPrefix, const QString &newPrefix)
{
    if (value.isEmpty() || oldPrefix.isEmpty() || newPrefix.isEmpty())
        return value;
    const QStringView folder = QStringView(value).left(nameStart(value));
    if (!folder.startsWith(oldPrefix, Qt::CaseInsensitive))
        return value;
    // The folder is matched without letter case, but oldPrefix.size() characters are cut: "/Old/x"
    // with "/old" and "/new" gives "/new/x".
    return newPrefix + value.mid(oldPrefix.size());
}

QString fileNameWithoutExt(const QString &path)
{
    const QStringView name = QStringView(path).mid(nameStart(path));
    return name.chopped(extension(name).size()).toString();
}

bool isAviFile(const QString &path)
{
    return extension(path).toString().toLower() == QLatin1String(".avi");
}
