/*
 * Tests the free functions that read and write one name=value entry in a named section of a list
 * of text lines. Headers are matched after trimming and with case, names are matched exactly, and
 * writes replace, insert or append while keeping every value on one line.
 */
#include "prefs/inilines.h"

#include <gtest/gtest.h>

namespace {

const QString kHeader = QStringLiteral("[\\Software\\Quenlor\\Morvik]");

TEST(IniLines, ReadsOnlyTheExactNameInsideTheSection)
{
    // Only entries under the trimmed header count, so the first Volume=1 belongs to another
    // section. 'Volume =3' differs by its space, and the value is everything after the first '=';
    // the first match wins over Volume=6. The lower-case header starts a new section, which is why
    // 'Sort index' is not found.
    const QStringList lines = {
        QStringLiteral("[Other]"),
        QStringLiteral("Volume=1"),
        QStringLiteral("  ") + kHeader + QStringLiteral("  "),
        QStringLiteral("volume=2"),
        QStringLiteral("Volume =3"),
        QStringLiteral("no assignment here"),
        QStringLiteral("Volume=4=5"),
        QStringLiteral("Volume=6"),
        QStringLiteral("[\\software\\quenlor\\morvik]"),
        QStringLiteral("Sort index=taille"),
    };
    EXPECT_EQ(iniReadValue(lines, kHeader, QStringLiteral("Volume")), QStringLiteral("4=5"));
    EXPECT_EQ(iniReadValue(lines, kHeader, QStringLiteral("volume")), QStringLiteral("2"));
    EXPECT_EQ(iniReadValue(lines, kHeader, QStringLiteral("Sort index")), std::nullopt);  // headers compare with case
    EXPECT_EQ(iniReadValue(lines, kHeader, QStringLiteral("Missing")), std::nullopt);
}

TEST(IniLines, WritesReplaceInsertOrAppend)
{
    struct Case {
        const char *what;
        QStringList before;
        QStringList after;
    } cases[] = {
        {"no section yet", {QStringLiteral("[A]"), QStringLiteral("x=1")},
         {QStringLiteral("[A]"), QStringLiteral("x=1"), kHeader, QStringLiteral("Name=v")}},
        {"empty file", {}, {kHeader, QStringLiteral("Name=v")}},
        {"header is the last line", {QStringLiteral("[A]"), kHeader}, {QStringLiteral("[A]"), kHeader, QStringLiteral("Name=v")}},
        {"inserted before the next section",
         {kHeader, QStringLiteral("a=1"), QStringLiteral("[B]"), QStringLiteral("Name=b")},
         {kHeader, QStringLiteral("a=1"), QStringLiteral("Name=v"), QStringLiteral("[B]"), QStringLiteral("Name=b")}},
        {"replaced in place",
         {QStringLiteral("[A]"), QStringLiteral("Name=a"), kHeader, QStringLiteral("Name=old"), QStringLiteral("z=9")},
         {QStringLiteral("[A]"), QStringLiteral("Name=a"), kHeader, QStringLiteral("Name=v"), QStringLiteral("z=9")}},
    };
    for (Case &c : cases) {
        // Each case is written in place. A new entry lands at the end of its section before the
        // next header; if no section exists yet, a new header and the entry are appended at the
        // end.
        iniWriteValue(c.before, kHeader, QStringLiteral("Name"), QStringLiteral("v"));
        EXPECT_EQ(c.before, c.after) << c.what;
    }
}

TEST(IniLines, AValueCannotBreakIntoNewEntries)
{
    QStringList lines = {kHeader, QStringLiteral("Volume=1")};
    // Each carriage return and line feed in the value becomes a space, so CR LF gives two spaces.
    // The value stays one line that adds no Volume entry and no section.
    iniWriteValue(lines, kHeader, QStringLiteral("Fichier F3"), QStringLiteral("/a\r\nVolume=9\n[Other]\rb"));
    EXPECT_EQ(lines, (QStringList{kHeader, QStringLiteral("Volume=1"),
                                  QStringLiteral("Fichier F3=/a  Volume=9 [Other] b")}));
}

}  // namespace
