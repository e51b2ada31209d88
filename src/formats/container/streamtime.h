// Stream positions in the 100 ns units the media layer counts time in.
#pragma once

#include <cstdint>

// ticks × scale / rate seconds in 100 ns units, without overflowing for any 32-bit scale
// and rate (a rate of 0 gives 0; beyond what int64_t holds, its largest value).
int64_t ticksTo100ns(uint64_t ticks, uint32_t scale, uint32_t rate);
