/*
 * Tests the reading and writing of DV metadata packs. It checks where the search finds a pack in
 * subcode, VAUX and audio blocks, the recording date with its fallback slots and two-digit years,
 * timecode digits and drop-frame counting, the audio source pack, the aspect code and the system
 * byte. It also checks the setters that rewrite or add packs while keeping other bits. Most tests
 * build a blankFrame, place five-byte packs with put and read them back with at; others read real
 * samples or have ffprobe and exiftool read a rewritten file.
 */
#include "formats/dv/dvcodes.h"
#include "formats/dv/dvprofile.h"
#include "support/testsupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace dvlayout;

namespace {

using Frame = std::vector<uint8_t>;

// The two slots of VAUX block 5 that dvGetDatecode falls back to in sequence 0, as
// FallsBackToTheStandardSlotsOfSequenceZero shows.
constexpr size_t kDateSlot = vauxPackOffset(5, 11);  // 458
constexpr size_t kTimeSlot = vauxPackOffset(5, 12);  // 463

// A frame with every pack slot empty and the header of a consumer recording
// (APT 0 in byte 4, reserved 0xFF from byte 8 on) in every sequence.
Frame blankFrame(bool is525)
{
    // Every byte starts as 0xFF, so every pack slot reads as empty. Each sequence then gets eight
    // header bytes: byte 1 carries the sequence number in its high nibble, and byte 3 is what
    // dvIs525 reads, 0x3F for 525/60 and 0xBF for 625/50.
    const int sequences = is525 ? kDv525.sequences : kDv625.sequences;
    Frame frame(kSequenceSize * sequences, 0xFF);
    for (int s = 0; s < sequences; ++s) {
        uint8_t *header = frame.data() + kSequenceSize * s;
        const uint8_t bytes[] = {0x1F, static_cast<uint8_t>(0x07 | s << 4), 0x00, is525 ? uint8_t(0x3F) : uint8_t(0xBF),
                                 0x68, 0x78, 0x78, 0x78};
        std::copy(std::begin(bytes), std::end(bytes), header);
    }
    return frame;
}

int sequencesOf(const Frame &frame) { return dvSequencesForFrameSize(frame.size()); }

// Offsets are within a sequence: the pack lands at sequence x kSequenceSize + offset, and the
// frame must be long enough to hold it.
void put(Frame &frame, int sequence, size_t offset, const DvPack &pack)
{
    std::copy(pack.begin(), pack.end(), frame.begin() + static_cast<std::ptrdiff_t>(kSequenceSize * sequence + offset));
}

DvPack at(const Frame &frame, int sequence, size_t offset)
{
    DvPack pack;
    std::copy_n(frame.begin() + static_cast<std::ptrdiff_t>(kSequenceSize * sequence + offset), pack.size(),
                pack.begin());
    return pack;
}

// The packs a Sony camcorder wrote for 2024-07-08 19:55:58.
constexpr DvPack kSonyDate = {0x62, 0xFF, 0xC8, 0xE7, 0x24};
constexpr DvPack kSonyTime = {0x63, 0xFF, 0xD8, 0xD5, 0xD9};

// Takes the day, month and year as BCD bytes, e.g. 0x13, 0x11, 0x03 for 13 November 2003, with
// 0xFF in the byte after the id.
DvPack datePack(uint8_t day, uint8_t month, uint8_t year) { return {0x62, 0xFF, day, month, year}; }

Frame sampleFrame(const QString &path, size_t size)
{
    // Copies at most size bytes of the file and leaves the rest 0xFF, so a short file reads as a
    // frame whose later packs are empty.
    const QByteArray bytes = testsupport::readWholeFile(path);
    Frame frame(size, 0xFF);
    std::copy_n(bytes.begin(), std::min<size_t>(size, static_cast<size_t>(bytes.size())), frame.begin());
    return frame;
}

}  // namespace

TEST(DvPackSearch, SubcodeBeforeVauxAndEarlierSequencesFirst)
{
    struct Placed { int sequence; size_t offset; uint8_t mark; };
    // The search goes by sequence first, then subcode blocks 1 and 2, then VAUX blocks 3 to 5,
    // block before slot. Each case puts a pack marked 1 where the search looks later, and the pack
    // marked 2 must be found.
    struct Case { const char *what; std::vector<Placed> packs; uint8_t expected; } cases[] = {
        {"subcode beats VAUX of the same sequence", {{0, vauxPackOffset(3, 0), 1}, {0, subcodePackOffset(2, 5), 2}}, 2},
        {"block 1 beats block 2", {{0, subcodePackOffset(2, 0), 1}, {0, subcodePackOffset(1, 5), 2}}, 2},
        {"VAUX block 3 beats block 5", {{0, vauxPackOffset(5, 0), 1}, {0, vauxPackOffset(3, 14), 2}}, 2},
        {"sequence 0 beats sequence 1", {{1, subcodePackOffset(1, 0), 1}, {0, vauxPackOffset(5, 14), 2}}, 2},
        {"only VAUX of sequence 3", {{3, vauxPackOffset(4, 7), 3}}, 3},
        {"last slot of the last sequence", {{11, vauxPackOffset(5, 14), 4}}, 4},
    };
    for (const Case &c : cases) {
        Frame frame = blankFrame(false);
        for (const Placed &p : c.packs)
            put(frame, p.sequence, p.offset, {0x61, p.mark, 0, 0, 0});
        // The whole pack is returned, so the mark is read from byte 1.
        const auto found = dvFindPack(frame, 0x61, sequencesOf(frame));
        ASSERT_TRUE(found) << c.what;
        EXPECT_EQ((*found)[1], c.expected) << c.what;
    }
    EXPECT_FALSE(dvFindPack(blankFrame(false), 0x61, kDv625.sequences));
}

