/*
 * Mirrors the file list as a table model that keeps its own vector of item references and brings
 * it in line with the list only when sync is called. sync compares the list's rows now with the
 * kept ones and announces the smallest change it can find. When they are equal it only refreshes
 * the data. When one row was added or removed it inserts or removes that row. When the same items
 * come in a new order it emits a single layout change. Otherwise it removes the rows whose items
 * are gone, removes the rows that lie outside a longest increasing run of their new places, and
 * inserts the missing rows in blocks. data and mimeData read the items' fields for display and for
 * dragging files out.
 */
#include "ui/filelist/filelistmodel.h"

#include "base/datetimeformat.h"
#include "files/item/videoitem.h"
#include "files/item/fileinfotexts.h"
#include "files/item/itemsettings.h"
#include "files/list/filelist.h"
#include "ui/icons.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QMimeData>
#include <QPalette>
#include <QUrl>

#include <algorithm>
#include <array>
#include <unordered_map>

namespace {

// One column's header, kept untranslated until headerData translates it, and the function that
// returns the order the column sorts by.
struct ColumnRow {
    const char *header;
    const SortIndex &(*order)();
};

// Indexed by ListColumn, so the entries must stay in the enum's order; columnOfSortIndex and
// sortIndexOfColumn both rely on that.
const std::array<ColumnRow, kListColumnCount> kColumns = {{
    {QT_TRANSLATE_NOOP("FileListModel", "Name"), sortAlpha},
    {QT_TRANSLATE_NOOP("FileListModel", "Datecode"), sortDatecode},
    {QT_TRANSLATE_NOOP("FileListModel", "Timecode"), sortTimecode},
    {QT_TRANSLATE_NOOP("FileListModel", "Duration"), sortDuration},
    {QT_TRANSLATE_NOOP("FileListModel", "Size"), sortSize},
    {QT_TRANSLATE_NOOP("FileListModel", "File date"), sortModify},
}};

// Which positions of the sequence belong to one of its longest increasing
// subsequences: the rows that can stay where they are while the others move.
std::vector<bool> longestIncreasing(const std::vector<int> &values)
{
    std::vector<int> tails;        // index of the last value of the best run of each length
    // previous[i] is the position before i in the best run ending at i, or -1 when i starts a run;
    // the kept run is read back through this chain.
    std::vector<int> previous(values.size(), -1);
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
        // The values that tails points at stay strictly increasing, so lower_bound finds the first
        // run whose last value is not smaller than values[i]. i then extends the run before that
        // one, or starts a new, longer run, or replaces that run's end with a value no larger than
        // the old end.
        const auto place = std::lower_bound(tails.begin(), tails.end(), values[static_cast<size_t>(i)],
                                            [&](int tail, int value) { return values[static_cast<size_t>(tail)] < value; });
        if (place != tails.begin())
            previous[static_cast<size_t>(i)] = *(place - 1);
        if (place == tails.end())
            tails.push_back(i);
        else
            *place = i;
    }
    // Only the chain ending at the longest run's last position is marked; an empty input leaves
    // tails empty, the loop starts at -1 and nothing is marked.
    std::vector<bool> kept(values.size(), false);
    for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = previous[static_cast<size_t>(i)])
        kept[static_cast<size_t>(i)] = true;
    return kept;
}

// Null when the item is not a VideoItem, and also for an empty reference, since dynamic_cast of a
// null pointer gives null.
const VideoItem *videoOf(const ListItemRef &item)
{
    return dynamic_cast<const VideoItem *>(item.get());
}

}  // namespace

// An item that is not a VideoItem counts as having no video; a VideoItem also needs its hasVideo
// flag.
bool itemHasVideo(const ListItemRef &item)
{
    const VideoItem *video = videoOf(item);
    return video && video->hasVideo;
}

// Without a VideoItem the values are default: an empty codec and zeros. hasVideo is not checked,
// so a VideoItem without a video stream still gives its fields.
DialogStartValues dialogStartValuesOf(const ListItemRef &item)
{
    const VideoItem *video = videoOf(item);
    if (!video)
        return {};
    return {video->codec, video->fps, video->datecode, video->displayTimeDifference};
}

// rows_ starts empty, so sync inserts the whole list: as one block, or through the single-row path
// when the list holds one item.
FileListModel::FileListModel(FileList &list, QObject *parent) : QAbstractTableModel(parent), list_(list)
{
    sync();
}

// Linear search that compares the order each column stands for; an order that no column shows
// falls back to the name column.
int FileListModel::columnOfSortIndex(const SortIndex &index)
{
    for (int column = 0; column < kListColumnCount; ++column)
        if (kColumns[static_cast<size_t>(column)].order() == index)
            return column;
    return kColumnName;
}

// A column out of range, such as -1, gives the alphabetic order.
const SortIndex &FileListModel::sortIndexOfColumn(int column)
{
    return column >= 0 && column < kListColumnCount ? kColumns[static_cast<size_t>(column)].order() : sortAlpha();
}

