/*
 * Keeps the rows of the file list ordered by the current sort index's key, with per-row selection,
 * a focused row and an active item, and starts the background scans that add items. Each row
 * stores the key taken when it was inserted, and InsertPlace binary-searches the rows, so the rows
 * must stay in key order; Resort rebuilds them when the index changes. Edits end in RefreshCounts,
 * RefreshActive or RowsChanged, which feed the OnCountsChange, OnActiveChange and OnRowsChange
 * callbacks. Scans are held by QPointers and delete themselves when they finish.
 */
#include "files/list/fichierlistbox.h"

#include "files/list/threadopen.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace {

// A wait for the scans runs the events the scans send as they come; it also looks
// again this often, for a scan that ended just before the wait began to listen.
constexpr int kScanRecheckMs = 50;

}  // namespace

TCustomFichierListBox::TCustomFichierListBox(QObject *parent) : QObject(parent) {}

TCustomFichierListBox::~TCustomFichierListBox()
{
    // Each live scan is told to stop before the wait, so the wait can end as soon as the scans
    // notice.
    for (const QPointer<TThreadOpen> &scan : scans_)
        if (scan)
            scan->Cancel();
    WaitForScans();
}

QStringList TCustomFichierListBox::Keys() const
{
    QStringList keys;
    keys.reserve(Count());
    for (const Row &row : rows_)
        keys << row.key;
    return keys;
}

int TCustomFichierListBox::SelectedCount() const
{
    return static_cast<int>(std::count_if(rows_.begin(), rows_.end(), [](const Row &row) { return row.selected; }));
}

std::vector<TFichierRef> TCustomFichierListBox::SelectedItems() const
{
    std::vector<TFichierRef> items;
    for (const Row &row : rows_)
        if (row.selected)
            items.push_back(row.item);
    return items;
}

int TCustomFichierListBox::IndexOfItem(const TAbstractListFichier *item) const
{
    const auto found = std::find_if(rows_.begin(), rows_.end(), [&](const Row &row) { return row.item.get() == item; });
    // The match is by item pointer, not by path; -1 when the item is absent.
    return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
}

int TCustomFichierListBox::IndexOfPath(const QString &path) const
{
    // Paths must match exactly, so paths that differ only in letter case are separate rows.
    const auto found = std::find_if(rows_.begin(), rows_.end(), [&](const Row &row) { return row.item->path == path; });
    return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
}

void TCustomFichierListBox::SetSelected(int row, bool selected)
{
    // Out-of-range rows are ignored, so a -1 from the IndexOf lookups can be passed straight in.
    if (row >= 0 && row < Count())
        rows_[static_cast<size_t>(row)].selected = selected;
}

void TCustomFichierListBox::SetFocusedRow(int row)
{
    // Any out-of-range row, not only -1, means no focus.
    focused_ = row >= 0 && row < Count() ? row : -1;
}

bool TCustomFichierListBox::Scanning() const
{
    // A scan already deleted reads as null through its QPointer and counts as ended.
    return std::any_of(scans_.begin(), scans_.end(),
                       [](const QPointer<TThreadOpen> &scan) { return scan && !scan->isFinished(); });
}

// Keys equal in the locale's order are told apart by their exact text and then by
// the path, so that every row has a place of its own and rows and keys stay in step
// even for paths that differ only in letter case.
int TCustomFichierListBox::InsertPlace(const QString &key, const QString &path) const
{
    // upper_bound returns the first row the new entry sorts before, so the entry goes after every
    // row it ties with; the 0 passed as the value is never read. With keys a, b, c and a new b
    // whose path is later, the place is 2.
    const auto place = std::upper_bound(rows_.begin(), rows_.end(), 0, [&](int, const Row &row) {
        if (const int order = keyOrder_.Compare(key, row.key))
            return order < 0;
        if (const int exact = key.compare(row.key))
            return exact < 0;
        return path < row.item->path;
    });
    return static_cast<int>(place - rows_.begin());
}

int TCustomFichierListBox::InsertRow(const TFichierRef &item)
{
    // The key is taken once and stored in the row; a later change to the item's keys does not move
    // the row until Resort.
    const QString key = item->GetSortKey(sortIndex_);
    const int k = InsertPlace(key, item->path);
    rows_.insert(rows_.begin() + k, Row{item->name, item, key, false});
    return k;
}

void TCustomFichierListBox::DeleteRow(int row)
{
    // Focus on the deleted row is dropped, and focus below it moves up one so it stays on the same
    // item.
    rows_.erase(rows_.begin() + row);
    if (focused_ == row)
        focused_ = -1;
    else if (focused_ > row)
        --focused_;
}

void TCustomFichierListBox::RowsChanged()
{
    if (OnRowsChange)
        OnRowsChange();
}