TEST(DvPackSearch, DateAndTimeMayComeFromDifferentSequences)
{
    Frame frame = blankFrame(false);
    // Date and time are searched separately. The date comes from VAUX of sequence 3 even though
    // sequence 5 holds another date in subcode, because sequence 3 is searched first.
    put(frame, 3, vauxPackOffset(3, 0), kSonyDate);
    put(frame, 3, vauxPackOffset(3, 1), kSonyTime);
    put(frame, 5, subcodePackOffset(1, 0), datePack(0x01, 0x01, 0x99));
    EXPECT_EQ(dvGetDatecode(frame, kDv625.sequences), (DatecodeRec{2024, 7, 8, 19, 55, 58}));

    // A date pack in subcode of sequence 0 wins over one in VAUX of sequence 0.
    put(frame, 0, vauxPackOffset(4, 2), datePack(0x02, 0x02, 0x02));
    put(frame, 0, subcodePackOffset(1, 3), datePack(0x13, 0x11, 0x03));
    // The date now comes from sequence 0, while the time still comes from sequence 3.
    EXPECT_EQ(dvGetDatecode(frame, kDv625.sequences), (DatecodeRec{2003, 11, 13, 19, 55, 58}));
}

TEST(DvPackSearch, AudioBlockSearchVisitsSequencesInOrder)
{
    Frame frame = blankFrame(true);
    put(frame, 1, audioBlockOffset(0) + 3, {0x50, 0x01, 0, 0, 0});
    // Audio block search also goes by sequence first: block 8 of sequence 0 beats block 0 of
    // sequence 1. The whole block is returned, with the pack id at byte 3.
    put(frame, 0, audioBlockOffset(8) + 3, {0x50, 0x02, 0, 0, 0});
    const auto block = dvFindAudioBlock(frame, 0x50, kDv525.sequences);
    ASSERT_TRUE(block);
    EXPECT_EQ((*block)[3], 0x50);
    EXPECT_EQ((*block)[4], 0x02);
}

TEST(DvDatecode, FallsBackToTheStandardSlotsOfSequenceZero)
{
    // The digits of 2024-07-08 19:55:58 at bytes 458..467, under various ids.
    struct Case { const char *what; uint8_t dateId, timeId; bool subcodeTime; bool found; } cases[] = {
        {"both ids zero, a time pack elsewhere", 0x00, 0x00, true, true},
        {"date id zero, time pack in place", 0x00, 0x63, false, true},
        {"date pack in place, time id zero", 0x62, 0x00, false, true},
        {"both ids zero, nothing elsewhere", 0x00, 0x00, false, true},
        {"time slot empty", 0x00, 0xFF, true, false},
        {"date slot holds another pack", 0x61, 0x00, true, false},
    };
    // Ids of 0x00 in the two fixed slots still count, and when the fallback applies both date and
    // time come from those slots. An empty time slot, or another pack's id in the date slot, means
    // no datecode, even with a time pack in subcode.
    for (const Case &c : cases) {
        Frame frame = blankFrame(false);
        DvPack date = kSonyDate, time = kSonyTime;
        date[0] = c.dateId;
        time[0] = c.timeId;
        put(frame, 0, kDateSlot, date);
        put(frame, 0, kTimeSlot, time);
        if (c.subcodeTime)  // replaced by the standard slot's time when the fallback applies
            put(frame, 0, subcodePackOffset(1, 0), {0x63, 0xFF, 0x80, 0x80, 0xC0});
        const auto dc = dvGetDatecode(frame, kDv625.sequences);
        ASSERT_EQ(dc.has_value(), c.found) << c.what;
        if (c.found) {
            EXPECT_EQ(*dc, (DatecodeRec{2024, 7, 8, 19, 55, 58})) << c.what;
        }
    }
}

TEST(DvDatecode, TwoDigitYearsFrom70AreTheLastCentury)
{
    // Year digits 00 to 69 read as 2000 to 2069, and 70 to 99 as 1970 to 1999.
    struct Case { uint8_t digits; int year; } cases[] = {
        {0x00, 2000}, {0x24, 2024}, {0x25, 2025}, {0x26, 2026}, {0x69, 2069},
        {0x70, 1970}, {0x95, 1995}, {0x99, 1999},
    };
    for (const Case &c : cases) {
        Frame frame = blankFrame(true);
        put(frame, 0, kDateSlot, datePack(0xC1, 0xE1, c.digits));
        put(frame, 0, kTimeSlot, kSonyTime);
        const auto dc = dvGetDatecode(frame, kDv525.sequences);
        ASSERT_TRUE(dc);
        EXPECT_EQ(dc->year, c.year) << std::hex << int(c.digits);
        ASSERT_TRUE(datecodeToDateTime(*dc));

        // Writing keeps the two digits.
        DvPack pack = datePack(0xFF, 0xFF, 0xFF);
        // Encoding the decoded date into an all-0xFF pack gives back the same two digits, so 1970
        // and 2069 survive the round trip.
        dvEncodeRecDate(pack, *dc);
        EXPECT_EQ(pack[4], c.digits);
    }
}

