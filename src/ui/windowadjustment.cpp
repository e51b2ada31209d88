#include "ui/windowadjustment.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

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

void adjustForm(QWidget *window)
{
    if (!window)
        return;
    window->ensurePolished();
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    const QSize needed = window->minimumSizeHint().expandedTo(window->minimumSize());
    const QRect fitted = fitWindowToScreen(window->geometry(), needed, available);
    window->setGeometry(fitted);
}
