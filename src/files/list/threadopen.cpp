/*
 * Runs one open scan on its own thread: run announces the start and the end, Work picks the walk
 * by kind, and ScanPattern walks the folders, building items here. Calls into the list go through
 * Synchronize and wait for it; found items instead queue in found_ under foundLock_ until a queued
 * call on the list's thread adds them, so the walk does not wait.
 */
#include "files/list/threadopen.h"

#include "base/paths.h"
#include "base/fileio/textfile.h"
#include "files/list/fichierlistbox.h"
#include "files/list/mountpoints.h"
#include "files/list/playlist.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>

#include <exception>

namespace {

const QString kAllNames = QStringLiteral("*.*");

// Why a name given to open brought no file into the list; empty when nothing is
// wrong with it (a folder whose tree holds no video).
QString WhyNothingOpened(const QString &name, bool folderExpected, const std::function<bool(const QString &)> &accepts)
{
    if (name.contains(u'*') || name.contains(u'?'))
        return QStringLiteral("no file matches it");
    const QFileInfo info(name);
    // A dangling link is a link by itself yet does not exist, since exists follows the link.
    if (info.isSymLink() && !info.exists())
        return QStringLiteral("it is a symbolic link to \"%1\", which does not exist").arg(info.symLinkTarget());
    if (info.isSymLink() && info.isDir())
        return QStringLiteral("it is a symbolic link to a folder, which is not followed");
    if (!info.exists())
        return QStringLiteral("the file does not exist");
    // Where folders are expected a folder gets no reason, so NothingOpened reports nothing for it.
    if (info.isDir())
        return folderExpected ? QString() : QStringLiteral("it is a folder");
    if (accepts && !accepts(info.fileName()))
        return QStringLiteral("it is not an AVI file");
    return QStringLiteral("it cannot be read");
}

}  // namespace

TThreadOpen::TThreadOpen(TCustomFichierListBox &owner, TOpenKind kind, const QStringList &paths)
    : QThread(&owner),
      owner_(owner),
      kind_(kind),
      paths_(paths),
      itemClass_(owner.ItemClass()),
      testExtension_(owner.OnOpenTestExtension),
      createFichier_(owner.OnCreateFichier)
{
}

// Blocks until call has run on the list's thread, which is why call may be captured by reference;
// from the list's own thread this would deadlock.
void TThreadOpen::Synchronize(const std::function<void()> &call)
{
    QMetaObject::invokeMethod(
        &owner_,
        [this, &call] {
            ++owner_.scanCallDepth_;
            call();
            --owner_.scanCallDepth_;
        },
        Qt::BlockingQueuedConnection);
}

void TThreadOpen::run()
{
    Synchronize([this] {
        owner_.SetBusy(true);
        if (owner_.OnOpenStart)
            owner_.OnOpenStart();
    });
    try {
        Work();
    } catch (const std::exception &error) {
        // An error ends the scan; what was added stays and the end is announced.
        NothingOpened(paths_.value(0), QString::fromLocal8Bit(error.what()));
    }
    paths_.clear();
    // Items still queued are added before OnOpenEnd, so the count it gets includes them.
    Synchronize([this] {
        AddHandedOver();
        if (owner_.OnOpenEnd)
            owner_.OnOpenEnd(added_);
        owner_.SetBusy(false);
    });
}

void TThreadOpen::Work()
{
    switch (kind_) {
    case TOpenKind::Files:
        for (const QString &path : std::as_const(paths_)) {
            if (cancelled_)
                break;
            if (ScanPattern(path, false) == 0 && !cancelled_)
                NothingOpened(path, WhyNothingOpened(path, false, testExtension_));
        }
        break;
    case TOpenKind::Folder:
        // No folder at all would mean the working folder, which nobody asked for.
        if (paths_.isEmpty() || paths_.first().isEmpty())
            break;
        if (!QFileInfo(paths_.first()).isDir())
            NothingOpened(paths_.first(), QFileInfo::exists(paths_.first()) ? QStringLiteral("it is not a folder")
                                                                          : QStringLiteral("the folder does not exist"));
        else
            ScanPattern(IncludeTrailingPathDelimiter(paths_.first()) + kAllNames, true);
        break;
    case TOpenKind::Playlist:
        if (!paths_.isEmpty())
            ReadPlaylist(paths_.first());
        break;
    case TOpenKind::AllDrives:
        // Each root's device number limits its walk to that file system; a root with no record is
        // skipped, and device_ is cleared afterwards so later walks are unlimited.
        for (const QString &root : FixedDriveRoots()) {
            if (cancelled_)
                break;
            const auto rec = FindFileRecord(root);
            if (!rec)
                continue;
            device_ = rec->device;
            ScanPattern(IncludeTrailingPathDelimiter(root) + kAllNames, true);
        }
        device_.reset();
        break;
    case TOpenKind::Paste:
    case TOpenKind::Drop:
        for (const QString &name : std::as_const(paths_)) {
            if (cancelled_)
                break;
            if (name.isEmpty() || name.size() > kMaxDroppedName)
                continue;
            // Only a dropped ".txt" is read as a playlist; a pasted one is scanned like any name.
            if (kind_ == TOpenKind::Drop && ExtractFileExt(name) == QLatin1String(".txt")) {
                ReadPlaylist(name);
                continue;
            }
            if (ScanPattern(name, true) == 0 && !cancelled_)
                NothingOpened(name, WhyNothingOpened(name, true, testExtension_));
        }
        break;
    }
}

