/*
 * The list wrapper's members that do more than forward: SetEnabled records the flag and then tells
 * any listener, and ReplaceItem and TakeItem fetch the row's item first.
 */
#include "commands/engine/listboxfiles.h"

void TListBoxFiles::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    if (OnEnabledChange)
        OnEnabledChange(enabled);
}

void TListBoxFiles::ReplaceItem(int index, const TFichierRef &item)
{
    const TFichierRef old = list_.Item(index);
    list_.ReplaceObject(old.get(), item);
}

TFichierRef TListBoxFiles::TakeItem(int index)
{
    TFichierRef item = list_.Item(index);
    list_.RemoveItem(item.get());
    return item;
}
