/*
 * Opens a container file named by the upstream file source, gives each readable video, sound or
 * interleaved stream its own output pin, and delivers its chunks in time order. open builds one
 * Stream record per pin, including byte offsets of sound chunks. cue turns the chosen time range
 * into a chunk cursor per stream and is rerun on each setPositions and at each start. produce
 * picks the connected stream whose next sample is earliest, and deliver reads that chunk, trims
 * sound to the range and stamps times. position_ is atomic so the position can be read off the
 * streaming thread.
 */
#include "media/stock/avisplitter.h"

#include "formats/container/dvmetadataread.h"
#include "formats/container/framereadfailure.h"
#include "media/containers/videofileopen.h"
#include "media/stock/filesource.h"
#include "media/graph/mediatype.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>

namespace {

// A chunk larger than this is no frame or sound of any stream we carry: the stream ends there.
constexpr uint32_t kMaxChunkBytes = 64 * 1024 * 1024;

// ticks × scale / rate seconds in 100 ns units, without overflow for any 32-bit scale and rate.
int64_t ticksToTime(uint64_t ticks, uint32_t scale, uint32_t rate)
{
    // A zero rate yields time 0 instead of dividing by zero.
    if (rate == 0)
        return 0;
    // ticks × scale saturates at UINT64_MAX. Splitting into whole seconds and a remainder keeps
    // the ×kUnitsPerSecond product in range: rest is below rate, so rest × 10,000,000 stays under
    // 2^56.
    const uint64_t scaled = ticks <= UINT64_MAX / std::max<uint64_t>(scale, 1) ? ticks * scale : UINT64_MAX;
    const uint64_t whole = scaled / rate;
    const uint64_t rest = scaled % rate;
    // For example, ticks 3, scale 1 and rate 25 give whole 0 and rest 3, so the time is 3 ×
    // 10,000,000 / 25 = 1,200,000.
    if (whole > static_cast<uint64_t>(INT64_MAX / kUnitsPerSecond))
        return INT64_MAX;
    return static_cast<int64_t>(whole * kUnitsPerSecond + rest * kUnitsPerSecond / rate);
}

// The tick nearest to a time: frame n of an NTSC stream is found from n × 333667 as from its exact time.
uint64_t tickNearest(int64_t time, uint32_t scale, uint32_t rate)
{
    // Zero or negative times map to tick 0. Rounding to nearest undoes the truncation in
    // ticksToTime, so with scale 1 and rate 25 a time of 1,200,000 maps back to tick 3.
    if (time <= 0 || scale == 0)
        return 0;
    const long double ticks
        = static_cast<long double>(time) * rate / (static_cast<long double>(scale) * kUnitsPerSecond);
    return ticks >= static_cast<long double>(INT64_MAX) ? INT64_MAX : static_cast<uint64_t>(std::llroundl(ticks));
}

MediaRect pictureRect(int32_t width, int32_t height)
{
    // A negative bitmap height, meaning a top-down bitmap, still gives a rectangle of positive
    // height.
    return {0, 0, width, height < 0 ? -height : height};
}

std::optional<MediaType> videoType(const ContainerReader &reader, int index)
{
    const AviStream &stream = reader.streams()[static_cast<size_t>(index)];
    const std::optional<BitmapInfoHeader> bitmap = parseBitmapInfoHeader(stream.format);
    if (!bitmap || stream.header.rate == 0 || stream.header.scale == 0)
        return std::nullopt;
    VideoInfoHeader header;
    header.source = header.target = pictureRect(bitmap->width, bitmap->height);
    // The bit rate is estimated from the largest chunk at the stream's frame rate, capped at
    // UINT32_MAX. For example, a 144000-byte largest chunk at 25/1 gives 28,800,000.
    header.bitRate = static_cast<uint32_t>(std::min<uint64_t>(
        uint64_t{reader.maxChunkSize(index)} * 8 * stream.header.rate / stream.header.scale, UINT32_MAX));
    // Rounded to nearest, so scale 1 and rate 25 give 400000 units per frame.
    header.avgTimePerFrame = static_cast<MediaTime>(
        std::llround(static_cast<double>(stream.header.scale) * kUnitsPerSecond / stream.header.rate));
    header.bmiHeader = *bitmap;
    // A zero compression field falls back to the stream header's handler code.
    return makeVideoType(bitmap->compression != 0 ? bitmap->compression : stream.header.handler, header);
}

std::optional<MediaType> audioType(const AviStream &stream)
{
    const std::optional<WaveFormatEx> wave = parseWaveFormatEx(stream.format);
    // A sound stream with rate 0 is left without a pin, because its times could not be computed.
    if (!wave || stream.header.rate == 0)
        return std::nullopt;
    return makeAudioType(*wave);
}

// An interleaved stream goes to the DV splitter even when its format block is short.
MediaType interleavedType(const AviStream &stream)
{
    if (const std::optional<DvInfo> info = parseDvInfo(stream.format))
        return makeInterleavedDvType(*info);
    // When the format block does not parse, default DV info is used, and the raw block is kept in
    // type.format.
    MediaType type = makeInterleavedDvType(DvInfo{});
    type.format = QByteArray(reinterpret_cast<const char *>(stream.format.data()),
                             static_cast<qsizetype>(stream.format.size()));
    return type;
}

}  // namespace

