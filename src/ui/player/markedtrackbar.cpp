/*
 * Places the tape's damaged frames and recording starts on the slider's own value scale, then
 * draws them as thin bars beside the groove. setMarks turns each frame into a value with
 * valueOfFrame against maximum() as it is then, so the range must be set before the marks are
 * given. paintEvent only turns the stored values into x positions.
 */
#include "ui/player/markedtrackbar.h"

#include <QCoreApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

namespace {

// Room above and below the groove for the marks.
constexpr int kStripHeight = 4;

int valueOfFrame(int64_t frame, int64_t frames, int maximum)
{
    // Integer scaling clamped to 0..maximum, with the product taken in 64 bits. For example, frame
    // 500 of 1000 frames with maximum 10000 gives 5000. A file of no frames puts every mark at 0.
    return frames <= 0 ? 0 : static_cast<int>(std::clamp<int64_t>(frame * maximum / frames, 0, maximum));
}

void addValue(std::vector<int> &values, int value)
{
    // Only a value equal to the last one pushed is dropped, so a run that covers many frames on
    // one value adds it once.
    if (values.empty() || values.back() != value)
        values.push_back(value);
}

}  // namespace

MarkedTrackBar::MarkedTrackBar(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    setMinimumHeight(sizeHint().height() + 2 * kStripHeight);
}

void MarkedTrackBar::setMarks(const TapeMarks &marks)
{
    damaged_.clear();
    recordings_.clear();
    const int top = maximum();
    for (const FrameRun &run : marks.damaged) {
        // A run's last frame is first + frames - 1. Every value between the run's first and last
        // is marked, so a run wider than one value fills its whole span.
        const int last = valueOfFrame(run.first + run.frames - 1, marks.frames, top);
        for (int value = valueOfFrame(run.first, marks.frames, top); value <= last; ++value)
            addValue(damaged_, value);
    }
    for (const int64_t start : marks.recordingStarts)
        addValue(recordings_, valueOfFrame(start, marks.frames, top));
    setToolTip(damaged_.empty() && recordings_.empty()
                   ? QString()
                   : QCoreApplication::translate("MarkedTrackBar", "Red under the bar: damaged frames; yellow over "
                                                                   "it: a new recording starts"));
    update();
}

void MarkedTrackBar::clearMarks()
{
    // Empty marks clear both lists, remove the tooltip and repaint.
    setMarks({});
}

QRect MarkedTrackBar::groove() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
}

int MarkedTrackBar::xOfValue(int value) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const QRect line = groove();
    // The handle's centre travels over the groove less one handle width, and the span is at least
    // 1. For example, a groove at x 0 of width 200 with a handle of 20 puts the maximum at 0 + 10
    // + 180 = 190.
    const int span = std::max(1, line.width() - handle.width());
    return line.x() + handle.width() / 2 + QStyle::sliderPositionFromValue(minimum(), maximum(), value, span);
}

QRect MarkedTrackBar::damageStrip() const
{
    const QRect line = groove();
    // The strip goes just under the groove but is pulled up so that it stays inside the widget.
    return {0, std::min(line.bottom() + 1, height() - kStripHeight), width(), kStripHeight};
}

QRect MarkedTrackBar::recordingStrip() const
{
    const QRect line = groove();
    return {0, std::max(0, line.top() - kStripHeight), width(), kStripHeight};
}

QColor MarkedTrackBar::damageColor()
{
    return {230, 30, 30};
}

QColor MarkedTrackBar::recordingColor()
{
    return {240, 200, 0};
}

void MarkedTrackBar::paintEvent(QPaintEvent *event)
{
    QSlider::paintEvent(event);
    if (damaged_.empty() && recordings_.empty())
        return;
    QPainter painter(this);
    // Each mark is 2 pixels wide, starting one pixel left of its x.
    const auto draw = [&](const std::vector<int> &values, QRect strip, QColor color) {
        for (const int value : values)
            painter.fillRect(QRect(xOfValue(value) - 1, strip.top(), 2, strip.height()), color);
    };
    draw(damaged_, damageStrip(), damageColor());
    draw(recordings_, recordingStrip(), recordingColor());
}
