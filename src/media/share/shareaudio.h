// The sound stage of an export: 16-bit stereo at whatever rate the recording has
// (48, 44.1 or 32 kHz, and the rate may change between recordings) resampled with
// libswresample to 48 kHz and encoded to AAC with libavcodec.
//
// Owned by one export run and used on its thread.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

struct AVAudioFifo;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;

class TShareAudio {
public:
    static constexpr int kRate = 48000;
    static constexpr int64_t kBitRate = 160000;

    // Takes each packet the encoder finishes (in the encoder's time base).
    using PacketSink = std::function<std::optional<QString>(AVPacket &packet)>;

    TShareAudio() = default;
    ~TShareAudio();
    TShareAudio(const TShareAudio &) = delete;
    TShareAudio &operator=(const TShareAudio &) = delete;

    std::optional<QString> Open(bool globalHeader);
    const AVCodecContext &Encoder() const { return *encoder_; }

    // Interleaved stereo samples at this rate, in the order they play.
    std::optional<QString> Add(std::span<const int16_t> stereo, int rate, const PacketSink &sink);
    // Everything still held, and the encoder drained.
    std::optional<QString> Finish(const PacketSink &sink);

private:
    std::optional<QString> Resample(const uint8_t *input, int samples, int outputRoom);
    std::optional<QString> EndResampler();
    std::optional<QString> EncodeFull(const PacketSink &sink, bool last);
    std::optional<QString> Encode(AVFrame *frame, const PacketSink &sink);

    AVCodecContext *encoder_ = nullptr;
    SwrContext *resampler_ = nullptr;
    int resamplerRate_ = 0;
    AVAudioFifo *fifo_ = nullptr;
    AVFrame *frame_ = nullptr;
    AVPacket *packet_ = nullptr;
    int64_t samplesEncoded_ = 0;
};
