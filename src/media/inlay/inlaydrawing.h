// How the inlay is drawn, shared by the inlay filter and the export for sharing:
// the font a record asks for at a picture width, the timed modes' countdown from
// frame to frame, and the two lines drawn where the position and the alignment put
// them. Pure functions over values; any thread (a QFont and a QImage belong to the
// thread that made them until handed on).
#pragma once

#include "base/datetime.h"
#include "formats/dv/dvframeinfo.h"
#include "media/inlay/inlaysettings.h"
#include "media/inlay/inlaylines.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QSize>

#include <cstdint>

constexpr int kInlayReferenceWidth = 720;   // the picture width the default font size is for
constexpr int kInlayDefaultFontHeight = 21;  // pixels, at that width

// The record's font: its own size in points on a 96-dpi screen, or, with autoSize
// and a known picture width, 21 pixels for every 720 of width. Drawn without
// anti-aliasing, so the outline stays solid and a burnt-in text compresses cleanly.
QFont inlayFont(const InlayRecord &settings, int pictureWidth);

// One frame of the timed modes. The countdown drops by one a frame; in "each new
// scene" a datecode more than 2 s after the last one, or before it, starts it again at
// durationFrames, and in "each new day" a change of day does. The lines show while it
// is above 0 (or always, permanently).
void advanceInlayCountdown(InlayWhen when, int32_t durationFrames, const FrameInfo &info, int32_t &countdown,
                           DateTime &lastDatecode);

// Where the two lines go and how they look.
struct InlayStyle {
    QFont font;
    QColor colour = Qt::white;
    int32_t borderSize = 2;  // black outline, pixels
    int posX = 900;          // thousandths of the width and height: the bottom of the block
    int posY = 900;
    InlayAlignment alignment = InlayAlignment::kRight;
    bool operator==(const InlayStyle &) const = default;
};

// The two lines drawn for a picture of this size: a transparent picture, top row
// first, cut to what the text covers, and where its top-left corner lies in the
// picture. A null image when nothing is drawn (empty lines, an unknown alignment).
struct InlayDrawing {
    QImage image;  // premultiplied ARGB
    QPoint origin;
};
InlayDrawing drawInlayLines(const InlayLines &lines, const InlayStyle &style, QSize picture);
