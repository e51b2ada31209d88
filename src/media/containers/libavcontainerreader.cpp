/*
 * Opens a QuickTime or Matroska file with libavformat only to learn where each DV frame and each
 * block of 16-bit PCM lies in it. It then serves those byte ranges as the chunks of AVI-style
 * streams, read straight from the file descriptor. open picks the first video track and the first
 * 16-bit PCM track and lists their chunks, from QuickTime's sample index or by reading every
 * Matroska packet and locating its bytes. It trims the lists where the file is cut short or a
 * frame's size changes, checks the first frame against a DV profile, and builds the stream
 * headers. The libav context is closed before open returns; later reads use only fd_, which the
 * reader owns.
 */
#include "media/containers/libavcontainerreader.h"

#include "base/fileio/filenames.h"

#include "formats/avi/aviheaders.h"
#include "formats/container/readonlyfile.h"
#include "formats/container/streamtime.h"
#include "formats/rawdv/rawdvreader.h"
#include "media/codecs/libavlog.h"

#include <QCoreApplication>

extern "C" {
#include <libavcodec/codec_desc.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// The reader's stream numbers: video is stream 0 and sound, when present, stream 1, matching the
// order open pushes them in.
constexpr int kVideo = 0;
constexpr int kSound = 1;
constexpr uint16_t kPcmBits = 16;
constexpr uint16_t kBitmapBits = 24;
constexpr size_t kCompareBytes = 16;  // of a Matroska block, to check where its data lies
// The flags byte of a Matroska block: its lacing bits (a block of several frames).
constexpr uint8_t kLacingBits = 0x06;
// A single-frame Matroska block begins with its track number as a variable-size integer, then this
// timecode, then one flags byte.
constexpr int kBlockTimecodeBytes = 2;

// Lets a unique_ptr close the input with the call that also frees the context.
struct FormatContextCloser {
    void operator()(AVFormatContext *context) const { avformat_close_input(&context); }
};
using FormatContext = std::unique_ptr<AVFormatContext, FormatContextCloser>;

struct PacketFreer {
    void operator()(AVPacket *packet) const { av_packet_free(&packet); }
};

// What a video track that is no DV holds, for the sentence that refuses it.
QString notDvText(const AVCodecParameters &video, const QString &container)
{
    // MPEG-2 video gets its own sentence. Other codecs are named by libavcodec's long name, or its
    // short name if there is none.
    if (video.codec_id == AV_CODEC_ID_MPEG2VIDEO)
        return QCoreApplication::translate("LibavContainerReader",
                                           "The file is a %1 file with MPEG-2 video, such as HDV, not DV: Morvik reads DV only.").arg(container);
    const AVCodecDescriptor *codec = avcodec_descriptor_get(video.codec_id);
    const QString name = codec ? QString::fromLatin1(codec->long_name ? codec->long_name : codec->name)
                               : QCoreApplication::translate("LibavContainerReader", "an unknown kind");
    return QCoreApplication::translate("LibavContainerReader",
                                       "The file is a %1 file with %2 video, not DV: Morvik reads DV only.").arg(container, name);
}

// The 16-bit PCM a track holds, and whether big-endian; none for other sound.
std::optional<bool> pcm16BigEndian(const AVCodecParameters &sound)
{
    // Sound with no channels or no sample rate is refused before the codec is looked at, so later
    // code can rely on both being positive.
    if (sound.codec_type != AVMEDIA_TYPE_AUDIO || sound.ch_layout.nb_channels <= 0 || sound.sample_rate <= 0)
        return std::nullopt;
    if (sound.codec_id == AV_CODEC_ID_PCM_S16LE)
        return false;
    if (sound.codec_id == AV_CODEC_ID_PCM_S16BE)
        return true;
    return std::nullopt;
}

// The number of bytes of an EBML variable-size integer that starts with this byte; 0 for none.
int vintLength(uint8_t first)
{
    // The place of the first set bit, from the top, is the length. Example: 0x81 gives 1, 0x40
    // gives 2, 0x1A gives 4. A zero byte has no set bit and gives 0.
    for (int length = 1; length <= 8; ++length)
        if (first & (0x80 >> (length - 1)))
            return length;
    return 0;
}

}  // namespace