void FileListModel::sync()
{
    std::vector<ListItemRef> now;
    now.reserve(static_cast<size_t>(list_.count()));
    for (int row = 0; row < list_.count(); ++row)
        now.push_back(list_.item(row));
    if (now == rows_) {
        // A renamed item keeps its row; its texts may have changed.
        if (!rows_.empty())
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, kListColumnCount - 1));
        return;
    }

    // Cheapest case first: exactly one row added or removed, with all the others in place.
    if (insertedOrRemovedOne(now))
        return;

    // Items are keyed by pointer, so identity is the item object, not its contents.
    std::unordered_map<const ListItem *, int> place;
    for (int row = 0; row < static_cast<int>(now.size()); ++row)
        place.emplace(now[static_cast<size_t>(row)].get(), row);
    // The same count and every old item still present means the rows were only permuted, which one
    // layout change covers.
    const bool sameItems = now.size() == rows_.size()
                           && std::all_of(rows_.begin(), rows_.end(), [&](const ListItemRef &item) {
                                  return place.contains(item.get());
                              });
    if (sameItems) {
        reorder(now);
        return;
    }

    // Collected in ascending order, as removeRowsAt requires.
    std::vector<int> gone;
    for (int row = 0; row < rowCount(); ++row)
        if (!place.contains(rows_[static_cast<size_t>(row)].get()))
            gone.push_back(row);
    removeRowsAt(gone);

    // Each remaining row's place in the new order. Rows on a longest increasing run of these
    // places are already in the right relative order and stay; the others are removed and inserted
    // again. Example: old A,B,C,D,X and new B,C,D,A,E. X is gone; A,B,C,D have places 3,0,1,2;
    // B,C,D stay and A is removed.
    std::vector<int> newPlaces;
    for (const ListItemRef &item : rows_)
        newPlaces.push_back(place.at(item.get()));
    const std::vector<bool> kept = longestIncreasing(newPlaces);
    std::vector<int> moved;
    for (int row = 0; row < rowCount(); ++row)
        if (!kept[static_cast<size_t>(row)])
            moved.push_back(row);
    removeRowsAt(moved);

    // What is left is in the list's order; the new and moved rows go in between.
    size_t keptRow = 0;
    // keptRow points at the next remaining row; a match advances both indexes. A stretch of new
    // rows up to the next match is inserted as one block before rows_[keptRow]. In the example,
    // B,C,D match and A,E go in as rows 3 to 4.
    for (size_t row = 0; row < now.size();) {
        if (keptRow < rows_.size() && rows_[keptRow] == now[row]) {
            ++keptRow;
            ++row;
            continue;
        }
        size_t end = row;
        // The stretch ends at the new row that equals the next kept row, or at the end of the list
        // once every kept row is used.
        while (end < now.size() && !(keptRow < rows_.size() && rows_[keptRow] == now[end]))
            ++end;
        const int first = static_cast<int>(keptRow);
        // keptRow is also the model row here, because every row before it is already in its final
        // place.
        beginInsertRows({}, first, first + static_cast<int>(end - row) - 1);
        rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(keptRow), now.begin() + static_cast<std::ptrdiff_t>(row),
                     now.begin() + static_cast<std::ptrdiff_t>(end));
        endInsertRows();
        keptRow += end - row;
        row = end;
    }
}

// A scan adds its files one at a time: that change needs no search.
bool FileListModel::insertedOrRemovedOne(const std::vector<ListItemRef> &now)
{
    // Only a size difference of exactly one qualifies; otherwise nothing is touched and sync goes
    // on.
    const size_t before = rows_.size();
    if (now.size() != before + 1 && now.size() + 1 != before)
        return false;
    const std::vector<ListItemRef> &longer = now.size() > before ? now : rows_;
    const std::vector<ListItemRef> &shorter = now.size() > before ? rows_ : now;
    // Length of the common prefix. The rest of the shorter vector must equal the longer one's rest
    // shifted by one. Example: A,B,C becoming A,X,B,C has prefix 1, then B,C matches, so X is
    // inserted at row 1.
    size_t row = 0;
    while (row < shorter.size() && shorter[row] == longer[row])
        ++row;
    // When the prefix covers the whole shorter vector the compared range is empty, so a change at
    // the end is accepted.
    if (!std::equal(shorter.begin() + static_cast<std::ptrdiff_t>(row), shorter.end(),
                    longer.begin() + static_cast<std::ptrdiff_t>(row) + 1))
        return false;
    const int changed = static_cast<int>(row);
    if (now.size() > before) {
        beginInsertRows({}, changed, changed);
        rows_.insert(rows_.begin() + changed, now[row]);
        endInsertRows();
    } else {
        beginRemoveRows({}, changed, changed);
        rows_.erase(rows_.begin() + changed);
        endRemoveRows();
    }
    return true;
}

