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

class SceneListPanel final : public QWidget {
public:
    explicit SceneListPanel(QWidget *parent = nullptr);

    // The captions of the list, with the row selected (none: no row).
    void showList(const SceneList &list, std::optional<size_t> selected);
    void setFileName(const QString &name);
    QString fileName() const;
    QListWidget &list() const { return *lb_; }

    // The user chose a row, by the mouse or a key.
    std::function<void(size_t row)> onSceneChosen;

private:
    QLabel *labSelect_;
    QListWidget *lb_;
};
