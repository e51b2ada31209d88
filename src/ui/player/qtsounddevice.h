// The desktop's sound device for the player: a QAudioSink on the default output
// (PipeWire, PulseAudio or ALSA), fed from the player's feed every few milliseconds
// on a thread of its own, so that neither the window nor the streaming thread waits
// on the sound server. It reports the time played (processed minus still
// buffered), read on its thread and kept in an atomic. Start and Stop may come from
// any thread but the device's; playedTime from any.
#pragma once

#include "media/player/sounddevice.h"

#include <QThread>

#include <atomic>


class QtSoundDevice final : public SoundDevice {
public:
    QtSoundDevice();
    ~QtSoundDevice() override;

    bool start(const WaveFormatEx &format, SoundFeed &feed) override;
    QString failure() const override;
    void stop() override;
    std::optional<MediaTime> playedTime() const override;
    MediaTime latency() const override { return held_.load(); }

private:
    class Worker;

    QThread thread_;
    Worker *worker_ = nullptr;  // lives on thread_
    std::atomic<MediaTime> played_{-1};
    std::atomic<MediaTime> held_{0};
    QString failure_;  // of the last Start, which its caller's thread reads
};
