/*
 * Checks DV sound against hand-made frames and against FFmpeg's DV encoder and decoder. It covers
 * the 12-bit compression scale and how many samples each frame of a 525/60 or 625/50 cycle
 * carries. It also checks that 16-bit and 12-bit PCM inserted into a frame's audio blocks reads
 * back, and which inputs and source packs must be refused or bounded. Frames come from
 * patternFrame, whose audio pack slots are all empty, or from encodeDvFrame, a real frame without
 * sound. noiseSamples makes the sound, and recordable16 and through12Bit rebuild what a recording
 * keeps of it for comparison.
 */
#include "formats/dv/dvaudio.h"
#include "formats/dv/dvprofile.h"
#include "support/testsupport.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
}

namespace {

using Pcm = std::vector<int16_t>;
using Frame = std::vector<uint8_t>;

// Nine audio blocks per sequence, indices 0 to 8; the byte check in
// InsertChangesOnlyThePacksAndSamplesOfAudioBlocks finds the same nine as every sixteenth block
// from block 6.
constexpr size_t kAudioBlockCount = 9;

// Byte offset of audio block number block in the given sequence; its five-byte pack slot starts
// three bytes further on, after the block's header bytes.
size_t audioBlockStart(int sequence, int block)
{
    return static_cast<size_t>(sequence) * dvlayout::kSequenceSize + dvlayout::audioBlockOffset(block);
}

int sequencesOf(const Frame &frame) { return dvSequencesForFrameSize(frame.size()); }

// A frame of bytes that look like nothing in particular, with every AAUX pack slot empty.
Frame patternFrame(bool ntsc)
{
    // The multiplier 131 and the slowly growing i / 977 term make most bytes differ from their
    // neighbours, so a stray write is likely to show. Only the five pack bytes at +3 of each audio
    // block are then set to 0xFF, which leaves no AAUX pack anywhere while the sample bytes keep
    // the pattern.
    Frame frame(ntsc ? kDv525.frameSize : kDv625.frameSize);
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = static_cast<uint8_t>(i * 131 + i / 977 + 7);
    for (int s = 0; s < sequencesOf(frame); ++s)
        for (size_t k = 0; k < kAudioBlockCount; ++k)
            std::fill_n(frame.begin() + static_cast<ptrdiff_t>(audioBlockStart(s, static_cast<int>(k)) + 3), 5, 0xFF);
    return frame;
}

// Full-range noise that includes both extremes.
Pcm noiseSamples(size_t values, uint32_t seed)
{
    Pcm pcm(values);
    for (auto &v : pcm) {
        // One linear congruential step per value; the top 16 bits of the 32-bit state become the
        // sample, so the same seed always gives the same list.
        seed = seed * 1664525u + 1013904223u;
        v = static_cast<int16_t>(seed >> 16);
    }
    // Buffers of four or more values always start with -32768, 32767, 0 and -1, so the ends of the
    // range are always exercised; shorter buffers stay plain noise.
    if (values >= 4) {
        pcm[0] = -32768;
        pcm[1] = 32767;
        pcm[2] = 0;
        pcm[3] = -1;
    }
    return pcm;
}

// What 16-bit DV keeps of a value: the lowest one is the lost-sample code.
Pcm recordable16(Pcm pcm)
{
    // Only -32768 changes. Since noiseSamples puts it at index 0, the expected copy holds -32767
    // there.
    for (auto &v : pcm)
        v = std::max<int16_t>(v, -32767);
    return pcm;
}

Pcm through12Bit(Pcm pcm)
{
    // Compress then expand gives the value a 12-bit recording returns, e.g. 1025 comes back as
    // 1024, the nearest point on the steps of 4 that run from 1024 to 2048.
    for (auto &v : pcm)
        v = dvExpand12(dvCompress12(v));
    return pcm;
}

// Step of the 12-bit scale around a 16-bit value.
int step12(int value)
{
    // Negative values are measured as -v-1, so 0 and -1 share magnitude 0 and -32768 gets 32767.
    // Below 512 the step is 1, and above it the step doubles with each bit: 600 has bit width 10
    // and step 2, 1024 has width 11 and step 4, and 32767 has width 15 and step 64.
    const int magnitude = value < 0 ? -value - 1 : value;
    return magnitude < 512 ? 1 : 1 << (std::bit_width(static_cast<unsigned>(magnitude)) - 9);
}

Pcm s16le(const QByteArray &bytes)
{
    // Little-endian byte pairs, as ffmpeg's -f s16le writes them; an odd trailing byte is dropped.
    Pcm pcm(static_cast<size_t>(bytes.size()) / 2);
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[int(2 * i)]) | static_cast<uint8_t>(bytes[int(2 * i + 1)]) << 8);
    return pcm;
}

