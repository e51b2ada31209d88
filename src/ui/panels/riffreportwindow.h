// The RIFF report window: the report of one file's chunk structure (formats/avi/
// riffreport.h) in a tagged rich-text view with a fixed-pitch font, saved on request
// as rich text (RTF) or plain text. The walk runs on a thread of its own, so a large
// or slow file never stops the window; "Close", Esc (and any request to close) cancel a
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
class TaggedTextView;

class RiffReportWindow : public QWidget {
    Q_OBJECT

public:
    // What makes the report, on the walk's thread: buildRiffReport unless a test
    // gives its own.
    using Builder = std::function<RiffReport(const QString &path, DateTime analysedAt,
                                             const std::function<bool()> &canceled)>;

    explicit RiffReportWindow(QWidget *parent = nullptr, Builder build = buildRiffReport);
    ~RiffReportWindow() override;

    // Shows the window and starts the report of the file; a walk in progress is
    // canceled and its report never shown.
    void showRiffReport(const QString &path);
    // Rich text when the name ends in ".rtf", else plain text; written whole or not at all.
    TextFileWrite saveReport(const QString &path) const;

    bool walking() const { return walking_; }
    const QString &path() const { return path_; }
    TaggedTextView *view() const { return view_; }
    QPushButton *saveButton() const { return save_; }
    QPushButton *closeButton() const { return close_; }
    QCheckBox *richTextBox() const { return richText_; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void showReport(uint64_t walk, const RiffReport &report);
    void cancelWalk();
    void askAndSave();

    Builder build_;
    TaggedTextView *view_;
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
