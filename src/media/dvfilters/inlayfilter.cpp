/*
 * Draws the overlay lines onto RGB24 pictures from the scene detector's frame information, under
 * one mutex shared by the settings, the still operations and the streaming thread. StartStreaming
 * sizes the working images and restarts the painter and the used area. Transform stamps missing
 * times and calls inlay, which picks the frame information, asks the painter for the area it
 * draws, and decodes the source DV frame again whenever what was decoded does not cover what is
 * needed. It then paints, keeps or deinterlaces the still, and records which part of the picture
 * changed. The drawn flag, cleared by startStreaming and flush, makes the drawn handler run once
 * for the first frame after each.
 */
#include "media/dvfilters/inlayfilter.h"

#include "media/dvfilters/deinterlacefilter.h"
#include "media/graph/mediatype.h"
#include "media/picture/picturescaler.h"
#include "media/picture/rgb24image.h"

#include <QCoreApplication>
#include <QPainter>

#include <cstdlib>
#include <cstring>

namespace {

// startStreaming refuses any picture whose width or height is above this.
constexpr int kMaxDimension = 8192;

}  // namespace

InlayFilter::InlayFilter(const SceneDetectCore &sceneDetector)
    : TransformFilter(QStringLiteral("Quenlor cf_Superposer")), sceneDetector_(sceneDetector)
{
}

void InlayFilter::setInlaySettings(const InlayRecord &rec)
{
    std::lock_guard lock(mutex_);
    painter_.setSettings(rec);
}

void InlayFilter::setTextAlignment(InlayAlignment code)
{
    std::lock_guard lock(mutex_);
    painter_.setTextAlignment(code);
}

void InlayFilter::setTimeDifference(double days)
{
    std::lock_guard lock(mutex_);
    painter_.setTimeDifference(days);
}

void InlayFilter::setWhen(InlayWhen code)
{
    std::lock_guard lock(mutex_);
    painter_.setWhen(code);
}

void InlayFilter::setPosition(int x, int y, InlayAlignment code)
{
    std::lock_guard lock(mutex_);
    painter_.setPosition(x, y, code);
}

void InlayFilter::setEnabled(bool flag)
{
    std::lock_guard lock(mutex_);
    painter_.setEnabled(flag);
}

void InlayFilter::setDeinterlace(bool flag)
{
    std::lock_guard lock(mutex_);
    deinterlace_ = flag;
}

void InlayFilter::setKeepsStill(bool flag)
{
    std::lock_guard lock(mutex_);
    keepsStill_ = flag;
}

QString InlayFilter::line1() const
{
    std::lock_guard lock(mutex_);
    return painter_.line1();
}

QString InlayFilter::line2() const
{
    std::lock_guard lock(mutex_);
    return painter_.line2();
}

QFont InlayFilter::font() const
{
    std::lock_guard lock(mutex_);
    return painter_.font();
}

int32_t InlayFilter::durationFrames() const
{
    std::lock_guard lock(mutex_);
    return painter_.durationFrames();
}

int32_t InlayFilter::countdown() const
{
    std::lock_guard lock(mutex_);
    return painter_.countdown();
}

int32_t InlayFilter::frameCount() const
{
    std::lock_guard lock(mutex_);
    return frameCount_;
}

void InlayFilter::drawStill(QImage &bitmap)
{
    std::lock_guard lock(mutex_);
    if (stillBitmap_.isNull() || bitmap.isNull())
        return;
    QPainter painter(&bitmap);
    // With smoothing off, the still is stretched by nearest pixel.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(bitmap.rect(), stillBitmap_);
}

void InlayFilter::deinterlaceStill(QImage &bitmap)
{
    {
        std::lock_guard lock(mutex_);
        keepStill();
    }
    drawStill(bitmap);
}

void InlayFilter::keepStill()
{
    // Callers must hold the mutex. The masks are scratch images of the picture's size from
    // startStreaming.
    deinterlacePicture(frameBitmap_, stillBitmap_, combMask_, keepMask_);
}

bool InlayFilter::checkInputType(const MediaType &type) const
{
    // The VideoInfo header must parse, since getMediaType and startStreaming read the picture size
    // from it.
    return type.majorType == MajorType::Video && type.subtype == kSubtypeRgb24
        && type.formatType == FormatType::VideoInfo && parseVideoInfoHeader(type.formatBytes()).has_value();
}

std::optional<MediaType> InlayFilter::getMediaType(int position) const
{
    if (position != 0)
        return std::nullopt;
    // The output keeps the input's type, with the sample size recomputed for the padded rows.
    MediaType type = inputPin().connectionMediaType();
    const std::optional<VideoInfoHeader> header = parseVideoInfoHeader(type.formatBytes());
    if (!header)
        return std::nullopt;
    type.majorType = MajorType::Video;
    type.subtype = kSubtypeRgb24;
    // Rows padded to 4 bytes, so a width that is no multiple of 4 still fits.
    type.sampleSize = static_cast<uint32_t>(rgb24ImageSize(header->bmiHeader.width, std::abs(header->bmiHeader.height)));
    return type;
}

