#include "files/list/detailedlist.h"

#include "base/datetimeformat.h"
#include "files/item/avifichier.h"
#include "files/item/durationformat.h"
#include "files/list/fichierlistbox.h"
#include "files/item/fileinfotexts.h"
#include "files/item/itemsettings.h"

#include <QStringList>

namespace {

const TaviFichier *Video(const TFichierRef &item)
{
    return dynamic_cast<const TaviFichier *>(item.get());
}

// A field as CSV writes it (RFC 4180): one holding a comma, a double quote or a
// line break goes between double quotes, with its own quotes doubled. Sizes with
// thousands separators, decimal commas, long dates and paths all may.
QString CsvField(const QString &text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

}  // namespace

QString DetailedListLine(const TaviFichier &item)
{
    const QStringList fields = {
        item.path,
        ShownDatecode(item),
        item.hasScn ? QStringLiteral("scn") : QStringLiteral("no scn"),
        item.hasSrt ? QStringLiteral("srt") : QStringLiteral("no srt"),
        item.timecodeText,
        CodecWithType(item),
        item.imageText + item.aspectText,
        DurationWithAudio(item),
        item.fps > 0 ? GeneralNumberText(item.fps) : QString(),
        item.audioText,
        item.audioCodecText,
        FileSizeText(item),
        FormatDateTime(DatecodeDisplayFormat(), item.modified),
    };
    QStringList line;
    for (const QString &field : fields)
        line << CsvField(field);
    return line.join(u',');
}

TextFileWrite SaveDetailedList(const TCustomFichierListBox &list, const QString &file)
{
    QStringList lines;
    for (int row = 0; row < list.Count(); ++row)
        if (const TaviFichier *video = Video(list.Item(row)))
            lines << DetailedListLine(*video);
    return WriteTextFileUtf16(file, lines);
}

QString TotalDurationText(const TCustomFichierListBox &list)
{
    int64_t selected = 0;
    int64_t total = 0;
    for (int row = 0; row < list.Count(); ++row) {
        const TaviFichier *video = Video(list.Item(row));
        if (!video)
            continue;
        total += video->duration;
        if (list.Selected(row))
            selected += video->duration;
    }
    return QStringLiteral("Duration of selected videos  = ") + MillisecondDurationText(selected)
           + QStringLiteral("\r\n\r\nTotal duration of all videos listed = ") + MillisecondDurationText(total);
}
