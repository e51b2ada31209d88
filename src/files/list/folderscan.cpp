/*
 * Runs one open request on its own thread and hands the files it finds to its FileList. run
 * announces the start through a blocking call, does the work for its kind, and then, on the list's
 * thread, adds what is still queued and announces the end. scanPattern walks a folder with
 * FileFinder, recursing into subfolders when asked and counting the files it looks at. It builds
 * an item for each accepted file and queues it in found_ under foundLock_. The first item queued
 * posts addHandedOver to the list's thread, which takes the whole batch. cancelled_ is checked
 * between steps, and any name that opens nothing gets a reason through onOpenFailed.
 */
#include "files/list/folderscan.h"

#include "base/paths.h"
#include "base/fileio/filenames.h"
#include "base/fileio/textfile.h"
#include "files/list/filelist.h"
#include "files/list/mountpoints.h"
#include "files/list/playlist.h"
#include "files/item/iteminfo.h"
#include "files/item/videoitem.h"
#include "media/containers/videofileopen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>

#include <cerrno>
#include <exception>
#include <sys/stat.h>

namespace {

const QString kAllNames = QStringLiteral("*.*");

// Why a name given to open brought no file into the list; empty when nothing is
// wrong with it (a folder whose tree holds no video).
QString whyNothingOpened(const QString &name, bool folderExpected, const std::function<bool(const QString &)> &accepts)
{
    // A pattern that matched nothing has no single file to examine.
    if (name.contains(u'*') || name.contains(u'?'))
        return QCoreApplication::translate("FolderScan", "no file matches it");
    // Asked by the name's own bytes, so that a name that is no UTF-8 is the file itself.
    const QByteArray bytes = encodeFileName(name);
    // lstat looks at a link itself, while stat below follows it. Comparing the two tells dangling
    // links and links to folders apart.
    struct stat link {};
    if (::lstat(bytes.constData(), &link) != 0)
        return errno == ENOENT ? QCoreApplication::translate("FolderScan", "the file does not exist") : openFailureText(errno);
    struct stat target {};
    const bool reached = ::stat(bytes.constData(), &target) == 0;
    const QFileInfo info(name);
    // A dangling link.
    if (S_ISLNK(link.st_mode) && !reached)
        return QCoreApplication::translate("FolderScan", "it is a symbolic link to \"%1\", which does not exist").arg(info.symLinkTarget());
    if (S_ISLNK(link.st_mode) && S_ISDIR(target.st_mode))
        return QCoreApplication::translate("FolderScan", "it is a symbolic link to a folder, which is not followed");
    // A folder gives an empty reason when a folder was expected, and the caller then writes its
    // own sentence.
    if (S_ISDIR(target.st_mode))
        return folderExpected ? QString() : QCoreApplication::translate("FolderScan", "it is a folder");
    // The scan's extension test refused the name.
    if (accepts && !accepts(info.fileName()))
        return QCoreApplication::translate("FolderScan", "it is not an AVI or DV file");
    return QCoreApplication::translate("FolderScan", "it cannot be read");
}

}  // namespace

// The factory and the two scanning-thread handlers are copied here. The thread never reads them
// from the list, and later changes to the list's handlers do not reach a running scan.
FolderScan::FolderScan(FileList &owner, OpenKind kind, const QStringList &paths)
    : QThread(&owner),
      owner_(owner),
      kind_(kind),
      paths_(paths),
      itemClass_(owner.itemClass()),
      testExtension_(owner.onOpenTestExtension),
      createFile_(owner.onCreateFile)
{
}

void FolderScan::synchronize(const std::function<void()> &call)
{
    // Qt::BlockingQueuedConnection makes this thread wait until the call has run on the list's
    // thread. That makes capturing call by reference sound, and it is why the list's thread must
    // keep processing events.
    QMetaObject::invokeMethod(
        &owner_,
        [this, &call] {
            // Marks the call, so abortOpen or waitForScans called from inside it does not wait for
            // this blocked thread.
            ++owner_.scanCallDepth_;
            call();
            --owner_.scanCallDepth_;
        },
        Qt::BlockingQueuedConnection);
}

void FolderScan::run()
{
    // Busy is set and the start announced before any item arrives.
    synchronize([this] {
        owner_.setBusy(true);
        if (owner_.onOpenStart)
            owner_.onOpenStart();
    });
    try {
        // An exception is reported against the first name given.
        work();
    } catch (const std::exception &error) {
        // An error ends the scan; what was added stays and the end is announced.
        nothingOpened(paths_.value(0), QString::fromLocal8Bit(error.what()));
    }
    paths_.clear();
    synchronize([this] {
        // Adds the items queued after the last posted hand-over. That earlier queued call runs
        // before this one, so added_ is complete when onOpenEnd sees it.
        addHandedOver();
        if (owner_.onOpenEnd)
            owner_.onOpenEnd(added_);
        owner_.setBusy(false);
    });
}

