// DV pack decoding: every query of a frame's packs, the information block read
// from the frame and from raw bytes, and the date, time and aspect written back.
#include "formats/dv/dvcodes.h"
#include "formats/dv/dvinfo.h"
#include "formats/dv/dvprofile.h"
#include "support/fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const ByteSpan raw(data, size);
    readDvInfo(raw);
    dvIs525(raw);
    dvInfoFromFrame(raw);

    std::vector<uint8_t> frame = fuzz::dvFrameFromInput(data, size);
    const int sequences = dvSequencesForFrameSize(frame.size());
    const std::optional<TimecodeRec> timecode = dvGetTimecode(frame, sequences);
    const std::optional<DatecodeRec> datecode = dvGetDatecode(frame, sequences);
    const std::optional<bool> wide = dvGetWide(frame, sequences);
    dvGetAudio(frame, sequences);
    dvIs525(frame);
    dvInfoFromFrame(frame);
    for (const uint8_t pack : {0x13, 0x50, 0x51, 0x52, 0x53, 0x60, 0x61, 0x62, 0x63})
        dvFindPack(frame, pack, sequences);
    if (datecode) {
        if (const std::optional<DateTime> value = datecodeToDateTime(*datecode))
            dvSetDatecode(frame, sequences, dateTimeToDatecode(*value));
    }
    if (timecode)
        dvSetTimecode(frame, sequences, *timecode);
    if (wide)
        dvSetWide(frame, sequences, !*wide);
    return 0;
}
