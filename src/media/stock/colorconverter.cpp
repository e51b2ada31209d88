/*
 * Maps each listed uncompressed subtype to a libswscale pixel format and a plane layout, and
 * converts each input picture into 24-bit bottom-up RGB. The input size is read from the VideoInfo
 * header of the input type; the output size is the one given to setOutputSize, or the input size
 * when none is set. startStreaming fixes both sizes in input_ and output_ for the run. For each
 * sample, transform uses uncompressedPictureLayout to find the source planes, sets the output
 * length and hands both to the PictureScaler.
 */
#include "media/stock/colorconverter.h"

#include "media/graph/mediatype.h"

#include <QCoreApplication>

extern "C" {
#include <libavutil/pixfmt.h>
}

#include <array>
#include <cstdlib>
#include <utility>

namespace {

// Upper bound on width and height, both for a size read from an input header and for a requested
// output size.
constexpr int kMaxDimension = 8192;

// PackedBottomUp stores the bottom row first in memory. Planar420 is a full-size Y plane followed
// by two chroma planes at half width and half height. Planar420SwappedChroma passes on the chroma
// plane stored second in memory as the third plane.
enum class PlaneLayout { PackedBottomUp, PackedTopDown, Planar420, Planar420SwappedChroma };

struct SubtypeFormat {
    FourCC subtype;
    AVPixelFormat pixelFormat;
    int bytesPerPixel;  // of the packed layouts
    PlaneLayout layout;
};

// The RGB subtypes map to BGR formats because DIB-style RGB stores blue first in memory. The
// 32-bit entry ignores the fourth byte. I420 and IYUV share one layout, and YV12 differs from them
// only in chroma order.
constexpr std::array kSubtypeFormats = {
    SubtypeFormat{kSubtypeRgb24, AV_PIX_FMT_BGR24, 3, PlaneLayout::PackedBottomUp},
    SubtypeFormat{kSubtypeRgb32, AV_PIX_FMT_BGR0, 4, PlaneLayout::PackedBottomUp},
    SubtypeFormat{kSubtypeYuy2, AV_PIX_FMT_YUYV422, 2, PlaneLayout::PackedTopDown},
    SubtypeFormat{kSubtypeUyvy, AV_PIX_FMT_UYVY422, 2, PlaneLayout::PackedTopDown},
    SubtypeFormat{kSubtypeI420, AV_PIX_FMT_YUV420P, 1, PlaneLayout::Planar420},
    SubtypeFormat{kSubtypeIyuv, AV_PIX_FMT_YUV420P, 1, PlaneLayout::Planar420},
    SubtypeFormat{kSubtypeYv12, AV_PIX_FMT_YUV420P, 1, PlaneLayout::Planar420SwappedChroma},
};

// A linear search, where nullptr means the subtype is not converted; converts, inputSize and the
// layout function all depend on this.
const SubtypeFormat *findSubtype(FourCC subtype)
{
    for (const SubtypeFormat &entry : kSubtypeFormats)
        if (entry.subtype == subtype)
            return &entry;
    return nullptr;
}

}  // namespace

UncompressedLayout uncompressedPictureLayout(FourCC subtype, int width, int height, MutableByteSpan bytes)
{
    // Each early return leaves planes.data[0] null, and transform checks for exactly that.
    UncompressedLayout result;
    const SubtypeFormat *format = findSubtype(subtype);
    if (!format || width <= 0 || height <= 0)
        return result;
    result.pixelFormat = format->pixelFormat;
    const auto w = static_cast<size_t>(width);
    const auto h = static_cast<size_t>(height);
    switch (format->layout) {
    case PlaneLayout::PackedBottomUp:
    case PlaneLayout::PackedTopDown: {
        // Rows are padded up to a multiple of 4 bytes. For example, RGB24 at width 5 is 15 bytes,
        // padded to (15+3)/4*4 = 16; YUY2 at width 5 is 10 bytes, padded to 12.
        const size_t row = (w * static_cast<size_t>(format->bytesPerPixel) + 3) / 4 * 4;
        if (bytes.size() < row * h)
            return result;
        const bool bottomUp = format->layout == PlaneLayout::PackedBottomUp;
        // For bottom-up data, plane 0 points at the last row in memory, which is the top of the
        // picture, and a negative stride walks backwards. With h 2 and row 16, that gives offset
        // 16 and stride -16.
        result.planes.data[0] = bytes.data() + (bottomUp ? row * (h - 1) : 0);
        result.planes.stride[0] = bottomUp ? -static_cast<int>(row) : static_cast<int>(row);
        break;
    }
    case PlaneLayout::Planar420:
    case PlaneLayout::Planar420SwappedChroma: {
        // Odd sizes round the chroma planes up. Width 5 and height 3 give chromaWidth 3 and
        // chromaSize 6, so the sample needs 15 + 12 = 27 bytes. Luma rows are not padded, so the
        // luma stride is the width.
        const size_t chromaWidth = (w + 1) / 2;
        const size_t chromaSize = chromaWidth * ((h + 1) / 2);
        if (bytes.size() < w * h + 2 * chromaSize)
            return result;
        result.planes.data[0] = bytes.data();
        result.planes.data[1] = bytes.data() + w * h;
        result.planes.data[2] = bytes.data() + w * h + chromaSize;
        if (format->layout == PlaneLayout::Planar420SwappedChroma)
            std::swap(result.planes.data[1], result.planes.data[2]);
        result.planes.stride[0] = width;
        result.planes.stride[1] = result.planes.stride[2] = static_cast<int>(chromaWidth);
        break;
    }
    }
    return result;
}

