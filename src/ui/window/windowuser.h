// The window as the user interface of the core: the engine's questions, errors and
// information as modal message boxes, its status messages and the files it wrote in the
// status bar and its progress in the gauge of the information panel. The engine calls
// it on the UI thread, inside its blocking calls from the worker. Owned by the main
// window.
#pragma once

#include "commands/engine/userinterface.h"

#include <QMessageBox>

class FileInfoPanel;
class StatusNote;
class StatusPanel;

// A confirmation: Yes, No and Cancel; with several files also "No to all" and "Yes to
// all". Made hidden and owned by the parent; the caller shows it.
QMessageBox *makeQuestionBox(QWidget *parent, const QString &question, bool several);
// An error or an information with one OK button.
QMessageBox *makeMessageBox(QWidget *parent, QMessageBox::Icon icon, const QString &message);
// The button as the engine's answer; closing the box is Cancel.
Answer answerOf(int button);

class WindowUser final : public UserInterface {
public:
    WindowUser(QWidget &window, StatusPanel &status, FileInfoPanel &info, StatusNote &note);

    Answer ask(const QString &question, bool several) override;
    void showError(const QString &message) override;
    void showInformation(const QString &message) override;
    void showStatus(const QString &message, StatusRole role) override;
    void startProgress(int maximum) override;
    void setProgress(int position) override;
    void endProgress() override;
    void showWritten(const QString &path) override;

    // The user is quitting: what the engine tells of the run it aborts goes to the
    // program's output, not into a box that keeps the window from closing.
    void setQuitting(bool quitting) { quitting_ = quitting; }

private:
    void showMessage(QMessageBox::Icon icon, const QString &message);

    QWidget &window_;
    StatusPanel &status_;
    FileInfoPanel &info_;
    StatusNote &note_;
    bool quitting_ = false;
};
