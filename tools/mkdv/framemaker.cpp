/*
 * Produces the DV frames of a recording plan, one per call. open prepares the DV encoder and a
 * picture buffer and takes the first stretch's timecode. Each call to next then moves through the
 * plan's stretches, draws and encodes the test pattern, and writes timecode, datecode and aspect
 * into the metadata packs. It also adds a tone when the plan has sound, applies the damage planned
 * for that frame, and advances the counters. Timecode, frame number and tone phases carry over
 * between calls, so frames come out in order, and open must succeed before next is called.
 */
#include "framemaker.h"

#include "formats/dv/dvaudio.h"
#include "formats/dv/dvprofile.h"
#include "testpattern.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <cmath>

namespace {

// Turns the empty slots where a camcorder keeps its metadata into packs of the
// right kind, so that the writers below fill them: timecode packs in every
// subcode slot, and recording date and time packs after the video source and
// control packs of each VAUX block, where camcorders and FFmpeg's muxer put them.
void prepareMetadataSlots(MutableByteSpan frame, int sequences, bool withDatecode)
{
    for (int s = 0; s < sequences; ++s) {
        // Block and pack offsets are relative to a sequence's start, so the same slots are set up
        // in each of the frame's sequences.
        uint8_t *sequence = frame.data() + s * dvlayout::kSequenceSize;
        for (int block = dvlayout::kFirstSubcodeBlock; block < dvlayout::kFirstSubcodeBlock + dvlayout::kSubcodeBlocks;
             ++block)
            for (int k = 0; k < static_cast<int>(dvlayout::kSubcodePacksPerBlock); ++k) {
                uint8_t *pack = sequence + dvlayout::subcodePackOffset(block, k);
                pack[0] = kPackTimecode;
                // Only the pack type byte is set; the rest of the pack is zeroed, so the timecode
                // writer starts from a blank pack.
                std::fill(pack + 1, pack + dvlayout::kPackSize, 0x00);
            }
        if (!withDatecode)
            continue;
        for (int block = dvlayout::kFirstVauxBlock; block < dvlayout::kFirstVauxBlock + dvlayout::kVauxBlocks; ++block)
            for (int k : {2, 11}) {
                sequence[dvlayout::vauxPackOffset(block, k)] = kPackRecordingDate;
                sequence[dvlayout::vauxPackOffset(block, k + 1)] = kPackRecordingTime;
            }
    }
}

}  // namespace

FrameMaker::FrameMaker(const RecordingPlan &plan) : plan_(plan)
{
}

FrameMaker::~FrameMaker()
{
    // picture_ is still null if open was never called or failed before allocating; av_frame_free
    // accepts that.
    av_frame_free(&picture_);
}

std::optional<QString> FrameMaker::open()
{
    if (auto error = encoder_.open(plan_.ntsc))
        return error;
    picture_ = av_frame_alloc();
    if (!picture_)
        return QStringLiteral("out of memory");
    picture_->format = encoder_.pixelFormat();
    picture_->width = encoder_.width();
    picture_->height = encoder_.height();
    // Alignment 0 lets FFmpeg choose; the buffer is sized from the format, width and height set
    // just above.
    if (av_frame_get_buffer(picture_, 0) < 0)
        return QStringLiteral("out of memory");
    if (!plan_.stretches.empty())
        timecode_ = plan_.stretches.front().timecode;
    return std::nullopt;
}

int64_t FrameMaker::totalFrames() const
{
    int64_t total = 0;
    // Gaps are stretches too, so their frames are counted.
    for (const PlanStretch &stretch : plan_.stretches)
        total += stretch.frames;
    return total;
}

int FrameMaker::audioRate() const
{
    switch (plan_.audio) {
    case PlanAudio::Pcm48k16: return 48000;
    case PlanAudio::Pcm32k12:
    case PlanAudio::Pcm32k12Four: return 32000;
    case PlanAudio::None: break;
    }
    // 0 means no sound; next and main treat it as false.
    return 0;
}

std::optional<QString> FrameMaker::applyDamage(const PlanDamage &damage, MutableByteSpan frame) const
{
    const int sequences = dvProfile().sequences;
    switch (damage.kind) {
    case PlanDamage::Kind::BlockStatus: {
        // Spread over the whole picture, as dropouts are, on blocks no other damage took.
        const int blocks = sequences * 135;
        for (int k = 0; k < damage.count; ++k) {
            // Evenly spaced starting blocks: with 1350 blocks and count 3 they are 0, 450 and 900.
            // A block that already has a status moves the choice to the next one, wrapping past
            // the end.
            int block = static_cast<int>(int64_t{k} * blocks / damage.count);
            for (int tried = 0; dvVideoBlockStatus(frame, block) != VideoBlockStatus::kNoError; ++tried) {
                // A full round without an undamaged block means the frame cannot take more, and
                // that is reported.
                if (tried == blocks)
                    return QStringLiteral("frame %1 has no %2 undamaged video blocks").arg(frameNumber_).arg(damage.count);
                block = (block + 1) % blocks;
            }
            dvSetVideoBlockStatus(frame, block, damage.status);
        }
        return std::nullopt;
    }
    case PlanDamage::Kind::LostSamples:
        // channel is counted from 0 here and shown counted from 1 in the message.
        if (!dvMarkSamplesLost(frame, damage.channel, 0, damage.count))
            return QStringLiteral("frame %1 has no %2 samples on channel %3")
                .arg(frameNumber_)
                .arg(damage.count)
                .arg(damage.channel + 1);
        return std::nullopt;
    case PlanDamage::Kind::MissingPack:
        dvRemovePacks(frame, sequences, damage.packId);
        return std::nullopt;
    }
    return std::nullopt;
}

