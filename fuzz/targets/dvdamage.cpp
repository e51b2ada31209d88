// DV damage: what a frame says of its video blocks, its sound's error codes and its
// packs, and the marks a worn tape leaves written into it.
#include "formats/dv/dvaudio.h"
#include "formats/dv/dvcodes.h"
#include "formats/dv/dvdamage.h"
#include "support/fuzzinput.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<uint8_t> frame = fuzz::dvFrameFromInput(data, size);
    if (const std::optional<DvDamage> damage = dvReadDamage(frame))
        (void)damage->damaged();
    // The generator's marks, at places taken from the input's size.
    const int block = static_cast<int>(size % 2000) - 100;
    dvSetVideoBlockStatus(frame, block, VideoBlockStatus::kFromPrevious);
    (void)dvVideoBlockStatus(frame, block);
    dvMarkSamplesLost(frame, static_cast<int>(size % 5), static_cast<int>(size % 300), static_cast<int>(size % 2100));
    if (const std::optional<DvDamage> damage = dvReadDamage(frame))
        (void)damage->lostSampleTotal();
    return 0;
}
