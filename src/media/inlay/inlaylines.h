// The two text lines of the date inlay for one frame: the templates with "%D1",
// "%D2" (the datecode plus the time difference, in the two date formats) and "%T"
// (the timecode) filled in, empty where the frame has no such code. Pure; any thread.
#pragma once

#include "formats/dv/dvframeinfo.h"
#include "media/inlay/inlaysettings.h"

#include <QString>

struct InlayLines {
    QString line1;
    QString line2;
};

InlayLines inlayLines(const InlayRecord &settings, const FrameInfo &info);
