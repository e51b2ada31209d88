// DV sound: the format of a frame's sound, its samples taken out for each pair,
// and samples written back into the frame.
#include "formats/dv/dvaudio.h"
#include "formats/dv/dvcodes.h"
#include "support/fuzzinput.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<uint8_t> frame = fuzz::dvFrameFromInput(data, size);
    const std::optional<DvAudioInfo> info = dvGetAudioInfo(frame);
    // Room for the most a frame holds: two pairs of 1944 samples, and a little less.
    static std::vector<int16_t> pcm(4 * 2000);
    for (const DvAudioPairs pairs : {DvAudioPairs::First, DvAudioPairs::Second, DvAudioPairs::Both}) {
        dvExtractAudio(frame, pairs, pcm);
        dvExtractAudio(frame, pairs, std::span(pcm).first(100));
    }
    if (info) {
        const bool is525 = dvIs525(frame).value_or(false);
        const int samples = dvAudioSamplesForFrame(is525, info->rate, size);
        const std::vector<int16_t> pair(2 * static_cast<size_t>(samples), 1000);
        dvInsertAudio(frame, info->rate, info->bits, static_cast<int64_t>(size), pair, info->pairs > 1 ? pair : std::vector<int16_t>{});
        dvExtractAudio(frame, DvAudioPairs::Both, pcm);
    }
    return 0;
}
