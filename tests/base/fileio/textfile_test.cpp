/*
 * Tests the text file helpers. decodeText honours UTF-16 and UTF-8 byte order marks, otherwise
 * reads valid UTF-8 sequences as UTF-8 and every other byte as Windows-1252. splitLines treats CR,
 * LF and CRLF alike. The writers put CRLF line ends into UTF-16 with a mark or into UTF-8. Reads
 * report failures with the path, and a write that fails partway keeps the old file.
 */
#include "base/fileio/textfile.h"

#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::readWholeFile;
using testsupport::writeWholeFile;

namespace {

// A QByteArray built from a C string stops at the first zero byte; the explicit size keeps the
// zeros inside UTF-16.
QByteArray bytes(const char *text, qsizetype size)
{
    return QByteArray(text, size);
}

}  // namespace

// Each invalid UTF-8 sequence falls back byte by byte, so a cut "\xE2\x82" reads as two
// Windows-1252 characters. The five bytes Windows-1252 leaves undefined come back as the code
// points of the same value.
TEST(TextFile, DecodesMarksUtf8AndWindows1252)
{
    struct Case {
        QByteArray bytes;
        QString expected;
    } cases[] = {
        {bytes("\xEF\xBB\xBF" "caf\xC3\xA9", 8), QStringLiteral("caf\u00e9")},
        {bytes("\xFF\xFE" "A\0\xE9\0\xAC\x20", 8), QStringLiteral("A\u00e9\u20ac")},
        {bytes("\xFE\xFF" "\0A\0\xE9\x20\xAC", 8), QStringLiteral("A\u00e9\u20ac")},
        {bytes("\xFF\xFE" "A\0B", 5), QStringLiteral("A\ufffd")},  // half a code unit at the end
        {QByteArray("caf\xC3\xA9"), QStringLiteral("caf\u00e9")},
        {QByteArray("\xF0\x9F\x98\x80"), QString::fromUcs4(U"\U0001F600")},
        {QByteArray("caf\xE9 \x80"), QStringLiteral("caf\u00e9 \u20ac")},
        {QByteArray("\x81\x8D\x8F\x90\x9D"), QStringLiteral("\u0081\u008d\u008f\u0090\u009d")},
        {QByteArray("\x8A\x9F\xFF"), QStringLiteral("\u0160\u0178\u00ff")},
        {QByteArray("\xC3\xA9 \xE9"), QStringLiteral("\u00e9 \u00e9")},        // mixed lines
        {QByteArray("\xE2\x82"), QStringLiteral("\u00e2\u201a")},               // cut sequence
        {QByteArray("\xC0\xAF"), QStringLiteral("\u00c0\u00af")},               // overlong form
        {QByteArray("\xED\xA0\x80"), QStringLiteral("\u00ed\u00a0\u20ac")},     // encoded surrogate
        {QByteArray("\xF4\x90\x80\x80"), QStringLiteral("\u00f4\u0090\u20ac\u20ac")},  // above U+10FFFF
        {QByteArray(), QString()},
    };
    // A failure shows the input in hex, since the bytes are not printable.
    for (const Case &c : cases)
        EXPECT_EQ(decodeText(c.bytes), c.expected) << c.bytes.toHex().constData();
}

TEST(TextFile, SplitsLines)
{
    struct Case {
        const char *text;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\n", {"a"}},
        {"a\n\n", {"a", ""}},
        {"\r\n", {""}},
        {"a\r\r\nb", {"a", "", "b"}},
    };
    // A final line end adds no empty line, while "a\n\n" keeps one empty line and "\r\r\n" is two
    // line ends, not one.
    for (const Case &c : cases)
        EXPECT_EQ(splitLines(QString::fromUtf8(c.text)), c.lines) << c.text;
}

