#include "media/graph/mediatype.h"

bool MediaType::Matches(const MediaType &partial) const
{
    return (partial.majorType == MajorType::Any || partial.majorType == majorType)
        && (partial.subtype == kSubtypeAny || partial.subtype == subtype)
        && (partial.formatType == FormatType::Any || partial.formatType == formatType);
}

MediaType MediaType::Partial(MajorType major)
{
    MediaType type;
    type.majorType = major;
    type.formatType = FormatType::Any;
    return type;
}

MediaType MakeVideoType(FourCC subtype, const VideoInfoHeader &header)
{
    MediaType type;
    type.majorType = MajorType::Video;
    type.subtype = subtype;
    type.formatType = FormatType::VideoInfo;
    type.format = BuildVideoInfoHeader(header);
    type.sampleSize = header.bmiHeader.sizeImage;
    type.temporalCompression = false;
    return type;
}

MediaType MakeAudioType(const WaveFormatEx &format)
{
    MediaType type;
    type.majorType = MajorType::Audio;
    type.subtype = format.formatTag;
    type.formatType = FormatType::WaveFormatEx;
    type.format = BuildWaveFormatEx(format);
    type.sampleSize = format.blockAlign;
    return type;
}

MediaType MakeInterleavedDvType(const DvInfo &info)
{
    MediaType type;
    type.majorType = MajorType::Interleaved;
    type.subtype = kSubtypeDvsd;
    type.formatType = FormatType::DvInfo;
    type.format = BuildDvInfo(info);
    return type;
}
