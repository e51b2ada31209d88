#include "base/fileio/atomicfile.h"
#include "base/fileio/temporaryname.h"

#include "support/testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>


using testsupport::readWholeFile;
using testsupport::writeWholeFile;

namespace {

// Bytes that differ from their neighbours, so a block written out of place shows.
std::vector<uint8_t> pattern(size_t size, uint8_t seed)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 31 + seed + i / 4093);
    return bytes;
}

}  // namespace

// Several buffers' worth of appends, one larger than a buffer, and patches into the
// part already written, the block on its way and the buffer: the file holds every
// byte where it belongs, and only once committed.
TEST(AtomicFile, AppendsAndPatchesLandInPlace)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.bin"));
    QString error;
    auto file = AtomicFile::create(path, &error);
    ASSERT_TRUE(file) << qPrintable(error);
    std::vector<uint8_t> expected;
    const auto append = [&](const std::vector<uint8_t> &bytes) {
        ASSERT_TRUE(file->append(bytes));
        expected.insert(expected.end(), bytes.begin(), bytes.end());
    };
    const auto patch = [&](uint64_t at, const std::vector<uint8_t> &bytes) {
        ASSERT_TRUE(file->patch(at, bytes));
        std::copy(bytes.begin(), bytes.end(), expected.begin() + static_cast<std::ptrdiff_t>(at));
    };
    for (uint8_t n = 0; n < 9; ++n)
        append(pattern(1'000'003, n));
    append(pattern(AtomicFile::kBufferSize + 17, 99));
    append(pattern(3'000'000, 7));
    patch(10, pattern(100, 1));                                   // long on disk
    patch(AtomicFile::kBufferSize * 2 - 50, pattern(100, 2));      // across two blocks
    patch(expected.size() - 20, pattern(20, 3));                  // still in the buffer
    patch(expected.size() - 3'000'010, pattern(30, 4));           // across the last block and the buffer
    ASSERT_TRUE(file->appendZeros(5));
    expected.insert(expected.end(), 5, 0);
    EXPECT_EQ(file->position(), expected.size());
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_TRUE(file->commit()) << qPrintable(file->error());
    const QByteArray written = readWholeFile(path);
    ASSERT_EQ(static_cast<size_t>(written.size()), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), reinterpret_cast<const uint8_t *>(written.constData())));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.bin")});
}

// A block that cannot be written (the file size limit stands for a full disk) fails
// a later call with the reason; the old file stays as it was and no temporary is left.
TEST(AtomicFile, AFailedBlockWriteFailsTheFileAndKeepsTheOld)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.bin"));
    ASSERT_TRUE(writeWholeFile(path, "old"));
    QString error;
    std::unique_ptr<AtomicFile> file;
    bool committed = false;
    {
        const testsupport::ScopedFileSizeLimit limit(AtomicFile::kBufferSize + AtomicFile::kBufferSize / 2);
        file = AtomicFile::create(path, &error);
        bool appended = true;
        for (int n = 0; n < 4 && appended && file; ++n)
            appended = file->append(pattern(AtomicFile::kBufferSize - 1, static_cast<uint8_t>(n)));
        committed = file && appended && file->commit();
    }

    ASSERT_TRUE(file) << qPrintable(error);
    EXPECT_FALSE(committed);
    EXPECT_TRUE(file->failed());
    EXPECT_TRUE(file->error().startsWith(QStringLiteral("Cannot write"))) << qPrintable(file->error());
    file.reset();
    EXPECT_EQ(readWholeFile(path), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.bin")});
}

// The new file replaces the old one under its name, and the folder holds nothing else
// at any time: the file being written has no name of its own.
TEST(AtomicFile, ReplacesTheOldFileLeavingNoOtherName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.bin"));
    ASSERT_TRUE(writeWholeFile(path, "old"));
    QString error;
    auto file = AtomicFile::create(path, &error);
    ASSERT_TRUE(file) << qPrintable(error);
    ASSERT_TRUE(file->unnamed()) << "the test folder's file system takes O_TMPFILE";
    ASSERT_TRUE(file->append(pattern(5000, 1)));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("out.bin")});
    EXPECT_EQ(readWholeFile(path), QByteArray("old"));
    ASSERT_TRUE(file->commit()) << qPrintable(file->error());
    EXPECT_EQ(readWholeFile(path).size(), 5000);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("out.bin")});
}

