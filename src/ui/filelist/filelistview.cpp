/*
 * Shows the file list in a tree view over FileListModel, while the list stays the owner of
 * selection and focus. showList syncs the model's rows and showListState copies the list's
 * selection, focused row and hint into the view. Both set showing_, so the view's own selection
 * signals are not written back to the list. User changes go the other way: takeSelection and
 * takeCurrent write into the list and set userChanged_, and onUserSelection runs only when the
 * mouse or a non-repeated key is released. ListPanel puts a count label under the view.
 */
#include "ui/filelist/filelistview.h"

#include "files/list/filelist.h"
#include "ui/filelist/filelistmodel.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

QString countLabelText(int selected, int count, const SortIndex &order)
{
    // The program's own rule: the plural from two files on.
    const QString text = selected >= 2 ? QCoreApplication::translate("FileListView", "%1 files on %2 - %3")
                                       : QCoreApplication::translate("FileListView", "%1 file on %2 - %3");
    // Zero and one both take the singular text; from two on the plural is used.
    return text.arg(QString::number(selected), QString::number(count), shownPhrase(order));
}

FileListView::FileListView(FileList &list, QWidget *parent)
    : QTreeView(parent), list_(list), model_(new FileListModel(list, this))
{
    setModel(model_);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setAllColumnsShowFocus(true);
    setAlternatingRowColors(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideMiddle);
    // Rows go out to file managers; files come in through the window, not the list.
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);

    QHeaderView *columns = header();
    columns->setSectionsClickable(true);
    columns->setSortIndicatorShown(true);
    columns->setStretchLastSection(false);
    // Every column fits its contents except the name, which takes the spare width.
    columns->setSectionResizeMode(QHeaderView::ResizeToContents);
    columns->setSectionResizeMode(kColumnName, QHeaderView::Stretch);
    // The view does not sort; it hands the clicked column's order to onSortRequested when that is
    // set.
    connect(columns, &QHeaderView::sectionClicked, this, [this](int column) {
        if (onSortRequested)
            onSortRequested(FileListModel::sortIndexOfColumn(column));
    });
    // The orders that have no column of their own are offered by the header's menu.
    columns->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Both signals also fire while the view is being set from the list; the handlers ignore those
    // through showing_.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &FileListView::takeSelection);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { takeCurrent(current); });
    // The header shows the list's current order from the start.
    showSortIndex(list_.sortIndex());
}

void FileListView::showList()
{
    // The flag also covers the sync: rows removed by the model change the selection model, and its
    // signals must not be written back to the list.
    showing_ = true;
    model_->sync();
    showing_ = false;
    showListState();
}

void FileListView::showListState()
{
    showing_ = true;
    // Consecutive selected rows form one range across all columns; selected rows 2, 3 and 5 give
    // the ranges 2 to 3 and 5.
    QItemSelection selection;
    const int count = model_->rowCount();
    for (int row = 0; row < count; ++row) {
        if (!list_.selected(row))
            continue;
        int last = row;
        while (last + 1 < count && list_.selected(last + 1))
            ++last;
        selection.select(model_->index(row, 0), model_->index(last, kListColumnCount - 1));
        row = last;
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    const int focused = list_.focusedRow();
    const QModelIndex current = focused >= 0 && focused < count ? model_->index(focused, 0) : QModelIndex();
    // NoUpdate moves the current index without changing the selection just set; a focus outside
    // the rows clears it.
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    // A file that became the focused one by the list's doing is brought into view.
    const void *focusedItem = current.isValid() ? model_->itemAt(focused).get() : nullptr;
    if (focusedItem && focusedItem != shownFocus_)
        scrollTo(current);
    shownFocus_ = focusedItem;
    setToolTip(list_.hint());
    showing_ = false;
}

void FileListView::showSortIndex(const SortIndex &order)
{
    // Beside the name, the column the list is sorted by.
    const int sorted = FileListModel::columnOfSortIndex(order);
    // Column 0, the name, always stays. Of the others only the sorted column shows, and none does
    // when the order maps to the name column.
    for (int column = 1; column < kListColumnCount; ++column)
        setColumnHidden(column, column != sorted);
    header()->setSortIndicator(sorted, Qt::AscendingOrder);
}

void FileListView::takeSelection(const QItemSelection &selected, const QItemSelection &deselected)
{
    if (showing_)
        return;
    // Deselected rows are cleared before selected ones are set, one row at a time in the list.
    for (const QItemSelectionRange &range : deselected)
        for (int row = range.top(); row <= range.bottom(); ++row)
            list_.setSelected(row, false);
    for (const QItemSelectionRange &range : selected)
        for (int row = range.top(); row <= range.bottom(); ++row)
            list_.setSelected(row, true);
    userChanged_ = true;
}

void FileListView::takeCurrent(const QModelIndex &current)
{
    if (showing_)
        return;
    list_.setFocusedRow(current.isValid() ? current.row() : -1);
    userChanged_ = true;
}

void FileListView::userSelectionEnded()
{
    // The callback runs once per gesture, however many selection signals that gesture caused.
    if (!userChanged_)
        return;
    userChanged_ = false;
    if (onUserSelection)
        onUserSelection();
}

void FileListView::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeView::mouseReleaseEvent(event);
    userSelectionEnded();
}

void FileListView::keyReleaseEvent(QKeyEvent *event)
{
    QTreeView::keyReleaseEvent(event);
    // Holding a key down moves through the list; the file shown follows when it is let go.
    if (!event->isAutoRepeat())
        userSelectionEnded();
}

// The view takes all spare height, and the count label sits under it with a 4-pixel gap.
ListPanel::ListPanel(FileList &list, QWidget *parent)
    : QWidget(parent), view_(new FileListView(list, this)), count_(new QLabel(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(view_, 1);
    count_->setContentsMargins(4, 0, 4, 2);
    count_->setTextFormat(Qt::PlainText);
    layout->addWidget(count_);
}

void ListPanel::showCounts(int selected, int count, const SortIndex &order)
{
    count_->setText(countLabelText(selected, count, order));
}