// The tracks read, as libavformat numbers them, and where their chunks lie.
struct LibavContainerReader::Track {
    // -1 until open picks a stream.
    int index = -1;
    std::vector<Chunk> chunks;
};

namespace {

// Where the data of a Matroska packet lies: libavformat gives the position of its block's
// track number; the data follows the number, the timecode and the flags, when the block
// holds one frame. Checked against the packet's first bytes.
std::optional<uint64_t> matroskaDataOffset(int fd, const AVPacket &packet)
{
    // A negative position means libavformat does not know where the block lies.
    if (packet.pos < 0)
        return std::nullopt;
    // Room for the longest track number (8 bytes), the timecode and the flags byte. One byte read
    // is enough to go on; the unread bytes stay zero, and the comparison below catches a read that
    // fell short.
    uint8_t head[8 + kBlockTimecodeBytes + 1] = {};
    const auto pos = static_cast<uint64_t>(packet.pos);
    if (readFileAt(fd, pos, head) < 1)
        return std::nullopt;
    const int trackBytes = vintLength(head[0]);
    // Lacing bits mean several frames share the block, so no single data offset exists.
    if (trackBytes == 0 || (head[trackBytes + kBlockTimecodeBytes] & kLacingBits) != 0)
        return std::nullopt;
    // Example: a one-byte track number at position 500 puts the data at 500+1+2+1 = 504.
    const uint64_t offset = pos + static_cast<uint64_t>(trackBytes) + kBlockTimecodeBytes + 1;
    // Compares up to 16 bytes with the packet. Data that libavformat changed while reading, or an
    // offset computed wrongly, will not match the file.
    const size_t compared = std::min<size_t>(kCompareBytes, static_cast<size_t>(packet.size));
    uint8_t found[kCompareBytes] = {};
    if (readFileAt(fd, offset, MutableByteSpan(found, compared)) != compared
        || std::memcmp(found, packet.data, compared) != 0)
        return std::nullopt;
    return offset;
}

}  // namespace

