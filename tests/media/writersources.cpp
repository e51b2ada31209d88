/*
 * Provides test sources for graph-writing tests. ListSource hands a fixed list of timed buffers to
 * its single output pin, one buffer per produce() call, and can be told to block after a given
 * count until the graph is interrupted. Free helpers build the media types and timed lists for DV
 * frames and interleaved 16-bit PCM tone. Two runners start a graph with no clock: one waits for
 * the graph to finish, the other waits until the named sources have delivered a count and then
 * stops it. The delivered count, next_, is advanced on the streaming thread in produce() and read
 * or awaited by test threads through mutex_ and deliveredChanged_.
 */
#include "media/writersources.h"

#include "formats/dv/dvprofile.h"
#include "media/graph/mediatype.h"

#include <algorithm>
#include <chrono>

namespace {

// runToCompletion waits this long once, but runAndStopAt waits this long for each source in turn,
// so a stalled stop-at run can take a multiple of it.
constexpr int kWaitMs = 30000;  // a bail-out for a hung graph, never a time being measured

}  // namespace

// The single output pin is registered while the filter is built, so output_ refers to a pin held
// by the filter base; type_ and samples_ never change afterwards.
ListSource::ListSource(MediaType type, std::vector<TimedBuffer> samples)
    : SourceFilter(QStringLiteral("List source")), output_(addOutputPin(QStringLiteral("Out"))),
      type_(std::move(type)), samples_(std::move(samples))
{
}

// Offers exactly the one type given at construction, whichever pin is asked.
std::vector<MediaType> ListSource::outputTypes(const OutputPin &) const
{
    return {type_};
}

// The duration is the stop time of the last buffer in the list, whatever the format asked; an
// empty list or an untimed last buffer gives 0.
std::optional<int64_t> ListSource::getDuration(TimeFormat) const
{
    if (samples_.empty() || !samples_.back().time)
        return 0;
    return samples_.back().time->stop;
}

// The position is the start time of the next buffer to deliver. Once all are delivered, or if that
// buffer has no time, it falls back to the duration. With frames of length T and next_ at 1, the
// result is T.
std::optional<int64_t> ListSource::getCurrentPosition(TimeFormat) const
{
    const auto next = static_cast<size_t>(next_.load());
    if (next >= samples_.size() || !samples_[next].time)
        return getDuration(TimeFormat::MediaTime);
    return samples_[next].time->start;
}

// Only a rewind to zero is honoured, and it restarts delivery from the first buffer. A null
// current leaves the position alone and still reports success; any other start is refused.
bool ListSource::setPositions(std::optional<int64_t> current, std::optional<int64_t>, TimeFormat)
{
    if (current && *current == 0)
        next_ = 0;
    return !current || *current == 0;
}

// Called repeatedly by the streaming loop. It blocks at the hold point, ends the stream once the
// list is used up, and otherwise copies the next buffer into a delivery sample with its time.
StreamResult ListSource::produce()
{
    const int64_t next = next_.load();
    // holdAfter_ starts at INT64_MAX, so this branch is never taken unless holdAfter() was called.
    if (next >= holdAfter_) {
        // A long file whose reading the user aborts: nothing more comes until the stop.
        filterGraph()->waitForInterrupt();
        return StreamResult::interrupted();
    }
    if (next >= static_cast<int64_t>(samples_.size()))
        return StreamResult::end();
    const TimedBuffer &item = samples_[static_cast<size_t>(next)];
    // The delivery buffer is requested at exactly the item's size, so the copy below fills it from
    // its start.
    MediaSample &sample = output_.getDeliveryBuffer(item.data.size());
    std::copy(item.data.begin(), item.data.end(), sample.buffer().begin());
    sample.setTime(item.time);
    // Every buffer is marked as a sync point.
    sample.setSyncPoint(true);
    StreamResult result = output_.deliver(sample);
    // The count advances only after a successful delivery, so a failed one leaves next_ on the
    // same buffer.
    if (result.isOk()) {
        {
            // next_ is atomic for lock-free readers. It is still written under mutex_ so a waiter
            // cannot check its predicate, miss this change and then sleep through the
            // notification.
            const std::lock_guard lock(mutex_);
            next_ = next + 1;
        }
        deliveredChanged_.notify_all();
    }
    return result;
}

