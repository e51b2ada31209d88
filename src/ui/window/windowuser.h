// The window as the user interface of the core: the engine's questions, errors and
// information as modal message boxes, its status messages in the status bar and its
// progress in the gauge of the information panel. The engine calls it on the UI
// thread, inside its blocking calls from the worker. Owned by the main window.
#pragma once

#include "commands/engine/userinterface.h"

#include <QMessageBox>

class TFileInfoPanel;
class TStatusPanel;

// A confirmation: Yes, No and Cancel; with several files also "No to all" and "Yes to
// all". Made hidden and owned by the parent; the caller shows it.
QMessageBox *MakeQuestionBox(QWidget *parent, const QString &question, bool several);
// An error or an information with one OK button.
QMessageBox *MakeMessageBox(QWidget *parent, QMessageBox::Icon icon, const QString &message);
// The button as the engine's answer; closing the box is Cancel.
TMsgAnswer AnswerOf(int button);

class TWindowUser final : public TUserInterface {
public:
    TWindowUser(QWidget &window, TStatusPanel &status, TFileInfoPanel &info);

    TMsgAnswer Ask(const QString &question, bool several) override;
    void ShowError(const QString &message) override;
    void ShowInformation(const QString &message) override;
    void ShowStatus(const QString &message, TStatusRole role) override;
    void StartProgress(int maximum) override;
    void SetProgress(int position) override;
    void EndProgress() override;

private:
    void ShowMessage(QMessageBox::Icon icon, const QString &message);

    QWidget &window_;
    TStatusPanel &status_;
    TFileInfoPanel &info_;
};
