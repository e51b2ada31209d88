/*
 * Fills a scene's texts and thumbnail from its video file. SceneInfoSource opens the file, picks
 * the DV stream and keeps the last frame it read, so asking twice in a row for one frame reads it
 * only once. loadSceneInfo takes the datecode, timecode and clock fault from the scene's first
 * frame and writes the start and end positions. Unless no picture is wanted, it also decodes the
 * shown frame, paints the inlay, deinterlaces the frame and scales it into the thumbnail. Texts
 * that cannot be read become N/A.
 */
#include "scenes/sceneinfo.h"

#include "base/datetimeformat.h"
#include "base/localtime.h"
#include "base/textformat.h"
#include "formats/container/framereadfailure.h"
#include "formats/dv/dvprofile.h"
#include "media/dvfilters/deinterlacefilter.h"
#include "media/picture/picturescaler.h"
#include "media/picture/rgb24image.h"
#include "shell/geometry.h"

#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString kNotAvailable = QStringLiteral("N/A");

QString datecodeTextOf(const FrameInfo &info, const QString &pattern)
{
    if (!info.datecodeValid)
        return kNotAvailable;
    return tryFormatDateTime(pattern, info.datecode).value_or(kNotAvailable);
}

QString timecodeTextOf(const FrameInfo &info)
{
    if (!info.timecodeValid)
        return kNotAvailable;
    return QString::fromStdString(timecodeText(info.timecode, '.'));
}

// The stream the player takes its DV frames from: an interleaved one first, else the video.
int dvStreamOf(const ContainerReader &reader)
{
    const int interleaved = reader.findStream(avi::kIavs);
    return interleaved >= 0 ? interleaved : reader.findStream(avi::kVids);
}

}  // namespace

QString scenePositionText(int64_t frame, double fps)
{
    // Written as !(fps > 0) so that NaN also fails, alongside zero, negative and infinite rates,
    // none of which can place a frame.
    if (!(fps > 0) || !std::isfinite(fps))
        return QStringLiteral("??");
    // Negative frames count as 0. For example, frame 1012 at 29.97 fps gives 33 seconds and
    // trunc(1012 - 989.01) = 22 frames, so the text is "0:00:33:22".
    const double position = static_cast<double>(std::max<int64_t>(frame, 0));
    const auto seconds = static_cast<int64_t>(std::trunc(position / fps));
    const auto frames = static_cast<int64_t>(std::trunc(position - static_cast<double>(seconds) * fps));
    return formatText(QStringLiteral("%d:%.2d:%.2d:%.2d"), {seconds / 3600, seconds / 60 % 60, seconds % 60, frames});
}

SceneInfoSource::SceneInfoSource(const QString &path, const SceneContext &video, SceneInfoStyle style)
    : video_(video), style_(std::move(style)), fileDate_(dateTimeFromQDateTime(QFileInfo(path).lastModified()))
{
    ContainerOpenResult opened = openVideoFile(path);
    if (!opened.reader) {
        error_ = opened.error;
        return;
    }
    reader_ = std::move(opened.reader);
    fileName_ = QFileInfo(path).fileName();
    stream_ = dvStreamOf(*reader_);
    // As the player sets up its inlay when it loads a video.
    inlay_.setSettings(style_.inlay.settings);
    inlay_.setPosition(style_.inlay.position.x, style_.inlay.position.y, style_.inlay.alignment);
    inlay_.setEnabled(style_.inlayShown);
}

bool SceneInfoSource::readFrame(int64_t frame)
{
    // frameRead_ is cleared before the new read, so a failed read never leaves frame_ marked as
    // holding a frame.
    if (frame == frameRead_)
        return true;
    frameRead_ = -1;
    if (!reader_ || stream_ < 0 || frame < 0 || static_cast<uint64_t>(frame) >= reader_->chunkCount(stream_))
        return false;
    const auto n = static_cast<size_t>(frame);
    const std::optional<uint32_t> size = reader_->chunkSize(stream_, n);
    // Chunks whose size matches no DV profile fail without setting a failure text.
    if (!size || !dvProfileForFrameSize(*size))
        return false;
    frame_.resize(*size);
    if (const ChunkRead read = reader_->readChunk(stream_, n, frame_); !read.ok) {
        // Only the first read failure's text is kept.
        if (!readFailure_)
            readFailure_ = frameReadFailureText(fileName_, read, n, reader_->chunkCount(stream_));
        return false;
    }
    frameRead_ = frame;
    return true;
}

std::optional<FrameInfo> SceneInfoSource::frameInfo(int64_t frame)
{
    if (!readFrame(frame))
        return std::nullopt;
    FrameInfo info;
    // Frames beyond the int32 range are clamped to its largest value.
    info.frame = static_cast<int32_t>(std::min<int64_t>(frame, std::numeric_limits<int32_t>::max()));
    SceneDetectCore::decodeFrame(frame_, dvSequencesForFrameSize(frame_.size()), info);
    return info;
}

