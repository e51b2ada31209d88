// DV frames made in memory for the filter tests: blank frames with every pack
// slot empty, given their datecode, timecode, aspect and audio format through
// the pack writers.
#pragma once

#include "base/datetime.h"
#include "formats/dv/dvcodes.h"
#include "formats/dv/dvprofile.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace syntheticdv {

using Frame = std::vector<uint8_t>;

// Where a camcorder puts its VAUX source and control packs in each sequence.
constexpr size_t kVideoSourceSlot = dvlayout::vauxPackOffset(5, 9);
constexpr size_t kVideoControlSlot = dvlayout::vauxPackOffset(5, 10);
// The audio source pack sits in audio block 3 of even sequences and 0 of odd ones.
constexpr size_t audioSourceSlot(int sequence) { return dvlayout::audioBlockOffset(sequence % 2 == 0 ? 3 : 0) + 3; }
constexpr size_t kVauxDateSlot = dvlayout::vauxPackOffset(5, 11);
constexpr size_t kVauxTimeSlot = dvlayout::vauxPackOffset(5, 12);

struct FrameSpec {
    bool is525 = false;
    std::optional<DateTime> datecode;
    std::optional<TimecodeRec> timecode;
    bool withFormat = true;  // the audio source and video control packs
    bool wide = false;
    int rateCode = 0;  // 0 48000, 1 44100, 2 32000
    int bitsCode = 0;  // 0 16 bits, 1 12 bits
    uint8_t audioMode = 0x00;  // PC2 of the audio source pack: 0x00 two channels
};

inline int sequencesOf(const Frame &frame) { return dvSequencesForFrameSize(frame.size()); }

inline void putPack(Frame &frame, int sequence, size_t offset, const DvPack &pack)
{
    std::copy(pack.begin(), pack.end(), frame.begin() + static_cast<std::ptrdiff_t>(dvlayout::kSequenceSize * sequence + offset));
}

// The section type of each DIF block, in the block's first ID byte.
enum : uint8_t { kHeaderId = 0x1F, kSubcodeId = 0x3F, kVauxId = 0x5F, kAudioId = 0x7F, kVideoId = 0x9F };

// A frame with every pack slot empty, the DIF block IDs of a camcorder and the
// header of a consumer recording (APT 0) in every sequence.
inline Frame blankFrame(bool is525)
{
    using namespace dvlayout;
    const int sequences = is525 ? kDv525.sequences : kDv625.sequences;
    Frame frame(kSequenceSize * sequences, 0xFF);
    for (int s = 0; s < sequences; ++s) {
        uint8_t *sequence = frame.data() + kSequenceSize * s;
        const auto id = [&](int block, uint8_t section, int number) {
            uint8_t *b = sequence + kBlockSize * block;
            b[0] = section;
            b[1] = static_cast<uint8_t>(0x07 | s << 4);
            b[2] = static_cast<uint8_t>(number);
        };
        id(0, kHeaderId, 0);
        for (int k = 0; k < kSubcodeBlocks; ++k)
            id(kFirstSubcodeBlock + k, kSubcodeId, k);
        for (int k = 0; k < kVauxBlocks; ++k)
            id(kFirstVauxBlock + k, kVauxId, k);
        for (int i = 0; i < 144; ++i)
            id(6 + i, i % 16 == 0 ? kAudioId : kVideoId, i % 16 == 0 ? i / 16 : i - i / 16 - 1);
        const uint8_t header[] = {is525 ? uint8_t(0x3F) : uint8_t(0xBF), 0x68, 0x78, 0x78, 0x78};
        std::copy(std::begin(header), std::end(header), sequence + 3);
    }
    return frame;
}

inline Frame makeFrame(const FrameSpec &frameSpec)
{
    Frame frame = blankFrame(frameSpec.is525);
    const int sequences = sequencesOf(frame);
    if (frameSpec.withFormat) {
        const uint8_t fields = frameSpec.is525 ? 0x00 : 0x20;
        const uint8_t pc4 = static_cast<uint8_t>(0xC0 | frameSpec.rateCode << 3 | frameSpec.bitsCode);
        for (int s = 0; s < sequences; ++s) {
            putPack(frame, s, kVideoSourceSlot, {0x60, 0xFF, 0xFF, static_cast<uint8_t>(0xC0 | fields), 0xFF});
            putPack(frame, s, kVideoControlSlot, {0x61, 0xFF, 0xF8, 0xFC, 0xFF});
            putPack(frame, s, audioSourceSlot(s), {0x50, 0xD0, frameSpec.audioMode, static_cast<uint8_t>(0xC0 | fields), pc4});
        }
        dvSetWide(frame, sequences, frameSpec.wide);
    }
    if (frameSpec.timecode)
        dvSetTimecode(frame, sequences, *frameSpec.timecode);
    if (frameSpec.datecode) {
        for (int s = 0; s < sequences; ++s) {
            putPack(frame, s, kVauxDateSlot, {0x62, 0xFF, 0xFF, 0xFF, 0xFF});
            putPack(frame, s, kVauxTimeSlot, {0x63, 0xFF, 0xFF, 0xFF, 0xFF});
        }
        dvSetDatecode(frame, sequences, dateTimeToDatecode(*frameSpec.datecode));
    }
    return frame;
}

inline DateTime at(int year, int month, int day, int hour, int minute, int second)
{
    return *encodeDateTime(year, month, day, hour, minute, second);
}

inline DateTime seconds(double seconds) { return seconds / kSecondsPerDay; }

}  // namespace syntheticdv
