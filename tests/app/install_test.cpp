// What a desktop gets when the program is installed: the program, a desktop entry
// that file managers offer for DV and AVI files, and the icon, in their places.
#include "support/testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(Install, PutsTheProgramItsDesktopEntryAndItsIconInTheirFreedesktopPlaces)
{
    REQUIRE_TOOL("desktop-file-validate");
    QTemporaryDir prefix;
    const auto installed = testsupport::run(QStringLiteral("cmake"), {"--install", QStringLiteral(MORVIK_BUILD_DIR),
                                                                      "--prefix", prefix.path(), "--component", "program"});
    ASSERT_EQ(installed.exitCode, 0) << installed.err.constData();
    EXPECT_TRUE(QFileInfo(prefix.filePath("bin/morvik")).isExecutable());
    EXPECT_TRUE(QFile::exists(prefix.filePath("share/icons/hicolor/scalable/apps/morvik.svg")));
    const QString entry = prefix.filePath("share/applications/morvik.desktop");
    ASSERT_TRUE(QFile::exists(entry));

    const auto validated = testsupport::run(QStringLiteral("desktop-file-validate"), {entry});
    EXPECT_EQ(validated.exitCode, 0) << validated.out.constData() << validated.err.constData();
    EXPECT_TRUE(validated.out.isEmpty()) << "no hint either: " << validated.out.constData();

    QMap<QString, QString> keys;
    for (const QByteArray &line : testsupport::readWholeFile(entry).split('\n'))
        if (const qsizetype equals = line.indexOf('='); equals > 0)
            keys.insert(QString::fromUtf8(line.left(equals)), QString::fromUtf8(line.mid(equals + 1)));
    EXPECT_EQ(keys.value("Exec"), QStringLiteral("morvik %F"));
    EXPECT_EQ(keys.value("Icon"), QStringLiteral("morvik"));
    const QStringList categories = keys.value("Categories").split(u';', Qt::SkipEmptyParts);
    EXPECT_TRUE(categories.contains("AudioVideo") && categories.contains("Video"));
    const QString mime = keys.value("MimeType");
    for (const char *type : {"video/x-msvideo", "video/avi", "video/msvideo", "video/x-dv"})
        EXPECT_TRUE(mime.contains(QString::fromLatin1(type))) << type;
}
