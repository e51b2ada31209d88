/*
 * Reads a video once, at construction, into typed facts and the display texts made from them, then
 * builds the datecode, timecode and duration sort keys. readFile opens the file and passes the
 * parsed MediaInfo to readVideo, readAudio and, when a DV stream was read, readDv, in that order.
 * readAudio uses the fps that readVideo sets, and readDv overrides fps, height and texts that the
 * first two filled. updateKeys redoes the base keys before this class's own.
 */
#include "files/item/videoitem.h"

#include "base/datetimeformat.h"
#include "base/fileio/filenames.h"
#include "base/paths.h"
#include "base/textformat.h"
#include "files/item/durationformat.h"
#include "files/item/formattags.h"
#include "files/item/itemsettings.h"
#include "formats/avi/fourcctext.h"
#include "formats/mediainfo.h"
#include "media/containers/metadatadate.h"
#include "media/containers/videofileopen.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// The nearest integer, ties to even.
int64_t roundHalfEven(int64_t numerator, int64_t denominator)
{
    // Rounds from the truncated quotient and twice the remainder: 5/2 has quotient 2 and twiceRest
    // 2, a tie with an even quotient, so it gives 2; 7/2 has quotient 3, odd, so it gives 4.
    // Expects a positive denominator and a non-negative numerator.
    const int64_t quotient = numerator / denominator;
    const int64_t twiceRest = 2 * (numerator % denominator);
    if (twiceRest > denominator || (twiceRest == denominator && quotient % 2 != 0))
        return quotient + 1;
    return quotient;
}

int64_t roundHalfEven(double value)
{
    // Under the default rounding mode, nearbyint rounds halves to even, so 2.5 gives 2.
    return static_cast<int64_t>(std::nearbyint(value));
}

const QString kNotAvailable = QStringLiteral("N/A");

QString describeChannels(int channels)
{
    // More than two channels are still labelled stereo, with the count in brackets: 6 gives "
    // stereo (6)".
    switch (channels) {
    case 0:
        return QStringLiteral("no channel");
    case 1:
        return QStringLiteral(" mono");
    case 2:
        return QStringLiteral(" stereo");
    default:
        return QStringLiteral(" stereo (%1)").arg(channels);
    }
}

bool isPrintableCode(FourCC code)
{
    // A code counts as printable only when each of its four bytes is 32 or more. Any zero or
    // control byte makes readVideo keep the codec it already has.
    for (int shift = 0; shift < 32; shift += 8)
        if (((code >> shift) & 0xFF) < 32)
            return false;
    return true;
}

}  // namespace

VideoItem::VideoItem(const QString &path) : VideoItem(extractFilePath(path), recordOf(path)) {}

VideoItem::VideoItem(const QString &folder, const DirectoryEntry &rec) : FileItem(folder, rec)
{
    readFile();
    updateOwnKeys();
}

void VideoItem::readFile()
{
    // The companions sit beside the video under the same base name: clip.avi checks clip.scn and
    // clip.srt.
    hasScn = pathExists(changeFileExt(path, QStringLiteral(".scn")));
    hasSrt = pathExists(changeFileExt(path, QStringLiteral(".srt")));

    // A file that cannot be read is shown as unreadable; it is never patched to make it readable.
    const ContainerOpenResult opened = openVideoFile(path);
    // A failed open carries its error into the same shape a failed read gives, so both take the
    // unreadable branch below.
    const MediaInfoRead read = opened.reader ? readMediaInfo(*opened.reader) : MediaInfoRead{std::nullopt, opened.error};
    const MediaInfo none;
    // A default MediaInfo is used when nothing was read, so readVideo and readAudio still run and
    // mark picture and sound as not available.
    const MediaInfo &info = read.info ? *read.info : none;
    container = info.container;
    if (!read.info) {
        setUnreadable(read.error);
        // Only files that could not be read take a recording date from their metadata.
        metadataDate = metadataRecordingDate(path);
    }
    else if (!info.headersWhole)
        setUnreadable(QCoreApplication::translate("VideoItem", "The AVI file is cut short: its first RIFF chunk claims more than the file holds."));
    else
        codec = info.videoHandler ? fourCCToText(*info.videoHandler) : QStringLiteral("####");

    cutShort = info.cutShort;
    readVideo(info);
    readAudio(info);
    // With neither stream, the datecode key puts the file among the unreadable ones, even when its
    // headers were whole.
    if (!hasAudio && !hasVideo)
        datecodeKey = QString(kDatecodeKeyUnreadable);
    // readDv runs last because it rewrites the image text, the frame rate and, at 32 kHz, the
    // audio text that the earlier readers set.
    dvInfo = info.dv.has_value();
    if (dvInfo)
        readDv(info);
}

