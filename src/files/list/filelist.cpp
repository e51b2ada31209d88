/*
 * Keeps the rows sorted by each item's sort key under the current sort index, putting every new
 * row at its binary-searched place, and tracks the selection, the focused row, the active item and
 * the cached counts behind the hint. Operations change the rows and then call refreshActive,
 * refreshCounts and rowsChanged, so the owner's events see the state already updated. Scans are
 * FolderScan threads started by startScan and held by QPointer in scans_, which becomes null once
 * a finished scan is deleted. A scan hands items over through calls that run on this thread.
 * scanCallDepth_ marks those calls, so abortOpen and waitForScans never wait from inside one, and
 * waitFor runs events until the threads end.
 */
#include "files/list/filelist.h"

#include "files/list/folderscan.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace {

// A wait for the scans runs the events the scans send as they come; it also looks
// again this often, for a scan that ended just before the wait began to listen.
constexpr int kScanRecheckMs = 50;

}  // namespace

FileList::FileList(QObject *parent) : QObject(parent) {}

FileList::~FileList()
{
    // Each live scan is cancelled before the wait. The wait runs events, so the scans' blocking
    // calls into this thread can complete and their threads can finish.
    for (const QPointer<FolderScan> &scan : scans_)
        if (scan)
            scan->cancel();
    waitForScans();
}

QStringList FileList::keys() const
{
    QStringList keys;
    keys.reserve(count());
    for (const Row &row : rows_)
        keys << row.key;
    return keys;
}

int FileList::selectedCount() const
{
    // Counted anew on each call by walking all rows.
    return static_cast<int>(std::count_if(rows_.begin(), rows_.end(), [](const Row &row) { return row.selected; }));
}

std::vector<ListItemRef> FileList::selectedItems() const
{
    std::vector<ListItemRef> items;
    for (const Row &row : rows_)
        if (row.selected)
            items.push_back(row.item);
    return items;
}

int FileList::indexOfItem(const ListItem *item) const
{
    // Compares pointers only, so another item with the same path is not found.
    const auto found = std::find_if(rows_.begin(), rows_.end(), [&](const Row &row) { return row.item.get() == item; });
    return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
}

int FileList::indexOfPath(const QString &path) const
{
    // The comparison is exact and case-sensitive. Rows never hold a null item, because addItem
    // turns a null item away.
    const auto found = std::find_if(rows_.begin(), rows_.end(), [&](const Row &row) { return row.item->path == path; });
    return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
}

void FileList::setSelected(int row, bool selected)
{
    // An out-of-range row, such as the -1 of an item that is not listed, is ignored.
    if (row >= 0 && row < count())
        rows_[static_cast<size_t>(row)].selected = selected;
}

void FileList::setFocusedRow(int row)
{
    // An out-of-range row means no focus. It is not clamped to the nearest row.
    focused_ = row >= 0 && row < count() ? row : -1;
}

bool FileList::scanning() const
{
    // A null pointer is a scan whose thread finished and was deleted.
    return std::any_of(scans_.begin(), scans_.end(),
                       [](const QPointer<FolderScan> &scan) { return scan && !scan->isFinished(); });
}

// Keys equal in the locale's order are told apart by their exact text and then by
// the path, so that every row has a place of its own and rows and keys stay in step
// even for paths that differ only in letter case.
int FileList::insertPlace(const QString &key, const QString &path) const
{
    // std::upper_bound passes the searched value first, so the 0 is only a placeholder and the new
    // key and path are compared against each row. This works only while rows_ stays sorted by this
    // same order, which insertRow and resort keep. For example, "A" and "a" tie in the locale's
    // order, and then the exact comparison puts "A" first.
    const auto place = std::upper_bound(rows_.begin(), rows_.end(), 0, [&](int, const Row &row) {
        if (const int order = keyOrder_.compare(key, row.key))
            return order < 0;
        if (const int exact = key.compare(row.key))
            return exact < 0;
        // Compares UTF-16 code units. Only a duplicate of both key and path lands after its equal.
        return path < row.item->path;
    });
    return static_cast<int>(place - rows_.begin());
}

int FileList::insertRow(const ListItemRef &item)
{
    // The key is computed once and stored, so later searches do not ask the item again.
    const QString key = item->getSortKey(sortIndex_);
    const int k = insertPlace(key, item->path);
    rows_.insert(rows_.begin() + k, Row{item->name, item, key, false});
    return k;
}

void FileList::deleteRow(int row)
{
    // The focus follows its row. With focus 5, deleting row 3 gives 4, and deleting row 5 gives
    // -1. The active item and the counts are left to the caller.
    rows_.erase(rows_.begin() + row);
    if (focused_ == row)
        focused_ = -1;
    else if (focused_ > row)
        --focused_;
}

void FileList::rowsChanged()
{
    if (onRowsChange)
        onRowsChange();
}

