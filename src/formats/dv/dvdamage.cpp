/*
 * Reads the damage marks a DV frame carries in its own bytes, and edits them in place.
 * dvReadDamage finds every video block through the dvlayout offsets and tallies the high nibble of
 * each status byte into DvDamage. It then adds lost-sample counts and a bit for each expected pack
 * that is not found. The DvDamage methods only sum those tallies. The two status accessors share
 * statusByteOf to map a frame-wide block number to a byte.
 */
#include "formats/dv/dvdamage.h"

#include "formats/dv/dvaudio.h"
#include "formats/dv/dvcodes.h"
#include "formats/dv/dvlayout.h"
#include "formats/dv/dvprofile.h"

#include <numeric>

using namespace dvlayout;

namespace {

constexpr int kVideoBlocksPerSequence = 135;
constexpr size_t kStatusByte = 3;  // after the three-byte block ID: STA (high nibble), QNO

// The three concealment codes in plain and "b" form. Any STA value that is neither one of these,
// kNoError nor one of the two error codes counts as reserved: 1, 3, 5, 8, 9, B or D.
constexpr VideoBlockStatus kConcealed[] = {
    VideoBlockStatus::kFromPrevious,  VideoBlockStatus::kFromNext,  VideoBlockStatus::kUnspecified,
    VideoBlockStatus::kFromPreviousB, VideoBlockStatus::kFromNextB, VideoBlockStatus::kUnspecifiedB,
};

struct PackWanted {
    uint8_t id;
    uint8_t bit;
};
// Looked up with dvFindPack. The audio source pack is left out here because it is searched for
// among the audio blocks instead.
constexpr PackWanted kPacksWanted[] = {
    {kPackTimecode, kPackBitTimecode},           {kPackRecordingDate, kPackBitRecordingDate},
    {kPackRecordingTime, kPackBitRecordingTime}, {kPackVideoSource, kPackBitVideoSource},
    {kPackVideoControl, kPackBitVideoControl},
};

}  // namespace

int DvDamage::concealedBlocks() const
{
    int sum = 0;
    for (VideoBlockStatus status : kConcealed)
        sum += blocks(status);
    return sum;
}

int DvDamage::errorBlocks() const
{
    return blocks(VideoBlockStatus::kErrorCodeInside) + blocks(VideoBlockStatus::kUnknownPosition);
}

int DvDamage::reservedBlocks() const
{
    return damagedBlocks() - concealedBlocks() - errorBlocks();
}

int DvDamage::lostSampleTotal() const
{
    return std::accumulate(lostSamples.begin(), lostSamples.end(), 0);
}

bool DvDamage::wholeSoundLost() const
{
    // Both counts must be positive, so a frame with no usable sound never reads as wholly lost.
    // With 2 channels of 1920 samples, all 3840 samples must be lost.
    return soundChannels > 0 && samplesPerChannel > 0 && lostSampleTotal() == soundChannels * samplesPerChannel;
}

std::optional<DvDamage> dvReadDamage(ByteSpan frame)
{
    const int sequences = dvSequencesForFrameSize(frame.size());
    if (sequences == 0)
        return std::nullopt;
    DvDamage damage;
    damage.videoBlocks = sequences * kVideoBlocksPerSequence;
    // Nearly every frame is whole: one pass of independent ORs tells so, and only a frame
    // with a status set is counted block by block.
    uint8_t statuses = 0;
    for (int s = 0; s < sequences; ++s) {
        const uint8_t *sequence = frame.data() + kSequenceSize * static_cast<size_t>(s);
        for (int v = 0; v < kVideoBlocksPerSequence; ++v)
            statuses |= sequence[videoBlockOffset(v) + kStatusByte];
    }
    // The OR has a zero high nibble only when every block's STA is 0, so a whole frame skips the
    // counting pass.
    if ((statuses & 0xF0) == 0) {
        damage.blocksByStatus[0] = damage.videoBlocks;
    } else {
        for (int s = 0; s < sequences; ++s) {
            const uint8_t *sequence = frame.data() + kSequenceSize * static_cast<size_t>(s);
            for (int v = 0; v < kVideoBlocksPerSequence; ++v)
                ++damage.blocksByStatus[sequence[videoBlockOffset(v) + kStatusByte] >> 4];
        }
    }

    // Without a result the sound fields stay 0, which damaged() and wholeSoundLost() read as
    // nothing lost.
    if (const auto lost = dvCountLostSamples(frame)) {
        damage.lostSamples = lost->perChannel;
        damage.soundChannels = lost->channels;
        damage.samplesPerChannel = lost->samples;
    }
    for (const PackWanted &pack : kPacksWanted)
        if (!dvFindPack(frame, pack.id, sequences))
            damage.missingPacks |= pack.bit;
    if (!dvFindAudioBlock(frame, kPackAudioSource, sequences))
        damage.missingPacks |= kPackBitAudioSource;
    return damage;
}

std::string missingPacksText(uint8_t missingPacks)
{
    static constexpr std::pair<uint8_t, const char *> kNames[] = {
        {kPackBitTimecode, "timecode"},         {kPackBitRecordingDate, "date"},
        {kPackBitRecordingTime, "time"},        {kPackBitVideoSource, "video-source"},
        {kPackBitVideoControl, "video-control"}, {kPackBitAudioSource, "audio-source"},
    };
    std::string text;
    // Bits are named in table order and unnamed bits are ignored. 0 gives an empty string, and
    // 0x05 gives "timecode time".
    for (const auto &[bit, name] : kNames)
        if (missingPacks & bit)
            text += (text.empty() ? "" : " ") + std::string(name);
    return text;
}

namespace {

std::optional<size_t> statusByteOf(size_t frameSize, int block)
{
    const int sequences = dvSequencesForFrameSize(frameSize);
    if (block < 0 || block >= sequences * kVideoBlocksPerSequence)
        return std::nullopt;
    // Block 140 is video block 5 of sequence 1, so its byte is 12000 + 80 * (7 + 5 + 0) + 3 =
    // 12963. A size that is no DV frame's gives 0 sequences, so every block is refused.
    return kSequenceSize * static_cast<size_t>(block / kVideoBlocksPerSequence)
           + videoBlockOffset(block % kVideoBlocksPerSequence) + kStatusByte;
}

}  // namespace

VideoBlockStatus dvVideoBlockStatus(ByteSpan frame, int block)
{
    const auto at = statusByteOf(frame.size(), block);
    return at ? static_cast<VideoBlockStatus>(frame[*at] >> 4) : VideoBlockStatus::kNoError;
}

void dvSetVideoBlockStatus(MutableByteSpan frame, int block, VideoBlockStatus status)
{
    if (const auto at = statusByteOf(frame.size(), block))
        frame[*at] = static_cast<uint8_t>((frame[*at] & 0x0F) | static_cast<uint8_t>(status) << 4);
}
