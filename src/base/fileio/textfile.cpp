/*
 * Reads and writes whole text files. readTextFile opens the encoded name, refuses anything but a
 * regular file within kMaxTextFileBytes, and hands the bytes to decodeText. decodeText picks a
 * decoder from the byte-order mark: decodeUtf16 for either UTF-16 order, otherwise
 * decodeUtf8Or1252, which falls back to cp1252 one byte at a time. The writers normalise line
 * breaks with withCrLf or linesAsText, encode as UTF-16LE with a mark or as UTF-8, and pass the
 * bytes through writeAtomically, which turns the optional failure text of writeFileAtomically into
 * a TextFileWrite.
 */
#include "base/fileio/textfile.h"

#include "base/fileio/atomicfile.h"
#include "base/fileio/filenames.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Windows-1252 for 0x80..0x9F; the five bytes it leaves undefined keep their own code point.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t cp1252(uint8_t byte)
{
    // Bytes 0x80..0x9F come from the table; every other byte is taken as its own code point.
    return byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : char16_t{byte};
}

// Length of the well-formed UTF-8 sequence at bytes[at] (no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0 when there is none.
qsizetype utf8SequenceLength(const QByteArray &bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return static_cast<uint8_t>(bytes.at(i)); };
    const uint8_t lead = byte(at);
    qsizetype length = 0;
    uint8_t low = 0x80;  // range of the second byte
    uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        // Also reached for ASCII leads, so callers handle bytes below 0x80 before calling; leads
        // 0x80..0xC1 and 0xF5..0xFF land here too.
        return 0;
    }
    // The length is checked against the end before any following byte is read.
    if (at + length > bytes.size() || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (qsizetype i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
            return 0;
    return length;
}

QString decodeUtf8Or1252(const QByteArray &bytes, qsizetype from)
{
    QString out;
    out.reserve(bytes.size() - from);
    qsizetype i = from;
    while (i < bytes.size()) {
        const uint8_t lead = static_cast<uint8_t>(bytes.at(i));
        const qsizetype length = lead < 0x80 ? 1 : utf8SequenceLength(bytes, i);
        if (length == 0) {
            out += QChar(cp1252(lead));
            i += 1;
            continue;
        }
        static constexpr uint8_t kLeadBits[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};
        // The lead's payload bits, then six bits from each continuation byte: C3 A9 gives 0x03 <<
        // 6 | 0x29 = 0xE9.
        char32_t point = lead & kLeadBits[length];
        for (qsizetype k = 1; k < length; ++k)
            point = point << 6 | (static_cast<uint8_t>(bytes.at(i + k)) & 0x3F);
        // Code points above U+FFFF take two UTF-16 units.
        if (QChar::requiresSurrogates(point)) {
            out += QChar(QChar::highSurrogate(point));
            out += QChar(QChar::lowSurrogate(point));
        } else {
            out += QChar(static_cast<char16_t>(point));
        }
        i += length;
    }
    return out;
}

QString decodeUtf16(const QByteArray &bytes, qsizetype from, bool bigEndian)
{
    QString out;
    out.reserve((bytes.size() - from) / 2 + 1);
    qsizetype i = from;
    for (; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<uint8_t>(bytes.at(i));
        const auto second = static_cast<uint8_t>(bytes.at(i + 1));
        out += QChar(bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first));
    }
    if (i < bytes.size())
        out += QChar::ReplacementCharacter;  // half a code unit at the end
    return out;
}

QString withCrLf(const QString &text)
{
    QString out;
    out.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CR, LF and the pair CR LF each become one CR LF, so "a CR b LF" turns into "a CR LF
            // b CR LF" and never into CR CR LF.
            out += QLatin1String("\r\n");
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

QString linesAsText(const QStringList &lines)
{
    // An empty list gives an empty file rather than one lone break; ["a", "b"] gives a CR LF b CR
    // LF.
    return lines.isEmpty() ? QString() : lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
}

QByteArray utf16LeWithBom(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(2 + text.size() * 2);
    bytes.append(char(0xFF)).append(char(0xFE));
    for (QChar c : text)
        bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return bytes;
}

TextFileWrite writeAtomically(const QString &path, const QByteArray &bytes)
{
    if (const std::optional<QString> failure = writeFileAtomically(path, bytes))
        return {false, *failure};
    return {true, QString()};
}

}  // namespace

QString decodeText(const QByteArray &bytes)
{
    // The UTF-8 mark is tested first, and any mark found is skipped rather than decoded; without a
    // mark the whole input is read as UTF-8 or Windows-1252.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decodeUtf8Or1252(bytes, 3);
    if (bytes.startsWith("\xFF\xFE"))
        return decodeUtf16(bytes, 2, false);
    if (bytes.startsWith("\xFE\xFF"))
        return decodeUtf16(bytes, 2, true);
    return decodeUtf8Or1252(bytes, 0);
}

TextFileRead readTextFile(const QString &path)
{
    // Opened by the name's own bytes; O_NONBLOCK because a pipe or a device would block
    // the opening or the read, or never end it.
    const int fd = ::open(encodeFileName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const QString reason = openFailureText(errno);  // before anything else may change errno
        return {std::nullopt,
                QCoreApplication::translate("TextFile", "Cannot open the file \"%1\": %2").arg(path, reason)};
    }
    struct stat info {};
    // fstat on the descriptor checks the very file that was opened, not whatever the name points
    // to later; directories, pipes and devices are refused. The descriptor is closed by hand here
    // because no QFile owns it yet.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {std::nullopt,
                QCoreApplication::translate("TextFile", "Cannot read \"%1\": it is not a file.").arg(path)};
    }
    QFile file;
    // From here AutoCloseHandle gives the QFile the job of closing the descriptor.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return {std::nullopt,
                QCoreApplication::translate("TextFile", "Cannot open the file \"%1\": %2").arg(path, file.errorString())};
    // Checked before reading, so a file already over the limit is never loaded.
    if (file.size() > kMaxTextFileBytes)
        return {std::nullopt,
                QCoreApplication::translate("TextFile", "The file \"%1\" is too large to be read as text.").arg(path)};
    // As much as the file holds (a file growing meanwhile is still refused past the
    // limit), not a buffer of the limit's size reserved for every read.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {std::nullopt,
                QCoreApplication::translate("TextFile", "Cannot read the file \"%1\": %2").arg(path, file.errorString())};
    if (bytes.size() > kMaxTextFileBytes)
        return {std::nullopt,
                QCoreApplication::translate("TextFile", "The file \"%1\" is too large to be read as text.").arg(path)};
    return {decodeText(bytes), QString()};
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            ++i;
            continue;
        }
        lines << text.mid(start, i - start);
        // A CR LF pair is one break. E.g. "a CR LF CR b" gives ["a", "", "b"]; text ending in a
        // break adds no empty last line, and empty text gives no lines.
        i += c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n') ? 2 : 1;
        start = i;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

TextFileWrite writeTextFileUtf16(const QString &path, const QString &text)
{
    return writeAtomically(path, utf16LeWithBom(withCrLf(text)));
}

TextFileWrite writeTextFileUtf16(const QString &path, const QStringList &lines)
{
    return writeTextFileUtf16(path, linesAsText(lines));
}

TextFileWrite writeTextFileSystem(const QString &path, const QString &text)
{
    // toUtf8 writes UTF-8 with no byte-order mark.
    return writeAtomically(path, withCrLf(text).toUtf8());
}

TextFileWrite writeTextFileSystem(const QString &path, const QStringList &lines)
{
    return writeTextFileSystem(path, linesAsText(lines));
}
