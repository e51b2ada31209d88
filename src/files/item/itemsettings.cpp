#include "files/item/itemsettings.h"

#include "prefs/settings.h"

#include <mutex>

namespace {

std::mutex &settingsLock()
{
    static std::mutex lock;
    return lock;
}

QString &storedFormat()
{
    static QString format = Preferences().formatDisplayDatecode;
    return format;
}

}  // namespace

QString datecodeDisplayFormat()
{
    std::lock_guard guard(settingsLock());
    return storedFormat();
}

void setDatecodeDisplayFormat(const QString &format)
{
    std::lock_guard guard(settingsLock());
    storedFormat() = format;
}
