/*
 * Converts 8- or 16-bit PCM of up to 8 channels into PCM of 1 or 2 channels through a
 * libswresample context. setFormat fixes the output format and reconnects the output pin.
 * startStreaming copies both formats into in_ and out_ and opens the resampler; transform runs
 * each sample through it, and endOfStream drains what it still holds. stampTimes gives output
 * samples continuous times from the first input sample's start, and flush reopens the resampler so
 * that counting starts again.
 */
#include "media/codecs/soundconverter.h"

#include "media/graph/filtergraph.h"

#include <QCoreApplication>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>

namespace {

// Shared by the output check in completeFormat and the input check in checkInputType; the input
// may have up to kMaxInputChannels, the output only 1 or 2.
constexpr uint32_t kMinRate = 8000;
constexpr uint32_t kMaxRate = 192000;
constexpr uint16_t kMaxInputChannels = 8;
// Samples the resampler may hold back beyond what the rate ratio gives.
constexpr int64_t kResamplerSlack = 256;

// Only 8 and 16 bits reach here, since both checks refuse other sizes: 8-bit PCM is unsigned,
// 16-bit is signed, both interleaved.
AVSampleFormat sampleFormat(uint16_t bits) { return bits == 8 ? AV_SAMPLE_FMT_U8 : AV_SAMPLE_FMT_S16; }

bool completeFormat(WaveFormatEx &format)
{
    if (format.formatTag != kSubtypePcm || format.channels < 1 || format.channels > 2
        || (format.bitsPerSample != 8 && format.bitsPerSample != 16) || format.samplesPerSec < kMinRate
        || format.samplesPerSec > kMaxRate)
        return false;
    // Example: stereo 16-bit at 48000 Hz gives blockAlign 2 * 16 / 8 = 4 and avgBytesPerSec 48000
    // * 4 = 192000.
    format.blockAlign = static_cast<uint16_t>(format.channels * format.bitsPerSample / 8);
    format.avgBytesPerSec = format.samplesPerSec * format.blockAlign;
    format.extraSize = 0;
    return true;
}

}  // namespace

SoundConverter::SoundConverter() : TransformFilter(QStringLiteral("ACM Wrapper")) {}

SoundConverter::~SoundConverter()
{
    closeResampler();
}

std::optional<WaveFormatEx> SoundConverter::inputFormat() const
{
    if (!inputPin().isConnected())
        return std::nullopt;
    return parseWaveFormatEx(inputPin().connectionMediaType().formatBytes());
}

WaveFormatEx SoundConverter::outputFormat() const
{
    if (format_)
        return *format_;
    // Without a chosen format the output mirrors the input, or a default-constructed format when
    // the input is unconnected, with any extra bytes dropped.
    WaveFormatEx format = inputFormat().value_or(WaveFormatEx{});
    format.extraSize = 0;
    return format;
}

bool SoundConverter::setFormat(const WaveFormatEx &format)
{
    WaveFormatEx complete = format;
    if (!completeFormat(complete))
        return false;
    // The previous format is kept so that a failed reconnection can restore it; disconnecting and
    // connecting again makes the peer see the new media type.
    const std::optional<WaveFormatEx> previous = format_;
    format_ = complete;
    InputPin *peer = outputPin().peerInput();
    if (!peer)
        return true;
    FilterGraph &graph = *filterGraph();
    if (graph.disconnectPin(outputPin()) && graph.connectPins(outputPin(), *peer))
        return true;
    // On failure the old format comes back and, if the output was left unconnected, it is
    // connected again with the old type; false is returned whatever that attempt gives.
    format_ = previous;
    if (!outputPin().isConnected())
        graph.connectPins(outputPin(), *peer);
    return false;
}

bool SoundConverter::checkInputType(const MediaType &type) const
{
    if (type.majorType != MajorType::Audio || type.formatType != FormatType::WaveFormatEx)
        return false;
    const std::optional<WaveFormatEx> wave = parseWaveFormatEx(type.formatBytes());
    // blockAlign must equal the packed frame size, because decideBufferSize and transform divide
    // byte lengths by it to count samples.
    return wave && wave->formatTag == kSubtypePcm && (wave->bitsPerSample == 8 || wave->bitsPerSample == 16)
        && wave->channels >= 1 && wave->channels <= kMaxInputChannels && wave->samplesPerSec >= kMinRate
        && wave->samplesPerSec <= kMaxRate && wave->blockAlign == wave->channels * wave->bitsPerSample / 8;
}

std::optional<MediaType> SoundConverter::getMediaType(int position) const
{
    if (position > 0)
        return std::nullopt;
    return makeAudioType(outputFormat());
}

