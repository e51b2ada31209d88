// Reads the marks of the file the player shows (files/tape/tapemarks.h) on a thread of
// its own, one file at a time: a new file, or none, stops the reading of the one before.
// The marks come back on the window's thread in a queued call that carries them. UI
// thread only.
#pragma once

#include "files/tape/tapemarks.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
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

private:
    std::thread thread_;
    std::shared_ptr<std::atomic<bool>> stop_;
    uint64_t generation_ = 0;  // the reading whose marks are still wanted
};