TEST(DvDatecode, ImpossibleDatesAreFoundButInvalid)
{
    struct Case { const char *what; DvPack date; DvPack time; bool valid; } cases[] = {
        {"31 February", datePack(0x31, 0x02, 0x04), kSonyTime, false},
        {"29 February of a leap year", datePack(0x29, 0x02, 0x24), kSonyTime, true},
        {"29 February of 2023", datePack(0x29, 0x02, 0x23), kSonyTime, false},
        {"all-0xFF date payload", {0x62, 0xFF, 0xFF, 0xFF, 0xFF}, kSonyTime, false},
        {"all-0xFF time payload", kSonyDate, {0x63, 0xFF, 0xFF, 0xFF, 0xFF}, false},
        {"month 0", datePack(0x01, 0x00, 0x04), kSonyTime, false},
        {"hour 24", kSonyDate, {0x63, 0xFF, 0x00, 0x00, 0x24}, false},
    };
    // Packs whose digits name no calendar moment are still returned, and only datecodeToDateTime
    // rejects them; 29 February passes in 2024 but not in 2023.
    for (const Case &c : cases) {
        Frame frame = blankFrame(false);
        put(frame, 0, subcodePackOffset(1, 0), c.date);
        put(frame, 0, subcodePackOffset(1, 1), c.time);
        const auto dc = dvGetDatecode(frame, kDv625.sequences);
        ASSERT_TRUE(dc) << c.what;
        EXPECT_EQ(datecodeToDateTime(*dc).has_value(), c.valid) << c.what;
    }
    // A frame with no date or time pack at all gives no datecode.
    Frame empty = blankFrame(false);
    EXPECT_FALSE(dvGetDatecode(empty, kDv625.sequences));
}

TEST(DvTimecode, DecodesDigitsWithoutRangeCheck)
{
    // Each field is read as tens x 10 + units without a range check. Frame byte 0xFF gives tens 3
    // and units 15, so 45, and the three-bit tens of seconds and minutes give 85. Bit 6 of the
    // frame byte is the drop-frame flag on 525/60: set in 0xD7, clear in 0x97.
    struct Case { DvPack pack; TimecodeRec expected; } cases[] = {
        {{0x13, 0xD7, 0x82, 0x80, 0xC0}, {0, 0, 2, 17, true}},  // drop frame read, group flags ignored
        {{0x13, 0x97, 0x82, 0x80, 0xC0}, {0, 0, 2, 17}},        // colour frame lock alone
        {{0x13, 0x24, 0x04, 0x00, 0x00}, {0, 0, 4, 24}},
        {{0x13, 0x29, 0x59, 0x59, 0x23}, {23, 59, 59, 29}},
        {{0x13, 0xFF, 0xFF, 0xFF, 0xFF}, {45, 85, 85, 45, true}},  // digits of 15
    };
    for (const Case &c : cases) {
        Frame frame = blankFrame(true);
        put(frame, 2, vauxPackOffset(4, 0), c.pack);
        EXPECT_EQ(dvGetTimecode(frame, kDv525.sequences), c.expected);
    }
    EXPECT_FALSE(dvGetTimecode(blankFrame(true), kDv525.sequences));
    // In 625/50 the bit is no drop-frame flag: cameras set it at will.
    Frame pal = blankFrame(false);
    put(pal, 2, vauxPackOffset(4, 0), {0x13, 0xE4, 0x04, 0x00, 0x00});
    EXPECT_EQ(dvGetTimecode(pal, kDv625.sequences), (TimecodeRec{0, 0, 4, 24}));
}

TEST(DvAudio, DecodesTheAudioSourcePack)
{
    // Results are rate, bits and channel count. The count comes from byte 2 and is 0 when that
    // byte names no usable layout. Reserved rate and sample-size codes give 0 for both, yet the
    // pack is still reported.
    struct Case { uint8_t pc2, pc4; DvAudioFormat expected; } cases[] = {
        {0x00, 0x09, {44100, 12, 2}},
        {0x00, 0xC0, {48000, 16, 2}},  // one channel per audio block: stereo
        {0x30, 0xD1, {32000, 12, 4}},  // two per block: two stereo pairs
        {0x20, 0xD1, {32000, 12, 4}},
        {0x10, 0xC0, {48000, 16, 2}},  // the pairing bit does not change the count
        {0x80, 0xC0, {48000, 16, 2}},  // nor does the stereo-mode bit
        {0x01, 0xC0, {48000, 16, 0}},  // another audio mode
        {0x3F, 0xD1, {32000, 12, 0}},  // no sound in this block
        {0x40, 0xC0, {48000, 16, 0}},  // reserved channel code
        {0x00, 0x1A, {0, 0, 2}},       // reserved rate and quantization codes
    };
    for (const Case &c : cases) {
        Frame frame = blankFrame(false);
        put(frame, 0, audioBlockOffset(3) + 3, {0x50, 0xD0, c.pc2, 0xE0, c.pc4});
        EXPECT_EQ(dvGetAudio(frame, kDv625.sequences), c.expected) << std::hex << int(c.pc2) << ' ' << int(c.pc4);
    }
    // Without a source pack there is no format at all.
    EXPECT_FALSE(dvGetAudio(blankFrame(false), kDv625.sequences));
}

