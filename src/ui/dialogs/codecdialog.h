// "Change the video codec": the preparation of "Change the codec", which asks for the
// four-character code to write into the video header. The dialog keeps its choice
// between uses; the first use starts from the codec of the file on show. Owned by
// its parent window; UI thread only.
#pragma once

#include "formats/avi/codecchoice.h"

#include <QDialog>

#include <optional>

class QButtonGroup;
class QLineEdit;
class QPushButton;

class CodecDialog : public QDialog {
public:
    explicit CodecDialog(QWidget *parent = nullptr);

    // Shows the dialog modally; the code text for the command, or none when aborted.
    std::optional<QString> ask(const QString &displayedCodec);

    // What "OK" gives now; none while the personalized code is blank.
    std::optional<QString> chosenCode() const;

private:
    CodecChoice choice() const;
    void select(CodecChoice choice);
    void updateState();

    QButtonGroup *choices_;
    QLineEdit *personalized_;
    QPushButton *ok_;
    bool preselected_ = false;
};
