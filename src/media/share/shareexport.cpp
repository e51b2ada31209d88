/*
 * Exports a source video to a shareable file. The source is opened, optionally narrowed to a frame
 * range, and scanned for metadata. Then the muxer, picture stage, H.264 video encoder and one or
 * two AAC stages are set up, and the chapters and recording date are stored before the muxer
 * starts. A worker thread fills batches of eight frames with read pictures and sound. Meanwhile
 * this thread encodes the previous batch and writes subtitles, video and audio packets; two Batch
 * buffers alternate between them. The encoders and muxer are then drained, the atomic file is
 * committed, and its modification time is set to the first datecode.
 */
#include "media/share/shareexport.h"

#include "base/fileio/atomicfile.h"
#include "base/datetimeformat.h"
#include "base/jobworker.h"
#include "base/localtime.h"
#include "media/share/shareaudio.h"
#include "media/share/sharemuxer.h"
#include "media/share/sharepictures.h"
#include "media/share/sharescan.h"
#include "media/share/sharesource.h"
#include "media/share/sharevideo.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/log.h>
}

#include <algorithm>
#include <memory>

namespace {

// Progress units per frame: the scan reads metadata only, the encoding does the work.
constexpr int64_t kScanWeight = 1;
// Total progress is frames × 11 units. For 100 frames, the scan ends at 100 and the export at
// 1100.
constexpr int64_t kEncodeWeight = 10;
// Frames the worker prepares while the run's thread encodes the ones before.
constexpr int64_t kBatchFrames = 8;

// Frames [first, first + count) read, decoded, deinterlaced and scaled on the worker,
// with their sound; `last` also drains the picture stage.
struct Batch {
    int64_t first = 0;
    int64_t count = 0;
    bool last = false;
    std::vector<SharePictureRef> pictures;
    std::vector<int16_t> sound;                // the frames' stereo samples, one after the other
    std::vector<std::pair<size_t, int>> heard;  // per frame: values in `sound`, and their rate
    std::vector<int16_t> secondSound;          // the same of the second stereo pair
    std::vector<std::pair<size_t, int>> secondHeard;
    std::optional<QString> failure;
};

ShareResult failedResult(const QString &error)
{
    return {ShareResult::Outcome::kFailed, error};
}

ShareResult abortedResult()
{
    return {ShareResult::Outcome::kAborted, QString()};
}

// A batch's sound of one track, frame by frame at each frame's rate.
std::optional<QString> addSound(ShareAudio &audio, const std::vector<int16_t> &sound,
                                const std::vector<std::pair<size_t, int>> &heard, const ShareAudio::PacketSink &sink)
{
    // Each frame's span is a separate add at that frame's rate, so a rate change between frames
    // rebuilds the resampler at that exact point.
    size_t at = 0;
    for (const auto &[values, rate] : heard) {
        if (std::optional<QString> added = audio.add(std::span(sound).subspan(at, values), rate, sink))
            return added;
        at += values;
    }
    return std::nullopt;
}

// libx264 and the muxers report their settings and statistics on the log; the
// program shows only what goes wrong.
void quietenMediaLog()
{
    // The level is only lowered to errors, never raised, and it holds for the whole process.
    if (av_log_get_level() > AV_LOG_ERROR)
        av_log_set_level(AV_LOG_ERROR);
}

}  // namespace

std::vector<ShareChapterSpan> shareChapters(const std::vector<ShareChapter> &given, const ShareScan &scan,
                                             const QString &dateFormat)
{
    std::vector<ShareChapter> starts;
    if (given.empty()) {
        for (const int64_t begin : scan.recordingStarts)
            starts.push_back({begin, QString()});
    } else {
        // Kept chapters must lie inside the scanned frames and strictly follow the previous kept
        // one. For example, begins 50, 30, 80 with 100 frames keep 50 and 80. After the first
        // moves to 0, the spans are [0, 80) and [80, 100).
        for (const ShareChapter &chapter : given)
            if (chapter.beginFrame >= 0 && chapter.beginFrame < scan.frames
                && (starts.empty() || chapter.beginFrame > starts.back().beginFrame))
                starts.push_back(chapter);
        // The first chapter opens the video, whatever frame its scene began at.
        if (starts.empty())
            starts.push_back({0, given.front().title});
        starts.front().beginFrame = 0;
    }
    std::vector<ShareChapterSpan> chapters;
    for (size_t i = 0; i < starts.size(); ++i) {
        ShareChapterSpan chapter{starts[i].beginFrame, i + 1 < starts.size() ? starts[i + 1].beginFrame : scan.frames,
                                  starts[i].title.trimmed()};
        // A chapter without a title takes the datecode of its first frame whose datecode is valid.
        for (int64_t n = chapter.begin; chapter.title.isEmpty() && n < chapter.end; ++n) {
            const FrameInfo &info = scan.infos[static_cast<size_t>(n)];
            if (info.datecodeValid)
                chapter.title = formatDateTime(dateFormat, info.datecode);
        }
        if (chapter.title.isEmpty())
            chapter.title = QStringLiteral("Scene %1").arg(i + 1);
        chapters.push_back(std::move(chapter));
    }
    return chapters;
}

