/*
 * Splits a file path into name, extension, folder and bare name, and builds the alphabetical,
 * extension and path sort keys from them. Each key ends with the lower-cased path, so items with
 * the same name or extension still have an order. SetPath refills all of these and then calls the
 * virtual UpdateKeys so that subclasses can refresh their own keys.
 */
#include "files/item/listfichier.h"

#include "base/paths.h"

TAbstractListFichier::TAbstractListFichier(const QString &path)
{
    SetPathFields(path);
}

TAbstractListFichier::~TAbstractListFichier() = default;

QString TAbstractListFichier::GetSortKey(const TSortIndex &index) const
{
    if (index == SortAlpha())
        return alphaKey;
    if (index == SortExtension())
        return extensionKey;
    if (index == SortPath())
        return pathKey;
    return {};
}

void TAbstractListFichier::SetPath(const QString &newPath)
{
    SetPathFields(newPath);
    UpdateKeys();
}

// Does nothing here: SetPathFields has already set the base keys.
void TAbstractListFichier::UpdateKeys() {}

void TAbstractListFichier::SetPathFields(const QString &newPath)
{
    path = newPath;
    name = ExtractFileName(newPath);
    extension = ExtractFileExt(newPath).toLower();
    folder = ExtractFilePath(newPath);
    bareName = ExtractFileBaseName(newPath);
    alphaKey = (name + path).toLower();
    extensionKey = (extension + path).toLower();
    pathKey = path.toLower();
}
