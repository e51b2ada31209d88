#include "ui/player/qtsounddevice.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>

#include <memory>

namespace {

// What the device holds ahead of what it plays: short, because the picture is
// shown as the sound is handed over, and the sound is heard this much later.
constexpr qint64 kDeviceBufferUs = 60000;
constexpr int kPositionRefreshMs = 10;

// The feed as the sink pulls it: never at an end, silence when nothing is queued.
class FeedReader final : public QIODevice {
public:
    FeedReader(TSoundFeed &feed, std::function<void()> pulled) : feed_(feed), pulled_(std::move(pulled)) {}
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return 1 << 20; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        feed_.Pull(MutableByteSpan(reinterpret_cast<uint8_t *>(data), static_cast<size_t>(maxSize)));
        pulled_();
        return maxSize;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    TSoundFeed &feed_;
    std::function<void()> pulled_;
};

}  // namespace

class TQtSoundDevice::Worker final : public QObject {
public:
    explicit Worker(std::atomic<MediaTime> &played) : played_(played), refresh_(new QTimer(this))
    {
        refresh_->setInterval(kPositionRefreshMs);
        QObject::connect(refresh_, &QTimer::timeout, this, [this] { ReadPosition(); });
    }

    bool Start(const WaveFormatEx &wave, TSoundFeed &feed)
    {
        Stop();
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return false;
        QAudioFormat format;
        format.setSampleRate(static_cast<int>(wave.samplesPerSec));
        format.setChannelCount(wave.channels);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format))
            return false;
        format_ = format;
        sink_ = std::make_unique<QAudioSink>(device, format);
        sink_->setBufferSize(format.bytesForDuration(kDeviceBufferUs));
        reader_ = std::make_unique<FeedReader>(feed, [this] { ReadPosition(); });
        reader_->open(QIODevice::ReadOnly);
        sink_->start(reader_.get());
        if (sink_->error() != QAudio::NoError) {
            Stop();
            return false;
        }
        refresh_->start();
        return true;
    }

    ~Worker() override { Stop(); }

    void Stop()
    {
        refresh_->stop();
        if (sink_)
            sink_->stop();
        sink_.reset();
        reader_.reset();
        played_.store(-1);
    }

private:
    void ReadPosition()
    {
        if (!sink_ || sink_->error() != QAudio::NoError
            || (sink_->state() != QAudio::ActiveState && sink_->state() != QAudio::IdleState)) {
            played_.store(-1);
            return;
        }
        const qint64 buffered = format_.durationForBytes(std::max<qsizetype>(0, sink_->bufferSize() - sink_->bytesFree()));
        const qint64 playedUs = std::max<qint64>(0, sink_->processedUSecs() - buffered);
        // Never backwards within one start: a refresh may read the sink between two updates.
        played_.store(std::max<MediaTime>(played_.load(), playedUs * 10));
    }

    std::atomic<MediaTime> &played_;
    QAudioFormat format_;
    std::unique_ptr<QAudioSink> sink_;
    std::unique_ptr<FeedReader> reader_;
    QTimer *refresh_;  // a child, so it moves to the device's thread with the worker
};

TQtSoundDevice::TQtSoundDevice()
{
    thread_.setObjectName(QStringLiteral("sound device"));
    worker_ = new Worker(played_);
    worker_->moveToThread(&thread_);
    thread_.start();
}

TQtSoundDevice::~TQtSoundDevice()
{
    QMetaObject::invokeMethod(
        worker_, [this] { delete worker_; }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

bool TQtSoundDevice::Start(const WaveFormatEx &format, TSoundFeed &feed)
{
    bool started = false;
    QMetaObject::invokeMethod(
        worker_, [&] { started = worker_->Start(format, feed); }, Qt::BlockingQueuedConnection);
    return started;
}

void TQtSoundDevice::Stop()
{
    QMetaObject::invokeMethod(worker_, [this] { worker_->Stop(); }, Qt::BlockingQueuedConnection);
}

std::optional<MediaTime> TQtSoundDevice::PlayedTime() const
{
    const MediaTime played = played_.load();
    if (played < 0)
        return std::nullopt;
    return played;
}
