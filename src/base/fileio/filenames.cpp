/*
 * Converts file names between the bytes the system uses and QString without loss. decodeFileName
 * walks the bytes with sequenceAt, copying each valid UTF-8 sequence as text and turning every
 * other byte into one code unit in U+DC80..U+DCFF; encodeFileName reverses this unit by unit.
 * pathExists and pathIsMissing pass the encoded bytes to lstat, so an escaped name is asked about
 * exactly as it is stored. openFailureText turns an errno into a message.
 */
#include "base/fileio/filenames.h"

#include <QCoreApplication>

#include <cerrno>
#include <sys/stat.h>

namespace {

constexpr char16_t kEscapeBase = 0xDC00;  // + the byte, 0x80..0xFF

// Length of the valid UTF-8 sequence at i, or 0.
int sequenceAt(const QByteArray &bytes, qsizetype i)
{
    // Past the end this gives 0, which no continuation range admits, so a sequence cut short by
    // the end of the name yields 0 rather than reading out of bounds.
    const auto byte = [&](qsizetype k) { return k < bytes.size() ? static_cast<uint8_t>(bytes[k]) : uint8_t{0}; };
    const auto continuation = [&](qsizetype k, uint8_t low = 0x80, uint8_t high = 0xBF) {
        return byte(k) >= low && byte(k) <= high;
    };
    const uint8_t lead = byte(i);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return continuation(i + 1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // No overlong forms (E0 80..9F), no surrogates (ED A0..BF).
        const uint8_t low = lead == 0xE0 ? 0xA0 : 0x80;
        const uint8_t high = lead == 0xED ? 0x9F : 0xBF;
        return continuation(i + 1, low, high) && continuation(i + 2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const uint8_t low = lead == 0xF0 ? 0x90 : 0x80;
        const uint8_t high = lead == 0xF4 ? 0x8F : 0xBF;
        return continuation(i + 1, low, high) && continuation(i + 2) && continuation(i + 3) ? 4 : 0;
    }
    return 0;
}

}  // namespace

QString decodeFileName(const QByteArray &bytes)
{
    QString name;
    name.reserve(bytes.size());
    qsizetype i = 0;
    while (i < bytes.size()) {
        // Any byte below 0x80 is a sequence of 1, so only bytes 0x80..0xFF are ever escaped; e.g.
        // a lone 0xE9 becomes U+DCE9, which encodes back to 0xE9.
        const int length = sequenceAt(bytes, i);
        if (length == 0) {
            name.append(QChar(static_cast<char16_t>(kEscapeBase + static_cast<uint8_t>(bytes[i]))));
            ++i;
            continue;
        }
        name.append(QString::fromUtf8(bytes.constData() + i, length));
        i += length;
    }
    return name;
}

QByteArray encodeFileName(const QString &name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype i = 0;
    while (i < name.size()) {
        const char16_t unit = name[i].unicode();
        if (unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF) {
            bytes.append(static_cast<char>(unit - kEscapeBase));
            ++i;
            continue;
        }
        const qsizetype length = QChar::isHighSurrogate(unit) && i + 1 < name.size() && name[i + 1].isLowSurrogate() ? 2 : 1;
        bytes.append(name.mid(i, length).toUtf8());
        i += length;
    }
    return bytes;
}

bool pathExists(const QString &path)
{
    struct stat info {};
    return ::lstat(encodeFileName(path).constData(), &info) == 0;
}

bool pathIsMissing(const QString &path)
{
    struct stat info {};
    // errno is read only after lstat has failed, since && evaluates the call first; other errors
    // such as EACCES or ENAMETOOLONG leave the name not missing.
    return ::lstat(encodeFileName(path).constData(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

QString openFailureText(int error)
{
    if (error == ENAMETOOLONG)
        return QCoreApplication::translate("FileNames", "the name is too long");
    return qt_error_string(error);
}