void TThreadOpen::NothingOpened(const QString &name, const QString &reason)
{
    if (reason.isEmpty())
        return;
    Synchronize([&] {
        if (owner_.OnOpenFailed)
            owner_.OnOpenFailed(name, reason);
    });
}

int TThreadOpen::ScanPattern(const QString &pattern, bool recursive)
{
    if (cancelled_)
        return 0;
    const QString folder = ExtractFilePath(pattern);
    const QString namePart = ExtractFileName(pattern);
    TFileFinder finder(folder, namePart);
    if (recursive)
        Synchronize([this, folder] {
            if (owner_.OnOpenFolderFound)
                owner_.OnOpenFolderFound(folder);
        });

    int accepted = 0;
    while (!cancelled_) {
        std::optional<TSearchRec> rec = finder.Next();
        if (!rec)
            break;
        // On a drive scan, an entry on another device, such as a mount below the drive's root, is
        // skipped.
        if (device_ && rec->device != *device_)
            continue;
        // A link is replaced by its target's record under the link's name; a link whose record
        // cannot be had is skipped.
        if (rec->IsLink() && !(rec = LinkedFileRecord(folder + rec->name, rec->name)))
            continue;
        if (rec->IsFolder()) {
            if (!recursive || depth_ >= kMaxFolderDepth)
                continue;
            const QString below = folder + rec->name + kPathDelimiter;
            ++depth_;
            accepted += ScanPattern(below + (rec->name == namePart ? kAllNames : namePart), true);
            --depth_;
            continue;
        }
        if (!rec->IsFile() || (testExtension_ && !testExtension_(rec->name)) || cancelled_)
            continue;
        TFichierRef item = CreateItem(folder, *rec);
        if (!item)
            continue;
        HandOver(folder, item);
        ++accepted;
    }
    return accepted;
}

// Only the item that finds the queue empty posts a call; later ones join that batch, so three
// items found before the list's thread runs are added by one call.
void TThreadOpen::HandOver(const QString &folder, const TFichierRef &item)
{
    bool first = false;
    {
        std::lock_guard lock(foundLock_);
        first = found_.empty();
        found_.push_back({folder, item, itemClass_});
    }
    // The scan lives until its end has run on the list's thread, after this call.
    if (first)
        QMetaObject::invokeMethod(&owner_, [this] { AddHandedOver(); }, Qt::QueuedConnection);
}

// The batch is swapped out under the lock and added outside it, so the scan can keep queueing
// while the list adds; once cancelled, what is left of the batch is dropped.
void TThreadOpen::AddHandedOver()
{
    std::vector<Found> found;
    {
        std::lock_guard lock(foundLock_);
        found.swap(found_);
    }
    ++owner_.scanCallDepth_;
    for (const Found &f : found) {
        // A scan stopped adds nothing more, as when each file waited for the list.
        if (cancelled_)
            break;
        ++added_;
        if (createFichier_)
            owner_.SetItemClass(f.itemClass);
        owner_.AddItem(f.item, owner_.SelectionnerOuverts);
        if (owner_.OnOpenFileFound)
            owner_.OnOpenFileFound(f.folder, f.item);
    }
    --owner_.scanCallDepth_;
}

// With a createFichier_ callback the class is chosen by the file's extension, otherwise the one
// copied at construction is used; an empty class gives no item.
TFichierRef TThreadOpen::CreateItem(const QString &folder, const TSearchRec &rec)
{
    if (createFichier_)
        itemClass_ = createFichier_(ExtractFileExt(rec.name));
    if (!itemClass_)
        return nullptr;
    return itemClass_.fromSearchRec(folder, rec);
}

void TThreadOpen::ReadPlaylist(const QString &file)
{
    if (!QFileInfo::exists(file)) {
        NothingOpened(file, QStringLiteral("the playlist does not exist"));
        return;
    }
    const TextFileRead read = ReadTextFile(file);
    if (!read.text) {
        NothingOpened(file, read.error);
        return;
    }
    for (const QString &entry : PlaylistEntries(*read.text, QFileInfo(file).absoluteDir())) {
        if (cancelled_)
            break;
        // Each entry is scanned without recursion, and an entry that brings nothing is not
        // reported.
        ScanPattern(entry, false);
    }
}