// One DV frame of a grey ramp from FFmpeg's own encoder: real header, subcode, VAUX and
// video blocks, and audio blocks without any sound.
Frame encodeDvFrame(bool ntsc)
{
    // Every failure along the way returns an empty frame, which callers check through its size or
    // emptiness.
    const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_DVVIDEO);
    if (!codec)
        return {};
    std::unique_ptr<AVCodecContext, void (*)(AVCodecContext *)> context(
        avcodec_alloc_context3(codec), [](AVCodecContext *c) { avcodec_free_context(&c); });
    // The size, pixel format and time base must match a DV profile for the encoder to open:
    // 720x480 4:1:1 at 1001/30000 for 525/60, and 720x576 4:2:0 at 1/25 for 625/50.
    context->width = 720;
    context->height = ntsc ? 480 : 576;
    context->pix_fmt = ntsc ? AV_PIX_FMT_YUV411P : AV_PIX_FMT_YUV420P;
    context->time_base = ntsc ? AVRational{1001, 30000} : AVRational{1, 25};
    if (avcodec_open2(context.get(), codec, nullptr) < 0)
        return {};

    std::unique_ptr<AVFrame, void (*)(AVFrame *)> picture(av_frame_alloc(), [](AVFrame *f) { av_frame_free(&f); });
    picture->width = context->width;
    picture->height = context->height;
    picture->format = context->pix_fmt;
    if (av_frame_get_buffer(picture.get(), 0) < 0)
        return {};
    for (int plane = 0; plane < 3; ++plane) {
        // Only 4:2:0 halves the chroma rows; 4:1:1 keeps full height. The inner loop runs to
        // linesize, so any row padding is filled as well.
        const int rows = plane == 0 || ntsc ? context->height : context->height / 2;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < picture->linesize[plane]; ++x)
                picture->data[plane][y * picture->linesize[plane] + x] = static_cast<uint8_t>(plane == 0 ? 16 + (x + y) % 200 : 128);
    }

    std::unique_ptr<AVPacket, void (*)(AVPacket *)> packet(av_packet_alloc(), [](AVPacket *p) { av_packet_free(&p); });
    // DV frames are coded on their own, so one frame sent should give one packet with no flush; if
    // none comes back at once, the result is empty.
    if (avcodec_send_frame(context.get(), picture.get()) < 0 || avcodec_receive_packet(context.get(), packet.get()) < 0)
        return {};
    return Frame(packet->data, packet->data + packet->size);
}

// Sets the AAUX source pack of the frame's first sequence (audio block 3).
void setSourcePack(Frame &frame, uint8_t pc1, uint8_t pc2, uint8_t pc3, uint8_t pc4)
{
    // Writes id 0x50 into the slot of audio block 3 of sequence 0, the same place where
    // InsertChangesOnlyThePacksAndSamplesOfAudioBlocks finds dvInsertAudio's own source pack.
    uint8_t *pack = frame.data() + audioBlockStart(0, 3) + 3;
    pack[0] = 0x50;
    pack[1] = pc1;
    pack[2] = pc2;
    pack[3] = pc3;
    pack[4] = pc4;
}

// pairs counts stereo pairs, 1 or 2; the cases here use 2 only with 12-bit sound.
struct SoundCase {
    bool ntsc;
    int rate;
    int bits;
    int pairs;
};

std::string describe(const SoundCase &c)
{
    return std::string(c.ntsc ? "525/60 " : "625/50 ") + std::to_string(c.rate) + " Hz " + std::to_string(c.bits)
         + " bit " + std::to_string(c.pairs) + " pair(s)";
}

}  // namespace

