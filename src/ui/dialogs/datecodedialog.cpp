/*
 * Builds a modal dialog with a date editor that has a calendar popup, a time editor to the second,
 * and OK and Cancel buttons. ask loads both editors from a DateTime through qtDateTimeOf and runs
 * the dialog. On acceptance it returns start, which joins the editors back with dateTimeOfQt.
 * Unlike the codec and frame-rate dialogs, it keeps no choice between uses: every call overwrites
 * both editors with the given initial value.
 */
#include "ui/dialogs/datecodedialog.h"

#include "ui/windowadjustment.h"
#include "ui/dialogs/dialogvalues.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

DatecodeDialog::DatecodeDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QCoreApplication::translate("DatecodeDialog", "Overwrite a datecode"));

    auto *group = new QGroupBox(QCoreApplication::translate("DatecodeDialog", "Date of Start"));
    date_ = new QDateEdit;
    date_->setCalendarPopup(true);
    // dateEditFormat always writes the year in four digits. The time editor's HH:mm:ss format
    // means whole seconds are edited on the 24-hour clock.
    date_->setDisplayFormat(dateEditFormat());
    time_ = new QTimeEdit;
    time_->setDisplayFormat(kTimeEditFormat);
    auto *groupLayout = new QFormLayout(group);
    auto *dateLabel = new QLabel(QCoreApplication::translate("DatecodeDialog", "&Date:"));
    dateLabel->setBuddy(date_);
    auto *timeLabel = new QLabel(QCoreApplication::translate("DatecodeDialog", "&Time:"));
    timeLabel->setBuddy(time_);
    groupLayout->addRow(dateLabel, date_);
    groupLayout->addRow(timeLabel, time_);

    // Made in the dialog, so that the button set as default is the dialog's default.
    auto *buttons = new QDialogButtonBox(this);
    // This is an accept-role button with its own text rather than the standard Ok, so its mnemonic
    // is Alt+O.
    QPushButton *ok = buttons->addButton(QCoreApplication::translate("DatecodeDialog", "&Ok"),
                                         QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    ok->setToolTip(QCoreApplication::translate("DatecodeDialog", "Launch the conversion for the new datecode"));
    QPushButton *cancel = buttons->addButton(QCoreApplication::translate("DatecodeDialog", "&Cancel"),
                                             QDialogButtonBox::RejectRole);
    cancel->setToolTip(
        QCoreApplication::translate("DatecodeDialog", "Close this window without launching the conversion"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The explanation is placed above the editors, and word wrap lets the fixed-size layout keep
    // it narrow.
    auto *text = new QLabel(QCoreApplication::translate("DatecodeDialog",
                                                       "The first frame of each copy gets this date and time; the "
                                                       "frames after it count on from there."));
    text->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(group);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

DateTime DatecodeDialog::start() const
{
    // Both editors are read at the moment of the call. dateTimeOfQt yields 0 if encodeDateTime
    // refuses the fields.
    return dateTimeOfQt(date_->date(), time_->time());
}

std::optional<DateTime> DatecodeDialog::ask(DateTime initial)
{
    // The value is split into a date part and a time part for the two editors.
    const QDateTime shown = qtDateTimeOf(initial);
    date_->setDate(shown.date());
    time_->setTime(shown.time());
    // Focus starts in the date editor each time the dialog is shown.
    date_->setFocus();
    adjustForm(this);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // start is read after exec, so it returns exactly what was on screen when OK was pressed.
    return start();
}
