#include "ui/player/tapemarksreader.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>

TapeMarksReader::TapeMarksReader(QObject *parent) : QObject(parent) {}

TapeMarksReader::~TapeMarksReader()
{
    stop();
}

TapeMarksReader::FileState TapeMarksReader::stateOf(const QString &path)
{
    const QFileInfo info(path);
    return {path, info.size(), info.lastModified()};
}

void TapeMarksReader::keep(const FileState &file, const TapeMarks &marks)
{
    std::erase_if(kept_, [&file](const KeptMarks &kept) { return kept.file.path == file.path; });
    kept_.push_front({file, marks});
    if (kept_.size() > kKeptFiles)
        kept_.pop_back();
}

void TapeMarksReader::read(const QString &path)
{
    stop();
    const uint64_t generation = ++generation_;
    const FileState file = stateOf(path);
    // Given as a reading's marks are: in a queued call, dropped when another file is asked for first.
    const auto give = [this, path, generation](const TapeMarks &marks) {
        if (generation == generation_ && onRead)
            onRead(path, marks);
    };
    const auto kept = std::ranges::find(kept_, file, &KeptMarks::file);
    if (kept != kept_.end()) {
        QMetaObject::invokeMethod(this, [give, marks = kept->marks] { give(marks); }, Qt::QueuedConnection);
        return;
    }
    stop_ = std::make_shared<std::atomic<bool>>(false);
    thread_ = std::thread([this, file, give, stop = stop_] {
        std::optional<TapeMarks> marks = readTapeMarks(file.path, stop.get());
        if (!marks)
            return;
        // Dropped by Qt when this reader is gone. Kept under the file's state when it was
        // asked for: a file changed while read is read again next time.
        QMetaObject::invokeMethod(
            this,
            [this, file, give, marks = std::move(*marks)] {
                keep(file, marks);
                give(marks);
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
