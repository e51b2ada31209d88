// The picture stage of an export: DV frames decoded with libavcodec's DV decoder, the
// inlay burnt in when asked, deinterlaced with bwdif (bottom field first, as DV is
// recorded) and scaled through libavfilter, and encoded to H.264 with libx264 on its
// own threads. A frame whose aspect differs from the export's is letterboxed or
// pillarboxed so that nothing is stretched.
//
// Owned by one export run and used on its thread; the encoder's threads are libx264's.
#pragma once

#include "formats/bytes.h"
#include "media/dvfilters/dv_scenedetect.h"
#include "media/dvfilters/incrustrec.h"
#include "media/share/shareoptions.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

struct AVCodecContext;
struct AVFilterContext;
struct AVFilterGraph;
struct AVFrame;
struct AVPacket;
class TShareInlay;

class TShareVideo {
public:
    struct Settings {
        bool is525 = false;
        bool wide = false;  // the export's display aspect
        bool squarePixels = true;
        int quality = kDefaultShareQuality;
        QString preset = kDefaultSharePreset;
        std::optional<TIncrustSettings> burnIn;
        bool globalHeader = true;  // the container keeps the stream headers apart
    };
    // Takes each packet the encoder finishes (in the encoder's time base); a failure to
    // store it is returned as the reason.
    using PacketSink = std::function<std::optional<QString>(AVPacket &packet)>;

    TShareVideo();
    ~TShareVideo();
    TShareVideo(const TShareVideo &) = delete;
    TShareVideo &operator=(const TShareVideo &) = delete;

    // Opens the decoder and the encoder; the reason when it cannot.
    std::optional<QString> Open(const Settings &settings);
    // The open encoder, for the container's stream.
    const AVCodecContext &Encoder() const { return *encoder_; }

    // Frame n (numbered from 0, every one given in order): `frame` decoded, or the
    // last picture again when it is empty or cannot be decoded.
    std::optional<QString> Add(int64_t n, ByteSpan frame, const TFrameInfo &info, const PacketSink &sink);
    // Drains the filters and the encoder.
    std::optional<QString> Finish(const PacketSink &sink);

private:
    bool Decode(ByteSpan frame);
    void MakeBlackPicture();
    std::optional<QString> BuildFilters(bool frameWide);
    std::optional<QString> FlushFilters(const PacketSink &sink);
    std::optional<QString> DrainFilters(const PacketSink &sink);
    std::optional<QString> Encode(AVFrame *picture, const PacketSink &sink);

    Settings settings_;
    TSharePicture picture_;
    AVCodecContext *decoder_ = nullptr;
    AVCodecContext *encoder_ = nullptr;
    AVPacket *packet_ = nullptr;
    AVFrame *decoded_ = nullptr;   // the last picture decoded, clean
    AVFrame *work_ = nullptr;      // the picture handed to the filters
    AVFrame *filtered_ = nullptr;
    std::vector<uint8_t> padded_;  // a frame with libavcodec's zeroed padding
    bool haveDecoded_ = false;

    AVFilterGraph *graph_ = nullptr;
    AVFilterContext *graphInput_ = nullptr;
    AVFilterContext *graphOutput_ = nullptr;
    std::optional<bool> graphWide_;  // the aspect of the frames the graph is built for

    std::unique_ptr<TShareInlay> inlay_;
};
