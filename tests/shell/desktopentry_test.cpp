/*
 * Tests the creation, text escaping and removal of desktop entries that offer the program for
 * video files, and the editing of mimeapps lists. entryKeys parses the written text back into raw,
 * still escaped keys, so tests compare exact bytes, and expectValidEntry runs the system's
 * validator on the written file. Tests point XDG_DATA_HOME at a temporary folder through
 * ScopedEnv, or use a PrivateDesktop, before calling the shortcut functions. The shortcut path is
 * derived from that location, as the first test checks.
 */
#include "shell/desktopentry.h"

#include "shell/mimeassociations.h"

#include "privatedesktop.h"
#include "scopedenv.h"
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The keys of the [Desktop Entry] group, values as written (still escaped).
QHash<QString, QString> entryKeys(const QByteArray &text)
{
    // The group header must be the very first line, or the hash stays empty. Only the first '='
    // splits a line, so values may contain '='. Lines with no '=' or with '=' at position 0 are
    // skipped, and a repeated key keeps its last value.
    QHash<QString, QString> keys;
    const QStringList lines = QString::fromUtf8(text).split(u'\n');
    if (lines.isEmpty() || lines.first() != QLatin1String("[Desktop Entry]"))
        return keys;
    for (const QString &line : lines.mid(1)) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0)
            keys.insert(line.left(equals), line.mid(equals + 1));
    }
    return keys;
}

// desktop-file-validate judges the file; it prints errors and exits non-zero on them.
void expectValidEntry(const QString &path)
{
    REQUIRE_TOOL("desktop-file-validate");
    const testsupport::ProcessResult result = testsupport::run(QStringLiteral("desktop-file-validate"), {path});
    ASSERT_TRUE(result.started);
    // The exit code and any "error:" lines are both checked, and the validator's output goes into
    // the failure message.
    EXPECT_EQ(result.exitCode, 0) << result.out.constData() << result.err.constData();
    EXPECT_FALSE(result.out.contains("error:")) << result.out.constData();
}

}  // namespace

TEST(DesktopEntry, SendToShortcutOffersTheProgramForAviFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // XDG_DATA_HOME points into the temporary folder while dataHome lives, so the shortcut path
    // below falls under it.
    const ScopedEnv dataHome("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    // Not morvik.desktop, which would hide the installed program's own entry.
    const QString path = dir.filePath(QStringLiteral("data/applications/morvik-sendto.desktop"));
    // The file name is the lower-cased program name plus "-sendto.desktop", placed in the
    // applications folder of the data home.
    EXPECT_EQ(sendToShortcutPath(QStringLiteral("Morvik")), path);

    ASSERT_TRUE(createSendToShortcut(QStringLiteral("Morvik")));

    const QHash<QString, QString> keys = entryKeys(testsupport::readWholeFile(path));
    EXPECT_EQ(keys.value(QStringLiteral("Type")), QStringLiteral("Application"));
    EXPECT_EQ(keys.value(QStringLiteral("Name")), QStringLiteral("Morvik"));
    EXPECT_EQ(keys.value(QStringLiteral("Comment")), QStringLiteral("Shortcut to Morvik"));
    EXPECT_FALSE(keys.contains(QStringLiteral("MimeType"))) << "an entry declaring types may be picked as their default";
    // Exec is the running executable in double quotes followed by %F, the field code for a list of
    // files.
    EXPECT_EQ(keys.value(QStringLiteral("Exec")),
              u'"' + QCoreApplication::applicationFilePath() + QStringLiteral("\" %F"));
    // No working folder is given, so no Path key is written.
    EXPECT_FALSE(keys.contains(QStringLiteral("Path")));
    expectValidEntry(path);

    // Writing again replaces the entry; deleting removes it, once.
    EXPECT_TRUE(createSendToShortcut(QStringLiteral("Morvik")));
    EXPECT_TRUE(deleteSendToShortcut(QStringLiteral("Morvik")));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(deleteSendToShortcut(QStringLiteral("Morvik")));
}

TEST(DesktopEntry, NamesThatAreNoFileNameGiveNoShortcut)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ScopedEnv dataHome("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    // An empty name and a name with a parent-folder step are both refused. The final check shows
    // nothing was written one folder above the applications folder.
    EXPECT_TRUE(sendToShortcutPath(QString()).isEmpty());
    EXPECT_TRUE(sendToShortcutPath(QStringLiteral("../evil")).isEmpty());
    EXPECT_FALSE(createSendToShortcut(QStringLiteral("../evil")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("data/evil-sendto.desktop"))));
}

