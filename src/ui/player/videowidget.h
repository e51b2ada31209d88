// The player's picture on the desktop: a PlayerVideoOutput that shows each picture
// presented, at its display shape (4:3, 16:9 or the stored picture's own), scaled
// smoothly into the widget between black borders that fall on whole device pixels,
// drawn at the screen's own resolution. The streaming thread hands the latest
// picture over under a short lock and queues at most one update; it never waits
// for the window. While the video plays, each picture may be held back for the
// time its sound takes to be heard (setDelay), so that the two meet. Presses and
// moves of the mouse over the picture are told in thousandths of its width and
// height.
// Owned by the video area; the player that presents on it must stop before it goes.
// Present and Clear on any thread, the rest on the UI thread.
#pragma once

#include "media/player/playeroutputs.h"

#include <QImage>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

class VideoWidget final : public QWidget, public PlayerVideoOutput {
public:
    explicit VideoWidget(QWidget *parent = nullptr);

    void present(const QImage &picture) override;
    void clear() override;

    // How long after it is presented a picture is shown; 0 (a still, a step, a seek)
    // shows the latest at once.
    void setDelay(std::chrono::milliseconds delay);
    std::chrono::milliseconds delay() const { return delay_; }

    // Display width over height; 0 shows the picture at its stored shape.
    void setDisplayAspect(double aspect);
    double displayAspect() const { return aspect_; }
    // The last picture handed over (Format_RGB32), null when there is none.
    QImage picture() const;
    // Where the picture is drawn, in the widget's coordinates.
    QRectF pictureRect() const;

    enum class MouseStep { Press, Move, Release };
    // x and y in thousandths of the picture, clamped to it.
    std::function<void(MouseStep step, QPoint thousandths)> onMouse;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void queueUpdate();
    void takePending();
    QPoint thousandths(const QPointF &point) const;

    using Clock = std::chrono::steady_clock;
    struct Pending {
        QImage picture;  // null: no picture any more
        Clock::time_point presented;
    };

    mutable std::mutex mutex_;  // guards pending_ and spare_
    std::deque<Pending> pending_;  // oldest first
    std::vector<QImage> spare_;    // buffers shown before, filled again by Present
    std::atomic<bool> updateQueued_{false};

    QImage shown_;  // UI thread
    std::chrono::milliseconds delay_{0};
    bool delayedUpdate_ = false;
    double aspect_ = 4.0 / 3.0;
};