TFichierRef TCustomFichierListBox::FindOrAdd(const QString &path)
{
    // A path already listed returns its item. Otherwise a new item is built only when an item
    // class is set, and it is added unselected.
    const int row = IndexOfPath(path);
    if (row >= 0)
        return Item(row);
    if (!itemClass_)
        return nullptr;
    TFichierRef item = itemClass_.fromPath(path);
    AddItem(item, false);
    return item;
}

int TCustomFichierListBox::AddItem(const TFichierRef &item, bool select)
{
    // A null item, or one that BeforeLister rejects, adds nothing and returns 0.
    if (!item || (BeforeLister && !BeforeLister(item)))
        return 0;
    // f follows the focused row through the removal and the insertion, ending on an index below
    // Count() or on -1.
    int f = focused_;
    const int a = IndexOfPath(item->path);
    if (a >= 0) {
        // The same file again: the old item leaves the list.
        rows_.erase(rows_.begin() + a);
        if (f >= a && f > 0 && Count() - 1 >= f)
            --f;
    }
    const int k = InsertRow(item);
    if (f >= k && f >= 0 && f < Count() - 1)
        ++f;
    rows_[static_cast<size_t>(k)].selected = select;
    focused_ = f < Count() ? f : -1;
    // The first row of an empty list is focused and selected.
    if (Count() == 1)
        SelectIndex(0);
    RefreshCounts();
    RowsChanged();
    return k;
}

void TCustomFichierListBox::RemoveItem(const TAbstractListFichier *item)
{
    const int k = IndexOfItem(item);
    if (k < 0)
        return;
    if (k == focused_)
        activeItem_.reset();
    DeleteRow(k);
    RefreshCounts();
    RefreshActive();
    RowsChanged();
}

void TCustomFichierListBox::ReplaceItem(const TAbstractListFichier *oldItem, const TFichierRef &newItem)
{
    // The caller may hand the same item in both places (a rename): hold it across the removal.
    const TFichierRef kept = newItem;
    RemoveItem(oldItem);
    AddItem(kept, false);
    // The item is looked up again, because AddItem may have refused it; in that case nothing more
    // is done.
    const int k = IndexOfItem(kept.get());
    if (k < 0)
        return;
    // Without an active item, the replaced row takes the focus; either way it is selected.
    if (!activeItem_)
        focused_ = k;
    rows_[static_cast<size_t>(k)].selected = true;
    RowsChanged();
}

int TCustomFichierListBox::ReplaceObject(const TAbstractListFichier *oldItem, const TFichierRef &newItem)
{
    // Swaps the item in place without moving the row or recomputing its key; returns the row, or
    // -1.
    const int k = IndexOfItem(oldItem);
    if (k >= 0 && newItem)
        rows_[static_cast<size_t>(k)].item = newItem;
    return k;
}

void TCustomFichierListBox::Resort(const TSortIndex &index)
{
    sortIndex_ = index;
    if (rows_.empty())
        return;
    // Selection and focus are saved as items, because row numbers change when the rows are
    // reinserted under the new index.
    std::vector<TFichierRef> selected = SelectedItems();
    const TFichierRef focusedItem = focused_ >= 0 ? Item(focused_) : nullptr;

    std::vector<Row> old;
    old.swap(rows_);
    focused_ = -1;
    // Each row is reinserted with its key recomputed for the new index; InsertRow leaves it
    // unselected.
    for (const Row &row : old)
        InsertRow(row.item);
    // A missing focused item gives -1, which clears the focus; selections are restored by item,
    // and missing ones are ignored.
    SelectIndex(IndexOfItem(focusedItem.get()));
    for (const TFichierRef &item : selected)
        SetSelected(IndexOfItem(item.get()), true);
    RowsChanged();
    if (OnCountsChange)
        OnCountsChange(SelectedCount(), Count());
}

void TCustomFichierListBox::SelectIndex(int row)
{
    // -1 is accepted and clears the focus; other out-of-range rows do nothing.
    if (row < -1 || row >= Count())
        return;
    SetFocusedRow(row);
    if (row >= 0)
        rows_[static_cast<size_t>(row)].selected = true;
    RefreshActive();
    RefreshCounts();
    RowsChanged();
}

void TCustomFichierListBox::RefreshActive()
{
    if (focused_ < 0 || focused_ >= Count()) {
        focused_ = -1;
        if (activeItem_ && OnActiveChange) {
            activeItem_.reset();
            OnActiveChange(nullptr);
        }
        return;
    }
    Row &row = rows_[static_cast<size_t>(focused_)];
    // OnActiveChange fires only when the focused item differs from the last one reported; without
    // a handler, activeItem_ is not updated.
    if (row.item != activeItem_ && OnActiveChange) {
        activeItem_ = row.item;
        OnActiveChange(row.item);
    }
    // The focused row is made selected here.
    row.selected = true;
}

