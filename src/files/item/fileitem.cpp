/*
 * Builds a list item from a path, or from a folder and a directory record, and copies the record's
 * size, times and attributes into it. getSortKey answers the size and date orders from keys built
 * here and leaves every other order to ListItem. After a rename, updateKeys refreshes the base
 * keys first and then these two, because both end with the lower-cased path.
 */
#include "files/item/fileitem.h"

#include "base/datetimeformat.h"
#include "base/paths.h"
#include "base/textformat.h"

FileItem::FileItem(const QString &path) : FileItem(extractFilePath(path), recordOf(path)) {}

FileItem::FileItem(const QString &folder, const DirectoryEntry &rec) : ListItem(folder + rec.name)
{
    setRecord(rec);
    updateOwnKeys();
}

DirectoryEntry FileItem::recordOf(const QString &path)
{
    if (auto rec = findFileRecord(path))
        return *rec;
    DirectoryEntry missing;
    missing.name = extractFileName(path);
    return missing;
}

QString FileItem::getSortKey(const SortIndex &index) const
{
    if (index == sortModify())
        return modifiedKey;
    if (index == sortSize())
        return sizeKey;
    return ListItem::getSortKey(index);
}

void FileItem::updateKeys()
{
    ListItem::updateKeys();
    updateOwnKeys();
}

void FileItem::setRecord(const DirectoryEntry &rec)
{
    sizeHigh = rec.sizeHigh;
    sizeLow = rec.sizeLow;
    created = rec.created;
    modified = rec.modified;
    accessed = rec.accessed;
    attributes = rec.attributes;
    readOnly = (rec.attributes & kAttrReadOnly) != 0;
}

void FileItem::updateOwnKeys()
{
    // The size goes in as two zero-padded hexadecimal halves of fixed width, so comparing the keys
    // as text orders them by size; the lower-cased path then breaks ties between equal sizes.
    sizeKey = formatText(QStringLiteral("%.16x%.16x"), {sizeHigh, sizeLow}) + path.toLower();
    modifiedKey = formatDateTime(QStringLiteral("yyyymmddhhnnss"), modified) + path.toLower();
}
