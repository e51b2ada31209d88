// The two systems of consumer DV (25 Mbit/s), 625/50 and 525/60, and what each one
// fixes: the DIF sequences and bytes of a frame, the stored picture, the frame rate
// and frame duration, the shape of a pixel and the sound samples a frame carries. One
// table, as data; every other part of the program takes these facts from here.
// Constants and pure functions; any thread.
#pragma once

#include "base/ratio.h"
#include "formats/dv/dvlayout.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

enum class TvSystem : uint8_t {
    Pal = 0,   // 625 lines, 50 fields a second
    Ntsc = 1,  // 525 lines, 60000/1001 fields a second
};

// Sound at one sampling rate: the samples per channel a frame may hold, and for
// sound locked to the picture, the samples of frame k (counted from 0) as
// lockedCycle[k % size]; an empty cycle spreads the exact rate over the frames.
struct DvAudioSamples {
    int rate;
    int min;
    int max;
    std::span<const int> lockedCycle;
};

struct DvProfile {
    TvSystem system;
    int sequences;       // DIF sequences of a frame
    size_t frameSize;    // bytes of a frame
    int width;           // stored picture, in pixels
    int height;
    Ratio frameRate;   // frames a second
    int64_t frameTime;   // duration of a frame in 100 ns units, rounded to the nearest
    Ratio pixelShape4x3;  // sample aspect ratio of a 4:3 picture
    std::array<DvAudioSamples, 3> audio;  // 48000, 44100 and 32000 Hz

    constexpr bool isSystem525() const { return system == TvSystem::Ntsc; }
    // Bits a second of a stream of whole frames.
    constexpr uint32_t streamBitRate() const
    {
        return static_cast<uint32_t>(frameSize * 8 * 10'000'000 / static_cast<uint64_t>(frameTime));
    }
};

namespace dvprofile {

// 525/60 locked 48 kHz: 8008 samples every five frames.
inline constexpr std::array<int, 5> kCycle525At48k = {1600, 1602, 1602, 1602, 1602};

}  // namespace dvprofile

inline constexpr std::array<DvProfile, 2> kDvProfiles = {{
    {TvSystem::Pal, 12, 12 * dvlayout::kSequenceSize, 720, 576, {25, 1}, 400'000, {59, 54},
     {{{48000, 1896, 1944, {}}, {44100, 1742, 1786, {}}, {32000, 1264, 1296, {}}}}},
    {TvSystem::Ntsc, 10, 10 * dvlayout::kSequenceSize, 720, 480, {30000, 1001}, 333'667, {10, 11},
     {{{48000, 1580, 1620, dvprofile::kCycle525At48k}, {44100, 1452, 1489, {}}, {32000, 1053, 1080, {}}}}},
}};

inline constexpr const DvProfile &kDv625 = kDvProfiles[0];
inline constexpr const DvProfile &kDv525 = kDvProfiles[1];

static_assert(kDv625.frameSize == 144'000 && kDv525.frameSize == 120'000);
static_assert(kDv625.frameTime == 10'000'000 * kDv625.frameRate.den / kDv625.frameRate.num);
static_assert(kDv525.frameTime == (2 * 10'000'000 * kDv525.frameRate.den / kDv525.frameRate.num + 1) / 2);

constexpr const DvProfile &dvProfileOf(TvSystem system)
{
    return system == TvSystem::Ntsc ? kDv525 : kDv625;
}

// The profile of a frame of this size; nullptr when the size is no DV frame's.
constexpr const DvProfile *dvProfileForFrameSize(size_t size)
{
    for (const DvProfile &profile : kDvProfiles)
        if (profile.frameSize == size)
            return &profile;
    return nullptr;
}

// Number of DIF sequences of a frame of this size, 0 when it is no DV frame.
constexpr int dvSequencesForFrameSize(size_t size)
{
    const DvProfile *profile = dvProfileForFrameSize(size);
    return profile ? profile->sequences : 0;
}

// The profile of a frame of this many DIF sequences (10 or 12); nullptr for any other count.
constexpr const DvProfile *dvProfileForSequences(int sequences)
{
    for (const DvProfile &profile : kDvProfiles)
        if (profile.sequences == sequences)
            return &profile;
    return nullptr;
}

// The sound row of a sampling rate; nullptr for a rate DV has no place for.
constexpr const DvAudioSamples *dvAudioSamplesOf(const DvProfile &profile, int rate)
{
    for (const DvAudioSamples &row : profile.audio)
        if (row.rate == rate)
            return &row;
    return nullptr;
}