LibavOpenResult LibavContainerReader::open(const QString &path, ContainerKind kind)
{
    const QString container = containerName(kind);
    const ReadOnlyFile file = openReadOnlyFile(path);
    if (file.fd < 0)
        return {nullptr, file.error};
    // The reader owns fd from here, so its destructor closes the file on every early return below.
    std::unique_ptr<LibavContainerReader> reader(new LibavContainerReader(kind, file.fd, file.size));

    // Naming the format keeps libavformat from probing the file as something else.
    const AVInputFormat *format = av_find_input_format(kind == ContainerKind::Matroska ? "matroska" : "mov");
    AVDictionary *options = nullptr;
    // The samples as the file stores them: an edit list neither drops nor repeats a frame here.
    if (kind == ContainerKind::QuickTime)
        av_dict_set(&options, "ignore_editlist", "1", 0);
    AVFormatContext *opened = nullptr;
    // "file:" keeps a name with a colon from being taken for a protocol.
    const QByteArray url = QByteArrayLiteral("file:") + encodeFileName(path);
    // Anything libavformat left unused in options is freed here.
    const int status = avformat_open_input(&opened, url.constData(), format, &options);
    av_dict_free(&options);
    if (status < 0) {
        // libavformat finds no index (the moov atom, often at the end) in a QuickTime file
        // cut short, and no header in a Matroska file that lost its start.
        if (status == AVERROR_INVALIDDATA)
            return {nullptr, kind == ContainerKind::QuickTime
                                 ? QCoreApplication::translate("LibavContainerReader",
                                                               "The QuickTime file cannot be read: the index of its frames (its moov atom) is missing or damaged, as in a file cut short.")
                                 : QCoreApplication::translate("LibavContainerReader",
                                                               "The Matroska file cannot be read: its header is damaged.")};
        return {nullptr, QCoreApplication::translate("LibavContainerReader",
                                                     "The %1 file cannot be read: %2.").arg(container, libavErrorText(status))};
    }
    // Closed on every return below; nothing after open uses it.
    const FormatContext context(opened);

    Track video;
    Track sound;
    // The first video stream that is not attached cover art wins, as does the first 16-bit PCM
    // stream; later ones are ignored.
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVCodecParameters &parameters = *context->streams[i]->codecpar;
        if (parameters.codec_type == AVMEDIA_TYPE_VIDEO && video.index < 0 && !(context->streams[i]->disposition & AV_DISPOSITION_ATTACHED_PIC))
            video.index = static_cast<int>(i);
        else if (sound.index < 0 && pcm16BigEndian(parameters)) {
            // The else-if tested the optional for presence, not value, so little-endian sound
            // (false) is taken too.
            sound.index = static_cast<int>(i);
            reader->bigEndianSound_ = *pcm16BigEndian(parameters);
        }
    }
    if (video.index < 0)
        return {nullptr, QCoreApplication::translate("LibavContainerReader",
                                                     "The %1 file has no video track.").arg(container), true};
    const AVCodecParameters &videoParameters = *context->streams[video.index]->codecpar;
    // Checked only once a video track is found, so the refusal can name the codec.
    if (videoParameters.codec_id != AV_CODEC_ID_DVVIDEO)
        return {nullptr, notDvText(videoParameters, container), true};

    // cutShort marks a file that ends before its frames do; promised is the number of frames it
    // was meant to hold, when known.
    bool cutShort = false;
    uint64_t promised = 0;
    if (kind == ContainerKind::QuickTime) {
        // The sample tables name every frame and block of sound: nothing is read.
        for (Track *track : {&video, &sound}) {
            if (track->index < 0)
                continue;
            AVStream *stream = context->streams[track->index];
            // libavformat's index of the sample tables: one entry per sample, with its byte
            // position and size.
            const int entries = avformat_index_get_entries_count(stream);
            for (int e = 0; e < entries; ++e) {
                const AVIndexEntry *entry = avformat_index_get_entry(stream, e);
                // Entries with no position or no size cannot be read directly and are skipped.
                if (entry->pos < 0 || entry->size <= 0)
                    continue;
                track->chunks.push_back({static_cast<uint64_t>(entry->pos), static_cast<uint32_t>(entry->size)});
            }
        }
    } else {
        // Other streams are discarded, so av_read_frame returns only packets of the two tracks.
        for (unsigned i = 0; i < context->nb_streams; ++i)
            if (static_cast<int>(i) != video.index && static_cast<int>(i) != sound.index)
                context->streams[i]->discard = AVDISCARD_ALL;
        const std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
        int read = 0;
        while ((read = av_read_frame(context.get(), packet.get())) >= 0) {
            Track *track = packet->stream_index == video.index ? &video : packet->stream_index == sound.index ? &sound : nullptr;
            if (track && packet->size > 0) {
                // Each packet's bytes must lie in one piece at a known file offset so that chunk
                // reads can go straight to the file.
                const std::optional<uint64_t> offset = matroskaDataOffset(reader->fd_, *packet);
                if (!offset) {
                    av_packet_unref(packet.get());
                    return {nullptr, QCoreApplication::translate("LibavContainerReader",
                                                                 "The %1 file stores its frames in laced or compressed blocks, which Morvik does not read.").arg(container)};
                }
                track->chunks.push_back({*offset, static_cast<uint32_t>(packet->size)});
            }
            av_packet_unref(packet.get());
        }
        // Any stop other than a clean end of file, a read error for one, counts as the file being
        // cut short.
        cutShort = read != AVERROR_EOF;
        // The segment's duration says how many frames there were meant to be: a file whose
        // last cluster is cut short holds fewer (one more is the rounding of 29.97 frames a second).
        const AVStream &stream = *context->streams[video.index];
        if (context->duration > 0 && stream.avg_frame_rate.num > 0) {
            // The duration is in microseconds; rescaling to units of one frame's length counts
            // frames. Example: 10 s at 25/1 gives 250.
            promised = static_cast<uint64_t>(av_rescale_q(context->duration, AV_TIME_BASE_Q, av_inv_q(stream.avg_frame_rate)));
            cutShort = cutShort || promised > video.chunks.size() + 1;
        }
    }

    // A chunk that runs past the end of the file is no chunk: a file cut short ends there.
    for (Track *track : {&video, &sound}) {
        // Removes the first chunk that runs past the file's end and every chunk after it.
        const auto past = std::ranges::find_if(track->chunks, [&](const Chunk &c) { return c.offset + c.size > file.size; });
        if (past != track->chunks.end()) {
            // The count before trimming is a lower bound on the frames the file was meant to hold.
            if (track == &video)
                promised = std::max<uint64_t>(promised, track->chunks.size());
            cutShort = true;
            track->chunks.erase(past, track->chunks.end());
        }
    }
    if (video.chunks.empty())
        return {nullptr, QCoreApplication::translate("LibavContainerReader",
                                                     "The %1 file holds no whole DV frame.").arg(container)};

    // The first frame says the system, and whether it is DV of 25 Mbit/s at all.
    const Chunk first = video.chunks.front();
    // The whole first frame is read, so both its header and its size can be checked against the
    // profile.
    std::vector<uint8_t> frame(first.size);
    if (readFileAt(reader->fd_, first.offset, frame) != frame.size())
        return {nullptr, QCoreApplication::translate("LibavContainerReader",
                                                     "The first frame of the %1 file cannot be read.").arg(container)};
    const RawDvHead head = readRawDvHead(frame, frame.size());
    // The raw DV reader's sentence names "The file"; it is reworded to name the video inside the
    // container.
    if (!head.profile)
        return {nullptr, QString(head.error).replace(QStringLiteral("The file"), QStringLiteral("The video of the %1 file").arg(container))};
    // Only frames of exactly the profile's size are accepted.
    if (first.size != head.profile->frameSize)
        return {nullptr, QCoreApplication::translate("LibavContainerReader",
                                                     "The video of the %1 file is no DV of 25 Mbit/s: its frames have %2 bytes.").arg(container).arg(first.size)};
    reader->profile_ = head.profile;
    const DvProfile &profile = *head.profile;
    // A frame of another size is damage: the frames end before it.
    const auto odd = std::ranges::find_if(video.chunks, [&](const Chunk &c) { return c.size != profile.frameSize; });
    if (odd != video.chunks.end()) {
        promised = std::max<uint64_t>(promised, video.chunks.size());
        cutShort = true;
        video.chunks.erase(odd, video.chunks.end());
    }
    // promised is used only when it exceeds the frames left. Otherwise the file is said to have
    // been meant to hold one frame more than it has.
    if (cutShort && promised > video.chunks.size())
        reader->promisedFrames_ = promised;
    else if (cutShort)
        reader->promisedFrames_ = video.chunks.size() + 1;

    // An AVI video stream header is built so the track can be handled like an AVI DV stream.
    // scale/rate is the frame duration and length the frame count, capped to 32 bits.
    AviStream dv;
    dv.header.type = avi::kVids;
    dv.header.handler = avi::kDvsd;
    dv.header.scale = static_cast<uint32_t>(profile.frameRate.den);
    dv.header.rate = static_cast<uint32_t>(profile.frameRate.num);
    dv.header.length = static_cast<uint32_t>(std::min<size_t>(video.chunks.size(), UINT32_MAX));
    dv.header.suggestedBufferSize = static_cast<uint32_t>(profile.frameSize);
    dv.header.frameRight = static_cast<int16_t>(profile.width);
    dv.header.frameBottom = static_cast<int16_t>(profile.height);
    avi::BitmapInfoHeader bitmap;
    bitmap.width = profile.width;
    bitmap.height = profile.height;
    bitmap.bitCount = kBitmapBits;
    bitmap.compression = avi::kDvsd;
    bitmap.sizeImage = static_cast<uint32_t>(profile.frameSize);
    dv.bitmap = bitmap;
    dv.format.resize(avi::BitmapInfoHeader::kSize);
    avi::writeBitmapInfoHeader(bitmap, dv.format);
    // The DV info block follows the bitmap header only when the frame yields one; formatSize
    // covers whichever was written.
    if (const std::optional<DvInfo> info = dvInfoFromFrame(frame)) {
        dv.dvInfo = info;
        dv.format.resize(avi::BitmapInfoHeader::kSize + DvInfo::kSize);
        writeDvInfo(*info, MutableByteSpan(dv.format).subspan(avi::BitmapInfoHeader::kSize));
    }
    dv.formatSize = static_cast<uint32_t>(dv.format.size());
    avi::writeStreamHeader(dv.header, dv.rawHeader);
    dv.headerBytes = dv.rawHeader.size();
    reader->streams_.push_back(std::move(dv));
    reader->chunks_.push_back(std::move(video.chunks));

    // A sound track with no chunks is left out, so stream 1 exists only when there is sound to
    // read.
    if (sound.index >= 0 && !sound.chunks.empty()) {
        const AVCodecParameters &parameters = *context->streams[sound.index]->codecpar;
        avi::WaveFormat wave;
        wave.channels = static_cast<uint16_t>(parameters.ch_layout.nb_channels);
        wave.samplesPerSec = static_cast<uint32_t>(parameters.sample_rate);
        wave.bitsPerSample = kPcmBits;
        // A block is one 16-bit sample of every channel: stereo gives 4 bytes, and at 48000 Hz
        // that makes 192000 bytes a second.
        wave.blockAlign = static_cast<uint16_t>(wave.channels * kPcmBits / 8);
        wave.avgBytesPerSec = wave.samplesPerSec * wave.blockAlign;
        AviStream pcm;
        pcm.header.type = avi::kAuds;
        // For PCM, scale is the block and rate is bytes per second, so rate/scale is samples per
        // second.
        pcm.header.scale = wave.blockAlign;
        pcm.header.rate = wave.avgBytesPerSec;
        pcm.header.sampleSize = wave.blockAlign;
        uint64_t bytes = 0;
        uint32_t largest = 0;
        for (const Chunk &c : sound.chunks) {
            bytes += c.size;
            largest = std::max(largest, c.size);
        }
        // Length counts sample frames, not bytes.
        pcm.header.length = static_cast<uint32_t>(std::min<uint64_t>(bytes / wave.blockAlign, UINT32_MAX));
        pcm.header.suggestedBufferSize = largest;
        pcm.wave = wave;
        pcm.format.resize(avi::WaveFormat::kSize);
        avi::writeWaveFormat(wave, pcm.format);
        pcm.formatSize = static_cast<uint32_t>(pcm.format.size());
        avi::writeStreamHeader(pcm.header, pcm.rawHeader);
        pcm.headerBytes = pcm.rawHeader.size();
        reader->streams_.push_back(std::move(pcm));
        reader->chunks_.push_back(std::move(sound.chunks));
    }
    // Largest chunk of each stream, cached for maxChunkSize in the same order as chunks_.
    for (const std::vector<Chunk> &chunks : reader->chunks_) {
        uint32_t largest = 0;
        for (const Chunk &c : chunks)
            largest = std::max(largest, c.size);
        reader->largest_.push_back(largest);
    }
    return {std::move(reader), {}};
}

