/*
 * Tests sending files to the trash and deleting files that resist a plain delete. The trash tests
 * point XDG_DATA_HOME into a temporary folder, so the trash lives at data/Trash with files and
 * info subfolders. They check both the moved bytes and the .trashinfo record, and check that a
 * failed send leaves the file where it was. The forced-deletion tests first make a file read-only
 * or replace it with a symbolic link.
 */
#include "shell/filedeletion.h"

#include "scopedenv.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using testsupport::readWholeFile;
using testsupport::writeWholeFile;

// The tests' home is in the temporary folder, on the videos' file system, where Qt uses the
// home trash (on another one it would use that file system's own).
TEST(SendToRecycleBin, MovesTheFileIntoTheUsersTrash)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ScopedEnv dataHome("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    const QString video = dir.filePath(QStringLiteral("videos/holiday 2004.avi"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(video).absolutePath()));
    ASSERT_TRUE(writeWholeFile(video, "RIFF"));

    EXPECT_TRUE(sendToRecycleBin(video));

    EXPECT_FALSE(QFileInfo::exists(video));
    const QString trash = dir.filePath(QStringLiteral("data/Trash"));
    EXPECT_EQ(readWholeFile(trash + QStringLiteral("/files/holiday 2004.avi")), QByteArray("RIFF"));
    const QByteArray info = readWholeFile(trash + QStringLiteral("/info/holiday 2004.avi.trashinfo"));
    EXPECT_TRUE(info.startsWith("[Trash Info]")) << info.constData();
    // The trash records where the file came from, so it can be put back.
    const QString origin = QUrl::fromPercentEncoding(info.mid(info.indexOf("Path=") + 5).split('\n').first());
    EXPECT_EQ(origin, QFileInfo(video).absoluteFilePath());
}

TEST(SendToRecycleBin, MissingFileIsAFailure)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ScopedEnv dataHome("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    EXPECT_FALSE(sendToRecycleBin(dir.filePath(QStringLiteral("absent.avi"))));
    // An empty path fails as well.
    EXPECT_FALSE(sendToRecycleBin(QString()));
    // A failed send must not create anything in the trash.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("data/Trash/files/absent.avi"))));
}

TEST(SendToRecycleBin, WithoutAHomeTrashTheFileStays)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A data home below a plain file can never be made; the file must not be moved anywhere else.
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    ASSERT_TRUE(writeWholeFile(blocker, "x"));
    // The data home lies below a regular file, so the trash folder can never be created there.
    const ScopedEnv dataHome("XDG_DATA_HOME", (blocker + QStringLiteral("/data")).toUtf8());
    const QString video = dir.filePath(QStringLiteral("clip.avi"));
    ASSERT_TRUE(writeWholeFile(video, "RIFF"));

    EXPECT_FALSE(sendToRecycleBin(video));
    EXPECT_EQ(readWholeFile(video), QByteArray("RIFF"));
    // The check also makes sure no files folder was created relative to the working directory.
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QStringLiteral("files/clip.avi"))));
}

TEST(DeleteFileForced, DeletesAReadOnlyFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath(QStringLiteral("Morvik.ini"));
    ASSERT_TRUE(writeWholeFile(ini, "[Morvik]\n"));
    // The file is made read-only for everyone, which deleteFileForced must get past.
    ASSERT_TRUE(QFile::setPermissions(ini, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    EXPECT_TRUE(deleteFileForced(ini));
    EXPECT_FALSE(QFileInfo::exists(ini));
    // A second call fails because the file is already gone.
    EXPECT_FALSE(deleteFileForced(ini));
}

TEST(DeleteFileForced, RemovesALinkAndLeavesItsTargetAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("target.ini"));
    const QString link = dir.filePath(QStringLiteral("Morvik.ini"));
    ASSERT_TRUE(writeWholeFile(target, "x"));
    // The target is made read-only. Afterwards the link is gone, and the target's permissions are
    // checked so that it was not made writable along the way.
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadUser;
    ASSERT_TRUE(QFile::setPermissions(target, readOnly));
    ASSERT_TRUE(QFile::link(target, link));

    EXPECT_TRUE(deleteFileForced(link));
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    ASSERT_TRUE(QFileInfo::exists(target));
    EXPECT_FALSE(QFileInfo(target).permissions().testFlag(QFile::WriteOwner));
}
