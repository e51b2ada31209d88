// One scene of a video: a range of frames with its titles, its picture and the
// texts shown for it. A plain value owned by the scene list that holds it; one
// thread at a time may use a scene, any thread may make one.
#pragma once

#include "base/datetime.h"
#include "formats/dv/clockfault.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>

// What a new scene takes from the video the player shows ("the current video"):
// its frame rate and picture size, and the duration style chosen in the
// preferences. The default is no video open.
struct SceneContext {
    bool videoOpen = false;
    double fps = 0;
    int pictureWidth = 0;
    int pictureHeight = 0;
    int durationStyle = 0;  // a DurationStyle value ("Format Durée")
};

// The largest size of the video picture's proportions within a thumbnail.
inline constexpr int kThumbnailMaxWidth = 320;
inline constexpr int kThumbnailMaxHeight = 240;

class Scene {
public:
    // The scene [beginFrame, endFrame). With a video open its thumbnail has the
    // picture's proportions within 320 x 240 and its duration text is set;
    // without one the thumbnail is empty and the duration text too.
    Scene(int32_t beginFrame, int32_t endFrame, const SceneContext &context = {});

    bool infoLoaded = false;  // the texts and the thumbnail come from the video
    int32_t beginFrame = 0;
    int32_t endFrame = 0;     // the frame after the last one
    DateTime datecode = 0;   // of the first frame, 0 when it has none
    QString datecodeText;
    std::optional<ClockFault> clockFault;  // why the first frame's date cannot be right
    QString timecodeText;
    QString startText;
    QString endText;
    QImage thumbnail;         // RGB888
    int32_t thumbOffset = 0;  // frame shown as the picture, from beginFrame
    QString title;
    QString subtitle;
    int32_t number = 0;       // 1-based position in the list
    QString durationText;

    // endFrame - beginFrame, without overflow for any pair read from a file.
    int64_t frameCount() const { return static_cast<int64_t>(endFrame) - beginFrame; }
};

// The datecode text as the exports write it: with the clock fault's flag after it,
// "01/01/2000 00:00:10 (clock not set?)", so that a list of scenes says which dates
// cannot be trusted.
QString exportedDatecodeText(const Scene &scene);