StreamResult InlayFilter::startStreaming()
{
    std::lock_guard lock(mutex_);
    frameCount_ = 0;
    // The still starts black: the first frame of the run is decoded whole for it.
    frameDrawn_.store(false);
    // Left unconnected by the build (a file without pictures), it takes no part in the run.
    if (!inputPin().isConnected())
        return StreamResult::ok();
    const std::optional<VideoInfoHeader> header = parseVideoInfoHeader(inputPin().connectionMediaType().formatBytes());
    if (!header)
        return StreamResult::error(QCoreApplication::translate("InlayFilter", "The overlay filter has no picture format."));
    const int width = header->bmiHeader.width;
    const int height = std::abs(header->bmiHeader.height);
    // The height's sign gives the row order only, so its absolute value is checked. A zero or
    // negative width is refused.
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension)
        return StreamResult::error(QCoreApplication::translate("InlayFilter",
                                                               "The overlay filter cannot take pictures of this size."));
    width_ = width;
    height_ = height;
    frameBitmap_ = QImage(width_, height_, QImage::Format_BGR888);
    stillBitmap_ = QImage(width_, height_, QImage::Format_BGR888);
    combMask_ = QImage(width_, height_, QImage::Format_Grayscale8);
    keepMask_ = QImage(width_, height_, QImage::Format_Grayscale8);
    // Qt gives a null image when allocation fails.
    if (frameBitmap_.isNull() || stillBitmap_.isNull() || combMask_.isNull() || keepMask_.isNull())
        return StreamResult::error(QCoreApplication::translate("InlayFilter", "Out of memory in the overlay filter."));
    // A still drawn before the first frame shows black.
    frameBitmap_.fill(Qt::black);
    stillBitmap_.fill(Qt::black);
    painter_.start(width_, height_, header->avgTimePerFrame);
    usedArea_.clear();
    return StreamResult::ok();
}

StreamResult InlayFilter::transform(const MediaSample &input, MediaSample &output)
{
    std::lock_guard lock(mutex_);
    // A sample without media times gets its frame index as its range; the third frame gets 2..3.
    // The count advances even when inlay fails.
    if (!input.mediaTimes())
        output.setMediaTimes(MediaTimeRange{frameCount_, frameCount_ + 1});
    const StreamResult result = inlay(input, output);
    ++frameCount_;
    return result;
}

void InlayFilter::flush()
{
    // Frames drawn before the seek are not the one its owner waits for.
    frameDrawn_.store(false);
}

StreamResult InlayFilter::inlay(const MediaSample &input, MediaSample &output)
{
    const size_t size = rgb24ImageSize(width_, height_);
    if (input.data().size() < size)
        return StreamResult::error(QCoreApplication::translate("InlayFilter",
                                                               "A picture given to the overlay filter is too short."));
    if (!output.setActualLength(size))
        return StreamResult::error(QCoreApplication::translate("InlayFilter", "The overlay filter could not write its picture."));
    // The information of this very frame, also when the decoder works ahead.
    const std::optional<FrameInfo> own =
        input.mediaTimes() ? sceneDetector_.publishedAt(input.mediaTimes()->start) : std::nullopt;
    const FrameInfo info = own ? *own : sceneDetector_.published();
    // drawn is the area the lines cover, empty when nothing is drawn on this frame.
    const QRect drawn = painter_.nextFrame(info);

    // The still and the deinterlaced picture take the whole picture; the lines, what they cover.
    const bool firstSinceReset = !frameDrawn_.load();
    const bool wantsWhole = deinterlace_ || keepsStill_ || firstSinceReset;
    std::optional<PictureSource> source = input.source();
    const QRect needed = wantsWhole ? PictureSource::wholePicture() : drawn;
    // The input is copied when nothing is needed, when there is no source frame, or when the
    // decoded area already covers what is needed.
    if (source && source->frame && !needed.isEmpty() && !source->decoded.contains(needed)) {
        if (auto error = wholeDecoder_.decode(*source->frame, output.data(), width_, height_))
            return StreamResult::error(*error);
        source->decoded = PictureSource::wholePicture();
    } else {
        std::memcpy(output.data().data(), input.data().data(), size);
    }
    if (!drawn.isEmpty()) {
        painter_.paintBottomUp(output.data());
        if (!wantsWhole) {
            // The area grows by one font pixel size sideways and 2 rows up and down, clipped to
            // the picture. With a 20-pixel font, drawn (100,400 200x30) becomes (80,398 240x34).
            // It is recorded only when the whole picture is not needed anyway.
            const int margin = painter_.font().pixelSize();
            usedArea_.add(drawn.adjusted(-margin, -2, margin, 2).intersected(QRect(0, 0, width_, height_)));
        }
    }
    if (wantsWhole) {
        copyBottomUpToImage(output.data(), frameBitmap_);
        // The still is deinterlaced on every frame while deinterlacing, and on the first frame
        // after a reset. Otherwise it is deinterlaced only when deinterlaceStill asks for it.
        if (deinterlace_ || firstSinceReset)
            keepStill();
        if (deinterlace_ && !copyImageToBottomUp(stillBitmap_, output.data()))
            return StreamResult::error(QCoreApplication::translate("InlayFilter",
                                                                   "The overlay filter could not write its picture."));
    }
    // Only the lines differ from the picture's source frame, unless it was deinterlaced.
    if (source && !deinterlace_) {
        // The changed area gathers the drawn rectangles. DvHeaderFilter treats the frame as built
        // on its source only while this differs from the whole picture.
        source->changed = source->changed.united(drawn);
        output.setSource(std::move(source));
    }
    // exchange sets the flag and returns its old value, so the handler runs only for the first
    // frame after startStreaming or flush.
    if (!frameDrawn_.exchange(true) && frameDrawnHandler_)
        frameDrawnHandler_();
    return StreamResult::ok();
}
