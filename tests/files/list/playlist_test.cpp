/*
 * Tests writing and reading playlists. playlistLines builds a framed header, the paths indented
 * five spaces, a count line naming the sort order and a "Done on" line in a given date format;
 * savePlaylist writes such lines to a file. FileList::openPlaylist reads files back whether
 * UTF-16, UTF-8 with a byte-order mark or 8-bit, resolving names relative to the playlist's folder
 * and expanding wildcards. The PlaylistFiles fixture makes a folder with an accented name holding
 * three files, and read() opens a playlist into a fresh list and waits for its scan before
 * collecting the paths.
 */
#include "files/list/filelist.h"
#include "files/list/playlist.h"

#include "base/product.h"
#include "files/item/fileitem.h"

#include "support/testsupport.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The line that frames both the header and the footer.
const QString kSeparator = QStringLiteral("# -------------------------------------------------------------");

TEST(Playlist, LinesForNoneOneAndTwoRows)
{
    // A fixed date and time so the "Done on" line is known in advance; the result is dereferenced
    // because these values form a valid date.
    const DateTime now = *encodeDateTime(2026, 12, 10, 8, 30, 5);
    // Seven header lines, the last one blank.
    const QStringList header = {kSeparator, "#", "# Playlist of Morvik 7.2.1", "#", kSeparator,
                                "# Visit my website : " + kProductHomePage, ""};
    const struct {
        QStringList paths;
        const char *countLine;
    } cases[] = {
        {{}, "# 0 files sorted by datecode"},
        {{"/v/a.avi"}, "# 1 file sorted by datecode"},
        {{"/v/b.avi", "/v/a.avi"}, "# 2 files sorted by datecode"},
    };
    for (const auto &c : cases) {
        QStringList expected = header;
        for (const QString &path : c.paths)
            expected << "     " + path;
        // A count of 1 gives "file", any other count "files"; the date follows the format string
        // passed in.
        expected << "" << kSeparator << QString::fromLatin1(c.countLine) << "# Done on 10.12.2026 08:30";
        EXPECT_EQ(playlistLines(c.paths, sortDatecode(), now, QStringLiteral("dd.mm.yyyy hh:nn")), expected);
    }
}

class PlaylistFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A non-ASCII folder name, so accented paths must survive writing and reading.
        folder = dir.path() + QStringLiteral("/Vidéos/");
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const QString &name : {QStringLiteral("Noël.avi"), QStringLiteral("café.avi"), QStringLiteral("plain.avi")})
            ASSERT_TRUE(testsupport::writeWholeFile(folder + name, "x"));
    }
    QStringList read(const QString &playlist)
    {
        FileList list;
        list.setItemClass(itemClassOf<FileItem>());
        list.openPlaylist(playlist);
        // Playlist entries are scanned in the background, so the rows are complete only after
        // waitForScans.
        list.waitForScans();
        QStringList paths;
        for (int row = 0; row < list.count(); ++row)
            paths << list.item(row)->path;
        return paths;
    }

    QTemporaryDir dir;
    QString folder;
};

TEST_F(PlaylistFiles, WrittenInUtf16AndReadBack)
{
    FileList list;
    list.setItemClass(itemClassOf<FileItem>());
    list.openFolder(folder);
    list.waitForScans();
    ASSERT_EQ(list.count(), 3);

    const QString playlist = dir.filePath(QStringLiteral("playlist.txt"));
    const TextFileWrite written = savePlaylist(list, playlist);
    ASSERT_TRUE(written.ok) << qPrintable(written.error);
    const QByteArray bytes = testsupport::readWholeFile(playlist);
    // The file starts with the UTF-16 little-endian byte-order mark.
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    // Lines end with CR LF, each as a UTF-16 little-endian unit.
    EXPECT_TRUE(bytes.endsWith(QByteArray("\r\0\n\0", 4)));
    // Skips the 2-byte mark and halves the remaining byte count to get the UTF-16 units.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2),
                                            (bytes.size() - 2) / 2);
    EXPECT_TRUE(text.contains("\r\n     " + folder + "Noël.avi\r\n"));
    // The count line names the list's sort order, here alphabetical.
    EXPECT_TRUE(text.contains("# 3 files sorted in alphabetical order\r\n"));

    // Read back in list order: café before Noël, so the order ignores case.
    EXPECT_EQ(read(playlist), (QStringList{folder + "café.avi", folder + "Noël.avi", folder + "plain.avi"}));
}

TEST_F(PlaylistFiles, HandWrittenUtf8AndWindows1252)
{
    const QString utf8 = dir.filePath(QStringLiteral("utf8.txt"));
    // UTF-8 with a byte-order mark and LF endings; the "#" comment line adds no file.
    ASSERT_TRUE(testsupport::writeWholeFile(utf8, "\xEF\xBB\xBF# mine\n" + (folder + "Noël.avi\n").toUtf8()));
    EXPECT_EQ(read(utf8), QStringList{folder + "Noël.avi"});

    // Names relative to the playlist's folder; "caf\xE9" is not UTF-8.
    const QString ansi = dir.filePath(QStringLiteral("ansi.txt"));
    // Leading and trailing spaces are trimmed, and the wildcard pl*.avi matches plain.avi.
    ASSERT_TRUE(testsupport::writeWholeFile(ansi, "Vid\xE9os/caf\xE9.avi\r\n  Vid\xE9os/pl*.avi \r\n"));
    EXPECT_EQ(read(ansi), (QStringList{folder + "café.avi", folder + "plain.avi"}));
}

TEST_F(PlaylistFiles, AFileThatCannotBeWrittenIsReportedAndNothingIsLeft)
{
    // An empty list is enough, since both destinations fail before anything is written.
    FileList list;
    const struct {
        QString destination;
    } cases[] = {
        {dir.filePath(QStringLiteral("missing/playlist.txt"))},
        {folder.chopped(1)},  // a folder of that name
    };
    for (const auto &c : cases) {
        const TextFileWrite written = savePlaylist(list, c.destination);
        EXPECT_FALSE(written.ok) << qPrintable(c.destination);
        EXPECT_FALSE(written.error.isEmpty());
    }
    // A failed save leaves the folder in place, leaves no file in the temporary root and keeps the
    // folder's three files.
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3);
}

}  // namespace
