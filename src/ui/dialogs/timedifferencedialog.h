// "Fix a time difference": the preparation of "Fix a time difference" and of "Add a
// time difference", which asks by how much the recorded dates are to be shifted.
// In the simple mode the user gives whole hours; in the advanced mode the new date
// and time, from which the difference to the recorded one follows. While the dialog
// is open the player's inlay shows the shifted date (onPreview). Owned by its
// parent window; UI thread only.
#pragma once

#include "base/datetime.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QSpinBox;
class QTimeEdit;

class TimeDifferenceDialog : public QDialog {
public:
    explicit TimeDifferenceDialog(QWidget *parent = nullptr);

    // Called with each new difference, and with the one shown before when the dialog is
    // cancelled, so that the player's inlay shows the date the user is choosing.
    std::function<void(double days)> onPreview;

    // Shows the dialog modally. datecode: the recording date of the file on show, 0
    // without one (the present time is then the reference); shownDifference: the
    // difference that file is shown with (days). advanced is the mode the dialog opens
    // in and, afterwards, the mode the user left it in. The difference in days, rounded
    // to whole seconds, or none when cancelled.
    std::optional<double> ask(DateTime datecode, double shownDifference, bool &advanced);

    double difference() const { return difference_; }

private:
    void recompute();
    void redisplay();
    void showMode();

    DateTime reference_ = 0;
    DateTime newTime_ = 0;
    double difference_ = 0;
    bool redisplaying_ = false;

    QLabel *referenceLabel_;
    QCheckBox *advanced_;
    QGroupBox *simple_;
    QSpinBox *hours_;
    QGroupBox *newDate_;
    QDateEdit *date_;
    QTimeEdit *time_;
    QLabel *result_;
    QLabel *newTimeLabel_;
};
