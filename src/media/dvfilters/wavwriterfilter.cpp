/*
 * Stamps the passed-through sound with file offsets and writes a WAV header, optionally with
 * origin chunks. startStreaming reserves header space from the connected format block's size and
 * whether an origin is set. transform places each sample at the header size plus the data so far,
 * and refuses data beyond the 32-bit RIFF limit. receive rolls dataSize_ back when a delivery
 * fails. stopStreaming builds the header from the final data size and writes it at offset zero
 * through the downstream FileStream, so the header must be as long as the space reserved at start.
 */
#include "media/dvfilters/wavwriterfilter.h"

#include "media/stock/filewriter.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

constexpr char kOriginator[] = "Morvik";

// The bext fields in file order (EBU Tech 3285, version 1): text fields are
// NUL-padded ASCII; the UMID and the reserved bytes stay zero.
constexpr size_t kDescriptionSize = 256;
constexpr size_t kOriginatorAt = 256;
// After the 256-byte description come two 32-byte text fields.
constexpr size_t kOriginationDateAt = 256 + 32 + 32;
constexpr size_t kOriginationTimeAt = kOriginationDateAt + 10;
constexpr size_t kTimeReferenceAt = kOriginationTimeAt + 8;
constexpr size_t kVersionAt = kTimeReferenceAt + 8;
constexpr uint16_t kBextVersion = 1;

void putText(uint8_t *field, size_t size, const QByteArray &text)
{
    // Copies at most size bytes; the remaining bytes keep the zeros the buffer was made with.
    std::copy_n(text.constData(), std::min(static_cast<size_t>(text.size()), size), field);
}

// UTF-8 without a character cut in two.
QByteArray utf8Within(const QString &text, size_t size)
{
    QString kept = text;
    QByteArray bytes = kept.toUtf8();
    // Drops one trailing UTF-16 unit at a time until the encoding fits.
    while (static_cast<size_t>(bytes.size()) > size) {
        kept.chop(1);
        bytes = kept.toUtf8();
    }
    return bytes;
}

QByteArray printedDate(const DateTimeFields &f)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", f.year, f.month, f.day);
    // Keeps the first 10 characters, without the terminating NUL.
    return QByteArray(text, 10);
}

QByteArray printedTime(const DateTimeFields &f)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", f.hour, f.minute, f.second);
    return QByteArray(text, 8);
}

// The bext chunk and the LIST/INFO chunk, kOriginOverhead bytes.
QByteArray originChunks(const WavOrigin &origin, uint32_t sampleRate)
{
    QByteArray chunks(static_cast<qsizetype>(WavWriterFilter::kOriginOverhead), '\0');
    auto *p = reinterpret_cast<uint8_t *>(chunks.data());
    const DateTimeFields f = decodeDateTime(origin.recorded);
    writeLE32(p, makeFourCC("bext"));
    writeLE32(p + 4, WavWriterFilter::kBextSize);
    uint8_t *bext = p + 8;
    putText(bext, kDescriptionSize, utf8Within(origin.description, kDescriptionSize));
    putText(bext + kOriginatorAt, 32, QByteArray(kOriginator));
    putText(bext + kOriginationDateAt, 10, printedDate(f));
    putText(bext + kOriginationTimeAt, 8, printedTime(f));
    // Samples since midnight of the first frame: where the sound sits on the day's timeline.
    const uint64_t secondOfDay = static_cast<uint64_t>(f.hour) * 3600 + static_cast<uint64_t>(f.minute) * 60
                                 + static_cast<uint64_t>(f.second);
    // E.g. 10:00:00 at 48000 Hz gives 36000 × 48000 = 1,728,000,000 samples.
    writeLE64(bext + kTimeReferenceAt, secondOfDay * sampleRate);
    writeLE16(bext + kVersionAt, kBextVersion);

    uint8_t *list = bext + WavWriterFilter::kBextSize;
    writeLE32(list, makeFourCC("LIST"));
    // 24 bytes: the INFO tag, the ICRD tag and size, and the 12-byte padded date.
    writeLE32(list + 4, 4 + 8 + 12);
    writeLE32(list + 8, makeFourCC("INFO"));
    writeLE32(list + 12, makeFourCC("ICRD"));
    writeLE32(list + 16, 11);  // the date and its NUL; the pad byte is not counted
    putText(list + 20, 10, printedDate(f));
    return chunks;
}

}  // namespace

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
    // Must equal the length buildHeader produces at the stop: 28 plus the format block plus, with
    // an origin, 642 bytes.
    headerSize_ = kHeaderOverhead + static_cast<uint32_t>(inputPin().connectionMediaType().format.size())
                  + (origin_ ? kOriginOverhead : 0);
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
    // RIFF sizes are 32-bit, so data ending past UINT32_MAX fails the run rather than wrapping.
    if (start + n > UINT32_MAX)
        return StreamResult::error(QCoreApplication::translate("WavWriterFilter",
                                                               "The sound does not fit in a WAV file of 4 GB."));
    output.setTime(MediaTimeRange{static_cast<int64_t>(start), static_cast<int64_t>(start + n)});
    dataSize_ += static_cast<uint32_t>(n);
    return StreamResult::ok();
}

