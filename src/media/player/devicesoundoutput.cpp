#include "media/player/devicesoundoutput.h"

#include <algorithm>
#include <utility>

namespace {

// Between two reports of the device the clock runs on at the system's pace; a device
// whose time has not moved for longer than this plays nothing (it is starting, or
// stalled), and the clock keeps to the system's pace until it plays again.
constexpr MediaTime kStandingStill = 100 * kUnitsPerSecond / 1000;

}  // namespace

SoundDeviceClock::SoundDeviceClock(const SoundDevice &device) : device_(device)
{
    last_ = lastSystem_ = system_.currentDateTime();
}

MediaTime SoundDeviceClock::currentDateTime() const
{
    std::lock_guard lock(mutex_);
    const MediaTime system = system_.currentDateTime();
    // The system clock's pace from where the clock stood, unless the device plays.
    MediaTime candidate = last_ + (system - lastSystem_);
    const std::optional<MediaTime> played = device_.playedTime();
    if (played && (!following_ || *played != played_)) {
        // The device (re)started or stood still: its time goes on from ours.
        if (!following_ || *played < played_)
            base_ = candidate - *played;
        played_ = *played;
        playedSystem_ = system;
        following_ = true;
    }
    if (played && system - playedSystem_ <= kStandingStill)
        candidate = base_ + played_ + (system - playedSystem_);
    else
        following_ = false;
    last_ = std::max(last_, candidate);
    lastSystem_ = system;
    return last_;
}

class DeviceSoundOutput::Stream final : public PlayerSoundStream {
public:
    Stream(DeviceSoundOutput &owner, SoundFeed &feed) : owner_(owner), feed_(feed) {}
    ~Stream() override { owner_.close(*this); }

    void write(ByteSpan pcm, std::optional<MediaTime> start) override { feed_.push(pcm, start); }
    void discard() override { feed_.discard(); }

private:
    DeviceSoundOutput &owner_;
    SoundFeed &feed_;
};

DeviceSoundOutput::DeviceSoundOutput(std::unique_ptr<SoundDevice> device) : device_(std::move(device))
{
    if (device_)
        clock_ = std::make_unique<SoundDeviceClock>(*device_);
}

DeviceSoundOutput::~DeviceSoundOutput()
{
    std::lock_guard lock(mutex_);
    if (playing_)
        device_->stop();
}

std::unique_ptr<PlayerSoundStream> DeviceSoundOutput::openStream(const WaveFormatEx &format)
{
    if (!device_ || format.formatTag != 1 || format.bitsPerSample != 16 || format.channels == 0
        || format.samplesPerSec == 0)
        return nullptr;
    std::lock_guard lock(mutex_);
    // The device plays one stream; a second one of the same file stays silent.
    if (open_)
        return nullptr;
    // A device already playing this format goes on: a new run of the graph (a load, a
    // frame drawn again) is heard at once instead of after the device has started.
    if (!playing_ || !(*playing_ == format)) {
        if (playing_)
            device_->stop();
        playing_.reset();
        feed_ = std::make_unique<SoundFeed>(format);
        feed_->setAttenuation(attenuation_);
        if (!device_->start(format, *feed_)) {
            if (!std::exchange(failureTold_, true) && onDeviceFailed)
                onDeviceFailed(device_->failure());
            return nullptr;
        }
        playing_ = format;
    }
    feed_->discard();
    auto stream = std::make_unique<Stream>(*this, *feed_);
    open_ = stream.get();
    return stream;
}

void DeviceSoundOutput::close(Stream &stream)
{
    std::lock_guard lock(mutex_);
    if (open_ != &stream)
        return;
    // The device plays on, silent, ready for the next stream.
    feed_->discard();
    open_ = nullptr;
}

void DeviceSoundOutput::setVolume(int hundredthsOfDecibel)
{
    std::lock_guard lock(mutex_);
    attenuation_ = hundredthsOfDecibel;
    if (feed_)
        feed_->setAttenuation(hundredthsOfDecibel);
}

MediaTime DeviceSoundOutput::latency() const
{
    std::lock_guard lock(mutex_);
    if (!open_ || !device_->playedTime())
        return 0;
    return feed_->queuedTime() + device_->latency();
}

const SoundFeed *DeviceSoundOutput::feed() const
{
    std::lock_guard lock(mutex_);
    return open_ ? feed_.get() : nullptr;
}
