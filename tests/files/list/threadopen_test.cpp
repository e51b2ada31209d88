/*
 * Tests FileList opening files, folders, playlists and drops in the background, the folder depth
 * limit and the choice of fixed drives from a mount table. ScanningList logs the start and end
 * events and every folder found, and checks that the extension test runs off the list's thread
 * while found files are reported on it. ScanTree builds a small tree with links that loop back up,
 * a link to a file, a dangling link and a fifo, so each test sees which entries are followed,
 * skipped or left unopened. Every test calls waitForScans, directly or through names(), before
 * reading rows.
 */
#include "files/list/filelist.h"
#include "files/list/mountpoints.h"
#include "files/item/fileitem.h"
#include "files/list/folderscan.h"

#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A list of plain file items that accepts ".avi" in any case, as the main window
// does, and records the events in the order they came.
struct ScanningList {
    FileList list;
    QStringList events;
    QStringList folders;
    // Both flags start true and turn false on the first callback that runs on the wrong thread.
    bool testedOffTheListThread = true;
    bool addedOnTheListThread = true;

    ScanningList()
    {
        list.setItemClass(itemClassOf<FileItem>());
        list.onOpenStart = [this] { events << QStringLiteral("start"); };
        list.onOpenEnd = [this](int nb) { events << QStringLiteral("end %1").arg(nb); };
        list.onOpenFolderFound = [this](const QString &folder) { folders << folder; };
        list.onOpenTestExtension = [this](const QString &name) {
            // The extension test must run on the scanning thread, not on the list's own.
            if (QThread::currentThread() == list.thread())
                testedOffTheListThread = false;
            // Accepts ".avi" in any case, so C.AVI passes and notes.txt does not.
            return name.toLower().endsWith(QLatin1String(".avi"));
        };
        list.onOpenFileFound = [this](const QString &, const ListItemRef &) {
            // Found files must be reported back on the list's own thread.
            if (QThread::currentThread() != list.thread())
                addedOnTheListThread = false;
        };
    }
    QStringList names()
    {
        // Waits for every scan to finish before reading rows.
        list.waitForScans();
        QStringList names;
        for (int row = 0; row < list.count(); ++row)
            names << list.item(row)->name;
        return names;
    }
};

// root/a.avi, root/notes.txt, root/sub/b.avi, root/sub/deep/C.AVI, and below them
// links back up (loops), a link to a file, a link to nothing, and a fifo that must
// not be opened.
class ScanTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = dir.path() + QLatin1Char('/');
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("sub/deep")));
        for (const char *name : {"a.avi", "notes.txt", "sub/b.avi", "sub/deep/C.AVI"})
            ASSERT_TRUE(testsupport::writeWholeFile(root + QString::fromLatin1(name), "x"));
        // sub/up points back at the root and sub/deep/loop at sub, so following folder links would
        // loop.
        ASSERT_TRUE(QFile::link(root, root + QStringLiteral("sub/up")));
        ASSERT_TRUE(QFile::link(root + QStringLiteral("sub"), root + QStringLiteral("sub/deep/loop")));
        ASSERT_TRUE(QFile::link(root + QStringLiteral("a.avi"), root + QStringLiteral("sub/link.avi")));
        // Points at a file that does not exist.
        ASSERT_TRUE(QFile::link(root + QStringLiteral("gone.avi"), root + QStringLiteral("sub/broken.avi")));
        // mkfifo returns 0 once the named pipe is made.
        ASSERT_EQ(mkfifo(QFile::encodeName(root + QStringLiteral("sub/pipe.avi")).constData(), 0644), 0);
    }

    QTemporaryDir dir;
    QString root;
};

