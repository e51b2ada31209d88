// A field for a folder or a program: the path can be typed, or chosen in the
// desktop's file dialog through the button beside it. Owned by its parent; UI
// thread only.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

class TPathEdit : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Folder, File };

    explicit TPathEdit(Kind kind, QWidget *parent = nullptr);

    QString Path() const;
    // Shows the path without raising PathEdited.
    void SetPath(const QString &path);
    QLineEdit *LineEdit() const { return edit_; }
    // The title of the file dialog, and the tip of its button.
    void SetDialogTitle(const QString &title);

Q_SIGNALS:
    // The user typed (typed = true) or chose a path in the dialog.
    void PathEdited(const QString &path, bool typed);

private:
    void Browse();

    Kind kind_;
    QString dialogTitle_;
    QLineEdit *edit_;
    QToolButton *browse_;
};
