// A one-line label for a value that may be wider than its place: it is drawn shortened
// at its end with "…" and shown whole in its hint; text() stays the whole value.
#pragma once

#include <QLabel>

class ElidingLabel : public QLabel {
public:
    explicit ElidingLabel(QWidget *parent = nullptr);

    // The text as drawn at the label's present width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
};
