/*
 * Reads a recording date from the container metadata of a QuickTime or Matroska file through
 * libavformat. The kind is first told from the file's first bytes, so any other file is never
 * opened. Once the header is open, two wall-clock tags are tried in turn, then the UTC
 * creation_time as a fallback. The context is closed on every path after a successful open.
 */
#include "media/containers/metadatadate.h"

#include "base/fileio/filenames.h"
#include "base/localtime.h"
#include "media/containers/videofileopen.h"

#include <QDateTime>

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

const char *tagValue(const AVDictionary *metadata, const char *key)
{
    const AVDictionaryEntry *entry = av_dict_get(metadata, key, nullptr, 0);
    return entry ? entry->value : nullptr;
}

// "2004-07-14T10:32:05+0200" or "2004-07-14 10:32:05": the wall clock of its first 19 characters.
std::optional<DateTime> wallClock(const char *value)
{
    // left(19) drops any zone offset, so "2004-07-14T10:32:05+0200" reads as 10:32:05 on the local
    // clock. The space is turned into 'T' so that ISODate also takes "2004-07-14 10:32:05".
    const QDateTime when = QDateTime::fromString(QString::fromUtf8(value).left(19).replace(u' ', u'T'), Qt::ISODate);
    return when.isValid() ? std::optional<DateTime>(dateTimeFromQDateTime(when)) : std::nullopt;
}

std::optional<DateTime> fromUtc(const char *value)
{
    QDateTime when = QDateTime::fromString(QString::fromUtf8(value), Qt::ISODateWithMs);
    if (!when.isValid())
        return std::nullopt;
    // The time is taken as UTC even when the string names no zone, then converted to this
    // machine's local time.
    when.setTimeSpec(Qt::UTC);
    return dateTimeFromQDateTime(when.toLocalTime());
}

}  // namespace

std::optional<DateTime> metadataRecordingDate(const QString &path)
{
    const std::optional<ContainerKind> kind = videoContainerOf(path);
    if (kind != ContainerKind::QuickTime && kind != ContainerKind::Matroska)
        return std::nullopt;
    AVFormatContext *context = nullptr;
    // "file:" keeps a name with a colon from being taken for a protocol.
    const QByteArray url = QByteArrayLiteral("file:") + encodeFileName(path);
    if (avformat_open_input(&context, url.constData(), nullptr, nullptr) < 0)
        return std::nullopt;
    std::optional<DateTime> date;
    // A value that does not parse leaves date empty, so the next key is still tried. Once a date
    // is found, later keys are skipped.
    for (const char *key : {"com.apple.quicktime.creationdate", "DATE_RECORDED"})
        if (const char *value = tagValue(context->metadata, key); value && !date)
            date = wallClock(value);
    if (!date)
        if (const char *value = tagValue(context->metadata, "creation_time"))
            date = fromUtc(value);
    avformat_close_input(&context);
    return date;
}
