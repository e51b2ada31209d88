#include "ui/window/videopanel.h"

#include <QVBoxLayout>

TVideoPanel::TVideoPanel(QWidget *parent) : QWidget(parent)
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

void TVideoPanel::SetVideoWidget(QWidget *video)
{
    delete video_;
    video_ = video;
    if (video_)
        layout()->addWidget(video_);
}
