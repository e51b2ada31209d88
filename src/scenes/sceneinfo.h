// The information a scene takes from its video: the datecode and timecode of its
// first frame, the positions of its first and last frames, and the picture of its
// chosen frame with the inlay as the player draws it, deinterlaced as the player
// keeps its still. The frames are read straight from the file through the AVI
// reader, the DV packs, the DV decoder and the overlay's painter: no player and no
// media graph, so batch runs and the window get the same information.
//
// A TSceneInfoSource opens its video once for all the scenes of a list and decodes
// only the frames whose pictures are asked for. It belongs to one thread at a time;
// any thread may make one.
#pragma once

#include "formats/avi/avireader.h"
#include "media/codecs/dvframedecoder.h"
#include "media/dvfilters/dv_scenedetect.h"
#include "media/inlay/incrustrec.h"
#include "media/inlay/overlaypainter.h"
#include "scenes/sceneclass.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// "h:mm:ss:ff" of a frame at fps frames per second (whole frames, truncated);
// "??" without a usable rate.
QString ScenePositionText(int64_t frame, double fps);

// How the scene information shows the frames: as the player shows them.
struct TSceneInfoStyle {
    QString datecodePattern = QStringLiteral("ddddd tt");  // "Format pour Afficher Datecode"
    // The shared overlay settings, with the video's display time difference.
    TIncrustSettings overlay;
    bool inlayShown = false;  // "is Incrust On"
};

// Whether LoadSceneInfo decodes the scene's picture: an export of texts needs none.
enum class TScenePicture { kWith, kWithout };

class TSceneInfoSource {
public:
    // Opens the video at path. video: its frame rate and the size it is shown at
    // (thumbnails take its proportions; without one, the frames' own).
    TSceneInfoSource(const QString &path, const SceneContext &video, TSceneInfoStyle style);
    TSceneInfoSource(const TSceneInfoSource &) = delete;
    TSceneInfoSource &operator=(const TSceneInfoSource &) = delete;

    // Empty when the video's frames can be read; else a sentence saying why not.
    const QString &Error() const { return error_; }

    const SceneContext &Video() const { return video_; }
    const TSceneInfoStyle &Style() const { return style_; }

    // What the DV frame at that position says; nullopt when the video has no such
    // DV frame (past its end, damaged, or no DV video at all).
    std::optional<TFrameInfo> FrameInfo(int64_t frame);
    // The picture of the frame at `frame` as the player keeps it right after the
    // video was opened and moved there (past the frame `before`, when given):
    // decoded at its full size, with the inlay the overlay draws for it, and
    // deinterlaced. Valid until the next call; null when there is no such DV frame
    // or it cannot be decoded.
    const QImage *Still(const std::optional<TFrameInfo> &before, int64_t frame);

private:
    // The frame's bytes in frame_; false when there is no such DV frame.
    bool ReadFrame(int64_t frame);

    SceneContext video_;
    TSceneInfoStyle style_;
    QString error_;
    std::unique_ptr<AviReader> reader_;
    int stream_ = -1;  // the stream of DV frames
    std::vector<uint8_t> frame_;
    int64_t frameRead_ = -1;  // the position frame_ holds, -1 for none
    DvFrameDecoder decoder_;
    TOverlayPainter overlay_;  // set up from the style; copied for each still
    std::vector<uint8_t> picture_;  // the decoded frame, bottom-up
    QImage frameBitmap_;
    QImage stillBitmap_;
    QImage combMask_;
    QImage keepMask_;
};

// Fills the scene's Datecode (when its first frame has one; else it keeps its
// value), DatecodeText ("N/A" without a datecode), TimecodeText ("N/A" without a
// timecode), StartText and EndText (its first and last frames) and, with the
// picture, Thumbnail: the frame BeginFrame + ThumbOffset at the picture's
// proportions within 320 x 240; then sets InfoLoaded. Without the picture the
// thumbnail is left as it is and InfoLoaded too.
void LoadSceneInfo(TSceneInfoSource &source, TSceneClass &scene, TScenePicture picture = TScenePicture::kWith);
