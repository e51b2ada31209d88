/*
 * Implements the player's two renderers on the graph's filter classes. The video window accepts
 * only 24-bit RGB in a VideoInfo format with a positive size. It sizes a reusable image when
 * streaming starts, then copies each bottom-up sample into it and hands it to the video output.
 * The sound renderer accepts PCM that has channels and a rate and opens a device stream when
 * streaming starts. It writes each sample when the graph says it is due, drops samples that arrive
 * in pause, and releases the stream when streaming stops.
 */
#include "media/player/playerrenderers.h"

#include "media/graph/filtergraph.h"
#include "media/picture/rgb24image.h"

#include <QCoreApplication>

namespace {

std::optional<BitmapInfoHeader> pictureHeader(const MediaType &type)
{
    // Any other major type, subtype or format type is rejected before its format bytes are parsed.
    if (type.majorType != MajorType::Video || type.subtype != kSubtypeRgb24 || type.formatType != FormatType::VideoInfo)
        return std::nullopt;
    const std::optional<VideoInfoHeader> header = parseVideoInfoHeader(type.formatBytes());
    // A zero or negative size would give an image that could not hold a frame, so such headers are
    // refused too.
    if (!header || header->bmiHeader.width <= 0 || header->bmiHeader.height <= 0 || header->bmiHeader.bitCount != 24)
        return std::nullopt;
    return header->bmiHeader;
}

std::optional<WaveFormatEx> pcmFormat(const MediaType &type)
{
    if (type.majorType != MajorType::Audio || type.subtype != kSubtypePcm)
        return std::nullopt;
    return parseWaveFormatEx(type.formatBytes());
}

}  // namespace

VideoWindow::VideoWindow(PlayerVideoOutput &output) : RendererFilter(QString::fromLatin1(kFriendlyName)), output_(output)
{
}

bool VideoWindow::checkInputType(const MediaType &type) const
{
    return pictureHeader(type).has_value();
}

StreamResult VideoWindow::startStreaming()
{
    if (!inputPin().isConnected())
        return RendererFilter::startStreaming();
    const std::optional<BitmapInfoHeader> header = pictureHeader(inputPin().connectionMediaType());
    if (!header)
        return StreamResult::error(QCoreApplication::translate("PlayerRenderers", "The video window has no picture format."));
    // The image is reallocated only when the size changes, so a restart at the same size reuses
    // the buffer.
    if (picture_.width() != header->width || picture_.height() != header->height)
        picture_ = QImage(header->width, header->height, QImage::Format_BGR888);
    return RendererFilter::startStreaming();
}

StreamResult VideoWindow::render(const MediaSample &sample)
{
    // A short sample is not shown rather than shown torn.
    if (copyBottomUpToImage(sample.data(), picture_))
        output_.present(picture_);
    return StreamResult::ok();
}

SoundRenderer::SoundRenderer(PlayerSoundOutput &output)
    : Filter(QString::fromLatin1(kFriendlyName)), input_(addInputPin(QStringLiteral("In"))), output_(output)
{
}

bool SoundRenderer::acceptInputType(const InputPin &, const MediaType &type) const
{
    const std::optional<WaveFormatEx> format = pcmFormat(type);
    return format && format->channels > 0 && format->samplesPerSec > 0;
}

std::vector<MediaType> SoundRenderer::outputTypes(const OutputPin &) const
{
    return {};
}

StreamResult SoundRenderer::startStreaming()
{
    // If the type holds no PCM, or openStream returns nullptr, stream_ stays empty and every
    // sample is consumed without sound.
    if (const std::optional<WaveFormatEx> format = pcmFormat(input_.connectionMediaType()))
        stream_ = output_.openStream(*format);
    return StreamResult::ok();
}

StreamResult SoundRenderer::receive(InputPin &, MediaSample &sample)
{
    // In pause the sample is reported as handled and lost, never held.
    if (filterGraph()->getState() == GraphState::Paused)
        return StreamResult::ok();
    std::optional<MediaTime> due;
    if (sample.time())
        due = sample.time()->start;
    // The lambda takes the sample by reference, so it relies on running before receive returns;
    // the time is copied.
    return filterGraph()->presentWhenDue(due, [this, &sample, due] {
        // A device that refused the stream leaves the picture playing without sound.
        if (stream_)
            stream_->write(sample.data(), due);
        return StreamResult::ok();
    });
}

StreamResult SoundRenderer::stopStreaming(RunEnd)
{
    // Each run opens a fresh stream in startStreaming, so none is kept across a stop.
    stream_.reset();
    return StreamResult::ok();
}

void SoundRenderer::flush()
{
    if (stream_)
        stream_->discard();
}
