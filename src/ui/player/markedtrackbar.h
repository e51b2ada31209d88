// The player's track bar with the tape's marks along it: damaged frames under the
// groove, recording starts over it. The marks are placed on the bar's scale once per
// file; a paint only draws what was placed. UI thread only.
#pragma once

#include "files/tape/tapemarks.h"

#include <QSlider>

#include <vector>

class MarkedTrackBar final : public QSlider {
public:
    explicit MarkedTrackBar(QWidget *parent = nullptr);

    void setMarks(const TapeMarks &marks);
    void clearMarks();

    // The values of the bar (its scale, not frames) that show damage or a recording start, in order.
    const std::vector<int> &damagedValues() const { return damaged_; }
    const std::vector<int> &recordingValues() const { return recordings_; }
    // Where a value of the bar is drawn, across the widget.
    int xOfValue(int value) const;
    // The strips the marks are drawn in: damage under the groove, recordings over it.
    QRect damageStrip() const;
    QRect recordingStrip() const;

    static QColor damageColor();
    static QColor recordingColor();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect groove() const;

    std::vector<int> damaged_;
    std::vector<int> recordings_;
};
