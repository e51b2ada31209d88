// Lays a drawing with transparency over a planar 8-bit YUV picture, as a decoder
// gives it (4:2:0 from 625/50 DV, 4:1:1 from 525/60), so that text can be burnt into
// a picture without converting the picture to RGB and back. Colours go through the
// BT.601 studio-range matrix of standard-definition video. Pure; any thread.
#pragma once

#include "media/picture/picturescaler.h"

#include <QImage>
#include <QPoint>

// Blends `drawing` (premultiplied ARGB, top row first) with its top-left corner at
// `origin` over the picture's Y, U and V planes (data[0..2]); the picture's chroma
// planes are 2^chromaShiftX by 2^chromaShiftY samples smaller. What falls outside the
// picture is dropped. A chroma sample takes the mean of the drawing over its pixels.
void blendOntoYuv(const QImage &drawing, QPoint origin, const PicturePlanes &picture, int width, int height,
                  int chromaShiftX, int chromaShiftY);
