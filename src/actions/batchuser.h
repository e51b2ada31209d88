// The user of a headless batch run: questions are answered by the command line's
// choice ("No to all" unless --yes), and messages, errors and progress go to the
// error stream. On a terminal the progress is one line redrawn in place (percent,
// frames done of the file's, speed, time left, and the run's total); otherwise a
// plain line every tenth of a file. Called on the thread that runs the batch (the UI
// thread of the program).
#pragma once

#include "commands/engine/userinterface.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <utility>

class BatchUser final : public UserInterface {
public:
    // yes: answer every question Yes to all; else No to all. out: where to write
    // (stderr in the program); terminal: draw the progress bar in place.
    BatchUser(bool yes, std::FILE *out, bool terminal);

    Answer ask(const QString &question, bool several) override;
    void showError(const QString &message) override;
    void showInformation(const QString &message) override;
    void showStatus(const QString &message, StatusRole role) override;
    void startProgress(int maximum) override;
    void setProgress(int position) override;
    void endProgress() override;
    void showSkipped(const QString &message) override;

    // Where the progress stands in the run, for its frame counts and the run's total:
    // a run of `files` files of `frames` frames in all (0 when unknown) begins...
    void startRun(int files, int64_t frames);
    // ...and its file `number` (from 1), of `frames` frames, begins, after files of
    // `framesBefore` frames.
    void startFile(int number, int64_t frames, int64_t framesBefore);

    // The clock the speed and the time left are measured with (the steady clock).
    void setClock(std::function<std::chrono::steady_clock::time_point()> now) { now_ = std::move(now); }

    int errorCount() const { return errors_; }
    // Files a command left out: it did not apply, or a question was answered No.
    int skippedCount() const { return skipped_; }
    // The run's last line: what was done, skipped and failed, and the files written.
    void showSummary(int worked, const QStringList &written);

private:
    using Clock = std::chrono::steady_clock;

    void endBar();
    void writeLine(const QString &line);
    // The progress at `percent` of the file: the file's part, then the run's.
    QString progressText(int position, int percent) const;

    double secondsSince(Clock::time_point start) const { return std::chrono::duration<double>(now_() - start).count(); }

    const bool yes_;
    std::FILE *const out_;
    const bool terminal_;
    QString subject_;  // the last status message, named beside the progress
    int maximum_ = 0;
    int lastPercent_ = -1;
    int lastTenth_ = -1;  // of the plain lines
    std::function<Clock::time_point()> now_ = [] { return Clock::now(); };
    Clock::time_point progressStart_;
    int runFiles_ = 0;
    int64_t runFrames_ = 0;
    Clock::time_point runStart_;
    int fileNumber_ = 0;
    int64_t fileFrames_ = 0;
    int64_t framesBefore_ = 0;  // of the run's files before this one
    bool barShown_ = false;
    int errors_ = 0;
    int skipped_ = 0;
};
