// The container of an export, written with libavformat: MP4 (moov at the front, so a
// player can start before the end has arrived) or Matroska, with the H.264 and AAC
// streams, a subtitle track of the date lines that players leave off until asked
// (mov_text in MP4, SubRip in Matroska), chapters, and the recording date where photo
// libraries look for it: MP4 creation_time in UTC and the QuickTime key
// com.apple.quicktime.creationdate with the zone's offset; Matroska DateUTC and the
// tag DATE_RECORDED.
//
// Owned by one export run and used on its thread. It writes the path it is given;
// making that path the user's file is the caller's business.
#pragma once

#include "base/datetime.h"
#include "media/share/shareoptions.h"

#include <QString>

#include <cstdint>
#include <optional>

struct AVCodecContext;
struct AVFormatContext;
struct AVPacket;
struct AVStream;

class TShareMuxer {
public:
    TShareMuxer() = default;
    ~TShareMuxer();
    TShareMuxer(const TShareMuxer &) = delete;
    TShareMuxer &operator=(const TShareMuxer &) = delete;

    std::optional<QString> Create(const QString &path, TShareContainer container);
    // Whether encoders must keep their stream headers apart (both containers do).
    bool NeedsGlobalHeader() const;

    // Before Start. The video's frames are what the subtitles and chapters are counted in.
    std::optional<QString> AddVideo(const AVCodecContext &encoder);
    std::optional<QString> AddAudio(const AVCodecContext &encoder);
    std::optional<QString> AddSubtitles();
    // The recording date, as the local time of this machine's zone.
    void SetRecordingDate(TDateTime local);
    // Frames [begin, end) of the video.
    void AddChapter(int64_t begin, int64_t end, const QString &title);

    std::optional<QString> Start();
    // Packets in their encoder's time base.
    std::optional<QString> WriteVideo(AVPacket &packet, const AVCodecContext &encoder);
    std::optional<QString> WriteAudio(AVPacket &packet, const AVCodecContext &encoder);
    // A subtitle showing over frames [begin, end).
    std::optional<QString> WriteSubtitle(int64_t begin, int64_t end, const QString &text);
    // Writes the end of the file and closes it.
    std::optional<QString> Finish();

private:
    std::optional<QString> Write(AVPacket &packet, AVStream *stream, const AVCodecContext *encoder);

    AVFormatContext *context_ = nullptr;
    TShareContainer container_ = TShareContainer::kMp4;
    QString path_;
    bool started_ = false;
    bool open_ = false;  // the file is open for writing
    int64_t frameNum_ = 1;
    int64_t frameDen_ = 25;
    AVStream *video_ = nullptr;
    AVStream *audio_ = nullptr;
    AVStream *subtitles_ = nullptr;
};
