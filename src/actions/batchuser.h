// The user of a headless batch run: questions are answered by the command line's
// choice ("No to all" unless --yes), and messages, errors and progress go to the
// error stream, a one-line progress bar on a terminal, plain lines otherwise.
// Called on the thread that runs the batch (the UI thread of the program).
#pragma once

#include "commands/engine/userinterface.h"

#include <QString>
#include <QStringList>

#include <cstdio>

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

    int errorCount() const { return errors_; }
    // Files a command left out: it did not apply, or a question was answered No.
    int skippedCount() const { return skipped_; }
    // The run's last line: what was done, skipped and failed, and the files written.
    void showSummary(int worked, const QStringList &written);

private:
    void endBar();
    void writeLine(const QString &line);

    const bool yes_;
    std::FILE *const out_;
    const bool terminal_;
    QString subject_;  // the last status message, named beside the progress
    int maximum_ = 0;
    int lastPercent_ = -1;
    bool barShown_ = false;
    int errors_ = 0;
    int skipped_ = 0;
};