TEST(DesktopEntry, EscapesExecPathAndTexts)
{
    // The fields, as the keys below show, are name, executable, working folder, comment and MIME
    // types. The name starts with a space and holds a backslash and a newline.
    const DesktopEntry entry{QStringLiteral(" Mor\\vik\nTwo"), QStringLiteral("/opt/my apps/a\"b`c$d\\e 100%/morvik"),
                             QStringLiteral("/home/me/my videos"), QStringLiteral("Tab\there"),
                             QStringList{QStringLiteral("video/x-msvideo"), QStringLiteral("video/x-dv")}};
    const QHash<QString, QString> keys = entryKeys(desktopEntryText(entry));
    EXPECT_EQ(keys.value(QStringLiteral("Name")), QStringLiteral("\\sMor\\\\vik\\nTwo"));
    EXPECT_EQ(keys.value(QStringLiteral("Comment")), QStringLiteral("Tab\\there"));
    // Quoting escapes " ` $ \ with a backslash and doubles %; then the string level doubles
    // every backslash.
    EXPECT_EQ(keys.value(QStringLiteral("Exec")),
              QStringLiteral("\"/opt/my apps/a\\\\\"b\\\\`c\\\\$d\\\\\\\\e 100%%/morvik\" %F"));
    EXPECT_EQ(keys.value(QStringLiteral("Path")), QStringLiteral("/home/me/my videos"));
    // Every MIME type is followed by ';', the last one included.
    EXPECT_EQ(keys.value(QStringLiteral("MimeType")), QStringLiteral("video/x-msvideo;video/x-dv;"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The links folder does not exist yet, so creating the link must also create its folder.
    const QString path = dir.filePath(QStringLiteral("links/odd.desktop"));
    ASSERT_TRUE(createShellLink(path, entry));
    expectValidEntry(path);
}

TEST(DesktopEntry, ShellLinkNeedsATarget)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("empty.desktop"));
    // Without an executable no entry is written at all. An empty destination path is refused too.
    EXPECT_FALSE(createShellLink(path, DesktopEntry{QStringLiteral("Morvik"), QString(), {}, {}, {}}));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(createShellLink(QString(), DesktopEntry{QStringLiteral("Morvik"), QStringLiteral("/bin/true"), {}, {}, {}}));
}

namespace {

// These are the two group names used in mimeapps lists.
const QString kAdded = QStringLiteral("Added Associations");
const QString kDefaults = QStringLiteral("Default Applications");

}  // namespace

