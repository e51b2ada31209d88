// The container of an export, written with libavformat: MP4 (moov at the front, so a
// player can start before the end has arrived) or Matroska, with the H.264 and AAC
// streams (a second AAC track for the second stereo pair of four-channel sound), a
// subtitle track of the date lines that players leave off until asked (mov_text in
// MP4, SubRip in Matroska), chapters, and the recording date where photo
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
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVPacket;
struct AVStream;

class ShareMuxer {
public:
    ShareMuxer() = default;
    ~ShareMuxer();
    ShareMuxer(const ShareMuxer &) = delete;
    ShareMuxer &operator=(const ShareMuxer &) = delete;

    std::optional<QString> create(const QString &path, ShareContainer container);
    // Whether encoders must keep their stream headers apart (both containers do).
    bool needsGlobalHeader() const;

    // Before Start. The video's frames are what the subtitles and chapters are counted in.
    std::optional<QString> addVideo(const AVCodecContext &encoder);
    // Sound tracks in the order added, the first the default; a title names the track.
    std::optional<QString> addAudio(const AVCodecContext &encoder, const QString &title = {});
    std::optional<QString> addSubtitles();
    // The recording date, as the local time of this machine's zone.
    void setRecordingDate(DateTime local);
    // Frames [begin, end) of the video.
    void addChapter(int64_t begin, int64_t end, const QString &title);

    std::optional<QString> start();
    // Packets in their encoder's time base.
    std::optional<QString> writeVideo(AVPacket &packet, const AVCodecContext &encoder);
    std::optional<QString> writeAudio(AVPacket &packet, const AVCodecContext &encoder, size_t track = 0);
    // A subtitle showing over frames [begin, end).
    std::optional<QString> writeSubtitle(int64_t begin, int64_t end, const QString &text);
    // Writes the end of the file and closes it.
    std::optional<QString> finish();

private:
    std::optional<QString> write(AVPacket &packet, AVStream *stream, const AVCodecContext *encoder);

    AVFormatContext *context_ = nullptr;
    ShareContainer container_ = ShareContainer::kMp4;
    QString path_;
    bool started_ = false;
    bool open_ = false;  // the file is open for writing
    int64_t frameNum_ = 1;
    int64_t frameDen_ = 25;
    AVStream *video_ = nullptr;
    std::vector<AVStream *> audio_;
    AVStream *subtitles_ = nullptr;
};
