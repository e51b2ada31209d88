// "Split in scenes": the preparation of "Create a scn file with fixed durations",
// which asks for the length of the scenes in seconds. Owned by its parent window;
// UI thread only.
#pragma once

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;

class IntervalDialog : public QDialog {
public:
    explicit IntervalDialog(QWidget *parent = nullptr);

    // Shows the dialog modally with the last interval; the new interval, above 0, or
    // none when aborted.
    std::optional<int> ask(int lastInterval);

    // What "Apply" gives now: the field as a whole number above 0, else none.
    std::optional<int> chosenInterval() const;

private:
    QLineEdit *seconds_;
    QPushButton *apply_;
};
