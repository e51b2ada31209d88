/*
 * Copies each RGB24 picture to its output, draws the scene detector's text lines on it using that
 * frame's own information, and can deinterlace the picture or keep a deinterlaced still of it. The
 * setters, the readers and the streaming Transform share one mutex. When the input names its DV
 * source frame and the area that will be drawn on or needed was not all decoded, the whole frame
 * is decoded again first. The output's source records the area the lines changed, so a later
 * filter can tell whether the frame is still built on its source frame.
 */
#include "media/dvfilters/dv_superposer.h"

#include "media/dvfilters/dv_deinter.h"
#include "media/graph/mediaformats.h"
#include "media/dvfilters/inlaydrawing.h"
#include "media/picture/picturescaler.h"
#include "media/picture/rgb24image.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

// Set after each frame that overlays without error; while it reads false, Overlay treats the whole
// picture as needed and keeps a still of it.
std::atomic<bool> FramePassed{false};

namespace {

// The largest width or height that StartStreaming accepts.
constexpr int kMaxDimension = 8192;

}  // namespace

Tdv_Superposer::Tdv_Superposer(const SceneDetectCore &sceneDetector)
    : TBCTransformFilter(QStringLiteral("Quenlor cf_Superposer")), sceneDetector_(sceneDetector)
{
    settings_.When = IncrustWhen::kPermanently;
    font_ = QFont(QStringLiteral("Arial"));
    font_.setPixelSize(kInlayDefaultFontHeight);
    font_.setBold(true);
    // Plain pixels in two colours: the outline stays solid and a burnt-in text compresses cleanly.
    font_.setStyleStrategy(QFont::NoAntialias);
}

void Tdv_Superposer::UpdateDurationFrames()
{
    // A frame time of 0 leaves the count unchanged; with 100-ns units, a 3 s Duration at 400000
    // per frame gives 75 frames.
    if (frameTime_ != 0)
        durationFrames_ = static_cast<int32_t>(
            std::nearbyint(static_cast<double>(settings_.Duration) * kUnitsPerSecond / static_cast<double>(frameTime_)));
}

void Tdv_Superposer::ApplyFont()
{
    // Auto size follows the picture once streaming has given its width.
    font_ = InlayFont(settings_, width_);
    fontColour_ = settings_.Font.color;
}

void Tdv_Superposer::SetOverlaySettings(const TincrustRec &rec)
{
    std::lock_guard lock(mutex_);
    settings_ = rec;
    UpdateDurationFrames();
    ApplyFont();
}

void Tdv_Superposer::SetAlignment(IncrustAlignment code)
{
    std::lock_guard lock(mutex_);
    alignment_ = code;
}

void Tdv_Superposer::SetTimeDifference(double days)
{
    std::lock_guard lock(mutex_);
    settings_.TimeDifference = days;
}

void Tdv_Superposer::SetWhen(IncrustWhen code)
{
    std::lock_guard lock(mutex_);
    settings_.When = code;
    // A new mode restarts the countdown from the full duration.
    countdown_ = durationFrames_ - 1;
}

void Tdv_Superposer::SetPosition(int x, int y, IncrustAlignment code)
{
    std::lock_guard lock(mutex_);
    // Positions are kept within 0 to TIncrustPosition::kMax.
    posX_ = std::clamp(x, 0, TIncrustPosition::kMax);
    posY_ = std::clamp(y, 0, TIncrustPosition::kMax);
    alignment_ = code;
}

void Tdv_Superposer::SetEnabled(bool flag)
{
    std::lock_guard lock(mutex_);
    enabled_ = flag;
}

void Tdv_Superposer::SetDeinterlace(bool flag)
{
    std::lock_guard lock(mutex_);
    deinterlace_ = flag;
}

void Tdv_Superposer::SetKeepsStill(bool flag)
{
    std::lock_guard lock(mutex_);
    keepsStill_ = flag;
}

QString Tdv_Superposer::Line1() const
{
    std::lock_guard lock(mutex_);
    return line1_;
}

QString Tdv_Superposer::Line2() const
{
    std::lock_guard lock(mutex_);
    return line2_;
}

QFont Tdv_Superposer::Font() const
{
    std::lock_guard lock(mutex_);
    return font_;
}

int32_t Tdv_Superposer::DurationFrames() const
{
    std::lock_guard lock(mutex_);
    return durationFrames_;
}

int32_t Tdv_Superposer::Countdown() const
{
    std::lock_guard lock(mutex_);
    return countdown_;
}

int32_t Tdv_Superposer::FrameCount() const
{
    std::lock_guard lock(mutex_);
    return frameCount_;
}

