// The file information panel: the name of the active file and what was read from it
// (datecode, timecode, codec, picture, duration, frame rate, sound, its scene and
// subtitle files), a pop-up menu that copies each value, the gauge of the command in
// progress with its "Abort" button, and the volume gauge with its slider. Owned by the main window;
// UI thread only.
#pragma once

#include "files/item/fileinfotexts.h"
#include "files/item/itemfactory.h"
#include "media/player/playerstatus.h"

#include <QFrame>

#include <functional>

class QAction;
class QLabel;
class QProgressBar;
class QSlider;
class QToolButton;

class FileInfoPanel final : public QFrame {
public:
    explicit FileInfoPanel(QWidget *parent = nullptr);

    // The item's values; an item that is no video clears the panel.
    void showFileInfo(const ListItemRef &item);
    void clearFileInfo();
    const FileInfoTexts &texts() const { return texts_; }
    const ListItemRef &shown() const { return shown_; }

    // The command gauge: shown from the start to the end of a command's progress.
    void startProgress(int maximum);
    void setProgress(int position);
    void endProgress();
    bool progressVisible() const;
    int progressValue() const;
    // The button beside the gauge runs this action ("Abort").
    void setAbortAction(QAction *abort);

    // 0 to 100, on the gauge and the slider beside it.
    void setVolume(int percent);
    int volume() const;
    QSlider &volumeSlider() const { return *volumeSlider_; }
    // The user moved the slider: the volume chosen, 0 to 100.
    std::function<void(int percent)> onVolumeChosen;
    // No sound can be played: the gauge and the slider say so, with the reason.
    void showSoundUnavailable(const QString &reason);
    bool soundAvailable() const { return soundAvailable_; }

    // The frame the player shows: its datecode, timecode and picture, and for a type 1
    // file its sound; empty texts leave the file's values.
    void showPlayerStatus(const PlayerStatus &status);

    // The text the copy command puts on the clipboard.
    void copy(CopyCommand command) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void showTexts();
    void fitTexts();
    void fitName();

    FileInfoTexts texts_;
    ListItemRef shown_;
    QLabel *name_;
    QLabel *scn_;
    QLabel *srt_;
    QLabel *datecode_;
    QLabel *timecode_;
    QLabel *codec_;
    QLabel *image_;
    QLabel *duration_;
    QLabel *fps_;
    QLabel *audio_;
    QLabel *audioCodec_;
    QWidget *progressRow_;
    QProgressBar *progress_;
    QToolButton *abort_;
    QLabel *speaker_;
    QProgressBar *volume_;
    QSlider *volumeSlider_;
    bool soundAvailable_ = true;
};
