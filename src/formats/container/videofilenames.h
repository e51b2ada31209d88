// The names of the files the list takes as videos: by extension, since a folder scan
// cannot open every file it meets; what a file holds is then read from its content.
// Pure functions; any thread.
#pragma once

#include <QString>
#include <QStringList>

// ".avi", ".dv", ".dif", ".mov", ".mp4", ".mkv": lower-case, with their dot.
const QStringList &videoFileExtensions();
// Whether the name's extension, in any letter case, is one of them.
bool hasVideoFileExtension(const QString &name);
// "*.avi", "*.dv", …: for name filters of folder walks and open dialogs.
QStringList videoFileNamePatterns();
