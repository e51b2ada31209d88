#include "media/player/devicesoundoutput.h"

#include <algorithm>

namespace {

// Between two reports of the device the clock runs on at the system's pace; a device
// whose time has not moved for longer than this plays nothing (it is starting, or
// stalled), and the clock keeps to the system's pace until it plays again.
constexpr MediaTime kStandingStill = 100 * kUnitsPerSecond / 1000;

}  // namespace

TSoundDeviceClock::TSoundDeviceClock(const TSoundDevice &device) : device_(device)
{
    last_ = lastSystem_ = system_.Now();
}

MediaTime TSoundDeviceClock::Now() const
{
    std::lock_guard lock(mutex_);
    const MediaTime system = system_.Now();
    // The system clock's pace from where the clock stood, unless the device plays.
    MediaTime candidate = last_ + (system - lastSystem_);
    const std::optional<MediaTime> played = device_.PlayedTime();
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

class TDeviceSoundOutput::Stream final : public PlayerSoundStream {
public:
    Stream(TDeviceSoundOutput &owner, TSoundFeed &feed) : owner_(owner), feed_(feed) {}
    ~Stream() override { owner_.Close(*this); }

    void Write(ByteSpan pcm, std::optional<MediaTime> start) override { feed_.Push(pcm, start); }
    void Discard() override { feed_.Discard(); }

private:
    TDeviceSoundOutput &owner_;
    TSoundFeed &feed_;
};

TDeviceSoundOutput::TDeviceSoundOutput(std::unique_ptr<TSoundDevice> device) : device_(std::move(device))
{
    if (device_)
        clock_ = std::make_unique<TSoundDeviceClock>(*device_);
}

TDeviceSoundOutput::~TDeviceSoundOutput()
{
    std::lock_guard lock(mutex_);
    if (playing_)
        device_->Stop();
}

std::unique_ptr<PlayerSoundStream> TDeviceSoundOutput::OpenStream(const WaveFormatEx &format)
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
            device_->Stop();
        playing_.reset();
        feed_ = std::make_unique<TSoundFeed>(format);
        feed_->SetAttenuation(attenuation_);
        if (!device_->Start(format, *feed_))
            return nullptr;
        playing_ = format;
    }
    feed_->Discard();
    auto stream = std::make_unique<Stream>(*this, *feed_);
    open_ = stream.get();
    return stream;
}

void TDeviceSoundOutput::Close(Stream &stream)
{
    std::lock_guard lock(mutex_);
    if (open_ != &stream)
        return;
    // The device plays on, silent, ready for the next stream.
    feed_->Discard();
    open_ = nullptr;
}

void TDeviceSoundOutput::SetVolume(int hundredthsOfDecibel)
{
    std::lock_guard lock(mutex_);
    attenuation_ = hundredthsOfDecibel;
    if (feed_)
        feed_->SetAttenuation(hundredthsOfDecibel);
}

MediaTime TDeviceSoundOutput::Latency() const
{
    std::lock_guard lock(mutex_);
    if (!open_ || !device_->PlayedTime())
        return 0;
    return feed_->QueuedTime() + device_->Latency();
}

const TSoundFeed *TDeviceSoundOutput::Feed() const
{
    std::lock_guard lock(mutex_);
    return open_ ? feed_.get() : nullptr;
}
