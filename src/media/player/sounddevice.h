// A sound device seen from the player: it plays PCM that it pulls from a feed at
// its own pace, and says how much it has played. The feed is the queue between
// the player's sound renderer (streaming thread) and the device (its own
// thread): what the renderer writes is pulled in order; where nothing is
// queued the device gets silence and keeps playing, so its played time runs
// on as a clock. The feed applies the volume as it hands the sound over, and
// knows the media time of the sound at the device's side of the queue.
// Feed: Push and Discard on the streaming thread, Pull on the device's thread,
// the rest on any thread; one lock guards the queue.
#pragma once

#include "formats/bytes.h"
#include "media/graph/mediatime.h"
#include "media/graph/mediatype.h"

#include <QCoreApplication>
#include <QString>

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

class SoundFeed {
public:
    // 16-bit PCM of this format.
    explicit SoundFeed(const WaveFormatEx &format);

    // Queues the sound due now, starting at that media time when known. Sound still
    // queued beyond one such chunk is late (the device fell behind, or the writer came
    // in a burst): the oldest is dropped, so what is heard stays with the picture.
    void push(ByteSpan pcm, std::optional<MediaTime> start = std::nullopt);
    // Forgets what is queued (a seek).
    void discard();
    // Fills out whole: queued sound at the present gain, then silence. Returns the
    // bytes of sound (not silence) given.
    size_t pull(MutableByteSpan out);

    // Gain from an attenuation in hundredths of a decibel; -10000 and below is
    // silence, exactly.
    void setAttenuation(int hundredthsOfDecibel);
    // The media time of the next sound the device will pull; none before any sound
    // with a time.
    std::optional<MediaTime> pulledTime() const;
    // Bytes queued, and bytes dropped as late so far.
    size_t queued() const;
    MediaTime queuedTime() const;
    int64_t dropped() const;

private:
    struct Mark {
        int64_t offset;  // stream bytes before the chunk
        MediaTime start;
    };
    void consumeLocked(size_t bytes);

    const size_t bytesPerFrame_;
    const int64_t bytesPerSecond_;
    mutable std::mutex mutex_;
    std::deque<uint8_t> queue_;
    std::deque<Mark> marks_;  // the chunks queued with their times, and the last one pulled
    int64_t consumed_ = 0;    // stream bytes pulled or dropped
    int64_t dropped_ = 0;
    std::atomic<int> gainQ15_{1 << 15};  // 0..32768
};

class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    // Starts playing 16-bit PCM of this format from the feed, which outlives the
    // playing. False when the device cannot play it; a device may also fail later,
    // in which case playedTime stays empty.
    virtual bool start(const WaveFormatEx &format, SoundFeed &feed) = 0;
    // Why the last Start failed, in a sentence a user can act on.
    virtual QString failure() const { return QCoreApplication::translate("SoundDevice",
                                                                         "The sound device could not be opened."); }
    virtual void stop() = 0;
    // The time played since Start at the device's own pace, 100 ns units; empty
    // while the device plays nothing. Any thread.
    virtual std::optional<MediaTime> playedTime() const = 0;
    // How long after it is pulled a sound is heard: what the device holds. Any thread.
    virtual MediaTime latency() const = 0;
};
