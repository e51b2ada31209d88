// The class of the items a file list creates (its itemClass): a pair of factories,
// from a path and from a folder with a search record. Plain value, any thread.
#pragma once

#include "files/item/directoryentry.h"
#include "files/item/listitem.h"

#include <memory>
#include <type_traits>

// The list and whoever uses one of its items share it; the list lets go of an item
// when it removes it, and the item lives on while someone else still holds it.
using ListItemRef = std::shared_ptr<ListItem>;

struct ItemFactory {
    ListItemRef (*fromPath)(const QString &path) = nullptr;
    ListItemRef (*fromSearchRec)(const QString &folder, const DirectoryEntry &rec) = nullptr;

    explicit operator bool() const { return fromPath && fromSearchRec; }
    bool operator==(const ItemFactory &) const = default;
};

template <class T>
ItemFactory itemClassOf()
{
    ItemFactory itemClass;
    itemClass.fromPath = [](const QString &path) -> ListItemRef { return std::make_shared<T>(path); };
    itemClass.fromSearchRec = [](const QString &folder, const DirectoryEntry &rec) -> ListItemRef {
        if constexpr (std::is_constructible_v<T, const QString &, const DirectoryEntry &>)
            return std::make_shared<T>(folder, rec);
        else
            return std::make_shared<T>(folder + rec.name);
    };
    return itemClass;
}
