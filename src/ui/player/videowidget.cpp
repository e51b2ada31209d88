/*
 * Takes pictures from the player on any thread and draws them on the UI thread. present and clear
 * queue each picture or null with its hand-over time under mutex_, then ask for one queued
 * repaint. paintEvent calls takePending, which moves every picture older than delay_ into shown_
 * and sets a timer for the next one still held back. Drawn buffers go to spare_ so present can
 * refill them. pictureRect places the picture, and the mouse handlers use it to report points in
 * thousandths.
 */
#include "ui/player/videowidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// BGR888 rows to RGB32 rows, the format the painter scales fastest, into a
// picture of the same size that the caller reuses.
void convertToRgb32(const QImage &from, QImage &to)
{
    // The target keeps its buffer while size and format match, so a steady stream of pictures
    // allocates nothing new.
    if (to.size() != from.size() || to.format() != QImage::Format_RGB32)
        to = QImage(from.size(), QImage::Format_RGB32);
    for (int y = 0; y < from.height(); ++y) {
        const uchar *in = from.constScanLine(y);
        auto *out = reinterpret_cast<QRgb *>(to.scanLine(y));
        // Each source pixel is three bytes in B, G, R order, so the input moves by 3 per pixel and
        // the channels are swapped into qRgb.
        for (int x = 0; x < from.width(); ++x, in += 3)
            out[x] = qRgb(in[2], in[1], in[0]);
    }
}

}  // namespace

VideoWidget::VideoWidget(QWidget *parent) : QWidget(parent)
{
    // paintEvent fills the whole rectangle black itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(160, 90);
}

void VideoWidget::present(const QImage &picture)
{
    {
        std::lock_guard lock(mutex_);
        // A few pictures wait at most; past that the oldest is given up.
        constexpr size_t kMaxWaiting = 12;
        QImage buffer;
        // With 12 pictures waiting, the oldest is dropped and its buffer is reused for the new
        // one.
        if (pending_.size() >= kMaxWaiting) {
            buffer = std::move(pending_.front().picture);
            pending_.pop_front();
        } else if (!spare_.empty()) {
            buffer = std::move(spare_.back());
            spare_.pop_back();
        }
        // Any format other than RGB32 and BGR888 is turned into BGR888 first, then goes through
        // the same conversion.
        if (picture.format() == QImage::Format_RGB32)
            buffer = picture.copy();
        else
            convertToRgb32(picture.format() == QImage::Format_BGR888 ? picture
                                                                     : picture.convertToFormat(QImage::Format_BGR888),
                           buffer);
        // The time stamp is taken here, so the delay runs from the hand-over and not from the
        // paint.
        pending_.push_back({std::move(buffer), Clock::now()});
    }
    queueUpdate();
}

void VideoWidget::clear()
{
    {
        std::lock_guard lock(mutex_);
        pending_.clear();
        // A null entry goes through the same delay as a picture, so the clear shows only after the
        // pictures queued before it.
        pending_.push_back({QImage(), Clock::now()});
    }
    queueUpdate();
}

void VideoWidget::queueUpdate()
{
    // One update waits at a time; it shows whatever picture is due by then.
    if (!updateQueued_.exchange(true))
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The flag is reset before update(), so a picture presented after this point
                // queues a new update.
                updateQueued_ = false;
                update();
            },
            Qt::QueuedConnection);
}

void VideoWidget::takePending()
{
    std::optional<Clock::duration> untilNext;
    {
        std::lock_guard lock(mutex_);
        const Clock::time_point due = Clock::now() - delay_;
        // Takes every picture that is due, so only the newest of them reaches shown_.
        while (!pending_.empty() && pending_.front().presented <= due) {
            if (!shown_.isNull())
                spare_.push_back(std::move(shown_));
            shown_ = std::move(pending_.front().picture);
            pending_.pop_front();
        }
        if (!pending_.empty())
            untilNext = pending_.front().presented - due;
    }
    // A picture still held back is drawn once its time has come.
    if (untilNext && !delayedUpdate_) {
        delayedUpdate_ = true;
        // Rounded up: a timer that fired even 1 microsecond early would find the picture still not
        // due.
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*untilNext);
        QTimer::singleShot(wait, this, [this] {
            delayedUpdate_ = false;
            update();
        });
    }
}

void VideoWidget::setDelay(std::chrono::milliseconds delay)
{
    if (delay == delay_)
        return;
    delay_ = delay;
    // Repaints so takePending checks the queue again under the new delay; a delay of 0 releases
    // every held picture at once.
    update();
}

void VideoWidget::setDisplayAspect(double aspect)
{
    if (aspect == aspect_)
        return;
    aspect_ = aspect;
    update();
}

QImage VideoWidget::picture() const
{
    std::lock_guard lock(mutex_);
    return pending_.empty() ? shown_ : pending_.back().picture.copy();
}

QRectF VideoWidget::pictureRect() const
{
    QSize stored;
    {
        std::lock_guard lock(mutex_);
        stored = (pending_.empty() ? shown_ : pending_.back().picture).size();
    }
    // Example: 800x600 at ratio 1 with aspect 16/9 gives w 800, h 450, x 0, y 75. At ratio 1.5 h
    // is 675 of 900, so y is 112 device pixels.
    const double aspect = aspect_ > 0 ? aspect_
                          : stored.height() > 0 ? static_cast<double>(stored.width()) / stored.height()
                                                : 4.0 / 3.0;
    // Whole device pixels, so the borders are sharp at any scale.
    const double ratio = devicePixelRatioF();
    const long width = std::lround(this->width() * ratio);
    const long height = std::lround(this->height() * ratio);
    long w = width;
    long h = std::lround(width / aspect);
    if (h > height) {
        h = height;
        w = std::lround(height * aspect);
    }
    const long x = (width - w) / 2;
    const long y = (height - h) / 2;
    return QRectF(x / ratio, y / ratio, w / ratio, h / ratio);
}

QSize VideoWidget::sizeHint() const
{
    return QSize(480, 360);
}

void VideoWidget::paintEvent(QPaintEvent *)
{
    takePending();
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (shown_.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(pictureRect(), shown_);
}

QPoint VideoWidget::thousandths(const QPointF &point) const
{
    const QRectF picture = pictureRect();
    // An empty rectangle gives (0, 0) and avoids a division by zero.
    if (picture.isEmpty())
        return {};
    const auto scale = [](double offset, double size) {
        // Example: a picture 800 wide at x 0 and a point at 400 gives 500; a point left of the
        // picture gives a negative value, which is clamped to 0.
        return std::clamp(static_cast<int>(offset * 1000 / size), 0, 1000);
    };
    return QPoint(scale(point.x() - picture.x(), picture.width()), scale(point.y() - picture.y(), picture.height()));
}

void VideoWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && onMouse)
        onMouse(MouseStep::Press, thousandths(event->position()));
}

void VideoWidget::mouseMoveEvent(QMouseEvent *event)
{
    // button() is NoButton during a move, so the held buttons are checked instead.
    if ((event->buttons() & Qt::LeftButton) && onMouse)
        onMouse(MouseStep::Move, thousandths(event->position()));
}

void VideoWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && onMouse)
        onMouse(MouseStep::Release, thousandths(event->position()));
}
