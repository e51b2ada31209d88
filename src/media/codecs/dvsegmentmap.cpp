/*
 * Learns, once per TV system, which video segment of a DV frame paints each 8 x 8 luma cell, then
 * uses that map to pick and dispatch only the segments an area touches. Learning encodes a flat
 * grey frame with DvVideoEncoder and decodes it with two hooks. markedBuffer fills the luma plane
 * with the marker before decoding. segmentBySegment replaces the codec's dispatcher, runs the
 * segments in order and, after each one, gives every still unowned cell whose centre changed that
 * segment's number. select and executeChosen work from the finished map.
 */
#include "media/codecs/dvsegmentmap.h"

#include "formats/dv/dvprofile.h"
#include "media/codecs/dvvideoencoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
}

#include <cstring>
#include <limits>
#include <memory>

namespace {

// Marks a cell that no segment has painted yet; any such cell left after decoding makes learning
// fail.
constexpr uint16_t kUnknown = std::numeric_limits<uint16_t>::max();
// Luma written before decoding; a mid-grey frame never decodes to it.
constexpr uint8_t kMarker = 0;

// What the decoder's callbacks fill in while it decodes the learning frame.
struct Learner {
    int width = 0;
    int height = 0;
    int cell = 0;
    AVFrame *picture = nullptr;
    int segmentCount = 0;
    std::vector<uint16_t> *segmentOfCell = nullptr;
};

int markedBuffer(AVCodecContext *context, AVFrame *frame, int flags)
{
    const int rc = avcodec_default_get_buffer2(context, frame, flags);
    if (rc < 0)
        return rc;
    auto *learner = static_cast<Learner *>(context->opaque);
    // Only the luma plane is marked, width bytes per row, because the ownership test reads luma
    // only.
    for (int y = 0; y < frame->height; ++y)
        std::memset(frame->data[0] + static_cast<ptrdiff_t>(y) * frame->linesize[0], kMarker,
                    static_cast<size_t>(frame->width));
    // Kept so segmentBySegment can inspect the picture as each segment lands in it.
    learner->picture = frame;
    return 0;
}

// Runs the segments one after the other and gives each cell it painted its number.
int segmentBySegment(AVCodecContext *context, int (*func)(AVCodecContext *, void *), void *items, int *ret, int count,
                     int size)
{
    auto *learner = static_cast<Learner *>(context->opaque);
    learner->segmentCount = count;
    // Cells are whole 8 x 8 blocks; for 720 x 576 that is 90 x 72 cells.
    const int cellsX = learner->width / learner->cell;
    const int cellsY = learner->height / learner->cell;
    for (int item = 0; item < count; ++item) {
        const int rc = func(context, static_cast<char *>(items) + static_cast<ptrdiff_t>(item) * size);
        // The codec's per-item results are still reported when it passes an array for them.
        if (ret)
            ret[item] = rc;
        // Before any buffer exists there is nothing to read, so no cell is claimed.
        if (!learner->picture)
            continue;
        const AVFrame *picture = learner->picture;
        for (int cy = 0; cy < cellsY; ++cy)
            for (int cx = 0; cx < cellsX; ++cx) {
                uint16_t &owner = (*learner->segmentOfCell)[static_cast<size_t>(cy * cellsX + cx)];
                const int x = cx * learner->cell + learner->cell / 2;
                const int y = cy * learner->cell + learner->cell / 2;
                // The first segment after which a cell's centre luma is off the marker owns that
                // cell, and later segments cannot take it over. The whole grid is rescanned after
                // every segment.
                if (owner == kUnknown && picture->data[0][static_cast<ptrdiff_t>(y) * picture->linesize[0] + x] != kMarker)
                    owner = static_cast<uint16_t>(item);
            }
    }
    return 0;
}

// A whole DV frame of a flat grey picture, from our own encoder.
std::vector<uint8_t> greyFrame(bool ntsc)
{
    DvVideoEncoder encoder;
    // Any failure here returns an empty frame, which learn treats as no map.
    if (encoder.open(ntsc, 1))
        return {};
    std::unique_ptr<AVFrame, void (*)(AVFrame *)> picture(av_frame_alloc(), [](AVFrame *f) { av_frame_free(&f); });
    if (!picture)
        return {};
    picture->format = encoder.pixelFormat();
    picture->width = encoder.width();
    picture->height = encoder.height();
    if (av_frame_get_buffer(picture.get(), 0) < 0)
        return {};
    for (int plane = 0; plane < 3; ++plane) {
        // yuv411p chroma planes have the full picture height and yuv420p ones half of it, so only
        // the rows that exist are filled.
        const int rows = plane == 0 || encoder.pixelFormat() == AV_PIX_FMT_YUV411P ? picture->height : picture->height / 2;
        for (int y = 0; y < rows; ++y)
            std::memset(picture->data[plane] + static_cast<ptrdiff_t>(y) * picture->linesize[plane], 128,
                        static_cast<size_t>(picture->linesize[plane]));
    }
    std::vector<uint8_t> frame(encoder.frameSize());
    if (encoder.encode(picture.get(), frame))
        return {};
    return frame;
}

}  // namespace