TEST(DvAspect, DispWithTheApplicationId)
{
    // The low three bits of the video control pack's byte 2 are the code, as dvSetWide below shows
    // by keeping the other five. 2 means 16:9 in every application, and 7 means 16:9 only where
    // header byte 4 is 0x68. Any other code is not wide.
    struct Case { uint8_t apt; uint8_t pc2; bool wide; } cases[] = {
        {0x68, 0x02, true}, {0xFF, 0x02, true},  // 16:9 letterbox in every application
        {0x68, 0xF7, true},                      // consumer full-height 16:9
        {0xF9, 0x07, false},                     // not a consumer frame: 7 is no 16:9 code
        {0x68, 0x00, false}, {0x68, 0xF8, false}, {0x68, 0x01, false},
    };
    for (const Case &c : cases) {
        Frame frame = blankFrame(false);
        frame[4] = c.apt;
        frame[12] = 0x00;  // reserved byte; must not matter
        put(frame, 0, vauxPackOffset(5, 10), {0x61, 0x03, c.pc2, 0xFC, 0xFF});
        EXPECT_EQ(dvGetWide(frame, kDv625.sequences), c.wide) << std::hex << int(c.apt) << ' ' << int(c.pc2);
    }
    EXPECT_FALSE(dvGetWide(blankFrame(false), kDv625.sequences));
}

TEST(DvSystem, HeaderByteThree)
{
    // Header byte 3 of the first sequence decides: 0x3F reads as 525/60 and 0xBF as 625/50; an
    // empty buffer or one of three bytes is not 525/60.
    Frame frame = blankFrame(true);
    EXPECT_EQ(dvIs525(frame), true);
    frame[3] = 0xBF;
    EXPECT_EQ(dvIs525(frame), false);
    frame[3] = 0x80;
    EXPECT_FALSE(dvIs525(frame));
    EXPECT_FALSE(dvIs525(ByteSpan(frame).first(3)));
    EXPECT_FALSE(dvIs525(ByteSpan()));
}

TEST(DvSetDatecode, FillsEmptySubcodeSlotsAndRewritesExistingPacks)
{
    // Every subcode slot of every sequence, six in each of blocks 1 and 2, gets the date at even
    // slots and the time at odd ones. In VAUX, only existing date and time packs are rewritten,
    // here slots 11 and 12 of block 5 in sequence 4; no empty VAUX slot is filled.
    const DatecodeRec dc{2026, 3, 1, 12, 34, 56};
    Frame frame = blankFrame(false);
    put(frame, 4, vauxPackOffset(5, 11), kSonyDate);
    put(frame, 4, vauxPackOffset(5, 12), kSonyTime);
    dvSetDatecode(frame, kDv625.sequences, dc);

    // For 2026-03-01 the digits go into the low bits and the bits above them keep the 1s of the
    // empty pack: day 0xC1, month 0xE3, year 0x26. For 12:34:56 they give 0xD6, 0xB4 and 0xD2.
    const DvPack date = {0x62, 0xFF, 0xC1, 0xE3, 0x26};
    const DvPack time = {0x63, 0xFF, 0xD6, 0xB4, 0xD2};
    for (int s = 0; s < kDv625.sequences; ++s) {
        for (int b = 1; b <= 2; ++b)
            for (int k = 0; k < 6; ++k)
                EXPECT_EQ(at(frame, s, subcodePackOffset(b, k)), k % 2 == 0 ? date : time)
                    << "sequence " << s << " block " << b << " slot " << k;
        for (int b = 3; b <= 5; ++b)
            for (int k = 0; k < 15; ++k) {
                const DvPack pack = at(frame, s, vauxPackOffset(b, k));
                if (s == 4 && b == 5 && (k == 11 || k == 12)) {
                    EXPECT_EQ(pack, k == 11 ? date : time);
                } else {
                    EXPECT_EQ(pack[0], 0xFF) << "VAUX slot filled: sequence " << s << " block " << b << " slot " << k;
                }
            }
    }
    EXPECT_EQ(dvGetDatecode(frame, kDv625.sequences), dc);
}

TEST(DvSetDatecode, OtherSubcodePacksStayAndTheAlternationGoesOn)
{
    // Existing subcode packs keep their slots. Each empty slot takes the opposite of the date or
    // time pack just before it, so the old time in slot 3 follows the new one in slot 2 and a date
    // comes again in slot 4.
    Frame frame = blankFrame(true);
    const DvPack timecode = {0x13, 0xD7, 0x82, 0x80, 0xC0};
    put(frame, 0, subcodePackOffset(1, 0), timecode);
    put(frame, 0, subcodePackOffset(1, 3), kSonyTime);
    dvSetDatecode(frame, kDv525.sequences, DatecodeRec{2001, 9, 9, 1, 2, 3});
    const uint8_t expected[12] = {0x13, 0x62, 0x63, 0x63, 0x62, 0x63, 0x62, 0x63, 0x62, 0x63, 0x62, 0x63};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(at(frame, 0, subcodePackOffset(1 + i / 6, i % 6))[0], expected[i]) << "slot " << i;
    EXPECT_EQ(at(frame, 0, subcodePackOffset(1, 0)), timecode);
}

