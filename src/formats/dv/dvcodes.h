// The metadata a camcorder stores in every DV frame: datecode, timecode, TV
// system, aspect flag and audio format. Pure functions over a frame buffer the
// caller owns (n DIF sequences of 12000 bytes); no allocation, no state, any thread.
// A buffer shorter than n sequences is never read: queries report "not found",
// writers leave it unchanged.
#pragma once

#include "base/datetime.h"
#include "formats/bytes.h"
#include "formats/dv/dvlayout.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

enum DvPackId : uint8_t {
    kPackTimecode = 0x13,
    kPackAudioSource = 0x50,
    kPackAudioControl = 0x51,
    kPackVideoSource = 0x60,
    kPackVideoControl = 0x61,
    kPackRecordingDate = 0x62,
    kPackRecordingTime = 0x63,
    kPackEmpty = 0xFF,
};

struct DatecodeRec {
    int32_t year = 0;
    uint8_t month = 0;
    uint8_t day = 0;
    uint8_t hour = 0;
    uint8_t minute = 0;
    uint8_t second = 0;
    bool operator==(const DatecodeRec &) const = default;
};

struct TimecodeRec {
    uint8_t hours = 0;
    uint8_t minutes = 0;
    uint8_t seconds = 0;
    uint8_t frames = 0;
    // NTSC timecode that skips the frame numbers 0 and 1 of each minute but every
    // tenth, so that it keeps pace with the clock at 30000/1001 frames a second.
    // Read and written in 525/60 frames only.
    bool dropFrame = false;
    bool operator==(const TimecodeRec &) const = default;
};

struct DvAudioFormat {
    int rate = 0;      // 48000, 44100, 32000, or 0
    int bits = 0;      // 16, 12, or 0
    int channels = 0;  // 0, 2 or 4
    bool operator==(const DvAudioFormat &) const = default;
};

using DvPack = std::array<uint8_t, dvlayout::kPackSize>;
using DvAudioBlock = std::array<uint8_t, dvlayout::kBlockSize>;
using DvPackBytes = std::span<uint8_t, dvlayout::kPackSize>;

// The first pack with this id: subcode then VAUX slots of sequence 0, then of sequence 1 ...
std::optional<DvPack> dvFindPack(ByteSpan frame, uint8_t packId, int sequences);
// The first audio DIF block whose AAUX pack carries this id.
std::optional<DvAudioBlock> dvFindAudioBlock(ByteSpan frame, uint8_t packId, int sequences);
// The digits as stored, without range check.
std::optional<TimecodeRec> dvGetTimecode(ByteSpan frame, int sequences);
// The digits as stored; datecodeToDateTime decides whether they form a date.
std::optional<DatecodeRec> dvGetDatecode(ByteSpan frame, int sequences);
std::optional<DvAudioFormat> dvGetAudio(ByteSpan frame, int sequences);
// true for 16:9, false for 4:3.
std::optional<bool> dvGetWide(ByteSpan frame, int sequences);
// true for 525/60, false for 625/50; nullopt when header byte 3 is neither.
std::optional<bool> dvIs525(ByteSpan frame);

// The first bytes of a frame: sequence 0's header, subcode and VAUX blocks and its
// first four audio blocks, where a camcorder puts one copy of every pack the queries
// above read (the audio source pack in audio block 3).
constexpr size_t kDvMetadataHeadSize = dvlayout::audioBlockOffset(3) + dvlayout::kBlockSize;  // 4400
// Whether those first bytes hold the timecode, the recording date and time, the audio
// source and the video control packs. The queries then read from them alone what they
// read from the whole frame, since each takes the first copy in the frame's order.
bool dvHeadHoldsMetadata(ByteSpan head);

// Writes the date and time into every date and time pack, and turns the empty
// subcode slots into alternating date and time packs.
void dvSetDatecode(MutableByteSpan frame, int sequences, const DatecodeRec &datecode);
// Rewrites the aspect of every video source control pack; creates none.
void dvSetWide(MutableByteSpan frame, int sequences, bool wide);
// Write only the digit fields; every other bit of the pack keeps its value.
void dvEncodeRecDate(DvPackBytes pack, const DatecodeRec &datecode);
void dvEncodeRecTime(DvPackBytes pack, const DatecodeRec &datecode);

// Writes the timecode digits and drop-frame flag into every timecode pack, subcode
// and VAUX alike, keeping their other flag bits. A sequence whose subcode area holds no timecode pack
// gets one in the first empty slot of each of its two subcode blocks, so frames
// from encoders that write none carry a timecode afterwards.
void dvSetTimecode(MutableByteSpan frame, int sequences, const TimecodeRec &timecode);

// Frames since 00:00:00:00 for a timecode counting framesPerSecond numbers a second
// (25, or 30 at 30000/1001); a drop-frame timecode skips its dropped numbers.
int64_t timecodeToFrameCount(const TimecodeRec &timecode, int framesPerSecond);
// The timecode of a frame count, wrapping at 24 hours; drop-frame only at 30.
TimecodeRec frameCountToTimecode(int64_t count, int framesPerSecond, bool dropFrame);
// "hh:mm:ss:ff" with the separator given, the last one ';' for drop-frame timecode.
std::string timecodeText(const TimecodeRec &timecode, char separator = ':');

// Empties every subcode and VAUX pack with this id, as a tape that lost them reads.
void dvRemovePacks(MutableByteSpan frame, int sequences, uint8_t packId);

// The date-time value of a datecode, or nullopt when it names no real date and time.
std::optional<DateTime> datecodeToDateTime(const DatecodeRec &datecode);
// The datecode of a date-time value (seconds truncated after millisecond rounding).
DatecodeRec dateTimeToDatecode(DateTime value);
