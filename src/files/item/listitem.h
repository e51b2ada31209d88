// Any file of the file list: its path, the parts of the path and the sort keys
// they give. An item is built on one thread and then only read, except by a
// rename (setPath), which happens on the user-interface thread.
#pragma once

#include "files/item/sortindex.h"

#include <QString>

class ListItem {
public:
    explicit ListItem(const QString &path);
    virtual ~ListItem();
    ListItem(const ListItem &) = delete;
    ListItem &operator=(const ListItem &) = delete;

    // The key the list sorts this item by; empty for an order this class does not know.
    virtual QString getSortKey(const SortIndex &index) const;
    // After a rename: the path fields and every key follow the new path.
    void setPath(const QString &newPath);

    QString path;       // full file name
    QString name;       // with extension, no folder
    QString extension;  // with its dot, lower case
    QString folder;     // ending with "/"
    QString bareName;   // name without extension
    QString alphaKey;
    QString extensionKey;
    QString pathKey;

protected:
    // Recomputes the keys that end with the path; each class adds its own.
    virtual void updateKeys();

private:
    void setPathFields(const QString &newPath);
};
