/*
 * Implements the feed between the sound renderer and the device as a byte deque under one mutex. A
 * push appends whole 16-bit frames after dropping the oldest late bytes. A pull copies bytes out,
 * pads with silence and scales by a Q15 gain, which is read atomically outside the lock. Marks
 * pair stream byte offsets with media times, so pulledTime can work out the time at the device's
 * side from the bytes consumed.
 */
#include "media/player/sounddevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

SoundFeed::SoundFeed(const WaveFormatEx &format)
    : bytesPerFrame_(std::max<size_t>(1, size_t{format.channels} * 2)),
      bytesPerSecond_(std::max<int64_t>(1, int64_t{format.samplesPerSec} * format.channels * 2))
{
}

void SoundFeed::consumeLocked(size_t bytes)
{
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(bytes));
    consumed_ += static_cast<int64_t>(bytes);
    // The mark of the sound at the device's side stays; those before it go.
    while (marks_.size() > 1 && marks_[1].offset <= consumed_)
        marks_.pop_front();
}

void SoundFeed::push(ByteSpan pcm, std::optional<MediaTime> start)
{
    // Whole sample frames only, so that a drop never shifts the channels.
    const size_t chunk = pcm.size() - pcm.size() % bytesPerFrame_;
    std::lock_guard lock(mutex_);
    // All but one chunk's worth is dropped, oldest first, and rounded down to whole frames. E.g.
    // with 4-byte frames, a queue of 10000 and a chunk of 3840 drops 6160 bytes.
    if (queue_.size() > chunk) {
        size_t late = queue_.size() - chunk;
        late -= late % bytesPerFrame_;
        consumeLocked(late);
        dropped_ += static_cast<int64_t>(late);
    }
    if (start)
        marks_.push_back({consumed_ + static_cast<int64_t>(queue_.size()), *start});
    queue_.insert(queue_.end(), pcm.begin(), pcm.begin() + static_cast<std::ptrdiff_t>(chunk));
}

void SoundFeed::discard()
{
    std::lock_guard lock(mutex_);
    consumeLocked(queue_.size());
    marks_.clear();
}

size_t SoundFeed::pull(MutableByteSpan out)
{
    size_t taken = 0;
    {
        std::lock_guard lock(mutex_);
        taken = std::min(out.size(), queue_.size());
        std::copy_n(queue_.begin(), taken, out.begin());
        consumeLocked(taken);
    }
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(taken), out.end(), uint8_t{0});
    const int gain = gainQ15_.load(std::memory_order_relaxed);
    // Only the bytes of sound are scaled; the silence is already zero, and full gain skips the
    // loop.
    if (gain < (1 << 15))
        for (size_t i = 0; i + 1 < taken; i += 2) {
            int16_t sample;
            std::memcpy(&sample, &out[i], 2);
            sample = static_cast<int16_t>((sample * gain) >> 15);
            std::memcpy(&out[i], &sample, 2);
        }
    return taken;
}

void SoundFeed::setAttenuation(int hundredthsOfDecibel)
{
    int gain = 0;
    if (hundredthsOfDecibel > -10000)
        gain = static_cast<int>(std::lround(std::pow(10.0, std::min(0, hundredthsOfDecibel) / 2000.0) * (1 << 15)));
    gainQ15_.store(gain, std::memory_order_relaxed);
}

std::optional<MediaTime> SoundFeed::pulledTime() const
{
    std::lock_guard lock(mutex_);
    if (marks_.empty() || marks_.front().offset > consumed_)
        return std::nullopt;
    const Mark &mark = marks_.front();
    // The bytes past the mark become media time; e.g. at 192000 bytes/s, 19200 bytes past the mark
    // add a tenth of a second.
    return mark.start + (consumed_ - mark.offset) * kUnitsPerSecond / bytesPerSecond_;
}

size_t SoundFeed::queued() const
{
    std::lock_guard lock(mutex_);
    return queue_.size();
}

MediaTime SoundFeed::queuedTime() const
{
    std::lock_guard lock(mutex_);
    return static_cast<int64_t>(queue_.size()) * kUnitsPerSecond / bytesPerSecond_;
}

int64_t SoundFeed::dropped() const
{
    std::lock_guard lock(mutex_);
    return dropped_;
}
