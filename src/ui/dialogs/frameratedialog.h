// "Fix the video framerate": the preparation of the command of that name, which asks
// for the frame rate to write into the video stream header. The dialog keeps its
// choice between uses; the first use starts from the frame rate of the file on show.
// Owned by its parent window; UI thread only.
#pragma once

#include "formats/avi/frameratechoice.h"

#include <QDialog>

#include <optional>

class QButtonGroup;
class QLineEdit;
class QPushButton;

class FrameRateDialog : public QDialog {
public:
    explicit FrameRateDialog(QWidget *parent = nullptr);

    // Shows the dialog modally; the rate as the command's parameter text (the user's
    // number format), or none when aborted. displayedFps is 0 without a file on show.
    std::optional<QString> ask(double displayedFps);

    // What "OK" gives now; none while the personalized rate is no number, or one the
    // header cannot hold.
    std::optional<double> chosenRate() const;

private:
    FrameRateChoice choice() const;
    void select(FrameRateChoice choice);
    void updateState();

    QButtonGroup *choices_;
    QLineEdit *personalized_;
    QPushButton *ok_;
    bool preselected_ = false;
};
