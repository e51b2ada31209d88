/*
 * Asks for the shift of a file's recorded date, either in whole hours or as a new date and time,
 * and returns it in days. Every edit goes through recompute(). It derives the rounded difference
 * from the mode shown, fills the result labels, reports the difference through onPreview, and
 * writes the new time back into the date and time editors via redisplay(). The redisplaying_ flag
 * keeps the editors' own change signals from re-entering recompute() while the code sets them.
 */
#include "ui/dialogs/timedifferencedialog.h"

#include "base/datetimeformat.h"
#include "base/localtime.h"
#include "commands/work/timedifference.h"
#include "ui/windowadjustment.h"
#include "ui/dialogs/dialogvalues.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const QString kShownFormat = QStringLiteral("ddddd tt");
// The simple mode spans -23 to 23 hours; larger shifts are given as a date in the advanced mode.
constexpr int kMaxSimpleHours = 23;

}  // namespace

TimeDifferenceDialog::TimeDifferenceDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QCoreApplication::translate("TimeDifferenceDialog", "Fix a time difference"));

    referenceLabel_ = new QLabel;

    advanced_ = new QCheckBox(QCoreApplication::translate("TimeDifferenceDialog", "&Advanced"));
    advanced_->setToolTip(QCoreApplication::translate("TimeDifferenceDialog",
                                                      "Give the new date and time instead of a number of hours"));

    simple_ = new QGroupBox(QCoreApplication::translate("TimeDifferenceDialog", "Time difference"));
    hours_ = new QSpinBox;
    hours_->setRange(-kMaxSimpleHours, kMaxSimpleHours);
    hours_->setSuffix(QCoreApplication::translate("TimeDifferenceDialog", " h"));
    auto *simpleLayout = new QFormLayout(simple_);
    auto *hoursLabel = new QLabel(QCoreApplication::translate("TimeDifferenceDialog", "&Hours to add:"));
    hoursLabel->setBuddy(hours_);
    simpleLayout->addRow(hoursLabel, hours_);

    newDate_ = new QGroupBox(QCoreApplication::translate("TimeDifferenceDialog", "New date"));
    date_ = new QDateEdit;
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(dateEditFormat());
    time_ = new QTimeEdit;
    time_->setDisplayFormat(kTimeEditFormat);
    auto *newDateLayout = new QFormLayout(newDate_);
    auto *dateLabel = new QLabel(QCoreApplication::translate("TimeDifferenceDialog", "&Date:"));
    dateLabel->setBuddy(date_);
    auto *timeLabel = new QLabel(QCoreApplication::translate("TimeDifferenceDialog", "&Time:"));
    timeLabel->setBuddy(time_);
    newDateLayout->addRow(dateLabel, date_);
    newDateLayout->addRow(timeLabel, time_);

    result_ = new QLabel;
    result_->setToolTip(
        QCoreApplication::translate("TimeDifferenceDialog", "Difference between fixed time and original time"));
    QFont bold = result_->font();
    bold.setBold(true);
    result_->setFont(bold);
    newTimeLabel_ = new QLabel;
    auto *resultLayout = new QFormLayout;
    resultLayout->addRow(QCoreApplication::translate("TimeDifferenceDialog", "Difference:"), result_);
    resultLayout->addRow(QCoreApplication::translate("TimeDifferenceDialog", "New datecode:"), newTimeLabel_);

    // Made in the dialog, so that the button set as default is the dialog's default.
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *zero = buttons->addButton(QCoreApplication::translate("TimeDifferenceDialog", "&Reset to zero"),
                                           QDialogButtonBox::ResetRole);
    QPushButton *ok = buttons->addButton(QCoreApplication::translate("TimeDifferenceDialog", "&Ok"),
                                         QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    buttons->addButton(QCoreApplication::translate("TimeDifferenceDialog", "&Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Resets both modes. The hours are zeroed under the flag, so that recompute() does not run
    // half-way. The editors go back to the reference date, and recompute() then finds a zero
    // difference whichever mode is shown.
    connect(zero, &QPushButton::clicked, this, [this] {
        redisplaying_ = true;
        hours_->setValue(0);
        redisplaying_ = false;
        newTime_ = reference_;
        redisplay();
        recompute();
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(referenceLabel_);
    layout->addWidget(advanced_);
    layout->addWidget(simple_);
    layout->addWidget(newDate_);
    layout->addLayout(resultLayout);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Switching recomputes from the controls now shown. The editors already hold the current new
    // time, so going from simple to advanced keeps the difference. redisplay() never rewrites the
    // hours, so going from advanced to simple falls back to the hours box's value.
    connect(advanced_, &QCheckBox::toggled, this, [this] {
        showMode();
        recompute();
    });
    connect(hours_, &QSpinBox::valueChanged, this, [this] { recompute(); });
    connect(date_, &QDateEdit::dateChanged, this, [this] { recompute(); });
    connect(time_, &QTimeEdit::timeChanged, this, [this] { recompute(); });
    showMode();
}

void TimeDifferenceDialog::showMode()
{
    simple_->setVisible(!advanced_->isChecked());
    newDate_->setVisible(advanced_->isChecked());
}

void TimeDifferenceDialog::recompute()
{
    // Set while the code itself fills the controls; their signals then change nothing.
    if (redisplaying_)
        return;
    double difference = 0;
    // Advanced: the edited date minus the reference, in days. Simple: 5 hours give 5 / 24 ≈ 0.2083
    // days.
    if (advanced_->isChecked())
        difference = dateTimeOfQt(date_->date(), time_->time()) - reference_;
    else
        difference = hours_->value() / 24.0;
    // Rounded once here, so the labels, the preview and the returned value all use the same
    // figure.
    difference_ = roundedTimeDifference(difference);
    newTime_ = reference_ + difference_;
    result_->setText(timeDifferenceText(difference_));
    newTimeLabel_->setText(formatDateTime(kShownFormat, newTime_));
    if (onPreview)
        onPreview(difference_);
    // Keeps the editors on the new time even in the simple mode, so that the advanced mode opens
    // on the date the hours give.
    redisplay();
}

void TimeDifferenceDialog::redisplay()
{
    redisplaying_ = true;
    const QDateTime shown = qtDateTimeOf(newTime_);
    date_->setDate(shown.date());
    time_->setTime(shown.time());
    redisplaying_ = false;
}

std::optional<double> TimeDifferenceDialog::ask(DateTime datecode, double shownDifference, bool &advanced)
{
    // A datecode of 0 or less counts as no recording date, and the present time is then the
    // reference.
    const bool recorded = datecode > 0;
    reference_ = recorded ? datecode : currentDateTime();
    newTime_ = reference_ + shownDifference;
    referenceLabel_->setText((recorded ? QCoreApplication::translate("TimeDifferenceDialog", "Recorded datecode: %1")
                                       : QCoreApplication::translate("TimeDifferenceDialog", "Present time: %1"))
                                 .arg(formatDateTime(kShownFormat, reference_)));
    // Under the flag, so that setting the mode box and the hours does not recompute before the
    // editors hold the new time.
    redisplaying_ = true;
    advanced_->setChecked(advanced);
    // Whole hours of the difference, so that a shift across midnight keeps its sign.
    hours_->setValue(std::clamp(static_cast<int>(std::lround(shownDifference * 24)), -kMaxSimpleHours,
                                kMaxSimpleHours));
    redisplaying_ = false;
    showMode();
    redisplay();
    // Example: a shown difference of -0.25 days opens as -6 h. One of 2 days (48 h) is clamped to
    // 23 h, and in the simple mode this recompute then makes the difference 23 hours.
    recompute();
    (advanced ? static_cast<QWidget *>(date_) : hours_)->setFocus();
    adjustForm(this);
    const bool accepted = exec() == QDialog::Accepted;
    // The mode is handed back whether the dialog was accepted or cancelled.
    advanced = advanced_->isChecked();
    if (!accepted) {
        // Cancelling puts the preview back to the difference the file was shown with.
        if (onPreview)
            onPreview(shownDifference);
        return std::nullopt;
    }
    return difference_;
}
