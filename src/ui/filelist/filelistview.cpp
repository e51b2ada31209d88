#include "ui/filelist/filelistview.h"

#include "files/list/fichierlistbox.h"
#include "ui/filelist/filelistmodel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

QString CountLabelText(int selected, int count, const TSortIndex &order)
{
    return QString::number(selected) + QStringLiteral(" file") + (selected >= 2 ? QStringLiteral("s") : QString())
           + QStringLiteral(" on ") + QString::number(count) + QStringLiteral(" - ") + order.phrase;
}

TFileListView::TFileListView(TCustomFichierListBox &list, QWidget *parent)
    : QTreeView(parent), list_(list), model_(new TFileListModel(list, this))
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
    columns->setSectionResizeMode(QHeaderView::ResizeToContents);
    columns->setSectionResizeMode(kColumnName, QHeaderView::Stretch);
    connect(columns, &QHeaderView::sectionClicked, this, [this](int column) {
        if (OnSortRequested)
            OnSortRequested(TFileListModel::SortIndexOfColumn(column));
    });
    // The orders that have no column of their own are offered by the header's menu.
    columns->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &TFileListView::TakeSelection);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { TakeCurrent(current); });
    ShowSortIndex(list_.SortIndex());
}

void TFileListView::ShowList()
{
    showing_ = true;
    model_->Sync();
    showing_ = false;
    ShowListState();
}

void TFileListView::ShowListState()
{
    showing_ = true;
    QItemSelection selection;
    const int count = model_->rowCount();
    for (int row = 0; row < count; ++row) {
        if (!list_.Selected(row))
            continue;
        int last = row;
        while (last + 1 < count && list_.Selected(last + 1))
            ++last;
        selection.select(model_->index(row, 0), model_->index(last, kListColumnCount - 1));
        row = last;
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    const int focused = list_.FocusedRow();
    const QModelIndex current = focused >= 0 && focused < count ? model_->index(focused, 0) : QModelIndex();
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    // A file that became the focused one by the list's doing is brought into view.
    const void *focusedItem = current.isValid() ? model_->ItemAt(focused).get() : nullptr;
    if (focusedItem && focusedItem != shownFocus_)
        scrollTo(current);
    shownFocus_ = focusedItem;
    setToolTip(list_.Hint());
    showing_ = false;
}

void TFileListView::ShowSortIndex(const TSortIndex &order)
{
    // Beside the name, the column the list is sorted by.
    const int sorted = TFileListModel::ColumnOfSortIndex(order);
    for (int column = 1; column < kListColumnCount; ++column)
        setColumnHidden(column, column != sorted);
    header()->setSortIndicator(sorted, Qt::AscendingOrder);
}

void TFileListView::TakeSelection(const QItemSelection &selected, const QItemSelection &deselected)
{
    if (showing_)
        return;
    for (const QItemSelectionRange &range : deselected)
        for (int row = range.top(); row <= range.bottom(); ++row)
            list_.SetSelected(row, false);
    for (const QItemSelectionRange &range : selected)
        for (int row = range.top(); row <= range.bottom(); ++row)
            list_.SetSelected(row, true);
    userChanged_ = true;
}

void TFileListView::TakeCurrent(const QModelIndex &current)
{
    if (showing_)
        return;
    list_.SetFocusedRow(current.isValid() ? current.row() : -1);
    userChanged_ = true;
}

void TFileListView::UserSelectionEnded()
{
    if (!userChanged_)
        return;
    userChanged_ = false;
    if (OnUserSelection)
        OnUserSelection();
}

void TFileListView::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeView::mouseReleaseEvent(event);
    UserSelectionEnded();
}

void TFileListView::keyReleaseEvent(QKeyEvent *event)
{
    QTreeView::keyReleaseEvent(event);
    // Holding a key down moves through the list; the file shown follows when it is let go.
    if (!event->isAutoRepeat())
        UserSelectionEnded();
}

TListPanel::TListPanel(TCustomFichierListBox &list, QWidget *parent)
    : QWidget(parent), view_(new TFileListView(list, this)), count_(new QLabel(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(view_, 1);
    count_->setContentsMargins(4, 0, 4, 2);
    count_->setTextFormat(Qt::PlainText);
    layout->addWidget(count_);
}

void TListPanel::ShowCounts(int selected, int count, const TSortIndex &order)
{
    count_->setText(CountLabelText(selected, count, order));
}