ListItemRef FileList::findOrAdd(const QString &path)
{
    const int row = indexOfPath(path);
    if (row >= 0)
        return item(row);
    // Without a factory no item can be built.
    if (!itemClass_)
        return nullptr;
    ListItemRef item = itemClass_.fromPath(path);
    addItem(item, false);
    return item;
}

int FileList::addItem(const ListItemRef &item, bool select)
{
    // A null item, or one that beforeList refuses, is not listed.
    if (!item || (beforeList && !beforeList(item)))
        return 0;
    int f = focused_;
    const int a = indexOfPath(item->path);
    // A row with the same path is replaced. The focus index then moves so that it stays on the
    // same row.
    if (a >= 0) {
        // The same file again: the old item leaves the list.
        rows_.erase(rows_.begin() + a);
        // For example, with five rows, focus 3 and the duplicate at 1, four rows remain and f
        // becomes 2.
        if (f >= a && f > 0 && count() - 1 >= f)
            --f;
    }
    const int k = insertRow(item);
    // Continuing that example, an insert at k = 0 among five rows moves f back to 3.
    if (f >= k && f >= 0 && f < count() - 1)
        ++f;
    rows_[static_cast<size_t>(k)].selected = select;
    focused_ = f < count() ? f : -1;
    // The first row of an empty list becomes focused, selected and active.
    if (count() == 1)
        selectIndex(0);
    refreshCounts();
    rowsChanged();
    return k;
}

void FileList::removeItem(const ListItem *item)
{
    // Unlisted items are ignored.
    const int k = indexOfItem(item);
    if (k < 0)
        return;
    // Because the active item is cleared first, refreshActive finds nothing active and sends no
    // onActiveChange for this removal.
    if (k == focused_)
        activeItem_.reset();
    deleteRow(k);
    refreshCounts();
    refreshActive();
    rowsChanged();
}

void FileList::replaceItem(const ListItem *oldItem, const ListItemRef &newItem)
{
    // The caller may hand the same item in both places (a rename): hold it across the removal.
    const ListItemRef kept = newItem;
    // Removing and then adding places the item by its current sort key, which a rename may have
    // changed.
    removeItem(oldItem);
    addItem(kept, false);
    const int k = indexOfItem(kept.get());
    if (k < 0)
        return;
    // When nothing is active, for example because the old row was focused, the new row takes the
    // focus. activeItem_ itself is not updated here.
    if (!activeItem_)
        focused_ = k;
    // The new row is selected even though addItem was called with false.
    rows_[static_cast<size_t>(k)].selected = true;
    rowsChanged();
}

int FileList::replaceObject(const ListItem *oldItem, const ListItemRef &newItem)
{
    const int k = indexOfItem(oldItem);
    if (k >= 0 && newItem) {
        // The row keeps the old item's text and key, so it stays where it was and is not moved.
        rows_[static_cast<size_t>(k)].item = newItem;
        // The row stays the active one: its item is what the window shows after the command.
        if (activeItem_.get() == oldItem)
            activeItem_ = newItem;
    }
    return k;
}

void FileList::resort(const SortIndex &index)
{
    // The index is stored even for an empty list, so later inserts use it.
    sortIndex_ = index;
    if (rows_.empty())
        return;
    // The selection and the focus are remembered by item, because rows change places.
    std::vector<ListItemRef> selected = selectedItems();
    const ListItemRef focusedItem = focused_ >= 0 ? item(focused_) : nullptr;

    std::vector<Row> old;
    // Swapping leaves rows_ empty, so insertRow places each row under the new index, with each key
    // computed anew.
    old.swap(rows_);
    focused_ = -1;
    for (const Row &row : old)
        insertRow(row.item);
    // With no focused item this is selectIndex(-1), which leaves no focus. Either way it refreshes
    // the active item and the counts.
    selectIndex(indexOfItem(focusedItem.get()));
    // setSelected ignores -1, and every remembered item is still listed.
    for (const ListItemRef &item : selected)
        setSelected(indexOfItem(item.get()), true);
    rowsChanged();
    // Announced again, because the selection was restored after selectIndex's refresh.
    if (onCountsChange)
        onCountsChange(selectedCount(), count());
}

void FileList::selectIndex(int row)
{
    // -1 is accepted and means no focus. Any other out-of-range row changes nothing.
    if (row < -1 || row >= count())
        return;
    setFocusedRow(row);
    // Adds to the selection; the other rows keep theirs.
    if (row >= 0)
        rows_[static_cast<size_t>(row)].selected = true;
    refreshActive();
    refreshCounts();
    rowsChanged();
}

void FileList::refreshActive()
{
    // An out-of-range focus is reset to -1.
    if (focused_ < 0 || focused_ >= count()) {
        focused_ = -1;
        if (activeItem_ && onActiveChange) {
            activeItem_.reset();
            onActiveChange(nullptr);
        }
        return;
    }
    Row &row = rows_[static_cast<size_t>(focused_)];
    if (row.item != activeItem_ && onActiveChange) {
        activeItem_ = row.item;
        onActiveChange(row.item);
    }
    // The focused row is always selected after this call.
    row.selected = true;
}

