#include "media/graph/mediatype.h"

bool MediaType::matches(const MediaType &partial) const
{
    return (partial.majorType == MajorType::Any || partial.majorType == majorType)
        && (partial.subtype == kSubtypeAny || partial.subtype == subtype)
        && (partial.formatType == FormatType::Any || partial.formatType == formatType);
}

MediaType MediaType::partial(MajorType major)
{
    MediaType type;
    type.majorType = major;
    type.formatType = FormatType::Any;
    return type;
}

MediaType makeVideoType(FourCC subtype, const VideoInfoHeader &header)
{
    MediaType type;
    type.majorType = MajorType::Video;
    type.subtype = subtype;
    type.formatType = FormatType::VideoInfo;
    type.format = buildVideoInfoHeader(header);
    type.sampleSize = header.bmiHeader.sizeImage;
    type.temporalCompression = false;
    return type;
}

MediaType makeAudioType(const WaveFormatEx &format)
{
    MediaType type;
    type.majorType = MajorType::Audio;
    type.subtype = format.formatTag;
    type.formatType = FormatType::WaveFormatEx;
    type.format = buildWaveFormatEx(format);
    type.sampleSize = format.blockAlign;
    return type;
}

MediaType makeInterleavedDvType(const DvInfo &info)
{
    MediaType type;
    type.majorType = MajorType::Interleaved;
    type.subtype = kSubtypeDvsd;
    type.formatType = FormatType::DvInfo;
    type.format = buildDvInfo(info);
    return type;
}
