/*
 * Builds the texts shown beside the picture from the detector's last frame, the played video's
 * description and the graph's positions, and turns the player's volume into an attenuation.
 * playerStatusTexts gathers the datecode, timecode, audio, image and position texts and scales the
 * position into the track range. The audio texts are filled only for type 1 DV files. Missing
 * values show as the translated "N/A", and a stopped graph shows "-" for both codes.
 */
#include "media/player/playerstatus.h"

#include "base/datetimeformat.h"
#include "base/textformat.h"
#include "media/player/playedvideo.h"
#include "media/graph/mediatime.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

QString notAvailable()
{
    return QCoreApplication::translate("PlayerStatus", "N/A");
}

// What follows the bits in the audio text, by channel count; translated where it is shown.
const std::pair<int, const char *> kChannelTexts[] = {
    {1, QT_TRANSLATE_NOOP("PlayerStatus", " mono")},
    {2, QT_TRANSLATE_NOOP("PlayerStatus", " stereo")},
    {3, QT_TRANSLATE_NOOP("PlayerStatus", " 3  channels")},
    {4, QT_TRANSLATE_NOOP("PlayerStatus", " stereo(2x)")},
};

QString audioText(const FrameInfo &info)
{
    // A frame with no channels has no sound to describe, so the rate and bits are not shown
    // either.
    if (info.audioChannels <= 0)
        return notAvailable();
    QString text = QString::number(info.audioRate) + QStringLiteral("Hz ") + QString::number(info.audioBits)
                 + QCoreApplication::translate("PlayerStatus", "Bits");
    // Channel counts 1 to 4 have their own wording; any other count falls through to the numbered
    // form, e.g. 6 gives " 6  channels".
    const auto *known = std::ranges::find(kChannelTexts, info.audioChannels, &std::pair<int, const char *>::first);
    if (known != std::end(kChannelTexts))
        return text + QCoreApplication::translate("PlayerStatus", known->second);
    return text + QCoreApplication::translate("PlayerStatus", " %1  channels").arg(info.audioChannels);
}

QString audioCodecText(const FrameInfo &info)
{
    // Computed in 64 bits so the product cannot overflow int; e.g. 48000 Hz, 2 channels, 16 bits
    // gives 192000 bytes/s.
    const int64_t bytesPerSecond =
        static_cast<int64_t>(info.audioRate) * info.audioChannels * info.audioBits / 8;
    // Zero bits or rate gives no codec text at all rather than "PCM 0".
    if (bytesPerSecond < 1)
        return {};
    return QStringLiteral("PCM ") + QString::number(bytesPerSecond) + QCoreApplication::translate("PlayerStatus", " bytes/s");
}

}  // namespace

QString playerTimecodeText(const FrameInfo &info)
{
    if (!info.timecodeValid)
        return notAvailable();
    return QString::fromStdString(timecodeText(info.timecode, '.'));
}

QString playerDatecodeText(const FrameInfo &info, const QString &pattern)
{
    if (!info.datecodeValid)
        return notAvailable();
    // A pattern that cannot format this datecode also falls back to "N/A".
    return tryFormatDateTime(pattern, info.datecode).value_or(notAvailable());
}

QString playerPositionText(int64_t position, double fps)
{
    if (fps > 0) {
        // s is whole seconds and r the frames left over. E.g. position 1000 at 29.97 fps gives s =
        // 33 and r = trunc(1000 - 989.01) = 10, so 0:00:33:10; at 25 fps it gives 0:00:40:00.
        const auto s = static_cast<int64_t>(std::trunc(static_cast<double>(position) / fps));
        const auto r = static_cast<int64_t>(std::trunc(static_cast<double>(position) - static_cast<double>(s) * fps));
        return formatText(QStringLiteral("%d:%.2d:%.2d:%.2d"), {s / 3600, (s / 60) % 60, s % 60, r});
    }
    // Without a frame rate the position is media time, split into seconds and the milliseconds
    // left.
    const int64_t s = position / kUnitsPerSecond;
    const int64_t ms = (position % kUnitsPerSecond) / kUnitsPerMillisecond;
    return formatText(QStringLiteral("%d:%.2d:%.2d:%.3d"), {s / 3600, (s / 60) % 60, s % 60, ms});
}

PlayerStatus playerStatusTexts(const FrameInfo &info, bool detectorStopped, const PlayedVideo &video,
                                const PlayerPositions &positions, const QString &datecodePattern)
{
    PlayerStatus status;
    if (detectorStopped) {
        status.datecodeText = QStringLiteral("-");
        status.timecodeText = QStringLiteral("-");
    } else {
        status.datecodeText = playerDatecodeText(info, datecodePattern);
        status.timecodeText = playerTimecodeText(info);
    }
    if (video.dvType == AviDvType::Type1) {
        status.audioText = audioText(info);
        if (info.audioChannels > 0)
            status.audioCodecText = audioCodecText(info);
    }
    status.imageText = video.imageText;
    // Only DV files get the aspect of the current frame added to the image text.
    if (video.isDv())
        status.imageText += info.wide ? QStringLiteral(" 16x9)") : QStringLiteral(" 4x3)");
    status.positionText = playerPositionText(positions.position, video.fps);
    // A span of zero or less leaves trackPosition at 0, so there is no division by zero. The clamp
    // keeps a position outside the range within 0..kTrackMaximum; e.g. begin 0, duration 500,
    // position 250 gives 500.
    const int64_t span = positions.duration - positions.begin;
    if (span > 0)
        status.trackPosition = static_cast<int>(
            std::clamp<int64_t>((positions.position - positions.begin) * kTrackMaximum / span, 0, kTrackMaximum));
    return status;
}

int graphVolume(int volume, bool muted)
{
    // Muted plays at volume 0, which is silence.
    const int v = muted ? 0 : std::clamp(volume, 0, kVolumeMaximum);
    // nearbyint rounds ties to even in the default rounding mode.
    return static_cast<int>(std::nearbyint(std::log(v + 1.0) * 1085.73)) - kVolumeMaximum;
}
