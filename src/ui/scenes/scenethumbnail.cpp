/*
 * Draws a scene's picture into a fixed 128 x 96 area on black, in the rectangle fitRect gives for
 * the picture's size, and reports left clicks through onClicked. setPicture stores the image and
 * schedules a repaint.
 */
#include "ui/scenes/scenethumbnail.h"

#include "shell/geometry.h"

#include <QMouseEvent>
#include <QPainter>

SceneThumbnail::SceneThumbnail(QWidget *parent) : QWidget(parent)
{
    setFixedSize(kAreaWidth, kAreaHeight);
    setCursor(Qt::PointingHandCursor);
}

void SceneThumbnail::setPicture(const QImage &picture)
{
    picture_ = picture;
    update();
}

QRect SceneThumbnail::pictureRect() const
{
    // A null picture has an empty rectangle, and paintEvent then draws only the black fill.
    if (picture_.isNull())
        return {};
    return fitRect(picture_.width(), picture_.height(), rect());
}

void SceneThumbnail::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (picture_.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(pictureRect(), picture_);
}

void SceneThumbnail::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && onClicked)
        onClicked();
    QWidget::mousePressEvent(event);
}
