/*
 * Builds a list file from a directory-search record, copying its size, times and attributes, and
 * derives the size and modification sort keys from them. Both constructors end in the record
 * constructor, which sets the fields before the keys are made. UpdateKeys redoes the base keys
 * first and then its own.
 */
#include "files/item/srfichier.h"

#include "base/datetimeformat.h"
#include "base/paths.h"
#include "base/textformat.h"

TSRFichier::TSRFichier(const QString &path) : TSRFichier(ExtractFilePath(path), RecordOf(path)) {}

TSRFichier::TSRFichier(const QString &folder, const TSearchRec &rec) : TAbstractListFichier(folder + rec.name)
{
    SetRecord(rec);
    UpdateOwnKeys();
}

TSearchRec TSRFichier::RecordOf(const QString &path)
{
    if (auto rec = FindFileRecord(path))
        return *rec;
    TSearchRec missing;
    missing.name = ExtractFileName(path);
    return missing;
}

QString TSRFichier::GetSortKey(const TSortIndex &index) const
{
    if (index == SortModify())
        return modifiedKey;
    if (index == SortTaille())
        return sizeKey;
    return TAbstractListFichier::GetSortKey(index);
}

void TSRFichier::UpdateKeys()
{
    TAbstractListFichier::UpdateKeys();
    UpdateOwnKeys();
}

void TSRFichier::SetRecord(const TSearchRec &rec)
{
    sizeHigh = rec.sizeHigh;
    sizeLow = rec.sizeLow;
    created = rec.created;
    modified = rec.modified;
    accessed = rec.accessed;
    attributes = rec.attributes;
    readOnly = (rec.attributes & kAttrReadOnly) != 0;
}

void TSRFichier::UpdateOwnKeys()
{
    // Sixteen zero-padded hex digits per half give fixed-width keys, so text order follows size
    // order; the lowered path orders files of equal size.
    sizeKey = FormatText(QStringLiteral("%.16x%.16x"), {sizeHigh, sizeLow}) + path.toLower();
    // The date pattern is all fixed-width digits from year to second, so text order is time order.
    modifiedKey = FormatDateTime(QStringLiteral("yyyymmddhhnnss"), modified) + path.toLower();
}