bool ListSource::waitForDelivered(int64_t samples, int timeoutMs) const
{
    std::unique_lock lock(mutex_);
    // The predicate is checked under the lock before any wait, so a count already reached returns
    // true at once. On timeout the result is the predicate's last value, false if still short.
    return deliveredChanged_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return next_ >= samples; });
}

// Builds a 720-wide, 24-bit DV header using the chosen system's frame time. The 525 system gets
// 480 lines and 120000-byte images; the 625 system gets 576 lines and 144000-byte images.
MediaType dvVideoType(bool is525)
{
    VideoInfoHeader header;
    header.avgTimePerFrame = is525 ? kDv525.frameTime : kDv625.frameTime;
    header.bmiHeader.width = 720;
    header.bmiHeader.height = is525 ? 480 : 576;
    header.bmiHeader.bitCount = 24;
    header.bmiHeader.compression = kSubtypeDvsd;
    header.bmiHeader.sizeImage = is525 ? 120000 : 144000;
    return makeVideoType(kSubtypeDvsd, header);
}

// blockAlign is the byte size of one sample across all channels. Two 16-bit channels give 4, and
// at 48000 Hz avgBytesPerSec then comes to 192000.
MediaType pcmType(int rate, int channels, int bits)
{
    WaveFormatEx format;
    format.channels = static_cast<uint16_t>(channels);
    format.samplesPerSec = static_cast<uint32_t>(rate);
    format.bitsPerSample = static_cast<uint16_t>(bits);
    format.blockAlign = static_cast<uint16_t>(channels * bits / 8);
    format.avgBytesPerSec = format.samplesPerSec * format.blockAlign;
    return makeAudioType(format);
}

// Frame i spans i·frameTime to (i+1)·frameTime, so the frames tile the timeline with no gaps or
// overlaps.
std::vector<TimedBuffer> frameList(const std::vector<Buffer> &frames, bool is525)
{
    const MediaTime frameTime = is525 ? kDv525.frameTime : kDv625.frameTime;
    std::vector<TimedBuffer> list;
    for (size_t i = 0; i < frames.size(); ++i) {
        const auto start = static_cast<MediaTime>(i) * frameTime;
        list.push_back({frames[i], MediaTimeRange{start, start + frameTime}});
    }
    return list;
}

// Writes samples·channels little-endian 16-bit values, interleaved by channel. firstSample lets
// chunks made separately continue the same tone.
Buffer tonePcm(int64_t firstSample, int64_t samples, int channels)
{
    Buffer pcm(static_cast<size_t>(samples * channels * 2));
    for (int64_t i = 0; i < samples; ++i)
        for (int c = 0; c < channels; ++c)
            writeLE16(pcm.data() + 2 * (i * channels + c), static_cast<uint16_t>(tone(firstSample + i, c)));
    return pcm;
}

// A chunk starts every chunkSamples samples and the last chunk takes what is left: 1000 samples in
// chunks of 400 give 400, 400 and 200. Times come from sample positions scaled by kUnitsPerSecond
// / rate, so rounding never builds up from one chunk to the next.
std::vector<TimedBuffer> pcmList(int rate, int64_t samples, int64_t chunkSamples, int channels)
{
    std::vector<TimedBuffer> list;
    for (int64_t first = 0; first < samples; first += chunkSamples) {
        const int64_t count = std::min(chunkSamples, samples - first);
        list.push_back({tonePcm(first, count, channels),
                        MediaTimeRange{first * kUnitsPerSecond / rate, (first + count) * kUnitsPerSecond / rate}});
    }
    return list;
}

std::optional<GraphCompletion> runToCompletion(FilterGraph &graph)
{
    // With no sync source, samples flow as fast as the writers take them instead of in real time.
    graph.setSyncSource(nullptr);
    if (!graph.run())
        return std::nullopt;
    // The graph is stopped whether or not it completed in time; nullopt from the wait means the
    // bail-out expired.
    std::optional<GraphCompletion> completion = graph.waitForCompletion(kWaitMs);
    graph.stop();
    return completion;
}

std::optional<GraphCompletion> runAndStopAt(FilterGraph &graph, std::initializer_list<const ListSource *> sources,
                                            int64_t samples)
{
    graph.setSyncSource(nullptr);
    if (!graph.run())
        return std::nullopt;
    for (const ListSource *source : sources)
        source->waitForDelivered(samples, kWaitMs);
    graph.stop();
    // After the stop, completion is queried without waiting, returning whatever the graph has
    // recorded.
    return graph.waitForCompletion(0);
}
