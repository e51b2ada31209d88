// The place of the video: a black area that holds the player's widgets once they are
// given (SetVideoWidget). Owned by the main window; UI thread only.
#pragma once

#include <QWidget>

class TVideoPanel final : public QWidget {
public:
    explicit TVideoPanel(QWidget *parent = nullptr);

    // Puts the widget in the panel, filling it; the panel takes it over. A previous one
    // is deleted.
    void SetVideoWidget(QWidget *video);
    QWidget *VideoWidget() const { return video_; }

private:
    QWidget *video_ = nullptr;
};
