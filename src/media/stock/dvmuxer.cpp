/*
 * Writes the sound of up to two 16-bit PCM inputs into the frames of one DV video input, and
 * delivers whole frames. receive copies each video frame into a queue, reusing spare buffers, and
 * appends sound to a pending buffer for each input, widening mono to stereo. deliverReadyFrames
 * releases the front frame once every sound input either holds the samples for that frame's place
 * or has ended, or once the queue grows past kMaxQueuedFrames. deliverFrame takes those samples,
 * pads any gap with silence, writes them in with dvInsertAudio and advances framesOut_ and
 * samplesOut_. startStreaming fixes the inputs, rate and bit depth for the run, and flush resets
 * the queue and counters.
 */
#include "media/stock/dvmuxer.h"

#include "formats/dv/dvaudio.h"
#include "formats/dv/dvcodes.h"
#include "formats/dv/dvinfo.h"
#include "formats/dv/dvprofile.h"
#include "media/stock/avisplitter.h"
#include "media/stock/dvsplitter.h"
#include "media/graph/mediatype.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// At most two sound inputs, which are written as the two pairs of 12-bit sound.
constexpr size_t kMaxAudioInputs = 2;
constexpr int kTwoPairRate = 32000;  // the only rate of 12-bit sound in two pairs
// These are the accepted PCM rates; dvSound refuses any other rate.
constexpr int kRates[] = {48000, 44100, 32000};

// Returns the wave format only for 16-bit PCM with one or two channels at a listed rate, and is
// empty otherwise. The same check both accepts an input and later reads its format back.
std::optional<WaveFormatEx> dvSound(const MediaType &type)
{
    if (type.majorType != MajorType::Audio || type.formatType != FormatType::WaveFormatEx)
        return std::nullopt;
    const std::optional<WaveFormatEx> wave = parseWaveFormatEx(type.formatBytes());
    if (!wave || wave->formatTag != kSubtypePcm || wave->bitsPerSample != 16 || wave->channels < 1
        || wave->channels > 2 || std::ranges::find(kRates, static_cast<int>(wave->samplesPerSec)) == std::end(kRates))
        return std::nullopt;
    return wave;
}

// Without a header, the sample size decides. With a header, a height matching either profile
// decides; failing that, a frame size or frame time matching 525 does.
bool is525Video(const MediaType &type)
{
    const std::optional<VideoInfoHeader> header = parseVideoInfoHeader(type.formatBytes());
    if (!header)
        return type.sampleSize == kDv525.frameSize;
    const int32_t height = header->bmiHeader.height < 0 ? -header->bmiHeader.height : header->bmiHeader.height;
    if (height == kDv525.height || height == kDv625.height)
        return height == kDv525.height;
    return header->bmiHeader.sizeImage == kDv525.frameSize || header->avgTimePerFrame == kDv525.frameTime;
}

// The first frame the video input will bring, when it comes unchanged from a file:
// straight from the AVI splitter or through a DV splitter. Empty otherwise.
std::vector<uint8_t> firstSourceFrame(const InputPin &video)
{
    // Walks upstream through DV splitters until it reaches an AVI splitter. For muxer ← DvSplitter
    // ← AviSplitter, the first peer's owner is the DvSplitter, the walk moves on to the peer of
    // that splitter's input, and the AviSplitter supplies firstChunk. Any other owner ends the
    // walk empty.
    const Pin *peer = video.peer();
    while (peer) {
        if (const auto *splitter = dynamic_cast<const AviSplitter *>(&peer->owner()))
            return splitter->firstChunk(static_cast<const OutputPin &>(*peer));
        const auto *dvSplitter = dynamic_cast<const DvSplitter *>(&peer->owner());
        peer = dvSplitter ? dvSplitter->inputPin().peer() : nullptr;
    }
    return {};
}

// A VAUX source pack that says only the system: 50/60 flag and standard-definition
// signal type, every other field "no information".
uint32_t systemVauxSource(bool is525)
{
    // Only the byte in bits 16 to 23 varies, taking 0x20 for 625; the other three bytes are 0xFF.
    const uint32_t pc3 = 0xC0u | (is525 ? 0x00u : 0x20u);
    return 0xFFu | 0xFFu << 8 | pc3 << 16 | 0xFFu << 24;
}

}  // namespace

