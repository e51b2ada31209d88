#include "formats/mediainfo.h"

#include "formats/container/containeropen.h"
#include "formats/dv/dvaudio.h"
#include "formats/dv/dvinfo.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int64_t kUnitsPerSecond = 10'000'000;  // 100 ns units
constexpr FourCC kDvsd = makeFourCC("dvsd");
// PC3 of a VAUX or AAUX source pack (bits 16..23 of its word), bit 5: set for 625/50.
constexpr uint32_t kFiftyFieldsBit = 1u << (16 + 5);
// Interleaved DV sound comes out as 16-bit stereo PCM.
constexpr uint16_t kPcmChannels = 2;
constexpr uint16_t kPcmBits = 16;
// A picture of 525 lines stores a height that is a multiple of 60 (480), one of 625 does not (576).
constexpr int k525HeightDivisor = 60;

bool packSays525(uint32_t word)
{
    return word != DvInfo::kNoPack && (word & kFiftyFieldsBit) == 0;
}

// What a picture stream's header may say: from a frame an hour to a thousand frames a
// second, pictures of at most 32768 pixels a side. Anything else is damage, and is
// refused before it is computed with.
constexpr double kMaxFrameRate = 1000;
constexpr double kMinFrameRate = 1.0 / 3600;
constexpr int32_t kMaxPictureSide = 32768;
// A stream header up to its sample size: all but the frame rectangle, which some writers leave out.
constexpr size_t kMinStreamHeaderBytes = 48;

// Why a stream that is, or may be, a picture stream cannot give pictures; empty when
// it can, or when it is of another kind.
QString pictureProblem(const AviStream &stream, int index)
{
    const avi::StreamHeader &header = stream.header;
    if (stream.headerBytes < kMinStreamHeaderBytes)
        return QCoreApplication::translate("MediaInfo", "the header of stream %1 holds %2 of its %3 bytes")
            .arg(index)
            .arg(stream.headerBytes)
            .arg(avi::StreamHeader::kSize);
    if (header.type != avi::kVids && header.type != avi::kIavs)
        return {};
    if (header.scale == 0 || header.rate == 0)
        return QCoreApplication::translate("MediaInfo", "its header gives no frame rate (rate %1 over scale %2)").arg(header.rate).arg(header.scale);
    const double fps = static_cast<double>(header.rate) / header.scale;
    if (fps > kMaxFrameRate || fps < kMinFrameRate)
        return QCoreApplication::translate("MediaInfo", "its header gives %1 frames a second (rate %2 over scale %3), which no video has")
            .arg(fps, 0, 'g', 6)
            .arg(header.rate)
            .arg(header.scale);
    if (header.type == avi::kIavs)
        return {};
    if (!stream.bitmap)
        return QCoreApplication::translate("MediaInfo", "its format holds no picture description");
    const avi::BitmapInfoHeader &bitmap = *stream.bitmap;
    if (bitmap.width <= 0 || bitmap.width > kMaxPictureSide || bitmap.height == 0 || bitmap.height < -kMaxPictureSide
        || bitmap.height > kMaxPictureSide)
        return QCoreApplication::translate("MediaInfo", "its picture would be %1 x %2 pixels").arg(bitmap.width).arg(bitmap.height);
    return {};
}

// What a stream brings, as a splitter of the file sees it: nothing for a stream
// whose header or format cannot describe its samples.
enum class Carries { Nothing, Picture, Sound, InterleavedDv };

Carries whatItCarries(const AviStream &stream, int index)
{
    const avi::StreamHeader &header = stream.header;
    if (header.type == avi::kAuds)
        return stream.wave && header.rate != 0 && stream.headerBytes >= kMinStreamHeaderBytes ? Carries::Sound
                                                                                                : Carries::Nothing;
    if (!pictureProblem(stream, index).isEmpty())
        return Carries::Nothing;
    if (header.type == avi::kVids)
        return Carries::Picture;
    return header.type == avi::kIavs ? Carries::InterleavedDv : Carries::Nothing;
}