// An incomplete file is kept under the destination's name only where nothing had that
// name; else under the first free name that says it is incomplete, the files there left
// as they were.
TEST(AtomicFile, KeepsAnIncompleteFileWithoutReplacingAny)
{
    const struct {
        QStringList before;  // files there, each holding "old"
        QString keptAs;
    } cases[] = {
        {{}, QStringLiteral("out.bin")},
        {{"out.bin"}, QStringLiteral("out (incomplete).bin")},
        {{"out.bin", "out (incomplete).bin"}, QStringLiteral("out (incomplete 2).bin")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.keptAs));
        QTemporaryDir dir;
        for (const QString &name : c.before)
            ASSERT_TRUE(writeWholeFile(dir.filePath(name), "old"));
        QString error;
        auto file = AtomicFile::create(dir.filePath(QStringLiteral("out.bin")), &error);
        ASSERT_TRUE(file) << qPrintable(error);
        ASSERT_TRUE(file->append(pattern(5000, 1)));
        EXPECT_EQ(file->commitIncomplete(), dir.filePath(c.keptAs)) << qPrintable(file->error());
        EXPECT_EQ(readWholeFile(dir.filePath(c.keptAs)).size(), 5000);
        for (const QString &name : c.before)
            EXPECT_EQ(readWholeFile(dir.filePath(name)), QByteArray("old")) << qPrintable(name);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), c.before.size() + 1);
    }
}

// What cannot become the destination is refused before a byte is written, with the reason.
TEST(AtomicFile, RefusesADestinationItCannotCreate)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.avi")));
    const struct {
        QString destination;
        QString reason;
    } cases[] = {
        {dir.filePath(QStringLiteral("folder.avi")), QStringLiteral("a folder of that name is in the way")},
        {dir.filePath(QString(256, u'n')), QStringLiteral("the name is too long")},
        {dir.filePath(QStringLiteral("missing/out.bin")), qt_error_string(ENOENT)},
    };
    for (const auto &c : cases) {
        QString error;
        EXPECT_FALSE(AtomicFile::create(c.destination, &error));
        EXPECT_TRUE(error.contains(c.destination) && error.contains(c.reason)) << qPrintable(error);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// The named form carries the writer's process id and fits a file name however long the
// destination's, without cutting a character in two.
TEST(TemporaryName, FitsAFileNameAndNamesItsWriter)
{
    const QString folder = QStringLiteral("/videos");
    for (const QString &name : {QStringLiteral("clip.avi"), QString(251, u'a'), QString(120, QChar(0xE9)),
                                QStringLiteral("\U0001F3A5").repeated(60)}) {
        const QString temporary = temporaryNameFor(folder + u'/' + name, 4242, QStringLiteral("x1y2z3"));
        const QString fileName = QFileInfo(temporary).fileName();
        EXPECT_EQ(QFileInfo(temporary).path(), folder);
        EXPECT_LE(QFile::encodeName(fileName).size(), kMaxFileNameBytes) << qPrintable(fileName);
        EXPECT_TRUE(fileName.startsWith(u'.' + name.left(3))) << qPrintable(fileName);
        EXPECT_EQ(QString::fromUtf8(QFile::encodeName(fileName)), fileName) << "no character is cut";
        EXPECT_EQ(temporaryNameOwner(fileName), 4242);
    }
    EXPECT_EQ(temporaryNameOwner(QStringLiteral("clip.avi.x1y2z3.part")), std::nullopt);
    EXPECT_EQ(temporaryNameOwner(QStringLiteral(".clip.avi.part")), std::nullopt);
}

// A later run removes what a writer that is gone left, and nothing else.
TEST(TemporaryName, ALaterRunRemovesOnlyWhatDeadWritersLeft)
{
    QTemporaryDir dir;
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    ASSERT_GT(child, 0);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    const QString dead = temporaryNameFor(dir.filePath(QStringLiteral("a.avi")), child, QStringLiteral("aaaaaa"));
    const QString alive = temporaryNameFor(dir.filePath(QStringLiteral("b.avi")), getppid(), QStringLiteral("bbbbbb"));
    const QString own = temporaryNameFor(dir.filePath(QStringLiteral("c.avi")), getpid(), QStringLiteral("cccccc"));
    const QString other = dir.filePath(QStringLiteral(".d.avi.part"));
    for (const QString &path : {dead, alive, own, other})
        ASSERT_TRUE(writeWholeFile(path, "partial"));

    EXPECT_EQ(removeStaleTemporaries(dir.path()), 1);
    EXPECT_FALSE(QFile::exists(dead));
    for (const QString &path : {alive, own, other})
        EXPECT_TRUE(QFile::exists(path)) << qPrintable(path);
}
