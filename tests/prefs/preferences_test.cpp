/*
 * Tests the on-disk preference store: which file each storage mode uses, how files are encoded and
 * read back, and how saving keeps other content, reports failure and deletes. The fixture moves
 * the executable and the configuration folder into a fresh temporary directory. The portable file
 * then sits beside the executable and the user file under the configuration folder.
 * WritePreferences saves on save() or when destroyed, and ReadPreferences reads each of the
 * encodings tested here.
 */
#include "prefs/preferences.h"

#include "base/fileio/textfile.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using testsupport::readWholeFile;
using testsupport::writeWholeFile;

const QString kHeader = QStringLiteral("[\\Software\\Quenlor\\Morvik]");

// Encodes each UTF-16 code unit low byte first, with no byte-order mark, so expected file bodies
// can be built from plain strings.
QByteArray utf16Le(const QString &text)
{
    QByteArray bytes;
    for (QChar c : text)
        bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return bytes;
}

class PreferenceFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // If the temporary directory could not be made, the test stops before any path is built
        // from it.
        ASSERT_TRUE(dir.isValid());
        places.executable = dir.filePath(QStringLiteral("usb/Morvik/morvik"));
        places.configFolder = dir.filePath(QStringLiteral("config"));
        // Only the executable's folder is created here; the configuration folder is left for the
        // store to create when it saves.
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("usb/Morvik"))));
    }
    QString portable() const { return preferencesFile(kPreferencesKeyPath, StorageMode::kIniFile, places); }
    QString user() const { return preferencesFile(kPreferencesKeyPath, StorageMode::kRegistry, places); }

    QTemporaryDir dir;
    PreferencesPlaces places;
};

TEST_F(PreferenceFiles, FilesOfEachMode)
{
    EXPECT_EQ(portable(), dir.filePath(QStringLiteral("usb/Morvik/Morvik.ini")));
    EXPECT_EQ(user(), dir.filePath(QStringLiteral("config/Quenlor/Morvik.ini")));
    // kNone has no file, so its path is empty.
    EXPECT_EQ(preferencesFile(kPreferencesKeyPath, StorageMode::kNone, places), QString());
    EXPECT_EQ(preferencesSectionHeader(kPreferencesKeyPath), kHeader);
}

TEST_F(PreferenceFiles, WrittenAsUtf16LittleEndianWithCrLf)
{
    {
        // The writer is scoped so that its destructor saves before the file is read back.
        WritePreferences writer(kPreferencesKeyPath, StorageMode::kRegistry, places);
        writer.writeString(QStringLiteral("Sort index"), QStringLiteral("dat\u00e9\u20ac"));
        writer.writeInteger(QStringLiteral("Volume"), 7);
    }  // the destructor saves, creating the company folder
    // The expected bytes are the mark FF FE, then the header and each entry in UTF-16 little
    // endian, with every line ended by CR LF, the last one included.
    const QByteArray expected = QByteArray("\xFF\xFE", 2) +
                                utf16Le(kHeader + QStringLiteral("\r\nSort index=dat\u00e9\u20ac\r\nVolume=7\r\n"));
    EXPECT_EQ(readWholeFile(user()), expected);

    const ReadPreferences reader(kPreferencesKeyPath, StorageMode::kRegistry, places);
    EXPECT_EQ(reader.readString(QStringLiteral("Sort index"), QString()), QStringLiteral("dat\u00e9\u20ac"));
    EXPECT_EQ(reader.readInteger(QStringLiteral("Volume"), 0), 7);
}

TEST_F(PreferenceFiles, ReadsUtf8AndWindows1252Files)
{
    // The UTF-8 body mixes CR LF with bare LF and has no final line end, so the reader must accept
    // both kinds of ending and a missing last one.
    const QByteArray body = "[\\Software\\Quenlor\\Morvik]\r\nDecalage avanc\xC3\xA9=1\nSort index=\xE2\x82\xAC";
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8 with its mark", QByteArray("\xEF\xBB\xBF") + body},
        {"UTF-8 without mark", body},
        {"Windows-1252", "[\\Software\\Quenlor\\Morvik]\r\nDecalage avanc\xE9=1\r\nSort index=\x80\r\n"},
        {"UTF-16BE", [] {
             // Big-endian UTF-16 is built by hand: the mark FE FF, then each code unit high byte
             // first.
             QByteArray be("\xFE\xFF", 2);
             for (QChar c : QStringLiteral("[\\Software\\Quenlor\\Morvik]\r\nDecalage avanc\u00e9=1\r\nSort index=\u20ac"))
                 be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
             return be;
         }()},
    };
    // Each case overwrites the same portable file, so every reader sees only that case's bytes.
    for (const auto &c : cases) {
        ASSERT_TRUE(writeWholeFile(portable(), c.bytes));
        const ReadPreferences reader(kPreferencesKeyPath, StorageMode::kIniFile, places);
        EXPECT_TRUE(reader.readBool(QStringLiteral("Decalage avanc\u00e9"), false)) << c.what;
        EXPECT_EQ(reader.readString(QStringLiteral("Sort index"), QString()), QStringLiteral("\u20ac")) << c.what;
    }
}