void VideoItem::setUnreadable(const QString &problem)
{
    timecodeText.clear();
    datecodeText.clear();
    datecodeKey = QString(kDatecodeKeyUnreadable);
    codec.clear();
    readProblem = problem;
}

void VideoItem::readVideo(const MediaInfo &info)
{
    hasVideo = info.video.has_value();
    if (!hasVideo) {
        codec.clear();
        imageText = kNotAvailable;
        return;
    }
    const VideoFacts &video = *info.video;
    width = video.width;
    // The stored height is kept apart because readDv later replaces height with the aspect's
    // displayed height.
    height = storedHeight = video.height;
    imageText = QStringLiteral("%1 x %2").arg(width).arg(height);
    frameRate = video.frameRate;
    const int64_t frameTime = video.frameTime;
    if (frameTime > 0) {
        // frameTime is in 100 ns units, so 1e9/frameTime is frames a second times 100. Rounding
        // that and dividing by 100 keeps two decimals: 400000 gives 25.00, and 333667 gives
        // 2997.0029, rounded to 2997, which is 29.97.
        fps = static_cast<double>(roundHalfEven(1e9 / static_cast<double>(frameTime))) / 100.0;
        // The frame count is the duration over the frame time, rounded half to even: 10000000
        // units at 400000 make 25 frames. With a frame time of 0, fps and frameCount stay 0.
        frameCount = static_cast<int>(roundHalfEven(video.duration, frameTime));
    }
    duration = video.duration;
    durationText = frameDurationText(duration, frameTime);
    bitRate = video.bitRate;
    // Only a printable compression code replaces the codec; otherwise the handler text set in
    // readFile stays.
    if (isPrintableCode(video.compression))
        codec = fourCCToText(video.compression);
}

void VideoItem::readAudio(const MediaInfo &info)
{
    hasAudio = info.audio.has_value();
    if (!hasAudio) {
        audioText = kNotAvailable;
        return;
    }
    const avi::WaveFormat &format = info.audio->format;
    samplingRate = static_cast<int>(format.samplesPerSec);
    bits = format.bitsPerSample;
    channels = format.channels;
    audioText = QString::number(samplingRate) + QStringLiteral("Hz ");
    // The bits part is left out when the format gives 0 bits.
    if (bits > 0)
        audioText += QString::number(bits) + QStringLiteral(" bits ");
    channelsText = describeChannels(channels);
    audioText += channelsText;
    audioCodecText = formatTagName(format.formatTag) + QLatin1Char(' ') + QString::number(format.avgBytesPerSec)
                     + QStringLiteral(" bytes/s");
    audioDuration = info.audio->duration;
    // With a frame rate, the sound's duration is shown in frames of 1e7/fps units (25 fps gives
    // 400000). Without video, fps is 0 and milliseconds are used.
    audioDurationText = fps != 0 ? frameDurationText(audioDuration, roundHalfEven(1e7 / fps))
                                 : millisecondDurationText(audioDuration);
}

