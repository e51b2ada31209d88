#include "ui/window/windowuser.h"

#include "prefs/preferences.h"
#include "ui/filelist/fileinfopanel.h"
#include "ui/window/statuspanel.h"

#include <QPushButton>

#include <memory>

namespace {

// The messages carry the line breaks of another system (CR LF, or CR alone).
QString Lines(const QString &message)
{
    QString text = message;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return text;
}

}  // namespace

QMessageBox *MakeQuestionBox(QWidget *parent, const QString &question, bool several)
{
    auto *box = new QMessageBox(QMessageBox::Question, kProgramName, Lines(question), QMessageBox::NoButton, parent);
    box->setStandardButtons(several ? QMessageBox::Yes | QMessageBox::No | QMessageBox::YesToAll
                                          | QMessageBox::NoToAll | QMessageBox::Cancel
                                    : QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box->setDefaultButton(QMessageBox::Yes);
    box->setEscapeButton(QMessageBox::Cancel);
    return box;
}

QMessageBox *MakeMessageBox(QWidget *parent, QMessageBox::Icon icon, const QString &message)
{
    auto *box = new QMessageBox(icon, kProgramName, Lines(message), QMessageBox::Ok, parent);
    box->setEscapeButton(QMessageBox::Ok);
    return box;
}

TMsgAnswer AnswerOf(int button)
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

TWindowUser::TWindowUser(QWidget &window, TStatusPanel &status, TFileInfoPanel &info)
    : window_(window), status_(status), info_(info)
{
}

TMsgAnswer TWindowUser::Ask(const QString &question, bool several)
{
    const std::unique_ptr<QMessageBox> box(MakeQuestionBox(&window_, question, several));
    return AnswerOf(box->exec());
}

void TWindowUser::ShowMessage(QMessageBox::Icon icon, const QString &message)
{
    const std::unique_ptr<QMessageBox> box(MakeMessageBox(&window_, icon, message));
    box->exec();
}

void TWindowUser::ShowError(const QString &message)
{
    ShowMessage(QMessageBox::Critical, message);
}

void TWindowUser::ShowInformation(const QString &message)
{
    ShowMessage(QMessageBox::Information, message);
}

void TWindowUser::ShowStatus(const QString &message, TStatusRole role)
{
    status_.ShowMessage(message, role);
}

void TWindowUser::StartProgress(int maximum)
{
    info_.StartProgress(maximum);
}

void TWindowUser::SetProgress(int position)
{
    info_.SetProgress(position);
}

void TWindowUser::EndProgress()
{
    info_.EndProgress();
}
