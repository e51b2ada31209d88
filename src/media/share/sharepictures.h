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
#include "media/dvfilters/dv_scenedetect.h"
#include "media/inlay/incrustrec.h"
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
class TShareInlay;

// A picture that owns its libav frame.
struct TSharePictureDeleter {
    void operator()(AVFrame *frame) const;
};
using TSharePictureRef = std::unique_ptr<AVFrame, TSharePictureDeleter>;

class TSharePictures {
public:
    struct Settings {
        bool is525 = false;
        bool wide = false;  // the export's display aspect
        bool squarePixels = true;
        std::optional<TIncrustSettings> burnIn;
    };

    TSharePictures();
    ~TSharePictures();
    TSharePictures(const TSharePictures &) = delete;
    TSharePictures &operator=(const TSharePictures &) = delete;

    // Opens the decoder; the reason when it cannot.
    std::optional<QString> Open(const Settings &settings);
    // The export's picture, as the encoder must take it.
    const TSharePicture &Picture() const { return picture_; }

    // Frame n (numbered from 0, every one given in order): `frame` decoded, or the
    // last picture again when it is empty or cannot be decoded. The pictures ready
    // (the deinterlacer holds one back) are appended to `ready`, pts in frames.
    std::optional<QString> Add(int64_t n, ByteSpan frame, const TFrameInfo &info, std::vector<TSharePictureRef> &ready);
    // The pictures still held.
    std::optional<QString> Finish(std::vector<TSharePictureRef> &ready);

private:
    bool Decode(ByteSpan frame);
    void MakeBlackPicture();
    std::optional<QString> BuildFilters(bool frameWide);
    std::optional<QString> FlushFilters(std::vector<TSharePictureRef> &ready);
    std::optional<QString> DrainFilters(std::vector<TSharePictureRef> &ready);

    Settings settings_;
    TSharePicture picture_;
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

    std::unique_ptr<TShareInlay> inlay_;
};
