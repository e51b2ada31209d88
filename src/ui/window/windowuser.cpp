/*
 * Shows questions, messages and progress in the main window. Questions and messages are modal
 * boxes built here and deleted once exec returns. Status text goes to the status panel, progress
 * to the information panel and written paths to the note. While quitting, information messages go
 * to the log instead of a box.
 */
#include "ui/window/windowuser.h"

#include "prefs/preferences.h"
#include "ui/filelist/fileinfopanel.h"
#include "ui/status/statusnote.h"
#include "ui/window/statuspanel.h"

#include <QDebug>
#include <QPushButton>

#include <memory>

namespace {

// The messages carry the line breaks of another system (CR LF, or CR alone).
QString lines(const QString &message)
{
    QString text = message;
    // CR LF is replaced first so that it becomes one break, not two: "a\r\nb\rc" becomes
    // "a\nb\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return text;
}

}  // namespace

QMessageBox *makeQuestionBox(QWidget *parent, const QString &question, bool several)
{
    auto *box = new QMessageBox(QMessageBox::Question, kProgramName, lines(question), QMessageBox::NoButton, parent);
    // Passing several adds the Yes to all and No to all buttons to Yes, No and Cancel.
    box->setStandardButtons(several ? QMessageBox::Yes | QMessageBox::No | QMessageBox::YesToAll
                                          | QMessageBox::NoToAll | QMessageBox::Cancel
                                    : QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Enter answers Yes, and Escape answers Cancel.
    box->setDefaultButton(QMessageBox::Yes);
    box->setEscapeButton(QMessageBox::Cancel);
    return box;
}

QMessageBox *makeMessageBox(QWidget *parent, QMessageBox::Icon icon, const QString &message)
{
    auto *box = new QMessageBox(icon, kProgramName, lines(message), QMessageBox::Ok, parent);
    box->setEscapeButton(QMessageBox::Ok);
    return box;
}

// Any other button code maps to Cancel.
Answer answerOf(int button)
{
    switch (button) {
    case QMessageBox::Yes:
        return kAnswerYes;
    case QMessageBox::No:
        return kAnswerNo;
    case QMessageBox::YesToAll:
        return kAnswerYesToAll;
    case QMessageBox::NoToAll:
        return kAnswerNoToAll;
    default:
        return kAnswerCancel;
    }
}

WindowUser::WindowUser(QWidget &window, StatusPanel &status, FileInfoPanel &info, StatusNote &note)
    : window_(window), status_(status), info_(info), note_(note)
{
}

Answer WindowUser::ask(const QString &question, bool several)
{
    // The box is parented to the window for placement and modality, but the unique_ptr deletes it
    // as soon as exec returns.
    const std::unique_ptr<QMessageBox> box(makeQuestionBox(&window_, question, several));
    return answerOf(box->exec());
}

void WindowUser::showMessage(QMessageBox::Icon icon, const QString &message)
{
    const std::unique_ptr<QMessageBox> box(makeMessageBox(&window_, icon, message));
    box->exec();
}

void WindowUser::showError(const QString &message)
{
    showMessage(QMessageBox::Critical, message);
}

void WindowUser::showInformation(const QString &message)
{
    // While quitting_ is set, information is logged with its line breaks normalised and no box
    // waits for the user; errors still show a box.
    if (quitting_) {
        qInfo().noquote() << lines(message);
        return;
    }
    showMessage(QMessageBox::Information, message);
}

void WindowUser::showStatus(const QString &message, StatusRole role)
{
    status_.showMessage(message, role);
}

void WindowUser::startProgress(int maximum)
{
    info_.startProgress(maximum);
}

void WindowUser::setProgress(int position)
{
    info_.setProgress(position);
}

void WindowUser::endProgress()
{
    info_.endProgress();
}

void WindowUser::showWritten(const QString &path)
{
    note_.showWritten(path);
}
