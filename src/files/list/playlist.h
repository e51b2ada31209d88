// Playlists: a commented text file naming one file of the list per line, written
// in UTF-16 with a byte-order mark. They are read back by the list's playlist scan.
// Pure functions and one write; the list's thread.
#pragma once

#include "base/datetime.h"
#include "base/fileio/textfile.h"
#include "files/item/sortindex.h"

#include <QDir>
#include <QString>
#include <QStringList>

class FileList;

// The lines of a playlist of paths in the given order, dated now (local time)
// in the datecode display format.
QStringList playlistLines(const QStringList &paths, const SortIndex &sortIndex, DateTime now,
                          const QString &dateFormat);

// The names a playlist's text gives, one a line, in order: each line trimmed of
// blanks and control characters, blank lines and lines starting with '#' skipped,
// a relative name taken from the playlist's folder.
QStringList playlistEntries(const QString &text, const QDir &folder);

// Whether the file reads as a playlist, whatever its name: text, as written here
// (UTF-16 with its byte-order mark) or by hand (UTF-8 or an 8-bit code page). A
// video, a scene file or any other binary file is not one; nor is a file that
// cannot be read.
bool isPlaylistFile(const QString &file);

// Writes the playlist of the list's rows to file, replacing it only once the
// whole playlist is written; a failure leaves the file as it was and says why.
TextFileWrite savePlaylist(const FileList &list, const QString &file);
