#include "media/dvfilters/wavwriterfilter.h"

#include "media/stock/filewriter.h"

WavWriterFilter::WavWriterFilter() : TransformFilter(QStringLiteral("WavDest filter")) {}

bool WavWriterFilter::checkInputType(const MediaType &type) const
{
    return type.formatType == FormatType::WaveFormatEx;
}

std::optional<MediaType> WavWriterFilter::getMediaType(int position) const
{
    if (position > 0)
        return std::nullopt;
    MediaType type;
    type.majorType = MajorType::Stream;
    type.subtype = kSubtypeWave;
    return type;
}

StreamResult WavWriterFilter::startStreaming()
{
    headerSize_ = kHeaderOverhead + static_cast<uint32_t>(inputPin().connectionMediaType().format.size());
    dataSize_ = 0;
    return StreamResult::ok();
}

StreamResult WavWriterFilter::transform(const MediaSample &input, MediaSample &output)
{
    const size_t n = input.actualLength();
    output.reserve(n);
    std::copy_n(input.data().data(), n, output.buffer().data());
    output.setActualLength(n);
    const uint64_t start = uint64_t{headerSize_} + dataSize_;
    if (start + n > UINT32_MAX)
        return StreamResult::error(QStringLiteral("The sound does not fit in a WAV file of 4 GB."));
    output.setTime(MediaTimeRange{static_cast<int64_t>(start), static_cast<int64_t>(start + n)});
    dataSize_ += static_cast<uint32_t>(n);
    return StreamResult::ok();
}

StreamResult WavWriterFilter::receive(InputPin &pin, MediaSample &sample)
{
    const uint32_t before = dataSize_;
    StreamResult result = TransformFilter::receive(pin, sample);
    if (!result.isOk())
        dataSize_ = before;
    return result;
}

QByteArray WavWriterFilter::buildHeader(const QByteArray &formatBlock, uint32_t dataSize)
{
    const auto f = static_cast<uint32_t>(formatBlock.size());
    QByteArray header(static_cast<qsizetype>(kHeaderOverhead + f), '\0');
    auto *p = reinterpret_cast<uint8_t *>(header.data());
    writeLE32(p, makeFourCC("RIFF"));
    writeLE32(p + 4, dataSize + kHeaderOverhead + f - 8);
    writeLE32(p + 8, makeFourCC("WAVE"));
    writeLE32(p + 12, makeFourCC("fmt "));
    writeLE32(p + 16, f);
    std::copy(formatBlock.begin(), formatBlock.end(), header.begin() + 20);
    writeLE32(p + 20 + f, makeFourCC("data"));
    writeLE32(p + 24 + f, dataSize);
    return header;
}

StreamResult WavWriterFilter::stopStreaming(bool)
{
    if (!inputPin().isConnected() && !outputPin().isConnected())
        return StreamResult::ok();
    if (!outputPin().isConnected())
        return StreamResult::error(QStringLiteral("The WAV writer's output is not connected."));
    auto *stream = dynamic_cast<FileStream *>(&outputPin().peer()->owner());
    if (!stream)
        return StreamResult::error(QStringLiteral("The WAV writer's output does not lead to a file."));
    const QByteArray header = buildHeader(inputPin().connectionMediaType().format, dataSize_);
    const ByteSpan bytes(reinterpret_cast<const uint8_t *>(header.constData()), static_cast<size_t>(header.size()));
    if (!stream->seek(0) || !stream->write(bytes))
        return StreamResult::error(stream->streamError());
    return StreamResult::ok();
}
