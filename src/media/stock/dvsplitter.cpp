/*
 * Splits DV frames into one DV video output and one or two PCM outputs. The input takes
 * interleaved DV, and also dvsd video when takesDvVideo_ is set. When the input connects,
 * completeConnect rebuilds the outputs from the information of the first frame, read through an
 * AVI splitter directly upstream, or else from the block in the stream format. The is525_,
 * audioRate_ and pair settings it makes then drive outputTypes and receive. receive extracts the
 * sound for each connected sound output before delivering the frame, then the sound. frames_
 * numbers the DV frames so that silence has the right length.
 */
#include "media/stock/dvsplitter.h"

#include "formats/dv/dvprofile.h"
#include "media/stock/avisplitter.h"
#include "media/graph/mediatype.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr uint32_t kPcmBytesPerSample = 2;  // 16-bit

// Both pairs together make 4 channels; a single pair makes 2.
int channelsOf(DvAudioPairs pairs)
{
    return pairs == DvAudioPairs::Both ? 4 : 2;
}

// PC3 of the VAUX and AAUX source packs: the 50/60 flag, set for 625/50.
bool packSays525(uint32_t word) { return word != DvInfo::kNoPack && ((word >> 16) & 0x20) == 0; }

MediaType dvVideoType(bool is525)
{
    const DvProfile &profile = is525 ? kDv525 : kDv625;
    VideoInfoHeader header;
    header.source = header.target = {0, 0, profile.width, profile.height};
    header.bitRate = profile.streamBitRate();
    header.avgTimePerFrame = profile.frameTime;
    header.bmiHeader.width = profile.width;
    header.bmiHeader.height = profile.height;
    header.bmiHeader.bitCount = 24;
    header.bmiHeader.compression = kSubtypeDvsd;
    header.bmiHeader.sizeImage = static_cast<uint32_t>(profile.frameSize);
    return makeVideoType(kSubtypeDvsd, header);
}

MediaType pcmType(int rate, int channels)
{
    WaveFormatEx format;
    format.channels = static_cast<uint16_t>(channels);
    format.samplesPerSec = static_cast<uint32_t>(rate);
    format.bitsPerSample = 16;
    // For example, stereo at 48000 Hz gives blockAlign 4 and 192000 bytes per second.
    format.blockAlign = static_cast<uint16_t>(kPcmBytesPerSample * channels);
    format.avgBytesPerSec = format.samplesPerSec * format.blockAlign;
    return makeAudioType(format);
}

}  // namespace

DvSplitter::DvSplitter() : Filter(QStringLiteral("DV Splitter")), input_(addInputPin(QStringLiteral("Input"))) {}

bool DvSplitter::acceptInputType(const InputPin &pin, const MediaType &type) const
{
    // Only the input pin takes a type: interleaved DV always, dvsd video only when takesDvVideo_
    // is set.
    return &pin == &input_
        && (type.majorType == MajorType::Interleaved
            || (takesDvVideo_ && type.majorType == MajorType::Video && type.subtype == kSubtypeDvsd));
}

std::vector<MediaType> DvSplitter::outputTypes(const OutputPin &pin) const
{
    if (&pin == video_)
        return {dvVideoType(is525_)};
    for (const AudioOutput &output : audio_)
        if (output.pin == &pin)
            return {pcmType(audioRate_, channelsOf(output.pair))};
    return {};
}

bool DvSplitter::completeConnect(Pin &pin)
{
    // Connecting an output needs no setup.
    if (&pin != &input_)
        return true;
    // The outputs of an earlier connection are removed first, so reconnecting does not add a
    // second set.
    removeOutputs();
    const DvInfo declared = parseDvInfo(input_.connectionMediaType().formatBytes()).value_or(DvInfo{});
    const std::optional<DvInfo> frame = firstFrameInfo();
    // The first frame is preferred over the declared block. An unparsable format gives a default
    // DvInfo.
    const DvInfo &info = frame ? *frame : declared;
    // VAUX decides and AAUX is used when VAUX is absent; with neither pack, packSays525 is false
    // and the result is 625.
    is525_ = info.vauxSrc != DvInfo::kNoPack ? packSays525(info.vauxSrc) : packSays525(info.aauxSrc);
    video_ = &addOutputPin(QStringLiteral("DVVidOut0"));
    // A first frame without sound leaves the word to the stream format.
    std::optional<DvAudioInfo> sound = frame ? dvAudioInfoFromDvInfo(*frame) : std::nullopt;
    if (!sound)
        sound = dvAudioInfoFromDvInfo(declared);
    soundPairs_ = sound ? sound->pairs : 0;
    if (sound) {
        audioRate_ = sound->rate;
        // Two pairs with FourChannels make one 4-channel output, and EachPair makes one output per
        // pair. Otherwise there is one stereo output; under PlayedPairs, fillSound ignores its
        // pair.
        const bool together = sound->pairs == 2 && soundOutputs_ == DvSoundOutputs::FourChannels;
        audio_.push_back({&addOutputPin(QStringLiteral("AudOut00")), together ? DvAudioPairs::Both : DvAudioPairs::First});
        if (sound->pairs == 2 && soundOutputs_ == DvSoundOutputs::EachPair)
            audio_.push_back({&addOutputPin(QStringLiteral("AudOut01")), DvAudioPairs::Second});
    }
    return true;
}

