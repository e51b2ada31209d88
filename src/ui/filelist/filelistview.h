// The view of the file list and the panel that holds it with its count label. The
// list owns the selection and the focus: the view shows them after every change of
// the list, and hands the user's clicks and keys to the list, which then announces
// its counts and its active file. Rows dragged out carry their files. Owned by the
// main window; UI thread only.
#pragma once

#include "files/list/sortindex.h"

#include <QLabel>
#include <QTreeView>

#include <functional>

class TCustomFichierListBox;
class TFileListModel;

// "2 files on 5 - sorted by datecode": the selected count, the total and the order.
QString CountLabelText(int selected, int count, const TSortIndex &order);

class TFileListView final : public QTreeView {
public:
    TFileListView(TCustomFichierListBox &list, QWidget *parent = nullptr);

    TFileListModel &Model() const { return *model_; }

    // After the list changed its rows, selection or focus: the model takes the rows
    // and the view shows the selection, the focused row and the hint.
    void ShowList();
    // The selection, the focus and the hint as the list has them (its rows unchanged).
    void ShowListState();
    // The name and the column of the order, with the order's indicator.
    void ShowSortIndex(const TSortIndex &order);

    // The user changed the selection or the focus and let go of the mouse or key.
    std::function<void()> OnUserSelection;
    // The user clicked a column's header.
    std::function<void(const TSortIndex &order)> OnSortRequested;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void TakeSelection(const QItemSelection &selected, const QItemSelection &deselected);
    void TakeCurrent(const QModelIndex &current);
    void UserSelectionEnded();

    TCustomFichierListBox &list_;
    TFileListModel *model_;
    bool showing_ = false;       // the view is being set from the list
    bool userChanged_ = false;   // the user changed the selection or focus since the last refresh
    const void *shownFocus_ = nullptr;
};

// The list panel: the list with its count label under it.
class TListPanel final : public QWidget {
public:
    TListPanel(TCustomFichierListBox &list, QWidget *parent = nullptr);

    TFileListView &View() const { return *view_; }
    void ShowCounts(int selected, int count, const TSortIndex &order);
    QString CountText() const { return count_->text(); }

private:
    TFileListView *view_;
    QLabel *count_;
};
