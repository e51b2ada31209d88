/*
 * Turns a built video item into what the command-line info report prints: the sentences for
 * unreadable and cut-short files, and one JSON object per item with a fixed set of keys. Whether a
 * fact is known follows from the item's flags: DV facts need dvInfo, picture facts need hasVideo,
 * and the AVI sound fields need hasAudio. An unknown fact is written as JSON null. insertFileFacts
 * fills the file fields straight from the file system, for reports that have no item.
 */
#include "files/item/iteminfo.h"

#include "base/datetimeformat.h"
#include "base/localtime.h"
#include "base/textformat.h"
#include "files/item/videoitem.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonValue>

namespace {

constexpr double kUnitsPerSecond = 1e7;  // durations count 100 ns

}  // namespace

bool isUnreadable(const VideoItem &item)
{
    // The item has no flag of its own for this; the test is whether its datecode sort key equals
    // the unreadable marker.
    return item.datecodeKey == QString(kDatecodeKeyUnreadable);
}

QString unreadableMessage(const VideoItem &item)
{
    // When the reader gave a reason, it follows after a space.
    QString message = QCoreApplication::translate("ItemInfo", "%1: not a readable AVI or DV file.").arg(item.path);
    if (!item.readProblem.isEmpty())
        message += QLatin1Char(' ') + item.readProblem;
    return message;
}

QString cutShortText(const QString &name, const FrameShortfall &shortfall)
{
    // The counts are formatted with no decimals; the header shows 3750 as "3,750".
    const QString promised = formatNumber(static_cast<double>(shortfall.promised), 0);
    // A read count of zero or less takes the "none of its" sentence.
    if (shortfall.read <= 0)
        return QCoreApplication::translate("ItemInfo", "%1 is cut short: none of its %2 frames could be read.").arg(name, promised);
    return QCoreApplication::translate("ItemInfo", "%1 is cut short: %2 of its %3 frames could be read.")
        .arg(name, formatNumber(static_cast<double>(shortfall.read), 0), promised);
}

std::optional<QString> cutShortMessage(const VideoItem &item)
{
    if (!item.cutShort)
        return std::nullopt;
    return cutShortText(item.name, *item.cutShort);
}

QJsonObject itemInfoJson(const VideoItem &item)
{
    // Every DV-only fact below depends on dv, so an item without DV info gives null for all of
    // them, whatever their fields hold.
    const bool dv = item.dvInfo;
    // A zero datecode counts as having no datecode.
    const bool dated = dv && item.datecode != 0;
    const TimecodeRec *timecode = dv && item.timecode ? &*item.timecode : nullptr;
    const std::optional<TvSystem> system = dv ? item.system : std::nullopt;
    // ntsc is false when system is empty; it only picks a text in the entries where system has a
    // value.
    const bool ntsc = system == TvSystem::Ntsc;
    // Both frame-rate fields are null unless the item has video and the numerator is positive.
    const bool rated = item.hasVideo && item.frameRate.num > 0;
    // Without video, the duration is the sound's. Durations count 100 ns units, so 250,000,000
    // becomes 25.0 seconds.
    const int64_t duration = item.hasVideo ? item.duration : item.audioDuration;
    // As --frames gives the first frame's: its pack's values whatever they say.
    const bool dvSound = dv && item.dvAudio.has_value();
    const DvAudioFormat dvAudio = item.dvAudio.value_or(DvAudioFormat{});
    const QJsonValue null(QJsonValue::Null);
    // Gives the value when the fact is known and null otherwise. The value is built in both cases,
    // so building it must not depend on the fact being known.
    const auto when = [&null](bool known, const QJsonValue &value) { return known ? value : null; };
    return {
        {QStringLiteral("path"), item.path},
        {QStringLiteral("file_size"), static_cast<double>(item.size())},
        {QStringLiteral("file_date"), when(item.modified != 0, isoLocalText(item.modified))},
        {QStringLiteral("datecode"), when(dated, isoLocalText(item.datecode))},
        {QStringLiteral("datecode_text"), item.datecodeText},
        {QStringLiteral("timecode"), timecode ? QJsonValue(QString::fromStdString(timecodeText(*timecode))) : null},
        {QStringLiteral("codec"), item.codec},
        {QStringLiteral("container"), when(!isUnreadable(item), containerName(item.container))},
        // The type is the AVI's way of holding DV: no other container has one.
        {QStringLiteral("dv_type"), when(dv && item.dvType && item.container == ContainerKind::Avi, item.typeNumber())},
        {QStringLiteral("system"), when(system.has_value(), ntsc ? QStringLiteral("525/60") : QStringLiteral("625/50"))},
        {QStringLiteral("tv_system"), when(system.has_value(), ntsc ? QStringLiteral("NTSC") : QStringLiteral("PAL"))},
        {QStringLiteral("aspect"), when(dv, item.wide ? QStringLiteral("16:9") : QStringLiteral("4:3"))},
        {QStringLiteral("wide"), item.wide},
        {QStringLiteral("width"), when(item.hasVideo, item.width)},
        {QStringLiteral("height"), when(item.hasVideo, item.storedHeight)},
        {QStringLiteral("display_height"), when(item.hasVideo, item.height)},
        {QStringLiteral("frame_rate"), when(rated, QStringLiteral("%1/%2").arg(item.frameRate.num).arg(item.frameRate.den))},
        {QStringLiteral("frame_rate_value"), when(rated, item.frameRate.value())},
        {QStringLiteral("frames"), item.frameCount},
        {QStringLiteral("duration_seconds"), static_cast<double>(duration) / kUnitsPerSecond},
        {QStringLiteral("duration_text"), item.durationText},
        {QStringLiteral("audio_text"), item.audioText},
        {QStringLiteral("audio_rate"), when(dvSound, dvAudio.rate)},
        {QStringLiteral("audio_bits"), when(dvSound, dvAudio.bits)},
        {QStringLiteral("audio_channels"), when(dvSound, dvAudio.channels)},
        {QStringLiteral("avi_audio_rate"), when(item.hasAudio, item.samplingRate)},
        {QStringLiteral("avi_audio_bits"), when(item.hasAudio, item.bits)},
        {QStringLiteral("avi_audio_channels"), when(item.hasAudio, item.channels)},
        {QStringLiteral("has_scn"), item.hasScn},
        {QStringLiteral("has_srt"), item.hasSrt},
    };
}

void insertFileFacts(QJsonObject &object, const QString &path)
{
    // QFileInfo gives a size of 0 for a missing file; its date is written as null. The path is
    // written exactly as given.
    const QFileInfo file(path);
    object.insert(QStringLiteral("path"), path);
    object.insert(QStringLiteral("file_size"), static_cast<double>(file.size()));
    object.insert(QStringLiteral("file_date"), file.exists() ? QJsonValue(isoLocalText(file.lastModified())) : QJsonValue());
}