TEST(DvEncode, WritesOnlyTheDigitFields)
{
    // Empty packs become exactly what the camcorder wrote.
    DvPack date = {0x62, 0xFF, 0xFF, 0xFF, 0xFF};
    DvPack time = {0x63, 0xFF, 0xFF, 0xFF, 0xFF};
    const DatecodeRec dc{2024, 7, 8, 19, 55, 58};
    dvEncodeRecDate(date, dc);
    dvEncodeRecTime(time, dc);
    EXPECT_EQ(date, kSonyDate);
    EXPECT_EQ(time, kSonyTime);

    // Week day bits and spare bits survive; the time pack's frame byte is not written.
    DvPack zeros = {0x62, 0x00, 0x00, 0xA0, 0x00};
    // Day 31 becomes 0x31. Month 12 puts tens 1 in bit 4 and units 2 below it while 0xA0's upper
    // bits stay, giving 0xB2; the byte after the id stays 0x00.
    dvEncodeRecDate(zeros, DatecodeRec{1999, 12, 31, 0, 0, 0});
    EXPECT_EQ(zeros, (DvPack{0x62, 0x00, 0x31, 0xB2, 0x99}));
    DvPack framed = {0x63, 0x17, 0x00, 0x00, 0x00};
    // The frame byte 0x17 is left as it was, while 23:59:59 fills bytes 2 to 4 as 0x59, 0x59,
    // 0x23.
    dvEncodeRecTime(framed, DatecodeRec{2000, 1, 1, 23, 59, 59});
    EXPECT_EQ(framed, (DvPack{0x63, 0x17, 0x59, 0x59, 0x23}));

    // A tens digit too wide for its field is left out; the units are still written.
    DvPack wide = {0x62, 0xFF, 0x00, 0x00, 0x00};
    // Month 25 and day 45 have tens digits too wide for their fields. From zeroed bytes, each gets
    // only its units, 0x05.
    dvEncodeRecDate(wide, DatecodeRec{2000, 25, 45, 0, 0, 0});
    EXPECT_EQ(wide[2], 0x05);
    EXPECT_EQ(wide[3], 0x05);
}

TEST(DvSetWide, SetsDispByApplicationAndKeepsTheOtherBits)
{
    // Only the low three bits of byte 2 change, in VAUX and subcode packs of every sequence alike.
    // Wide writes 2 in the 0xFF application and 7 where header byte 4 is 0x68; not wide writes 0.
    // So 0xCA becomes 0xC8 | disp.
    struct Case { uint8_t apt; bool wide; uint8_t disp; } cases[] = {
        {0xFF, true, 2}, {0x68, true, 7}, {0x68, false, 0}, {0xFF, false, 0},
    };
    for (const Case &c : cases) {
        Frame frame = blankFrame(false);
        for (int s = 0; s < kDv625.sequences; ++s) {
            frame[kSequenceSize * s + 4] = c.apt;
            put(frame, s, vauxPackOffset(5, 10), {0x61, 0x03, 0x80, 0xFC, 0xFF});
            put(frame, s, subcodePackOffset(2, 1), {0x61, 0x03, 0xCA, 0xFC, 0xFF});
        }
        dvSetWide(frame, kDv625.sequences, c.wide);
        for (int s = 0; s < kDv625.sequences; ++s) {
            EXPECT_EQ(at(frame, s, vauxPackOffset(5, 10)), (DvPack{0x61, 0x03, uint8_t(0x80 | c.disp), 0xFC, 0xFF}));
            EXPECT_EQ(at(frame, s, subcodePackOffset(2, 1)), (DvPack{0x61, 0x03, uint8_t(0xC8 | c.disp), 0xFC, 0xFF}));
        }
        EXPECT_EQ(dvGetWide(frame, kDv625.sequences), c.wide);
    }

    // No video control pack: nothing is created.
    Frame none = blankFrame(false);
    const Frame before = none;
    dvSetWide(none, kDv625.sequences, true);
    EXPECT_EQ(none, before);
}

TEST(DvSetTimecode, RewritesPacksKeepingFlags)
{
    Frame frame = blankFrame(true);
    for (int s = 0; s < kDv525.sequences; ++s)
        for (int i = 0; i < 12; ++i)
            put(frame, s, subcodePackOffset(1 + i / 6, i % 6), {0x13, 0xD7, 0x82, 0x80, 0xC0});
    put(frame, 6, vauxPackOffset(4, 4), {0x13, 0x00, 0x00, 0x00, 0x00});
    // Every timecode pack is rewritten. Bit 7 of the frame byte and the top bits of the other
    // three bytes stay, and bit 6 follows dropFrame. For 01:23:45;12 over 0xD7, 0x82, 0x80, 0xC0,
    // the frame byte 0x12 plus the drop bit and the kept bit 7 gives 0xD2, then 0xC5, 0xA3 and
    // 0xC1. The all-zero VAUX pack gets the same digits with no kept bits.
    const TimecodeRec tc{1, 23, 45, 12, true};
    dvSetTimecode(frame, kDv525.sequences, tc);
    for (int s = 0; s < kDv525.sequences; ++s)
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(at(frame, s, subcodePackOffset(1 + i / 6, i % 6)), (DvPack{0x13, 0xD2, 0xC5, 0xA3, 0xC1}));
    EXPECT_EQ(at(frame, 6, vauxPackOffset(4, 4)), (DvPack{0x13, 0x52, 0x45, 0x23, 0x01}));
    EXPECT_EQ(dvGetTimecode(frame, kDv525.sequences), tc);

    // The drop-frame flag follows the timecode written; the colour frame flag stays.
    const TimecodeRec nonDrop{1, 23, 45, 13};
    dvSetTimecode(frame, kDv525.sequences, nonDrop);
    // Frame 13 without the drop bit, plus the kept bit 7, gives 0x93.
    EXPECT_EQ(at(frame, 0, subcodePackOffset(1, 0)), (DvPack{0x13, 0x93, 0xC5, 0xA3, 0xC1}));
    EXPECT_EQ(dvGetTimecode(frame, kDv525.sequences), nonDrop);
}

