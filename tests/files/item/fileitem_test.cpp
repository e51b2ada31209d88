/*
 * Checks the items behind a file list: a plain list item splits its path into name, extension,
 * folder and bare name, and builds a sort key for each order. A FileItem also reads size, times
 * and the read-only flag from disk. The name pattern matcher and the FileFinder list a folder's
 * entries and describe a symbolic link as a link. Files are built in temporary folders, and their
 * times and modes are set through POSIX calls.
 */
#include "files/item/directoryentry.h"
#include "files/item/fileitem.h"

#include "support/testsupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

namespace {

TEST(ListFile, PathFieldsAndTheirKeys)
{
    // The extension is lower-cased and keeps its dot, while the name and bare name keep their
    // case. Only the last dot splits off the extension.
    ListItem item(QStringLiteral("/Videos/Noël/Clip.Part.AVI"));
    EXPECT_EQ(item.name, QStringLiteral("Clip.Part.AVI"));
    EXPECT_EQ(item.extension, QStringLiteral(".avi"));
    EXPECT_EQ(item.folder, QStringLiteral("/Videos/Noël/"));
    EXPECT_EQ(item.bareName, QStringLiteral("Clip.Part"));
    // The alpha key is the name followed by the whole path, all lower-cased, so equal names are
    // ordered by folder.
    EXPECT_EQ(item.getSortKey(sortAlpha()), QStringLiteral("clip.part.avi/videos/noël/clip.part.avi"));
    EXPECT_EQ(item.getSortKey(sortExtension()), QStringLiteral(".avi/videos/noël/clip.part.avi"));
    EXPECT_EQ(item.getSortKey(sortPath()), QStringLiteral("/videos/noël/clip.part.avi"));
    // A plain list item has no recording date, so its datecode key is empty.
    EXPECT_TRUE(item.getSortKey(sortDatecode()).isEmpty());

    // setPath derives the fields again, so the keys follow the new path.
    item.setPath(QStringLiteral("/b/x.avi"));
    EXPECT_EQ(item.getSortKey(sortAlpha()), QStringLiteral("x.avi/b/x.avi"));
}

TEST(SrFile, SizeTimesReadOnlyAndKeys)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Some.avi"));
    ASSERT_TRUE(testsupport::writeWholeFile(path, QByteArray(1000, 'x')));
    // The time is set as local time, so the modify key below reads 20210304050607 whatever the
    // machine's time zone.
    const QDateTime when(QDate(2021, 3, 4), QTime(5, 6, 7), Qt::LocalTime);
    const utimbuf times{when.toSecsSinceEpoch(), when.toSecsSinceEpoch()};
    ASSERT_EQ(utime(QFile::encodeName(path).constData(), &times), 0);
    // Mode 0444 leaves no write bit, which the item reports as readOnly. The mode is set back to
    // 0644 further down so the temporary folder can be removed.
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0444), 0);

    const FileItem item(path);
    EXPECT_EQ(item.sizeHigh, 0u);
    EXPECT_EQ(item.sizeLow, 1000u);
    EXPECT_TRUE(item.readOnly);
    // The size key is 32 zero-padded hex digits followed by the lower-cased path; 1000 bytes is
    // 0x3e8.
    EXPECT_EQ(item.getSortKey(sortSize()), QStringLiteral("000000000000000000000000000003e8") + path.toLower());
    EXPECT_EQ(item.getSortKey(sortModify()), QStringLiteral("20210304050607") + path.toLower());
    EXPECT_GT(item.created, 0);
    EXPECT_EQ(item.getSortKey(sortAlpha()), (QStringLiteral("Some.avi") + path).toLower());

    chmod(QFile::encodeName(path).constData(), 0644);
    EXPECT_FALSE(FileItem(path).readOnly);
    // A path with no file still yields its name fields, and its size is zero.
    const FileItem missing(dir.filePath(QStringLiteral("gone.avi")));
    EXPECT_EQ(missing.name, QStringLiteral("gone.avi"));
    EXPECT_EQ(missing.size(), 0u);
}

// Matching is case-sensitive. A ? stands for exactly one character and * for any run. *.* also
// matches names without a dot, while an empty pattern matches nothing.
TEST(SearchRec, NamePatterns)
{
    const struct {
        const char *name;
        const char *pattern;
        bool matches;
    } cases[] = {
        {"a.avi", "*.*", true},     {"README", "*.*", true},     {".hidden", "*.*", true},
        {"a.avi", "*.avi", true},   {"a.AVI", "*.avi", false},   {"a.avi.txt", "*.avi", false},
        {"clip1.avi", "clip?.avi", true}, {"clip10.avi", "clip?.avi", false}, {"x", "*", true},
        {"abcabd", "*abd", true},   {"[a].avi", "[a].avi", true}, {"a", "", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(matchesNamePattern(QString::fromLatin1(c.name), QString::fromLatin1(c.pattern)), c.matches)
            << c.name << " ~ " << c.pattern;
}

TEST(SearchRec, FinderListsMatchesAndDescribesLinksThemselves)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(testsupport::writeWholeFile(folder + QStringLiteral("a.avi"), "1"));
    ASSERT_TRUE(testsupport::writeWholeFile(folder + QStringLiteral("b.txt"), "2"));
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("sub")));
    // loop is a symbolic link to sub. The finder must report it as a link and not as a folder.
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("sub"), folder + QStringLiteral("loop")));

    QStringList names;
    FileFinder all(folder, QStringLiteral("*.*"));
    while (auto rec = all.next()) {
        names << rec->name;
        if (rec->name == QLatin1String("loop")) {
            EXPECT_TRUE(rec->isLink());
            EXPECT_FALSE(rec->isFolder());
        }
        if (rec->name == QLatin1String("sub")) {
            EXPECT_TRUE(rec->isFolder());
        }
        if (rec->name == QLatin1String("a.avi")) {
            EXPECT_TRUE(rec->isFile());
        }
    }
    names.sort();
    EXPECT_EQ(names, (QStringList{"a.avi", "b.txt", "loop", "sub"}));

    // A pattern with no wildcard yields only the file of that name, and next() then reports the
    // end.
    FileFinder one(folder, QStringLiteral("b.txt"));
    auto rec = one.next();
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->name, QStringLiteral("b.txt"));
    EXPECT_FALSE(one.next());
    EXPECT_FALSE(FileFinder(folder, QStringLiteral("none.avi")).next());
}

}  // namespace
