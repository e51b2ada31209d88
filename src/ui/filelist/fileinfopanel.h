// The file information panel: the name of the active file and what was read from it
// (datecode, timecode, codec, picture, duration, frame rate, sound, its scene and
// subtitle files), a pop-up menu that copies each value, the gauge of the command in
// progress with its "Abort" button, and the volume gauge. Owned by the main window;
// UI thread only.
#pragma once

#include "files/item/fileinfotexts.h"
#include "files/item/itemclass.h"
#include "media/player/playerstatus.h"

#include <QFrame>

class QAction;
class QLabel;
class QProgressBar;
class QToolButton;

class TFileInfoPanel final : public QFrame {
public:
    explicit TFileInfoPanel(QWidget *parent = nullptr);

    // The item's values; an item that is no video clears the panel.
    void ShowFileInfo(const TFichierRef &item);
    void ClearFileInfo();
    const TFileInfoTexts &Texts() const { return texts_; }
    const TFichierRef &Shown() const { return shown_; }

    // The command gauge: shown from the start to the end of a command's progress.
    void StartProgress(int maximum);
    void SetProgress(int position);
    void EndProgress();
    bool ProgressVisible() const;
    int ProgressValue() const;
    // The button beside the gauge runs this action ("Abort").
    void SetAbortAction(QAction *abort);

    // 0 to 100.
    void SetVolume(int percent);
    int Volume() const;

    // The frame the player shows: its datecode, timecode and picture, and for a type 1
    // file its sound; empty texts leave the file's values.
    void ShowPlayerStatus(const TPlayerStatus &status);

    // The text the copy command puts on the clipboard.
    void Copy(TCopyCommand command) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void ShowTexts();
    void FitTexts();
    void FitName();

    TFileInfoTexts texts_;
    TFichierRef shown_;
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
    QProgressBar *volume_;
};