void FrameMaker::advanceTimecode()
{
    // Timecode counts whole frames a second: 30 for 30000/1001.
    const Ratio rate = dvProfile().frameRate;
    // Rounds the rate up: 25/1 gives 25, and 30000/1001 gives 31000/1001, which truncates to 30.
    const int perSecond = static_cast<int>((rate.num + rate.den - 1) / rate.den);
    // Stepping through a frame count leaves the carry into seconds, minutes and hours, and the
    // drop-frame skips, to the two conversions.
    timecode_ = frameCountToTimecode(timecodeToFrameCount(timecode_, perSecond) + 1, perSecond, timecode_.dropFrame);
}

std::optional<QString> FrameMaker::next(MutableByteSpan frame, std::vector<int16_t> &pcm)
{
    // Stretches of 0 frames are skipped in the same loop. A newly entered stretch with a given
    // timecode restarts counting from it, while a gap keeps counting on.
    while (stretch_ < plan_.stretches.size() && frameInStretch_ >= plan_.stretches[stretch_].frames) {
        ++stretch_;
        frameInStretch_ = 0;
        if (stretch_ < plan_.stretches.size() && plan_.stretches[stretch_].timecodeGiven)
            timecode_ = plan_.stretches[stretch_].timecode;
    }
    // Reached when more frames are asked for than the plan holds.
    if (stretch_ >= plan_.stretches.size())
        return QStringLiteral("no frame left");
    const PlanStretch &stretch = plan_.stretches[stretch_];

    // If the picture's buffer is shared, av_frame_make_writable gives it its own copy before the
    // pattern is drawn over it.
    if (av_frame_make_writable(picture_) < 0)
        return QStringLiteral("out of memory");
    fillTestPattern(picture_, static_cast<int>(stretch_), static_cast<int>(frameNumber_));
    // pts is the frame number across the whole plan, not the frame within the stretch.
    picture_->pts = frameNumber_;
    if (auto error = encoder_.encode(picture_, frame))
        return error;

    const int sequences = dvProfile().sequences;
    // Slots are prepared on the encoded frame, before the timecode and datecode writers that fill
    // them.
    prepareMetadataSlots(frame, sequences, stretch.hasDatecode);
    dvSetTimecode(frame, sequences, timecode_);
    if (stretch.hasDatecode) {
        const double frameSeconds = 1.0 / dvProfile().frameRate.value();
        // The offset is taken in days: at 25 frames a second, frame 50 of a stretch is 50 × 0.04 s
        // = 2 s, or 2/kSecondsPerDay of a day after the stretch's start.
        const DateTime when = stretch.start + frameInStretch_ * frameSeconds / kSecondsPerDay;
        dvSetDatecode(frame, sequences, dateTimeToDatecode(when));
    }
    dvSetWide(frame, sequences, plan_.wide);

    pcm.clear();
    if (const int rate = audioRate()) {
        // The sample count is asked for by frame number, since it may differ from frame to frame.
        const int samples = dvAudioSamplesForFrame(plan_.ntsc, rate, frameNumber_);
        // Two values per sample, left then right.
        pcm.resize(static_cast<size_t>(samples) * 2);
        secondPair_.clear();
        const bool twoPairs = plan_.audio == PlanAudio::Pcm32k12Four;
        if (twoPairs)
            secondPair_.resize(pcm.size());
        // A tone whose pitch tells the recordings apart; the phase runs on across frames.
        // The second pair's tone is a fifth higher and quieter, so that no pair passes for the other.
        const double hertz = 440.0 * (1 + static_cast<int>(stretch_ % 4));
        for (int i = 0; i < samples; ++i) {
            const auto value = static_cast<int16_t>(8000 * std::sin(tonePhase_));
            // Wrapping the phase at 2π keeps it small, so sin stays precise over long recordings.
            tonePhase_ = std::fmod(tonePhase_ + 2 * M_PI * hertz / rate, 2 * M_PI);
            pcm[2 * i] = value;
            // The right channel is the left one inverted.
            pcm[2 * i + 1] = static_cast<int16_t>(-value);
            if (twoPairs) {
                const auto second = static_cast<int16_t>(4000 * std::sin(secondPhase_));
                secondPhase_ = std::fmod(secondPhase_ + 2 * M_PI * hertz * 1.5 / rate, 2 * M_PI);
                // The second pair carries the same value on both of its channels.
                secondPair_[2 * i] = secondPair_[2 * i + 1] = second;
            }
        }
        const int bits = plan_.audio == PlanAudio::Pcm48k16 ? 16 : 12;
        if (!dvInsertAudio(frame, rate, bits, frameNumber_, pcm, secondPair_))
            return QStringLiteral("the sound could not be written into frame %1").arg(frameNumber_);
        // After 12-bit writing, pcm is reduced to what 12-bit storage keeps, so the caller
        // receives the sound as a decoder would see it.
        if (bits == 12)
            for (int16_t &value : pcm)
                value = dvExpand12(dvCompress12(value));
    }

    // Damage is applied last, so it acts on the finished frame, including the packs and sound just
    // written.
    for (const PlanDamage &damage : plan_.damages)
        if (damage.frame == frameNumber_)
            if (auto error = applyDamage(damage, frame))
                return error;

    // Timecode and counters advance only when every step above succeeded.
    advanceTimecode();
    ++frameInStretch_;
    ++frameNumber_;
    return std::nullopt;
}
