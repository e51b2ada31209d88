// What the command engine needs of the file list it takes files from and changes.
// The list holds its items; every call is made on the list's own thread (the
// engine's synchronised calls bring the worker there).
#pragma once

#include "files/item/itemfactory.h"

#include <QString>

class CommandFileList {
public:
    virtual ~CommandFileList() = default;

    virtual int count() const = 0;
    // The focused row, negative when none.
    virtual int focusedIndex() const = 0;
    virtual int selectedCount() const = 0;
    virtual bool isSelected(int index) const = 0;
    virtual void setSelected(int index, bool selected) = 0;
    virtual QString entryString(int index) const = 0;
    virtual ListItemRef entryItem(int index) const = 0;
    // Negative when the item is not in the list.
    virtual int indexOfItem(const ListItem *item) const = 0;
    virtual void setEnabled(bool enabled) = 0;
    // The focused item becomes the active file; the list announces a change.
    virtual void refreshActiveFile() = 0;
    virtual void refreshCounts() = 0;
    virtual bool hasActiveFile() const = 0;
    virtual void setFocusedIndex(int index) = 0;
    // Returns the item's row.
    virtual int addItem(const ListItemRef &item) = 0;
    // Removes the row and releases its item.
    virtual void removeItem(int index) = 0;
    // The row keeps its place and string and holds the new item; the old one is released.
    virtual void replaceItem(int index, const ListItemRef &item) = 0;
    // Takes the row's item out of the list, for adding it again.
    virtual ListItemRef takeItem(int index) = 0;
};
