/*
 * Lays out the player's picture area: a time stamp row, a stack showing either the video widget or
 * a message, two inlay position sliders on a 0..1000 scale, and the marked track bar under them.
 * showView picks picture or message and whether the bar and stamp show. showStatus refits the
 * stamp text and moves the bar without emitting. The user's moves of the bar or inlay sliders go
 * out through onTrackSeek and onInlayPosition. The video widget may be lent away and is returned
 * with takeVideoBack.
 */
#include "ui/player/videoarea.h"

#include "ui/taggedtextview.h"
#include "ui/player/markedtrackbar.h"
#include "ui/player/videowidget.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QSlider>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kSliderStep = 100;

QSlider *inlaySlider(Qt::Orientation orientation, QWidget *parent)
{
    auto *slider = new QSlider(orientation, parent);
    // A range of 0..1000 with steps of 100 gives ten steps and eleven ticks.
    slider->setRange(0, 1000);
    slider->setSingleStep(kSliderStep);
    slider->setPageStep(kSliderStep);
    slider->setTickInterval(kSliderStep);
    slider->setTickPosition(orientation == Qt::Horizontal ? QSlider::TicksBelow : QSlider::TicksRight);
    slider->hide();
    return slider;
}

}  // namespace

VideoArea::VideoArea(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, Qt::white);
    setPalette(black);

    stamp_ = new QLabel(this);
    stamp_->setObjectName(QStringLiteral("timeStamp"));
    stamp_->setAlignment(Qt::AlignCenter);
    // Its width follows the area's, never the other way round (see fitTimeStamp).
    stamp_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    stack_ = new QStackedWidget(this);
    video_ = new VideoWidget(stack_);
    message_ = new TaggedTextView(stack_);
    message_->setTextAlignment(Qt::AlignCenter);
    stack_->addWidget(video_);
    stack_->addWidget(message_);
    inlayHorz_ = inlaySlider(Qt::Horizontal, this);
    inlayHorz_->setObjectName(QStringLiteral("incrustHorz"));
    inlayHorz_->setToolTip(QCoreApplication::translate("VideoArea", "Horizontal position of the inlay"));
    inlayVert_ = inlaySlider(Qt::Vertical, this);
    inlayVert_->setObjectName(QStringLiteral("incrustVert"));
    inlayVert_->setToolTip(QCoreApplication::translate("VideoArea", "Vertical position of the inlay"));
    track_ = new MarkedTrackBar(this);
    track_->setObjectName(QStringLiteral("tb"));
    track_->setRange(0, kTrackMaximum);
    // One page is a twentieth of the bar.
    track_->setPageStep(kTrackMaximum / 20);
    track_->setFocusPolicy(Qt::NoFocus);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 4);
    grid->setSpacing(2);
    grid->addWidget(stamp_, 0, 0);
    grid->addWidget(stack_, 1, 0);
    grid->addWidget(inlayVert_, 1, 1);
    grid->addWidget(inlayHorz_, 2, 0);
    grid->addWidget(track_, 3, 0, 1, 2);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);

    // Positions the player shows are set with the signals blocked: a change is the user's.
    connect(track_, &QSlider::sliderPressed, this, [this] { trackHeld_ = true; });
    connect(track_, &QSlider::sliderReleased, this, [this] { trackHeld_ = false; });
    // Every user change is forwarded as it happens, during a drag as well, not only on release.
    connect(track_, &QSlider::valueChanged, this, [this](int value) {
        if (onTrackSeek)
            onTrackSeek(value);
    });
    for (QSlider *slider : {inlayHorz_, inlayVert_}) {
        connect(slider, &QSlider::valueChanged, this, [this] { inlaySliderMoved(); });
    }
    showView({});
}