// A link to a file is listed under its own path; links to folders are not followed.
TEST_F(ScanTree, AFolderTreeIsScannedOnceFollowingOnlyLinksToFiles)
{
    ScanningList s;
    s.list.openFolder(dir.path());
    // Four files: links to folders are not entered, the dangling link and the fifo are skipped,
    // and notes.txt fails the extension test.
    EXPECT_EQ(s.names(), (QStringList{"a.avi", "b.avi", "C.AVI", "link.avi"}));
    EXPECT_EQ(s.events, (QStringList{"start", "end 4"}));
    const int link = s.list.indexOfPath(root + QStringLiteral("sub/link.avi"));
    ASSERT_GE(link, 0);
    // The file holds the single byte "x", so size 1 is the size of the file linked to.
    EXPECT_EQ(dynamic_cast<const FileItem &>(*s.list.item(link)).size(), 1) << "the size of the file linked to";
    QStringList folders = s.folders;
    folders.sort();
    // Sorted because the order the folders are found in is not fixed. Each real folder is reported
    // once, with a trailing slash.
    EXPECT_EQ(folders, (QStringList{root, root + "sub/", root + "sub/deep/"}));
    EXPECT_TRUE(s.testedOffTheListThread);
    EXPECT_TRUE(s.addedOnTheListThread);
    EXPECT_FALSE(s.list.busy());
    // Only the first row is focused and selected after the open.
    EXPECT_EQ(s.list.focusedRow(), 0);
    EXPECT_EQ(s.list.selectedCount(), 1);

    // Again: each item replaces the row of its path.
    s.list.selectOpened = true;
    const ListItemRef first = s.list.item(0);
    s.list.openFolder(root);
    EXPECT_EQ(s.names(), (QStringList{"a.avi", "b.avi", "C.AVI", "link.avi"}));
    // A new object now sits in the row, not the one held before.
    EXPECT_NE(s.list.item(0), first);
    EXPECT_EQ(s.list.selectedCount(), 4);
}

TEST_F(ScanTree, FilesPlaylistLinesAndDropsAreNotRecursiveUnlessFolders)
{
    ScanningList files;
    // openFiles does not enter the folders sub and sub/up, *.txt finds only a rejected file,
    // b*.avi matches b.avi, and the missing gone.avi adds nothing.
    files.list.openFiles({root + "sub", root + "a.avi", root + "*.txt", root + "sub/b*.avi", root + "gone.avi",
                          root + "sub/link.avi", root + "sub/up"});
    EXPECT_EQ(files.names(), (QStringList{"a.avi", "b.avi", "link.avi"}));
    // No folder is reported, since none is scanned.
    EXPECT_TRUE(files.folders.isEmpty());

    // This upper-case name is not read as a playlist, so its a.avi line adds nothing.
    const QString upper = root + QStringLiteral("list.TXT");
    ASSERT_TRUE(testsupport::writeWholeFile(upper, "a.avi\r\n"));
    const QString playlist = root + QStringLiteral("list.txt");
    // Comment, blank and white-space lines are skipped; the "sub" line, a folder, is not entered.
    // The absolute line is trimmed of its tab and trailing spaces, and the other lines resolve
    // against the playlist's folder.
    ASSERT_TRUE(testsupport::writeWholeFile(playlist, "# comment\r\n\r\n   \r\n  sub\r\n\t" + QFile::encodeName(root)
                                                          + "sub/deep/C.AVI  \r\nsub/b.avi\r\nsub/link.avi\r\n"));
    ScanningList dropped;
    dropped.list.dropFiles({playlist, upper, root + "sub"});
    EXPECT_EQ(dropped.names(), (QStringList{"b.avi", "C.AVI", "link.avi"}));
    // The folder dropped after the playlist finds its three files again.
    EXPECT_EQ(dropped.events, (QStringList{"start", "end 6"}));

    ScanningList pasted;
    // The deep folder is scanned and its loop link not followed. The empty name and the name one
    // character over FolderScan::kMaxDroppedName add nothing.
    pasted.list.pasteFiles({root + "sub/deep", QString(), QString(FolderScan::kMaxDroppedName + 1, QLatin1Char('a'))});
    EXPECT_EQ(pasted.names(), QStringList{"C.AVI"});
}

TEST_F(ScanTree, NothingToScanStillStartsAndEnds)
{
    ScanningList s;
    s.list.pasteFiles({});
    s.list.waitForScans();
    s.list.openPlaylist(root + QStringLiteral("missing.txt"));
    s.list.waitForScans();
    s.list.openPreferredFolder();  // none set
    EXPECT_TRUE(s.names().isEmpty());
    // Each open with nothing to scan still fires start and then "end 0".
    EXPECT_EQ(s.events, (QStringList{"start", "end 0", "start", "end 0", "start", "end 0"}));
    // Called with no scan running.
    s.list.abortOpen();
}

