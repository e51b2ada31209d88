/*
 * Picks a converter by type: DV video or interleaved DV gets DvDecoder; other non-video types and
 * 24-bit RGB get none. Any other video goes to ColorConverter when it reads the subtype, else to
 * VideoDecoder when the subtype names a known codec.
 */
#include "media/stock/pictureconverters.h"

#include "media/stock/colorconverter.h"
#include "media/codecs/dvdecoder.h"
#include "media/codecs/videodecoder.h"
#include "media/codecs/videofourccs.h"

std::unique_ptr<Filter> makePictureConverter(const MediaType &type)
{
    const bool video = type.majorType == MajorType::Video;
    if ((video || type.majorType == MajorType::Interleaved) && type.subtype == kSubtypeDvsd)
        return std::make_unique<DvDecoder>();
    if (!video || type.subtype == kSubtypeRgb24)
        return nullptr;
    if (ColorConverter::converts(type.subtype))
        return std::make_unique<ColorConverter>();
    if (videoCodecForFourCC(type.subtype))
        return std::make_unique<VideoDecoder>();
    return nullptr;
}
