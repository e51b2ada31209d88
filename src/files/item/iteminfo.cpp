#include "files/item/iteminfo.h"

#include "base/datetimeformat.h"
#include "base/textformat.h"
#include "files/item/videoitem.h"

#include <QJsonValue>

namespace {

constexpr double kUnitsPerSecond = 1e7;  // durations count 100 ns

}  // namespace

bool isUnreadable(const VideoItem &item)
{
    return item.datecodeKey == QString(kDatecodeKeyUnreadable);
}

QString unreadableMessage(const VideoItem &item)
{
    QString message = item.path + QStringLiteral(": not a readable AVI or DV file.");
    if (!item.readProblem.isEmpty())
        message += QLatin1Char(' ') + item.readProblem;
    return message;
}

QString cutShortText(const QString &name, const FrameShortfall &shortfall)
{
    const QString promised = formatNumber(static_cast<double>(shortfall.promised), 0);
    if (shortfall.read <= 0)
        return QStringLiteral("%1 is cut short: none of its %2 frames could be read.").arg(name, promised);
    return QStringLiteral("%1 is cut short: %2 of its %3 frames could be read.")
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
    const bool dated = item.dvInfo && item.datecode != 0;
    const TimecodeRec *timecode = item.dvInfo && item.timecode ? &*item.timecode : nullptr;
    const QJsonValue null(QJsonValue::Null);
    QJsonObject object;
    object[QStringLiteral("path")] = item.path;
    object[QStringLiteral("datecode")] =
        dated ? QJsonValue(formatDateTime(QStringLiteral("yyyy-mm-dd'T'hh:nn:ss"), item.datecode)) : null;
    object[QStringLiteral("datecodeText")] = item.datecodeText;
    object[QStringLiteral("timecode")] =
        timecode ? QJsonValue(QString::fromStdString(timecodeText(*timecode))) : null;
    object[QStringLiteral("codec")] = item.codec;
    object[QStringLiteral("container")] = isUnreadable(item) ? null : QJsonValue(containerName(item.container));
    const bool typed = item.dvInfo && item.dvType && item.container == ContainerKind::Avi;
    object[QStringLiteral("dvType")] = typed ? QJsonValue(item.typeNumber()) : null;
    object[QStringLiteral("system")] = !item.dvInfo || !item.system ? null
                                       : *item.system == TvSystem::Pal ? QJsonValue(QStringLiteral("PAL"))
                                                                       : QJsonValue(QStringLiteral("NTSC"));
    object[QStringLiteral("wide")] = item.wide;
    object[QStringLiteral("width")] = item.width;
    object[QStringLiteral("height")] = item.height;
    object[QStringLiteral("fps")] = item.fps;
    object[QStringLiteral("frames")] = item.frameCount;
    object[QStringLiteral("duration")] = item.durationText;
    object[QStringLiteral("audio")] = item.audioText;
    object[QStringLiteral("hasScn")] = item.hasScn;
    object[QStringLiteral("hasSrt")] = item.hasSrt;

    // The same facts as numbers, for programs.
    object[QStringLiteral("pictureWidth")] = item.hasVideo ? QJsonValue(item.width) : null;
    object[QStringLiteral("pictureHeight")] = item.hasVideo ? QJsonValue(item.storedHeight) : null;
    object[QStringLiteral("aspect")] =
        item.dvInfo ? QJsonValue(item.wide ? QStringLiteral("16:9") : QStringLiteral("4:3")) : null;
    const bool rated = item.hasVideo && item.frameRate.num > 0;
    object[QStringLiteral("frameRate")] =
        rated ? QJsonValue(QStringLiteral("%1/%2").arg(item.frameRate.num).arg(item.frameRate.den)) : null;
    object[QStringLiteral("frameRateValue")] = rated ? QJsonValue(item.frameRate.value()) : null;
    const int64_t duration = item.hasVideo ? item.duration : item.audioDuration;
    object[QStringLiteral("durationSeconds")] = static_cast<double>(duration) / kUnitsPerSecond;
    object[QStringLiteral("audioRate")] = item.hasAudio ? QJsonValue(item.samplingRate) : null;
    object[QStringLiteral("audioBits")] = item.hasAudio ? QJsonValue(item.bits) : null;
    object[QStringLiteral("audioChannels")] = item.hasAudio ? QJsonValue(item.channels) : null;
    return object;
}