void Tdv_Superposer::DrawStill(QImage &bitmap)
{
    std::lock_guard lock(mutex_);
    // Nothing is drawn before streaming has allocated the still, or onto a null target.
    if (stillBitmap_.isNull() || bitmap.isNull())
        return;
    QPainter painter(&bitmap);
    // The still is stretched to the target without smoothing, so its pixel lines stay sharp.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(bitmap.rect(), stillBitmap_);
}

void Tdv_Superposer::DeinterlaceStill(QImage &bitmap)
{
    {
        std::lock_guard lock(mutex_);
        // KeepStill reads frameBitmap_, which Transform writes, so it needs the lock; DrawStill
        // takes the lock itself, so this scope ends first.
        KeepStill();
    }
    DrawStill(bitmap);
}

void Tdv_Superposer::KeepStill()
{
    // Callers hold mutex_.
    DeinterlacePicture(frameBitmap_, stillBitmap_, combMask_, keepMask_);
}

bool Tdv_Superposer::CheckInputType(const MediaType &type) const
{
    // Only RGB24 video whose VideoInfo header parses is accepted.
    return type.majorType == MajorType::Video && type.subtype == kSubtypeRgb24
        && type.formatType == FormatType::VideoInfo && ParseVideoInfoHeader(type.FormatBytes()).has_value();
}

std::optional<MediaType> Tdv_Superposer::GetMediaType(int position) const
{
    if (position != 0)
        return std::nullopt;
    MediaType type = Input().ConnectionMediaType();
    const std::optional<VideoInfoHeader> header = ParseVideoInfoHeader(type.FormatBytes());
    if (!header)
        return std::nullopt;
    type.majorType = MajorType::Video;
    // A negative height, which marks top-down rows, is taken by its size.
    type.subtype = kSubtypeRgb24;
    // Rows padded to 4 bytes, so a width that is no multiple of 4 still fits.
    type.sampleSize = static_cast<uint32_t>(Rgb24ImageSize(header->bmiHeader.width, std::abs(header->bmiHeader.height)));
    return type;
}

StreamResult Tdv_Superposer::StartStreaming()
{
    std::lock_guard lock(mutex_);
    frameCount_ = 0;
    const std::optional<VideoInfoHeader> header = ParseVideoInfoHeader(Input().ConnectionMediaType().FormatBytes());
    if (!header)
        return StreamResult::Error(QStringLiteral("The overlay filter has no picture format."));
    const int width = header->bmiHeader.width;
    const int height = std::abs(header->bmiHeader.height);
    // Anything outside 1 to kMaxDimension on either side fails streaming before any allocation.
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension)
        return StreamResult::Error(QStringLiteral("The overlay filter cannot take pictures of this size."));
    width_ = width;
    height_ = height;
    frameBitmap_ = QImage(width_, height_, QImage::Format_BGR888);
    drawnSize_ = QSize();
    stillBitmap_ = QImage(width_, height_, QImage::Format_BGR888);
    combMask_ = QImage(width_, height_, QImage::Format_Grayscale8);
    keepMask_ = QImage(width_, height_, QImage::Format_Grayscale8);
    // QImage is null when its pixels could not be allocated.
    if (frameBitmap_.isNull() || stillBitmap_.isNull() || combMask_.isNull() || keepMask_.isNull())
        return StreamResult::Error(QStringLiteral("Out of memory in the overlay filter."));
    frameBitmap_.fill(Qt::black);
    stillBitmap_.fill(Qt::black);
    if (settings_.AutoSize)
        font_.setPixelSize(std::max(1, width_ * kInlayDefaultFontHeight / kInlayReferenceWidth));
    frameTime_ = header->avgTimePerFrame;
    usedArea_.Clear();
    UpdateDurationFrames();
    // Each stream restarts the countdown and the frame count.
    countdown_ = durationFrames_ - 1;
    return StreamResult::Ok();
}

QRect Tdv_Superposer::LayOutLines(const TFrameInfo &info)
{
    TOverlayLines lines = OverlayLines(settings_, info);
    line1_ = lines.line1;
    line2_ = lines.line2;
    const TInlayStyle style{font_, fontColour_, settings_.BorderSize, posX_, posY_, alignment_};
    const QSize picture(width_, height_);
    // The lines are drawn again only when the text, style or picture size changed; otherwise the
    // cached image is reused.
    if (line1_ != drawnLines_.line1 || line2_ != drawnLines_.line2 || !(style == drawnStyle_)
        || picture != drawnSize_) {
        TInlayDrawing drawing = DrawInlayLines(lines, style, picture);
        // Turned upside down like the sample's rows: each frame only lays it over.
        linesImage_ = drawing.image.isNull() ? QImage() : drawing.image.mirrored(false, true);
        linesOrigin_ = drawing.origin;
        drawnLines_ = std::move(lines);
        drawnStyle_ = style;
        drawnSize_ = picture;
    }
    // An empty rect means nothing is drawn for this frame.
    return linesImage_.isNull() ? QRect() : QRect(linesOrigin_, linesImage_.size());
}

