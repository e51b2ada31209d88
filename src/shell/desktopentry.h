// Desktop entries, this platform's shortcuts. The "send to" shortcut is an entry in the
// user's applications folder that the user's list of associations offers for AVI files,
// so file managers list it under "Open with" while the default player stays the one it
// was. Any thread; each call writes or removes one or two files.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct DesktopEntry {
    QString name;           // Name=
    QString target;         // the program, quoted into Exec= and followed by %F
    QString workingFolder;  // Path=, left out when empty
    QString description;    // Comment=
    QStringList mimeTypes;  // MimeType=, left out when empty
};

// The text of the entry's file, values escaped as the Desktop Entry format requires.
QByteArray desktopEntryText(const DesktopEntry &entry);

// Writes the entry to linkPath atomically, creating its folder; true on success.
bool createShellLink(const QString &linkPath, const DesktopEntry &entry);

// Where the shortcut of that name lives: the lower-cased name + "-sendto.desktop" in
// the user's applications folder, a file name of its own so that it never hides the
// installed program's entry (name.desktop); empty when there is no such folder or the
// name is no file name.
QString sendToShortcutPath(const QString &name);

// The desktop id (file name) of that shortcut, and the ids of every entry that starts
// the program "name": its installed entry and the shortcut.
QString sendToShortcutId(const QString &name);
QStringList programEntryIds(const QString &name);

// The shortcut "name" to the running executable for AVI files, described as
// "Shortcut to " + name, added to "Open with" of AVI files; true when it was written.
bool createSendToShortcut(const QString &name);

// Removes that shortcut and its association; true when it was there and is gone.
bool deleteSendToShortcut(const QString &name);
