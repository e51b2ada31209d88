/*
 * Writes an export's container through libavformat in a fixed order. create allocates the output
 * context for the format. The add calls describe the streams, chapters and date while nothing is
 * on disk. start opens the file and writes the header, the write calls interleave packets, and
 * finish writes the trailer and closes the file. The video encoder's time base, kept by addVideo,
 * is the frame unit that subtitles and chapters are counted in, so addVideo must come before them.
 * open_ and started_ record how far the file got.
 */
#include "media/share/sharemuxer.h"

#include "base/localtime.h"
#include "media/share/mp4trackflags.h"
#include "media/share/sharefailure.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

#include <QCoreApplication>
#include <QFile>

#include <cstdlib>
#include <cstring>

namespace {

// The text sample entry of a 3GPP timed-text track (TS 26.245), after the fields
// libavformat writes itself: no display flags, centred at the bottom, no background,
// the default text box, white 16-point text in the one font of the font table, as
// FFmpeg's own timed-text encoder describes its default style.
const uint8_t kTimedTextEntry[] = {
    0, 0, 0, 0,                                       // display flags
    1,                                                // horizontal justification: centre
    0xFF,                                             // vertical justification: bottom
    0, 0, 0, 0,                                       // background colour, transparent
    0, 0, 0, 0, 0, 0, 0, 0,                           // text box: the track's
    0, 0, 0, 0, 0, 1, 0, 16, 0xFF, 0xFF, 0xFF, 0xFF,  // style: font 1, plain, 16, white
    0, 0, 0, 18, 'f', 't', 'a', 'b', 0, 1, 0, 1, 5,   // font table: one font, id 1
    'A', 'r', 'i', 'a', 'l',
};

QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}

}  // namespace

// Closes the file only when start opened it and finish has not closed it. avformat_free_context
// accepts null, so a muxer whose create failed still destructs.
ShareMuxer::~ShareMuxer()
{
    if (context_ && open_)
        avio_closep(&context_->pb);
    avformat_free_context(context_);
}

std::optional<QString> ShareMuxer::create(const QString &path, ShareContainer container)
{
    container_ = container;
    path_ = path;
    const char *format = container == ShareContainer::kMatroska ? "matroska" : "mp4";
    // The path only names the context here; the file itself is opened in start.
    const int rc = avformat_alloc_output_context2(&context_, nullptr, format, QFile::encodeName(path).constData());
    // A negative code is the library's own; a null context without one is reported as out of
    // memory.
    if (rc < 0 || !context_)
        return shareFailure(QCoreApplication::translate("ShareMuxer", "The %1 writer is not available in the media libraries")
                                .arg(container == ShareContainer::kMatroska ? QStringLiteral("Matroska")
                                                                             : QStringLiteral("MP4")),
                            rc < 0 ? rc : AVERROR(ENOMEM));
    return std::nullopt;
}

bool ShareMuxer::needsGlobalHeader() const
{
    // False until create has succeeded.
    return context_ && (context_->oformat->flags & AVFMT_GLOBALHEADER);
}

std::optional<QString> ShareMuxer::addVideo(const AVCodecContext &encoder)
{
    video_ = avformat_new_stream(context_, nullptr);
    if (!video_)
        return QCoreApplication::translate("ShareMuxer", "Out of memory while preparing the export.");
    if (const int rc = avcodec_parameters_from_context(video_->codecpar, &encoder); rc < 0)
        return shareFailure(QCoreApplication::translate("ShareMuxer", "The video stream could not be described"), rc);
    // The time base is a request that avformat_write_header may replace. That is why write
    // rescales each packet into the stream's time base when it is written.
    video_->time_base = encoder.time_base;
    video_->avg_frame_rate = encoder.framerate;
    video_->sample_aspect_ratio = encoder.sample_aspect_ratio;
    video_->disposition = AV_DISPOSITION_DEFAULT;
    // Kept as the unit of frames for subtitles and chapters; until addVideo runs, the defaults
    // give 1/25.
    frameNum_ = encoder.time_base.num;
    frameDen_ = encoder.time_base.den;
    return std::nullopt;
}