TEST(DvAudio, TwelveBitScaleMatchesTheStandardCurve)
{
    // Codes below 512 stand for themselves, 512 to 767 advance by 2 (767 gives 1022), and from 768
    // the step is 4, starting at 1024. The negative side has its own points, e.g. -768 gives -1023
    // where 768 gives 1024.
    const struct { int code; int value; } known[] = {
        {0, 0},       {511, 511},      {512, 512},      {767, 1022},      {768, 1024},   {1024, 2048},
        {2047, 32704}, {-1, -1},       {-512, -512},    {-513, -513},     {-768, -1023}, {-2047, -32641},
        {-2048, -32705},
    };
    for (const auto &k : known)
        EXPECT_EQ(dvExpand12(k.code), k.value) << "code " << k.code;

    // Every recordable code comes back, and the scale rises strictly.
    for (int code = -2047; code <= 2047; ++code) {
        // Each recordable code must survive expand and compress unchanged, and must expand above
        // the code before it; otherwise two codes would share a value.
        ASSERT_EQ(dvCompress12(dvExpand12(code)), code);
        if (code > -2047) {
            ASSERT_LT(dvExpand12(code - 1), dvExpand12(code));
        }
    }
    // Every 16-bit value lands on the nearest step, or on the end of the scale beyond it.
    for (int value = -32768; value <= 32767; ++value) {
        const int code = dvCompress12(static_cast<int16_t>(value));
        ASSERT_GE(code, -2047) << value;
        ASSERT_LE(code, 2047) << value;
        const int back = dvExpand12(code);
        // Beyond the outermost points, 32704 and -32641, values must clamp to 2047 or -2047 rather
        // than wrap.
        if (value > dvExpand12(2047)) {
            ASSERT_EQ(code, 2047) << value;
        } else if (value < dvExpand12(-2047)) {
            ASSERT_EQ(code, -2047) << value;
        } else {
            // Inside the scale the error is at most half the local step, e.g. at most 2 for 1026,
            // whose step is 4.
            ASSERT_LE(std::abs(back - value), step12(value) / 2) << value;
        }
    }
}

TEST(DvAudio, SamplesPerFrameFollowTheLockedCycles)
{
    // At 48 kHz a 525/60 cycle is 1600 followed by four 1602s: 8008 samples in five frames, which
    // is 48000 x 1001 / 30000 x 5, the total the sums below demand. 625/50 has no cycle, and every
    // frame carries rate / 25 samples.
    const struct { bool ntsc; int rate; int first[5]; } cycles[] = {
        {true, 48000, {1600, 1602, 1602, 1602, 1602}},
        {true, 32000, {1068, 1067, 1068, 1068, 1068}},
        {true, 44100, {1471, 1472, 1471, 1472, 1471}},
        {false, 48000, {1920, 1920, 1920, 1920, 1920}},
        {false, 44100, {1764, 1764, 1764, 1764, 1764}},
        {false, 32000, {1280, 1280, 1280, 1280, 1280}},
    };
    for (const auto &c : cycles)
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(dvAudioSamplesForFrame(c.ntsc, c.rate, i), c.first[i]) << c.rate << " frame " << i;

    // Over a whole cycle the 525/60 counts give the exact rate: rate x 1001 / 30000 per frame.
    const struct { int rate; int frames; int64_t samples; } sums[] = {
        {48000, 5, 8008}, {32000, 15, 16016}, {44100, 100, 147147}};
    for (const auto &s : sums) {
        // Starting at frame 0, after seven whole cycles and at 2^40 shows that the count depends
        // only on the position in the cycle, and that a very large index still sums right.
        for (int64_t start : {int64_t{0}, int64_t{7} * s.frames, int64_t{1} << 40}) {
            int64_t total = 0;
            for (int i = 0; i < s.frames; ++i)
                total += dvAudioSamplesForFrame(true, s.rate, start + i);
            EXPECT_EQ(total, s.samples) << s.rate << " from frame " << start;
        }
    }
    EXPECT_EQ(dvAudioSamplesForFrame(true, 48000, -1), 1602);  // the cycle continues backwards
    // Rates DV has no place for, and a rate of 0, give a count of 0 rather than an error.
    EXPECT_EQ(dvAudioSamplesForFrame(true, 22050, 0), 0);
    EXPECT_EQ(dvAudioSamplesForFrame(false, 0, 0), 0);
}