// Frame counts and timecodes both ways: drop-frame timecode skips the numbers 0 and 1
// of every minute but each tenth, so an hour of NTSC is 107892 frames, not 108000.
TEST(DvTimecode, FrameCountsSkipTheDroppedNumbers)
{
    // Each drop-frame minute not divisible by ten starts at ;02: minute 1 begins at count 1800 and
    // minute 2 at 3598, two fewer per minute. So ten minutes are 10 x 1800 - 9 x 2 = 17982 frames
    // and an hour is 6 x 17982 = 107892.
    struct Case { TimecodeRec timecode; int perSecond; int64_t count; } cases[] = {
        {{0, 0, 0, 0}, 25, 0},
        {{0, 10, 0, 0}, 25, 15000},
        {{23, 59, 59, 24}, 25, 24 * 3600 * 25 - 1},
        {{0, 0, 59, 29}, 30, 1799},                // a non-drop NTSC timecode counts every number
        {{0, 1, 0, 0}, 30, 1800},
        {{0, 0, 59, 29, true}, 30, 1799},
        {{0, 1, 0, 2, true}, 30, 1800},           // 00:01:00;00 and ;01 do not exist
        {{0, 1, 59, 29, true}, 30, 3597},
        {{0, 2, 0, 2, true}, 30, 3598},
        {{0, 9, 59, 29, true}, 30, 17981},
        {{0, 10, 0, 0, true}, 30, 17982},         // every tenth minute keeps them
        {{0, 10, 0, 1, true}, 30, 17983},
        {{0, 11, 0, 2, true}, 30, 17982 + 1800},
        {{1, 0, 0, 0, true}, 30, 107892},
        {{23, 59, 59, 29, true}, 30, 24 * 107892 - 1},
    };
    for (const Case &c : cases) {
        const std::string text = timecodeText(c.timecode);
        EXPECT_EQ(timecodeToFrameCount(c.timecode, c.perSecond), c.count) << text;
        // Converting the count back must give the same timecode, so both directions agree case by
        // case.
        EXPECT_EQ(frameCountToTimecode(c.count, c.perSecond, c.timecode.dropFrame), c.timecode) << text;
    }
    // A day later the count starts again; PAL has no drop-frame counting.
    EXPECT_EQ(frameCountToTimecode(24 * 107892, 30, true), (TimecodeRec{0, 0, 0, 0, true}));
    // 1500 frames at 25 a second is exactly one minute; the dropFrame request has no effect there.
    EXPECT_EQ(frameCountToTimecode(1500, 25, true), (TimecodeRec{0, 1, 0, 0}));
}

TEST(DvTimecode, TextMarksDropFrameBeforeTheFrames)
{
    EXPECT_EQ(timecodeText(TimecodeRec{0, 10, 0, 0, true}), "00:10:00;00");
    EXPECT_EQ(timecodeText(TimecodeRec{1, 2, 3, 4}), "01:02:03:04");
    // Drop frame always shows ';' before the frames; the other separators use the given character.
    EXPECT_EQ(timecodeText(TimecodeRec{0, 0, 2, 17, true}, '.'), "00.00.02;17");
    EXPECT_EQ(timecodeText(TimecodeRec{0, 0, 2, 17}, '.'), "00.00.02.17");
}

TEST(DvSetTimecode, CreatesOnePackPerSubcodeBlockWhereASequenceHasNone)
{
    Frame frame = blankFrame(false);
    put(frame, 0, subcodePackOffset(1, 0), kSonyDate);
    put(frame, 0, subcodePackOffset(2, 0), kSonyDate);
    put(frame, 0, subcodePackOffset(2, 1), kSonyTime);
    put(frame, 1, vauxPackOffset(3, 0), {0x13, 0xC0, 0x80, 0x80, 0xC0});  // VAUX only: still gets subcode packs
    put(frame, 2, subcodePackOffset(2, 4), {0x13, 0xC0, 0x80, 0x80, 0xC0});  // has one: gets no other
    const TimecodeRec tc{0, 0, 4, 24};  // PAL: the drop-frame bit stays as it was
    // A sequence with no timecode pack in subcode gets a fresh pack in the first empty slot of
    // each subcode block, even when VAUX holds one. Sequence 0's date and time packs push its
    // fresh packs to slot 1 of block 1 and slot 2 of block 2; sequence 2 already has one and gets
    // no more.
    dvSetTimecode(frame, kDv625.sequences, tc);

    // A fresh pack holds 00:00:04:24, with bit 7 set in seconds and minutes, the top two bits set
    // in hours, and neither flag set in the frame byte.
    const DvPack fresh = {0x13, 0x24, 0x84, 0x80, 0xC0};
    EXPECT_EQ(at(frame, 0, subcodePackOffset(1, 1)), fresh);
    EXPECT_EQ(at(frame, 0, subcodePackOffset(2, 2)), fresh);
    EXPECT_EQ(at(frame, 0, subcodePackOffset(1, 2))[0], 0xFF);
    // The VAUX pack keeps its 0xC0 bits, so its frame byte reads 0xE4 and the drop bit stays set
    // in 625/50.
    EXPECT_EQ(at(frame, 1, vauxPackOffset(3, 0)), (DvPack{0x13, 0xE4, 0x84, 0x80, 0xC0}));
    EXPECT_EQ(at(frame, 1, subcodePackOffset(1, 0)), fresh);
    EXPECT_EQ(at(frame, 1, subcodePackOffset(2, 0)), fresh);
    for (int i = 0; i < 12; ++i)
        if (i != 10) {
            EXPECT_EQ(at(frame, 2, subcodePackOffset(1 + i / 6, i % 6))[0], 0xFF) << "slot " << i;
        }
    for (int s = 3; s < kDv625.sequences; ++s) {
        EXPECT_EQ(at(frame, s, subcodePackOffset(1, 0)), fresh);
        EXPECT_EQ(at(frame, s, subcodePackOffset(2, 0)), fresh);
        EXPECT_EQ(at(frame, s, subcodePackOffset(1, 1))[0], 0xFF);
        EXPECT_EQ(at(frame, s, vauxPackOffset(3, 0))[0], 0xFF);
    }
    EXPECT_EQ(dvGetTimecode(frame, kDv625.sequences), tc);
}

