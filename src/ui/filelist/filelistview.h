// The view of the file list and the panel that holds it with its count label. The
// list owns the selection and the focus: the view shows them after every change of
// the list, and hands the user's clicks and keys to the list, which then announces
// its counts and its active file. Rows dragged out carry their files. Owned by the
// main window; UI thread only.
#pragma once

#include "files/item/sortindex.h"

#include <QLabel>
#include <QTreeView>

#include <functional>

class FileList;
class FileListModel;

// "2 files on 5 - sorted by datecode": the selected count, the total and the order.
QString countLabelText(int selected, int count, const SortIndex &order);

class FileListView final : public QTreeView {
public:
    FileListView(FileList &list, QWidget *parent = nullptr);

    FileListModel &listModel() const { return *model_; }

    // After the list changed its rows, selection or focus: the model takes the rows
    // and the view shows the selection, the focused row and the hint.
    void showList();
    // The selection, the focus and the hint as the list has them (its rows unchanged).
    void showListState();
    // The name and the column of the order, with the order's indicator.
    void showSortIndex(const SortIndex &order);

    // The user changed the selection or the focus and let go of the mouse or key.
    std::function<void()> onUserSelection;
    // The user clicked a column's header.
    std::function<void(const SortIndex &order)> onSortRequested;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void takeSelection(const QItemSelection &selected, const QItemSelection &deselected);
    void takeCurrent(const QModelIndex &current);
    void userSelectionEnded();

    FileList &list_;
    FileListModel *model_;
    bool showing_ = false;       // the view is being set from the list
    bool userChanged_ = false;   // the user changed the selection or focus since the last refresh
    const void *shownFocus_ = nullptr;
};

// The list panel: the list with its count label under it.
class ListPanel final : public QWidget {
public:
    ListPanel(FileList &list, QWidget *parent = nullptr);

    FileListView &view() const { return *view_; }
    void showCounts(int selected, int count, const SortIndex &order);
    QString countText() const { return count_->text(); }

private:
    FileListView *view_;
    QLabel *count_;
};
