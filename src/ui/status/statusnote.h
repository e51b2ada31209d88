// The status bar's note for the user, beside the command's message: the file a command
// has just written (a subtitle file, an export), with a link that opens its folder in the
// desktop's file manager, or what went wrong outside a command (no sound can be played,
// a program of the desktop could not open something). It stays until the next note. A
// note wider than its place is shortened with "…" (a written file's folder in its
// middle) and its hint has it whole. Owned by the status bar; UI thread.
#pragma once

#include <QLabel>
#include <QString>

class StatusNote final : public QLabel {
public:
    explicit StatusNote(QWidget *parent = nullptr);

    void showWritten(const QString &path);
    void showFailure(const QString &reason);

    // The folder that the link opens; empty when the note has none.
    QString folder() const { return folder_; }
    bool isFailure() const { return failure_; }
    // The note as drawn at its present width, without markup.
    QString shownText() const;

    // Opens the note's folder, as a click on its link does; a failure becomes the note.
    void openFolder();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Sets the text for the present width: the lead, then the folder's link.
    void fit();
    void colour();

    QString lead_;        // plain text
    QString shownLink_;   // plain text of the link; empty without one
    QString folder_;
    bool failure_ = false;
    QString shown_;
};
