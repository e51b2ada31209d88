// The picture of a scene in the scene panel: the thumbnail stretched into a 128 x 96
// area with its own proportions, on black. A click is reported. Owned by its panel;
// UI thread only.
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

class SceneThumbnail final : public QWidget {
public:
    static constexpr int kAreaWidth = 128;
    static constexpr int kAreaHeight = 96;

    explicit SceneThumbnail(QWidget *parent = nullptr);

    void setPicture(const QImage &picture);
    const QImage &picture() const { return picture_; }
    // Where the picture is drawn in the widget.
    QRect pictureRect() const;

    std::function<void()> onClicked;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QImage picture_;
};
