/*
 * Tests the DV damage reader. Each test builds a frame, either zeroed with generated sound or cut
 * from a camera sample file. It then damages the frame through the status, lost-sample and pack
 * setters and checks what dvReadDamage reports. The sound test also checks that dvExtractAudio
 * turns exactly the marked samples into silence.
 */
#include "formats/dv/dvdamage.h"

#include "formats/dv/dvaudio.h"
#include "formats/dv/dvcodes.h"
#include "formats/dv/dvprofile.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Frame = std::vector<uint8_t>;
using Pcm = std::vector<int16_t>;

// A frame of zero bytes (every video block without error) with the sound given.
Frame frameWithSound(bool ntsc, int rate, int bits, bool twoPairs)
{
    Frame frame(ntsc ? kDv525.frameSize : kDv625.frameSize, 0);
    const int samples = dvAudioSamplesForFrame(ntsc, rate, 0);
    // The pair holds two interleaved channels, so it needs 2 * samples values.
    Pcm pair(static_cast<size_t>(2 * samples));
    // Written values start at 100, so no generated sample is zero. The silence count in
    // CountsLostSamplesPerChannel depends on this.
    for (size_t i = 0; i < pair.size(); ++i)
        pair[i] = static_cast<int16_t>(100 + i);
    // An empty second pair gives two-channel sound; a copy of the first gives four channels.
    const Pcm second = twoPairs ? pair : Pcm();
    EXPECT_TRUE(dvInsertAudio(frame, rate, bits, 0, pair, second));
    return frame;
}

TEST(DvDamage, CountsVideoBlocksByEveryStatusKind)
{
    Frame frame = frameWithSound(false, 48000, 16, false);
    const struct {
        VideoBlockStatus status;
        int blocks;
    } cases[] = {
        {VideoBlockStatus::kFromPrevious, 3},  {VideoBlockStatus::kFromNext, 5},
        {VideoBlockStatus::kUnspecified, 7},   {VideoBlockStatus::kErrorCodeInside, 11},
        {VideoBlockStatus::kFromPreviousB, 13}, {VideoBlockStatus::kFromNextB, 17},
        {VideoBlockStatus::kUnspecifiedB, 19}, {VideoBlockStatus::kUnknownPosition, 23},
        {static_cast<VideoBlockStatus>(0x9), 2},  // a reserved code
    };
    // Blocks spread over every sequence, the last block of the frame included.
    int block = 1619;
    // Stepping down by 16 from block 1619 over 100 blocks ends at block 35. That reaches every
    // 135-block sequence without writing any block twice.
    for (const auto &c : cases)
        for (int n = 0; n < c.blocks; ++n, block -= 16)
            dvSetVideoBlockStatus(frame, block, c.status);

    const auto damage = dvReadDamage(frame);
    ASSERT_TRUE(damage);
    // A 625-line frame has 12 sequences of 135 blocks, so 1620 blocks.
    EXPECT_EQ(damage->videoBlocks, 12 * 135);
    for (const auto &c : cases)
        EXPECT_EQ(damage->blocks(c.status), c.blocks) << int(c.status);
    // The six concealment kinds add up to 64 blocks.
    EXPECT_EQ(damage->concealedBlocks(), 3 + 5 + 7 + 13 + 17 + 19);
    // Error-code and unknown-position blocks are 11 + 23 = 34.
    EXPECT_EQ(damage->errorBlocks(), 11 + 23);
    EXPECT_EQ(damage->reservedBlocks(), 2);
    // Concealed, error and reserved blocks add up to the 100 blocks written: 64 + 34 + 2.
    EXPECT_EQ(damage->damagedBlocks(), 100);
    EXPECT_FALSE(damage->wholeVideoConcealed());
    EXPECT_TRUE(damage->damaged());

    // The whole frame counts as concealed only once every one of the 1620 blocks carries a
    // concealment status.
    for (int b = 0; b < 12 * 135; ++b)
        dvSetVideoBlockStatus(frame, b, VideoBlockStatus::kFromPrevious);
    EXPECT_TRUE(dvReadDamage(frame)->wholeVideoConcealed());
    // The status stays in its nibble: the quantisation number beside it is kept.
    EXPECT_EQ(frame[kDv625.frameSize - 80 + 3], 0x20);
    EXPECT_EQ(dvVideoBlockStatus(frame, 1619), VideoBlockStatus::kFromPrevious);
    // Block numbers run from 0 to 1619, so block 1620 reads back as no error instead of failing.
    EXPECT_EQ(dvVideoBlockStatus(frame, 1620), VideoBlockStatus::kNoError) << "no such block";
}