// Some writers put a fixed block in the stream format that does not describe the
// frames (48 kHz 16-bit for 32 kHz 12-bit sound): the first frame, when it can be
// read, says what the stream carries.
std::optional<DvInfo> DvSplitter::firstFrameInfo() const
{
    // Only an AVI splitter directly upstream can provide the first frame.
    const auto *splitter = dynamic_cast<const AviSplitter *>(&input_.peer()->owner());
    if (!splitter)
        return std::nullopt;
    return dvInfoFromFrame(splitter->firstChunk(static_cast<const OutputPin &>(*input_.peer())));
}

void DvSplitter::breakConnect(Pin &pin)
{
    if (&pin == &input_)
        removeOutputs();
}

void DvSplitter::removeOutputs()
{
    soundPairs_ = 0;
    for (const AudioOutput &output : audio_)
        removePin(*output.pin);
    audio_.clear();
    // video_ is null before the first connection, since removeOutputs also runs then.
    if (video_)
        removePin(*video_);
    video_ = nullptr;
}

StreamResult DvSplitter::startStreaming()
{
    // Frame numbering restarts with each run, so silent samples are sized from the run's own frame
    // numbers.
    frames_ = 0;
    return StreamResult::ok();
}

MediaSample &DvSplitter::fillSound(const AudioOutput &output, const MediaSample &frame)
{
    const ByteSpan data = frame.data();
    const auto channels = static_cast<size_t>(channelsOf(output.pair));
    // PlayedPairs mixes according to playedPairs(); the other modes take the output's own pair.
    std::optional<int> samples =
        soundOutputs_ == DvSoundOutputs::PlayedPairs ? extractPlayed(data) : dvExtractAudio(data, output.pair, pcm_);
    if (!samples) {
        // A frame without usable sound keeps its place in the sound stream as silence.
        samples = dvAudioSamplesForFrame(is525_, audioRate_, frames_);
        std::fill_n(pcm_.begin(), std::min<size_t>(static_cast<size_t>(*samples) * channels, pcm_.size()), int16_t{0});
    }
    // The count is clamped to pcm_ so that no value is read past its end.
    const size_t values = std::min<size_t>(static_cast<size_t>(*samples) * channels, pcm_.size());
    MediaSample &sound = output.pin->getDeliveryBuffer(values * 2);
    uint8_t *out = sound.data().data();
    for (size_t i = 0; i < values; ++i)
        writeLE16(out + 2 * i, static_cast<uint16_t>(pcm_[i]));
    sound.setTime(frame.time());
    sound.setSyncPoint(true);
    // Each sound sample takes the frame's time and discontinuity flag.
    sound.setDiscontinuity(frame.isDiscontinuity());
    return sound;
}

std::optional<int> DvSplitter::extractPlayed(ByteSpan frame)
{
    const DvAudioPairs played = playedPairs();
    const std::optional<DvAudioInfo> info = dvGetAudioInfo(frame);
    // When the first pair is chosen, or there is one pair or no readable sound information, only
    // the first pair is returned.
    if (played == DvAudioPairs::First || !info || info->pairs < 2)
        return dvExtractAudio(frame, DvAudioPairs::First, pcm_);
    if (played == DvAudioPairs::Second)
        return dvExtractAudio(frame, DvAudioPairs::Second, pcm_);
    const std::optional<int> samples = dvExtractAudio(frame, DvAudioPairs::Both, pcm_);
    // L1 R1 L2 R2 into L1+L2 R1+R2, in place: each stereo value lands at or before the ones it reads.
    for (size_t n = 0; samples && n < static_cast<size_t>(*samples); ++n)
        for (size_t side = 0; side < 2; ++side)
            pcm_[2 * n + side] = static_cast<int16_t>(
                std::clamp(pcm_[4 * n + side] + pcm_[4 * n + 2 + side], INT16_MIN, INT16_MAX));
    return samples;
}

StreamResult DvSplitter::receive(InputPin &, MediaSample &sample)
{
    // A sample whose size is not a DV frame size gets no sound and is not counted, but still goes
    // to the video output.
    const bool dvFrame = dvSequencesForFrameSize(sample.actualLength()) > 0;
    // The sound is taken out first: a filter on the picture branch may change the frame in place.
    std::array<MediaSample *, kMaxAudioOutputs> sounds{};
    for (size_t i = 0; i < audio_.size(); ++i)
        if (dvFrame && audio_[i].pin->isConnected())
            sounds[i] = &fillSound(audio_[i], sample);
    // The video is delivered first, then each sound; the first failure stops the deliveries that
    // remain.
    StreamResult result = video_->deliver(sample);
    for (size_t i = 0; i < audio_.size() && result.isOk(); ++i)
        if (sounds[i])
            result = audio_[i].pin->deliver(*sounds[i]);
    if (dvFrame)
        ++frames_;
    return result;
}
