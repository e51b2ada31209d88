// The file list as a model: rows of (file name, item) kept in the order of the
// current sort index, their sort keys, the selection, the focused row and the
// active item, the cached counts and the hint, and the scans that fill it.
//
// The list owns its rows; an item leaves the list when its row is removed and
// lives on while a holder of its ListItemRef still uses it. Every operation and
// every event runs on the thread that owns the list (the user-interface thread);
// the scans build items on their own threads and hand them over through blocking
// calls into this thread, which must therefore keep processing events while a
// scan runs. onOpenTestExtension and OnCreateFile are the exceptions: they run
// on the scanning thread, and must not touch the list or the user interface.
#pragma once

#include "files/item/itemfactory.h"
#include "files/item/sortindex.h"
#include "files/list/keyorder.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class FolderScan;
enum class OpenKind : int;

class FileList : public QObject {
public:
    explicit FileList(QObject *parent = nullptr);
    // Stops the running scans and waits for them, processing events meanwhile.
    ~FileList() override;

    // Rows.
    int count() const { return static_cast<int>(rows_.size()); }
    const ListItemRef &item(int row) const { return rows_[static_cast<size_t>(row)].item; }
    const QString &text(int row) const { return rows_[static_cast<size_t>(row)].text; }
    bool selected(int row) const { return rows_[static_cast<size_t>(row)].selected; }
    // The sort key of each row, in row order.
    QStringList keys() const;
    int selectedCount() const;
    std::vector<ListItemRef> selectedItems() const;
    int focusedRow() const { return focused_; }
    // The row of the item, -1 when it is not listed.
    int indexOfItem(const ListItem *item) const;
    // The first row whose item's path is path exactly, -1 when none.
    int indexOfPath(const QString &path) const;
    const ListItemRef &activeItem() const { return activeItem_; }
    const QString &hint() const { return hint_; }

    // What the view does by itself (clicks, arrow keys); callers refresh afterwards.
    void setSelected(int row, bool selected);
    void setFocusedRow(int row);

    // Properties.
    ItemFactory itemClass() const { return itemClass_; }
    void setItemClass(const ItemFactory &itemClass) { itemClass_ = itemClass; }
    const SortIndex &sortIndex() const { return sortIndex_; }
    bool selectOpened = false;
    QString preferredFolder;
    QString preferredPlayList;
    // From the start to the end of the scan that started or ended last.
    bool busy() const { return busy_; }
    // Whether any scan is still running.
    bool scanning() const;

    // Operations.
    ListItemRef findOrAdd(const QString &path);
    int addItem(const ListItemRef &item, bool select);
    void removeItem(const ListItem *item);
    void replaceItem(const ListItem *oldItem, const ListItemRef &newItem);
    // The row of oldItem takes newItem, and stays active when it was; its index, or -1.
    int replaceObject(const ListItem *oldItem, const ListItemRef &newItem);
    void resort(const SortIndex &index);
    void selectIndex(int row);
    void refreshActive();
    void refreshCounts();
    void selectAll(bool all);
    void removeSelected();
    void empty();

    // Scans.
    void openFiles(const QStringList &paths);
    void openFolder(const QString &folder);
    void openPlaylist(const QString &file);
    void openPreferredFolder();
    void openPreferredPlaylist();
    void openAllDrives();
    // The file names the clipboard offered, and the names of a drop.
    void pasteFiles(const QStringList &names);
    void dropFiles(const QStringList &names);
    // Stops the scan started last and waits for its end; called from within one of
    // the scans' events, it only stops the scan, which ends once the event returns.
    void abortOpen();
    // Processes events until no scan runs; from within a scan's event it cannot
    // wait and returns at once.
    void waitForScans();

    // Events, assigned by the owner.
    std::function<void()> onOpenStart;
    std::function<void(int nb)> onOpenEnd;
    std::function<void(const QString &wfolder)> onOpenFolderFound;
    std::function<bool(const QString &wfilename)> onOpenTestExtension;  // scanning thread
    std::function<void(const QString &wfolder, const ListItemRef &sf)> onOpenFileFound;
    // A name a scan was given that brought no file in, and why ("the file does not exist");
    // without a name the reason is a whole sentence (a folder or playlist without video).
    std::function<void(const QString &name, const QString &reason)> onOpenFailed;
    std::function<bool(const ListItemRef &bf)> beforeList;
    std::function<ItemFactory(const QString &ext)> onCreateFile;  // scanning thread
    std::function<void(int iselcount, int icount)> onCountsChange;
    std::function<void(const ListItemRef &actif)> onActiveChange;
    // The rows, their selection or the focus changed: the view repaints.
    std::function<void()> onRowsChange;

private:
    friend class FolderScan;

    struct Row {
        QString text;
        ListItemRef item;
        QString key;
        bool selected = false;
    };

    int insertPlace(const QString &key, const QString &path) const;
    int insertRow(const ListItemRef &item);
    void deleteRow(int row);
    void startScan(OpenKind kind, const QStringList &paths);
    // Runs this thread's events until the scans have ended.
    void waitFor(const QList<QPointer<FolderScan>> &scans);
    void setBusy(bool busy) { busy_ = busy; }
    void rowsChanged();

    std::vector<Row> rows_;
    KeyOrder keyOrder_;
    ItemFactory itemClass_;
    SortIndex sortIndex_ = sortAlpha();
    ListItemRef activeItem_;
    int focused_ = -1;
    int cachedCount_ = 0;
    int cachedSelectedCount_ = 0;
    QString hint_;
    bool busy_ = false;
    int scanCallDepth_ = 0;  // > 0 while a scan's blocking call runs here
    QList<QPointer<FolderScan>> scans_;
};