// One output pin's stream: how its positions turn into times, and the cursor that cue sets and
// deliver advances.
struct AviSplitter::Stream {
    int index = 0;  // in the reader
    OutputPin *pin = nullptr;
    MediaType type;
    bool frames = true;  // one chunk a frame; otherwise sound measured in blocks of sampleSize bytes
    uint32_t scale = 1;
    uint32_t rate = 1;
    uint32_t sampleSize = 0;
    size_t chunks = 0;
    std::vector<uint64_t> chunkStart;  // sound: byte of the stream where each chunk starts, then the total

    // Cursor over [next, end) chunks; sound also cut to [startByte, stopByte).
    size_t next = 0;
    size_t end = 0;
    uint64_t startByte = 0;
    uint64_t stopByte = 0;
    bool ended = false;
    bool discontinuity = true;

    int64_t timeOfTick(uint64_t tick) const { return ticksToTime(tick, scale, rate); }
    // Used only for sound, where frames is false only when sampleSize is nonzero.
    int64_t timeOfByte(uint64_t byte) const { return timeOfTick(byte / sampleSize); }
    int64_t nextTime() const
    {
        // A sound chunk can start before the range, so its first delivered byte is startByte.
        return frames ? timeOfTick(next) : timeOfByte(std::max(chunkStart[next], startByte));
    }
};

// Only the input pin exists until a file is opened. Output pins are added by open.
AviSplitter::AviSplitter()
    : SourceFilter(QStringLiteral("AVI Splitter")), input_(addInputPin(QStringLiteral("input pin")))
{
}

AviSplitter::~AviSplitter() = default;

bool AviSplitter::acceptInputType(const InputPin &pin, const MediaType &type) const
{
    // kSubtypeAny lets an upstream that offers an unspecified stream connect as well.
    return &pin == &input_ && type.majorType == MajorType::Stream
        && (type.subtype == kSubtypeAvi || type.subtype == kSubtypeAny);
}

std::vector<MediaType> AviSplitter::outputTypes(const OutputPin &pin) const
{
    const Stream *stream = streamOf(pin);
    if (!stream)
        return {};
    return {stream->type};
}

const AviSplitter::Stream *AviSplitter::streamOf(const OutputPin &pin) const
{
    const auto found = std::ranges::find(streams_, &pin, &Stream::pin);
    // Returns null for pins that no stream record owns.
    return found == streams_.end() ? nullptr : &*found;
}

// Connecting the input opens the file at once, so the output pins exist as soon as the connection
// is made. Output-pin connections need no extra step.
bool AviSplitter::completeConnect(Pin &pin)
{
    if (&pin != &input_)
        return true;
    // Only a FileSourceFilter with a file name is usable, because the splitter reads the file
    // itself rather than through the pin.
    const auto *source = dynamic_cast<const FileSourceFilter *>(&pin.peer()->owner());
    if (!source || source->fileName().isEmpty()) {
        lastError_ = QCoreApplication::translate("AviSplitter",
                                                 "The AVI splitter reads only from a file source with a file loaded.");
        return false;
    }
    return open(source->fileName());
}

void AviSplitter::breakConnect(Pin &pin)
{
    // Breaking the input connection removes every output pin and closes the reader.
    if (&pin == &input_)
        close();
}

