// Names made from what a video records: the template language of the rename
// commands ("%F_%D%E" ...), free names that never overwrite, the shortening of
// the suffixes the conversions append, and the dates set on a file. Pure functions
// but for those that look at or change the disk; any thread.
#pragma once

#include "base/datetime.h"

#include <QString>

// What the placeholders of a template stand for.
struct NameValues {
    QString folder;    // ends with "/"
    QString bare;      // %F: the file name without folder and extension
    QString ext;       // %E: the extension with its dot
    DateTime datecode = 0;  // %D: the datecode plus the time difference
    QString timecode;  // %T
    QString codec;     // %C
    QString image;     // %I: image text and aspect text
    QString audio;     // %A
    QString duration;  // %U
};

// The templates of "Add datecode" and "Add timecode", the value put after or before the name.
QString datecodeTemplate(bool before);
QString timecodeTemplate(bool before);

// The folder, bare name and extension of a path; the other values stay empty.
NameValues nameValuesOfPath(const QString &path);

// The template with its placeholders (%F %E %D %T %C %I %A %U, any letter case)
// replaced in one pass: the texts they give are never searched for placeholders,
// so a file name holding "%D" stays as it is. Then the characters a file name
// cannot hold are made safe: < > " / \ | become "_", ":" becomes ".". No folder.
QString expandTemplateName(const QString &nameTemplate, const QString &dateFormat, const NameValues &values);
// The same in the file's folder.
QString expandTemplate(const QString &nameTemplate, const QString &dateFormat, const NameValues &values);

// The values of the options panel's preview: a sample video recorded now.
NameValues previewNameValues(DateTime now);

// The path itself when no file has it, else the first of x_1.ext, x_2.ext ...
// that no file has. A folder of that name does not count.
QString freeName(const QString &path);

// A suffix the conversions or an earlier rename append ("type2", "ntsc",
// "(+1days)", "1", "12b" ...), compared lower-cased and trimmed.
bool isRemovableSuffix(const QString &suffix);
// "Shorten the name" applies: the file's own name, without its extension, ends in
// "_" and a removable suffix (the folders never count, and something stays of the name).
bool canShortenName(const QString &path);
// The path with every removable suffix cut from the file's name, in its folder,
// made free with "_1", "_2" ... before the extension as a rename's name is. The
// path itself when the free name comes back to the file's own name: nothing to rename.
QString shortenedName(const QString &path);

// What a rename did: whether the video has its new name, and what failed, as a
// sentence: the video's rename, or that of a companion left behind.
struct RenameOutcome {
    bool renamed = false;
    QString error;
    explicit operator bool() const { return renamed && error.isEmpty(); }
};

// Renames the video, then its ".scn" and ".srt" companions when it succeeded.
RenameOutcome renameWithCompanions(const QString &source, const QString &destination);

// The question of "Modify the date of file", dates written with "ddddd tt".
QString fileDatesQuestion(const QString &fileName, DateTime created, DateTime modified, DateTime newDate);
// Sets the file's modification time (and birth time where the file system lets it
// be set) to the local date and time; its access time stays. False on failure.
bool setFileDates(const QString &path, DateTime localTime);
