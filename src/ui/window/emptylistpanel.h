// What the window shows while the list is empty: how to bring files in and where to
// find the commands, as a tagged text. Owned by the main window; UI thread only.
#pragma once

#include <QFrame>

class TaggedTextView;

class EmptyListPanel final : public QFrame {
public:
    explicit EmptyListPanel(QWidget *parent = nullptr);

    TaggedTextView &text() const { return *text_; }

private:
    TaggedTextView *text_;
};