LibavContainerReader::LibavContainerReader(ContainerKind kind, int fd, uint64_t fileSize)
    : kind_(kind), fd_(fd), fileSize_(fileSize)
{
}

// fd_ is owned from construction and is closed only here.
LibavContainerReader::~LibavContainerReader() { ::close(fd_); }

// Only the video stream of a cut-short file has a promised count.
std::optional<uint64_t> LibavContainerReader::promisedFrames(int stream) const
{
    return stream == kVideo ? promisedFrames_ : std::nullopt;
}

size_t LibavContainerReader::chunkCount(int stream) const
{
    // A stream out of range has no chunks, which makes chunkSize and both reads refuse it.
    return stream >= 0 && static_cast<size_t>(stream) < chunks_.size() ? chunks_[static_cast<size_t>(stream)].size() : 0;
}

std::optional<uint32_t> LibavContainerReader::chunkSize(int stream, size_t n) const
{
    if (n >= chunkCount(stream))
        return std::nullopt;
    return chunks_[static_cast<size_t>(stream)][n].size;
}

uint32_t LibavContainerReader::maxChunkSize(int stream) const
{
    return stream >= 0 && static_cast<size_t>(stream) < largest_.size() ? largest_[static_cast<size_t>(stream)] : 0;
}

int64_t LibavContainerReader::streamDuration(int stream) const
{
    // Frame count in units of den/num seconds, converted to 100 ns units by ticksTo100ns.
    if (stream == kVideo)
        return ticksTo100ns(chunkCount(kVideo), static_cast<uint32_t>(profile_->frameRate.den),
                            static_cast<uint32_t>(profile_->frameRate.num));
    if (stream != kSound || chunkCount(kSound) == 0)
        return 0;
    uint64_t bytes = 0;
    for (const Chunk &c : chunks_[kSound])
        bytes += c.size;
    const avi::WaveFormat &wave = *streams_[kSound].wave;
    // Total bytes in units of one byte per avgBytesPerSec, that is, seconds of sound.
    return ticksTo100ns(bytes, 1, wave.avgBytesPerSec);
}

