// The H.264 encoder of an export: libx264 through libavcodec, at the quality (constant
// rate factor) and speed preset asked, on its own threads, with the colours of
// standard-definition video.
//
// Owned by one export run and used on one thread; the encoder's threads are libx264's.
#pragma once

#include "media/share/shareoptions.h"

#include <QString>

#include <functional>
#include <optional>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

class ShareVideo {
public:
    // Takes each packet the encoder finishes (in the encoder's time base); a failure to
    // store it is returned as the reason.
    using PacketSink = std::function<std::optional<QString>(AVPacket &packet)>;

    ShareVideo() = default;
    ~ShareVideo();
    ShareVideo(const ShareVideo &) = delete;
    ShareVideo &operator=(const ShareVideo &) = delete;

    // For pictures of that shape (4:2:0), numbered in frames of the TV system.
    std::optional<QString> open(const SharePicture &picture, bool is525, int quality, const QString &preset,
                                bool globalHeader);
    const AVCodecContext &encoder() const { return *encoder_; }

    std::optional<QString> encode(AVFrame &picture, const PacketSink &sink);
    // Drains the encoder.
    std::optional<QString> finish(const PacketSink &sink);

private:
    std::optional<QString> send(AVFrame *picture, const PacketSink &sink);

    AVCodecContext *encoder_ = nullptr;
    AVPacket *packet_ = nullptr;
};
