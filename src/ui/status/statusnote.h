// The status bar's note for the user: the file a command has just written (a subtitle
// file, an export), with a link that opens its folder in the desktop's file manager, or
// why a program of the desktop could not open something. It stays until the next note.
// Owned by the status bar; UI thread.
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

    // Opens the note's folder, as a click on its link does; a failure becomes the note.
    void openFolder();

private:
    QString folder_;
    bool failure_ = false;
};
