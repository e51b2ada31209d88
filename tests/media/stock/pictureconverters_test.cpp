/*
 * Each row of a table of video types is checked against makePictureConverter. The row names the
 * converter expected by its friendly name, or none. When one is made, a graph with the factory
 * registered must connect a source of that type to a sink that takes only RGB24 pictures. This
 * must leave exactly one converter between them. Types that are already RGB24 and unknown codes
 * get no converter.
 */
#include "formats/dv/dvprofile.h"
#include "media/picturetestsupport.h"

#include "media/stock/colorconverter.h"
#include "media/codecs/dvdecoder.h"
#include "media/graph/mediatype.h"
#include "media/stock/pictureconverters.h"
#include "media/picture/picturescaler.h"
#include "media/codecs/videodecoder.h"

#include <gtest/gtest.h>

namespace {

// A 720x576 picture at the 625-line frame time, with the subtype also as the header's compression
// code. YUY2 passes 16 bits a pixel, and the others keep 24.
MediaType videoOf(FourCC subtype, uint16_t bitCount = 24)
{
    VideoInfoHeader header;
    header.avgTimePerFrame = kDv625.frameTime;
    header.bmiHeader.width = 720;
    header.bmiHeader.height = 576;
    header.bmiHeader.bitCount = bitCount;
    header.bmiHeader.compression = subtype;
    return makeVideoType(subtype, header);
}

}  // namespace

// An intelligent connection of each kind of video stream to a sink of RGB pictures
// goes through the converter made for it.
TEST(MakePictureConverter, BridgesEveryVideoStreamToRgbPictures)
{
    const struct {
        const char *name;
        MediaType type;
        const char *converter;  // friendly name, or null when none is made
    } cases[] = {
        {"DV video", videoOf(kSubtypeDvsd), DvDecoder::kFriendlyName},
        {"interleaved DV", makeInterleavedDvType(DvInfo{}), DvDecoder::kFriendlyName},
        {"MPEG-4", videoOf(makeFourCC("XVID")), VideoDecoder::kFriendlyName},
        {"YUY2", videoOf(kSubtypeYuy2, 16), ColorConverter::kFriendlyName},
        {"RGB24 needs none", makeRgb24VideoType(720, 576, kDv625.frameTime), nullptr},
        {"unknown code", videoOf(makeFourCC("abcd")), nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<Filter> made = makePictureConverter(c.type);
        // A converter must be made exactly when the row names one.
        ASSERT_EQ(made != nullptr, c.converter != nullptr);
        if (!made)
            continue;
        EXPECT_EQ(made->friendlyName(), QString::fromLatin1(c.converter));
        FilterGraph graph;
        graph.addConverterFactory(makePictureConverter);
        // No samples are needed, since only the type matters for connecting.
        SampleListSource source(c.type, {});
        KeepingSink sink(MediaType{MajorType::Video, kSubtypeRgb24, FormatType::VideoInfo});
        graph.addFilter(source);
        graph.addFilter(sink);
        EXPECT_TRUE(graph.connectIntelligent(source.outputPin(), sink.inputPin()));
        // Source, sink and the one inserted converter: three filters means the connection used a
        // single bridge, not a chain.
        EXPECT_EQ(graph.filters().size(), size_t{3});
    }
}
