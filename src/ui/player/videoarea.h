// The video area: the picture (or, when there is none, the player's message in a
// tagged rich text label), the time stamp over it, the track bar with the tape's
// marks under it and the two inlay position sliders (under and beside the picture)
// shown while the inlay is edited. It shows what the player tells it and reports what the user does;
// the window decides what follows. Owned by the main window's video panel; UI
// thread only.
#pragma once

#include "media/player/playerstatus.h"
#include "media/player/player.h"
#include "ui/player/markedtrackbar.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QSlider;
class QStackedWidget;
class TaggedTextView;
class VideoWidget;

class VideoArea final : public QWidget {
public:
    explicit VideoArea(QWidget *parent = nullptr);

    VideoWidget &video() const { return *video_; }
    TaggedTextView &message() const { return *message_; }
    MarkedTrackBar &trackBar() const { return *track_; }
    QLabel &timeStamp() const { return *stamp_; }
    QSlider &inlayHorizontal() const { return *inlayHorz_; }
    QSlider &inlayVertical() const { return *inlayVert_; }

    void showView(const PlayerView &view);
    void showStatus(const PlayerStatus &status);
    // The sliders at the inlay's position (thousandths; y from the top).
    void showInlayPosition(int x, int y);
    void setInlaySlidersVisible(bool visible);
    void setTimeStampVisible(bool visible);
    // The picture back in its place after full screen took it.
    void takeVideoBack();

    // The track bar moved by the user: a value 0..kTrackMaximum to seek to.
    std::function<void(int value)> onTrackSeek;
    // A slider moved by the user: the new position, y from the top.
    std::function<void(int x, int y)> onInlayPosition;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void inlaySliderMoved();
    void fitTimeStamp();

    QStackedWidget *stack_;
    VideoWidget *video_;
    TaggedTextView *message_;
    QLabel *stamp_;
    QStringList stampParts_;
    MarkedTrackBar *track_;
    QSlider *inlayHorz_;
    QSlider *inlayVert_;
    bool pictureShown_ = false;  // as the player's last view says
    bool trackHeld_ = false;
    bool trackShown_ = false;
    bool stampShown_ = true;
};
