// The inlay burnt into an export's pictures, as "Inlay in the video" draws it: the
// same lines, font, outline, position, alignment and timing, drawn with the inlay's
// own drawing code and laid over the decoded YUV picture before it is deinterlaced.
// Owned by the export's video stage; one thread.
#pragma once

#include "media/dvfilters/datecodescenes.h"
#include "media/inlay/inlaysettings.h"
#include "media/inlay/inlaydrawing.h"

#include <cstdint>

struct AVFrame;

class ShareInlay {
public:
    // For pictures of width × height pixels at frameTime (100-ns units) a frame.
    ShareInlay(const InlaySettings &settings, int width, int height, int64_t frameTime);

    // Draws the frame's lines into the picture (a writable planar YUV picture of the
    // size given), when the timing shows them on this frame.
    void draw(AVFrame &picture, const FrameInfo &info);

private:
    InlayRecord record_;
    InlayStyle style_;
    QSize size_;
    int32_t durationFrames_ = 0;
    int32_t countdown_ = 0;
    DateTime lastDatecode_ = 0;
    bool drawn_ = false;  // drawing_ holds drawnLines_
    InlayLines drawnLines_;
    InlayDrawing drawing_;
};
