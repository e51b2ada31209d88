#include "formats/dv/dvcodes.h"

#include "formats/dv/dvprofile.h"

#include <algorithm>
#include <cstdio>

using namespace dvlayout;

namespace {

constexpr size_t kSubcodeSlots = kSubcodeBlocks * kSubcodePacksPerBlock;  // 12
constexpr size_t kVauxSlots = kVauxBlocks * kVauxPacksPerBlock;           // 45
constexpr size_t kSlotsPerSequence = kSubcodeSlots + kVauxSlots;          // 57

// Offsets inside a sequence of every pack slot, in search order: the subcode
// slots of blocks 1 and 2, then the VAUX slots of blocks 3, 4 and 5.
constexpr std::array<size_t, kSlotsPerSequence> kSlotOffsets = [] {
    std::array<size_t, kSlotsPerSequence> offsets{};
    size_t i = 0;
    for (int b = 0; b < kSubcodeBlocks; ++b)
        for (size_t k = 0; k < kSubcodePacksPerBlock; ++k)
            offsets[i++] = subcodePackOffset(kFirstSubcodeBlock + b, static_cast<int>(k));
    for (int b = 0; b < kVauxBlocks; ++b)
        for (size_t k = 0; k < kVauxPacksPerBlock; ++k)
            offsets[i++] = vauxPackOffset(kFirstVauxBlock + b, static_cast<int>(k));
    return offsets;
}();

// Header block bytes. Byte 3: DSF in bit 7 (1 = 625/50) over six reserved 1 bits.
// Byte 4: the track application ID (APT) in its low three bits, 0 for consumer DV;
// it decides what the aspect codes mean. Bytes 8 on are reserved (0xFF).
constexpr size_t kSystemByte = kBlockSize * kHeaderBlock + 3;
constexpr size_t kAptByte = kBlockSize * kHeaderBlock + 4;
constexpr uint8_t kSystem525 = 0x3F;
constexpr uint8_t kSystem625 = 0xBF;

// Where a camcorder puts the date and time packs of sequence 0: VAUX block 5, slots 11 and 12.
constexpr size_t kStandardDateOffset = vauxPackOffset(5, 11);  // 458
constexpr size_t kStandardTimeOffset = vauxPackOffset(5, 12);  // 463

// Pack payload bytes PC1..PC4 follow the id.
constexpr size_t kPc1 = 1, kPc2 = 2, kPc3 = 3, kPc4 = 4;

// Two-digit years from 70 are the 1900s. DV appeared in 1995 and FFmpeg's muxer
// writes 1970-01-01 when it has no date, so 70..99 stay in the last century and
// every other year, 2025 and 2026 included, is in this one.
constexpr int kFirstYearOfLastCentury = 70;

bool holds(size_t size, int sequences)
{
    return sequences > 0 && size / kSequenceSize >= static_cast<size_t>(sequences);
}

// A BCD number: units in the low nibble, tens in the bits of tensMask above it.
int bcd(uint8_t byte, uint8_t tensMask)
{
    return (byte & 0x0F) + 10 * ((byte >> 4) & tensMask);
}

// Units are always written; the tens only when they fit their field. Other bits stay.
void putBcd(uint8_t &byte, unsigned value, uint8_t tensMask)
{
    byte = static_cast<uint8_t>((byte & 0xF0) | value % 10);
    const unsigned tens = value / 10;
    if (tens <= tensMask)
        byte = static_cast<uint8_t>((byte & ~(tensMask << 4)) | tens << 4);
}

DvPack copyPack(ByteSpan frame, size_t offset)
{
    DvPack pack;
    std::copy_n(frame.begin() + static_cast<std::ptrdiff_t>(offset), pack.size(), pack.begin());
    return pack;
}

DvPackBytes packAt(MutableByteSpan frame, size_t offset)
{
    return frame.subspan(offset).first<kPackSize>();
}

// PC1 bit 6, as FFmpeg's DV demuxer and dvgrab read it. Only 525/60 counts drop
// frame; in 625/50 the bit means nothing and cameras leave it at any value.
constexpr uint8_t kDropFrameBit = 0x40;

bool hasDropFrame(int sequences)
{
    return sequences == kDv525.sequences;
}

void encodeTimecode(DvPackBytes pack, const TimecodeRec &timecode, bool system525)
{
    if (system525)
        pack[kPc1] = static_cast<uint8_t>(timecode.dropFrame ? pack[kPc1] | kDropFrameBit : pack[kPc1] & ~kDropFrameBit);
    putBcd(pack[kPc1], timecode.frames, 0x03);
    putBcd(pack[kPc2], timecode.seconds, 0x07);
    putBcd(pack[kPc3], timecode.minutes, 0x07);
    putBcd(pack[kPc4], timecode.hours, 0x03);
}

// A new timecode pack: no colour frame lock, the binary group flags set as
// FFmpeg's DV muxer writes them; encodeTimecode sets the drop-frame flag.
constexpr DvPack kFreshTimecodePack = {kPackTimecode, 0x00, 0x80, 0x80, 0xC0};

}  // namespace