// Reads the whole chunk or fails; the buffer must be able to hold it.
ChunkRead LibavContainerReader::readChunk(int stream, size_t n, MutableByteSpan buffer) const
{
    const std::optional<uint32_t> size = chunkSize(stream, n);
    if (!size)
        return {false, 0, QCoreApplication::translate("LibavContainerReader", "Chunk %1 is past the end of its track.").arg(n)};
    if (buffer.size() < *size)
        return {false, 0, QCoreApplication::translate("LibavContainerReader", "The buffer is too small for chunk %1.").arg(n)};
    return readChunkBytes(stream, n, 0, buffer, *size);
}

ChunkRead LibavContainerReader::readChunkPart(int stream, size_t n, size_t from, MutableByteSpan buffer) const
{
    const std::optional<uint32_t> size = chunkSize(stream, n);
    if (!size)
        return {false, 0, QCoreApplication::translate("LibavContainerReader", "Chunk %1 is past the end of its track.").arg(n)};
    // from is clamped to the chunk's size, so a start at or past the end reads nothing and
    // succeeds with length 0. The length read is the smaller of the buffer and what remains of the
    // chunk.
    from = std::min<size_t>(from, *size);
    return readChunkBytes(stream, n, from, buffer, std::min<size_t>(buffer.size(), *size - from));
}

