#include "base/paths.h"

namespace {

// Index of the first character of the name, after the last delimiter.
qsizetype nameStart(const QString &path)
{
    return path.lastIndexOf(kPathDelimiter) + 1;
}

// Index of the extension's dot, or the path's length when the name has no extension.
qsizetype extensionStart(const QString &path)
{
    const qsizetype name = nameStart(path);
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < name)
        return path.size();
    for (qsizetype i = name; i < dot; ++i)
        if (path.at(i) != QLatin1Char('.'))
            return dot;
    return path.size();  // only dots before it: a hidden file's leading dot
}

}  // namespace

QString extractFilePath(const QString &path)
{
    return path.left(nameStart(path));
}

QString extractFileName(const QString &path)
{
    return path.mid(nameStart(path));
}

QString extractFileExt(const QString &path)
{
    return path.mid(extensionStart(path));
}

QString extractFileBaseName(const QString &path)
{
    const qsizetype name = nameStart(path);
    return path.mid(name, extensionStart(path) - name);
}

QString includeTrailingPathDelimiter(const QString &path)
{
    if (path.isEmpty() || path.endsWith(kPathDelimiter))
        return path;
    return path + kPathDelimiter;
}

QString changeFileExt(const QString &path, const QString &extension)
{
    return path.left(extensionStart(path)) + extension;
}

QString fileNameKey(const QString &path)
{
    return path.toLower();
}

bool sameFileName(const QString &a, const QString &b)
{
    return a.toLower() == b.toLower();
}
