#include "media/codecs/dvencoderfilter.h"

#include "formats/dv/dvprofile.h"
#include "media/picture/cellconverter.h"
#include "media/codecs/dvsegmentmap.h"
#include "media/graph/mediatype.h"

#include <QCoreApplication>

#include <algorithm>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

namespace {


// The input's picture size, when the type is 24-bit RGB of a sane size.
std::optional<BitmapInfoHeader> rgb24Header(const MediaType &type)
{
    if (type.majorType != MajorType::Video || type.subtype != kSubtypeRgb24 || type.formatType != FormatType::VideoInfo)
        return std::nullopt;
    const std::optional<VideoInfoHeader> header = parseVideoInfoHeader(type.formatBytes());
    if (!header || header->bmiHeader.bitCount != 24 || header->bmiHeader.width <= 0 || header->bmiHeader.height <= 0
        || header->bmiHeader.width > 8192 || header->bmiHeader.height > 8192)
        return std::nullopt;
    return header->bmiHeader;
}

// A picture with its buffer, or nullptr when out of memory.
AVFrame *newPicture(int format, int width, int height)
{
    AVFrame *picture = av_frame_alloc();
    if (!picture)
        return nullptr;
    picture->format = format;
    picture->width = width;
    picture->height = height;
    if (av_frame_get_buffer(picture, 0) < 0)
        av_frame_free(&picture);
    return picture;
}

}  // namespace

DvEncoderFilter::DvEncoderFilter()
    : Filter(QString::fromLatin1(kFriendlyName)), input_(addInputPin(QStringLiteral("In"))),
      output_(addOutputPin(QStringLiteral("Out")))
{
}

DvEncoderFilter::~DvEncoderFilter()
{
    stopLanes();
    close();
}

void DvEncoderFilter::stopLanes()
{
    for (Lane &lane : lanes_)
        lane.worker.stop();
}

bool DvEncoderFilter::acceptInputType(const InputPin &, const MediaType &type) const
{
    return rgb24Header(type).has_value();
}

std::vector<MediaType> DvEncoderFilter::outputTypes(const OutputPin &) const
{
    if (!input_.isConnected())
        return {};
    const DvProfile &profile = format_ == DvVideoFormat::Ntsc ? kDv525 : kDv625;
    VideoInfoHeader header;
    header.avgTimePerFrame = profile.frameTime;
    if (keepsFrameTime_)
        if (const auto input = parseVideoInfoHeader(input_.connectionMediaType().formatBytes()))
            header.avgTimePerFrame = input->avgTimePerFrame;
    header.bitRate = 25'000'000;
    header.bmiHeader.width = profile.width;
    header.bmiHeader.height = profile.height;
    header.bmiHeader.bitCount = 24;
    header.bmiHeader.compression = kSubtypeDvsd;
    header.bmiHeader.sizeImage = static_cast<uint32_t>(profile.frameSize);
    header.source = {0, 0, header.bmiHeader.width, header.bmiHeader.height};
    header.target = header.source;
    return {makeVideoType(kSubtypeDvsd, header)};
}

void DvEncoderFilter::close()
{
    for (Job &job : jobs_) {
        av_frame_free(&job.picture);
        av_frame_free(&job.patched);
        job.keep.reset();
        job.scaleFrom.reset();
    }
}

StreamResult DvEncoderFilter::startStreaming()
{
    stopLanes();
    close();
    const std::optional<BitmapInfoHeader> input = rgb24Header(inputPin().connectionMediaType());
    if (!input)
        return StreamResult::error(QCoreApplication::translate("DvEncoderFilter",
                                                               "The DV video encoder does not know the type of its input."));
    inputWidth_ = input->width;
    inputHeight_ = input->height;
    frames_ = 0;
    const bool ntsc = format_ == DvVideoFormat::Ntsc;
    if (auto error = encoder_.open(ntsc))
        return StreamResult::error(*error);
    // Two frames at once keep the processors busy; the codec's own threads would
    // only wait on each other.
    for (Lane &lane : lanes_)
        if (auto error = lane.encoder.open(ntsc, 1))
            return StreamResult::error(*error);
    for (Job &job : jobs_) {
        job.picture = newPicture(encoder_.pixelFormat(), encoder_.width(), encoder_.height());
        if (!job.picture) {
            close();
            return StreamResult::error(QCoreApplication::translate("DvEncoderFilter",
                                                                   "Out of memory while opening the DV video encoder."));
        }
    }
    nextJob_ = 0;
    for (Lane &lane : lanes_)
        lane.worker.start([&lane](Job &job) { encode(job, lane.encoder, lane.planeScaler); });
    return StreamResult::ok();
}

