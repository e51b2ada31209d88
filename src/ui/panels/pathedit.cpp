/*
 * Builds the path field: a line edit that takes the spare width, with the browse button beside it.
 * Typing raises PathEdited with typed true. Choosing in the dialog shows the choice and raises it
 * with typed false. setPath raises nothing, because textEdited fires only on the user's own edits.
 */
#include "ui/panels/pathedit.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

PathEdit::PathEdit(Kind kind, QWidget *parent)
    : QWidget(parent), kind_(kind), edit_(new QLineEdit), browse_(new QToolButton)
{
    browse_->setText(QStringLiteral("…"));
    browse_->setToolTip(kind == Kind::Folder ? tr("Choose the folder") : tr("Choose the program"));
    browse_->setIcon(style()->standardIcon(kind == Kind::Folder ? QStyle::SP_DirOpenIcon : QStyle::SP_FileIcon));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit_, 1);
    layout->addWidget(browse_);
    // Focus given to the widget goes on to the line edit.
    setFocusProxy(edit_);
    connect(edit_, &QLineEdit::textEdited, this, [this](const QString &text) { Q_EMIT PathEdited(text, true); });
    connect(browse_, &QToolButton::clicked, this, &PathEdit::browse);
}

QString PathEdit::path() const
{
    return edit_->text();
}

void PathEdit::setPath(const QString &path)
{
    edit_->setText(path);
}

void PathEdit::setDialogTitle(const QString &title)
{
    dialogTitle_ = title;
    // Replaces the tip the constructor chose from the kind.
    browse_->setToolTip(title);
}

void PathEdit::browse()
{
    const QString current = path();
    QString chosen;
    // The folder dialog opens at the path itself; the file dialog opens in the path's folder, so
    // "/usr/bin/vlc" opens in "/usr/bin".
    if (kind_ == Kind::Folder)
        chosen = QFileDialog::getExistingDirectory(this, dialogTitle_, current);
    else
        chosen = QFileDialog::getOpenFileName(this, dialogTitle_, current.isEmpty() ? QString() : QFileInfo(current).path());
    // An empty result means the dialog was canceled; the field keeps its text and no signal is
    // raised.
    if (chosen.isEmpty())
        return;
    edit_->setText(chosen);
    Q_EMIT PathEdited(chosen, false);
}