bool AviSplitter::open(const QString &path)
{
    // Any previous file's pins and reader go first, so a reconnect never doubles the outputs.
    close();
    ContainerOpenResult opened = openVideoFile(path);
    if (!opened.reader) {
        lastError_ = opened.error;
        return false;
    }
    reader_ = std::move(opened.reader);
    fileName_ = QFileInfo(path).fileName();
    const std::vector<AviStream> &found = reader_->streams();
    for (size_t i = 0; i < found.size(); ++i) {
        const AviStream &avi = found[i];
        const int index = static_cast<int>(i);
        std::optional<MediaType> type;
        // Streams of other types, or whose format does not parse, get no record. Stream.index
        // keeps the reader's numbering.
        if (avi.header.type == avi::kVids)
            type = videoType(*reader_, index);
        else if (avi.header.type == avi::kAuds)
            type = audioType(avi);
        else if (avi.header.type == avi::kIavs)
            type = interleavedType(avi);
        if (!type)
            continue;
        Stream stream;
        stream.index = index;
        stream.type = std::move(*type);
        // Video, interleaved, and sound with sampleSize 0 are delivered one chunk per sample.
        // Sound with a sample size is measured in bytes.
        stream.frames = avi.header.type != avi::kAuds || avi.header.sampleSize == 0;
        stream.scale = std::max<uint32_t>(avi.header.scale, 1);
        stream.rate = avi.header.rate;
        stream.sampleSize = avi.header.sampleSize;
        stream.chunks = reader_->chunkCount(index);
        if (!stream.frames) {
            stream.chunkStart.reserve(stream.chunks + 1);
            uint64_t byte = 0;
            // Prefix sums of chunk sizes. For example, sizes 4000, 4000 and 2000 give 0, 4000,
            // 8000 and the total 10000.
            for (size_t n = 0; n < stream.chunks; ++n) {
                stream.chunkStart.push_back(byte);
                byte += *reader_->chunkSize(index, n);
            }
            stream.chunkStart.push_back(byte);
        }
        // videoStream_ indexes streams_, not the reader, and names the first frame-based non-audio
        // stream. Frame time format and position reporting follow it.
        if (videoStream_ < 0 && stream.frames && avi.header.type != avi::kAuds)
            videoStream_ = static_cast<int>(streams_.size());
        streams_.push_back(std::move(stream));
    }
    if (streams_.empty()) {
        lastError_ = QCoreApplication::translate("AviSplitter", "The %1 file has no video or sound stream that can be read.")
                         .arg(containerName(reader_->kind()));
        close();
        return false;
    }
    for (size_t i = 0; i < streams_.size(); ++i)
        streams_[i].pin = &addOutputPin(QStringLiteral("Stream %1").arg(streams_[i].index, 2, 10, QLatin1Char('0')),
                                        static_cast<int>(i));
    lastError_.clear();
    // A newly opened file plays whole until setPositions narrows the range.
    rangeStart_ = 0;
    rangeStop_.reset();
    cue();
    return true;
}

// Leaves the filter with only its input pin and with position 0.
void AviSplitter::close()
{
    for (Stream &stream : streams_)
        if (stream.pin)
            removePin(*stream.pin);
    streams_.clear();
    videoStream_ = -1;
    reader_.reset();
    position_ = 0;
}

std::vector<uint8_t> AviSplitter::firstChunk(const OutputPin &output) const
{
    const Stream *stream = streamOf(output);
    // Returns empty for an unknown pin, a missing or oversized first chunk, or a failed read.
    const std::optional<uint32_t> size = stream ? reader_->chunkSize(stream->index, 0) : std::nullopt;
    if (!size || *size > kMaxChunkBytes)
        return {};
    std::vector<uint8_t> chunk(*size);
    if (!reader_->readChunk(stream->index, 0, chunk).ok)
        return {};
    return chunk;
}

bool AviSplitter::supportsTimeFormat(TimeFormat format) const
{
    // Frame counts need a video stream, because its ticks define the frames.
    return format == TimeFormat::MediaTime || (format == TimeFormat::Frame && videoStream_ >= 0);
}