DvMuxer::DvMuxer() : MuxFilter(QStringLiteral("DV Muxer"), InputPlace::BeforeOutput, 0), output_(addOutputPin(QStringLiteral("Output")))
{
    // Creates the first free input.
    addInput();
}

InputPin *DvMuxer::connected(MajorType major, const InputPin *except) const
{
    // Returns the first match in pin order. `except` lets acceptInputType ignore the pin being
    // connected.
    for (InputPin *input : inputs())
        if (input != except && input->isConnected() && input->connectionMediaType().majorType == major)
            return input;
    return nullptr;
}

bool DvMuxer::acceptInputType(const InputPin &pin, const MediaType &type) const
{
    // Only one video input is allowed, and only of subtype dvsd.
    if (type.majorType == MajorType::Video)
        return type.subtype == kSubtypeDvsd && !connected(MajorType::Video, &pin);
    const std::optional<WaveFormatEx> wave = dvSound(type);
    if (!wave)
        return false;
    // Two sound streams share the frame only as 12-bit sound at 32000 Hz.
    const InputPin *other = connected(MajorType::Audio, &pin);
    if (!other)
        return true;
    const std::optional<WaveFormatEx> connected = dvSound(other->connectionMediaType());
    // Counts the other connected sound inputs, so a third is refused. A second is accepted only if
    // both are at 32000 Hz: with 48000 connected, a 32000 input is refused.
    const auto sounds = std::ranges::count_if(inputs(), [&pin](const InputPin *input) {
        return input != &pin && input->isConnected() && input->connectionMediaType().majorType == MajorType::Audio;
    });
    return sounds < static_cast<std::ptrdiff_t>(kMaxAudioInputs) && connected && connected->samplesPerSec == kTwoPairRate
        && wave->samplesPerSec == kTwoPairRate;
}

std::vector<MediaType> DvMuxer::outputTypes(const OutputPin &) const
{
    const InputPin *video = connected(MajorType::Video);
    if (!video)
        return {};
    return {makeInterleavedDvType(expectedDvInfo(*video))};
}

// The information block of the frames to come, as a reader takes it from the first one:
// the video's packs where its first frame can be read now (else the system alone), and
// the sound packs this muxer writes into it.
DvInfo DvMuxer::expectedDvInfo(const InputPin &video) const
{
    // The copied frame serves as the buffer that dvInsertAudio writes into.
    std::vector<uint8_t> frame = firstSourceFrame(video);
    const std::optional<DvInfo> source = dvInfoFromFrame(frame);
    DvInfo info;
    if (source) {
        info = *source;
    } else {
        const bool is525 = is525Video(video.connectionMediaType());
        // When no frame can be read, a zeroed frame of the profile's size receives the sound
        // packs.
        frame.assign(is525 ? kDv525.frameSize : kDv625.frameSize, 0);
        info.vauxSrc = systemVauxSource(is525);
    }
    std::vector<int> rates;
    for (const InputPin *input : inputs())
        if (input->isConnected() && input != &video)
            if (const std::optional<WaveFormatEx> wave = dvSound(input->connectionMediaType()))
                rates.push_back(static_cast<int>(wave->samplesPerSec));
    if (rates.empty())
        return info;
    // Mirrors the choices startStreaming makes: 12 bits for two inputs and 16 for one, the first
    // input's rate, and frame number 0. This keeps the packs the same as those the written frames
    // will carry.
    const std::vector<int16_t> silence(static_cast<size_t>(kDvMaxAudioSamples) * 2, 0);
    const std::span<const int16_t> second = rates.size() > 1 ? std::span<const int16_t>(silence) : std::span<const int16_t>();
    // If the insertion fails, info keeps the video's packs without any sound packs.
    if (!dvInsertAudio(frame, rates.front(), rates.size() == kMaxAudioInputs ? 12 : 16, 0, silence, second))
        return info;
    // Only the AAUX words are copied back, so the video packs taken from the source stay as they
    // were.
    const DvInfo written = *dvInfoFromFrame(frame);
    info.aauxSrc = written.aauxSrc;
    info.aauxCtl = written.aauxCtl;
    info.aauxSrc1 = written.aauxSrc1;
    info.aauxCtl1 = written.aauxCtl1;
    return info;
}

