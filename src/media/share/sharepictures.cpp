/*
 * Turns DV frames into export pictures. open sets up the DV decoder and the optional inlay. add
 * decodes a frame; if it cannot, it repeats the last picture, or makes a black one when none has
 * decoded yet. It draws the inlay on a writable copy and pushes the picture through a filter graph
 * that deinterlaces, scales, pads and converts to yuv420p, gathering what the graph releases into
 * ready. A graph serves one frame aspect and is flushed and rebuilt when a frame's 16:9 flag
 * changes. finish flushes the last graph, and pictures leave with frame numbers as their pts.
 */
#include "media/share/sharepictures.h"

#include "formats/dv/dvprofile.h"
#include "media/share/sharefailure.h"
#include "media/share/shareinlay.h"

#include <QCoreApplication>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/imgutils.h>
}

#include <algorithm>

namespace {

const DvProfile &profileOf(bool is525)
{
    return is525 ? kDv525 : kDv625;
}

AVRational frameTimeBase(bool is525)
{
    const Ratio frameRate = profileOf(is525).frameRate;
    // The inverse of the frame rate, so a frame rate of 25/1 gives 1/25 and a pts of n is frame n.
    return {static_cast<int>(frameRate.den), static_cast<int>(frameRate.num)};
}

// The pixel aspect of DV pictures as FFmpeg's DV profiles give it.
AVRational dvPixelAspect(bool is525, bool wide)
{
    const SharePicture dv = sharePictureFor(is525, wide, false);
    return {dv.sarNum, dv.sarDen};
}

}  // namespace

void SharePictureDeleter::operator()(AVFrame *frame) const
{
    av_frame_free(&frame);
}

SharePictures::SharePictures() = default;

// Each of these calls accepts null, so a SharePictures whose open stopped part-way still
// destructs.
SharePictures::~SharePictures()
{
    avfilter_graph_free(&graph_);
    avcodec_free_context(&decoder_);
    av_packet_free(&packet_);
    av_frame_free(&decoded_);
    av_frame_free(&work_);
}

std::optional<QString> SharePictures::open(const Settings &settings)
{
    settings_ = settings;
    picture_ = sharePictureFor(settings.is525, settings.wide, settings.squarePixels);
    packet_ = av_packet_alloc();
    decoded_ = av_frame_alloc();
    work_ = av_frame_alloc();
    if (!packet_ || !decoded_ || !work_)
        return QCoreApplication::translate("SharePictures", "Out of memory while preparing the export.");

    const AVCodec *dv = avcodec_find_decoder(AV_CODEC_ID_DVVIDEO);
    if (!dv)
        return QCoreApplication::translate("SharePictures", "The DV video decoder is not available in the media libraries.");
    decoder_ = avcodec_alloc_context3(dv);
    if (!decoder_)
        return QCoreApplication::translate("SharePictures", "Out of memory while preparing the export.");
    // Zero lets libavcodec pick the number of threads. Slice threading works inside one frame, so
    // a picture can be received right after its packet is sent.
    decoder_->thread_count = 0;
    decoder_->thread_type = FF_THREAD_SLICE;
    if (const int rc = avcodec_open2(decoder_, dv, nullptr); rc < 0)
        return shareFailure(QCoreApplication::translate("SharePictures", "The DV video decoder could not be opened"), rc);

    if (settings.burnIn) {
        const DvProfile &profile = profileOf(settings.is525);
        // Sized to the DV picture, since the inlay is drawn before scaling.
        inlay_ = std::make_unique<ShareInlay>(*settings.burnIn, profile.width, profile.height, profile.frameTime);
    }
    return std::nullopt;
}

bool SharePictures::decode(ByteSpan frame)
{
    if (frame.empty())
        return false;
    // The copy gives the packet the zeroed padding libavcodec requires past the data. The packet
    // only borrows padded_, and its pointer is cleared once it has been sent.
    padded_.assign(frame.size() + AV_INPUT_BUFFER_PADDING_SIZE, 0);
    std::copy(frame.begin(), frame.end(), padded_.begin());
    packet_->data = padded_.data();
    packet_->size = static_cast<int>(frame.size());
    int rc = avcodec_send_packet(decoder_, packet_);
    packet_->data = nullptr;
    packet_->size = 0;
    if (rc < 0)
        return false;
    av_frame_unref(work_);
    // Receiving into work_ keeps decoded_ untouched when this frame fails.
    rc = avcodec_receive_frame(decoder_, work_);
    // A picture of another system than the export's cannot join it.
    const DvProfile &profile = profileOf(settings_.is525);
    if (rc < 0 || work_->width != profile.width || work_->height != profile.height) {
        av_frame_unref(work_);
        return false;
    }
    av_frame_unref(decoded_);
    // decoded_ is replaced only on success, so it holds the last good picture.
    av_frame_move_ref(decoded_, work_);
    haveDecoded_ = true;
    return true;
}