std::optional<DvPack> dvFindPack(ByteSpan frame, uint8_t packId, int sequences)
{
    if (!holds(frame.size(), sequences))
        return std::nullopt;
    for (int s = 0; s < sequences; ++s) {
        const size_t base = kSequenceSize * s;
        for (size_t slot : kSlotOffsets)
            if (frame[base + slot] == packId)
                return copyPack(frame, base + slot);
    }
    return std::nullopt;
}

std::optional<DvAudioBlock> dvFindAudioBlock(ByteSpan frame, uint8_t packId, int sequences)
{
    if (!holds(frame.size(), sequences))
        return std::nullopt;
    for (int s = 0; s < sequences; ++s) {
        for (int k = 0; k < kAudioBlocksPerSequence; ++k) {
            const size_t at = kSequenceSize * s + audioBlockOffset(k);
            if (frame[at + 3] != packId)  // the AAUX pack sits after the 3-byte block ID
                continue;
            DvAudioBlock block;
            std::copy_n(frame.begin() + static_cast<std::ptrdiff_t>(at), block.size(), block.begin());
            return block;
        }
    }
    return std::nullopt;
}

bool dvHeadHoldsMetadata(ByteSpan head)
{
    if (head.size() < kDvMetadataHeadSize)
        return false;
    const auto inSequence0 = [head](uint8_t packId) {
        return std::any_of(kSlotOffsets.begin(), kSlotOffsets.end(), [&](size_t slot) { return head[slot] == packId; });
    };
    bool audioSource = false;
    for (int k = 0; k <= 3 && !audioSource; ++k)
        audioSource = head[audioBlockOffset(k) + 3] == kPackAudioSource;
    return audioSource && inSequence0(kPackTimecode) && inSequence0(kPackRecordingDate)
           && inSequence0(kPackRecordingTime) && inSequence0(kPackVideoControl);
}

std::optional<TimecodeRec> dvGetTimecode(ByteSpan frame, int sequences)
{
    const auto pack = dvFindPack(frame, kPackTimecode, sequences);
    if (!pack)
        return std::nullopt;
    const DvPack &p = *pack;
    // PC1: colour frame, drop frame, frame tens (2 bits), units. PC2: polarity,
    // second tens (3), units. PC3: group flag, minute tens (3), units.
    // PC4: two group flags, hour tens (2), units.
    TimecodeRec tc;
    tc.frames = static_cast<uint8_t>(bcd(p[kPc1], 0x03));
    tc.dropFrame = hasDropFrame(sequences) && (p[kPc1] & kDropFrameBit) != 0;
    tc.seconds = static_cast<uint8_t>(bcd(p[kPc2], 0x07));
    tc.minutes = static_cast<uint8_t>(bcd(p[kPc3], 0x07));
    tc.hours = static_cast<uint8_t>(bcd(p[kPc4], 0x03));
    return tc;
}

