// The place of the video: a black area that holds the player's widgets once they are
// given (setVideoWidget). Owned by the main window; UI thread only.
#pragma once

#include <QWidget>

class VideoPanel final : public QWidget {
public:
    explicit VideoPanel(QWidget *parent = nullptr);

    // Puts the widget in the panel, filling it; the panel takes it over. A previous one
    // is deleted.
    void setVideoWidget(QWidget *video);
    QWidget *videoWidget() const { return video_; }

private:
    QWidget *video_ = nullptr;
};
