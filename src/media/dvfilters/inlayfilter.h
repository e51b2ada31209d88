// InlayFilter: the date inlay filter. It draws one or two lines of text (the
// datecode in two formats, the timecode or a personal text) over each decoded
// picture, from the frame information that the datecode scene detector of the same
// graph published for the frame it passed last; it shows the lines always, once,
// or for a while after each new scene or day. It keeps the last picture drawn,
// deinterlaced, for the clipboard and the scene thumbnails. It learns which part
// of the pictures it draws on (usedArea), so a DV decoder before it may decode
// only that part; a picture decoded for less than it needs is decoded whole again.
//
// The owner (a data module) creates it with the detector, which must outlive it.
// Transform and startStreaming run on the graph's streaming thread; the settings
// and still operations on the window thread, also while the graph runs: one lock
// guards the settings and the pictures for the whole of a frame and of each
// operation. The frame-drawn sign is set on the streaming thread and read on any.
#pragma once

#include "media/dvfilters/datecodescenes.h"
#include "media/codecs/dvframedecoder.h"
#include "media/inlay/inlaysettings.h"
#include "media/inlay/inlaypainter.h"
#include "media/graph/transformfilter.h"
#include "media/picture/usedpicturearea.h"

#include <QFont>
#include <QImage>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

class InlayFilter final : public TransformFilter {
public:
    static constexpr const char *kConversionGraphName = "dv_Superposer";
    static constexpr const char *kPlaybackGraphName = "superposer";

    explicit InlayFilter(const SceneDetectCore &sceneDetector);

    // Settings operations (any thread).
    void setInlaySettings(const InlayRecord &rec);
    void setTextAlignment(InlayAlignment code);
    void setTimeDifference(double days);
    void setWhen(InlayWhen code);
    // x and y are clamped to 0..1000.
    void setPosition(int x, int y, InlayAlignment code);
    void setEnabled(bool flag);
    // Deliver the deinterlaced picture instead of the picture as drawn.
    void setDeinterlace(bool flag);
    // Keep each picture drawn for drawStill and deinterlaceStill (on until set); a
    // conversion, which never shows the still, saves a copy of every picture.
    void setKeepsStill(bool flag);

    // Whether a frame has been drawn since the run started, the last seek, or the owner
    // last cleared the sign; the first one after is decoded whole.
    bool frameDrawn() const { return frameDrawn_.load(); }
    void clearFrameDrawn() { frameDrawn_.store(false); }
    // Called on the streaming thread when a frame sets the sign; given before the graph runs.
    void setFrameDrawnHandler(std::function<void()> handler) { frameDrawnHandler_ = std::move(handler); }

    // The part of the pictures drawn on this run, with a margin for lines that grow.
    const UsedPictureArea &usedArea() const { return usedArea_; }

    // Stretches the kept picture onto the whole of bitmap (any format QPainter draws on).
    void drawStill(QImage &bitmap);
    // Deinterlaces the last picture drawn into the kept one first.
    void deinterlaceStill(QImage &bitmap);

    // The lines of the last frame drawn, the font they are drawn in and the counters.
    QString line1() const;
    QString line2() const;
    QFont font() const;
    int32_t durationFrames() const;
    int32_t countdown() const;
    int32_t frameCount() const;

protected:
    bool checkInputType(const MediaType &type) const override;
    std::optional<MediaType> getMediaType(int position) const override;
    StreamResult startStreaming() override;
    StreamResult transform(const MediaSample &input, MediaSample &output) override;
    void flush() override;

private:
    StreamResult inlay(const MediaSample &input, MediaSample &output);
    void keepStill();

    const SceneDetectCore &sceneDetector_;
    std::atomic<bool> frameDrawn_{false};
    std::function<void()> frameDrawnHandler_;
    mutable std::mutex mutex_;  // guards everything below
    int32_t frameCount_ = 0;    // frames passed since streaming started
    bool keepsStill_ = true;
    InlayPainter painter_;
    QImage frameBitmap_;        // the last picture drawn, when kept
    QImage stillBitmap_;        // the kept picture, deinterlaced
    QImage combMask_;
    QImage keepMask_;
    bool deinterlace_ = false;
    int width_ = 0;
    int height_ = 0;
    UsedPictureArea usedArea_;
    DvFrameDecoder wholeDecoder_;
};
