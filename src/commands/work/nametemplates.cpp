/*
 * Turns a template such as "%F_%D%E" and a video's values into a file name, finds free names by
 * appending "_1", "_2" … before the extension, cuts the suffixes conversions leave behind, and
 * renames a video together with its companion files. lastSuffix and isRemovableSuffix drive
 * cutRemovableSuffixes for canShortenName and shortenedName, and placeholderText is the lookup
 * expandTemplateName hands to fillLetterPlaceholders. Only freeName, shortenedName,
 * renameWithCompanions and setFileDates look at or change the disk.
 */
#include "commands/work/nametemplates.h"

#include "base/datetimeformat.h"
#include "base/localtime.h"
#include "base/paths.h"
#include "base/textformat.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <array>

namespace {

constexpr std::array kRemovableSuffixes = {"type2", "type1", "in", "ntsc", "pal", "16x9", "4x3", "am", "pm", "dvtype2"};

// Example: "D/clip.avi" with 2 gives "D/clip_2.avi".
QString withCounter(const QString &path, int counter)
{
    const QString ext = extractFileExt(path);
    return path.left(path.size() - ext.size()) + QStringLiteral("_%1").arg(counter) + ext;
}

bool fileExists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

// The text after the last "_", or none.
std::optional<QString> lastSuffix(const QString &base)
{
    // Splits at the last "_" only: "clip_type2_ntsc" gives "ntsc", and "clip_" gives an empty
    // suffix, which isRemovableSuffix accepts.
    const qsizetype underscore = base.lastIndexOf(u'_');
    if (underscore < 0)
        return std::nullopt;
    return base.mid(underscore + 1);
}

// The name (no folder, no extension) with every removable "_suffix" cut from its
// end; at least one character stays, so a name never becomes only its extension.
QString cutRemovableSuffixes(QString base)
{
    // Stops at a suffix that is not removable or that would leave nothing before its "_":
    // "trip_type2_ntsc" loses "ntsc", then "type2", and ends at "trip"; "_ntsc" stays whole.
    for (std::optional<QString> suffix = lastSuffix(base);
         suffix && isRemovableSuffix(*suffix) && base.size() > suffix->size() + 1; suffix = lastSuffix(base))
        base.chop(suffix->size() + 1);
    return base;
}

// Unlike fileExists, a folder counts as taken here, and so does a dangling symbolic link, for
// which exists() is false but isSymLink() is true.
bool isTaken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// The text of the placeholder "%" + letter (upper case), none for a letter that names none.
std::optional<QString> placeholderText(char16_t letter, const QString &dateFormat, const NameValues &values)
{
    // Only %D goes through the date format; the other values are used as stored.
    switch (letter) {
    case u'F':
        return values.bare;
    case u'E':
        return values.ext;
    case u'D':
        return formatDateTime(dateFormat, values.datecode);
    case u'T':
        return values.timecode;
    case u'C':
        return values.codec;
    case u'I':
        return values.image;
    case u'A':
        return values.audio;
    case u'U':
        return values.duration;
    }
    return std::nullopt;
}

}  // namespace

QString datecodeTemplate(bool before)
{
    return before ? QStringLiteral("%D_%F%E") : QStringLiteral("%F_%D%E");
}

QString timecodeTemplate(bool before)
{
    return before ? QStringLiteral("%T_%F%E") : QStringLiteral("%F_%T%E");
}

// Example: "D/clip.avi" gives ext ".avi" and bare "clip", bare being the name less the extension's
// length.
NameValues nameValuesOfPath(const QString &path)
{
    NameValues values;
    values.folder = extractFilePath(path);
    values.ext = extractFileExt(path);
    const QString name = extractFileName(path);
    values.bare = name.left(name.size() - values.ext.size());
    return values;
}

// Letters are upper-cased before the lookup, so "%d" gives the same text as "%D". The clean-up
// runs on the finished text, so it also catches a ":" the date format produced: "12:30" becomes
// "12.30".
QString expandTemplateName(const QString &nameTemplate, const QString &dateFormat, const NameValues &values)
{
    QString result = fillLetterPlaceholders(nameTemplate, [&](QChar letter) {
        return placeholderText(letter.toUpper().unicode(), dateFormat, values);
    });
    for (QChar &c : result) {
        if (c == u'<' || c == u'>' || c == u'"' || c == u'/' || c == u'\\' || c == u'|')
            c = u'_';
        else if (c == u':')
            c = u'.';
    }
    return result;
}

QString expandTemplate(const QString &nameTemplate, const QString &dateFormat, const NameValues &values)
{
    // The folder is added after the clean-up, so its own "/" separators survive.
    return values.folder + expandTemplateName(nameTemplate, dateFormat, values);
}

