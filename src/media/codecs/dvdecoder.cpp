#include "media/codecs/dvdecoder.h"

#include "formats/dv/dvprofile.h"
#include "media/codecs/dvsegmentmap.h"
#include "media/graph/mediatype.h"

#include <QThread>

extern "C" {
#include <libavcodec/codec_id.h>
}

namespace {

constexpr uint32_t kNoPack = 0xFFFFFFFF;
// PC3 of the VAUX source pack (bits 16..23 of the word), bit 5: 1 for 625/50.
constexpr uint32_t kFiftyBit = 1u << (16 + 5);

}  // namespace

DvDecoder::DvDecoder() : VideoDecoder(QString::fromLatin1(kFriendlyName)) {}

bool DvDecoder::isSystem525(const MediaType &type)
{
    if (type.formatType == FormatType::VideoInfo) {
        if (const auto header = parseVideoInfoHeader(type.formatBytes())) {
            const int32_t height = header->bmiHeader.height < 0 ? -header->bmiHeader.height : header->bmiHeader.height;
            if (height == kDv525.height || height == kDv625.height)
                return height == kDv525.height;
            if (header->avgTimePerFrame == kDv525.frameTime || header->avgTimePerFrame == kDv625.frameTime)
                return header->avgTimePerFrame == kDv525.frameTime;
        }
    } else if (type.formatType == FormatType::DvInfo) {
        if (const auto info = parseDvInfo(type.formatBytes()); info && info->vauxSrc != kNoPack && info->vauxSrc != 0)
            return (info->vauxSrc & kFiftyBit) == 0;
    }
    return type.sampleSize == kDv525.frameSize;
}

std::optional<VideoDecoderSetup> DvDecoder::setupFor(const MediaType &type) const
{
    const bool video = type.majorType == MajorType::Video && type.subtype == kSubtypeDvsd;
    const bool interleaved = type.majorType == MajorType::Interleaved && type.subtype == kSubtypeDvsd;
    if (!video && !interleaved)
        return std::nullopt;
    const bool is525 = isSystem525(type);
    VideoDecoderSetup setup;
    setup.codecId = AV_CODEC_ID_DVVIDEO;
    const DvProfile &profile = is525 ? kDv525 : kDv625;
    setup.width = profile.width;
    setup.height = profile.height;
    setup.frameTime = profile.frameTime;
    setup.frameThreads = framesSideBySide_;
    // Decoding ahead, the frame is one stage of a pipeline whose other threads keep the
    // processors busy, and the codec's slice threads would only wait on them. Else one
    // thread a processor core: libavcodec's one more only waits its turn.
    setup.threads = decodesAhead() ? 1 : QThread::idealThreadCount();
    setup.keepsSourceFrames = keepsSourceFrames_;
    setup.sampledBytes = sampledBytes_;
    setup.convertsCombRowsOnly = keepsSourceFrames_ && convertsCombRowsOnly_;
    if (keepsSourceFrames_ && usedArea_) {
        setup.segments = DvSegmentMap::of(is525);
        setup.usedArea = setup.segments ? usedArea_ : nullptr;
    }
    return setup;
}
