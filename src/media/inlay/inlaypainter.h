// The inlay as the inlay filter draws it: when the two lines of a frame show
// (always, once, or for a while after each new scene or day), where they sit on
// the picture, and the lines themselves in the settings' font with their outline,
// laid over a picture in the sample layout (24-bit bottom-up blue-green-red rows,
// padded to 4 bytes). The inlay filter draws its stream with one; a reader of
// single frames draws a frame exactly as the filter would with another.
//
// A plain object with no lock: one thread at a time (the inlay filter guards
// its own with its mutex).
#pragma once

#include "base/datetime.h"
#include "formats/bytes.h"
#include "formats/dv/dvframeinfo.h"
#include "media/inlay/inlaysettings.h"
#include "media/inlay/inlaydrawing.h"
#include "media/graph/mediatime.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>

class InlayPainter {
public:
    // Lines shown permanently, in bold Arial 21 pixels high, at the filter's default position.
    InlayPainter();

    void setSettings(const InlayRecord &rec);
    void setTextAlignment(InlayAlignment code);
    void setTimeDifference(double days);
    // The timed display starts again.
    void setWhen(InlayWhen code);
    // x and y are clamped to 0..1000.
    void setPosition(int x, int y, InlayAlignment code);
    void setEnabled(bool flag) { enabled_ = flag; }

    // A stream of pictures of that size starts; frameTime (100 ns, 0 when unknown)
    // turns the display duration into frames. The timed display starts again.
    void start(int width, int height, MediaTime frameTime);
    // The next frame of the stream: counts the timed display down (or starts it
    // again on a new scene or day) and lays the frame's lines out when they show.
    // The part of the picture they cover; empty when nothing is drawn.
    QRect nextFrame(const FrameInfo &info);
    // Lays the lines of the last frame, when they showed, over a picture of the size started.
    void paintBottomUp(MutableByteSpan picture) const;

    bool enabled() const { return enabled_; }
    const InlayRecord &settings() const { return settings_; }
    const QString &line1() const { return line1_; }
    const QString &line2() const { return line2_; }
    const QFont &font() const { return font_; }
    int32_t durationFrames() const { return durationFrames_; }
    int32_t countdown() const { return countdown_; }

private:
    void updateDurationFrames();
    void applyFont();
    QRect layOutLines(const FrameInfo &info);

    bool enabled_ = true;
    InlayRecord settings_;
    QFont font_;
    QColor fontColour_ = Qt::white;
    int32_t durationFrames_ = 125;
    MediaTime frameTime_ = 0;
    int posX_ = 900;
    int posY_ = 900;
    InlayAlignment alignment_ = InlayAlignment::kRight;
    int width_ = 0;
    int height_ = 0;
    int32_t countdown_ = 0;  // frames the inlay still stays in the timed modes
    DateTime lastDatecode_ = 0;
    bool shown_ = false;  // the last frame showed its lines
    QString line1_;
    QString line2_;
    // The two lines as last drawn, outline included, on a transparent picture turned
    // upside down like the sample's rows: the text changes once a second at most, so
    // each frame only lays it over. Its top-left corner in the picture (top-down), and
    // what it was drawn from:
    QImage linesImage_;
    QPoint linesOrigin_;
    InlayLines drawnLines_;
    InlayStyle drawnStyle_;
    QSize drawnSize_;
};
