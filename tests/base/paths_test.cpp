/*
 * Checks the path helpers from base/paths against tables of cases. One table splits paths into
 * folder, name, extension and base name. Another replaces extensions. Plain assertions cover the
 * trailing slash and case-blind name comparison. Each row of the split table is put through every
 * helper, and folder plus name must rebuild the input, so no split may lose or repeat a character.
 */
#include "base/paths.h"

#include <gtest/gtest.h>

TEST(Paths, SplitsAPath)
{
    // Each row holds an input path and the four parts expected from it, as UTF-8 byte strings read
    // with fromUtf8 so accented names are split like ASCII ones.
    struct Case {
        const char *path, *folder, *name, *ext, *base;
    } cases[] = {
        {"/v/a.avi", "/v/", "a.avi", ".avi", "a"},
        {"/v/a.b.AVI", "/v/", "a.b.AVI", ".AVI", "a.b"},
        {"/v/noext", "/v/", "noext", "", "noext"},
        {"/v.d/noext", "/v.d/", "noext", "", "noext"},  // a dot in the folder is no extension
        {"/v/", "/v/", "", "", ""},
        {"a.avi", "", "a.avi", ".avi", "a"},
        {"/v/a.", "/v/", "a.", ".", "a"},
        {"/v/.bashrc", "/v/", ".bashrc", "", ".bashrc"},  // hidden file: its dot starts no extension
        {"/v/.bashrc.avi", "/v/", ".bashrc.avi", ".avi", ".bashrc"},
        {"/v/..", "/v/", "..", "", ".."},
        {"/", "/", "", "", ""},
        {"", "", "", "", ""},
        {"/f\u00eate/\u00e9t\u00e9.dv", "/f\u00eate/", "\u00e9t\u00e9.dv", ".dv", "\u00e9t\u00e9"},
    };
    for (const Case &c : cases) {
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(extractFilePath(path), QString::fromUtf8(c.folder)) << c.path;
        EXPECT_EQ(extractFileName(path), QString::fromUtf8(c.name)) << c.path;
        EXPECT_EQ(extractFileExt(path), QString::fromUtf8(c.ext)) << c.path;
        EXPECT_EQ(extractFileBaseName(path), QString::fromUtf8(c.base)) << c.path;
        // The folder keeps its trailing slash and the name starts after it, so the two must add up
        // to the input for every row, "" and "/" included.
        EXPECT_EQ(extractFilePath(path) + extractFileName(path), path) << c.path;
    }
}

TEST(Paths, ChangesTheExtension)
{
    // The ext column is used as given, dot included: an empty one strips only the last extension
    // ("/v/a.b.avi" gives "/v/a.b"), and "_scn.txt" is appended to the base name with no dot
    // added.
    struct Case {
        const char *path, *ext, *expected;
    } cases[] = {
        {"/v/a.avi", ".scn", "/v/a.scn"},
        {"/v/a", ".scn", "/v/a.scn"},
        {"/v.d/a", ".scn", "/v.d/a.scn"},
        {"/v/a.b.avi", "", "/v/a.b"},
        {"/v/a.avi", "_scn.txt", "/v/a_scn.txt"},
        {"/v/.bashrc", ".scn", "/v/.bashrc.scn"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(changeFileExt(QString::fromUtf8(c.path), QString::fromUtf8(c.ext)), QString::fromUtf8(c.expected))
            << c.path;
}

TEST(Paths, TrailingDelimiterAndComparison)
{
    EXPECT_EQ(includeTrailingPathDelimiter(QStringLiteral("/v")), QStringLiteral("/v/"));
    EXPECT_EQ(includeTrailingPathDelimiter(QStringLiteral("/v/")), QStringLiteral("/v/"));
    EXPECT_EQ(includeTrailingPathDelimiter(QStringLiteral("/")), QStringLiteral("/"));
    EXPECT_EQ(includeTrailingPathDelimiter(QString()), QString());  // never the root by accident

    // Case folding reaches non-ASCII letters (É matches é), yet names must otherwise be identical:
    // a trailing space makes them differ.
    EXPECT_TRUE(sameFileName(QStringLiteral("/V/\u00c9t\u00e9.AVI"), QStringLiteral("/v/\u00e9T\u00c9.avi")));
    EXPECT_FALSE(sameFileName(QStringLiteral("/v/a.avi"), QStringLiteral("/v/b.avi")));
    EXPECT_FALSE(sameFileName(QStringLiteral("/v/a.avi"), QStringLiteral("/v/a.avi ")));
    // The whole path is lowercased, folder included, so equal keys mean names that sameFileName
    // treats as the same.
    EXPECT_EQ(fileNameKey(QStringLiteral("/V/\u00c9t\u00e9.Avi")), QStringLiteral("/v/\u00e9t\u00e9.avi"));
}
