#include "scenes/sceneinfo.h"

#include "base/datetimeformat.h"
#include "base/textformat.h"
#include "formats/dv/dvprofile.h"
#include "media/dvfilters/dv_deinter.h"
#include "media/picture/picturescaler.h"
#include "media/picture/rgb24image.h"
#include "shell/geometry.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString kNotAvailable = QStringLiteral("N/A");

QString DatecodeTextOf(const TFrameInfo &info, const QString &pattern)
{
    if (!info.DatecodeValid)
        return kNotAvailable;
    return TryFormatDateTime(pattern, info.Datecode).value_or(kNotAvailable);
}

QString TimecodeTextOf(const TFrameInfo &info)
{
    if (!info.TimecodeValid)
        return kNotAvailable;
    const TTimecodeRec &tc = info.Timecode;
    return FormatText(QStringLiteral("%.2d.%.2d.%.2d.%.2d"), {tc.hours, tc.minutes, tc.seconds, tc.frames});
}

// The stream the player takes its DV frames from: an interleaved one first, else the video.
int DvStreamOf(const AviReader &reader)
{
    const int interleaved = reader.FindStream(avi::kIavs);
    return interleaved >= 0 ? interleaved : reader.FindStream(avi::kVids);
}

}  // namespace

QString ScenePositionText(int64_t frame, double fps)
{
    if (!(fps > 0) || !std::isfinite(fps))
        return QStringLiteral("??");
    const double position = static_cast<double>(std::max<int64_t>(frame, 0));
    const auto seconds = static_cast<int64_t>(std::trunc(position / fps));
    const auto frames = static_cast<int64_t>(std::trunc(position - static_cast<double>(seconds) * fps));
    return FormatText(QStringLiteral("%d:%.2d:%.2d:%.2d"), {seconds / 3600, seconds / 60 % 60, seconds % 60, frames});
}

TSceneInfoSource::TSceneInfoSource(const QString &path, const SceneContext &video, TSceneInfoStyle style)
    : video_(video), style_(std::move(style))
{
    AviOpenResult opened = AviReader::Open(path);
    if (!opened.reader) {
        error_ = opened.error;
        return;
    }
    reader_ = std::move(opened.reader);
    stream_ = DvStreamOf(*reader_);
    // As the player sets up its overlay when it loads a video.
    overlay_.SetSettings(style_.overlay.Settings);
    overlay_.SetPosition(style_.overlay.position.x, style_.overlay.position.y, style_.overlay.alignment);
    overlay_.SetEnabled(style_.inlayShown);
}

bool TSceneInfoSource::ReadFrame(int64_t frame)
{
    if (frame == frameRead_)
        return true;
    frameRead_ = -1;
    if (!reader_ || stream_ < 0 || frame < 0 || static_cast<uint64_t>(frame) >= reader_->ChunkCount(stream_))
        return false;
    const auto n = static_cast<size_t>(frame);
    const std::optional<uint32_t> size = reader_->ChunkSize(stream_, n);
    if (!size || !DvProfileForFrameSize(*size))
        return false;
    frame_.resize(*size);
    if (!reader_->ReadChunk(stream_, n, frame_).ok)
        return false;
    frameRead_ = frame;
    return true;
}

std::optional<TFrameInfo> TSceneInfoSource::FrameInfo(int64_t frame)
{
    if (!ReadFrame(frame))
        return std::nullopt;
    TFrameInfo info;
    info.Frame = static_cast<int32_t>(std::min<int64_t>(frame, std::numeric_limits<int32_t>::max()));
    SceneDetectCore::DecodeFrame(frame_, DvSequencesForFrameSize(frame_.size()), info);
    return info;
}

const QImage *TSceneInfoSource::Still(const std::optional<TFrameInfo> &before, int64_t frame)
{
    const std::optional<TFrameInfo> info = FrameInfo(frame);
    if (!info)
        return nullptr;
    // The DV decoder gives frames at their full size.
    const DvProfile &profile = *DvProfileForFrameSize(frame_.size());
    const int width = profile.width;
    const int height = profile.height;
    picture_.resize(Rgb24ImageSize(width, height));
    if (decoder_.Decode(frame_, picture_, width, height))
        return nullptr;

    // A fresh overlay, as after a load: the timed modes count from the frame passed before.
    TOverlayPainter overlay = overlay_;
    overlay.Start(width, height, profile.frameTime);
    if (before)
        overlay.NextFrame(*before);
    if (!overlay.NextFrame(*info).isEmpty())
        overlay.PaintBottomUp(picture_);

    if (frameBitmap_.width() != width || frameBitmap_.height() != height) {
        frameBitmap_ = QImage(width, height, QImage::Format_BGR888);
        stillBitmap_ = QImage(width, height, QImage::Format_BGR888);
        combMask_ = QImage(width, height, QImage::Format_Grayscale8);
        keepMask_ = QImage(width, height, QImage::Format_Grayscale8);
    }
    if (!CopyBottomUpToImage(picture_, frameBitmap_)
        || !DeinterlacePicture(frameBitmap_, stillBitmap_, combMask_, keepMask_))
        return nullptr;
    return &stillBitmap_;
}

void LoadSceneInfo(TSceneInfoSource &source, TSceneClass &scene, TScenePicture picture)
{
    const std::optional<TFrameInfo> first = source.FrameInfo(scene.BeginFrame);
    if (first && first->DatecodeValid)
        scene.Datecode = first->Datecode;
    scene.DatecodeText = first ? DatecodeTextOf(*first, source.Style().datecodePattern) : kNotAvailable;
    scene.TimecodeText = first ? TimecodeTextOf(*first) : kNotAvailable;

    const double fps = source.Video().fps;
    scene.StartText = ScenePositionText(scene.BeginFrame, fps);
    scene.EndText = ScenePositionText(static_cast<int64_t>(scene.EndFrame) - 1, fps);

    if (picture == TScenePicture::kWithout)
        return;
    const int64_t shown = static_cast<int64_t>(scene.BeginFrame) + scene.ThumbOffset;
    if (const QImage *still = source.Still(shown == scene.BeginFrame ? std::nullopt : first, shown)) {
        // The picture's proportions as the video is shown, within 320 x 240.
        const SceneContext &video = source.Video();
        const bool sized = video.pictureWidth > 0 && video.pictureHeight > 0;
        QImage thumbnail(FitRect(sized ? video.pictureWidth : still->width(), sized ? video.pictureHeight : still->height(),
                                 QRect(0, 0, kThumbnailMaxWidth, kThumbnailMaxHeight))
                             .size(),
                         QImage::Format_RGB888);
        if (!thumbnail.isNull()) {
            QPainter painter(&thumbnail);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
            painter.drawImage(thumbnail.rect(), *still);
            painter.end();
            scene.Thumbnail = thumbnail;
        }
    }
    scene.InfoLoaded = true;
}