// Shared by both reads, which have already checked stream and n through chunkSize. Big-endian
// sound is swapped pair by pair, starting at an even place in the chunk. A part that starts at an
// odd byte leaves its first byte alone, and a lone last byte is left too. Example: from 3, length
// 6 swaps buffer[1] with [2] and [3] with [4].
ChunkRead LibavContainerReader::readChunkBytes(int stream, size_t n, size_t from, MutableByteSpan buffer,
                                               size_t length) const
{
    const Chunk &chunk = chunks_[static_cast<size_t>(stream)][n];
    int error = 0;
    const size_t got = readFileAt(fd_, chunk.offset + from, buffer.first(length), &error);
    if (error != 0)
        return {false, 0, QCoreApplication::translate("LibavContainerReader",
                                                      "Chunk %1 cannot be read: %2").arg(n).arg(QString::fromLocal8Bit(strerror(error)))};
    // A short read means the file ends inside the chunk; the bytes that were read are still
    // reported.
    if (got != length)
        return {false, got, QCoreApplication::translate("LibavContainerReader",
                                                        "The %1 file ends inside chunk %2.").arg(containerName(kind_)).arg(n), true};
    // Samples are byte pairs from the chunk's start.
    if (stream == kSound && bigEndianSound_)
        for (size_t i = from % 2; i + 1 < length; i += 2)
            std::swap(buffer[i], buffer[i + 1]);
    return {true, length, {}};
}
