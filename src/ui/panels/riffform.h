// The RIFF report window: the report of one file's chunk structure (formats/avi/
// riffreport.h) in a tagged rich-text view with a fixed-pitch font, saved on request
// as rich text (RTF) or plain text. The walk runs on a thread of its own, so a large
// or slow file never stops the window; "Close" (and any request to close) cancels a
// walk in progress and hides the window, which lives until its owner ends.
// UI thread only.
#pragma once

#include "base/fileio/textfile.h"
#include "formats/avi/riffreport.h"

#include <QWidget>

#include <atomic>
#include <functional>
#include <thread>

class QCheckBox;
class QPushButton;
class TLinkEdit;

class TRiffForm : public QWidget {
    Q_OBJECT

public:
    // What makes the report, on the walk's thread: BuildRiffReport unless a test
    // gives its own.
    using Builder = std::function<RiffReport(const QString &path, TDateTime analysedAt,
                                             const std::function<bool()> &canceled)>;

    explicit TRiffForm(QWidget *parent = nullptr, Builder build = BuildRiffReport);
    ~TRiffForm() override;

    // Shows the window and starts the report of the file; a walk in progress is
    // canceled and its report never shown.
    void ShowRiffReport(const QString &path);
    // Rich text when the name ends in ".rtf", else plain text; written whole or not at all.
    TextFileWrite SaveReport(const QString &path) const;

    bool Walking() const { return walking_; }
    const QString &Path() const { return path_; }
    TLinkEdit *View() const { return view_; }
    QPushButton *SaveButton() const { return save_; }
    QPushButton *CloseButton() const { return close_; }
    QCheckBox *RichTextBox() const { return richText_; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void ShowReport(uint64_t walk, const RiffReport &report);
    void CancelWalk();
    void AskAndSave();

    Builder build_;
    TLinkEdit *view_;
    QPushButton *save_;
    QPushButton *close_;
    QCheckBox *richText_;
    QString path_;
    // The walk's thread, joined before another starts and before the form goes, and
    // the flag that asks it to stop.
    std::thread thread_;
    std::atomic<bool> cancel_{false};
    uint64_t walk_ = 0;  // the number of the latest walk; older reports are dropped
    bool walking_ = false;
};