TEST(TextFile, WritesUtf16AndSystemTextWithCrLf)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("out.txt"));

    ASSERT_TRUE(writeTextFileUtf16(path, QStringList{QStringLiteral("a"), QStringLiteral("\u00e9")}).ok);
    // FF FE is the little-endian mark, and each line, the last one included, is followed by a
    // UTF-16 CR LF.
    EXPECT_EQ(readWholeFile(path), bytes("\xFF\xFE" "a\0\r\0\n\0\xE9\0\r\0\n\0", 14));

    ASSERT_TRUE(writeTextFileSystem(path, QStringLiteral("\u00e9\nx\ry\r\nz")).ok);
    // Bare LF, bare CR and CRLF all become CRLF, no mark is written, and the string's last line
    // gets no line end added.
    EXPECT_EQ(readWholeFile(path), QByteArray("\xC3\xA9\r\nx\r\ny\r\nz"));

    ASSERT_TRUE(writeTextFileSystem(path, QStringList()).ok);
    // An empty list writes an empty file that replaces the one before.
    EXPECT_EQ(readWholeFile(path), QByteArray());
}

TEST(TextFile, RoundTripsThroughUtf16AndUtf8)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Covers an accented line, an empty line, a character outside the 16-bit range (a surrogate
    // pair in UTF-16) and a Windows-1252 letter.
    const QStringList lines = {QStringLiteral("\u00c9t\u00e9 \u20ac"), QString(), QString::fromUcs4(U"\U0001F600 x"),
                               QStringLiteral("\u0160")};
    const QString utf16 = dir.filePath(QStringLiteral("u16.txt"));
    const QString utf8 = dir.filePath(QStringLiteral("u8.txt"));
    ASSERT_TRUE(writeTextFileUtf16(utf16, lines).ok);
    ASSERT_TRUE(writeTextFileSystem(utf8, lines).ok);
    // Both the UTF-16 file with its mark and the UTF-8 file without one must decode to the same
    // lines.
    for (const QString &path : {utf16, utf8}) {
        const TextFileRead read = readTextFile(path);
        ASSERT_TRUE(read.text) << qPrintable(read.error);
        EXPECT_EQ(splitLines(*read.text), lines) << qPrintable(path);
    }
}

TEST(TextFile, ReadFailuresAreReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    const TextFileRead read = readTextFile(missing);
    EXPECT_FALSE(read.text);
    // The error names the path that failed.
    EXPECT_TRUE(read.error.contains(missing)) << qPrintable(read.error);

    // A sparse file just over the limit: refused without being read.
    const QString huge = dir.filePath(QStringLiteral("huge.txt"));
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(kMaxTextFileBytes + 1));
    file.close();
    const TextFileRead big = readTextFile(huge);
    EXPECT_FALSE(big.text);
    EXPECT_FALSE(big.error.isEmpty());
}

TEST(TextFile, FailedWritesLeaveTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    const QString nowhere = dir.filePath(QStringLiteral("no/such/folder/out.txt"));
    const TextFileWrite intoNothing = writeTextFileSystem(nowhere, QStringLiteral("x"));
    EXPECT_FALSE(intoNothing.ok);
    // The error names the destination, and no file appears at that path.
    EXPECT_TRUE(intoNothing.error.contains(nowhere)) << qPrintable(intoNothing.error);
    EXPECT_FALSE(QFile::exists(nowhere));

    // The disk "fills" part-way through the write: the file-size limit makes it fail
    // after 4 KiB, which would leave a truncated file had the old one been overwritten.
    const QString path = dir.filePath(QStringLiteral("playlist.txt"));
    ASSERT_TRUE(writeWholeFile(path, "old contents\r\n"));
    TextFileWrite result;
    {
        // The limit holds only inside this block, so the checks after it read the file freely.
        const testsupport::ScopedFileSizeLimit limit(4096);
        // 100000 characters in UTF-16 are 200000 bytes before any mark or line end, far beyond the
        // 4096 allowed.
        result = writeTextFileUtf16(path, QString(100000, QLatin1Char('x')));
    }

    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    // The old bytes, line end included, are unchanged.
    EXPECT_EQ(readWholeFile(path), QByteArray("old contents\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("playlist.txt")});  // no temporary left
}
