/*
 * Converts ticks to 100 ns units from the quotient and remainder by rate, so each part is scaled
 * on its own.
 */
#include "formats/container/streamtime.h"

#include <algorithm>

int64_t ticksTo100ns(uint64_t ticks, uint32_t scale, uint32_t rate)
{
    if (rate == 0)
        return 0;
    constexpr uint64_t kUnits = 10'000'000;
    const uint64_t scaled = ticks <= UINT64_MAX / std::max<uint64_t>(scale, 1) ? ticks * scale : UINT64_MAX;
    const uint64_t whole = scaled / rate;
    const uint64_t rest = scaled % rate;
    if (whole > static_cast<uint64_t>(INT64_MAX) / kUnits)
        return INT64_MAX;
    // 3 ticks, scale 1001, rate 30000: scaled 3003, whole 0, rest 3003, giving 3003·10^7/30000 =
    // 1,001,000.
    return static_cast<int64_t>(whole * kUnits + rest * kUnits / rate);
}
