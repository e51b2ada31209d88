// The picture stage of an export, before the encoder: DV frames decoded with
// libavcodec's DV decoder, the inlay burnt in when asked, then deinterlaced with bwdif
// (bottom field first, as DV is recorded) and scaled through libavfilter to the
// export's picture. A frame whose aspect differs from the export's is letterboxed or
// pillarboxed so that nothing is stretched.
//
// Owned by one export run and used by one thread at a time (its worker); the pictures
// it hands on belong to the receiver.
#pragma once

#include "formats/bytes.h"
#include "media/dvfilters/datecodescenes.h"
#include "media/inlay/inlaysettings.h"
#include "media/share/shareoptions.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct AVCodecContext;
struct AVFilterContext;
struct AVFilterGraph;
struct AVFrame;
struct AVPacket;
class ShareInlay;

// A picture that owns its libav frame.
struct SharePictureDeleter {
    void operator()(AVFrame *frame) const;
};
using SharePictureRef = std::unique_ptr<AVFrame, SharePictureDeleter>;

class SharePictures {
public:
    struct Settings {
        bool is525 = false;
        bool wide = false;  // the export's display aspect
        bool squarePixels = true;
        std::optional<InlaySettings> burnIn;
    };

    SharePictures();
    ~SharePictures();
    SharePictures(const SharePictures &) = delete;
    SharePictures &operator=(const SharePictures &) = delete;

    // Opens the decoder; the reason when it cannot.
    std::optional<QString> open(const Settings &settings);
    // The export's picture, as the encoder must take it.
    const SharePicture &picture() const { return picture_; }

    // Frame n (numbered from 0, every one given in order): `frame` decoded, or the
    // last picture again when it is empty or cannot be decoded. The pictures ready
    // (the deinterlacer holds one back) are appended to `ready`, pts in frames.
    std::optional<QString> add(int64_t n, ByteSpan frame, const FrameInfo &info, std::vector<SharePictureRef> &ready);
    // The pictures still held.
    std::optional<QString> finish(std::vector<SharePictureRef> &ready);

private:
    bool decode(ByteSpan frame);
    void makeBlackPicture();
    std::optional<QString> buildFilters(bool frameWide);
    std::optional<QString> flushFilters(std::vector<SharePictureRef> &ready);
    std::optional<QString> drainFilters(std::vector<SharePictureRef> &ready);

    Settings settings_;
    SharePicture picture_;
    AVCodecContext *decoder_ = nullptr;
    AVPacket *packet_ = nullptr;
    AVFrame *decoded_ = nullptr;   // the last picture decoded, clean
    AVFrame *work_ = nullptr;      // the picture handed to the filters
    std::vector<uint8_t> padded_;  // a frame with libavcodec's zeroed padding
    bool haveDecoded_ = false;

    AVFilterGraph *graph_ = nullptr;
    AVFilterContext *graphInput_ = nullptr;
    AVFilterContext *graphOutput_ = nullptr;
    std::optional<bool> graphWide_;  // the aspect of the frames the graph is built for

    std::unique_ptr<ShareInlay> inlay_;
};
