// A field for a folder or a program: the path can be typed, or chosen in the
// desktop's file dialog through the button beside it. Owned by its parent; UI
// thread only.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

class PathEdit : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Folder, File };

    explicit PathEdit(Kind kind, QWidget *parent = nullptr);

    QString path() const;
    // Shows the path without raising PathEdited.
    void setPath(const QString &path);
    QLineEdit *lineEdit() const { return edit_; }
    // The title of the file dialog, and the tip of its button.
    void setDialogTitle(const QString &title);

Q_SIGNALS:
    // The user typed (typed = true) or chose a path in the dialog.
    void PathEdited(const QString &path, bool typed);

private:
    void browse();

    Kind kind_;
    QString dialogTitle_;
    QLineEdit *edit_;
    QToolButton *browse_;
};