std::optional<QString> ShareMuxer::addAudio(const AVCodecContext &encoder, const QString &title)
{
    AVStream *audio = avformat_new_stream(context_, nullptr);
    if (!audio)
        return QCoreApplication::translate("ShareMuxer", "Out of memory while preparing the export.");
    if (const int rc = avcodec_parameters_from_context(audio->codecpar, &encoder); rc < 0)
        return shareFailure(QCoreApplication::translate("ShareMuxer", "The sound stream could not be described"), rc);
    audio->time_base = encoder.time_base;
    // Players start with the first track; the others wait until the viewer picks one.
    audio->disposition = audio_.empty() ? AV_DISPOSITION_DEFAULT : 0;
    // libavformat writes no title of an MP4 track: there the handler's name names it, as
    // MediaInfo and players read it.
    if (!title.isEmpty())
        av_dict_set(&audio->metadata, container_ == ShareContainer::kMp4 ? "handler_name" : "title",
                    utf8(title).constData(), 0);
    // The order of audio_ is the track index that writeAudio takes.
    audio_.push_back(audio);
    return std::nullopt;
}

std::optional<QString> ShareMuxer::addSubtitles()
{
    subtitles_ = avformat_new_stream(context_, nullptr);
    if (!subtitles_)
        return QCoreApplication::translate("ShareMuxer", "Out of memory while preparing the export.");
    AVCodecParameters &parameters = *subtitles_->codecpar;
    // No encoder stands behind this stream, so its parameters are filled in by hand.
    parameters.codec_type = AVMEDIA_TYPE_SUBTITLE;
    if (container_ == ShareContainer::kMp4) {
        parameters.codec_id = AV_CODEC_ID_MOV_TEXT;
        const size_t size = sizeof kTimedTextEntry;
        // libavcodec needs zeroed padding after extradata. The stream's parameters own the buffer
        // and free it with the context.
        parameters.extradata = static_cast<uint8_t *>(av_mallocz(size + AV_INPUT_BUFFER_PADDING_SIZE));
        if (!parameters.extradata)
            return QCoreApplication::translate("ShareMuxer", "Out of memory while preparing the export.");
        std::memcpy(parameters.extradata, kTimedTextEntry, size);
        parameters.extradata_size = static_cast<int>(size);
    } else {
        parameters.codec_id = AV_CODEC_ID_SUBRIP;
    }
    // Subtitle times are frame numbers, as writeSubtitle passes them.
    subtitles_->time_base = {static_cast<int>(frameNum_), static_cast<int>(frameDen_)};
    subtitles_->disposition = 0;  // off until the viewer turns it on
    av_dict_set(&subtitles_->metadata, "title", "Recording date", 0);
    return std::nullopt;
}