const QImage *SceneInfoSource::still(const std::optional<FrameInfo> &before, int64_t frame)
{
    const std::optional<FrameInfo> info = frameInfo(frame);
    if (!info)
        return nullptr;
    // The DV decoder gives frames at their full size.
    const DvProfile &profile = *dvProfileForFrameSize(frame_.size());
    const int width = profile.width;
    const int height = profile.height;
    picture_.resize(rgb24ImageSize(width, height));
    // A true result from decode gives no still.
    if (decoder_.decode(frame_, picture_, width, height))
        return nullptr;

    // A fresh inlay, as after a load: the timed modes count from the frame passed before.
    InlayPainter inlay = inlay_;
    inlay.start(width, height, profile.frameTime);
    if (before)
        inlay.nextFrame(*before);
    // The inlay is painted onto the bottom-up picture only when it has something to show for this
    // frame.
    if (!inlay.nextFrame(*info).isEmpty())
        inlay.paintBottomUp(picture_);

    // The buffers are recreated only when the frame size changes, so consecutive scenes of one
    // video reuse them.
    if (frameBitmap_.width() != width || frameBitmap_.height() != height) {
        frameBitmap_ = QImage(width, height, QImage::Format_BGR888);
        stillBitmap_ = QImage(width, height, QImage::Format_BGR888);
        combMask_ = QImage(width, height, QImage::Format_Grayscale8);
        keepMask_ = QImage(width, height, QImage::Format_Grayscale8);
    }
    if (!copyBottomUpToImage(picture_, frameBitmap_)
        || !deinterlacePicture(frameBitmap_, stillBitmap_, combMask_, keepMask_))
        return nullptr;
    return &stillBitmap_;
}

std::optional<ClockFault> SceneInfoSource::clockFaultOf(const FrameInfo &frame)
{
    if (!frame.datecodeValid)
        return std::nullopt;
    std::optional<DateTime> previous;
    // Frame 0, an unreadable previous frame or one without a datecode gives no previous date.
    // Reading frame - 1 replaces the single cached frame.
    if (frame.frame > 0)
        if (const std::optional<FrameInfo> before = frameInfo(frame.frame - 1); before && before->datecodeValid)
            previous = before->datecode;
    return ::clockFaultOf(frame.datecode, previous, fileDate_);
}

void loadSceneInfo(SceneInfoSource &source, Scene &scene, ScenePicture picture)
{
    const std::optional<FrameInfo> first = source.frameInfo(scene.beginFrame);
    if (first && first->datecodeValid)
        scene.datecode = first->datecode;
    // Without a readable first frame, the clock fault is cleared and the texts become N/A, so a
    // reload overwrites older values.
    scene.clockFault = first ? source.clockFaultOf(*first) : std::nullopt;
    scene.datecodeText = first ? datecodeTextOf(*first, source.style().datecodePattern) : kNotAvailable;
    scene.timecodeText = first ? timecodeTextOf(*first) : kNotAvailable;

    const double fps = source.video().fps;
    scene.startText = scenePositionText(scene.beginFrame, fps);
    // endFrame is exclusive, so the end text shows the last frame. The subtraction is done in
    // int64 so it cannot overflow int32.
    scene.endText = scenePositionText(static_cast<int64_t>(scene.endFrame) - 1, fps);

    if (picture == ScenePicture::kWithout)
        return;
    const int64_t shown = static_cast<int64_t>(scene.beginFrame) + scene.thumbOffset;
    // The first frame's info is passed as before only when the shown frame differs from the first
    // one.
    if (const QImage *still = source.still(shown == scene.beginFrame ? std::nullopt : first, shown)) {
        // The picture's proportions as the video is shown, within 320 x 240.
        const SceneContext &video = source.video();
        // When the video's picture size is unknown, the still's own size sets the thumbnail's
        // proportions.
        const bool sized = video.pictureWidth > 0 && video.pictureHeight > 0;
        QImage thumbnail(fitRect(sized ? video.pictureWidth : still->width(), sized ? video.pictureHeight : still->height(),
                                 QRect(0, 0, kThumbnailMaxWidth, kThumbnailMaxHeight))
                             .size(),
                         QImage::Format_RGB888);
        if (!thumbnail.isNull()) {
            QPainter painter(&thumbnail);
            // The still is drawn without smooth filtering.
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
            painter.drawImage(thumbnail.rect(), *still);
            painter.end();
            scene.thumbnail = thumbnail;
        }
    }
    // Set even when no still could be made, since the texts were filled. With kWithout, the
    // function returns before this line and infoLoaded keeps its earlier value.
    scene.infoLoaded = true;
}
