#include "ui/player/qtsounddevice.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// What the device holds ahead of what it plays: the picture is shown as its sound is
// handed over, so the sound is heard about this much after it; short, yet long enough
// that a late tick of the feeding timer does not leave the device without sound.
constexpr qint64 kDeviceBufferUs = 100000;
constexpr int kFeedIntervalMs = 10;

}  // namespace

class QtSoundDevice::Worker final : public QObject {
public:
    Worker(std::atomic<MediaTime> &played, std::atomic<MediaTime> &held)
        : played_(played), held_(held), feedTimer_(new QTimer(this))
    {
        feedTimer_->setTimerType(Qt::PreciseTimer);
        feedTimer_->setInterval(kFeedIntervalMs);
        QObject::connect(feedTimer_, &QTimer::timeout, this, [this] { feedDevice(); });
    }
    ~Worker() override { stop(); }

    // The sound server is asked for its devices once, ahead of the first sound.
    void findDevice() { device_ = QMediaDevices::defaultAudioOutput(); }

    // Empty when it plays; else why not, in a sentence a user can act on.
    QString start(const WaveFormatEx &wave, SoundFeed &feed)
    {
        stop();
        if (device_.isNull())
            findDevice();
        if (device_.isNull())
            return QCoreApplication::translate(
                "QtSoundDevice", "No sound output found: videos play without sound. Is the sound server running?");
        QAudioFormat format;
        format.setSampleRate(static_cast<int>(wave.samplesPerSec));
        format.setChannelCount(wave.channels);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device_.isFormatSupported(format))
            return QCoreApplication::translate(
                       "QtSoundDevice",
                       "The sound output %1 cannot play %2 Hz on %3 channels: videos play without sound.")
                .arg(device_.description())
                .arg(wave.samplesPerSec)
                .arg(wave.channels);
        format_ = format;
        feed_ = &feed;
        sink_ = std::make_unique<QAudioSink>(device_, format);
        sink_->setBufferSize(format.bytesForDuration(kDeviceBufferUs));
        output_ = sink_->start();
        if (!output_ || sink_->error() != QAudio::NoError) {
            stop();
            return QCoreApplication::translate("QtSoundDevice",
                                               "The sound output %1 could not be opened: videos play without sound. "
                                               "Check the sound settings.")
                .arg(device_.description());
        }
        feedDevice();
        feedTimer_->start();
        return {};
    }

    void stop()
    {
        feedTimer_->stop();
        if (sink_)
            sink_->stop();
        sink_.reset();
        output_ = nullptr;
        feed_ = nullptr;
        played_.store(-1);
        held_.store(0);
    }

private:
    // Fills the room the device has, with sound or silence, so that it never runs dry
    // and its played time keeps running; then notes that time.
    void feedDevice()
    {
        if (!sink_ || !output_ || sink_->error() != QAudio::NoError) {
            played_.store(-1);
            return;
        }
        const int frameBytes = format_.bytesPerFrame();
        qsizetype room = sink_->bytesFree();
        room -= room % std::max(1, frameBytes);
        if (room > 0) {
            buffer_.resize(static_cast<size_t>(room));
            feed_->pull(buffer_);
            output_->write(reinterpret_cast<const char *>(buffer_.data()), room);
        }
        const qint64 buffered = format_.durationForBytes(std::max<qsizetype>(0, sink_->bufferSize() - sink_->bytesFree()));
        const qint64 playedUs = std::max<qint64>(0, sink_->processedUSecs() - buffered);
        // Never backwards within one start: the two readings are not taken at one instant.
        played_.store(std::max<MediaTime>(played_.load(), playedUs * 10));
        held_.store(buffered * 10);
    }

    std::atomic<MediaTime> &played_;
    std::atomic<MediaTime> &held_;
    QAudioDevice device_;
    QAudioFormat format_;
    SoundFeed *feed_ = nullptr;
    std::unique_ptr<QAudioSink> sink_;
    QIODevice *output_ = nullptr;  // owned by the sink
    std::vector<uint8_t> buffer_;
    QTimer *feedTimer_;  // a child, so it moves to the device's thread with the worker
};

QtSoundDevice::QtSoundDevice()
{
    thread_.setObjectName(QStringLiteral("sound device"));
    worker_ = new Worker(played_, held_);
    worker_->moveToThread(&thread_);
    thread_.start();
    QMetaObject::invokeMethod(worker_, [this] { worker_->findDevice(); }, Qt::QueuedConnection);
}

QtSoundDevice::~QtSoundDevice()
{
    QMetaObject::invokeMethod(
        worker_, [this] { delete worker_; }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

bool QtSoundDevice::start(const WaveFormatEx &format, SoundFeed &feed)
{
    QString failure;
    QMetaObject::invokeMethod(
        worker_, [&] { failure = worker_->start(format, feed); }, Qt::BlockingQueuedConnection);
    failure_ = failure;
    return failure.isEmpty();
}

void QtSoundDevice::stop()
{
    QMetaObject::invokeMethod(worker_, [this] { worker_->stop(); }, Qt::BlockingQueuedConnection);
}

QString QtSoundDevice::failure() const
{
    return failure_;
}

std::optional<MediaTime> QtSoundDevice::playedTime() const
{
    const MediaTime played = played_.load();
    if (played < 0)
        return std::nullopt;
    return played;
}