StreamResult DvMuxer::startStreaming()
{
    // The state is cleared before the inUse check, so an unused muxer carries nothing from an
    // earlier run.
    sounds_.clear();
    rate_ = 0;
    video_ = connected(MajorType::Video);
    // A muxer that the build left unconnected takes no part in the run.
    if (!inUse())
        return StreamResult::ok();
    if (!video_)
        return StreamResult::error(QCoreApplication::translate("DvMuxer", "The DV muxer has no video stream."));
    for (InputPin *pin : inputs()) {
        if (!pin->isConnected() || pin == video_)
            continue;
        // acceptInputType admits only sound through dvSound besides the video. It also keeps two
        // inputs at one rate, so rate_ ends up the same whichever input is read last.
        const WaveFormatEx wave = *dvSound(pin->connectionMediaType());
        rate_ = static_cast<int>(wave.samplesPerSec);
        sounds_.push_back({pin, wave.channels, {}, 0, {}});
    }
    bits_ = sounds_.size() == kMaxAudioInputs ? 12 : 16;
    // Clears the queue and counters for the new run.
    flush();
    return StreamResult::ok();
}

void DvMuxer::flush()
{
    // Queued frames go back to the spares so their buffers can be reused.
    while (!queued_.empty()) {
        spareFrames_.push_back(std::move(queued_.front()));
        queued_.pop_front();
    }
    for (Sound &sound : sounds_) {
        sound.pending.clear();
        sound.firstSample = 0;
    }
    framesOut_ = 0;
    samplesOut_ = 0;
    ended_ = false;
}

StreamResult DvMuxer::receive(InputPin &pin, MediaSample &sample)
{
    // Sound past the end of the video has no frame to go into.
    if (ended_)
        return StreamResult::end();
    if (&pin == video_) {
        MediaSample frame;
        if (!spareFrames_.empty()) {
            frame = std::move(spareFrames_.back());
            spareFrames_.pop_back();
        }
        const ByteSpan data = sample.data();
        // Clears whatever the reused buffer carried before. The copy frees the input's sample
        // while the frame waits for its sound.
        frame.resetProperties();
        frame.reserve(data.size());
        frame.setActualLength(data.size());
        std::copy(data.begin(), data.end(), frame.data().begin());
        frame.setTime(sample.time());
        frame.setMediaTimes(sample.mediaTimes());
        queued_.push_back(std::move(frame));
    } else {
        // An input not recorded by startStreaming is ignored.
        const auto sound = std::ranges::find(sounds_, &pin, &Sound::pin);
        if (sound == sounds_.end())
            return StreamResult::ok();
        const ByteSpan data = sample.data();
        // Values are little-endian 16-bit; an odd trailing byte is dropped. With mono input, 3
        // values become 6 pending entries in L R order.
        const size_t values = data.size() / 2;
        const size_t from = sound->pending.size();
        // Mono fills both channels.
        const size_t copies = sound->channels == 1 ? 2 : 1;
        sound->pending.resize(from + values * copies);
        int16_t *out = sound->pending.data() + from;
        for (size_t i = 0; i < values; ++i) {
            const auto value = static_cast<int16_t>(readLE16(data.data() + 2 * i));
            for (size_t c = 0; c < copies; ++c)
                *out++ = value;
        }
    }
    StreamResult result = deliverReadyFrames();
    // The sound may be what releases the last queued frames, so the end is checked after every
    // receive and not only in endOfStream.
    if (result.isOk() && video_->atEndOfStream() && queued_.empty()) {
        ended_ = true;
        result = output_.deliverEndOfStream();
    }
    // Once ended, it returns end so that upstream stops sending.
    return result.isOk() && ended_ ? StreamResult::end() : result;
}

int64_t DvMuxer::samplesWanted(const MediaSample &frame) const
{
    // The frame's size decides 525 or 625. The number of samples varies with the frame number,
    // which is framesOut_.
    return dvAudioSamplesForFrame(frame.actualLength() == kDv525.frameSize, rate_, framesOut_);
}