std::optional<DatecodeRec> dvGetDatecode(ByteSpan frame, int sequences)
{
    if (!holds(frame.size(), sequences))
        return std::nullopt;
    std::optional<DvPack> time = dvFindPack(frame, kPackRecordingTime, sequences);
    std::optional<DvPack> date;
    if (time)
        date = dvFindPack(frame, kPackRecordingDate, sequences);
    if (!time || !date) {
        // Some recorders leave the ids of the standard slots zero; take both packs from there.
        const uint8_t dateId = frame[kStandardDateOffset];
        const uint8_t timeId = frame[kStandardTimeOffset];
        if ((dateId != kPackRecordingDate && dateId != 0) || (timeId != kPackRecordingTime && timeId != 0))
            return std::nullopt;
        date = copyPack(frame, kStandardDateOffset);
        time = copyPack(frame, kStandardTimeOffset);
    }
    const DvPack &d = *date;
    const DvPack &t = *time;
    DatecodeRec dc;
    // Time pack: PC1 frames (unused); PC2, PC3 second and minute with 3-bit tens; PC4 hour with 2-bit tens.
    dc.second = static_cast<uint8_t>(bcd(t[kPc2], 0x07));
    dc.minute = static_cast<uint8_t>(bcd(t[kPc3], 0x07));
    dc.hour = static_cast<uint8_t>(bcd(t[kPc4], 0x03));
    // Date pack: PC1 time zone (unused); PC2 day with 2-bit tens; PC3 week day in
    // bits 7..5 (unused) and month with a 1-bit tens; PC4 two-digit year.
    dc.day = static_cast<uint8_t>(bcd(d[kPc2], 0x03));
    dc.month = static_cast<uint8_t>(bcd(d[kPc3], 0x01));
    const int yy = bcd(d[kPc4], 0x0F);
    dc.year = (yy >= kFirstYearOfLastCentury ? 1900 : 2000) + yy;
    return dc;
}

std::optional<DvAudioFormat> dvGetAudio(ByteSpan frame, int sequences)
{
    const auto block = dvFindAudioBlock(frame, kPackAudioSource, sequences);
    if (!block)
        return std::nullopt;
    constexpr size_t kAauxPack = 3;
    const uint8_t pc2 = (*block)[kAauxPack + kPc2];
    const uint8_t pc4 = (*block)[kAauxPack + kPc4];

    // PC4: emphasis flags, sampling frequency SMP (bits 5..3), quantization QU (bits 2..0).
    static constexpr int kRates[] = {48000, 44100, 32000};
    static constexpr int kBits[] = {16, 12};
    const unsigned smp = (pc4 >> 3) & 7;
    const unsigned qu = pc4 & 7;

    // PC2: stereo mode (bit 7), channels per audio block CHN (bits 6..5), pairing
    // (bit 4), audio mode (bits 3..0; 0 for ordinary stereo, 0xF for no sound).
    // A 25 Mbit/s frame carries two audio block channels, so 48 kHz 16-bit sound
    // (one channel per block) is stereo and 32 kHz 12-bit sound (two per block)
    // is two stereo pairs.
    static constexpr int kChannelsPerBlock[] = {1, 2, 0, 0};
    constexpr int kAudioBlockChannels = 2;
    const unsigned audioMode = pc2 & 0x0F;
    const unsigned chn = (pc2 >> 5) & 3;

    DvAudioFormat format;
    format.rate = smp < std::size(kRates) ? kRates[smp] : 0;
    format.bits = qu < std::size(kBits) ? kBits[qu] : 0;
    format.channels = audioMode == 0 ? kChannelsPerBlock[chn] * kAudioBlockChannels : 0;
    return format;
}

// DISP (bits 2..0 of PC2 of the video source control pack) is 2 for 16:9 in
// every application; on consumer DV (APT 0) 7 is the full-height 16:9 picture too.
std::optional<bool> dvGetWide(ByteSpan frame, int sequences)
{
    const auto pack = dvFindPack(frame, kPackVideoControl, sequences);
    if (!pack)
        return std::nullopt;
    const unsigned apt = frame[kAptByte] & 7;
    const unsigned disp = (*pack)[kPc2] & 7;
    return disp == 2 || (disp == 7 && apt == 0);
}