VideoFacts pictureOf(const ContainerReader &reader, int index)
{
    const AviStream &stream = reader.streams()[static_cast<size_t>(index)];
    const avi::StreamHeader &header = stream.header;
    VideoFacts video;
    video.compression = stream.bitmap->compression;
    video.width = stream.bitmap->width;
    video.height = stream.bitmap->height;
    video.frameTime = std::llround(static_cast<double>(header.scale) * kUnitsPerSecond / header.rate);
    video.frameRate = Ratio{header.rate, header.scale}.reduced();
    video.bitRate = static_cast<uint32_t>(
        std::min<uint64_t>(uint64_t{reader.maxChunkSize(index)} * 8 * header.rate / header.scale, UINT32_MAX));
    video.duration = reader.streamDuration(index);
    return video;
}

VideoFacts dvPicture(const DvProfile &profile, int64_t duration)
{
    return {kDvsd,           profile.width,           profile.height, profile.frameTime,
            profile.frameRate, profile.streamBitRate(), duration};
}

avi::WaveFormat pcm16(int rate)
{
    avi::WaveFormat format;
    format.formatTag = avi::kWaveFormatPcm;
    format.channels = kPcmChannels;
    format.samplesPerSec = static_cast<uint32_t>(rate);
    format.bitsPerSample = kPcmBits;
    format.blockAlign = kPcmChannels * kPcmBits / 8;
    format.avgBytesPerSec = format.samplesPerSec * format.blockAlign;
    return format;
}

// The first chunk of a DV stream, when it is a whole DV frame; else why not.
struct FirstFrame {
    std::vector<uint8_t> bytes;  // empty when there is none
    QString problem;
};

FirstFrame readFirstFrame(const ContainerReader &reader, int index)
{
    const std::optional<uint32_t> size = reader.chunkSize(index, 0);
    if (!size)
        return {{}, QCoreApplication::translate("MediaInfo", "The DV stream holds no frame.")};
    if (!dvProfileForFrameSize(*size))
        return {{},
                QCoreApplication::translate("MediaInfo", "The first DV frame is damaged: it holds %1 bytes, where a DV frame holds %2 or %3.")
                    .arg(*size)
                    .arg(kDv525.frameSize)
                    .arg(kDv625.frameSize)};
    FirstFrame first;
    first.bytes.resize(*size);
    if (const ChunkRead read = reader.readChunk(index, 0, first.bytes); !read.ok)
        return {{}, QCoreApplication::translate("MediaInfo", "The first DV frame cannot be read. %1").arg(read.error)};
    return first;
}

// The datecode, timecode and aspect of the stream's first frame, as the datecode detector reads them.
void readFirstFrameValues(const FirstFrame &first, DvFacts &dv)
{
    dv.frameProblem = first.problem;
    if (first.bytes.empty())
        return;
    const int sequences = dvSequencesForFrameSize(first.bytes.size());
    if (const std::optional<DatecodeRec> datecode = dvGetDatecode(first.bytes, sequences))
        dv.datecode = datecodeToDateTime(*datecode);
    dv.timecode = dvGetTimecode(first.bytes, sequences);
    dv.wide = dvGetWide(first.bytes, sequences).value_or(false);
    dv.audio = dvGetAudio(first.bytes, sequences);
}

}  // namespace

MediaInfoRead readMediaInfo(const QString &path)
{
    const ContainerOpenResult opened = openContainer(path);
    if (!opened.reader)
        return {std::nullopt, opened.error};
    return readMediaInfo(*opened.reader);
}