void FileList::refreshCounts()
{
    const int count = this->count();
    const int selected = selectedCount();
    // The hint is rebuilt only when a number changed. For example, 3 selected of 10 gives "3 files
    // selected among 10". onCountsChange still fires on every call.
    if (count != cachedCount_ || selected != cachedSelectedCount_) {
        cachedCount_ = count;
        cachedSelectedCount_ = selected;
        if (selected >= 2)
            hint_ = QCoreApplication::translate("FileList", "%1 files selected among %2").arg(selected).arg(count);
        else if (selected == 1)
            hint_ = QCoreApplication::translate("FileList", "One file selected among %1").arg(count);
        else
            hint_ = QCoreApplication::translate("FileList", "No file selected among %1").arg(count);
    }
    if (onCountsChange)
        onCountsChange(selected, count);
}

void FileList::selectAll(bool all)
{
    for (Row &row : rows_)
        row.selected = all;
    // Even selectAll(false) keeps the focused row selected.
    if (focused_ >= 0)
        rows_[static_cast<size_t>(focused_)].selected = true;
    rowsChanged();
    if (onCountsChange)
        onCountsChange(selectedCount(), count());
}

void FileList::removeSelected()
{
    int lowest = -1;
    // Walking backwards keeps the indices of rows not yet visited valid. lowest ends as the
    // smallest deleted index.
    for (int row = count() - 1; row >= 0; --row) {
        if (rows_[static_cast<size_t>(row)].selected) {
            deleteRow(row);
            lowest = row;
        }
    }
    // For example, deleting rows 2 and 4 focuses row 1. Deleting row 0, or nothing, focuses row 0
    // when any row is left.
    if (lowest < 1)
        selectIndex(count() > 0 ? 0 : -1);
    else
        selectIndex(lowest - 1);
}

void FileList::empty()
{
    while (!rows_.empty())
        rows_.pop_back();
    focused_ = -1;
    // With no rows left, selectIndex(-1) clears the active item and announces the counts and the
    // rows.
    selectIndex(-1);
}

void FileList::startScan(OpenKind kind, const QStringList &paths)
{
    // The scan is a QThread child of this list. deleteLater runs on this thread once the scan's
    // thread has finished.
    auto *scan = new FolderScan(*this, kind, paths);
    connect(scan, &QThread::finished, scan, &QObject::deleteLater);
    // Drops the pointers of scans already deleted. The order of starts is kept, so the last entry
    // is the newest scan.
    scans_.removeAll(nullptr);
    scans_.append(scan);
    scan->start();
}

void FileList::openFiles(const QStringList &paths)
{
    startScan(OpenKind::Files, paths);
}

void FileList::openFolder(const QString &folder)
{
    startScan(OpenKind::Folder, {folder});
}

void FileList::openPlaylist(const QString &file)
{
    startScan(OpenKind::Playlist, {file});
}

void FileList::openPreferredFolder()
{
    // An empty preferredFolder makes a scan that opens nothing.
    openFolder(preferredFolder);
}

void FileList::openPreferredPlaylist()
{
    openPlaylist(preferredPlayList);
}

void FileList::openAllDrives()
{
    startScan(OpenKind::AllDrives, {});
}

void FileList::pasteFiles(const QStringList &names)
{
    startScan(OpenKind::Paste, names);
}

void FileList::dropFiles(const QStringList &names)
{
    startScan(OpenKind::Drop, names);
}

void FileList::abortOpen()
{
    // Nothing to stop when there is no scan or the last one has already been deleted.
    if (scans_.isEmpty() || !scans_.last())
        return;
    const QPointer<FolderScan> last = scans_.last();
    last->cancel();
    // Inside a scan's blocking call, that scan's thread waits for this thread, so waiting here
    // would never end.
    if (scanCallDepth_ > 0)
        return;
    waitFor({last});
}

void FileList::waitForScans()
{
    if (scanCallDepth_ == 0)
        waitFor(scans_);
}

void FileList::waitFor(const QList<QPointer<FolderScan>> &scans)
{
    // running is checked again on each pass, because the signals only end one loop at a time.
    const auto running = [&scans] {
        return std::any_of(scans.begin(), scans.end(),
                           [](const QPointer<FolderScan> &scan) { return scan && !scan->isFinished(); });
    };
    while (running()) {
        QEventLoop loop;
        for (const QPointer<FolderScan> &scan : scans)
            if (scan)
                connect(scan, &QThread::finished, &loop, &QEventLoop::quit);
        // The timer covers a scan that finishes between the check and the connect, whose finished
        // signal this loop would miss. Without it the loop could wait forever.
        QTimer::singleShot(kScanRecheckMs, &loop, &QEventLoop::quit);
        // Skips the loop when the last scan ended while the connections were made. Events
        // processed here also run the scans' hand-overs.
        if (running())
            loop.exec();
    }
}
