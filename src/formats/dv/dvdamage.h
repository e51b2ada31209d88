// What a DV frame says of its own damage, read from the bytes the camera or the
// capture wrote, without decoding: the error and concealment status of every video
// block, the sound samples that carry the lost-sample code, and the packs a camcorder
// frame carries that this one lacks. Pure functions over a frame buffer the caller
// owns (120000 bytes for 525/60, 144000 for 625/50); no allocation, any thread.
#pragma once

#include "formats/bytes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The status (STA) of a video block, the high nibble of its fourth byte. Concealment
// replaced the block's data from elsewhere; its "b" form says that the DIF blocks
// around it may not follow on (continuity not guaranteed).
enum class VideoBlockStatus : uint8_t {
    kNoError = 0x0,
    kFromPrevious = 0x2,       // concealed with the same block of the previous frame
    kFromNext = 0x4,           // ... of the next frame
    kUnspecified = 0x6,        // concealed by a method not said
    kErrorCodeInside = 0x7,    // not concealed: the error code is in the data
    kFromPreviousB = 0xA,
    kFromNextB = 0xC,
    kUnspecifiedB = 0xE,
    kUnknownPosition = 0xF,    // not concealed: somewhere in the block
};

// The packs a camcorder writes into every frame, as bits of DvDamage::missingPacks.
enum DvPackBit : uint8_t {
    kPackBitTimecode = 1 << 0,
    kPackBitRecordingDate = 1 << 1,
    kPackBitRecordingTime = 1 << 2,
    kPackBitVideoSource = 1 << 3,
    kPackBitVideoControl = 1 << 4,
    kPackBitAudioSource = 1 << 5,
};

struct DvDamage {
    int videoBlocks = 0;                   // every video block of the frame
    std::array<int, 16> blocksByStatus{};  // video blocks by STA value
    std::array<int, 4> lostSamples{};      // per channel: L R, or L1 R1 L2 R2 in 12-bit mode
    int soundChannels = 0;                 // 0 when the frame has no usable sound
    int samplesPerChannel = 0;
    uint8_t missingPacks = 0;              // DvPackBit values

    int blocks(VideoBlockStatus status) const { return blocksByStatus[static_cast<size_t>(status)]; }
    // Blocks concealed by any method, and blocks in error, concealed or not.
    int concealedBlocks() const;
    int errorBlocks() const;
    // Blocks whose status is none of the above: a reserved code, itself a sign of damage.
    int reservedBlocks() const;
    int damagedBlocks() const { return videoBlocks - blocks(VideoBlockStatus::kNoError); }
    // The capture or the camera replaced every block: the whole picture is not this frame's.
    bool wholeVideoConcealed() const { return videoBlocks > 0 && concealedBlocks() == videoBlocks; }
    int lostSampleTotal() const;
    bool wholeSoundLost() const;
    bool damaged() const { return damagedBlocks() > 0 || lostSampleTotal() > 0 || missingPacks != 0; }
    bool operator==(const DvDamage &) const = default;
};

// nullopt when the buffer is no whole DV frame of either system.
std::optional<DvDamage> dvReadDamage(ByteSpan frame);

// "timecode date time video-source video-control audio-source", the missing ones, space-separated.
std::string missingPacksText(uint8_t missingPacks);

// The status of video block `block` (0 .. 134 of each sequence, sequences in order), and
// the writing of one; a block the frame does not have reads as no error and is not written.
VideoBlockStatus dvVideoBlockStatus(ByteSpan frame, int block);
void dvSetVideoBlockStatus(MutableByteSpan frame, int block, VideoBlockStatus status);
