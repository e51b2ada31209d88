/*
 * Asks how a tape's dates are to move, and returns the answer as a TapeClock. The user picks
 * either a shift (direction, whole days and a time) or a start date for the first frame moved; the
 * unused controls are disabled. The check box limits the change to frames from the one the player
 * shows, and also makes the start date begin from that frame's date. ask() stores the file's first
 * date and the shown frame, readies the controls from them, runs the dialog and reads the answer
 * through clock().
 */
#include "ui/dialogs/tapeclockdialog.h"

#include "ui/dialogs/dialogvalues.h"
#include "ui/windowadjustment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int kMostDays = 36600;  // a century either way

}  // namespace

TapeClockDialog::TapeClockDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QCoreApplication::translate("TapeClockDialog", "Set the clock of this tape"));

    auto *text = new QLabel(QCoreApplication::translate(
        "TapeClockDialog",
        "Every date moves by the same time, so that a tape filmed with a camera whose clock was wrong gets its true "
        "dates back. A copy is written; its pictures and sound are those of the tape."));
    text->setWordWrap(true);

    byShift_ = new QRadioButton(QCoreApplication::translate("TapeClockDialog", "&Move every date"));
    direction_ = new QComboBox;
    direction_->addItems({QCoreApplication::translate("TapeClockDialog", "later by"),
                          QCoreApplication::translate("TapeClockDialog", "earlier by")});
    days_ = new QSpinBox;
    days_->setRange(0, kMostDays);
    days_->setSuffix(QCoreApplication::translate("TapeClockDialog", " days"));
    time_ = new QTimeEdit;
    time_->setDisplayFormat(kTimeEditFormat);
    time_->setToolTip(QCoreApplication::translate("TapeClockDialog", "Hours, minutes and seconds"));
    byDate_ = new QRadioButton(QCoreApplication::translate("TapeClockDialog", "&Start the dates at"));
    startDate_ = new QDateEdit;
    startDate_->setCalendarPopup(true);
    startDate_->setDisplayFormat(dateEditFormat());
    startTime_ = new QTimeEdit;
    startTime_->setDisplayFormat(kTimeEditFormat);
    byShift_->setChecked(true);
    fromShown_ = new QCheckBox;
    // Each control gets a fixed object name, so that it can be looked up by that name.
    const std::pair<QObject *, const char *> names[] = {
        {byShift_, "byShift"},     {direction_, "direction"}, {days_, "days"},           {time_, "time"},
        {byDate_, "byDate"},       {startDate_, "startDate"}, {startTime_, "startTime"}, {fromShown_, "fromShown"},
    };
    for (const auto &[object, name] : names)
        object->setObjectName(QLatin1String(name));

    auto *choices = new QGridLayout;
    choices->addWidget(byShift_, 0, 0);
    choices->addWidget(direction_, 0, 1);
    choices->addWidget(days_, 0, 2);
    choices->addWidget(time_, 0, 3);
    choices->addWidget(byDate_, 1, 0);
    choices->addWidget(startDate_, 1, 1, 1, 2);
    choices->addWidget(startTime_, 1, 3);
    // Connected only to byShift_: the two radio buttons share a parent and are exclusive, so
    // checking byDate_ also toggles byShift_ and runs this.
    const auto enableChoice = [this] {
        for (QWidget *shift : std::initializer_list<QWidget *>{direction_, days_, time_})
            shift->setEnabled(byShift_->isChecked());
        startDate_->setEnabled(byDate_->isChecked());
        startTime_->setEnabled(byDate_->isChecked());
    };
    connect(byShift_, &QRadioButton::toggled, this, enableChoice);
    // Switching the box moves the start date between the first frame's date and the shown frame's
    // date.
    connect(fromShown_, &QCheckBox::toggled, this, [this] { showStartDate(); });
    // Run once so that the start date and time begin disabled, byShift_ being checked.
    enableChoice();

    // Made in the dialog, so that the button set as default is the dialog's default.
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QCoreApplication::translate("TapeClockDialog", "&Ok"),
                                         QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    ok->setToolTip(QCoreApplication::translate("TapeClockDialog", "Write the copy with the new dates"));
    QPushButton *cancel = buttons->addButton(QCoreApplication::translate("TapeClockDialog", "&Cancel"),
                                             QDialogButtonBox::RejectRole);
    cancel->setToolTip(QCoreApplication::translate("TapeClockDialog", "Close this window without changing anything"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(choices);
    layout->addWidget(fromShown_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The date the first frame moved has now, which the start date starts from.
void TapeClockDialog::showStartDate()
{
    // The first date is used when the box is off, no frame is shown, or the shown frame has no
    // date.
    const DateTime from = fromShown_->isChecked() && shown_ && shown_->date ? *shown_->date : firstDate_;
    const QDateTime shown = qtDateTimeOf(from);
    startDate_->setDate(shown.date());
    startTime_->setTime(shown.time());
}

TapeClock TapeClockDialog::clock() const
{
    TapeClock clock;
    if (byDate_->isChecked()) {
        clock.startDate = dateTimeOfQt(startDate_->date(), startTime_->time());
    } else {
        // Only whole seconds of the time field count. Example: 2 days and 06:00:00 "earlier by"
        // (index 1) give a shift of -2.25 days.
        const double seconds = static_cast<double>(days_->value()) * kSecondsPerDay + time_->time().msecsSinceStartOfDay() / 1000;
        clock.shiftDays = (direction_->currentIndex() == 1 ? -seconds : seconds) / kSecondsPerDay;
    }
    clock.fromFrame = fromShown_->isChecked() && shown_ ? shown_->frame : 0;
    return clock;
}

std::optional<TapeClock> TapeClockDialog::ask(DateTime firstDate, std::optional<ShownFrame> shown)
{
    // Stored before the box is touched, since unchecking it below fires showStartDate(), which
    // reads these.
    firstDate_ = firstDate;
    shown_ = shown;
    // The box is offered only for a shown frame past the first that has a date: at frame 0,
    // clock() would give fromFrame 0, as with the box off, and without a date the start date could
    // not begin there.
    const bool fromFrame = shown && shown->frame > 0 && shown->date;
    fromShown_->setText(fromFrame ? QCoreApplication::translate("TapeClockDialog",
                                                                "Only from the frame shown (frame %1) on")
                                        .arg(shown->frame)
                                  : QCoreApplication::translate("TapeClockDialog", "Only from the frame shown on"));
    fromShown_->setEnabled(fromFrame);
    // The dialog keeps its state between showings, so a box left checked for another file is
    // cleared here.
    if (!fromFrame)
        fromShown_->setChecked(false);
    // Called even when the box did not change, so that the start date always follows the new file.
    showStartDate();
    days_->setFocus();
    adjustForm(this);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return clock();
}