std::optional<bool> dvIs525(ByteSpan frame)
{
    if (frame.size() <= kSystemByte)
        return std::nullopt;
    switch (frame[kSystemByte]) {
    case kSystem525:
        return true;
    case kSystem625:
        return false;
    default:
        return std::nullopt;
    }
}

void dvSetDatecode(MutableByteSpan frame, int sequences, const DatecodeRec &datecode)
{
    if (!holds(frame.size(), sequences))
        return;
    for (int s = 0; s < sequences; ++s) {
        const size_t base = kSequenceSize * s;
        bool dateNext = true;
        for (size_t i = 0; i < kSubcodeSlots; ++i) {
            const DvPackBytes pack = packAt(frame, base + kSlotOffsets[i]);
            if (pack[0] == kPackEmpty)
                pack[0] = dateNext ? kPackRecordingDate : kPackRecordingTime;
            if (pack[0] == kPackRecordingDate) {
                dvEncodeRecDate(pack, datecode);
                dateNext = false;
            } else if (pack[0] == kPackRecordingTime) {
                dvEncodeRecTime(pack, datecode);
                dateNext = true;
            }
        }
        // VAUX slots are rewritten but never created.
        for (size_t i = kSubcodeSlots; i < kSlotsPerSequence; ++i) {
            const DvPackBytes pack = packAt(frame, base + kSlotOffsets[i]);
            if (pack[0] == kPackRecordingDate)
                dvEncodeRecDate(pack, datecode);
            else if (pack[0] == kPackRecordingTime)
                dvEncodeRecTime(pack, datecode);
        }
    }
}

void dvSetWide(MutableByteSpan frame, int sequences, bool wide)
{
    if (!holds(frame.size(), sequences))
        return;
    for (int s = 0; s < sequences; ++s) {
        const size_t base = kSequenceSize * s;
        const unsigned apt = frame[base + kAptByte] & 7;
        const uint8_t disp = !wide ? 0 : apt == 0 ? 7 : 2;
        for (size_t slot : kSlotOffsets) {
            const DvPackBytes pack = packAt(frame, base + slot);
            if (pack[0] == kPackVideoControl)
                pack[kPc2] = static_cast<uint8_t>((pack[kPc2] & ~7) | disp);
        }
    }
}

void dvEncodeRecDate(DvPackBytes pack, const DatecodeRec &datecode)
{
    putBcd(pack[kPc2], datecode.day, 0x03);
    putBcd(pack[kPc3], datecode.month, 0x01);
    putBcd(pack[kPc4], static_cast<unsigned>((datecode.year % 100 + 100) % 100), 0x0F);
}

void dvEncodeRecTime(DvPackBytes pack, const DatecodeRec &datecode)
{
    putBcd(pack[kPc2], datecode.second, 0x07);
    putBcd(pack[kPc3], datecode.minute, 0x07);
    putBcd(pack[kPc4], datecode.hour, 0x03);
}

void dvSetTimecode(MutableByteSpan frame, int sequences, const TimecodeRec &timecode)
{
    if (!holds(frame.size(), sequences))
        return;
    for (int s = 0; s < sequences; ++s) {
        const size_t base = kSequenceSize * s;
        bool subcodeHasOne = false;
        for (size_t i = 0; i < kSlotsPerSequence; ++i) {
            const DvPackBytes pack = packAt(frame, base + kSlotOffsets[i]);
            if (pack[0] != kPackTimecode)
                continue;
            encodeTimecode(pack, timecode, hasDropFrame(sequences));
            subcodeHasOne = subcodeHasOne || i < kSubcodeSlots;
        }
        if (subcodeHasOne)
            continue;
        for (int b = 0; b < kSubcodeBlocks; ++b) {
            const size_t first = kSubcodePacksPerBlock * b;
            for (size_t i = first; i < first + kSubcodePacksPerBlock; ++i) {
                const DvPackBytes pack = packAt(frame, base + kSlotOffsets[i]);
                if (pack[0] != kPackEmpty)
                    continue;
                std::copy(kFreshTimecodePack.begin(), kFreshTimecodePack.end(), pack.begin());
                encodeTimecode(pack, timecode, hasDropFrame(sequences));
                break;
            }
        }
    }
}