void Tdv_Superposer::PaintLines(MutableByteSpan picture)
{
    // A top-down view of bottom-up rows shows the picture upside down, as the lines are kept.
    QImage view(picture.data(), width_, height_, static_cast<qsizetype>(Rgb24RowBytes(width_)), QImage::Format_BGR888);
    QPainter painter(&view);
    // The origin counts from the top, the view from the bottom; e.g. height 480, origin y 400 and
    // a 40-row image give row 40 of the view.
    painter.drawImage(QPoint(linesOrigin_.x(), height_ - linesOrigin_.y() - linesImage_.height()), linesImage_);
}

StreamResult Tdv_Superposer::Transform(const MediaSample &input, MediaSample &output)
{
    std::lock_guard lock(mutex_);
    if (!input.MediaTimes())
        output.SetMediaTimes(MediaTimeRange{frameCount_, frameCount_ + 1});
    const StreamResult result = Overlay(input, output);
    ++frameCount_;
    return result;
}

StreamResult Tdv_Superposer::Overlay(const MediaSample &input, MediaSample &output)
{
    const size_t size = Rgb24ImageSize(width_, height_);
    if (input.Data().size() < size)
        return StreamResult::Error(QStringLiteral("A picture given to the overlay filter is too short."));
    if (!output.SetActualLength(size))
        return StreamResult::Error(QStringLiteral("The overlay filter could not write its picture."));
    // The information of this very frame, also when the decoder works ahead.
    const std::optional<TFrameInfo> own =
        input.MediaTimes() ? sceneDetector_.PublishedAt(input.MediaTimes()->start) : std::nullopt;
    // When this media time is not among the recent frames, the last published frame is used.
    const TFrameInfo info = own ? *own : sceneDetector_.Published();
    AdvanceInlayCountdown(settings_.When, durationFrames_, info, countdown_, lastDatecode_);
    const QRect drawn =
        enabled_ && (settings_.When == IncrustWhen::kPermanently || countdown_ > 0) ? LayOutLines(info) : QRect();

    // The still and the deinterlaced picture take the whole picture; the lines, what they cover.
    const bool firstSinceReset = !FramePassed.load();
    // Deinterlacing, keeping a still or the first frame since FramePassed was cleared need the
    // whole picture, not only the lines.
    const bool wantsWhole = deinterlace_ || keepsStill_ || firstSinceReset;
    std::optional<PictureSource> source = input.Source();
    const QRect needed = wantsWhole ? PictureSource::WholePicture() : drawn;
    // e.g. lines near the bottom of a frame whose source decoded only the top part: the whole
    // frame is decoded into the output.
    if (source && source->frame && !needed.isEmpty() && !source->decoded.contains(needed)) {
        if (auto error = wholeDecoder_.Decode(*source->frame, output.Data(), width_, height_))
            return StreamResult::Error(*error);
        // The source now counts as wholly decoded.
        source->decoded = PictureSource::WholePicture();
    } else {
        std::memcpy(output.Data().data(), input.Data().data(), size);
    }
    if (!drawn.isEmpty()) {
        PaintLines(output.Data());
        if (!wantsWhole) {
            const int margin = font_.pixelSize();
            // The area grows by the font's pixel size at each side and 2 rows above and below,
            // clipped to the picture; e.g. font 20 makes (50,400) 100x30 into (30,398) 140x34.
            usedArea_.Add(drawn.adjusted(-margin, -2, margin, 2).intersected(QRect(0, 0, width_, height_)));
        }
    }
    if (wantsWhole) {
        // The deinterlacer works on a top-down copy of the bottom-up output rows.
        CopyBottomUpToImage(output.Data(), frameBitmap_);
        if (deinterlace_ || firstSinceReset)
            KeepStill();
        // When deinterlacing, the deinterlaced picture replaces the output.
        if (deinterlace_ && !CopyImageToBottomUp(stillBitmap_, output.Data()))
            return StreamResult::Error(QStringLiteral("The overlay filter could not write its picture."));
    }
    // Only the lines differ from the picture's source frame, unless it was deinterlaced.
    if (source && !deinterlace_) {
        // Changed areas accumulate; a deinterlaced output is not given the source here.
        source->changed = source->changed.united(drawn);
        output.SetSource(std::move(source));
    }
    // A frame that ends in an error earlier leaves the flag as it was.
    FramePassed.store(true);
    return StreamResult::Ok();
}
