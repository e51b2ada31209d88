/*
 * Chooses where a rewrap writes and builds its conversion graph. rewrapDestination names the
 * output from the switch's value before the work runs. rewrap, given that destination, asks the
 * table's conversion graphs for a raw DV or an AVI rewrap, and decides whether a type 2 source
 * keeps its own sound stream.
 */
#include "commands/work/rewrapwork.h"

#include "commands/table/commandtable.h"
#include "commands/table/destinations.h"
#include "files/item/videoitem.h"

#include <QFileInfo>

#include <cstdlib>

bool rewrapsAsRawDv(const QString &value)
{
    return value.trimmed().compare(QStringLiteral("dv"), Qt::CaseInsensitive) == 0;
}

QString rewrapDestination(const ListItem &item, const QStringList &params, int, const Preferences &preferences)
{
    const QString extension = rewrapsAsRawDv(params.value(0)) ? QStringLiteral(".dv") : QStringLiteral(".avi");
    const QString destination = makeDestination(item.path, extension, preferences.saveInSameFolder, preferences.folderWhereToSave);
    // Comparing absolute paths catches an AVI whose output name would be its own path: clip.avi
    // rewrapped to AVI in its own folder becomes clip_rewrap.avi.
    if (QFileInfo(destination).absoluteFilePath() != QFileInfo(item.path).absoluteFilePath())
        return destination;
    return makeDestination(item.path, QStringLiteral("_rewrap") + extension, preferences.saveInSameFolder,
                           preferences.folderWhereToSave);
}

GraphBuildResult rewrap(CommandTable &table, GraphCommand &, const VideoItem &video, const QString &destination,
                        const QStringList &params, int)
{
    if (rewrapsAsRawDv(params.value(0)))
        return table.conversionGraphs().buildRewrap(video.path, destination, RewrapTarget::RawDv, false);
    // Any rewrapAviType other than 1 writes type 2.
    const RewrapTarget target = table.preferences().rewrapAviType == 1 ? RewrapTarget::AviType1 : RewrapTarget::AviType2;
    // A sound stream cut shorter (or longer) than the picture by more than a frame is not
    // the frames' sound: the frames give theirs.
    const int64_t frameTime = video.frameRate.num > 0 ? 10'000'000 * video.frameRate.den / video.frameRate.num : 0;
    // frameTime is one frame in units of 1/10,000,000 second: 10'000'000 × 1 / 25 = 400000 at 25
    // fps. A rate with no numerator gives 0, so only exactly equal durations keep the source
    // sound.
    const bool sourceSound = video.hasAudio && video.dvType == AviDvType::Type2
                             && std::llabs(video.audioDuration - video.duration) <= frameTime;
    return table.conversionGraphs().buildRewrap(video.path, destination, target, sourceSound);
}