void SharePictures::makeBlackPicture()
{
    av_frame_unref(decoded_);
    // 4:1:1 for 525 lines and 4:2:0 for 625, matching what buildFilters reads from decoded_ for
    // the graph input.
    decoded_->format = settings_.is525 ? AV_PIX_FMT_YUV411P : AV_PIX_FMT_YUV420P;
    decoded_->width = profileOf(settings_.is525).width;
    decoded_->height = profileOf(settings_.is525).height;
    // On failure haveDecoded_ stays false, and add reports it as out of memory.
    if (av_frame_get_buffer(decoded_, 0) < 0)
        return;
    const ptrdiff_t strides[4] = {decoded_->linesize[0], decoded_->linesize[1], decoded_->linesize[2], 0};
    // Black in limited range, as the decoded pictures use.
    av_image_fill_black(decoded_->data, strides, static_cast<AVPixelFormat>(decoded_->format), AVCOL_RANGE_MPEG,
                        decoded_->width, decoded_->height);
    haveDecoded_ = true;
}

std::optional<QString> SharePictures::buildFilters(bool frameWide)
{
    // Frees any earlier graph; graphInput_ and graphOutput_ belong to the graph and go with it.
    avfilter_graph_free(&graph_);
    graph_ = avfilter_graph_alloc();
    if (!graph_)
        return QCoreApplication::translate("SharePictures", "Out of memory while preparing the export.");
    graph_->nb_threads = 0;
    const AVRational timeBase = frameTimeBase(settings_.is525);
    const AVRational aspect = dvPixelAspect(settings_.is525, frameWide);
    // The buffer source is described from decoded_, so a picture must exist before the graph is
    // built. A 16:9 625-line frame gives 720x576, 1/25 and pixel_aspect 64/45.
    const QByteArray input = QStringLiteral("video_size=%1x%2:pix_fmt=%3:time_base=%4/%5:pixel_aspect=%6/%7")
                                 .arg(decoded_->width)
                                 .arg(decoded_->height)
                                 .arg(decoded_->format)
                                 .arg(timeBase.num)
                                 .arg(timeBase.den)
                                 .arg(aspect.num)
                                 .arg(aspect.den)
                                 .toLatin1();
    int rc = avfilter_graph_create_filter(&graphInput_, avfilter_get_by_name("buffer"), "in", input.constData(),
                                          nullptr, graph_);
    if (rc >= 0)
        rc = avfilter_graph_create_filter(&graphOutput_, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr,
                                          graph_);
    if (rc < 0)
        return shareFailure(QCoreApplication::translate("SharePictures", "The picture filters could not be made"), rc);

    // Fields to frames at the frame rate, then the frame's picture into its part of the export's.
    const QRect content = shareContentRect(picture_, settings_.wide, frameWide);
    // send_frame gives one frame per frame, and bff reads the bottom field first. A 4:3 frame in a
    // 1024 × 576 square-pixel export scales to 768 × 576 and is padded back to 1024 at x 128.
    QString chain = QStringLiteral("bwdif=mode=send_frame:parity=bff:deint=all,scale=w=%1:h=%2:flags=bicubic")
                        .arg(content.width())
                        .arg(content.height());
    if (content.size() != QSize(picture_.width, picture_.height))
        chain += QStringLiteral(",pad=w=%1:h=%2:x=%3:y=%4:color=black")
                     .arg(picture_.width)
                     .arg(picture_.height)
                     .arg(content.x())
                     .arg(content.y());
    // setsar stamps the export's pixel shape over DV's, so 854 × 480 carries 1280/1281.
    chain += QStringLiteral(",setsar=%1/%2,format=yuv420p").arg(picture_.sarNum).arg(picture_.sarDen);

    AVFilterInOut *outputs = avfilter_inout_alloc();
    AVFilterInOut *inputs = avfilter_inout_alloc();
    if (!outputs || !inputs) {
        avfilter_inout_free(&outputs);
        avfilter_inout_free(&inputs);
        return QCoreApplication::translate("SharePictures", "Out of memory while preparing the export.");
    }
    // The chain's unlabelled input attaches to the "in" source and its output to the "out" sink.
    // The names are freed with the lists.
    outputs->name = av_strdup("in");
    outputs->filter_ctx = graphInput_;
    inputs->name = av_strdup("out");
    inputs->filter_ctx = graphOutput_;
    // Parsing consumes what it links from the lists, and both are freed afterwards either way.
    rc = avfilter_graph_parse_ptr(graph_, chain.toLatin1().constData(), &inputs, &outputs, nullptr);
    avfilter_inout_free(&outputs);
    avfilter_inout_free(&inputs);
    if (rc >= 0)
        rc = avfilter_graph_config(graph_, nullptr);
    if (rc < 0)
        return shareFailure(QCoreApplication::translate("SharePictures",
                                                        "The deinterlacing and scaling filters could not be set up"), rc);
    // Set only once the graph is complete.
    graphWide_ = frameWide;
    return std::nullopt;
}

