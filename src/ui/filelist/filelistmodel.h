// The file list as an item model: one row per listed file, in the list's order, with
// the file's name and the values the list can be sorted by. The model keeps its own
// copy of the rows and takes the list's rows again only when told (Sync), announcing
// the smallest change (rows removed, inserted, moved or reordered), so that views keep
// their place. Dragging rows out gives the files as a text/uri-list.
//
// This and the information panel are the only places of the window that read the
// fields of a file item; the dialogs get theirs from dialogStartValuesOf. UI thread only, like the list.
#pragma once

#include "base/datetime.h"
#include "files/item/itemfactory.h"
#include "files/item/sortindex.h"

#include <QAbstractTableModel>

#include <vector>

class FileList;

enum ListColumn : int {
    kColumnName = 0,
    kColumnDatecode,
    kColumnTimecode,
    kColumnDuration,
    kColumnSize,
    kColumnFileDate,
    kListColumnCount,
};

// Whether the item is a file with a video stream.
bool itemHasVideo(const ListItemRef &item);

// What the dialogs that prepare a command start from: the video's codec, frame rate,
// datecode and the time difference shown with it; zeros and empty without a video.
struct DialogStartValues {
    QString codec;
    double fps = 0;
    DateTime datecode = 0;
    double displayTimeDifference = 0;  // days
};
DialogStartValues dialogStartValuesOf(const ListItemRef &item);

class FileListModel final : public QAbstractTableModel {
public:
    explicit FileListModel(FileList &list, QObject *parent = nullptr);

    // The list's rows as they are now.
    void sync();
    const ListItemRef &itemAt(int row) const { return rows_[static_cast<size_t>(row)]; }

    // The column that shows the values an order sorts by (the name for the orders
    // without a column of their own), and the order a column sorts by.
    static int columnOfSortIndex(const SortIndex &index);
    static const SortIndex &sortIndexOfColumn(int column);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDragActions() const override;

private:
    bool insertedOrRemovedOne(const std::vector<ListItemRef> &now);
    void reorder(const std::vector<ListItemRef> &now);
    void removeRowsAt(const std::vector<int> &rows);

    FileList &list_;
    std::vector<ListItemRef> rows_;
};
