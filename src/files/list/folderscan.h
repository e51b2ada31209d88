// One scan of the file list on a thread of its own: files, a folder tree, a
// playlist, every fixed drive, the names pasted or dropped. It walks the folders
// and builds the items on its thread; every change to the list and every event
// but the extension test and the item-class question runs on the list's thread.
// The items found go there in the order found, gathered while the list's thread
// is busy, without the scan waiting for them; once the scan is cancelled the list
// takes no more of them. The start, each folder and the end go through blocking
// calls, and the end comes after every item. A symbolic link to a file is listed
// under the link's own path; links to folders are never followed, so a scan
// cannot loop.
//
// The list creates, starts and owns the thread, which ends by itself after
// onOpenEnd; Cancel may be called from any thread.
#pragma once

#include "files/item/itemfactory.h"

#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

class FileList;

enum class OpenKind : int {
    Files = 0,      // each path, not recursive
    Folder = 1,     // the folder's tree
    Playlist = 2,   // each line of the playlist, not recursive
    AllDrives = 3,  // the tree of every fixed drive
    Paste = 4,      // each pasted name, folders recursively
    Drop = 5,       // each dropped name, folders recursively, ".txt" files as playlists
};

class FolderScan : public QThread {
public:
    // Longer names are not scanned from a paste or a drop.
    static constexpr qsizetype kMaxDroppedName = 65530;
    // Folders deeper than this below the scanned one are not entered: each level
    // holds an open directory.
    static constexpr int kMaxFolderDepth = 128;

    // Copies the paths and the list's class and scanning-thread events; the list's
    // thread only.
    FolderScan(FileList &owner, OpenKind kind, const QStringList &paths);

    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }
    OpenKind kind() const { return kind_; }

protected:
    void run() override;

private:
    void work();
    // Hands over the files accepted among the entries matching the pattern (a path
    // whose name may hold "*" and "?"), in its folder and, when recursive, below it,
    // and says how many.
    int scanPattern(const QString &pattern, bool recursive);
    // Tells the list why a name it was given brought nothing in (nothing when the reason is empty).
    // name empty: the reason is a whole sentence.
    void nothingOpened(const QString &name, const QString &reason);
    QString noVideoInFolder(const QString &folder) const;
    // Scans each line of the playlist; relative lines are read from its folder.
    void readPlaylist(const QString &file);
    ListItemRef createItem(const QString &folder, const DirectoryEntry &rec);
    void synchronize(const std::function<void()> &call);
    // Queues an item for the list; the first of a batch asks the list's thread to take them.
    void handOver(const QString &folder, const ListItemRef &item);
    // The list's thread: adds the items handed over so far.
    void addHandedOver();

    struct Found {
        QString folder;
        ListItemRef item;
        ItemFactory itemClass;
    };

    FileList &owner_;
    const OpenKind kind_;
    QStringList paths_;
    std::atomic<bool> cancelled_ = false;
    int added_ = 0;  // items the list took; the list's thread only
    int looked_ = 0;  // files met by the scan, videos or not; the scan's thread
    ItemFactory itemClass_;
    std::function<bool(const QString &)> testExtension_;
    std::function<ItemFactory(const QString &)> createFile_;
    // While every fixed drive is scanned, each drive's tree stays on its own file system.
    std::optional<uint64_t> device_;
    int depth_ = 0;
    std::mutex foundLock_;
    std::vector<Found> found_;  // handed over, not yet in the list
};