void VideoArea::showView(const PlayerView &view)
{
    pictureShown_ = view.picture;
    // While the video widget is out of the stack, the current page is left alone; takeVideoBack
    // later picks the page from pictureShown_.
    if (view.picture && stack_->indexOf(video_) >= 0)
        stack_->setCurrentWidget(video_);
    else if (!view.picture)
        stack_->setCurrentWidget(message_);
    if (!view.picture)
        message_->setRichText(view.message);
    trackShown_ = view.trackBar;
    track_->setVisible(trackShown_);
    stamp_->setVisible(trackShown_ && stampShown_);
    // Clearing the parts makes the next showStatus refit the stamp even when its text has not
    // changed.
    if (!trackShown_) {
        stampParts_.clear();
        stamp_->clear();
    }
}

void VideoArea::showStatus(const PlayerStatus &status)
{
    QStringList parts;
    for (const QString &part : {status.positionText, status.datecodeText, status.timecodeText})
        if (!part.isEmpty())
            parts << part;
    // The stamp is measured and refitted only when its parts differ from those shown.
    if (parts != stampParts_) {
        stampParts_ = parts;
        fitTimeStamp();
    }
    // While the user holds the handle, the played position does not pull it back.
    if (!trackHeld_ && !track_->isSliderDown()) {
        const QSignalBlocker quiet(track_);
        track_->setValue(status.trackPosition);
    }
}

void VideoArea::showInlayPosition(int x, int y)
{
    const QSignalBlocker quietH(inlayHorz_);
    const QSignalBlocker quietV(inlayVert_);
    inlayHorz_->setValue(x);
    // A vertical slider's value grows upward, so y is flipped: a y of 200 shows as 800.
    // inlaySliderMoved flips it back.
    inlayVert_->setValue(1000 - y);
}

void VideoArea::setInlaySlidersVisible(bool visible)
{
    inlayHorz_->setVisible(visible);
    inlayVert_->setVisible(visible);
}

void VideoArea::setTimeStampVisible(bool visible)
{
    stampShown_ = visible;
    stamp_->setVisible(trackShown_ && stampShown_);
}

void VideoArea::takeVideoBack()
{
    // While full screen had the picture, the stack showed the message in its place.
    stack_->insertWidget(0, video_);
    // The cast gives both branches of the choice the type QWidget *.
    stack_->setCurrentWidget(pictureShown_ ? static_cast<QWidget *>(video_) : message_);
}

void VideoArea::inlaySliderMoved()
{
    if (onInlayPosition)
        onInlayPosition(inlayHorz_->value(), 1000 - inlayVert_->value());
}

void VideoArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitTimeStamp();
}

void VideoArea::fitTimeStamp()
{
    // The time stamp grows with the area, from 10 points in a small one; in a narrow
    // one it shrinks to 8 points and then puts its parts on lines of their own
    // rather than losing their ends.
    static const QString separator = QStringLiteral("    ");
    // The room is the width less 4 pixels. The starting size is 10 points up to a width of 500,
    // then width / 48: a width of 960 starts at 20 points. The size then drops one point at a
    // time, down to 8, while the one-line text is wider than the room.
    const int room = std::max(1, width() - 4);
    QFont font = stamp_->font();
    int points = width() <= 500 ? 10 : width() / 48;
    font.setPointSize(points);
    const QString oneLine = stampParts_.join(separator);
    while (points > 8 && QFontMetrics(font).horizontalAdvance(oneLine) > room)
        font.setPointSize(--points);
    if (font != stamp_->font())
        stamp_->setFont(font);

    const QFontMetrics metrics(font);
    QStringList lines;
    // Greedy packing: each part joins the line before when that line, the separator and the part
    // still fit; otherwise it starts a line of its own. A part wider than the room still gets a
    // line to itself.
    for (const QString &part : stampParts_) {
        if (!lines.isEmpty() && metrics.horizontalAdvance(lines.last() + separator + part) <= room)
            lines.last() += separator + part;
        else
            lines << part;
    }
    stamp_->setText(lines.join(QLatin1Char('\n')));
}