void VideoItem::readDv(const MediaInfo &info)
{
    const DvFacts &dv = *info.dv;
    dvType = dv.type;
    system = dv.system;
    dvVideoSource = dv.videoSource;
    // Interleaved DV runs at its system's rate, which the list shows exact.
    if (dv.type != AviDvType::Type2) {
        frameRate = dvProfileOf(dv.system).frameRate;
        fps = frameRate.value();
    }
    imageText += dv.system == TvSystem::Ntsc ? QStringLiteral(" (NTSC") : QStringLiteral(" (Pal");

    wide = dv.wide;
    dvAudio = dv.audio;
    aspectText = wide ? QStringLiteral(" 16x9)") : QStringLiteral(" 4x3)");
    // The displayed height follows the aspect from the width: 720 gives 405 for 16x9 and 540 for
    // 4x3. storedHeight keeps the file's own height.
    height = wide ? width * 9 / 16 : width * 3 / 4;

    if (dv.datecode) {
        datecode = *dv.datecode;
        // A datecode that cannot be formatted shows and sorts as N/A.
        datecodeText = tryFormatDateTime(datecodeDisplayFormat(), datecode).value_or(kNotAvailable);
        datecodeKey = tryFormatDateTime(QStringLiteral("yyyymmddhhnnss"), datecode).value_or(kNotAvailable);
    } else {
        datecodeText = kNotAvailable;
        datecodeKey = kNotAvailable;
        // A problem found earlier is kept; the DV frame's reason only fills an empty one.
        if (readProblem.isEmpty())
            readProblem = dv.frameProblem;
    }

    // DV carries 32 kHz sound in 12 bits, which the decoder delivers as 16.
    if (samplingRate == 32000 && bits == 16)
        audioText = QStringLiteral("32000Hz 12(16) bits ") + channelsText;

    timecode = dv.timecode;
    timecodeText = dv.timecode ? QString::fromStdString(::timecodeText(*dv.timecode, '.')) : kNotAvailable;
}

PlayedVideo VideoItem::forPlayer() const
{
    PlayedVideo video;
    video.path = path;
    video.name = name;
    video.codec = codec;
    video.hasPicture = hasVideo;
    video.hasSound = hasAudio;
    // Two sound pairs means the DV audio pack reports four channels.
    video.twoSoundPairs = dvAudio && dvAudio->channels == 4;
    if (dvInfo) {
        video.dvType = dvType;
        video.system = system;
    }
    video.width = width;
    // The player gets the height as stored, not the aspect height the list shows.
    video.height = storedHeight;
    video.wide = wide;
    video.fps = fps;
    video.imageText = imageText;
    video.displayTimeDifference = displayTimeDifference;
    return video;
}

QString VideoItem::getSortKey(const SortIndex &index) const
{
    if (index == sortDatecode())
        return datecodeSortKey;
    if (index == sortTimecode())
        return timecodeSortKey;
    if (index == sortDuration())
        return durationSortKey;
    return FileItem::getSortKey(index);
}

void VideoItem::updateKeys()
{
    FileItem::updateKeys();
    updateOwnKeys();
}

void VideoItem::updateOwnKeys()
{
    // Every key ends with the lowered name and path, so items with equal datecodes, timecodes or
    // durations still order by name.
    const QString byName = (name + path).toLower();
    datecodeSortKey = datecodeKey + byName;
    timecodeSortKey = timecodeText + byName;
    // The duration is zero-padded to twelve digits, so text order follows the numbers for
    // non-negative durations.
    durationSortKey = formatText(QStringLiteral("%.12d"), {duration}) + byName;
}

QString codecWithType(const VideoItem &item)
{
    // Non-DV items, and DV items of unknown type, show the codec alone.
    if (!item.dvInfo || !item.dvType)
        return item.codec;
    // Outside AVI, the container's name replaces the AVI type.
    if (item.container != ContainerKind::Avi)
        return item.codec + QStringLiteral(" (") + containerName(item.container) + QLatin1Char(')');
    switch (*item.dvType) {
    case AviDvType::Type1:
        return item.codec + QStringLiteral(" (type 1)");
    case AviDvType::Type2Interleaved:
        return item.codec + QStringLiteral(" (type 2 iavs)");
    case AviDvType::Type2:
        break;
    }
    return item.codec + QStringLiteral(" (type 2)");
}

QString durationWithAudio(const VideoItem &item)
{
    if (item.audioDurationText.isEmpty() || item.audioDurationText == item.durationText)
        return item.durationText;
    return item.durationText + QStringLiteral(" (") + item.audioDurationText + QLatin1Char(')');
}

QString shownDatecode(const VideoItem &item)
{
    // A datecode above 0 is formatted anew, so a change of display format shows at once; otherwise
    // the stored text, "-" or N/A, is used.
    if (item.datecode > 0)
        return formatDateTime(datecodeDisplayFormat(), item.datecode);
    return item.datecodeText;
}
