/*
 * Implements the test helpers: a source filter that replays byte samples on a fixed frame step, a
 * sink that copies what it renders, and a runner that wires them into a graph. It also provides an
 * accessor for bottom-up 24-bit pictures, a frame-number reader and a libav picture allocator.
 * runChain joins the first input and first output pin of each filter in the order given. The
 * sink's vectors are meant to be read only after runChain returns.
 */
#include "media/picturetestsupport.h"

#include "framecode.h"
#include "media/picture/picturescaler.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/frame.h>
}

SampleListSource::SampleListSource(MediaType type, std::vector<Bytes> samples, MediaTime frameTime)
    : SourceFilter(QStringLiteral("Sample list")), output_(addOutputPin(QStringLiteral("Out"))),
      type_(std::move(type)), samples_(std::move(samples)), frameTime_(frameTime)
{
}

std::optional<int64_t> SampleListSource::getDuration(TimeFormat) const
{
    // Both duration and position ignore the requested format and are a sample count times
    // frameTime. For example, 3 samples at frameTime 400000 give 1200000.
    return static_cast<int64_t>(samples_.size()) * frameTime_;
}

std::optional<int64_t> SampleListSource::getCurrentPosition(TimeFormat) const
{
    return static_cast<int64_t>(next_) * frameTime_;
}

bool SampleListSource::setPositions(std::optional<int64_t> current, std::optional<int64_t>, TimeFormat)
{
    // A position is truncated to a whole sample: at frameTime 400000, 999999 seeks to sample 2.
    // With no current value the position is kept, and the stop value is ignored.
    if (current)
        next_ = static_cast<size_t>(*current / frameTime_);
    return true;
}

std::vector<MediaType> SampleListSource::outputTypes(const OutputPin &) const
{
    return {type_};
}

StreamResult SampleListSource::produce()
{
    if (next_ >= samples_.size())
        return StreamResult::end();
    const Bytes &data = samples_[next_];
    // The buffer is requested at exactly the sample's size, and the copy relies on its data being
    // at least that large.
    MediaSample &sample = output_.getDeliveryBuffer(data.size());
    std::copy(data.begin(), data.end(), sample.data().begin());
    const auto n = static_cast<int64_t>(next_);
    sample.setTime(MediaTimeRange{n * frameTime_, (n + 1) * frameTime_});
    // Media times count samples (n, n + 1), independent of frameTime.
    sample.setMediaTimes(MediaTimeRange{n, n + 1});
    sample.setSyncPoint(true);
    // next_ moves on before delivery, so a sample that deliver refuses is not sent again.
    ++next_;
    return output_.deliver(sample);
}

KeepingSink::KeepingSink(MediaType accepted) : RendererFilter(QStringLiteral("Keeping sink")), accepted_(std::move(accepted)) {}

bool KeepingSink::checkInputType(const MediaType &type) const
{
    return type.matches(accepted_);
}

StreamResult KeepingSink::render(const MediaSample &sample)
{
    // Each rendered sample appends one entry to each of the four vectors, keeping their indexes
    // aligned.
    samples.emplace_back(sample.data().begin(), sample.data().end());
    mediaTimes.push_back(sample.mediaTimes());
    times.push_back(sample.time());
    sources.push_back(sample.source());
    return StreamResult::ok();
}

QString runChain(SampleListSource &source, const std::vector<Filter *> &filters, KeepingSink &sink,
                 std::vector<MediaType> *outputTypes)
{
    FilterGraph graph;
    graph.setSyncSource(nullptr);
    graph.addFilter(source);
    for (Filter *filter : filters)
        graph.addFilter(*filter);
    graph.addFilter(sink);
    OutputPin *output = &source.outputPin();
    for (Filter *filter : filters) {
        // Each filter's first input is joined to the previous first output. A refused connection
        // returns before the graph runs, naming the filter.
        if (!graph.connectPins(*output, *filter->inputPins().front()))
            return QStringLiteral("%1 refuses its input").arg(filter->friendlyName());
        output = filter->outputPins().front();
    }
    if (!graph.connectPins(*output, sink.inputPin()))
        return QStringLiteral("the sink refuses the last output");
    if (outputTypes) {
        outputTypes->clear();
        // Types are read after every connection is made, so each entry is the type of that
        // filter's first output as connected.
        for (Filter *filter : filters)
            outputTypes->push_back(filter->outputPins().front()->connectionMediaType());
    }
    if (!graph.run())
        return QStringLiteral("the graph does not run");
    // The graph is stopped whether or not the wait ended, so a run that times out does not
    // continue after return.
    const auto completion = graph.waitForCompletion(60000);
    graph.stop();
    if (!completion)
        return QStringLiteral("the run does not end");
    if (completion->result != GraphCompletion::Result::Complete)
        return QStringLiteral("the run failed: %1").arg(completion->message);
    return {};
}

Rgb24Picture::Rgb24Picture(int w, int h) : width(w), height(h), bytes(rgb24ImageSize(w, h)) {}

uint8_t *Rgb24Picture::at(int x, int y)
{
    // Stored rows are bottom-up with padded length, so row y from the top is stored row height - 1
    // - y. For example, in a 4-high picture, y = 0 is the last stored row.
    return bytes.data() + rgb24RowBytes(width) * static_cast<size_t>(height - 1 - y) + static_cast<size_t>(x) * 3;
}

const uint8_t *Rgb24Picture::at(int x, int y) const
{
    // The const overload reuses the other one, which only computes an address.
    return const_cast<Rgb24Picture *>(this)->at(x, y);
}

void Rgb24Picture::fill(uint8_t blue, uint8_t green, uint8_t red)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t *p = at(x, y);
            p[0] = blue;
            p[1] = green;
            p[2] = red;
        }
}

int frameNumberOf(const Rgb24Picture &picture)
{
    // Studio-range luma of BT.601, the range the generator wrote its cells in.
    Bytes luma(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t *p = picture.at(x, y);
            luma[static_cast<size_t>(y * picture.width + x)] =
                static_cast<uint8_t>(16 + (66 * p[2] + 129 * p[1] + 25 * p[0] + 128) / 256);
        }
    // The luma buffer is tightly packed, so the width serves as its stride.
    return framecode::read(luma.data(), picture.width);
}

FramePtr newPicture(int format, int width, int height)
{
    FramePtr frame(av_frame_alloc(), [](AVFrame *f) { av_frame_free(&f); });
    frame->format = format;
    frame->width = width;
    frame->height = height;
    // Alignment 0 lets libav choose. A failed allocation is only recorded as a test failure, and
    // the frame is still returned.
    EXPECT_GE(av_frame_get_buffer(frame.get(), 0), 0);
    return frame;
}
