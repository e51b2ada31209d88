/*
 * Fills a list item's path fields and its alphabetical, extension and path sort keys from a single
 * path, and answers getSortKey for those three orders. setPath recomputes everything and then
 * calls the virtual updateKeys; the constructor does not call it.
 */
#include "files/item/listitem.h"

#include "base/paths.h"

ListItem::ListItem(const QString &path)
{
    setPathFields(path);
}

ListItem::~ListItem() = default;

QString ListItem::getSortKey(const SortIndex &index) const
{
    if (index == sortAlpha())
        return alphaKey;
    if (index == sortExtension())
        return extensionKey;
    if (index == sortPath())
        return pathKey;
    return {};
}

void ListItem::setPath(const QString &newPath)
{
    setPathFields(newPath);
    updateKeys();
}

void ListItem::updateKeys() {}

void ListItem::setPathFields(const QString &newPath)
{
    path = newPath;
    name = extractFileName(newPath);
    extension = extractFileExt(newPath).toLower();
    folder = extractFilePath(newPath);
    bareName = extractFileBaseName(newPath);
    // For "/v/Clip.avi" this gives "clip.avi/v/clip.avi": the name decides the order and the path
    // breaks ties.
    alphaKey = (name + path).toLower();
    extensionKey = (extension + path).toLower();
    pathKey = path.toLower();
}