std::optional<int64_t> AviSplitter::getDuration(TimeFormat format) const
{
    if (!reader_ || !supportsTimeFormat(format))
        return std::nullopt;
    if (format == TimeFormat::Frame)
        return static_cast<int64_t>(streams_[static_cast<size_t>(videoStream_)].chunks);
    // The longest of the connected streams counts, or of all streams when none is connected yet.
    const bool anyConnected =
        std::ranges::any_of(streams_, [](const Stream &stream) { return stream.pin->isConnected(); });
    int64_t longest = 0;
    for (const Stream &stream : streams_)
        if (!anyConnected || stream.pin->isConnected())
            longest = std::max(longest, reader_->streamDuration(stream.index));
    return longest;
}

std::optional<int64_t> AviSplitter::getCurrentPosition(TimeFormat format) const
{
    if (!reader_ || !supportsTimeFormat(format))
        return std::nullopt;
    const int64_t time = position_.load(std::memory_order_relaxed);
    if (format == TimeFormat::MediaTime)
        return time;
    const Stream &video = streams_[static_cast<size_t>(videoStream_)];
    // The frame is the video tick nearest to the stored time.
    return static_cast<int64_t>(tickNearest(time, video.scale, video.rate));
}

int64_t AviSplitter::toTime(int64_t value, TimeFormat format) const
{
    // Negative values clamp to 0. Frame numbers become the start time of that video frame.
    if (format == TimeFormat::MediaTime)
        return std::max<int64_t>(value, 0);
    const Stream &video = streams_[static_cast<size_t>(videoStream_)];
    return ticksToTime(static_cast<uint64_t>(std::max<int64_t>(value, 0)), video.scale, video.rate);
}

bool AviSplitter::setPositions(std::optional<int64_t> current, std::optional<int64_t> stop, TimeFormat format)
{
    if (!reader_ || !supportsTimeFormat(format))
        return false;
    // An absent value keeps the previous bound. Once set, the stop is cleared only by reopening
    // the file.
    if (current)
        rangeStart_ = toTime(*current, format);
    if (stop)
        rangeStop_ = toTime(*stop, format);
    // Cursors are recomputed at once, so the new range also applies to a running graph's next
    // produce.
    cue();
    return true;
}

void AviSplitter::cue()
{
    for (Stream &stream : streams_) {
        stream.ended = false;
        stream.discontinuity = true;
        if (stream.frames) {
            const auto frameAt = [&stream](int64_t time) {
                // A frame stream's cursor is the nearest whole frame, clamped to the chunk count.
                return std::min<uint64_t>(tickNearest(time, stream.scale, stream.rate), stream.chunks);
            };
            stream.next = frameAt(rangeStart_);
            stream.end = rangeStop_ ? frameAt(*rangeStop_) : stream.chunks;
            continue;
        }
        const uint64_t total = stream.chunkStart.back();
        const auto byteAt = [&stream, total](int64_t time) {
            const uint64_t tick = tickNearest(time, stream.scale, stream.rate);
            // A time is turned into whole sample blocks, then bytes, and clamped to the stream's
            // total.
            return tick > total / stream.sampleSize ? total : tick * stream.sampleSize;
        };
        stream.startByte = byteAt(rangeStart_);
        stream.stopByte = rangeStop_ ? byteAt(*rangeStop_) : total;
        // The chunk holding the first byte, and the first chunk past the last one.
        const auto starts = std::span(stream.chunkStart).first(stream.chunks);
        // upper_bound finds the first chunk starting after startByte, and the one before it holds
        // that byte. With starts 0, 4000, 8000, a startByte of 5000 gives next 1. A stopByte of
        // 9000 gives end 3. A stopByte of 8000 gives end 2, so a chunk starting exactly at the
        // stop is left out.
        const auto first = std::ranges::upper_bound(starts, stream.startByte);
        stream.next = static_cast<size_t>(std::max<std::ptrdiff_t>(first - starts.begin() - 1, 0));
        stream.end = static_cast<size_t>(std::ranges::lower_bound(starts, stream.stopByte) - starts.begin());
        // An empty or reversed range leaves nothing to deliver.
        if (stream.startByte >= stream.stopByte)
            stream.end = stream.next;
    }
    position_ = rangeStart_;
}

StreamResult AviSplitter::startStreaming()
{
    // Each run restarts from the range start, even when an earlier run ended part way.
    cue();
    return StreamResult::ok();
}