MediaInfoRead readMediaInfo(const ContainerReader &reader)
{
    const std::vector<AviStream> &streams = reader.streams();

    MediaInfo info;
    info.container = reader.kind();
    info.headersWhole = reader.headersWhole();
    const auto videoStream = std::ranges::find_if(
        streams, [](const AviStream &s) { return s.header.type == avi::kVids || s.header.type == avi::kIavs; });
    if (videoStream != streams.end())
        info.videoHandler = videoStream->header.handler;

    std::vector<int> carrying;
    bool pictures = false;
    for (size_t i = 0; i < streams.size(); ++i) {
        const Carries carries = whatItCarries(streams[i], static_cast<int>(i));
        if (carries != Carries::Nothing)
            carrying.push_back(static_cast<int>(i));
        pictures = pictures || carries == Carries::Picture || carries == Carries::InterleavedDv;
    }
    // A video whose picture stream is damaged is no sound file: it is refused, saying why.
    for (size_t i = 0; i < streams.size() && !pictures; ++i) {
        if (const QString problem = pictureProblem(streams[i], static_cast<int>(i)); !problem.isEmpty())
            return {std::nullopt, QCoreApplication::translate("MediaInfo", "The video stream cannot be read: %1.").arg(problem)};
    }
    if (carrying.empty())
        return {std::nullopt, QCoreApplication::translate("MediaInfo", "The %1 file has no video or sound stream that can be read.").arg(containerName(reader.kind()))};

    std::optional<int> dvStream;       // the first stream of DV frames
    std::optional<DvInfo> interleaved;  // the DV information block of the first interleaved stream
    FirstFrame dvFrame;
    for (const int index : carrying) {
        const AviStream &stream = streams[static_cast<size_t>(index)];
        const Carries carries = whatItCarries(stream, index);
        const int64_t duration = reader.streamDuration(index);
        const FourCC subtype = carries == Carries::Picture && stream.bitmap->compression != 0
                                   ? stream.bitmap->compression
                                   : stream.header.handler;
        const bool dvFrames = carries == Carries::InterleavedDv || (carries == Carries::Picture && subtype == kDvsd);
        if (dvFrames && !dvStream) {
            dvStream = index;
            dvFrame = readFirstFrame(reader, index);
        }

        if (carries == Carries::Picture) {
            if (!info.video)
                info.video = pictureOf(reader, index);
            continue;
        }
        if (carries == Carries::Sound) {
            if (!info.audio)
                info.audio = SoundFacts{*stream.wave, duration};
            continue;
        }
        if (interleaved)
            continue;
        // Interleaved DV: the first stream with a whole information block gives the
        // file its type and system, and its frames give the picture and the sound.
        if (stream.dvInfo) {
            interleaved = stream.dvInfo;
            if (info.video)
                info.video->duration = duration;
            if (info.audio)
                info.audio->duration = duration;
        }
        const FirstFrame own = dvStream == index ? FirstFrame{} : readFirstFrame(reader, index);
        const std::vector<uint8_t> &frameBytes = dvStream == index ? dvFrame.bytes : own.bytes;
        const std::optional<DvInfo> fromFrame = dvInfoFromFrame(frameBytes);
        const DvInfo declared = stream.dvInfo.value_or(DvInfo{});
        const DvInfo &described = fromFrame ? *fromFrame : declared;
        const bool is525 = described.vauxSrc != DvInfo::kNoPack ? packSays525(described.vauxSrc)
                                                                 : packSays525(described.aauxSrc);
        if (!info.video)
            info.video = dvPicture(is525 ? kDv525 : kDv625, duration);
        // A first frame without sound leaves the word to the stream format.
        std::optional<DvAudioInfo> sound = fromFrame ? dvAudioInfoFromDvInfo(*fromFrame) : std::nullopt;
        if (!sound)
            sound = dvAudioInfoFromDvInfo(declared);
        if (sound && !info.audio)
            info.audio = SoundFacts{pcm16(sound->rate), duration};
    }

    if (dvStream) {
        DvFacts dv;
        if (interleaved) {
            dv.type = carrying.size() < 2 ? AviDvType::Type1 : AviDvType::Type2Interleaved;
            dv.videoSource = interleaved->vauxSrc;
            dv.system = interleaved->vauxSrc & kFiftyFieldsBit ? TvSystem::Pal : TvSystem::Ntsc;
        } else {
            dv.type = AviDvType::Type2;
            dv.system = info.video && info.video->height % k525HeightDivisor == 0 ? TvSystem::Ntsc : TvSystem::Pal;
        }
        readFirstFrameValues(dvFrame, dv);
        info.dv = dv;
        if (const std::optional<uint64_t> promised = reader.promisedFrames(*dvStream))
            info.cutShort = FrameShortfall{static_cast<int64_t>(reader.chunkCount(*dvStream)),
                                           static_cast<int64_t>(*promised)};
    }
    return {info, {}};
}
