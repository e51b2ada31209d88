#include "ui/windowadjustment.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>

QRect fitWindowToScreen(const QRect &frame, const QSize &needed, const QRect &available)
{
    if (available.isEmpty())
        return QRect(frame.topLeft(), frame.size().expandedTo(needed));
    const int width = std::min(std::max(frame.width(), needed.width()), available.width());
    const int height = std::min(std::max(frame.height(), needed.height()), available.height());
    const int left = std::clamp(frame.left(), available.left(), available.left() + available.width() - width);
    const int top = std::clamp(frame.top(), available.top(), available.top() + available.height() - height);
    return QRect(left, top, width, height);
}

QMargins frameMargins(const QWidget &window)
{
    const QRect client = window.geometry();
    const QRect frame = window.frameGeometry();
    QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                     frame.bottom() - client.bottom());
    // Before the window is first framed, a title bar of the style's height and borders of
    // its frame width stand for it, on the platforms that frame windows at all.
    const QString platform = QGuiApplication::platformName();
    if (margins.isNull() && platform != u"offscreen" && platform != u"minimal") {
        const int border = window.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        margins = QMargins(border, window.style()->pixelMetric(QStyle::PM_TitleBarHeight), border, border);
    }
    // At a fractional or double scale the frame's device pixels round to fewer logical
    // ones than they cover: a pixel more on each side.
    const int rounding = static_cast<int>(std::ceil(window.devicePixelRatioF())) - 1;
    return margins + QMargins(rounding, rounding, rounding, rounding);
}

QRect placeOnScreen(const QWidget &window, const QRect &client, QSize minimum)
{
    const QMargins margins = frameMargins(window);
    const QRect frame = client.marginsAdded(margins);
    const QScreen *screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    const QSize needed = window.minimumSizeHint().expandedTo(minimum.isValid() ? minimum : window.minimumSize());
    const QSize frameSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    return fitWindowToScreen(frame, needed + frameSize, available).marginsRemoved(margins);
}

void adjustForm(QWidget *window)
{
    if (!window)
        return;
    window->ensurePolished();
    const QRect fitted = placeOnScreen(*window, window->geometry());
    // Placing a window the user or the program never placed would take it from the
    // window manager, which would then put the client area at the corner, frame above it.
    if (!window->testAttribute(Qt::WA_Moved) && !window->isVisible()) {
        window->resize(fitted.size());
        return;
    }
    window->setGeometry(fitted);
}