void ShareMuxer::setRecordingDate(DateTime local)
{
    // A date that does not convert leaves the file without one.
    const QDateTime when = qDateTimeFromDateTime(local);
    if (!when.isValid())
        return;
    const QDateTime utc = when.toUTC();
    // The "000" after zzz pads milliseconds to microseconds: 14:05:09.250 local at +02:00 is
    // written as "…T12:05:09.250000Z".
    av_dict_set(&context_->metadata, "creation_time",
                utf8(utc.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz000Z"))).constData(), 0);
    // The offset is in seconds, and the sign is taken apart from the magnitude: −16200 gives "-",
    // 270 minutes, hours "04" and rest "30".
    const int offset = when.offsetFromUtc();
    const QString sign = offset < 0 ? QStringLiteral("-") : QStringLiteral("+");
    const int minutes = std::abs(offset) / 60;
    const QString hours = QStringLiteral("%1").arg(minutes / 60, 2, 10, QLatin1Char('0'));
    const QString rest = QStringLiteral("%1").arg(minutes % 60, 2, 10, QLatin1Char('0'));
    const QString wall = when.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    // Apple writes the offset as +hhmm; the Matroska tags take ISO 8601's +hh:mm.
    if (container_ == ShareContainer::kMp4)
        av_dict_set(&context_->metadata, "com.apple.quicktime.creationdate",
                    utf8(wall + sign + hours + rest).constData(), 0);
    else
        av_dict_set(&context_->metadata, "DATE_RECORDED",
                    utf8(wall + sign + hours + QLatin1Char(':') + rest).constData(), 0);
}

void ShareMuxer::addChapter(int64_t begin, int64_t end, const QString &title)
{
    // On an allocation failure the chapter is left out and nothing is reported.
    auto *chapter = static_cast<AVChapter *>(av_mallocz(sizeof(AVChapter)));
    if (!chapter)
        return;
    // If av_realloc_array fails it leaves the old array in place, so the chapters already added
    // stay.
    auto **grown = static_cast<AVChapter **>(
        av_realloc_array(context_->chapters, context_->nb_chapters + 1, sizeof(AVChapter *)));
    if (!grown) {
        av_free(chapter);
        return;
    }
    // Ids count from 1 in the order chapters are added.
    chapter->id = context_->nb_chapters + 1;
    chapter->time_base = {static_cast<int>(frameNum_), static_cast<int>(frameDen_)};
    chapter->start = begin;
    chapter->end = end;
    av_dict_set(&chapter->metadata, "title", utf8(title).constData(), 0);
    // The grown array and the count are stored only once the chapter is complete.
    context_->chapters = grown;
    context_->chapters[context_->nb_chapters++] = chapter;
}

std::optional<QString> ShareMuxer::start()
{
    // Matroska keeps no time below zero: its writer moves every packet later by the AAC
    // encoder's priming (about 21 ms, in its milliseconds). The chapters, written with the
    // header, move with the pictures, so that a chapter's first picture is its scene's.
    if (container_ == ShareContainer::kMatroska && !audio_.empty() && audio_.front()->codecpar->initial_padding > 0) {
        const AVCodecParameters &sound = *audio_.front()->codecpar;
        // The priming in samples becomes milliseconds, rounded: 1024 samples at 48000 Hz is 21.33
        // ms, so 21.
        const int64_t shift = av_rescale_q(sound.initial_padding, {1, sound.sample_rate}, {1, 1000});
        for (unsigned i = 0; i < context_->nb_chapters; ++i) {
            AVChapter &chapter = *context_->chapters[i];
            // The first chapter still opens the file, the priming included.
            chapter.start = i == 0 ? 0 : av_rescale_q(chapter.start, chapter.time_base, {1, 1000}) + shift;
            // A chapter ending at frame 250 at 1/25 ends at 10000 ms + 21 = 10021. The time base
            // becomes milliseconds to match.
            chapter.end = av_rescale_q(chapter.end, chapter.time_base, {1, 1000}) + shift;
            chapter.time_base = {1, 1000};
        }
    }
    // This is the first point at which the path is touched on disk.
    if (const int rc = avio_open(&context_->pb, QFile::encodeName(path_).constData(), AVIO_FLAG_WRITE); rc < 0)
        return shareFailure(QCoreApplication::translate("ShareMuxer", "The new file could not be opened"), rc);
    open_ = true;
    AVDictionary *options = nullptr;
    if (container_ == ShareContainer::kMp4)
        av_dict_set(&options, "movflags", "+faststart+use_metadata_tags", 0);
    const int rc = avformat_write_header(context_, &options);
    // Frees whatever options the writer did not consume.
    av_dict_free(&options);
    if (rc < 0)
        return shareFailure(QCoreApplication::translate("ShareMuxer", "The beginning of the new file could not be written"), rc);
    // finish refuses to run unless this point was reached.
    started_ = true;
    return std::nullopt;
}

std::optional<QString> ShareMuxer::write(AVPacket &packet, AVStream *stream, const AVCodecContext *encoder)
{
    // A null encoder means the packet is already in the stream's time base, as subtitle packets
    // are.
    if (encoder)
        av_packet_rescale_ts(&packet, encoder->time_base, stream->time_base);
    packet.stream_index = stream->index;
    // The interleaving writer takes the packet's data and leaves the packet blank.
    if (const int rc = av_interleaved_write_frame(context_, &packet); rc < 0)
        return shareFailure(QCoreApplication::translate("ShareMuxer", "The new file could not be written"), rc);
    return std::nullopt;
}

std::optional<QString> ShareMuxer::writeVideo(AVPacket &packet, const AVCodecContext &encoder)
{
    return write(packet, video_, &encoder);
}

std::optional<QString> ShareMuxer::writeAudio(AVPacket &packet, const AVCodecContext &encoder, size_t track)
{
    // at() throws for a track that was never added.
    return write(packet, audio_.at(track), &encoder);
}

std::optional<QString> ShareMuxer::writeSubtitle(int64_t begin, int64_t end, const QString &text)
{
    // The cap of 0xFFFF bytes keeps the length within the two bytes of the MP4 prefix.
    QByteArray payload = utf8(text).left(0xFFFF);
    if (container_ == ShareContainer::kMp4) {
        // A timed-text sample: the text's length in two bytes, big-endian, then the text.
        const auto length = static_cast<uint16_t>(payload.size());
        // Prepending the low byte and then the high byte leaves the high byte first: a length of
        // 300 is written as 0x01 0x2C.
        payload.prepend(static_cast<char>(length & 0xFF));
        payload.prepend(static_cast<char>(length >> 8));
    }
    AVPacket *packet = av_packet_alloc();
    if (!packet || av_new_packet(packet, static_cast<int>(payload.size())) < 0) {
        av_packet_free(&packet);
        return QCoreApplication::translate("ShareMuxer", "Out of memory while exporting the subtitles.");
    }
    std::memcpy(packet->data, payload.constData(), static_cast<size_t>(payload.size()));
    const AVRational frames{static_cast<int>(frameNum_), static_cast<int>(frameDen_)};
    // Both bases are frame units unless the writer changed the stream's: begin 50 and end 125 at
    // 1/25 give pts 50 and duration 75, which is 3 s.
    packet->pts = av_rescale_q(begin, frames, subtitles_->time_base);
    packet->dts = packet->pts;
    packet->duration = av_rescale_q(end, frames, subtitles_->time_base) - packet->pts;
    // Each subtitle sample stands on its own.
    packet->flags |= AV_PKT_FLAG_KEY;
    std::optional<QString> failure = write(*packet, subtitles_, nullptr);
    // The packet is freed whether or not the write succeeded.
    av_packet_free(&packet);
    return failure;
}

std::optional<QString> ShareMuxer::finish()
{
    if (!started_)
        return QCoreApplication::translate("ShareMuxer", "The new file was never begun.");
    if (const int rc = av_write_trailer(context_); rc < 0)
        return shareFailure(QCoreApplication::translate("ShareMuxer", "The end of the new file could not be written"), rc);
    // Cleared before closing so that the destructor never closes again, even if closing fails.
    // avio_closep also nulls pb.
    open_ = false;
    if (const int rc = avio_closep(&context_->pb); rc < 0)
        return shareFailure(QCoreApplication::translate("ShareMuxer", "The new file could not be written"), rc);
    // The MP4 file goes to disableMp4SubtitleTracks by path only after it is complete and closed;
    // its failure text becomes finish's.
    if (container_ == ShareContainer::kMp4 && subtitles_)
        return disableMp4SubtitleTracks(path_);
    return std::nullopt;
}