TEST_F(PreferenceFiles, RewriteKeepsForeignLinesByteExact)
{
    // Lines outside our section are written back unchanged, including ones with spaces around a
    // header or an '=', and so is the section after ours.
    const QString foreign = QStringLiteral("; a comment\r\n  [Other]  \r\nSort index = kept \r\nline without assignment\r\n");
    const QString ours = kHeader + QStringLiteral("\r\nVolume=1\r\n");
    const QString after = QStringLiteral("[Tail]\r\nVolume=2\r\n");
    const QByteArray original = QByteArray("\xFF\xFE", 2) + utf16Le(foreign + ours + after);
    ASSERT_TRUE(writeWholeFile(portable(), original));

    WritePreferences writer(kPreferencesKeyPath, StorageMode::kIniFile, places);
    // The existing Volume entry is replaced where it stands, and the new entry is appended at the
    // end of our section, before [Tail].
    writer.writeInteger(QStringLiteral("Volume"), 9);
    writer.writeBool(QStringLiteral("is Mute on"), true);
    ASSERT_TRUE(writer.save());
    EXPECT_EQ(readWholeFile(portable()),
              QByteArray("\xFF\xFE", 2) +
                  utf16Le(foreign + kHeader + QStringLiteral("\r\nVolume=9\r\nis Mute on=1\r\n") + after));
}

TEST_F(PreferenceFiles, ModeNoneKeepsNothing)
{
    WritePreferences writer(kPreferencesKeyPath, StorageMode::kNone, places);
    writer.writeInteger(QStringLiteral("Volume"), 9);
    // In kNone, saving succeeds without writing a file or creating any folder, and reading gives
    // the defaults.
    EXPECT_TRUE(writer.save());
    EXPECT_FALSE(QFileInfo::exists(portable()));
    EXPECT_FALSE(QFileInfo::exists(places.configFolder));
    EXPECT_EQ(ReadPreferences(kPreferencesKeyPath, StorageMode::kNone, places).readInteger(QStringLiteral("Volume"), 3),
              3);
}

TEST_F(PreferenceFiles, FailedSaveIsReportedAndLeavesNoFile)
{
    // The configuration "folder" is a file: nothing can be created below it.
    ASSERT_TRUE(writeWholeFile(places.configFolder, "x"));
    WritePreferences writer(kPreferencesKeyPath, StorageMode::kRegistry, places);
    writer.writeInteger(QStringLiteral("Volume"), 9);
    // The failed save returns false and leaves the file in the folder's place exactly as it was.
    EXPECT_FALSE(writer.save());
    EXPECT_EQ(readWholeFile(places.configFolder), QByteArray("x"));
}

TEST_F(PreferenceFiles, AFileThatCannotBeReadIsNotOverwritten)
{
    // Too large to be read as text (sparse, so it takes no room): its sections would be lost.
    QFile file(portable());
    // Growing the file past kMaxTextFileBytes makes it unreadable as text, so the writer has no
    // existing content to merge into.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(kMaxTextFileBytes + 1));
    file.close();

    WritePreferences writer(kPreferencesKeyPath, StorageMode::kIniFile, places);
    writer.writeInteger(QStringLiteral("Volume"), 9);
    // The save is refused rather than replacing the file with only this section. The size is
    // unchanged, and a read still gives the default.
    EXPECT_FALSE(writer.save());
    EXPECT_EQ(QFileInfo(portable()).size(), kMaxTextFileBytes + 1);
    EXPECT_EQ(ReadPreferences(kPreferencesKeyPath, StorageMode::kIniFile, places)
                  .readInteger(QStringLiteral("Volume"), 3),
              3);
}

TEST_F(PreferenceFiles, DeletingTheUserStoreRemovesTheEmptyCompanyFolder)
{
    WritePreferences(kPreferencesKeyPath, StorageMode::kRegistry, places).writeInteger(QStringLiteral("View"), 1);
    ASSERT_TRUE(QFileInfo::exists(user()));
    // Deleting removes the file and then the company folder once it is empty, but keeps the
    // configuration folder; a second delete finds nothing and returns false.
    EXPECT_TRUE(deletePreferencesFile(kPreferencesKeyPath, StorageMode::kRegistry, places));
    EXPECT_FALSE(QFileInfo::exists(user()));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(user()).absolutePath()));
    EXPECT_TRUE(QFileInfo(places.configFolder).isDir());
    EXPECT_FALSE(deletePreferencesFile(kPreferencesKeyPath, StorageMode::kRegistry, places));

    // Another program's file keeps the company folder.
    WritePreferences(kPreferencesKeyPath, StorageMode::kRegistry, places).writeInteger(QStringLiteral("View"), 1);
    // Another program's file in the company folder keeps that folder from being removed when ours
    // is deleted.
    const QString other = QFileInfo(user()).absolutePath() + QStringLiteral("/Pelnix.ini");
    ASSERT_TRUE(writeWholeFile(other, "x"));
    EXPECT_TRUE(deletePreferencesFile(kPreferencesKeyPath, StorageMode::kRegistry, places));
    EXPECT_TRUE(QFileInfo::exists(other));
}

}  // namespace