TEST(DvAudio, SixteenBitRoundTripIsExact)
{
    for (bool ntsc : {true, false})
        for (int rate : {48000, 44100, 32000})
            for (int64_t index : {0, 1, 4, 13}) {
                SCOPED_TRACE(describe({ntsc, rate, 16, 1}) + " frame " + std::to_string(index));
                Frame frame = patternFrame(ntsc);
                // A full-size buffer of noise is offered; insertion takes only this frame's count
                // of samples from the front and returns that count.
                const Pcm in = noiseSamples(2 * kDvMaxAudioSamples, static_cast<uint32_t>(rate + index));
                const auto written = dvInsertAudio(frame, rate, 16, index, in);
                ASSERT_TRUE(written);
                ASSERT_EQ(*written, dvAudioSamplesForFrame(ntsc, rate, index));

                const auto info = dvGetAudioInfo(frame);
                ASSERT_TRUE(info);
                // What was written reads back as one locked pair of 16-bit sound with the same
                // rate and count.
                EXPECT_EQ(*info, (DvAudioInfo{rate, 16, 1, *written, true}));

                // 0x5555 prefills the output, so the value just after the frame's samples proves
                // that extraction stopped there.
                Pcm out(2 * kDvMaxAudioSamples, 0x5555);
                ASSERT_EQ(dvExtractAudio(frame, DvAudioPairs::First, out), written);
                // The expected values are the input's first 2 x count values with -32768 raised to
                // -32767.
                const Pcm expected = recordable16(Pcm(in.begin(), in.begin() + 2 * *written));
                EXPECT_TRUE(std::equal(expected.begin(), expected.end(), out.begin()));
                EXPECT_EQ(out[size_t(2 * *written)], 0x5555) << "wrote past the frame's samples";

                EXPECT_FALSE(dvExtractAudio(frame, DvAudioPairs::Second, out)) << "16-bit sound has one pair";
                EXPECT_FALSE(dvExtractAudio(frame, DvAudioPairs::Both, out));
            }
}

TEST(DvAudio, TwelveBitRoundTripKeepsWhatTheScaleHolds)
{
    for (bool ntsc : {true, false})
        for (int pairs : {1, 2}) {
            SCOPED_TRACE(describe({ntsc, 32000, 12, pairs}));
            // Frame index 2 of the 32 kHz cycle: 1068 samples on 525/60 by the cycle table above,
            // and 1280 on 625/50.
            const int count = dvAudioSamplesForFrame(ntsc, 32000, 2);
            // Values the scale holds exactly, and values it does not.
            Pcm exact(size_t(2 * count));
            // (i x 2731) mod 4095 minus 2047 walks codes from -2047 to 2047, so every value is a
            // point of the scale and the first pair must come back unchanged.
            for (size_t i = 0; i < exact.size(); ++i)
                exact[i] = dvExpand12(static_cast<int>((i * 2731) % 4095) - 2047);
            const Pcm noise = noiseSamples(size_t(2 * count), 99);

            Frame frame = patternFrame(ntsc);
            // With one pair no second buffer is passed, and the second pair then reads back as
            // zeros rather than failing.
            const auto written = dvInsertAudio(frame, 32000, 12, 2, exact, pairs == 2 ? noise : Pcm{});
            ASSERT_EQ(written, count);
            EXPECT_EQ(dvGetAudioInfo(frame), (DvAudioInfo{32000, 12, pairs, count, true}));

            Pcm first(2 * kDvMaxAudioSamples), second(2 * kDvMaxAudioSamples), both(4 * kDvMaxAudioSamples);
            ASSERT_EQ(dvExtractAudio(frame, DvAudioPairs::First, first), count);
            ASSERT_EQ(dvExtractAudio(frame, DvAudioPairs::Second, second), count);
            ASSERT_EQ(dvExtractAudio(frame, DvAudioPairs::Both, both), count);
            EXPECT_TRUE(std::equal(exact.begin(), exact.end(), first.begin()));
            const Pcm expectedSecond = pairs == 2 ? through12Bit(noise) : Pcm(size_t(2 * count), 0);
            EXPECT_TRUE(std::equal(expectedSecond.begin(), expectedSecond.end(), second.begin()));
            // Both interleaves each sample as four values: the first pair's two values, then the
            // second pair's two.
            for (size_t n = 0; n < size_t(count); ++n) {
                ASSERT_EQ(both[4 * n], first[2 * n]);
                ASSERT_EQ(both[4 * n + 1], first[2 * n + 1]);
                ASSERT_EQ(both[4 * n + 2], second[2 * n]);
                ASSERT_EQ(both[4 * n + 3], second[2 * n + 1]);
            }
        }
}

