// DV pack decoding: every query of a frame's packs, the information block read
// from the frame and from raw bytes, and the date, time and aspect written back.
#include "formats/dv/dvcodes.h"
#include "formats/dv/dvinfo.h"
#include "formats/dv/dvprofile.h"
#include "support/fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const ByteSpan raw(data, size);
    ReadDvInfo(raw);
    DvIs525(raw);
    DvInfoFromFrame(raw);

    std::vector<uint8_t> frame = fuzz::DvFrameFromInput(data, size);
    const int sequences = DvSequencesForFrameSize(frame.size());
    const std::optional<TTimecodeRec> timecode = DvGetTimecode(frame, sequences);
    const std::optional<TDatecodeRec> datecode = DvGetDatecode(frame, sequences);
    const std::optional<bool> wide = DvGetWide(frame, sequences);
    DvGetAudio(frame, sequences);
    DvIs525(frame);
    DvInfoFromFrame(frame);
    for (const uint8_t pack : {0x13, 0x50, 0x51, 0x52, 0x53, 0x60, 0x61, 0x62, 0x63})
        DvFindPack(frame, pack, sequences);
    if (datecode) {
        if (const std::optional<TDateTime> value = DatecodeToDateTime(*datecode))
            DvSetDatecode(frame, sequences, DateTimeToDatecode(*value));
    }
    if (timecode)
        DvSetTimecode(frame, sequences, *timecode);
    if (wide)
        DvSetWide(frame, sequences, !*wide);
    return 0;
}
