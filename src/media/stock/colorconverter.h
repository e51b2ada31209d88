// The colour converter and scaler on libswscale: uncompressed pictures in (24- and
// 32-bit RGB, YUY2, UYVY, I420/IYUV, YV12), 24-bit bottom-up RGB out (subtype
// RGB24), at the input's size or the one set with setOutputSize. The owner creates
// and destroys it; setOutputSize on the controlling thread while the graph is
// stopped, before the output is connected; hooks as for Filter.
#pragma once

#include "media/picture/picturescaler.h"
#include "media/graph/transformfilter.h"

constexpr FourCC kSubtypeRgb32 = makeFourCC('R', 'G', 'B', 32);
constexpr FourCC kSubtypeYuy2 = makeFourCC("YUY2");
constexpr FourCC kSubtypeUyvy = makeFourCC("UYVY");
constexpr FourCC kSubtypeI420 = makeFourCC("I420");
constexpr FourCC kSubtypeIyuv = makeFourCC("IYUV");
constexpr FourCC kSubtypeYv12 = makeFourCC("YV12");

// Where the planes of an uncompressed picture lie in a sample, and their pixel format.
struct UncompressedLayout {
    int pixelFormat = -1;  // AVPixelFormat
    PicturePlanes planes;  // empty when the sample is too short
};

// The layout of a picture of this subtype and size in bytes: RGB rows bottom-up and
// padded to 4 bytes, YUV rows top-down. Empty planes for a subtype not listed or a
// sample too short for the picture.
UncompressedLayout uncompressedPictureLayout(FourCC subtype, int width, int height, MutableByteSpan bytes);

class ColorConverter final : public TransformFilter {
public:
    static constexpr const char *kFriendlyName = "Color Space Converter";

    ColorConverter();

    // Whether the converter reads pictures of this subtype.
    static bool converts(FourCC subtype);

    // 0 x 0 keeps the input's size.
    void setOutputSize(int width, int height);

protected:
    bool checkInputType(const MediaType &type) const override;
    std::optional<MediaType> getMediaType(int position) const override;
    StreamResult transform(const MediaSample &input, MediaSample &output) override;
    StreamResult startStreaming() override;

private:
    struct Size {
        int width = 0;
        int height = 0;
    };
    std::optional<Size> inputSize(const MediaType &type) const;
    Size outputSize(Size input) const;

    Size requested_;
    Size input_;
    Size output_;
    PictureScaler scaler_;
};