StreamResult DvEncoderFilter::stopStreaming(RunEnd)
{
    stopLanes();
    close();
    return StreamResult::ok();
}

StreamResult DvEncoderFilter::deliverFinished(int lane)
{
    Job *job = lanes_[lane].worker.finish();
    if (!job)
        return StreamResult::ok();
    if (!job->result.isOk())
        return job->result;
    return outputPin().deliver(job->output);
}

StreamResult DvEncoderFilter::receive(InputPin &, MediaSample &sample)
{
    const int lane = nextJob_;
    Job &job = jobs_[lane];
    if (StreamResult prepared = prepare(sample, job); !prepared.isOk())
        return prepared;
    nextJob_ = 1 - nextJob_;
    if (!sample.source()) {
        // Filters after this one may read the state of the graph's other filters for
        // the frame they get (the header filter restores from the datecode detector's
        // copy), so a frame that does not name its source leaves at once.
        if (StreamResult result = deliverFinished(1 - lane); !result.isOk())
            return result;
        encode(job, encoder_, planeScaler_);
        return job.result.isOk() ? outputPin().deliver(job.output) : job.result;
    }
    lanes_[lane].worker.post(job);
    // Frame n - 1 goes downstream while this lane encodes frame n.
    return deliverFinished(1 - lane);
}

StreamResult DvEncoderFilter::endOfStream(InputPin &pin)
{
    // Only the frame handed over last can be in hand: the one before left with it.
    if (StreamResult result = deliverFinished(1 - nextJob_); !result.isOk())
        return result;
    return Filter::endOfStream(pin);
}

void DvEncoderFilter::flush()
{
    for (Lane &lane : lanes_)
        lane.worker.finish();
}

StreamResult DvEncoderFilter::prepare(const MediaSample &input, Job &job)
{
    if (!job.picture)
        return StreamResult::error(QCoreApplication::translate("DvEncoderFilter", "The DV video encoder is not open."));
    MediaSample &output = job.output;
    output.resetProperties();
    output.reserve(encoder_.frameSize());
    output.copyPropertiesFrom(input);
    // The input's type change says nothing about the output's type.
    output.setMediaTypeChange(std::nullopt);
    output.setSyncPoint(true);
    output.setActualLength(encoder_.frameSize());
    job.encode = true;
    job.keep.reset();
    job.scaleFrom.reset();
    job.result = StreamResult::ok();

    // A picture that is still mostly its source frame's decoding keeps that frame's
    // untouched segments: faster, and no loss where nothing was drawn.
    const std::optional<PictureSource> &origin = input.source();
    const bool sameFrame = origin && origin->frame && origin->frame->size() == encoder_.frameSize()
                        && inputWidth_ == encoder_.width() && inputHeight_ == encoder_.height();
    const DvSegmentMap *map = sameFrame ? DvSegmentMap::of(format_ == DvVideoFormat::Ntsc) : nullptr;
    // A picture decoded in part holds the picture only there.
    const auto decodedOnlyInPart = [] {
        return StreamResult::error(QCoreApplication::translate("DvEncoderFilter",
                                                               "The DV video encoder was given a picture decoded only in part."));
    };
    if (map && !origin->changed.isEmpty() && !origin->decoded.contains(origin->changed))
        return decodedOnlyInPart();
    // The frame made names its source; a changed part other than the whole picture
    // says that all the source's other blocks are in it.
    output.setSource(origin && origin->frame
                         ? std::optional(PictureSource{origin->frame, map ? origin->changed : PictureSource::wholePicture()})
                         : std::nullopt);
    ++frames_;
    if (map && origin->changed.isEmpty()) {
        std::copy(origin->frame->begin(), origin->frame->end(), output.data().begin());
        job.encode = false;
        return StreamResult::ok();
    }
    if (av_frame_make_writable(job.picture) < 0)
        return StreamResult::error(QCoreApplication::translate("DvEncoderFilter", "Out of memory in the DV video encoder."));
    job.picture->pts = frames_ - 1;
    const ByteSpan data = input.data();
    if (data.size() < rgb24ImageSize(inputWidth_, inputHeight_))
        return StreamResult::error(QCoreApplication::translate("DvEncoderFilter",
                                                               "A picture given to the DV video encoder is too short."));
    if (map) {
        job.segments.assign(static_cast<size_t>(map->segmentCount()), 0);
        map->select(origin->changed, job.segments);
        job.keep = origin->frame;
        // The cells the change missed come from the decoder's own picture when it is
        // given: no colour conversion there, either way.
        const AVFrame *planes = origin->planes.get();
        if (planes && (planes->format != job.picture->format || planes->width != job.picture->width
                       || planes->height != job.picture->height))
            planes = nullptr;
        map->forEachCell(job.segments, [&](int x, int y) {
            if (planes && !origin->changed.intersects(QRect(x, y, DvSegmentMap::kCell, DvSegmentMap::kCell)))
                copyCell(*planes, x, y, *job.picture);
            else
                convertCellToYuv(data, inputWidth_, inputHeight_, x, y, *job.picture);
        });
        return StreamResult::ok();
    }
    if (origin && scalesFromPlanes(*origin, data, job))
        return StreamResult::ok();
    if (origin && !origin->decoded.contains(QRect(0, 0, inputWidth_, inputHeight_)))
        return decodedOnlyInPart();
    // The bytes are only read: libswscale takes its sources through non-const pointers.
    const PicturePlanes source = rgb24BottomUpPlanes(
        MutableByteSpan(const_cast<uint8_t *>(data.data()), data.size()), inputWidth_, inputHeight_);
    if (!scaler_.scale(source, inputWidth_, inputHeight_, AV_PIX_FMT_BGR24, planesOf(*job.picture), encoder_.width(),
                       encoder_.height(), encoder_.pixelFormat()))
        return StreamResult::error(QCoreApplication::translate("DvEncoderFilter",
                                                               "The picture could not be converted for the DV video encoder."));
    return StreamResult::ok();
}