const DvSegmentMap *DvSegmentMap::of(bool ntsc)
{
    // Learnt on first use only.
    const auto usable = [](const DvSegmentMap &map) { return map.segmentCount_ > 0 ? &map : nullptr; };
    if (ntsc) {
        // A function-local static is initialised only once even when several threads call first,
        // so concurrent callers wait for a single learning run.
        static const DvSegmentMap map525 = learn(true);
        return usable(map525);
    }
    static const DvSegmentMap map625 = learn(false);
    return usable(map625);
}

DvSegmentMap DvSegmentMap::learn(bool ntsc)
{
    DvSegmentMap map;
    std::vector<uint8_t> frame = greyFrame(ntsc);
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_DVVIDEO);
    if (frame.empty() || !codec)
        return map;
    std::unique_ptr<AVCodecContext, void (*)(AVCodecContext *)> context(
        avcodec_alloc_context3(codec), [](AVCodecContext *c) { avcodec_free_context(&c); });
    std::unique_ptr<AVPacket, void (*)(AVPacket *)> packet(av_packet_alloc(), [](AVPacket *p) { av_packet_free(&p); });
    std::unique_ptr<AVFrame, void (*)(AVFrame *)> picture(av_frame_alloc(), [](AVFrame *f) { av_frame_free(&f); });
    if (!context || !packet || !picture)
        return map;
    Learner learner;
    const DvProfile &profile = ntsc ? kDv525 : kDv625;
    learner.width = profile.width;
    learner.height = profile.height;
    learner.cell = kCell;
    // One entry per cell, all unknown until a segment claims them.
    std::vector<uint16_t> owners(static_cast<size_t>(learner.width / kCell * (learner.height / kCell)), kUnknown);
    learner.segmentOfCell = &owners;
    context->thread_count = 1;
    context->thread_type = FF_THREAD_SLICE;
    context->opaque = &learner;
    context->get_buffer2 = markedBuffer;
    if (avcodec_open2(context.get(), codec, nullptr) < 0)
        return map;
    // Set after opening, which installs the codec's own.
    context->execute = segmentBySegment;
    // The zeroed padding is input libavcodec may read past the packet; the size given leaves it
    // out.
    frame.resize(frame.size() + AV_INPUT_BUFFER_PADDING_SIZE, 0);
    packet->data = frame.data();
    packet->size = static_cast<int>(frame.size() - AV_INPUT_BUFFER_PADDING_SIZE);
    if (avcodec_send_packet(context.get(), packet.get()) < 0 || avcodec_receive_frame(context.get(), picture.get()) < 0)
        return map;
    // A map with any unowned cell is rejected whole, leaving segmentCount_ at 0 so that of returns
    // nullptr.
    for (const uint16_t owner : owners)
        if (owner == kUnknown)
            return map;
    map.width_ = learner.width;
    map.height_ = learner.height;
    map.segmentCount_ = learner.segmentCount;
    map.segmentOfCell_ = std::move(owners);
    return map;
}

void DvSegmentMap::select(const QRect &area, std::vector<uint8_t> &selected) const
{
    // Existing entries are kept, so several areas can be selected into one vector. An area wholly
    // outside the picture selects nothing.
    selected.resize(static_cast<size_t>(segmentCount_), 0);
    const QRect inside = area.intersected(QRect(0, 0, width_, height_));
    if (inside.isEmpty())
        return;
    const int cellsX = width_ / kCell;
    // QRect's bottom() and right() are inclusive. For example, QRect(0, 0, 16, 16) has right() 15,
    // and 15 / 8 gives cells 0 and 1.
    for (int cy = inside.top() / kCell; cy <= inside.bottom() / kCell; ++cy)
        for (int cx = inside.left() / kCell; cx <= inside.right() / kCell; ++cx)
            selected[segmentOfCell_[static_cast<size_t>(cy * cellsX + cx)]] = 1;
}

int DvSegmentMap::executeChosen(Execute execute, AVCodecContext *context, int (*func)(AVCodecContext *, void *),
                                const void *items, int count, int size, const std::vector<uint8_t> &chosen,
                                std::vector<char> &scratch)
{
    // Chosen items are copied to the front of scratch in their original order, so the dispatcher
    // sees a shorter list of items of the same size.
    scratch.resize(static_cast<size_t>(count) * static_cast<size_t>(size));
    int taken = 0;
    // Entries past the end of chosen count as not chosen.
    for (int item = 0; item < count && static_cast<size_t>(item) < chosen.size(); ++item)
        if (chosen[static_cast<size_t>(item)])
            std::memcpy(scratch.data() + static_cast<ptrdiff_t>(taken++) * size,
                        static_cast<const char *>(items) + static_cast<ptrdiff_t>(item) * size, static_cast<size_t>(size));
    // No results array is passed, and nothing is dispatched when no segment is chosen. For
    // example, chosen 0,1,0,1 over four items dispatches items 1 and 3 as a list of two.
    return taken > 0 ? execute(context, func, scratch.data(), nullptr, taken, size) : 0;
}
