/*
 * The list wrapper's members that do more than forward: setEnabled stores the flag and then tells
 * any listener, and replaceItem and takeItem fetch the row's item first.
 */
#include "commands/engine/listcommandfiles.h"

void ListCommandFiles::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (onEnabledChange)
        onEnabledChange(enabled);
}

void ListCommandFiles::replaceItem(int index, const ListItemRef &item)
{
    const ListItemRef old = list_.item(index);
    list_.replaceObject(old.get(), item);
}

ListItemRef ListCommandFiles::takeItem(int index)
{
    ListItemRef item = list_.item(index);
    list_.removeItem(item.get());
    return item;
}