bool SoundConverter::openResampler()
{
    closeResampler();
    // Default layouts are built from channel counts alone and are released right after the
    // allocation call, whatever its result.
    AVChannelLayout inLayout;
    AVChannelLayout outLayout;
    av_channel_layout_default(&inLayout, in_.channels);
    av_channel_layout_default(&outLayout, out_.channels);
    const int made = swr_alloc_set_opts2(&swr_, &outLayout, sampleFormat(out_.bitsPerSample),
                                         static_cast<int>(out_.samplesPerSec), &inLayout,
                                         sampleFormat(in_.bitsPerSample), static_cast<int>(in_.samplesPerSec), 0, nullptr);
    av_channel_layout_uninit(&inLayout);
    av_channel_layout_uninit(&outLayout);
    // On failure closeResampler frees any context swr_alloc_set_opts2 made, and swr_ is left null.
    if (made < 0 || swr_init(swr_) < 0) {
        closeResampler();
        return false;
    }
    // Opening again restarts the time count: the next transformed sample sets a new base.
    baseTime_.reset();
    samplesOut_ = 0;
    return true;
}

void SoundConverter::closeResampler()
{
    swr_free(&swr_);
}

StreamResult SoundConverter::startStreaming()
{
    // A converter that the build left unconnected takes no part in the run.
    if (!inputPin().isConnected())
        return StreamResult::ok();
    const std::optional<WaveFormatEx> input = inputFormat();
    if (!input)
        return StreamResult::error(QCoreApplication::translate("SoundConverter",
                                                               "The sound converter's input has no wave format."));
    in_ = *input;
    out_ = outputFormat();
    if (!openResampler())
        return StreamResult::error(QCoreApplication::translate("SoundConverter",
                                                               "The sound cannot be converted from %1 Hz to %2 Hz.")
                                       .arg(in_.samplesPerSec)
                                       .arg(out_.samplesPerSec));
    return StreamResult::ok();
}

StreamResult SoundConverter::stopStreaming(RunEnd)
{
    closeResampler();
    return StreamResult::ok();
}

void SoundConverter::flush()
{
    // A flush drops buffered samples by opening a fresh context; outside a run there is nothing to
    // reset.
    if (swr_)
        openResampler();
}

size_t SoundConverter::decideBufferSize(const MediaSample &input) const
{
    // Example: 4096 bytes of 16-bit stereo at 44100 Hz are 1024 samples; to 48000 Hz that is 1024
    // * 48000 / 44100 = 1114, plus 256 slack = 1370 samples, 5480 bytes. The max with 1 keeps the
    // divisions off zero.
    const int64_t inSamples = static_cast<int64_t>(input.actualLength() / std::max<uint16_t>(in_.blockAlign, 1));
    const int64_t outSamples = inSamples * out_.samplesPerSec / std::max<uint32_t>(in_.samplesPerSec, 1) + kResamplerSlack;
    return static_cast<size_t>(outSamples) * out_.blockAlign;
}

void SoundConverter::stampTimes(MediaSample &output, int64_t samples)
{
    const MediaTime base = baseTime_.value_or(0);
    // Times come from the running sample count, not from summed durations, so rounding does not
    // accumulate: at 48000 Hz, sample 48000 lies exactly one second after the base.
    const auto at = [&](int64_t count) { return base + count * kUnitsPerSecond / out_.samplesPerSec; };
    output.setTime(MediaTimeRange{at(samplesOut_), at(samplesOut_ + samples)});
    output.setMediaTimes(std::nullopt);
    samplesOut_ += samples;
}

StreamResult SoundConverter::transform(const MediaSample &input, MediaSample &output)
{
    if (!swr_)
        return StreamResult::error(QCoreApplication::translate("SoundConverter", "The sound converter is not streaming."));
    if (!baseTime_)
        baseTime_ = input.time() ? input.time()->start : 0;
    const uint8_t *in = input.data().data();
    uint8_t *out = output.buffer().data();
    // capacity, in output samples, bounds what swr_convert may write; input it cannot output yet
    // stays buffered in the context.
    const auto inSamples = static_cast<int>(input.actualLength() / in_.blockAlign);
    const auto capacity = static_cast<int>(output.capacity() / out_.blockAlign);
    const int converted = swr_convert(swr_, &out, capacity, &in, inSamples);
    if (converted < 0)
        return StreamResult::error(QCoreApplication::translate("SoundConverter", "The sound could not be converted."));
    output.setActualLength(static_cast<size_t>(converted) * out_.blockAlign);
    stampTimes(output, converted);
    return StreamResult::ok();
}

StreamResult SoundConverter::endOfStream(InputPin &pin)
{
    // What the resampler still holds belongs at the end of the stream.
    while (swr_) {
        // With no new input, swr_get_out_samples gives how many samples a drain can produce, and
        // each round takes a delivery buffer of that size.
        const int64_t held = swr_get_out_samples(swr_, 0);
        if (held <= 0)
            break;
        MediaSample &output = outputPin().getDeliveryBuffer(static_cast<size_t>(held) * out_.blockAlign);
        uint8_t *out = output.buffer().data();
        const int converted = swr_convert(swr_, &out, static_cast<int>(held), nullptr, 0);
        // The loop ends when the resampler yields nothing more or fails; either way the end of the
        // stream is still passed on.
        if (converted <= 0)
            break;
        output.setActualLength(static_cast<size_t>(converted) * out_.blockAlign);
        stampTimes(output, converted);
        output.setSyncPoint(true);
        StreamResult result = outputPin().deliver(output);
        if (!result.isOk())
            return result;
    }
    return TransformFilter::endOfStream(pin);
}
