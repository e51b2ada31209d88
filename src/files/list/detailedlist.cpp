/*
 * Builds the detailed-list export and the total-duration message from a FileList. saveDetailedList
 * walks the rows and keeps only the VideoItems. It turns each into one CSV line through
 * detailedListLine and csvField, then hands all the lines to writeTextFileUtf16. totalDurationText
 * walks the same rows and sums their picture durations.
 */
#include "files/list/detailedlist.h"

#include "base/datetimeformat.h"
#include "files/item/videoitem.h"
#include "files/item/durationformat.h"
#include "files/list/filelist.h"
#include "files/item/fileinfotexts.h"
#include "files/item/itemsettings.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

const VideoItem *videoOf(const ListItemRef &item)
{
    // Rows of other item kinds give null and are skipped by both walks.
    return dynamic_cast<const VideoItem *>(item.get());
}

// A field as CSV writes it (RFC 4180): one holding a comma, a double quote or a
// line break goes between double quotes, with its own quotes doubled. Sizes with
// thousands separators, decimal commas, long dates and paths all may.
QString csvField(const QString &text)
{
    // Text with none of the four characters goes out unchanged. A size such as 1,234 KB is put
    // between quotes, and a quote inside a field is written twice.
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

}  // namespace

QString detailedListLine(const VideoItem &item)
{
    const QStringList fields = {
        item.path,
        shownDatecode(item),
        item.hasScn ? QStringLiteral("scn") : QStringLiteral("no scn"),
        item.hasSrt ? QStringLiteral("srt") : QStringLiteral("no srt"),
        item.timecodeText,
        codecWithType(item),
        item.imageText + item.aspectText,
        durationWithAudio(item),
        item.fps > 0 ? generalNumberText(item.fps) : QString(),
        item.audioText,
        item.audioCodecText,
        fileSizeText(item),
        formatDateTime(datecodeDisplayFormat(), item.modified),
    };
    QStringList line;
    for (const QString &field : fields)
        line << csvField(field);
    return line.join(u',');
}

QString detailedListHeader()
{
    return QStringLiteral("path,datecode,scn,srt,timecode,codec,image,duration,fps,audio,audio codec,size,modified");
}

TextFileWrite saveDetailedList(const FileList &list, const QString &file)
{
    QStringList lines;
    for (int row = 0; row < list.count(); ++row)
        if (const VideoItem *video = videoOf(list.item(row)))
            lines << detailedListLine(*video);
    // Only item lines are written; the header line is given separately by detailedListHeader.
    return writeTextFileUtf16(file, lines);
}

QString totalDurationText(const FileList &list)
{
    int64_t selected = 0;
    int64_t total = 0;
    for (int row = 0; row < list.count(); ++row) {
        const VideoItem *video = videoOf(list.item(row));
        if (!video)
            continue;
        // Durations are summed in 100 ns units before formatting; files without video add 0.
        total += video->duration;
        if (list.selected(row))
            selected += video->duration;
    }
    return QCoreApplication::translate("DetailedList", "Duration of selected videos  = ") + millisecondDurationText(selected)
           + QStringLiteral("\r\n\r\n") + QCoreApplication::translate("DetailedList", "Total duration of all videos listed = ")
           + millisecondDurationText(total);
}
