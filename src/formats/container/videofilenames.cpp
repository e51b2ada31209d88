/*
 * The list of lower-case extensions is the single source for both the name test and the wildcard
 * patterns, so the two always agree.
 */
#include "formats/container/videofilenames.h"

const QStringList &videoFileExtensions()
{
    static const QStringList extensions = {QStringLiteral(".avi"), QStringLiteral(".dv"), QStringLiteral(".dif"),
                                               QStringLiteral(".mov"), QStringLiteral(".mp4"), QStringLiteral(".mkv")};
    return extensions;
}

bool hasVideoFileExtension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A slash after the last dot puts the dot in a folder name, as in "a.b/c", so the name has no
    // extension.
    if (dot < 0 || name.indexOf(QLatin1Char('/'), dot) >= 0)
        return false;
    return videoFileExtensions().contains(name.mid(dot).toLower());
}

QStringList videoFileNamePatterns()
{
    QStringList patterns;
    for (const QString &extension : videoFileExtensions())
        patterns << QLatin1Char('*') + extension;
    return patterns;
}
