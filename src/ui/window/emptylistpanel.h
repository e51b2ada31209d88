// What the window shows while the list is empty: how to bring files in and where to
// find the commands, as a tagged text. Owned by the main window; UI thread only.
#pragma once

#include <QFrame>

class TLinkEdit;

class TEmptyListPanel final : public QFrame {
public:
    explicit TEmptyListPanel(QWidget *parent = nullptr);

    TLinkEdit &Text() const { return *text_; }

private:
    TLinkEdit *text_;
};