ShareResult exportForSharing(const QString &source, const QString &destination, const ShareOptions &options,
                              const ShareMonitor &monitor)
{
    // The export counts as aborted only when the monitor has a callback and it returns true.
    const auto aborted = [&monitor] { return monitor.aborted && monitor.aborted(); };
    const QFileInfo sourceFile(source);
    // A destination that does not exist yet has an empty canonical path, so it never matches here.
    if (sourceFile.exists() && sourceFile.canonicalFilePath() == QFileInfo(destination).canonicalFilePath())
        return failedResult(QCoreApplication::translate("ShareExport",
                                                        "The export would replace its own source, \"%1\".").arg(destination));
    QString error;
    const std::unique_ptr<ShareSource> input = ShareSource::open(source, &error);
    if (!input)
        return failedResult(error);
    // The range is applied before frames() is read, so the count and the progress cover only the
    // kept frames.
    if (options.frames)
        input->keepFrames(options.frames->first, options.frames->count);
    const int64_t frames = input->frames();
    if (frames == 0)
        return failedResult(QCoreApplication::translate("ShareExport", "The frames to export are not in the video."));
    if (monitor.start)
        monitor.start(frames * (kScanWeight + kEncodeWeight));
    const auto progress = [&monitor](int64_t done) {
        if (monitor.progress)
            monitor.progress(done);
    };

    const std::optional<ShareScan> scan = scanForSharing(
        *input, options.subtitles, [&](int64_t n) { progress((n + 1) * kScanWeight); }, aborted, &error);
    // A scan that stopped is reported as aborted when the monitor asks for it, and as failed
    // otherwise.
    if (!scan)
        return aborted() ? abortedResult() : failedResult(error);

    quietenMediaLog();
    // Declared before the writer, so that the writer has closed the file when an
    // unfinished one is removed.
    const std::unique_ptr<AtomicFile> file = AtomicFile::create(destination, &error);
    if (!file)
        return failedResult(error);
    ShareMuxer muxer;
    SharePictures pictures;
    ShareVideo video;
    ShareAudio audio;
    ShareAudio secondAudio;
    const bool sound = input->hasPcmStream() || scan->frameSound;
    // The second pair of four-channel sound (music dubbed on many camcorders) is a track of its own.
    const bool secondPair = sound && scan->secondPair;
    // Each setup step runs only when every earlier one succeeded, and the first failure is
    // returned. Tracks are added as video, first sound (index 0), second sound (index 1), then
    // subtitles.
    std::optional<QString> failure = muxer.create(file->temporaryPath(), options.container);
    if (!failure)
        failure = pictures.open({scan->is525, scan->wide, options.squarePixels, options.burnIn});
    if (!failure)
        failure = video.open(pictures.picture(), scan->is525, options.quality, options.preset, muxer.needsGlobalHeader());
    if (!failure && sound)
        failure = audio.open(muxer.needsGlobalHeader());
    if (!failure && secondPair)
        failure = secondAudio.open(muxer.needsGlobalHeader());
    if (!failure)
        failure = muxer.addVideo(video.encoder());
    if (!failure && sound)
        failure = muxer.addAudio(audio.encoder(), secondPair ? QStringLiteral("First stereo pair") : QString());
    if (!failure && secondPair)
        failure = muxer.addAudio(secondAudio.encoder(), QStringLiteral("Second stereo pair"));
    if (!failure && !scan->cues.empty())
        failure = muxer.addSubtitles();
    if (failure)
        return failedResult(*failure);
    if (scan->firstDatecode)
        muxer.setRecordingDate(*scan->firstDatecode);
    // Chapters and date are given before start(), which begins writing the file.
    for (const ShareChapterSpan &chapter : shareChapters(options.chapters, *scan, options.chapterDateFormat))
        muxer.addChapter(chapter.begin, chapter.end, chapter.title);
    if (std::optional<QString> started = muxer.start())
        return failedResult(*started);

    // The worker reads and prepares the pictures; this thread encodes and writes them.
    // Declared last, so that it has stopped before what it uses goes.
    Batch batches[2];
    // The worker is destroyed first, so it has stopped before the batches, stages and source it
    // uses go away.
    JobWorker<Batch> worker;
    worker.start([&](Batch &batch) {
        // The loop ends at the first failure; the run's thread reports that failure when it takes
        // the batch.
        for (int64_t n = batch.first; n < batch.first + batch.count && !batch.failure; ++n) {
            const ShareSource::Frame read = input->frame(n);
            if (read.failure) {
                batch.failure = read.failure;
                break;
            }
            const ByteSpan frame = read.bytes;
            batch.failure = pictures.add(n, frame, scan->infos[static_cast<size_t>(n)], batch.pictures);
            if (sound && !batch.failure) {
                const ShareSource::Sound heard = input->soundOf(n, frame, scan->is525);
                if (heard.failure) {
                    batch.failure = heard.failure;
                    break;
                }
                batch.sound.insert(batch.sound.end(), heard.stereo.begin(), heard.stereo.end());
                batch.heard.emplace_back(heard.stereo.size(), heard.rate);
            }
            if (secondPair && !batch.failure) {
                const ShareSource::Sound heard = input->secondPairOf(n, frame, scan->is525);
                batch.secondSound.insert(batch.secondSound.end(), heard.stereo.begin(), heard.stereo.end());
                batch.secondHeard.emplace_back(heard.stereo.size(), heard.rate);
            }
        }
        // The last batch also takes the pictures still held by the picture stage, so they are
        // encoded like the others.
        if (batch.last && !batch.failure)
            batch.failure = pictures.finish(batch.pictures);
    });
    int64_t next = 0;
    // Each post clears the buffer and takes the next frames. For example, 20 frames give batches
    // 0–7, 8–15 and 16–19, and the third is marked last.
    const auto post = [&](Batch &batch) {
        batch.first = next;
        batch.count = std::min(kBatchFrames, frames - next);
        batch.last = next + batch.count >= frames;
        batch.pictures.clear();
        batch.sound.clear();
        batch.heard.clear();
        batch.secondSound.clear();
        batch.secondHeard.clear();
        batch.failure.reset();
        next += batch.count;
        worker.post(batch);
    };

    const ShareVideo::PacketSink toVideo = [&](AVPacket &packet) { return muxer.writeVideo(packet, video.encoder()); };
    const ShareAudio::PacketSink toAudio = [&](AVPacket &packet) { return muxer.writeAudio(packet, audio.encoder()); };
    const ShareAudio::PacketSink toSecondAudio = [&](AVPacket &packet) {
        return muxer.writeAudio(packet, secondAudio.encoder(), 1);
    };
    post(batches[0]);
    size_t nextCue = 0;
    for (;;) {
        // The other buffer is posted before this one is encoded, so the worker prepares the next
        // frames during the encoding. The buffer posted is never the one in hand.
        Batch &batch = *worker.finish();
        if (!batch.last)
            post(&batch == &batches[0] ? batches[1] : batches[0]);
        if (batch.failure)
            return failedResult(*batch.failure);
        if (aborted())
            return abortedResult();
        // Cues are taken in their stored order until the first cue that begins at or after this
        // batch's end, so each cue is written before the pictures of later batches.
        for (; nextCue < scan->cues.size() && scan->cues[nextCue].begin < batch.first + batch.count; ++nextCue) {
            const ShareCue &cue = scan->cues[nextCue];
            if (std::optional<QString> written = muxer.writeSubtitle(cue.begin, cue.end, cue.text))
                return failedResult(*written);
        }
        for (SharePictureRef &picture : batch.pictures)
            if (std::optional<QString> encoded = video.encode(*picture, toVideo))
                return failedResult(*encoded);
        if (std::optional<QString> added = addSound(audio, batch.sound, batch.heard, toAudio))
            return failedResult(*added);
        if (std::optional<QString> added = addSound(secondAudio, batch.secondSound, batch.secondHeard, toSecondAudio))
            return failedResult(*added);
        // For example, with 100 frames, after the batch ending at frame 16 progress is 100 + 160 =
        // 260 of 1100.
        progress(frames * kScanWeight + (batch.first + batch.count) * kEncodeWeight);
        if (batch.last)
            break;
    }
    // The video encoder is drained, then the sound encoders, and only then does the muxer finish
    // its file.
    if (std::optional<QString> finished = video.finish(toVideo))
        return failedResult(*finished);
    if (sound) {
        if (std::optional<QString> finished = audio.finish(toAudio))
            return failedResult(*finished);
    }
    if (secondPair) {
        if (std::optional<QString> finished = secondAudio.finish(toSecondAudio))
            return failedResult(*finished);
    }
    if (std::optional<QString> finished = muxer.finish())
        return failedResult(*finished);
    // Nothing reaches the destination until this commit.
    if (!file->commit())
        return failedResult(file->error());
    // File managers and photo libraries sort by the file's own date: it is the recording's.
    // A file system that keeps no such date leaves the export as it is.
    if (scan->firstDatecode) {
        // The date is set after the commit, on the destination itself; if the file cannot be
        // opened or the date cannot be set, the result stays the same.
        QFile written(destination);
        if (written.open(QIODevice::ReadOnly))
            written.setFileTime(qDateTimeFromDateTime(*scan->firstDatecode), QFileDevice::FileModificationTime);
    }
    return {};
}