ColorConverter::ColorConverter() : TransformFilter(QString::fromLatin1(kFriendlyName)) {}

bool ColorConverter::converts(FourCC subtype)
{
    return findSubtype(subtype) != nullptr;
}

void ColorConverter::setOutputSize(int width, int height)
{
    // If either dimension is out of range, both are cleared, so outputSize falls back to the input
    // size; 0 x 0 takes this path.
    const bool valid = width > 0 && height > 0 && width <= kMaxDimension && height <= kMaxDimension;
    requested_ = valid ? Size{width, height} : Size{};
}

std::optional<ColorConverter::Size> ColorConverter::inputSize(const MediaType &type) const
{
    if (type.majorType != MajorType::Video || type.formatType != FormatType::VideoInfo || !findSubtype(type.subtype))
        return std::nullopt;
    const std::optional<VideoInfoHeader> header = parseVideoInfoHeader(type.formatBytes());
    if (!header)
        return std::nullopt;
    // A negative (top-down) height is taken as its absolute value. Row order comes from the
    // subtype's layout, not from the sign.
    const Size size{header->bmiHeader.width, std::abs(header->bmiHeader.height)};
    if (size.width <= 0 || size.height <= 0 || size.width > kMaxDimension || size.height > kMaxDimension)
        return std::nullopt;
    return size;
}

ColorConverter::Size ColorConverter::outputSize(Size input) const
{
    // setOutputSize either sets both dimensions or clears both, so a positive width implies a
    // usable height.
    return requested_.width > 0 ? requested_ : input;
}

bool ColorConverter::checkInputType(const MediaType &type) const
{
    return inputSize(type).has_value();
}

std::optional<MediaType> ColorConverter::getMediaType(int position) const
{
    // Only one output type is offered.
    if (position != 0)
        return std::nullopt;
    const MediaType &input = inputPin().connectionMediaType();
    const std::optional<Size> size = inputSize(input);
    if (!size)
        return std::nullopt;
    const Size output = outputSize(*size);
    const std::optional<VideoInfoHeader> header = parseVideoInfoHeader(input.formatBytes());
    // inputSize has already parsed these same format bytes, so the input's frame time is carried
    // over to the output type.
    return makeRgb24VideoType(output.width, output.height, header ? header->avgTimePerFrame : 0);
}

StreamResult ColorConverter::startStreaming()
{
    // The sizes are fixed here for the whole run. A setOutputSize call during the run does not
    // affect the samples transform writes.
    const std::optional<Size> size = inputSize(inputPin().connectionMediaType());
    if (!size)
        return StreamResult::error(QCoreApplication::translate("ColorConverter",
                                                               "The colour converter does not know the type of its input."));
    input_ = *size;
    output_ = outputSize(input_);
    return StreamResult::ok();
}

StreamResult ColorConverter::transform(const MediaSample &input, MediaSample &output)
{
    const ByteSpan data = input.data();
    // The bytes are only read: libswscale takes its sources through non-const pointers.
    const UncompressedLayout source = uncompressedPictureLayout(
        inputPin().connectionMediaType().subtype, input_.width, input_.height,
        MutableByteSpan(const_cast<uint8_t *>(data.data()), data.size()));
    // An input sample shorter than its layout fails the run instead of being read past its end.
    if (!source.planes.data[0])
        return StreamResult::error(QCoreApplication::translate("ColorConverter",
                                                               "A picture given to the colour converter is too short."));
    // The output length is the RGB24 image size at the output size; a buffer that cannot hold it
    // fails the run.
    if (!output.setActualLength(rgb24ImageSize(output_.width, output_.height)))
        return StreamResult::error(QCoreApplication::translate("ColorConverter", "The colour converter's buffer is too small."));
    if (!scaler_.scale(source.planes, input_.width, input_.height, source.pixelFormat,
                       rgb24BottomUpPlanes(output.data(), output_.width, output_.height), output_.width,
                       output_.height, AV_PIX_FMT_BGR24))
        return StreamResult::error(QCoreApplication::translate("ColorConverter", "The picture could not be converted."));
    // Every output sample is a whole uncompressed picture, so each one is a sync point.
    output.setSyncPoint(true);
    return StreamResult::ok();
}
