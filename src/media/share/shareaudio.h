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

class ShareAudio {
public:
    static constexpr int kRate = 48000;
    static constexpr int64_t kBitRate = 160000;

    // Takes each packet the encoder finishes (in the encoder's time base).
    using PacketSink = std::function<std::optional<QString>(AVPacket &packet)>;

    ShareAudio() = default;
    ~ShareAudio();
    ShareAudio(const ShareAudio &) = delete;
    ShareAudio &operator=(const ShareAudio &) = delete;

    std::optional<QString> open(bool globalHeader);
    const AVCodecContext &encoder() const { return *encoder_; }

    // Interleaved stereo samples at this rate, in the order they play.
    std::optional<QString> add(std::span<const int16_t> stereo, int rate, const PacketSink &sink);
    // Everything still held, and the encoder drained.
    std::optional<QString> finish(const PacketSink &sink);

private:
    std::optional<QString> resample(const uint8_t *input, int samples, int outputRoom);
    std::optional<QString> endResampler();
    std::optional<QString> encodeFull(const PacketSink &sink, bool last);
    std::optional<QString> encode(AVFrame *frame, const PacketSink &sink);

    AVCodecContext *encoder_ = nullptr;
    SwrContext *resampler_ = nullptr;
    int resamplerRate_ = 0;
    AVAudioFifo *fifo_ = nullptr;
    AVFrame *frame_ = nullptr;
    AVPacket *packet_ = nullptr;
    int64_t samplesEncoded_ = 0;
};