NameValues previewNameValues(DateTime now)
{
    NameValues values;
    values.bare = QStringLiteral("Video");
    values.ext = QStringLiteral(".avi");
    values.datecode = now;
    values.timecode = QStringLiteral("0.54.32.10");
    values.codec = QStringLiteral("dvsd");
    values.image = QStringLiteral("640x480");
    values.audio = QStringLiteral("48000Hz 16bits stereo");
    values.duration = QStringLiteral("30s 12fr");
    return values;
}

// Each candidate is built from the original path: "clip_1.avi", "clip_2.avi" ..., never
// "clip_1_2.avi".
QString freeName(const QString &path)
{
    QString candidate = path;
    for (int counter = 1; fileExists(candidate); ++counter)
        candidate = withCounter(path, counter);
    return candidate;
}

// Tried in order: a listed word; any text in parentheses, such as "(+1days12h)"; else no letter
// a–z before the last character, so "12", "12b", any single character and the empty text pass,
// while "beach" fails at "b".
bool isRemovableSuffix(const QString &suffix)
{
    const QString s = suffix.toLower().trimmed();
    for (const char *removable : kRemovableSuffixes)
        if (s == QLatin1String(removable))
            return true;
    if (s.startsWith(u'(') && s.endsWith(u')'))
        return true;
    for (qsizetype i = 0; i + 1 < s.size(); ++i)
        if (s[i] >= u'a' && s[i] <= u'z')
            return false;
    return true;
}

bool canShortenName(const QString &path)
{
    const QString name = extractFileName(path);
    const QString base = name.left(name.size() - extractFileExt(name).size());
    return cutRemovableSuffixes(base) != base;
}

QString shortenedName(const QString &path)
{
    const QString name = extractFileName(path);
    const QString ext = extractFileExt(name);
    const QString shortened = extractFilePath(path) + cutRemovableSuffixes(name.left(name.size() - ext.size()));
    // Any entry of that name is taken (a folder, a dangling link), but the file
    // itself: coming back to its own name means there is nothing to rename.
    QString candidate = shortened + ext;
    // Example: for "D/clip_1.avi", cutting "1" gives "D/clip.avi"; if that is taken,
    // "D/clip_1.avi" comes next, equals the path, and the path itself is returned.
    for (int counter = 1; candidate != path && isTaken(candidate); ++counter)
        candidate = shortened + QStringLiteral("_%1").arg(counter) + ext;
    return candidate;
}

RenameOutcome renameWithCompanions(const QString &source, const QString &destination)
{
    RenameOutcome outcome;
    QFile video(source);
    // On failure nothing else is tried: renamed stays false and the companions keep their names.
    if (!video.rename(destination)) {
        outcome.error = QCoreApplication::translate("NameTemplates", "%1 could not be renamed to %2: %3")
                            .arg(source, destination, video.errorString());
        return outcome;
    }
    outcome.renamed = true;
    for (const QString &companion : {QStringLiteral(".scn"), QStringLiteral(".srt")}) {
        QFile from(changeFileExt(source, companion));
        const QString to = changeFileExt(destination, companion);
        // A missing companion is skipped; a failed one sets error while renamed stays true, and a
        // later failure's message replaces an earlier one.
        if (from.exists() && !from.rename(to))
            outcome.error = QCoreApplication::translate("NameTemplates", "%1 could not follow its video to %2: %3")
                                .arg(from.fileName(), to, from.errorString());
    }
    return outcome;
}

QString fileDatesQuestion(const QString &fileName, DateTime created, DateTime modified, DateTime newDate)
{
    const QString pattern = QStringLiteral("ddddd tt");
    const QString dates =
        QStringLiteral("\r\n\r\n") + QCoreApplication::translate("NameTemplates", "Old creation date: ") +
        formatDateTime(pattern, created) + QStringLiteral("\r\n") +
        QCoreApplication::translate("NameTemplates", "Old modified date:  ") + formatDateTime(pattern, modified) +
        QStringLiteral("\r\n") + QCoreApplication::translate("NameTemplates", "New date : ") +
        formatDateTime(pattern, newDate);
    const QString question =
        QCoreApplication::translate("NameTemplates", "Do you really want to modify the dates of the file '%1'")
            .arg(fileName) +
        dates;
    // The file name sits inside the sentence; past 254 characters a sentence without it is used,
    // the dates still following.
    if (question.size() <= 254)
        return question;
    return QCoreApplication::translate("NameTemplates", "Do you really want to change the dates of this file?") + dates;
}

bool setFileDates(const QString &path, DateTime localTime)
{
    QFile file(path);
    // QFile::setFileTime needs an open file; ExistingOnly makes a missing path fail instead of
    // creating an empty file.
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return false;
    const QDateTime time = qDateTimeFromDateTime(localTime);
    // Most file systems here keep the birth time to themselves; the modification time is what counts.
    file.setFileTime(time, QFileDevice::FileBirthTime);
    return file.setFileTime(time, QFileDevice::FileModificationTime);
}
