// The information a scene takes from its video: the datecode and timecode of its
// first frame, the positions of its first and last frames, and the picture of its
// chosen frame with the inlay as the player draws it, deinterlaced as the player
// keeps its still. The frames are read straight from the file through the AVI
// reader, the DV packs, the DV decoder and the inlay's painter: no player and no
// media graph, so batch runs and the window get the same information.
//
// A SceneInfoSource opens its video once for all the scenes of a list and decodes
// only the frames whose pictures are asked for. It belongs to one thread at a time;
// any thread may make one.
#pragma once

#include "media/containers/videofileopen.h"
#include "media/codecs/dvframedecoder.h"
#include "media/dvfilters/datecodescenes.h"
#include "media/inlay/inlaysettings.h"
#include "media/inlay/inlaypainter.h"
#include "scenes/scene.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// "h:mm:ss:ff" of a frame at fps frames per second (whole frames, truncated);
// "??" without a usable rate.
QString scenePositionText(int64_t frame, double fps);

// How the scene information shows the frames: as the player shows them.
struct SceneInfoStyle {
    QString datecodePattern = QStringLiteral("ddddd tt");  // "Format pour Afficher Datecode"
    // The shared inlay settings, with the video's display time difference.
    InlaySettings inlay;
    bool inlayShown = false;  // "is Incrust On"
};

// Whether loadSceneInfo decodes the scene's picture: an export of texts needs none.
enum class ScenePicture { kWith, kWithout };

class SceneInfoSource {
public:
    // Opens the video at path. video: its frame rate and the size it is shown at
    // (thumbnails take its proportions; without one, the frames' own).
    SceneInfoSource(const QString &path, const SceneContext &video, SceneInfoStyle style);
    SceneInfoSource(const SceneInfoSource &) = delete;
    SceneInfoSource &operator=(const SceneInfoSource &) = delete;

    // Empty when the video's frames can be read; else a sentence saying why not.
    const QString &error() const { return error_; }
    // The first frame the video's index promised and its file no longer gave (it became
    // shorter since it was opened, or could not be read), as a sentence naming the
    // file; none while every such frame was read. What is made from the frames then is
    // short of what the video holds.
    const std::optional<QString> &readFailure() const { return readFailure_; }

    const SceneContext &video() const { return video_; }
    const SceneInfoStyle &style() const { return style_; }

    // What the DV frame at that position says; nullopt when the video has no such
    // DV frame (past its end, damaged, or no DV video at all).
    std::optional<FrameInfo> frameInfo(int64_t frame);
    // The picture of the frame at `frame` as the player keeps it right after the
    // video was opened and moved there (past the frame `before`, when given):
    // decoded at its full size, with the inlay the inlay draws for it, and
    // deinterlaced. Valid until the next call; null when there is no such DV frame
    // or it cannot be decoded.
    const QImage *still(const std::optional<FrameInfo> &before, int64_t frame);

    // Why the date of the frame cannot be right (clockfault.h), judged against the frame
    // before it and the file's own date.
    std::optional<ClockFault> clockFaultOf(const FrameInfo &frame);

private:
    // The frame's bytes in frame_; false when there is no such DV frame.
    bool readFrame(int64_t frame);

    SceneContext video_;
    SceneInfoStyle style_;
    QString error_;
    QString fileName_;
    std::optional<QString> readFailure_;
    std::optional<DateTime> fileDate_;  // nothing of the file was recorded after it
    std::unique_ptr<ContainerReader> reader_;
    int stream_ = -1;  // the stream of DV frames
    std::vector<uint8_t> frame_;
    int64_t frameRead_ = -1;  // the position frame_ holds, -1 for none
    DvFrameDecoder decoder_;
    InlayPainter inlay_;  // set up from the style; copied for each still
    std::vector<uint8_t> picture_;  // the decoded frame, bottom-up
    QImage frameBitmap_;
    QImage stillBitmap_;
    QImage combMask_;
    QImage keepMask_;
};

// Fills the scene's Datecode (when its first frame has one; else it keeps its
// value), datecodeText ("N/A" without a datecode), clockFault, timecodeText ("N/A" without a
// timecode), startText and endText (its first and last frames) and, with the
// picture, Thumbnail: the frame beginFrame + thumbOffset at the picture's
// proportions within 320 x 240; then sets infoLoaded. Without the picture the
// thumbnail is left as it is and infoLoaded too.
void loadSceneInfo(SceneInfoSource &source, Scene &scene, ScenePicture picture = ScenePicture::kWith);
