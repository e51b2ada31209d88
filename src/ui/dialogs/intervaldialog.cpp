/*
 * Holds a single text field for a scene length in seconds. Every edit re-checks the field through
 * chosenInterval, and Apply is enabled only for a whole number above zero. ask fills the field
 * with the previous interval, selected so that typing replaces it, and returns the parsed value
 * once the dialog is accepted.
 */
#include "ui/dialogs/intervaldialog.h"

#include "shell/lenientnumbers.h"
#include "ui/windowadjustment.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IntervalDialog::IntervalDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QCoreApplication::translate("IntervalDialog", "Split in scenes"));

    auto *text = new QLabel(QCoreApplication::translate("IntervalDialog",
                                                       "To create a scn file by cutting the video \nat regular "
                                                       "intervals, indicate the &duration in seconds:"));
    seconds_ = new QLineEdit;
    // The label's &d mnemonic moves focus to the field.
    text->setBuddy(seconds_);

    // Made in the dialog, so that the button set as default is the dialog's default.
    auto *buttons = new QDialogButtonBox(this);
    apply_ = buttons->addButton(QCoreApplication::translate("IntervalDialog", "A&pply"), QDialogButtonBox::AcceptRole);
    apply_->setDefault(true);
    buttons->addButton(QCoreApplication::translate("IntervalDialog", "&Abort"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Apply follows every edit, so it can never be pressed while the field holds no usable
    // interval.
    connect(seconds_, &QLineEdit::textChanged, this, [this] { apply_->setEnabled(chosenInterval().has_value()); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(seconds_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

std::optional<int> IntervalDialog::chosenInterval() const
{
    // strToIntLenient reads the text, and any result at or below 0 counts as no interval.
    const int seconds = strToIntLenient(seconds_->text());
    return seconds > 0 ? std::optional<int>(seconds) : std::nullopt;
}

std::optional<int> IntervalDialog::ask(int lastInterval)
{
    seconds_->setText(QString::number(lastInterval));
    // The whole text is selected so that the first key typed replaces the old value.
    seconds_->selectAll();
    seconds_->setFocus();
    // This is set here as well because setText does not emit textChanged when the text is
    // unchanged, and then Apply would keep its old state.
    apply_->setEnabled(chosenInterval().has_value());
    adjustForm(this);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // The interval is read again after exec, so the value returned is the one Apply was enabled
    // for.
    return chosenInterval();
}
