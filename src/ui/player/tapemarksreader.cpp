#include "ui/player/tapemarksreader.h"

#include <utility>

TapeMarksReader::TapeMarksReader(QObject *parent) : QObject(parent) {}

TapeMarksReader::~TapeMarksReader()
{
    stop();
}

void TapeMarksReader::read(const QString &path)
{
    stop();
    const uint64_t generation = ++generation_;
    stop_ = std::make_shared<std::atomic<bool>>(false);
    thread_ = std::thread([this, path, generation, stop = stop_] {
        std::optional<TapeMarks> marks = readTapeMarks(path, stop.get());
        if (!marks)
            return;
        // Dropped by Qt when this reader is gone; ignored when another file was asked for since.
        QMetaObject::invokeMethod(
            this,
            [this, path, generation, marks = std::move(*marks)] {
                if (generation == generation_ && onRead)
                    onRead(path, marks);
            },
            Qt::QueuedConnection);
    });
}

void TapeMarksReader::stop()
{
    ++generation_;
    if (stop_)
        stop_->store(true);
    if (thread_.joinable())
        thread_.join();
    stop_.reset();
}
