/*
 * These are the test filters. TestSource delivers pattern-filled frames from produce on the
 * streaming thread. Probe records each sample as it passes in place. Inverter copies samples with
 * their bits inverted and can fail on a chosen sample. TestSource keeps its next and stop frames
 * in atomics, so the test thread can seek or read the position while a run is going. Probe guards
 * its records with a mutex and wakes a condition variable on each sample, so waitForReceived can
 * block until a count is reached.
 */
#include "media/testfilters.h"

#include "formats/dv/dvprofile.h"
#include "media/graph/mediatype.h"

#include <algorithm>
#include <chrono>

// The bit count is left at its default, unlike videoOf in the converter tests.
MediaType testVideoType(FourCC subtype)
{
    VideoInfoHeader header;
    header.avgTimePerFrame = kDv625.frameTime;
    header.bmiHeader.width = 720;
    header.bmiHeader.height = 576;
    header.bmiHeader.compression = subtype;
    return makeVideoType(subtype, header);
}

// stop_ starts at the frame count, so an unpositioned run delivers every frame.
TestSource::TestSource(int64_t frames, MediaType type, size_t sampleSize)
    : SourceFilter(QStringLiteral("Test source")), output_(addOutputPin(QStringLiteral("Out"))), frames_(frames),
      type_(std::move(type)), sampleSize_(sampleSize), stop_(frames)
{
}

std::vector<MediaType> TestSource::outputTypes(const OutputPin &) const
{
    return {type_};
}

std::optional<int64_t> TestSource::getDuration(TimeFormat format) const
{
    return format == TimeFormat::Frame ? frames_ : frames_ * kDv625.frameTime;
}

std::optional<int64_t> TestSource::getCurrentPosition(TimeFormat format) const
{
    const int64_t frame = next_.load();
    return format == TimeFormat::Frame ? frame : frame * kDv625.frameTime;
}

// Time values are divided down to whole frames, truncating, and both ends are clamped to
// 0..frames_. With 40 frames, a stop of 100 frames plays to frame 40, and a negative start begins
// at 0.
bool TestSource::setPositions(std::optional<int64_t> current, std::optional<int64_t> stop, TimeFormat format)
{
    const auto toFrame = [&](int64_t value) {
        return std::clamp<int64_t>(format == TimeFormat::Frame ? value : value / kDv625.frameTime, 0, frames_);
    };
    // An omitted position is left where it was.
    if (current)
        next_ = toFrame(*current);
    if (stop)
        stop_ = toFrame(*stop);
    return true;
}

StreamResult TestSource::produce()
{
    const int64_t frame = next_.load();
    if (frame >= stop_.load())
        return StreamResult::end();
    MediaSample &sample = output_.getDeliveryBuffer(sampleSize_);
    MutableByteSpan data = sample.data();
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = patternByte(frame, i);
    sample.setTime(MediaTimeRange{frame * kDv625.frameTime, (frame + 1) * kDv625.frameTime});
    // mediaTimesUntil_ defaults to INT64_MAX, so without setMediaTimesUntil every sample carries
    // media times.
    if (frame < mediaTimesUntil_)
        sample.setMediaTimes(MediaTimeRange{frame, frame + 1});
    sample.setSyncPoint(true);
    StreamResult result = output_.deliver(sample);
    // Only a delivered or final sample moves the position on, so a failed delivery leaves next_ on
    // the same frame.
    if (result.isOk() || result.status() == StreamStatus::End)
        next_ = frame + 1;
    return result;
}

Probe::Probe(QString name, MediaType accepted, QStringList *log)
    : InPlaceTransformFilter(std::move(name)), accepted_(std::move(accepted)), log_(log)
{
}

std::vector<int64_t> Probe::mediaStarts() const
{
    std::lock_guard lock(lock_);
    return mediaStarts_;
}

std::vector<int> Probe::firstBytes() const
{
    std::lock_guard lock(lock_);
    return firstBytes_;
}

bool Probe::checkInputType(const MediaType &type) const
{
    return type.matches(accepted_);
}

StreamResult Probe::transform(MediaSample &sample)
{
    ByteSpan data = sample.data();
    {
        std::lock_guard lock(lock_);
        // A sample without media times is recorded as frame -1 and checked against the pattern of
        // frame -1.
        const int64_t frame = sample.mediaTimes() ? sample.mediaTimes()->start : -1;
        mediaStarts_.push_back(frame);
        firstBytes_.push_back(data.empty() ? -1 : data[0]);
        // The loop stops at the first wrong byte, so each sample adds at most one mismatch.
        for (size_t i = 0; i < data.size(); ++i) {
            if (data[i] != patternByte(frame, i)) {
                ++mismatches_;
                break;
            }
        }
    }
    // The stamp is written only after the check, so the records hold the bytes as they arrived.
    if (stamp_ >= 0 && !data.empty())
        sample.data()[0] = static_cast<uint8_t>(stamp_);
    int64_t received = 0;
    {
        std::lock_guard lock(lock_);
        // The count rises under the same lock that waitForReceived's predicate is checked under,
        // so a waiter cannot miss the notification.
        received = received_.fetch_add(1) + 1;
    }
    receivedChanged_.notify_all();
    // The callback runs outside the lock, so it may call the probe's locking accessors without
    // deadlock.
    if (onSample_)
        onSample_(received);
    return StreamResult::ok();
}

bool Probe::waitForReceived(int64_t count, int timeoutMs) const
{
    std::unique_lock lock(lock_);
    return receivedChanged_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                     [&] { return received_.load() >= count; });
}

StreamResult Probe::startStreaming()
{
    ++starts_;
    if (log_)
        log_->append(QStringLiteral("start ") + friendlyName());
    return StreamResult::ok();
}

StreamResult Probe::endOfStream(InputPin &pin)
{
    ++endOfStreams_;
    // After counting, the base class still passes end of stream downstream.
    return InPlaceTransformFilter::endOfStream(pin);
}

StreamResult Probe::stopStreaming(RunEnd end)
{
    // Any end other than Complete counts as early.
    stopsEarly_.push_back(end != RunEnd::Complete);
    runEnds_.push_back(end);
    if (log_)
        log_->append(QStringLiteral("stop ") + friendlyName());
    return StreamResult::ok();
}

void Probe::flush()
{
    ++flushes_;
}

Inverter::Inverter(FourCC inputSubtype, FourCC outputSubtype)
    : TransformFilter(QStringLiteral("Inverter")), inputSubtype_(inputSubtype), outputSubtype_(outputSubtype)
{
}

bool Inverter::checkInputType(const MediaType &type) const
{
    return type.subtype == inputSubtype_;
}

std::optional<MediaType> Inverter::getMediaType(int position) const
{
    if (position != 0)
        return std::nullopt;
    // Only position 0 is offered: the input's connection type with its subtype swapped.
    MediaType type = inputPin().connectionMediaType();
    type.subtype = outputSubtype_;
    return type;
}

StreamResult Inverter::startStreaming()
{
    // The count restarts with each run, so failAt refers to a sample of the current run.
    count_ = 0;
    return StreamResult::ok();
}

StreamResult Inverter::transform(const MediaSample &input, MediaSample &output)
{
    // The count is compared before it rises, so failAt(0) fails the first sample. The default of
    // -1 never matches.
    if (count_++ == failAt_)
        return StreamResult::error(QStringLiteral("The frame %1 cannot be inverted.").arg(failAt_));
    ByteSpan in = input.data();
    MutableByteSpan out = output.data();
    for (size_t i = 0; i < in.size(); ++i)
        out[i] = static_cast<uint8_t>(~in[i]);
    return StreamResult::ok();
}