StreamResult WavWriterFilter::receive(InputPin &pin, MediaSample &sample)
{
    // Restoring the count on failure keeps a sample that was not delivered out of the header's
    // data size.
    const uint32_t before = dataSize_;
    StreamResult result = TransformFilter::receive(pin, sample);
    if (!result.isOk())
        dataSize_ = before;
    return result;
}

QByteArray WavWriterFilter::buildHeader(const QByteArray &formatBlock, uint32_t dataSize,
                                       const std::optional<WavOrigin> &origin)
{
    const auto f = static_cast<uint32_t>(formatBlock.size());
    // The sample rate follows the format tag and the channel count.
    const uint32_t sampleRate = f >= 8 ? readLE32(reinterpret_cast<const uint8_t *>(formatBlock.constData()) + 4) : 0;
    const QByteArray originBytes = origin ? originChunks(*origin, sampleRate) : QByteArray();
    const auto o = static_cast<uint32_t>(originBytes.size());
    QByteArray header(static_cast<qsizetype>(kHeaderOverhead + f + o), '\0');
    auto *p = reinterpret_cast<uint8_t *>(header.data());
    writeLE32(p, makeFourCC("RIFF"));
    // The RIFF size counts everything after its own first 8 bytes.
    writeLE32(p + 4, dataSize + kHeaderOverhead + f + o - 8);
    writeLE32(p + 8, makeFourCC("WAVE"));
    writeLE32(p + 12, makeFourCC("fmt "));
    writeLE32(p + 16, f);
    std::copy(formatBlock.begin(), formatBlock.end(), header.begin() + 20);
    std::copy(originBytes.begin(), originBytes.end(), header.begin() + 20 + f);
    writeLE32(p + 20 + f + o, makeFourCC("data"));
    writeLE32(p + 24 + f + o, dataSize);
    return header;
}

StreamResult WavWriterFilter::stopStreaming(RunEnd end)
{
    // The file writer after it removes what a failed run wrote.
    if (end == RunEnd::Failed || (!inputPin().isConnected() && !outputPin().isConnected()))
        return StreamResult::ok();
    if (!outputPin().isConnected())
        return StreamResult::error(QCoreApplication::translate("WavWriterFilter", "The WAV writer's output is not connected."));
    // The header can only be written back through a FileStream that owns the connected input.
    auto *stream = dynamic_cast<FileStream *>(&outputPin().peer()->owner());
    if (!stream)
        return StreamResult::error(QCoreApplication::translate("WavWriterFilter",
                                                               "The WAV writer's output does not lead to a file."));
    const QByteArray header = buildHeader(inputPin().connectionMediaType().format, dataSize_, origin_);
    const ByteSpan bytes(reinterpret_cast<const uint8_t *>(header.constData()), static_cast<size_t>(header.size()));
    // Overwrites the first headerSize_ bytes that the data offsets left free.
    if (!stream->seek(0) || !stream->write(bytes))
        return StreamResult::error(stream->streamError());
    return StreamResult::ok();
}