void FileListModel::reorder(const std::vector<ListItemRef> &now)
{
    // A layout change rather than removals and insertions lets views keep their selection and
    // place through the persistent indexes moved below.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::unordered_map<const ListItem *, int> place;
    for (int row = 0; row < static_cast<int>(now.size()); ++row)
        place.emplace(now[static_cast<size_t>(row)].get(), row);
    // Each persistent index moves to the row its item has in the new order, in the same column.
    // place.at throws for an item that is missing, so now must hold every item of rows_.
    const QModelIndexList persistent = persistentIndexList();
    for (const QModelIndex &old : persistent) {
        const int row = place.at(rows_[static_cast<size_t>(old.row())].get());
        changePersistentIndex(old, index(row, old.column()));
    }
    rows_ = now;
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Expects ascending rows and removes each stretch of neighbours with one begin/end pair. Working
// from the end keeps the lower row numbers valid. Example: rows 1, 2 and 5 remove row 5 first,
// then rows 1 to 2.
void FileListModel::removeRowsAt(const std::vector<int> &rows)
{
    // From the last stretch of neighbouring rows to the first.
    for (auto last = rows.rbegin(); last != rows.rend();) {
        auto first = last;
        // Steps back through the reversed rows while each is one less than the one before, so
        // *first ends at the stretch's lowest row.
        while (std::next(first) != rows.rend() && *std::next(first) == *first - 1)
            ++first;
        beginRemoveRows({}, *first, *last);
        rows_.erase(rows_.begin() + *first, rows_.begin() + *last + 1);
        endRemoveRows();
        last = std::next(first);
    }
}

int FileListModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invisible root has children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int FileListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kListColumnCount;
}

QVariant FileListModel::data(const QModelIndex &index, int role) const
{
    // An index past the current rows gives no data.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ListItemRef &item = itemAt(index.row());
    const VideoItem *video = videoOf(item);
    switch (role) {
    case Qt::DisplayRole:
        // Any item gives its name; every other column needs a VideoItem and is empty otherwise.
        switch (index.column()) {
        case kColumnName:
            return item->name;
        case kColumnDatecode:
            return video ? shownDatecode(*video) : QString();
        case kColumnTimecode:
            return video ? video->timecodeText : QString();
        case kColumnDuration:
            return video ? video->durationText : QString();
        case kColumnSize:
            return video ? fileSizeText(*video) : QString();
        case kColumnFileDate:
            // The modification time, in the same display format as datecodes.
            return video ? formatDateTime(datecodeDisplayFormat(), video->modified) : QString();
        default:
            return {};
        }
    case Qt::DecorationRole:
        // Every row gets the same icon, in the name column only.
        if (index.column() == kColumnName)
            return themedIcon(QStringLiteral("video-file"));
        return {};
    case Qt::TextAlignmentRole:
        if (index.column() == kColumnSize || index.column() == kColumnDuration)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::ForegroundRole:
        // A file that is no readable video is listed greyed.
        if (video && video->datecodeKey == QString(kDatecodeKeyUnreadable))
            return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        return {};
    default:
        return {};
    }
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal sections in range. The header text is translated here from the table entry,
    // and the tooltip gives the order's phrase.
    if (orientation != Qt::Horizontal || section < 0 || section >= kListColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return QCoreApplication::translate("FileListModel", kColumns[static_cast<size_t>(section)].header);
    if (role == Qt::ToolTipRole)
        return shownPhrase(kColumns[static_cast<size_t>(section)].order());
    return {};
}

Qt::ItemFlags FileListModel::flags(const QModelIndex &index) const
{
    // Every valid cell can be selected and dragged, none edited; the root gets no flags.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled : Qt::NoItemFlags;
}

QStringList FileListModel::mimeTypes() const
{
    return {QStringLiteral("text/uri-list"), QStringLiteral("text/plain")};
}

QMimeData *FileListModel::mimeData(const QModelIndexList &indexes) const
{
    // The indexes come one per cell of each dragged row; sorting and removing duplicates leaves
    // one entry per row, in row order.
    std::vector<int> rows;
    for (const QModelIndex &index : indexes)
        if (index.isValid() && index.row() < rowCount())
            rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QList<QUrl> urls;
    QStringList paths;
    for (int row : rows) {
        urls << QUrl::fromLocalFile(itemAt(row)->path);
        paths << itemAt(row)->path;
    }
    // The drag that asks for the data takes ownership of the new object.
    auto *mime = new QMimeData;
    mime->setUrls(urls);
    // The same files as plain text, one path per line.
    mime->setText(paths.join(u'\n'));
    return mime;
}

Qt::DropActions FileListModel::supportedDragActions() const
{
    // Drags only copy, so a drop elsewhere never removes rows here.
    return Qt::CopyAction;
}
