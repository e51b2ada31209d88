// The scene list panel: the name of the video being edited and the captions of its
// scenes, one per row. It shows a scene list and reports the row the user chooses;
// it holds copies of the captions, never the scenes. Owned by the main window; UI
// thread only.
#pragma once

#include "scenes/scenelist.h"

#include <QWidget>

#include <cstddef>
#include <functional>
#include <optional>

class QLabel;
class QListWidget;

class TSceneListPanel final : public QWidget {
public:
    explicit TSceneListPanel(QWidget *parent = nullptr);

    // The captions of the list, with the row selected (none: no row).
    void ShowList(const TSceneList &list, std::optional<size_t> selected);
    void SetFileName(const QString &name);
    QString FileName() const;
    QListWidget &List() const { return *lb_; }

    // The user chose a row, by the mouse or a key.
    std::function<void(size_t row)> OnSceneChosen;

private:
    QLabel *labSelect_;
    QListWidget *lb_;
};
