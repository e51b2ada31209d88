#include "base/fileio/filenames.h"

#include <QFile>

#include <gtest/gtest.h>

// Names in UTF-8 read as UTF-8; every other byte comes back as itself, whatever
// surrounds it.
TEST(FileNames, EveryNameComesBackAsTheBytesItWas)
{
    const struct {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"clip.avi", QStringLiteral("clip.avi")},
        {"caf\xC3\xA9.avi", QStringLiteral("caf\u00E9.avi")},
        {"\xF0\x9F\x8E\xA5", QStringLiteral("\U0001F3A5")},
        {"caf\xE9.avi", QStringLiteral("caf") + QChar(0xDCE9) + QStringLiteral(".avi")},
        // Overlong, an encoded surrogate, a sequence cut by the end, a lone continuation byte.
        {"\xC0\xAF", QString(QChar(0xDCC0)) + QChar(0xDCAF)},
        {"\xED\xA0\x80", QString(QChar(0xDCED)) + QChar(0xDCA0) + QChar(0xDC80)},
        {"a\xE2\x82", QStringLiteral("a") + QChar(0xDCE2) + QChar(0xDC82)},
        {"\x80z", QString(QChar(0xDC80)) + QStringLiteral("z")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EXPECT_EQ(decodeFileName(c.bytes), c.text);
        EXPECT_EQ(encodeFileName(c.text), c.bytes);
        if (c.text.isValidUtf16()) {
            EXPECT_EQ(encodeFileName(c.text), QFile::encodeName(c.text)) << "as Qt writes valid names";
        }
    }
}