bool DvEncoderFilter::scalesFromPlanes(const PictureSource &origin, ByteSpan rgb, Job &job)
{
    const QRect picture(0, 0, inputWidth_, inputHeight_);
    const AVFrame *planes = origin.planes.get();
    if (!planes || planes->width != inputWidth_ || planes->height != inputHeight_
        || !(origin.planesWhole || origin.decoded.contains(picture)))
        return false;
    const QRect changed = origin.changed.intersected(picture);
    if (changed.isEmpty()) {
        job.scaleFrom = origin.planes;
        return true;
    }
    constexpr int kCell = DvSegmentMap::kCell;
    const bool cellsConvertible = (planes->format == AV_PIX_FMT_YUV420P || planes->format == AV_PIX_FMT_YUV411P)
                               && inputWidth_ % kCell == 0 && inputHeight_ % kCell == 0;
    // The whole cells under the change, which are converted back from RGB.
    const QRect cells(QPoint(changed.left() / kCell * kCell, changed.top() / kCell * kCell),
                      QPoint(changed.right() / kCell * kCell + kCell - 1, changed.bottom() / kCell * kCell + kCell - 1));
    if (!cellsConvertible || !origin.decoded.contains(cells))
        return false;
    // Cell by cell, the conversion costs several times what libswscale takes for the
    // whole picture: past this share the RGB picture is scaled instead, when there is one.
    constexpr int kMostCellsShare = 8;
    const int64_t allCells = int64_t{inputWidth_ / kCell} * (inputHeight_ / kCell);
    const int64_t changedCells = int64_t{cells.width() / kCell} * (cells.height() / kCell);
    if (changedCells * kMostCellsShare > allCells && origin.decoded.contains(picture))
        return false;
    if (!job.patched || job.patched->format != planes->format || job.patched->width != planes->width
        || job.patched->height != planes->height) {
        av_frame_free(&job.patched);
        job.patched = newPicture(planes->format, planes->width, planes->height);
        if (!job.patched)
            return false;
    }
    if (av_frame_copy(job.patched, planes) < 0)
        return false;
    for (int y = cells.top(); y <= cells.bottom(); y += kCell)
        for (int x = cells.left(); x <= cells.right(); x += kCell)
            convertCellToYuv(rgb, inputWidth_, inputHeight_, x, y, *job.patched);
    // The job owns the copy: the pointer holds no share of it.
    job.scaleFrom = std::shared_ptr<const AVFrame>(std::shared_ptr<const AVFrame>(), job.patched);
    return true;
}

void DvEncoderFilter::encode(Job &job, DvVideoEncoder &encoder, PictureScaler &planeScaler)
{
    if (!job.encode)
        return;
    if (job.scaleFrom && !planeScaler.scaleInSlices(*job.scaleFrom, *job.picture)) {
        job.result = StreamResult::error(QCoreApplication::translate("DvEncoderFilter",
                                                                     "The picture could not be converted for the DV video encoder."));
        return;
    }
    const DvSegmentUpdate update{job.keep ? ByteSpan(*job.keep) : ByteSpan(), &job.segments};
    if (auto error = encoder.encode(job.picture, job.output.data(), job.keep ? &update : nullptr))
        job.result = StreamResult::error(*error);
}