TEST(DvBuffer, TooShortForTheSequencesIsNeverTouched)
{
    Frame full = blankFrame(false);
    dvSetDatecode(full, kDv625.sequences, DatecodeRec{2024, 7, 8, 19, 55, 58});
    dvSetTimecode(full, kDv625.sequences, TimecodeRec{0, 0, 1, 2});
    put(full, 0, vauxPackOffset(5, 10), {0x61, 0x03, 0x02, 0xFC, 0xFF});
    put(full, 0, audioBlockOffset(0) + 3, {0x50, 0xD0, 0x00, 0xE0, 0xC0});

    // The sizes tried are 0, 4400, one byte short of a sequence, and one byte short of a 625/50
    // frame that claims all its sequences. Getters find nothing and setters leave every byte
    // alone, though the source frame holds date, timecode, control and audio packs.
    for (size_t size : {size_t(0), size_t(4400), kSequenceSize - 1, kDv625.frameSize - 1}) {
        const int sequences = size == kDv625.frameSize - 1 ? kDv625.sequences : 1;
        Frame shortFrame(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_FALSE(dvFindPack(shortFrame, 0x62, sequences)) << size;
        EXPECT_FALSE(dvFindAudioBlock(shortFrame, 0x50, sequences)) << size;
        EXPECT_FALSE(dvGetDatecode(shortFrame, sequences)) << size;
        EXPECT_FALSE(dvGetTimecode(shortFrame, sequences)) << size;
        EXPECT_FALSE(dvGetAudio(shortFrame, sequences)) << size;
        EXPECT_FALSE(dvGetWide(shortFrame, sequences)) << size;
        const Frame before = shortFrame;
        dvSetDatecode(shortFrame, sequences, DatecodeRec{2001, 1, 1, 0, 0, 0});
        dvSetWide(shortFrame, sequences, false);
        dvSetTimecode(shortFrame, sequences, TimecodeRec{});
        EXPECT_EQ(shortFrame, before) << size;
    }
    // Sequence counts of 0, -1, or more than the frame holds are refused even on a full frame; one
    // whole sequence is enough to read a datecode.
    EXPECT_FALSE(dvFindPack(full, 0x62, 0));
    EXPECT_FALSE(dvFindPack(full, 0x62, -1));
    EXPECT_FALSE(dvFindPack(full, 0x62, kDv625.sequences + 1));
    EXPECT_TRUE(dvGetDatecode(ByteSpan(full).first(kSequenceSize), 1));
}

TEST(DvDateTime, ConversionBothWays)
{
    const auto value = datecodeToDateTime(DatecodeRec{2024, 7, 8, 19, 55, 58});
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, *encodeDateTime(2024, 7, 8, 19, 55, 58));
    EXPECT_EQ(dateTimeToDatecode(*value), (DatecodeRec{2024, 7, 8, 19, 55, 58}));
    // Milliseconds are dropped, after rounding to the millisecond.
    EXPECT_EQ(dateTimeToDatecode(*encodeDateTime(1999, 12, 31, 23, 59, 59, 999)),
              (DatecodeRec{1999, 12, 31, 23, 59, 59}));
    // Subtracting 1e-10 from midnight first rounds to the millisecond, which gives midnight again
    // rather than 23:59:59 of the day before.
    EXPECT_EQ(dateTimeToDatecode(*encodeDateTime(2000, 1, 1) - 1e-10), (DatecodeRec{2000, 1, 1, 0, 0, 0}));
}

TEST(DvSamples, SonyNtscFirstFrame)
{
    REQUIRE_SAMPLE(path, "sony_ntsc_32k12_4ch.dv");
    // The first frame of the Sony sample: 525/60, 32 kHz 12-bit sound on four channels, and a
    // drop-frame timecode.
    const Frame frame = sampleFrame(path, kDv525.frameSize);
    EXPECT_EQ(dvIs525(frame), true);
    EXPECT_EQ(dvGetDatecode(frame, kDv525.sequences), (DatecodeRec{2024, 7, 8, 19, 55, 58}));
    EXPECT_EQ(dvGetTimecode(frame, kDv525.sequences), (TimecodeRec{0, 0, 2, 17, true}));  // the camera's drop frame
    EXPECT_EQ(dvGetAudio(frame, kDv525.sequences), (DvAudioFormat{32000, 12, 4}));
    EXPECT_EQ(dvGetWide(frame, kDv525.sequences), false);
}