TEST(DvAudio, InsertChangesOnlyThePacksAndSamplesOfAudioBlocks)
{
    for (const SoundCase &c : {SoundCase{true, 48000, 16, 1}, SoundCase{false, 48000, 16, 1},
                               SoundCase{true, 32000, 12, 2}, SoundCase{false, 32000, 12, 1}}) {
        SCOPED_TRACE(describe(c));
        Frame frame = patternFrame(c.ntsc);
        // A recording-date pack of the sound and a stray source pack in a slot of their own.
        uint8_t *date = frame.data() + audioBlockStart(0, 5) + 3;
        const uint8_t datePack[5] = {0x52, 0xFF, 0xC8, 0xE7, 0x24};
        std::copy(datePack, datePack + 5, date);
        // The stray 0x50 sits in block 7 of sequence 1, where insertion puts no source pack, so it
        // must end up cleared.
        frame[audioBlockStart(1, 7) + 3] = 0x50;
        const Frame before = frame;

        const Pcm pcm = noiseSamples(2 * kDvMaxAudioSamples, 5);
        ASSERT_TRUE(dvInsertAudio(frame, c.rate, c.bits, 0, pcm, c.pairs == 2 ? pcm : Pcm{}));

        // Only audio blocks past their three header bytes may change; every other byte of the
        // frame must equal the copy taken before insertion.
        size_t changedInAudio = 0;
        for (size_t i = 0; i < frame.size(); ++i) {
            const size_t inSequence = i % dvlayout::kSequenceSize;
            const size_t block = inSequence / dvlayout::kBlockSize;
            const bool audioBlock = block >= 6 && (block - 6) % 16 == 0;
            const bool writable = audioBlock && inSequence % dvlayout::kBlockSize >= 3;
            if (!writable)
                ASSERT_EQ(frame[i], before[i]) << "byte " << i << " outside the audio packs and samples changed";
            else
                changedInAudio += frame[i] != before[i];
        }
        // More bytes must change than the frame has sample values, a floor that the rewritten
        // packs alone could not reach.
        EXPECT_GT(changedInAudio, size_t(2 * dvAudioSamplesForFrame(c.ntsc, c.rate, 0)));
        EXPECT_TRUE(std::equal(datePack, datePack + 5, date)) << "the sound's date pack was lost";
        EXPECT_EQ(frame[audioBlockStart(1, 7) + 3], 0xFF) << "a stray source pack survived";
        // Insertion writes 0x50 and 0x51 packs in blocks 3 and 4 of sequence 0 but in blocks 0 and
        // 1 of sequence 1, so their slots depend on the sequence.
        EXPECT_EQ(frame[audioBlockStart(0, 3) + 3], 0x50);
        EXPECT_EQ(frame[audioBlockStart(0, 4) + 3], 0x51);
        EXPECT_EQ(frame[audioBlockStart(1, 0) + 3], 0x50);
        EXPECT_EQ(frame[audioBlockStart(1, 1) + 3], 0x51);
    }
}

