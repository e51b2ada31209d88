// The common adjustment every window of the program gets when it is made: the
// desktop's own font and scale are kept (Qt lays windows out in device-independent
// pixels, so a window designed at 96 dpi keeps its proportions at any scale), and
// the window is made large enough for what its layout needs with that font, yet no
// larger than the screen it opens on, and wholly on it. UI thread only.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// The window's frame grown to the size its layout needs, then shrunk and moved to
// fit in the available area of the screen. Pure; sizes in device-independent pixels.
QRect fitWindowToScreen(const QRect &frame, const QSize &needed, const QRect &available);

// Applies fitWindowToScreen to a top-level window, on the screen it is on.
void adjustForm(QWidget *window);