TEST(DvSamples, PalHeaderOnlyFramePadded)
{
    REQUIRE_SAMPLE(path, "pal_16x9_header_only.dv");
    const QByteArray bytes = testsupport::readWholeFile(path);
    ASSERT_EQ(bytes.size(), 4400);
    // The results must not depend on whether the frame past the 4400 header bytes is padded with
    // 0xFF or 0x00.
    for (uint8_t padding : {uint8_t(0xFF), uint8_t(0x00)}) {
        Frame frame(kDv625.frameSize, padding);
        std::copy(bytes.begin(), bytes.end(), frame.begin());
        EXPECT_EQ(dvIs525(frame), false);
        EXPECT_EQ(dvGetDatecode(frame, kDv625.sequences), (DatecodeRec{2010, 2, 16, 21, 36, 28}));
        EXPECT_EQ(dvGetTimecode(frame, kDv625.sequences), (TimecodeRec{0, 0, 4, 24}));
        EXPECT_EQ(dvGetWide(frame, kDv625.sequences), true);
        EXPECT_EQ(dvGetAudio(frame, kDv625.sequences), (DvAudioFormat{32000, 12, 4}));
    }
    // Unpadded, it holds no whole sequence: nothing is read.
    const ByteSpan raw(reinterpret_cast<const uint8_t *>(bytes.constData()), static_cast<size_t>(bytes.size()));
    EXPECT_FALSE(dvGetDatecode(raw, 1));
    // The header byte alone is enough to tell the system, so the bare 4400 bytes still read as
    // 625/50.
    EXPECT_EQ(dvIs525(raw), false);
}

TEST(DvSamples, FfmpegFramesWithoutDate)
{
    REQUIRE_SAMPLE(path, "ffmpeg_pal_16x9_2frames.dv");
    const QByteArray bytes = testsupport::readWholeFile(path);
    ASSERT_EQ(bytes.size(), qsizetype(2 * kDv625.frameSize));
    for (int f = 0; f < 2; ++f) {
        const ByteSpan frame(reinterpret_cast<const uint8_t *>(bytes.constData()) + kDv625.frameSize * f, kDv625.frameSize);
        EXPECT_EQ(dvIs525(frame), false);
        // These frames carry the 1970-01-01 date, a timecode whose frame number is the frame's
        // position in the file, and no audio source pack.
        EXPECT_EQ(dvGetDatecode(frame, kDv625.sequences), (DatecodeRec{1970, 1, 1, 0, 0, 0}));
        EXPECT_EQ(dvGetTimecode(frame, kDv625.sequences), (TimecodeRec{0, 0, 0, uint8_t(f)}));
        EXPECT_EQ(dvGetWide(frame, kDv625.sequences), true);
        EXPECT_FALSE(dvGetAudio(frame, kDv625.sequences));
    }
}

// What we write must read the same in FFmpeg and ExifTool. (mediaInfo would show
// 2026 as 1926: it puts two-digit years from 25 in the last century.)
TEST(DvSamples, PeersReadWhatWeWrite)
{
    REQUIRE_SAMPLE(path, "sony_ntsc_32k12_4ch.dv");
    REQUIRE_TOOL("ffprobe");
    REQUIRE_TOOL("exiftool");
    QByteArray bytes = testsupport::readWholeFile(path);
    ASSERT_EQ(bytes.size() % qsizetype(kDv525.frameSize), 0);
    // Every frame of the Sony sample is rewritten in place with date, drop-frame timecode and
    // 16:9, then saved for ffprobe and exiftool to read.
    for (qsizetype at = 0; at < bytes.size(); at += qsizetype(kDv525.frameSize)) {
        const MutableByteSpan frame(reinterpret_cast<uint8_t *>(bytes.data()) + at, kDv525.frameSize);
        dvSetDatecode(frame, kDv525.sequences, DatecodeRec{2026, 3, 1, 12, 34, 56});
        dvSetTimecode(frame, kDv525.sequences, TimecodeRec{1, 2, 3, 4, true});
        dvSetWide(frame, kDv525.sequences, true);
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("rewritten.dv"));
    ASSERT_TRUE(testsupport::writeWholeFile(out, bytes));

    const QStringList probeArgs = {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
                                   QStringLiteral("v:0"), QStringLiteral("-show_entries"),
                                   QStringLiteral("format_tags=timecode:stream=display_aspect_ratio"),
                                   QStringLiteral("-of"), QStringLiteral("default=nw=1"), out};
    const auto probe = testsupport::run(QStringLiteral("ffprobe"), probeArgs);
    ASSERT_EQ(probe.exitCode, 0) << probe.err.constData();
    EXPECT_TRUE(probe.out.contains("display_aspect_ratio=16:9")) << probe.out.constData();
    EXPECT_TRUE(probe.out.contains("timecode=01:02:03;04")) << probe.out.constData();  // drop-frame flag written

    const auto exif =
        testsupport::run(QStringLiteral("exiftool"), {QStringLiteral("-s3"), QStringLiteral("-DateTimeOriginal"), out});
    ASSERT_EQ(exif.exitCode, 0) << exif.err.constData();
    EXPECT_EQ(exif.out.trimmed(), QByteArray("2026:03:01 12:34:56"));
}