// Lost samples are counted per channel where the camera put them: the samples marked
// are the ones the sound reader turns into silence, and no others.
TEST(DvDamage, CountsLostSamplesPerChannel)
{
    const struct {
        bool ntsc;
        int rate, bits;
        bool twoPairs;
        // Each mark is one dvMarkSamplesLost call; a later mark may cover a different channel.
        std::vector<std::array<int, 3>> marks;  // channel, first sample, count
        // Expected lost samples for channels 0 to 3.
        std::array<int, 4> expected;
    } cases[] = {
        {false, 48000, 16, false, {{1, 10, 20}}, {0, 20, 0, 0}},
        {true, 48000, 16, false, {{0, 0, 1}, {1, 1599, 1}}, {1, 1, 0, 0}},
        {true, 32000, 12, true, {{2, 5, 5}, {1, 0, 7}}, {0, 7, 5, 0}},
        {false, 32000, 12, false, {{0, 100, 3}}, {3, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz " << c.bits << " bits, ntsc " << c.ntsc);
        Frame frame = frameWithSound(c.ntsc, c.rate, c.bits, c.twoPairs);
        const auto clean = dvReadDamage(frame);
        ASSERT_TRUE(clean);
        EXPECT_EQ(clean->lostSampleTotal(), 0);
        EXPECT_EQ(clean->damagedBlocks(), 0);
        // In the third case, channel 1 loses 7 samples and channel 2 loses 5, giving {0, 7, 5, 0}.
        for (const auto &[channel, first, count] : c.marks)
            ASSERT_TRUE(dvMarkSamplesLost(frame, channel, first, count));
        const auto damage = dvReadDamage(frame);
        ASSERT_TRUE(damage);
        EXPECT_EQ(damage->lostSamples, c.expected);
        EXPECT_EQ(damage->soundChannels, c.twoPairs ? 4 : 2);
        EXPECT_FALSE(damage->wholeSoundLost());

        const int channels = c.twoPairs ? 4 : 2;
        // Sized for the largest frame with four channels, so any case fits.
        Pcm pcm(static_cast<size_t>(kDvMaxAudioSamples * 4));
        const auto samples = dvExtractAudio(frame, c.twoPairs ? DvAudioPairs::Both : DvAudioPairs::First, pcm);
        ASSERT_TRUE(samples);
        int silent = 0;
        // Samples are interleaved, so the scan covers samples times channels values.
        for (int n = 0; n < *samples * channels; ++n)
            silent += pcm[static_cast<size_t>(n)] == 0 ? 1 : 0;
        EXPECT_EQ(silent, c.expected[0] + c.expected[1] + c.expected[2] + c.expected[3]);
    }

    Frame frame = frameWithSound(false, 48000, 16, false);
    const int samples = dvAudioSamplesForFrame(false, 48000, 0);
    EXPECT_FALSE(dvMarkSamplesLost(frame, 2, 0, 1)) << "16-bit sound has two channels";
    EXPECT_FALSE(dvMarkSamplesLost(frame, 0, samples - 1, 2)) << "past the frame's samples";
    // Marking every sample of both channels makes wholeSoundLost true.
    ASSERT_TRUE(dvMarkSamplesLost(frame, 0, 0, samples));
    ASSERT_TRUE(dvMarkSamplesLost(frame, 1, 0, samples));
    EXPECT_TRUE(dvReadDamage(frame)->wholeSoundLost());
}

TEST(DvDamage, NamesThePacksAFrameLacks)
{
    // A frame filled with 0xFF carries no packs at all, so all six kinds are reported as missing.
    Frame frame(kDv625.frameSize, 0xFF);
    EXPECT_EQ(missingPacksText(dvReadDamage(frame)->missingPacks),
              "timecode date time video-source video-control audio-source");
    frame = frameWithSound(false, 48000, 16, false);
    // Blanks the five 80-byte blocks after the first one. Timecode and date are then written back,
    // so only the two video packs stay missing.
    std::fill_n(frame.begin() + 80, 80 * 5, 0xFF);  // empty subcode and VAUX pack slots
    dvSetTimecode(frame, kDv625.sequences, TimecodeRec{0, 0, 1, 2});
    dvSetDatecode(frame, kDv625.sequences, DatecodeRec{2004, 7, 14, 10, 32, 5});
    EXPECT_EQ(missingPacksText(dvReadDamage(frame)->missingPacks), "video-source video-control");
    // 1000 bytes matches no frame size, so no damage record is returned.
    EXPECT_FALSE(dvReadDamage(Frame(1000)));
}

// A damaged tape, made from the camera's own frames: statuses flipped in a few blocks
// are read back on top of what the frames said before.
TEST(DvDamage, CameraFramesWithFlippedStatuses)
{
    REQUIRE_SAMPLE(path, "sony_ntsc_32k12_4ch.dv");
    const QByteArray bytes = testsupport::readWholeFile(path);
    ASSERT_GE(bytes.size(), qsizetype(kDv525.frameSize));
    Frame frame(bytes.begin(), bytes.begin() + qsizetype(kDv525.frameSize));
    const auto before = dvReadDamage(frame);
    ASSERT_TRUE(before);
    EXPECT_GT(before->soundChannels, 0);
    // The camera frame must carry every pack before it is damaged.
    EXPECT_EQ(before->missingPacks, 0) << missingPacksText(before->missingPacks);

    // Every 31st block, the ones the camera wrote without error.
    int flipped = 0;
    for (int b = 0; b < before->videoBlocks; b += 31) {
        // Only blocks the camera wrote without error are flipped. This way each flip adds exactly
        // one damaged block.
        if (dvVideoBlockStatus(frame, b) != VideoBlockStatus::kNoError)
            continue;
        // Odd blocks get a concealment status and even blocks get an error status, so both kinds
        // count as damage.
        dvSetVideoBlockStatus(frame, b, b % 2 ? VideoBlockStatus::kFromPrevious : VideoBlockStatus::kUnknownPosition);
        ++flipped;
    }
    ASSERT_GT(flipped, 0);
    const auto after = dvReadDamage(frame);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->damagedBlocks(), before->damagedBlocks() + flipped);
    // Changing video block statuses must leave the lost-sample counts unchanged.
    EXPECT_EQ(after->lostSamples, before->lostSamples);
}

}  // namespace
