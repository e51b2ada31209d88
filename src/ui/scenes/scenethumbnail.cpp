#include "ui/scenes/scenethumbnail.h"

#include "shell/geometry.h"

#include <QMouseEvent>
#include <QPainter>

TSceneThumbnail::TSceneThumbnail(QWidget *parent) : QWidget(parent)
{
    setFixedSize(kAreaWidth, kAreaHeight);
    setCursor(Qt::PointingHandCursor);
}

void TSceneThumbnail::SetPicture(const QImage &picture)
{
    picture_ = picture;
    update();
}

QRect TSceneThumbnail::PictureRect() const
{
    if (picture_.isNull())
        return {};
    return FitRect(picture_.width(), picture_.height(), rect());
}

void TSceneThumbnail::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (picture_.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(PictureRect(), picture_);
}

void TSceneThumbnail::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && OnClicked)
        OnClicked();
    QWidget::mousePressEvent(event);
}
