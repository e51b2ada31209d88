// The panel of the selected scene, headed "Scenes Editor": its number, duration,
// datecode, timecode and start, its picture and its title and subtitle. It shows
// copies of a scene's texts and picture, never the scene itself. Clicking the
// picture or the titles is reported. Owned by the main window; UI thread only.
#pragma once

#include "scenes/scene.h"

#include <QFrame>

#include <functional>

class ElidingLabel;
class QPlainTextEdit;
class SceneThumbnail;

class ScenePanel final : public QFrame {
public:
    explicit ScenePanel(QWidget *parent = nullptr);

    void showScene(const Scene &scene);
    void clear();

    const SceneThumbnail &thumbnail() const { return *image_; }
    QString sceneText() const;
    QString durationText() const;
    QString datecodeText() const;
    QString timecodeText() const;
    QString startText() const;
    QString titlesText() const;

    std::function<void()> onPictureClicked;
    std::function<void()> onTitlesClicked;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ElidingLabel *labScene_;
    ElidingLabel *labDuration_;
    ElidingLabel *labDatecode_;
    ElidingLabel *labTimecode_;
    ElidingLabel *labTimeStamp_;
    SceneThumbnail *image_;
    QPlainTextEdit *memoTitle_;
};
