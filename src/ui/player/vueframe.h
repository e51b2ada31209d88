// The video area: the picture (or, when there is none, the player's message in a
// tagged rich text label), the time stamp over it, the track bar under it and the
// two inlay position sliders (under and beside the picture) shown while the inlay
// is edited. It shows what the player tells it and reports what the user does;
// the window decides what follows. Owned by the main window's video panel; UI
// thread only.
#pragma once

#include "media/player/playerstatus.h"
#include "media/player/viewdm.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QSlider;
class QStackedWidget;
class TLinkEdit;
class TVideoWidget;

class TVueFrame final : public QWidget {
public:
    explicit TVueFrame(QWidget *parent = nullptr);

    TVideoWidget &Video() const { return *video_; }
    TLinkEdit &Message() const { return *message_; }
    QSlider &TrackBar() const { return *track_; }
    QLabel &TimeStamp() const { return *stamp_; }
    QSlider &InlayHorizontal() const { return *incrustHorz_; }
    QSlider &InlayVertical() const { return *incrustVert_; }

    void ShowView(const TPlayerView &view);
    void ShowStatus(const TPlayerStatus &status);
    // The sliders at the inlay's position (thousandths; y from the top).
    void ShowInlayPosition(int x, int y);
    void SetInlaySlidersVisible(bool visible);
    void SetTimeStampVisible(bool visible);
    // The picture back in its place after full screen took it.
    void TakeVideoBack();

    // The track bar moved by the user: a value 0..kTrackMaximum to seek to.
    std::function<void(int value)> OnTrackSeek;
    // A slider moved by the user: the new position, y from the top.
    std::function<void(int x, int y)> OnInlayPosition;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void InlaySliderMoved();
    void FitTimeStamp();

    QStackedWidget *stack_;
    TVideoWidget *video_;
    TLinkEdit *message_;
    QLabel *stamp_;
    QStringList stampParts_;
    QSlider *track_;
    QSlider *incrustHorz_;
    QSlider *incrustVert_;
    bool trackHeld_ = false;
    bool trackShown_ = false;
    bool stampShown_ = true;
};
