// What a directory search says of one entry: its name, size, times and attributes,
// read without following symbolic links. FileFinder walks one folder's entries
// that match a name pattern. Plain values and one-thread objects; any thread.
#pragma once

#include "base/datetime.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

// Attribute bits of a search record.
inline constexpr uint32_t kAttrReadOnly = 0x01;   // the owner may not write the file
inline constexpr uint32_t kAttrHidden = 0x02;     // the name begins with "."
inline constexpr uint32_t kAttrDirectory = 0x10;
inline constexpr uint32_t kAttrReparsePoint = 0x400;  // a symbolic link, never followed
inline constexpr uint32_t kAttrOther = 0x1000;    // neither file, folder nor link (device, fifo, socket)

struct DirectoryEntry {
    QString name;  // without folder
    uint32_t sizeHigh = 0;
    uint32_t sizeLow = 0;
    // Local times. "Created" is the birth time where the file system keeps one,
    // else the last status change.
    DateTime created = 0;
    DateTime modified = 0;
    DateTime accessed = 0;
    uint32_t attributes = 0;
    uint64_t device = 0;  // the file system the entry lives on

    bool isFolder() const { return (attributes & kAttrDirectory) != 0; }
    bool isLink() const { return (attributes & kAttrReparsePoint) != 0; }
    // A plain file, the only kind the list may open.
    bool isFile() const { return (attributes & (kAttrDirectory | kAttrReparsePoint | kAttrOther)) == 0; }
};

// The record of the entry at path itself (a link is described, not its target);
// none when there is no such entry.
std::optional<DirectoryEntry> findFileRecord(const QString &path);

// The record of the plain file that the symbolic link at path leads to, under the
// link's own name; none when the link leads to no plain file (a folder, nothing).
std::optional<DirectoryEntry> linkedFileRecord(const QString &path, const QString &name);

// A Unix time in milliseconds as a local date-time value.
DateTime localDateTimeFromUnixMs(int64_t milliseconds);

// Whether a name matches a pattern of "*" (any run of characters) and "?" (one
// character); "*.*" matches every name, with or without a dot. Letter case counts,
// as it does for the file system.
bool matchesNamePattern(const QString &name, const QString &pattern);
bool hasWildcards(const QString &pattern);

// The entries of a folder whose names match a pattern, "." and ".." left out.
// A pattern without wildcards names one entry, which is looked up directly.
class FileFinder {
public:
    FileFinder(const QString &folder, const QString &pattern);
    ~FileFinder();
    FileFinder(const FileFinder &) = delete;
    FileFinder &operator=(const FileFinder &) = delete;

    // The next matching entry, none at the end.
    std::optional<DirectoryEntry> next();

private:
    struct Directory;
    QString folder_;
    QString pattern_;
    std::unique_ptr<Directory> directory_;
    std::optional<DirectoryEntry> single_;
};
