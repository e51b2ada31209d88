// A file of the list with what a directory search tells of it: size, times and
// attributes, and the size and date orders. Built on any thread, then only read.
#pragma once

#include "base/datetime.h"
#include "files/item/directoryentry.h"
#include "files/item/listitem.h"

#include <cstdint>

class FileItem : public ListItem {
public:
    // Looks the file up; a file that is not found keeps zero size and times.
    explicit FileItem(const QString &path);
    FileItem(const QString &folder, const DirectoryEntry &rec);

    QString getSortKey(const SortIndex &index) const override;
    uint64_t size() const { return (static_cast<uint64_t>(sizeHigh) << 32) | sizeLow; }

    uint32_t sizeHigh = 0;
    uint32_t sizeLow = 0;
    DateTime created = 0;
    DateTime modified = 0;
    DateTime accessed = 0;
    uint32_t attributes = 0;
    bool readOnly = false;
    QString sizeKey;
    QString modifiedKey;

protected:
    void updateKeys() override;

    // The record of path, or one naming the file alone when it is not found.
    static DirectoryEntry recordOf(const QString &path);

private:
    void setRecord(const DirectoryEntry &rec);
    void updateOwnKeys();
};