std::optional<QString> SharePictures::drainFilters(std::vector<SharePictureRef> &ready)
{
    // The sink's time base can differ from the frames'. A pts of 2n at 1/50 comes back as n at
    // 1/25.
    const AVRational from = av_buffersink_get_time_base(graphOutput_);
    const AVRational frames = frameTimeBase(settings_.is525);
    for (;;) {
        SharePictureRef picture(av_frame_alloc());
        if (!picture)
            return QCoreApplication::translate("SharePictures", "Out of memory while exporting a picture.");
        const int rc = av_buffersink_get_frame(graphOutput_, picture.get());
        // EAGAIN means the graph wants more input and EOF that a flushed graph is empty; both end
        // the drain without error.
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
            return std::nullopt;
        if (rc < 0)
            return shareFailure(QCoreApplication::translate("SharePictures",
                                                            "A picture could not be deinterlaced or scaled"), rc);
        picture->pts = av_rescale_q(picture->pts, from, frames);
        // Cleared so the encoder chooses the frame types itself instead of taking the decoder's.
        picture->pict_type = AV_PICTURE_TYPE_NONE;
        ready.push_back(std::move(picture));
    }
}

std::optional<QString> SharePictures::flushFilters(std::vector<SharePictureRef> &ready)
{
    if (!graph_)
        return std::nullopt;
    // A null frame ends the input, so the deinterlacer releases the picture it still holds.
    if (const int rc = av_buffersrc_add_frame_flags(graphInput_, nullptr, 0); rc < 0)
        return shareFailure(QCoreApplication::translate("SharePictures", "The picture filters could not be ended"), rc);
    std::optional<QString> failure = drainFilters(ready);
    avfilter_graph_free(&graph_);
    // With the flag reset, the next add builds a fresh graph.
    graphWide_.reset();
    return failure;
}

std::optional<QString> SharePictures::add(int64_t n, ByteSpan frame, const FrameInfo &info,
                                           std::vector<SharePictureRef> &ready)
{
    // A frame that cannot be decoded keeps the time of the video: the picture before it stands in.
    if (!decode(frame) && !haveDecoded_)
        makeBlackPicture();
    if (!haveDecoded_)
        return QCoreApplication::translate("SharePictures", "Out of memory while exporting a picture.");
    // graphWide_ is empty at first and equals no bool, so the first frame builds the graph.
    if (graphWide_ != info.wide) {
        // The old graph is flushed first so its pictures reach ready before any of the new aspect.
        if (std::optional<QString> failure = flushFilters(ready))
            return failure;
        if (std::optional<QString> failure = buildFilters(info.wide))
            return failure;
    }
    av_frame_unref(work_);
    if (const int rc = av_frame_ref(work_, decoded_); rc < 0)
        return shareFailure(QCoreApplication::translate("SharePictures", "A picture could not be exported"), rc);
    if (inlay_) {
        // work_ shares decoded_'s buffers, so this copies them. The inlay then never marks
        // decoded_, which may stand in for the next frame.
        if (const int rc = av_frame_make_writable(work_); rc < 0)
            return shareFailure(QCoreApplication::translate("SharePictures", "A picture could not be exported"), rc);
        inlay_->draw(*work_, info);
    }
    // The pts is the frame's own number. The aspect follows this frame's flag, as the graph was
    // built for it.
    work_->pts = n;
    work_->sample_aspect_ratio = dvPixelAspect(settings_.is525, info.wide);
    // With no flags the source takes work_'s references and leaves it blank.
    if (const int rc = av_buffersrc_add_frame_flags(graphInput_, work_, 0); rc < 0)
        return shareFailure(QCoreApplication::translate("SharePictures", "A picture could not be deinterlaced"), rc);
    return drainFilters(ready);
}

std::optional<QString> SharePictures::finish(std::vector<SharePictureRef> &ready)
{
    // Pictures still held in the graph come out here; after this add would build a new graph.
    return flushFilters(ready);
}
