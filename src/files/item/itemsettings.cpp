/*
 * Keeps the datecode display format in a single function-local static, read from the saved
 * preferences the first time it is used, and guards it with a mutex. The free functions only
 * forward to that static, so any thread may read or change the format.
 */
#include "files/item/itemsettings.h"

#include "prefs/settings.h"

ItemSettings::ItemSettings() : datecodeDisplayFormat_(Preferences().formatDisplayDatecode) {}

QString ItemSettings::datecodeDisplayFormat() const
{
    std::lock_guard lock(mutex_);
    return datecodeDisplayFormat_;
}

void ItemSettings::setDatecodeDisplayFormat(const QString &format)
{
    std::lock_guard lock(mutex_);
    datecodeDisplayFormat_ = format;
}

ItemSettings &itemSettings()
{
    static ItemSettings settings;
    return settings;
}

QString datecodeDisplayFormat()
{
    return itemSettings().datecodeDisplayFormat();
}

void setDatecodeDisplayFormat(const QString &format)
{
    itemSettings().setDatecodeDisplayFormat(format);
}