void dvRemovePacks(MutableByteSpan frame, int sequences, uint8_t packId)
{
    if (!holds(frame.size(), sequences))
        return;
    for (int s = 0; s < sequences; ++s)
        for (size_t slot : kSlotOffsets) {
            const DvPackBytes pack = packAt(frame, kSequenceSize * s + slot);
            if (pack[0] == packId)
                std::fill(pack.begin(), pack.end(), kPackEmpty);
        }
}

namespace {

// Drop-frame counting at 30 numbers a second: 2 numbers dropped in 9 minutes out of 10.
constexpr int64_t kDroppedPerMinute = 2;
constexpr int64_t kDropFramesPerMinute = 60 * 30 - kDroppedPerMinute;     // 1798
constexpr int64_t kDropFramesPerTenMinutes = 10 * 60 * 30 - 9 * kDroppedPerMinute;  // 17982

bool countsDropFrame(bool dropFrame, int framesPerSecond)
{
    return dropFrame && framesPerSecond == 30;
}

}  // namespace

int64_t timecodeToFrameCount(const TimecodeRec &timecode, int framesPerSecond)
{
    const int64_t minutes = 60 * timecode.hours + timecode.minutes;
    const int64_t nominal = (60 * minutes + timecode.seconds) * framesPerSecond + timecode.frames;
    if (!countsDropFrame(timecode.dropFrame, framesPerSecond))
        return nominal;
    return nominal - kDroppedPerMinute * (minutes - minutes / 10);
}

TimecodeRec frameCountToTimecode(int64_t count, int framesPerSecond, bool dropFrame)
{
    const bool drop = countsDropFrame(dropFrame, framesPerSecond);
    const int64_t perDay = drop ? 24 * 6 * kDropFramesPerTenMinutes : int64_t{24} * 3600 * framesPerSecond;
    count = (count % perDay + perDay) % perDay;
    if (drop) {
        // Put back the numbers skipped before this frame, then count as if none were.
        const int64_t tens = count / kDropFramesPerTenMinutes;
        const int64_t rest = count % kDropFramesPerTenMinutes;
        count += 9 * kDroppedPerMinute * tens;
        if (rest >= kDroppedPerMinute)
            count += kDroppedPerMinute * ((rest - kDroppedPerMinute) / kDropFramesPerMinute);
    }
    TimecodeRec tc;
    tc.frames = static_cast<uint8_t>(count % framesPerSecond);
    const int64_t seconds = count / framesPerSecond;
    tc.seconds = static_cast<uint8_t>(seconds % 60);
    tc.minutes = static_cast<uint8_t>(seconds / 60 % 60);
    tc.hours = static_cast<uint8_t>(seconds / 3600);
    tc.dropFrame = drop;
    return tc;
}

std::string timecodeText(const TimecodeRec &timecode, char separator)
{
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%02d%c%02d%c%02d%c%02d", timecode.hours, separator,
                                     timecode.minutes, separator, timecode.seconds,
                                     timecode.dropFrame ? ';' : separator, timecode.frames);
    return std::string(text, static_cast<size_t>(std::max(length, 0)));
}

std::optional<DateTime> datecodeToDateTime(const DatecodeRec &datecode)
{
    return encodeDateTime(datecode.year, datecode.month, datecode.day, datecode.hour, datecode.minute,
                          datecode.second);
}

DatecodeRec dateTimeToDatecode(DateTime value)
{
    const DateTimeFields f = decodeDateTime(value);
    DatecodeRec dc;
    dc.year = f.year;
    dc.month = static_cast<uint8_t>(f.month);
    dc.day = static_cast<uint8_t>(f.day);
    dc.hour = static_cast<uint8_t>(f.hour);
    dc.minute = static_cast<uint8_t>(f.minute);
    dc.second = static_cast<uint8_t>(f.second);
    return dc;
}
