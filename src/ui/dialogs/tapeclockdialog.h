// "Set the clock of this tape": the preparation of the command of that name, which asks
// how the dates of a tape filmed with a wrong clock are to move: by a shift, or so that
// the first frame moved carries a given date; every frame, or those from the frame the
// player shows. Owned by its parent window; UI thread only.
#pragma once

#include "base/datetime.h"
#include "commands/work/tapeclock.h"

#include <QDialog>

#include <cstdint>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QRadioButton;
class QSpinBox;
class QTimeEdit;

class TapeClockDialog : public QDialog {
public:
    explicit TapeClockDialog(QWidget *parent = nullptr);

    // The frame the player shows and its date, when it shows one of the file.
    struct ShownFrame {
        int64_t frame = 0;
        std::optional<DateTime> date;
    };

    // Shows the dialog modally for a file whose first frame has firstDate; none when
    // cancelled.
    std::optional<TapeClock> ask(DateTime firstDate, std::optional<ShownFrame> shown);

    // What the dialog asks as it stands.
    TapeClock clock() const;

private:
    void showStartDate();

    QRadioButton *byShift_;
    QComboBox *direction_;
    QSpinBox *days_;
    QTimeEdit *time_;
    QRadioButton *byDate_;
    QDateEdit *startDate_;
    QTimeEdit *startTime_;
    QCheckBox *fromShown_;
    DateTime firstDate_ = 0;
    std::optional<ShownFrame> shown_;
};