TEST(DvAudio, RefusesWhatItCannotWriteAndLeavesTheFrameAlone)
{
    const Pcm pcm = noiseSamples(2 * kDvMaxAudioSamples, 1);
    const Pcm shortPcm(2 * 1067 - 1);  // short of any 525/60 frame at 48 or 32 kHz
    const struct { const char *what; int rate; int bits; const Pcm &pair1; const Pcm &pair2; } cases[] = {
        {"12 bit at 48 kHz", 48000, 12, pcm, pcm},
        {"12 bit at 44.1 kHz", 44100, 12, pcm, Pcm{}},
        {"a second pair of 16-bit sound", 48000, 16, pcm, pcm},
        {"a rate DV has no place for", 22050, 16, pcm, Pcm{}},
        {"20-bit sound", 48000, 20, pcm, Pcm{}},
        {"too few samples", 48000, 16, shortPcm, Pcm{}},
        {"too few samples in the second pair", 32000, 12, pcm, shortPcm},
    };
    // Each refused case must leave every byte as it was, so a failed insert never leaves a
    // half-written frame.
    for (const auto &c : cases) {
        Frame frame = patternFrame(true);
        const Frame before = frame;
        EXPECT_FALSE(dvInsertAudio(frame, c.rate, c.bits, 0, c.pair1, c.pair2)) << c.what;
        EXPECT_EQ(frame, before) << c.what;
    }
    // 119999 bytes is one short of the 120000-byte 525/60 frame of the Sony sample, so the buffer
    // is no frame of either system.
    Frame notDv(120000 - 1);
    EXPECT_FALSE(dvInsertAudio(notDv, 48000, 16, 0, pcm));
}

TEST(DvAudio, FrameWithoutSourcePackHasNoSound)
{
    Pcm out(4 * kDvMaxAudioSamples);
    for (bool ntsc : {true, false}) {
        const Frame pattern = patternFrame(ntsc);
        EXPECT_FALSE(dvGetAudioInfo(pattern));
        EXPECT_FALSE(dvExtractAudio(pattern, DvAudioPairs::First, out));

        const Frame encoded = encodeDvFrame(ntsc);
        ASSERT_EQ(encoded.size(), ntsc ? kDv525.frameSize : kDv625.frameSize);
        EXPECT_FALSE(dvGetAudioInfo(encoded)) << "FFmpeg's encoder writes no sound";
    }
    Frame cut = patternFrame(false);
    // The source pack's last byte 0xC0 is the 48 kHz 16-bit code, as DecodesTheAudioSourcePack in
    // the codes tests shows. Cutting the buffer to 4400 bytes keeps the pack but leaves no whole
    // frame, and both reads must refuse.
    setSourcePack(cut, 0xC0, 0x00, 0xE0, 0xC0);
    cut.resize(4400);  // a source pack in a buffer that is no whole frame
    EXPECT_FALSE(dvGetAudioInfo(cut));
    EXPECT_FALSE(dvExtractAudio(cut, DvAudioPairs::First, out));
}