void FolderScan::work()
{
    switch (kind_) {
    case OpenKind::Files:
        // Each path is taken as a pattern without recursion.
        for (const QString &path : std::as_const(paths_)) {
            if (cancelled_)
                break;
            if (scanPattern(path, false) == 0 && !cancelled_)
                nothingOpened(path, whyNothingOpened(path, false, testExtension_));
        }
        break;
    case OpenKind::Folder:
        // No folder at all would mean the working folder, which nobody asked for.
        if (paths_.isEmpty() || paths_.first().isEmpty())
            break;
        // stat follows links, so a link to a folder is searched here.
        if (struct stat info {}; ::stat(encodeFileName(paths_.first()).constData(), &info) != 0)
            nothingOpened(paths_.first(), errno == ENOENT ? QCoreApplication::translate("FolderScan", "the folder does not exist")
                                                          : openFailureText(errno));
        else if (!S_ISDIR(info.st_mode))
            nothingOpened(paths_.first(), QCoreApplication::translate("FolderScan", "it is not a folder"));
        else if (scanPattern(includeTrailingPathDelimiter(paths_.first()) + kAllNames, true) == 0 && !cancelled_)
            nothingOpened(QString(), noVideoInFolder(paths_.first()));
        break;
    case OpenKind::Playlist:
        if (!paths_.isEmpty())
            readPlaylist(paths_.first());
        break;
    case OpenKind::AllDrives:
        // device_ keeps each walk on the root's own device, so other drives mounted beneath it are
        // not entered twice. A root without a record is skipped.
        for (const QString &root : fixedDriveRoots()) {
            if (cancelled_)
                break;
            const auto rec = findFileRecord(root);
            if (!rec)
                continue;
            device_ = rec->device;
            scanPattern(includeTrailingPathDelimiter(root) + kAllNames, true);
        }
        device_.reset();
        break;
    case OpenKind::Paste:
    case OpenKind::Drop:
        for (const QString &name : std::as_const(paths_)) {
            if (cancelled_)
                break;
            // Empty names and names over kMaxDroppedName are skipped without a report.
            if (name.isEmpty() || name.size() > kMaxDroppedName)
                continue;
            // Only a drop, and only the exact lowercase extension, opens a text file as a
            // playlist.
            if (kind_ == OpenKind::Drop && extractFileExt(name) == QLatin1String(".txt")) {
                readPlaylist(name);
                continue;
            }
            // A file is opened as it is; only a folder (or a pattern) is searched, and announced.
            const bool search = !QFileInfo(name).isFile();
            // Reset for each name, so the folder sentence counts only that name's files.
            looked_ = 0;
            if (scanPattern(name, search) == 0 && !cancelled_) {
                const QString why = whyNothingOpened(name, search, testExtension_);
                // A folder with no video gets the sentence; any other empty reason is dropped by
                // nothingOpened.
                if (why.isEmpty() && QFileInfo(name).isDir())
                    nothingOpened(QString(), noVideoInFolder(name));
                else
                    nothingOpened(name, why);
            }
        }
        break;
    }
}

QString FolderScan::noVideoInFolder(const QString &folder) const
{
    // For example, looked_ of 1 gives "1 file looked at" and 3 gives "3 files looked at".
    return QCoreApplication::translate("FolderScan", "The folder %1 holds no DV video (%2 %3 looked at).")
        .arg(folder)
        .arg(looked_)
        .arg(looked_ == 1 ? QCoreApplication::translate("FolderScan", "file", "(1 file looked at)")
                      : QCoreApplication::translate("FolderScan", "files", "(2 files looked at)"));
}

void FolderScan::nothingOpened(const QString &name, const QString &reason)
{
    // Empty reasons are not reported.
    if (reason.isEmpty())
        return;
    synchronize([&] {
        if (owner_.onOpenFailed)
            owner_.onOpenFailed(name, reason);
    });
}

