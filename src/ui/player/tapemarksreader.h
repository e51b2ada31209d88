// Reads the marks of the file the player shows (files/tape/tapemarks.h) on a thread of
// its own, one file at a time: a new file, or none, stops the reading of the one before.
// The marks come back on the window's thread in a queued call that carries them. The
// marks of the last files read are kept while their size and modification time stay, so
// that going back to a file does not read all of it again. UI thread only.
#pragma once

#include "files/tape/tapemarks.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <deque>
#include <memory>
#include <thread>

class TapeMarksReader final : public QObject {
public:
    explicit TapeMarksReader(QObject *parent = nullptr);
    ~TapeMarksReader() override;

    void read(const QString &path);
    void stop();

    // The marks of the file last asked for, once read whole.
    std::function<void(const QString &path, const TapeMarks &marks)> onRead;

    // Files whose marks are kept, at most.
    static constexpr size_t kKeptFiles = 16;

private:
    // A file as it is on the disk: its marks hold while this stays.
    struct FileState {
        QString path;
        qint64 size = 0;
        QDateTime modified;
        bool operator==(const FileState &) const = default;
    };
    struct KeptMarks {
        FileState file;
        TapeMarks marks;
    };
    static FileState stateOf(const QString &path);
    void keep(const FileState &file, const TapeMarks &marks);

    std::deque<KeptMarks> kept_;  // the most recent first
    std::thread thread_;
    std::shared_ptr<std::atomic<bool>> stop_;
    uint64_t generation_ = 0;  // the reading whose marks are still wanted
};
