// The panel of the selected scene, headed "Scenes Editor": its number, duration,
// datecode, timecode and start, its picture and its title and subtitle. It shows
// copies of a scene's texts and picture, never the scene itself. Clicking the
// picture or the titles is reported. Owned by the main window; UI thread only.
#pragma once

#include "scenes/sceneclass.h"

#include <QFrame>

#include <functional>

class QLabel;
class QPlainTextEdit;
class TSceneThumbnail;

class TScenePanel final : public QFrame {
public:
    explicit TScenePanel(QWidget *parent = nullptr);

    void ShowScene(const TSceneClass &scene);
    void Clear();

    const TSceneThumbnail &Thumbnail() const { return *image_; }
    QString SceneText() const;
    QString DurationText() const;
    QString DatecodeText() const;
    QString TimecodeText() const;
    QString StartText() const;
    QString TitlesText() const;

    std::function<void()> OnPictureClicked;
    std::function<void()> OnTitlesClicked;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *labScene_;
    QLabel *labDuree_;
    QLabel *labDatecode_;
    QLabel *labTimecode_;
    QLabel *labTimeStamp_;
    TSceneThumbnail *image_;
    QPlainTextEdit *memoTitre_;
};
