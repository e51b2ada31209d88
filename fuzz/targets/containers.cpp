// The hand-over of QuickTime and Matroska samples: the input as a file of its own (which
// reaches libavformat when it begins like one), then two frames made from it, with a
// block of PCM beside each, written by libavformat into a QuickTime and a Matroska file
// whose bytes the input then overwrites from a place it chooses (its index, a frame's
// size, a block's header). Each file is opened by content, described and read chunk by chunk.
#include "media/containers/videofileopen.h"
#include "support/fuzzinput.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace {

constexpr uint32_t kMaxChunkRead = 1 << 20;
constexpr int kFrames = 2;
constexpr int kSoundBytes = 7680;  // a PAL frame's 48 kHz stereo

void openAndRead(const QString &path)
{
    const ContainerOpenResult opened = openVideoFile(path);
    if (!opened.reader)
        return;
    const ContainerReader &reader = *opened.reader;
    reader.damaged();
    for (int stream = 0; stream < static_cast<int>(reader.streams().size()); ++stream) {
        reader.promisedFrames(stream);
        reader.streamDuration(stream);
        std::vector<uint8_t> buffer;
        for (size_t n = 0; n <= reader.chunkCount(stream); ++n) {
            buffer.resize(std::min(reader.chunkSize(stream, n).value_or(0), kMaxChunkRead));
            reader.readChunk(stream, n, buffer);
        }
    }
}

// The frame, twice, and PCM beside it, in the container libavformat names.
bool writeContainer(const QString &path, const char *format, const std::vector<uint8_t> &frame)
{
    AVFormatContext *context = nullptr;
    if (avformat_alloc_output_context2(&context, nullptr, format, path.toUtf8().constData()) < 0)
        return false;
    const bool pal = frame.size() == 144'000;
    AVStream *video = avformat_new_stream(context, nullptr);
    video->codecpar->codec_type = AVMEDIA_TYPE_VIDEO;
    video->codecpar->codec_id = AV_CODEC_ID_DVVIDEO;
    video->codecpar->width = 720;
    video->codecpar->height = pal ? 576 : 480;
    video->time_base = pal ? AVRational{1, 25} : AVRational{1001, 30000};
    AVStream *sound = avformat_new_stream(context, nullptr);
    sound->codecpar->codec_type = AVMEDIA_TYPE_AUDIO;
    sound->codecpar->codec_id = AV_CODEC_ID_PCM_S16LE;
    sound->codecpar->sample_rate = 48000;
    av_channel_layout_default(&sound->codecpar->ch_layout, 2);
    sound->time_base = AVRational{1, 48000};
    bool written = avio_open(&context->pb, path.toUtf8().constData(), AVIO_FLAG_WRITE) >= 0
                   && avformat_write_header(context, nullptr) >= 0;
    std::vector<uint8_t> pcm(kSoundBytes, 0);
    for (int n = 0; written && n < kFrames; ++n) {
        AVPacket *packet = av_packet_alloc();
        av_new_packet(packet, static_cast<int>(frame.size()));
        std::copy(frame.begin(), frame.end(), packet->data);
        packet->stream_index = 0;
        packet->pts = packet->dts = av_rescale_q(n, pal ? AVRational{1, 25} : AVRational{1001, 30000}, video->time_base);
        packet->duration = av_rescale_q(1, pal ? AVRational{1, 25} : AVRational{1001, 30000}, video->time_base);
        written = av_interleaved_write_frame(context, packet) >= 0;
        av_new_packet(packet, kSoundBytes);
        std::copy(pcm.begin(), pcm.end(), packet->data);
        packet->stream_index = 1;
        packet->pts = packet->dts = av_rescale_q(n * kSoundBytes / 4, AVRational{1, 48000}, sound->time_base);
        packet->duration = av_rescale_q(kSoundBytes / 4, AVRational{1, 48000}, sound->time_base);
        written = written && av_interleaved_write_frame(context, packet) >= 0;
        av_packet_free(&packet);
    }
    written = written && av_write_trailer(context) >= 0;
    avio_closep(&context->pb);
    avformat_free_context(context);
    return written;
}

// The input's first four bytes choose where in the file the rest of it lands.
void overwrite(const QString &path, const uint8_t *data, size_t size)
{
    QFile file(path);
    if (size < 4 || !file.open(QIODevice::ReadWrite) || file.size() == 0)
        return;
    const uint32_t place = (uint32_t{data[0]} << 24 | uint32_t{data[1]} << 16 | uint32_t{data[2]} << 8 | data[3]) % static_cast<uint32_t>(file.size());
    file.seek(place);
    file.write(reinterpret_cast<const char *>(data + 4), static_cast<qint64>(std::min<size_t>(size - 4, 4096)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    av_log_set_level(AV_LOG_QUIET);
    {
        const fuzz::InputFile file(data, size);
        openAndRead(file.path());
    }
    const std::vector<uint8_t> frame = fuzz::dvFrameFromInput(data, size);
    const QTemporaryDir dir;
    for (const char *format : {"mov", "matroska"}) {
        const QString path = dir.filePath(QString::fromLatin1(format));
        if (!writeContainer(path, format, frame))
            continue;
        overwrite(path, data, size);
        openAndRead(path);
    }
    return 0;
}
