/*
 * Paints the panel black behind a layout with no margins or spacing, and swaps in the one video
 * widget it holds, deleting the widget it held before.
 */
#include "ui/window/videopanel.h"

#include <QVBoxLayout>

VideoPanel::VideoPanel(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setMinimumSize(160, 120);
}

void VideoPanel::setVideoWidget(QWidget *video)
{
    // Deleting the previous widget also takes it out of the layout, so at most one widget fills
    // the panel; a null widget just empties it.
    delete video_;
    video_ = video;
    if (video_)
        layout()->addWidget(video_);
}