// Returns the number of items handed over, counting those from subfolders.
int FolderScan::scanPattern(const QString &pattern, bool recursive)
{
    if (cancelled_)
        return 0;
    const QString folder = extractFilePath(pattern);
    const QString namePart = extractFileName(pattern);
    FileFinder finder(folder, namePart);
    // The folder is announced before its entries.
    if (recursive)
        synchronize([this, folder] {
            if (owner_.onOpenFolderFound)
                owner_.onOpenFolderFound(folder);
        });

    int accepted = 0;
    while (!cancelled_) {
        std::optional<DirectoryEntry> rec = finder.next();
        if (!rec)
            break;
        if (device_ && rec->device != *device_)
            continue;
        // A link is replaced by its target's record, and one that cannot be resolved is skipped.
        if (rec->isLink() && !(rec = linkedFileRecord(folder + rec->name, rec->name)))
            continue;
        if (rec->isFolder()) {
            // depth_ bounds the recursion at kMaxFolderDepth levels.
            if (!recursive || depth_ >= kMaxFolderDepth)
                continue;
            const QString below = folder + rec->name + kPathDelimiter;
            ++depth_;
            accepted += scanPattern(below + (rec->name == namePart ? kAllNames : namePart), true);
            --depth_;
            continue;
        }
        // Every file counts as looked at, including those the extension test then refuses.
        if (rec->isFile())
            ++looked_;
        if (!rec->isFile() || (testExtension_ && !testExtension_(rec->name)) || cancelled_)
            continue;
        // A null item, from a missing factory, is skipped.
        ListItemRef item = createItem(folder, *rec);
        if (!item)
            continue;
        // A folder's phone videos and sharing exports beside the tapes are not listed.
        if (const auto *video = dynamic_cast<const VideoItem *>(item.get());
            recursive && video && isUnreadable(*video) && holdsOtherVideoThanDv(video->path))
            continue;
        handOver(folder, item);
        ++accepted;
    }
    return accepted;
}

void FolderScan::handOver(const QString &folder, const ListItemRef &item)
{
    bool first = false;
    {
        // Only the push that finds found_ empty posts a call. Later items join that batch until it
        // is taken, so there is one posted call per batch, not one per file.
        std::lock_guard lock(foundLock_);
        first = found_.empty();
        // The factory goes with the item, because createFile_ may pick a different one for each
        // file.
        found_.push_back({folder, item, itemClass_});
    }
    // The scan lives until its end has run on the list's thread, after this call.
    if (first)
        QMetaObject::invokeMethod(&owner_, [this] { addHandedOver(); }, Qt::QueuedConnection);
}

void FolderScan::addHandedOver()
{
    std::vector<Found> found;
    {
        std::lock_guard lock(foundLock_);
        // Taking the batch under the lock and working outside it lets the scanning thread keep
        // queuing meanwhile.
        found.swap(found_);
    }
    // Marked as in synchronize, since the events that addItem fires may call abortOpen.
    ++owner_.scanCallDepth_;
    for (const Found &f : found) {
        // A scan stopped adds nothing more, as when each file waited for the list.
        if (cancelled_)
            break;
        ++added_;
        // The list's factory is switched only when onCreateFile picks one per file.
        if (createFile_)
            owner_.setItemClass(f.itemClass);
        owner_.addItem(f.item, owner_.selectOpened);
        if (owner_.onOpenFileFound)
            owner_.onOpenFileFound(f.folder, f.item);
    }
    --owner_.scanCallDepth_;
}

ListItemRef FolderScan::createItem(const QString &folder, const DirectoryEntry &rec)
{
    // Runs on the scanning thread and may pick a different factory for each extension. A null
    // factory gives no item.
    if (createFile_)
        itemClass_ = createFile_(extractFileExt(rec.name));
    if (!itemClass_)
        return nullptr;
    return itemClass_.fromSearchRec(folder, rec);
}

void FolderScan::readPlaylist(const QString &file)
{
    if (pathIsMissing(file)) {
        nothingOpened(file, QCoreApplication::translate("FolderScan", "the playlist does not exist"));
        return;
    }
    const TextFileRead read = readTextFile(file);
    if (!read.text) {
        nothingOpened(file, read.error);
        return;
    }
    // Entries are resolved against the playlist's own folder.
    const QStringList entries = playlistEntries(*read.text, QFileInfo(file).absoluteDir());
    int accepted = 0;
    for (const QString &entry : entries) {
        if (cancelled_)
            break;
        // Entries are searched without recursion, so an entry naming a folder adds nothing.
        accepted += scanPattern(entry, false);
    }
    // Only a playlist that added nothing at all is reported; entries that failed on their own are
    // not.
    if (accepted == 0 && !cancelled_)
        nothingOpened(QString(), QCoreApplication::translate("FolderScan", "The playlist %1 names no DV video (%2 %3 read).")
                                     .arg(file)
                                     .arg(entries.size())
                                     .arg(entries.size() == 1 ? QCoreApplication::translate("FolderScan", "entry", "(1 entry read)")
                                                               : QCoreApplication::translate("FolderScan", "entries", "(2 entries read)")));
}