TEST_F(ScanTree, AbortStopsTheScanAndItStillEnds)
{
    ScanningList s;
    QStringList paths;
    // 2000 copies of the same path, so there is plenty left to scan when the abort comes.
    for (int i = 0; i < 2000; ++i)
        paths << root + QStringLiteral("a.avi");
    // Replaces the found-file handler so the first file found aborts the open.
    s.list.onOpenFileFound = [&s](const QString &, const ListItemRef &) { s.list.abortOpen(); };
    s.list.openFiles(paths);
    s.list.waitForScans();
    EXPECT_EQ(s.list.count(), 1);
    ASSERT_EQ(s.events.size(), 2);
    // The end event still fires after the abort, reporting the single file found.
    EXPECT_EQ(s.events.last(), QStringLiteral("end 1"));
}

TEST(FolderScan, FoldersBeyondTheDepthLimitAreNotEntered)
{
    QTemporaryDir dir;
    QString deep = dir.path();
    // Appends kMaxFolderDepth + 1 folders named d. last.avi lies kMaxFolderDepth levels below the
    // root and beyond.avi one level deeper; with a limit of 3, that is d/d/d/last.avi and
    // d/d/d/d/beyond.avi.
    for (int level = 0; level <= FolderScan::kMaxFolderDepth; ++level) {
        deep += QStringLiteral("/d");
        if (level == FolderScan::kMaxFolderDepth - 1) {
            ASSERT_TRUE(QDir().mkpath(deep) && testsupport::writeWholeFile(deep + "/last.avi", "x"));
        }
    }
    ASSERT_TRUE(QDir().mkpath(deep));
    ASSERT_TRUE(testsupport::writeWholeFile(deep + "/beyond.avi", "x"));
    ScanningList s;
    s.list.openFolder(dir.path());
    EXPECT_EQ(s.names(), QStringList{"last.avi"});
}

TEST(MountPoints, FixedDisksOnceEachInPathOrder)
{
    // Lines in Linux mountinfo format; the fields after "-" are the filesystem type, the source
    // and the super options, and \040 stands for a space in a path.
    const QString mountinfo = QStringLiteral(
        "22 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
        "23 22 0:21 / /proc rw - proc proc rw\n"
        "24 22 8:3 / /home/my\\040videos rw,relatime shared:2 - ext4 /dev/sda3 rw\n"
        "25 22 8:3 /srv /srv rw - ext4 /dev/sda3 rw\n"
        "26 22 7:0 / /snap/core rw - squashfs /dev/loop0 ro\n"
        "27 22 8:17 / /media/usb rw - vfat /dev/sdb1 rw\n"
        "28 22 0:50 / /net rw - nfs4 server:/export rw\n"
        "29 22 0:30 / /data rw shared:5 master:1 - btrfs /dev/nvme0n1p1 rw\n"
        "garbage line\n");
    const std::vector<MountEntry> mounts = parseMountInfo(mountinfo);
    // The line that does not parse is dropped, leaving 8 entries.
    ASSERT_EQ(mounts.size(), 8u);
    EXPECT_EQ(mounts[2].mountPoint, QStringLiteral("/home/my videos"));
    EXPECT_EQ(mounts[7].fsType, QStringLiteral("btrfs"));
    EXPECT_EQ(mounts[7].source, QStringLiteral("/dev/nvme0n1p1"));

    // Gives an id for three block devices and nullopt for any other source; sda2 gets 0 and sda3
    // gets 1.
    const auto probe = [](const QString &source) -> std::optional<uint64_t> {
        const QStringList fixed = {"/dev/sda2", "/dev/sda3", "/dev/nvme0n1p1"};
        const qsizetype at = fixed.indexOf(source);
        return at < 0 ? std::nullopt : std::optional<uint64_t>(static_cast<uint64_t>(at));
    };
    // Sources the probe rejects (proc, the loop device, sdb1 and the network share) are left out.
    // sda3 appears once, as /home/my videos, and the roots come sorted by path.
    EXPECT_EQ(fixedDriveRoots(mounts, probe), (QStringList{"/", "/data", "/home/my videos"}));
}

}  // namespace