TEST(DvAudio, HostileSourcePacksAreBounded)
{
    // Only the size byte pc1 and the format byte pc4 vary between cases. Counts must stay within
    // what the blocks hold, e.g. 1620 for the largest size field at 48 kHz on 525/60, though the
    // cycle never exceeds 1602. Reserved rate or sample-size codes must give no sound at all.
    const struct { const char *what; bool ntsc; uint8_t pc1; uint8_t pc4; std::optional<int> samples; bool locked; } cases[] = {
        {"48 kHz, the largest size field", true, 0x7F, 0xC0, 1620, true},
        {"48 kHz 625/50, the largest size field", false, 0x7F, 0xC0, 1944, true},
        {"44.1 kHz 625/50, the largest size field", false, 0xFF, 0xC8, 1786, false},
        {"32 kHz 12 bit, the largest size field", true, 0xFF, 0xD1, 1080, false},
        {"12 bit at 48 kHz: no more than 12-bit blocks hold", false, 0x7F, 0xC1, 1296, true},
        {"a Sony frame", true, 0xCF, 0xD1, 1068, false},
        {"rate code 3", true, 0x40, 0xD8, std::nullopt, true},
        {"rate code 7", true, 0x40, 0xF8, std::nullopt, true},
        {"20-bit samples", false, 0x40, 0xC2, std::nullopt, true},
        {"sample size code 7", false, 0x40, 0xC7, std::nullopt, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Frame frame = patternFrame(c.ntsc);
        setSourcePack(frame, c.pc1, 0x00, c.ntsc ? 0xC0 : 0xE0, c.pc4);
        const auto info = dvGetAudioInfo(frame);
        Pcm out(2 * kDvMaxAudioSamples);
        if (!c.samples) {
            EXPECT_FALSE(info);
            EXPECT_FALSE(dvExtractAudio(frame, DvAudioPairs::First, out));
            continue;
        }
        ASSERT_TRUE(info);
        EXPECT_EQ(info->samples, *c.samples);
        EXPECT_EQ(info->locked, c.locked);
        EXPECT_EQ(dvExtractAudio(frame, DvAudioPairs::First, out), c.samples);
        // A buffer one value short of 2 x samples must be refused rather than partly filled.
        Pcm tooSmall(size_t(2 * *c.samples - 1));
        EXPECT_FALSE(dvExtractAudio(frame, DvAudioPairs::First, tooSmall));
    }
}

TEST(DvAudioPeers, SonyTwelveBitSoundMatchesFfmpeg)
{
    REQUIRE_SAMPLE(path, "sony_ntsc_32k12_4ch.dv");
    REQUIRE_TOOL("ffmpeg");
    const QByteArray file = testsupport::readWholeFile(path);
    // Five 525/60 frames of 120000 bytes each.
    ASSERT_EQ(file.size(), 5 * 120000);

    Pcm ours[2];
    for (int f = 0; f < 5; ++f) {
        const ByteSpan frame(reinterpret_cast<const uint8_t *>(file.constData()) + f * 120000, 120000);
        const auto info = dvGetAudioInfo(frame);
        ASSERT_TRUE(info) << "frame " << f;
        // The camera records the first pair only, unlocked, 1067 or 1068 samples a frame.
        EXPECT_EQ(info->rate, 32000);
        EXPECT_EQ(info->bits, 12);
        EXPECT_EQ(info->pairs, 1);
        EXPECT_FALSE(info->locked);
        EXPECT_TRUE(info->samples == 1067 || info->samples == 1068) << info->samples;

        Pcm both(4 * kDvMaxAudioSamples);
        // Both must equal the First and Second extractions laid side by side, sample by sample.
        ASSERT_EQ(dvExtractAudio(frame, DvAudioPairs::Both, both), info->samples);
        for (int pair = 0; pair < 2; ++pair) {
            Pcm one(2 * kDvMaxAudioSamples);
            ASSERT_EQ(dvExtractAudio(frame, pair == 0 ? DvAudioPairs::First : DvAudioPairs::Second, one), info->samples);
            for (int n = 0; n < info->samples; ++n) {
                ASSERT_EQ(both[size_t(4 * n + 2 * pair)], one[size_t(2 * n)]);
                ASSERT_EQ(both[size_t(4 * n + 2 * pair + 1)], one[size_t(2 * n + 1)]);
            }
            // Each pair's samples are concatenated over all frames, to be compared with ffmpeg's
            // decoding of the matching stream.
            ours[pair].insert(ours[pair].end(), one.begin(), one.begin() + 2 * info->samples);
        }
    }

    // FFmpeg shows the two pairs as two stereo streams.
    const auto probe = testsupport::run("ffprobe", {"-v", "error", "-select_streams", "a", "-show_entries",
                                                    "stream=sample_rate,channels", "-of", "csv=p=0", path});
    ASSERT_EQ(probe.exitCode, 0) << probe.err.constData();
    EXPECT_EQ(probe.out.trimmed(), QByteArray("32000,2\n32000,2"));

    for (int pair = 0; pair < 2; ++pair) {
        const auto run = testsupport::run("ffmpeg", {"-v", "error", "-i", path, "-map", QString("0:a:%1").arg(pair),
                                                     "-f", "s16le", "-"});
        ASSERT_EQ(run.exitCode, 0) << run.err.constData();
        const Pcm theirs = s16le(run.out);
        ASSERT_EQ(theirs.size(), ours[pair].size()) << "pair " << pair + 1;
        EXPECT_TRUE(theirs == ours[pair]) << "pair " << pair + 1 << " differs from FFmpeg's";
        // The magnitude test keeps two silent first pairs from matching trivially.
        if (pair == 0) {
            EXPECT_TRUE(std::any_of(theirs.begin(), theirs.end(), [](int16_t v) { return std::abs(v) > 256; }))
                << "the first pair should carry real sound";
        }
    }
}

TEST(DvAudioPeers, FfmpegHearsWhatWeInsert)
{
    REQUIRE_TOOL("ffmpeg");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const SoundCase cases[] = {
        {false, 48000, 16, 1}, {true, 48000, 16, 1}, {true, 32000, 16, 1},
        {true, 44100, 16, 1},  {true, 32000, 12, 2}, {false, 32000, 12, 2},
    };
    constexpr int kFrames = 6;
    for (const SoundCase &c : cases) {
        SCOPED_TRACE(describe(c));
        // The video frame is encoded once and copied for each frame, so frames differ only in
        // their audio blocks.
        const Frame video = encodeDvFrame(c.ntsc);
        ASSERT_FALSE(video.empty());

        QByteArray stream;
        Pcm expected[2];
        for (int f = 0; f < kFrames; ++f) {
            const int count = dvAudioSamplesForFrame(c.ntsc, c.rate, f);
            // Seeds differ by frame and by pair, so a frame or pair that the decoder swapped would
            // not match.
            const Pcm pair1 = noiseSamples(size_t(2 * count), uint32_t(17 * f + 1));
            const Pcm pair2 = c.pairs == 2 ? noiseSamples(size_t(2 * count), uint32_t(31 * f + 2)) : Pcm{};
            Frame frame = video;
            ASSERT_EQ(dvInsertAudio(frame, c.rate, c.bits, f, pair1, pair2), count);
            stream.append(reinterpret_cast<const char *>(frame.data()), qsizetype(frame.size()));
            for (int p = 0; p < c.pairs; ++p) {
                const Pcm &in = p == 0 ? pair1 : pair2;
                // The expected values are what the recording keeps: -32767 in place of the lowest
                // 16-bit value, or the nearest point of the 12-bit scale.
                const Pcm kept = c.bits == 16 ? recordable16(in) : through12Bit(in);
                expected[p].insert(expected[p].end(), kept.begin(), kept.end());
            }
        }
        // &c - cases is the case's position in the array, which gives each file its own name.
        const QString raw = dir.filePath(QString("sound_%1.dv").arg(&c - cases));
        ASSERT_TRUE(testsupport::writeWholeFile(raw, stream));

        const auto probe = testsupport::run("ffprobe", {"-v", "error", "-select_streams", "a", "-show_entries",
                                                        "stream=sample_rate", "-of", "csv=p=0", raw});
        ASSERT_EQ(probe.exitCode, 0) << probe.err.constData();
        const QString rate = QString::number(c.rate);
        // Every 12-bit case here has two pairs, which ffprobe lists as two streams at the same
        // rate.
        EXPECT_EQ(QString::fromLatin1(probe.out).trimmed(), c.bits == 12 ? rate + "\n" + rate : rate);

        for (int p = 0; p < c.pairs; ++p) {
            // Forcing the dv format reads the bare concatenated frames, which have no container
            // around them.
            const auto run = testsupport::run("ffmpeg", {"-v", "error", "-f", "dv", "-i", raw, "-map",
                                                         QString("0:a:%1").arg(p), "-f", "s16le", "-"});
            ASSERT_EQ(run.exitCode, 0) << run.err.constData();
            const Pcm heard = s16le(run.out);
            ASSERT_EQ(heard.size(), expected[p].size()) << "pair " << p + 1;
            EXPECT_TRUE(heard == expected[p]) << "pair " << p + 1 << " is not what we wrote";
        }
    }
}

// The information block that a DV muxer derives from a frame announces the frame's sound.
TEST(DvAudio, InformationBlockAnnouncesTheSoundOfItsFrame)
{
    for (const SoundCase &c : {SoundCase{true, 48000, 16, 1}, SoundCase{false, 44100, 16, 1},
                               SoundCase{true, 32000, 12, 2}, SoundCase{false, 32000, 12, 1}}) {
        SCOPED_TRACE(describe(c));
        Frame frame = patternFrame(c.ntsc);
        const Pcm pcm = noiseSamples(2 * kDvMaxAudioSamples, 3);
        ASSERT_TRUE(dvInsertAudio(frame, c.rate, c.bits, 1, pcm, c.pairs == 2 ? pcm : Pcm{}));
        // The block built from the frame and the frame itself must agree on rate, bits, pairs,
        // count and lock; an empty DvInfo announces no sound.
        const auto info = dvInfoFromFrame(frame);
        ASSERT_TRUE(info);
        EXPECT_EQ(dvAudioInfoFromDvInfo(*info), dvGetAudioInfo(frame));
    }
    EXPECT_FALSE(dvAudioInfoFromDvInfo(DvInfo{}));
}
