// The player's sound on a sound device: one stream at a time goes to the device
// through a feed (sounddevice.h); the device, once started, plays on (silent
// between streams) until a stream of another format comes. The playback clock is
// the time the device has played, so that the picture keeps with the sound over a
// whole tape rather than with the system clock. While the device plays nothing
// (none opened yet, it is starting, it stalled or failed) the clock runs on the
// system clock from where it stood, so a graph never stalls for the want of a
// device. Without a device at all the output plays nothing and gives no clock.
// The owner keeps the output alive while a graph uses it; openStream and the
// streams on the streaming thread, setVolume on the player's thread, the clock
// on any thread.
#pragma once

#include "media/player/playeroutputs.h"
#include "media/player/sounddevice.h"

#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

// The clock of a sound device, interpolated between the device's reports (which
// come in steps of the device's period) and never running back; while the device's
// time stands still, the system clock.
class SoundDeviceClock final : public ReferenceClock {
public:
    explicit SoundDeviceClock(const SoundDevice &device);
    MediaTime currentDateTime() const override;

private:
    const SoundDevice &device_;
    SystemClock system_;
    mutable std::mutex mutex_;
    mutable MediaTime last_ = 0;        // the last time given
    mutable MediaTime lastSystem_ = 0;  // the system time it was given at
    mutable bool following_ = false;    // the device played at the last reading
    mutable MediaTime base_ = 0;        // clock time at the device's time 0
    mutable MediaTime played_ = 0;      // the device's last report
    mutable MediaTime playedSystem_ = 0;
};

class DeviceSoundOutput final : public PlayerSoundOutput {
public:
    // device: nullptr when there is none.
    explicit DeviceSoundOutput(std::unique_ptr<SoundDevice> device);
    ~DeviceSoundOutput() override;

    std::unique_ptr<PlayerSoundStream> openStream(const WaveFormatEx &format) override;
    void setVolume(int hundredthsOfDecibel) override;
    ReferenceClock *clock() override { return clock_.get(); }

    int volume() const { return attenuation_; }
    // How long after it is written a sound is heard (queued, then held by the
    // device); 0 while no sound plays.
    MediaTime latency() const;
    // The feed of the stream open, or nullptr; for those who watch the device.
    const SoundFeed *feed() const;

    // The device could not be started: told once, with the device's reason, on the
    // thread that opened the stream (the streaming thread).
    std::function<void(const QString &reason)> onDeviceFailed;

private:
    class Stream;
    void close(Stream &stream);

    std::unique_ptr<SoundDevice> device_;
    std::unique_ptr<SoundDeviceClock> clock_;
    mutable std::mutex mutex_;
    std::unique_ptr<SoundFeed> feed_;    // what the device plays from
    std::optional<WaveFormatEx> playing_;  // the format the device was started with
    Stream *open_ = nullptr;
    int attenuation_ = 0;
    bool failureTold_ = false;
};
