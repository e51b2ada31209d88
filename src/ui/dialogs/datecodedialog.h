// "Overwrite a datecode": the preparation of the command of that name, which asks
// for the date and time the first frame is to carry. Owned by its parent window;
// UI thread only.
#pragma once

#include "base/datetime.h"

#include <QDialog>

#include <optional>

class QDateEdit;
class QTimeEdit;

class DatecodeDialog : public QDialog {
public:
    explicit DatecodeDialog(QWidget *parent = nullptr);

    // Shows the dialog modally, starting at the given time (the present time when the
    // command asks); the chosen initial, to the second, or none when cancelled.
    std::optional<DateTime> ask(DateTime initial);

    DateTime start() const;

private:
    QDateEdit *date_;
    QTimeEdit *time_;
};
