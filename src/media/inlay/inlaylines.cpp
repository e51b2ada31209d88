/*
 * Formats the frame's datecode, shifted by the time difference, in both date formats, and its
 * timecode; then fills them into both templates.
 */
#include "media/inlay/inlaylines.h"

#include "base/datetimeformat.h"
#include "base/textformat.h"

namespace {

QString fillTemplate(QString text, const QString &d1, const QString &d2, const QString &t)
{
    // Case-insensitive, so %d1, %d2 and %t are filled too.
    text.replace(QStringLiteral("%D1"), d1, Qt::CaseInsensitive);
    text.replace(QStringLiteral("%D2"), d2, Qt::CaseInsensitive);
    text.replace(QStringLiteral("%T"), t, Qt::CaseInsensitive);
    return text;
}

}  // namespace

InlayLines inlayLines(const InlayRecord &settings, const FrameInfo &info)
{
    QString d1;
    QString d2;
    // Without a valid datecode, d1 and d2 stay empty and %D1 and %D2 are removed from the lines.
    if (info.datecodeValid) {
        const DateTime shown = info.datecode + settings.timeDifference;
        d1 = formatDateTime(settings.format1, shown);
        d2 = formatDateTime(settings.format2, shown);
    }
    QString t;
    if (info.timecodeValid) {
        const TimecodeRec &tc = info.timecode;
        // A semicolon separates the frames in drop-frame timecode, a colon otherwise.
        t = formatText(tc.dropFrame ? QStringLiteral("%d:%.2d:%.2d;%.2d") : QStringLiteral("%d:%.2d:%.2d:%.2d"),
                       {tc.hours, tc.minutes, tc.seconds, tc.frames});
    }
    return {fillTemplate(settings.template1, d1, d2, t), fillTemplate(settings.template2, d1, d2, t)};
}