void TCustomFichierListBox::RefreshCounts()
{
    const int count = Count();
    const int selected = SelectedCount();
    // The hint is rebuilt only when a count changes, but OnCountsChange is called every time: one
    // of ten gives "One file selected among 10".
    if (count != cachedCount_ || selected != cachedSelectedCount_) {
        cachedCount_ = count;
        cachedSelectedCount_ = selected;
        if (selected >= 2)
            hint_ = QString::number(selected) + QStringLiteral(" files selected among ") + QString::number(count);
        else if (selected == 1)
            hint_ = QStringLiteral("One file selected among ") + QString::number(count);
        else
            hint_ = QStringLiteral("No file selected among ") + QString::number(count);
    }
    if (OnCountsChange)
        OnCountsChange(selected, count);
}

void TCustomFichierListBox::SelectAll(bool all)
{
    for (Row &row : rows_)
        row.selected = all;
    // Even clearing the whole selection keeps the focused row selected.
    if (focused_ >= 0)
        rows_[static_cast<size_t>(focused_)].selected = true;
    RowsChanged();
    if (OnCountsChange)
        OnCountsChange(SelectedCount(), Count());
}

void TCustomFichierListBox::RemoveSelected()
{
    int lowest = -1;
    // Rows are deleted from the end, so the indices still to visit do not shift; lowest ends as
    // the topmost deleted row.
    for (int row = Count() - 1; row >= 0; --row) {
        if (rows_[static_cast<size_t>(row)].selected) {
            DeleteRow(row);
            lowest = row;
        }
    }
    // Focus goes to the row just above the topmost removed one, or to row 0 when that was row 0:
    // removing rows 3 and 5 focuses row 2.
    if (lowest < 1)
        SelectIndex(Count() > 0 ? 0 : -1);
    else
        SelectIndex(lowest - 1);
}

void TCustomFichierListBox::Empty()
{
    while (!rows_.empty())
        rows_.pop_back();
    focused_ = -1;
    // SelectIndex(-1) also runs the active, count and row-change updates for the empty list.
    SelectIndex(-1);
}

void TCustomFichierListBox::StartScan(TOpenKind kind, const QStringList &paths)
{
    auto *scan = new TThreadOpen(*this, kind, paths);
    // The scan deletes itself once its thread finishes, which turns the stored QPointer null; null
    // entries are dropped before each new scan is added.
    connect(scan, &QThread::finished, scan, &QObject::deleteLater);
    scans_.removeAll(nullptr);
    scans_.append(scan);
    scan->start();
}

void TCustomFichierListBox::OpenFiles(const QStringList &paths)
{
    StartScan(TOpenKind::Files, paths);
}

void TCustomFichierListBox::OpenFolder(const QString &folder)
{
    StartScan(TOpenKind::Folder, {folder});
}

void TCustomFichierListBox::OpenPlaylist(const QString &file)
{
    StartScan(TOpenKind::Playlist, {file});
}

void TCustomFichierListBox::OpenPreferredFolder()
{
    OpenFolder(PreferredFolder);
}

void TCustomFichierListBox::OpenPreferredPlaylist()
{
    OpenPlaylist(PreferredPlayList);
}

void TCustomFichierListBox::OpenAllDrives()
{
    StartScan(TOpenKind::AllDrives, {});
}

void TCustomFichierListBox::PasteFiles(const QStringList &names)
{
    StartScan(TOpenKind::Paste, names);
}

void TCustomFichierListBox::DropFiles(const QStringList &names)
{
    StartScan(TOpenKind::Drop, names);
}

void TCustomFichierListBox::AbortOpen()
{
    if (scans_.isEmpty() || !scans_.last())
        return;
    const QPointer<TThreadOpen> last = scans_.last();
    last->Cancel();
    // Only the most recently started scan is cancelled. Inside a scan's call (depth above 0) it is
    // not waited for; the wait happens only at depth 0.
    if (scanCallDepth_ > 0)
        return;
    WaitFor({last});
}

void TCustomFichierListBox::WaitForScans()
{
    if (scanCallDepth_ == 0)
        WaitFor(scans_);
}

void TCustomFichierListBox::WaitFor(const QList<QPointer<TThreadOpen>> &scans)
{
    const auto running = [&scans] {
        return std::any_of(scans.begin(), scans.end(),
                           [](const QPointer<TThreadOpen> &scan) { return scan && !scan->isFinished(); });
    };
    // Each pass connects every live scan's finished signal and a 50 ms timer to a fresh loop. It
    // runs the loop only if a scan is still running, so a finish that came before the connections
    // is caught by the recheck or the timer.
    while (running()) {
        QEventLoop loop;
        for (const QPointer<TThreadOpen> &scan : scans)
            if (scan)
                connect(scan, &QThread::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(kScanRecheckMs, &loop, &QEventLoop::quit);
        if (running())
            loop.exec();
    }
}
