/*
 * Reads the steady clock's time since its epoch and converts it, truncating, into 100 ns media
 * units.
 */
#include "media/graph/referenceclock.h"

#include <chrono>

MediaTime SystemClock::currentDateTime() const
{
    using Units = std::chrono::duration<MediaTime, std::ratio<1, kUnitsPerSecond>>;
    return std::chrono::duration_cast<Units>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
