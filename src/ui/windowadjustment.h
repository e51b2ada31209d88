// The common adjustment every window of the program gets when it is made: the
// desktop's own font and scale are kept (Qt lays windows out in device-independent
// pixels, so a window designed at 96 dpi keeps its proportions at any scale), and
// the window is made large enough for what its layout needs with that font, yet no
// larger than the screen it opens on, and wholly on it, title bar included. UI thread only.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// The window's frame grown to the size its layout needs, then shrunk and moved to
// fit in the available area of the screen. Pure; sizes in device-independent pixels.
QRect fitWindowToScreen(const QRect &frame, const QSize &needed, const QRect &available);

// The window manager's frame around the window's client area; before the window is framed,
// an estimate of its title bar.
QMargins frameMargins(const QWidget &window);

// A client area of the window, given the window's frame, fitted to the screen that holds
// it: the place adjustForm gives, for a rectangle the window does not have yet. The window
// is given at least its minimum size, or the one it is about to take.
QRect placeOnScreen(const QWidget &window, const QRect &client, QSize minimum = QSize());

// Applies fitWindowToScreen to a top-level window's frame, on the screen that holds its
// centre (the primary one when none does). A window that was never placed keeps no place
// of ours: it only gets its size, and the window manager places it as it places a new
// window (a dialog over its parent), title bar on screen. A placed one keeps its frame on
// the screen and is placed by its client area (setGeometry), the one place Qt gives the
// window manager exactly whether or not it knows the frame's size yet.
void adjustForm(QWidget *window);
