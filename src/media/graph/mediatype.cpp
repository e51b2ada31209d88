/*
 * Matches media types against partial types and builds the types of video, audio and interleaved
 * DV streams together with their format blocks. It also checks whether a sound type is 16-bit PCM
 * and returns its wave format when it is.
 */
#include "media/graph/mediatype.h"

bool MediaType::matches(const MediaType &partial) const
{
    // A wildcard field in partial accepts any value. For example, partial(Audio) matches every
    // audio type because its subtype and format type are both wildcards.
    return (partial.majorType == MajorType::Any || partial.majorType == majorType)
        && (partial.subtype == kSubtypeAny || partial.subtype == subtype)
        && (partial.formatType == FormatType::Any || partial.formatType == formatType);
}

MediaType MediaType::partial(MajorType major)
{
    MediaType type;
    type.majorType = major;
    // The default format type None would match only types without a format block, so it is set to
    // Any and only the major type is compared.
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

std::optional<WaveFormatEx> pcm16Format(const MediaType &type)
{
    constexpr uint16_t kSoundBits = 16;
    if (type.majorType != MajorType::Audio || type.formatType != FormatType::WaveFormatEx)
        return std::nullopt;
    const std::optional<WaveFormatEx> wave = parseWaveFormatEx(type.formatBytes());
    // blockAlign must be channels times 2. Stereo needs 4, so a stereo format with blockAlign 6 is
    // refused, and so is one with zero channels or a zero sample rate.
    if (!wave || wave->formatTag != avi::kWaveFormatPcm || wave->bitsPerSample != kSoundBits || wave->channels == 0
        || wave->samplesPerSec == 0 || wave->blockAlign != wave->channels * (kSoundBits / 8))
        return std::nullopt;
    return wave;
}