// Sound samples of `sound` that lie in [samplesOut_, samplesOut_ + wanted).
int64_t DvMuxer::available(const Sound &sound, int64_t wanted) const
{
    // pending holds stereo pairs, so its size divided by 2 counts samples. For example,
    // firstSample 100 with 40 values gives end 120; with samplesOut_ 110 and wanted 16, clamp(10,
    // 0, 16) = 10.
    const int64_t end = sound.firstSample + static_cast<int64_t>(sound.pending.size() / 2);
    return std::clamp<int64_t>(end - samplesOut_, 0, wanted);
}

StreamResult DvMuxer::deliverReadyFrames()
{
    while (!queued_.empty()) {
        const int64_t wanted = samplesWanted(queued_.front());
        const bool soundReady = std::ranges::all_of(sounds_, [&](const Sound &sound) {
            return sound.pin->atEndOfStream() || available(sound, wanted) == wanted;
        });
        // Once more than kMaxQueuedFrames are waiting, the front frame goes out anyway and its
        // missing sound becomes silence.
        if (!soundReady && queued_.size() <= kMaxQueuedFrames)
            return StreamResult::ok();
        MediaSample frame = std::move(queued_.front());
        queued_.pop_front();
        StreamResult result = deliverFrame(frame, wanted);
        // The buffer returns to the spares even when delivery fails.
        spareFrames_.push_back(std::move(frame));
        if (!result.isOk())
            return result;
    }
    return StreamResult::ok();
}

StreamResult DvMuxer::deliverFrame(MediaSample &out, int64_t wanted)
{
    out.setSyncPoint(true);
    // With no sound inputs, or a frame needing 0 samples, the frame passes through with only the
    // sync point set.
    if (!sounds_.empty() && wanted > 0) {
        for (Sound &sound : sounds_) {
            // Samples before the frame's place came too late; missing ones are silence.
            const int64_t pendingSamples = static_cast<int64_t>(sound.pending.size() / 2);
            // firstSample never exceeds samplesOut_, so late is never negative. Example:
            // firstSample 90, samplesOut_ 100, 30 pending and wanted 16 give late 10, dropped 10
            // and taken 16, so firstSample becomes 116. When late exceeds pending, all of pending
            // is dropped and nothing is taken.
            const int64_t late = samplesOut_ - sound.firstSample;
            const int64_t dropped = std::min(late, pendingSamples);
            const int64_t taken = dropped == late ? std::min(pendingSamples - dropped, wanted) : 0;
            sound.frameSamples.assign(static_cast<size_t>(wanted) * 2, 0);
            const auto from = sound.pending.begin() + static_cast<std::ptrdiff_t>(dropped * 2);
            std::copy(from, from + static_cast<std::ptrdiff_t>(taken * 2), sound.frameSamples.begin());
            sound.pending.erase(sound.pending.begin(), from + static_cast<std::ptrdiff_t>(taken * 2));
            sound.firstSample += dropped + taken;
        }
        const std::span<const int16_t> second =
            sounds_.size() > 1 ? std::span<const int16_t>(sounds_[1].frameSamples) : std::span<const int16_t>();
        const int sequences = dvSequencesForFrameSize(out.actualLength());
        // With keepsFrameSound_, a frame whose own sound can be read keeps it, though the inputs'
        // samples are still used up.
        if (!(keepsFrameSound_ && dvGetAudio(out.data(), sequences)))
            dvInsertAudio(out.data(), rate_, bits_, framesOut_, sounds_[0].frameSamples, second);
        samplesOut_ += wanted;
    }
    // Every frame is counted, including those without sound, so the sample counts of later frames
    // follow the frame sequence.
    ++framesOut_;
    return output_.deliver(out);
}

StreamResult DvMuxer::endOfStream(InputPin &)
{
    // End-of-stream notices that arrive after the output has ended are ignored.
    if (ended_)
        return StreamResult::ok();
    StreamResult result = deliverReadyFrames();
    // An ended sound input may release the queued frames. The output ends only once the video has
    // ended and its queue is empty.
    if (!result.isOk() || !video_->atEndOfStream() || !queued_.empty())
        return result;
    // The stream ends with the video, once its last frame has its sound.
    ended_ = true;
    return output_.deliverEndOfStream();
}