StreamResult AviSplitter::produce()
{
    Stream *earliest = nullptr;
    int64_t earliestTime = 0;
    // Unconnected streams are skipped and never read. A stream whose cursor reached its end is
    // marked ended here.
    for (Stream &stream : streams_) {
        if (stream.ended || !stream.pin->isConnected())
            continue;
        if (stream.next >= stream.end) {
            stream.ended = true;
            continue;
        }
        const int64_t time = stream.nextTime();
        // The strict comparison gives ties to the stream earlier in streams_.
        if (!earliest || time < earliestTime) {
            earliest = &stream;
            earliestTime = time;
        }
    }
    if (!earliest)
        return StreamResult::end();
    StreamResult result = deliver(*earliest);
    // End from one pin ends only that stream, and the others go on.
    if (result.status() == StreamStatus::End) {
        earliest->ended = true;
        return StreamResult::ok();
    }
    return result;
}

QString AviSplitter::readFailureText(const Stream &stream, size_t n, const ChunkRead &read) const
{
    // Told in frames of the video whatever stream found the file short.
    const Stream &counting = videoStream_ >= 0 ? streams_[static_cast<size_t>(videoStream_)] : stream;
    uint64_t frame = n;
    if (&counting != &stream) {
        const int64_t time = stream.frames ? stream.timeOfTick(n) : stream.timeOfByte(stream.chunkStart[n]);
        frame = std::min<uint64_t>(tickNearest(time, counting.scale, counting.rate), counting.chunks);
    }
    return frameReadFailureText(fileName_, read, frame, counting.chunks);
}

StreamResult AviSplitter::deliver(Stream &stream)
{
    const size_t n = stream.next;
    // An oversized chunk ends that stream without an error, the same as the end of the stream.
    const uint32_t size = reader_->chunkSize(stream.index, n).value_or(0);
    if (size > kMaxChunkBytes) {
        stream.ended = true;
        return StreamResult::ok();
    }
    MediaSample &sample = stream.pin->getDeliveryBuffer(size);
    // The index promised the chunk: a file that no longer holds it fails the run, which
    // would otherwise end quietly short.
    const bool metadataOnly = metadataOnly_ && stream.index == reader_->findDvStream();
    if (const ChunkRead read = metadataOnly ? readDvFrameMetadata(*reader_, stream.index, n, sample.buffer())
                                            : reader_->readChunk(stream.index, n, sample.buffer());
        !read.ok)
        return StreamResult::error(readFailureText(stream, n, read));
    if (stream.frames) {
        // Frame streams carry both a time range and their frame numbers n to n + 1 as media times.
        sample.setTime(MediaTimeRange{stream.timeOfTick(n), stream.timeOfTick(n + 1)});
        sample.setMediaTimes(MediaTimeRange{static_cast<int64_t>(n), static_cast<int64_t>(n + 1)});
    } else {
        // Sound is trimmed to the range and moved to the buffer start. For example, a chunk [4000,
        // 8000) with startByte 5000 skips 1000 bytes and keeps 3000.
        const uint64_t from = std::max(stream.chunkStart[n], stream.startByte);
        const uint64_t to = std::min(stream.chunkStart[n + 1], stream.stopByte);
        const size_t skip = static_cast<size_t>(from - stream.chunkStart[n]);
        const size_t length = to > from ? static_cast<size_t>(to - from) : 0;
        if (skip > 0)
            std::memmove(sample.buffer().data(), sample.buffer().data() + skip, length);
        sample.setActualLength(length);
        sample.setTime(MediaTimeRange{stream.timeOfByte(from), stream.timeOfByte(to)});
    }
    sample.setSyncPoint(true);
    // Only the first sample after a cue is marked as a discontinuity.
    sample.setDiscontinuity(stream.discontinuity);
    stream.discontinuity = false;
    // Without a video stream, every stream moves the reported position.
    if (videoStream_ < 0 || &stream == &streams_[static_cast<size_t>(videoStream_)])
        position_.store(sample.time()->start, std::memory_order_relaxed);
    StreamResult result = stream.pin->deliver(sample);
    // On an error the cursor stays on n. On End, produce marks the stream ended.
    if (result.isOk() || result.status() == StreamStatus::End)
        stream.next = n + 1;
    return result;
}