TEST(DesktopEntry, SendToShortcutJoinsOpenWithAndLeavesTheDefaultPlayer)
{
    REQUIRE_TOOL("xdg-mime");
    const QString morvik = QStringLiteral("Morvik");
    const QString shortcut = QStringLiteral("morvik-sendto.desktop");

    // With another player installed: it stays the one that opens AVI files.
    {
        PrivateDesktop desktop;
        desktop.installPlayer();
        ASSERT_EQ(desktop.defaultForAvi(), "player.desktop");
        ASSERT_TRUE(createSendToShortcut(morvik));
        EXPECT_EQ(desktop.defaultForAvi(), "player.desktop");
        // The shortcut is listed under Added Associations for both the AVI and DV types, while
        // Default Applications still names only the player.
        EXPECT_EQ(mimeappsEntries(desktop.mimeapps(), kAdded, kAviMimeType), QStringList{shortcut});
        EXPECT_EQ(mimeappsEntries(desktop.mimeapps(), kAdded, QStringLiteral("video/x-dv")), QStringList{shortcut});
        EXPECT_EQ(mimeappsEntries(desktop.mimeapps(), kDefaults, kAviMimeType),
                  QStringList{QStringLiteral("player.desktop")});

        // Deleting the shortcut removes it from both types' added lists and leaves the default
        // untouched.
        ASSERT_TRUE(deleteSendToShortcut(morvik));
        EXPECT_TRUE(mimeappsEntries(desktop.mimeapps(), kAdded, kAviMimeType).isEmpty());
        EXPECT_TRUE(mimeappsEntries(desktop.mimeapps(), kAdded, QStringLiteral("video/x-dv")).isEmpty());
        EXPECT_EQ(desktop.defaultForAvi(), "player.desktop");
    }
    // With no player at all, the shortcut does not become one, nor is itself written down.
    {
        PrivateDesktop desktop;
        ASSERT_TRUE(createSendToShortcut(morvik));
        EXPECT_NE(desktop.defaultForAvi(), shortcut.toStdString());
        // With no player present, the shortcut is neither made the default nor written into
        // Default Applications.
        EXPECT_TRUE(mimeappsEntries(desktop.mimeapps(), kDefaults, kAviMimeType).isEmpty());
    }
    // GLib's desktops list the shortcut among the programs for AVI files, the player first.
    if (testsupport::haveTool(QStringLiteral("gio"))) {
        PrivateDesktop desktop;
        desktop.installPlayer();
        ASSERT_TRUE(createSendToShortcut(morvik));
        const testsupport::ProcessResult gio =
            testsupport::run(QStringLiteral("gio"), {QStringLiteral("mime"), kAviMimeType});
        const QString answer = QString::fromUtf8(gio.out);
        // gio's answer puts typographic quotes around the type, and it is matched exactly as
        // printed.
        EXPECT_TRUE(answer.contains(QStringLiteral("Default application for “video/x-msvideo”: player.desktop")))
            << qPrintable(answer);
        EXPECT_TRUE(answer.contains(shortcut)) << qPrintable(answer);
    }
}

TEST(DesktopEntry, MimeappsEntriesAreAddedAndRemovedInTheirGroup)
{
    const QByteArray before = "[Default Applications]\ntext/plain=editor.desktop;\n\n"
                              "[Added Associations]\nvideo/x-msvideo=player.desktop;\nimage/png=viewer.desktop;\n";
    // The last argument adds the entry when true and removes it when false. An added entry is
    // appended to the existing list with its ';' terminator.
    const QByteArray added = withMimeappsEntry(before, kAdded, kAviMimeType, QStringLiteral("m.desktop"), true);
    EXPECT_EQ(added, QByteArray("[Default Applications]\ntext/plain=editor.desktop;\n\n[Added Associations]\n"
                                "video/x-msvideo=player.desktop;m.desktop;\nimage/png=viewer.desktop;\n"));
    // Adding twice lists it once; removing gives the text back.
    EXPECT_EQ(withMimeappsEntry(added, kAdded, kAviMimeType, QStringLiteral("m.desktop"), true), added);
    EXPECT_EQ(withMimeappsEntry(added, kAdded, kAviMimeType, QStringLiteral("m.desktop"), false), before);

    // A missing group is made after the others; a line left empty goes.
    const QByteArray defaults = withMimeappsEntry("[Added Associations]\nimage/png=viewer.desktop;\n", kDefaults,
                                                  kAviMimeType, QStringLiteral("player.desktop"), true);
    // The new group is placed after a blank line at the end. A removal that empties a key's list
    // deletes that line but keeps the group header.
    EXPECT_EQ(defaults, QByteArray("[Added Associations]\nimage/png=viewer.desktop;\n\n[Default Applications]\n"
                                   "video/x-msvideo=player.desktop;\n"));
    EXPECT_EQ(withMimeappsEntry("[Added Associations]\nvideo/x-msvideo=m.desktop;\n", kAdded, kAviMimeType,
                                QStringLiteral("m.desktop"), false),
              QByteArray("[Added Associations]\n"));
    // Text without the requested group gives an empty list rather than an error.
    EXPECT_EQ(mimeappsEntries(" [x]\n", kAdded, kAviMimeType), QStringList());
    // Entries are read only from the group asked for, so text/plain is found in Default
    // Applications.
    EXPECT_EQ(mimeappsEntries(before, kDefaults, QStringLiteral("text/plain")), QStringList{QStringLiteral("editor.desktop")});
}
