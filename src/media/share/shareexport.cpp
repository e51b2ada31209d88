#include "media/share/shareexport.h"

#include "base/fileio/atomicfile.h"
#include "base/datetimeformat.h"
#include "base/jobworker.h"
#include "media/share/shareaudio.h"
#include "media/share/sharemuxer.h"
#include "media/share/sharepictures.h"
#include "media/share/sharescan.h"
#include "media/share/sharesource.h"
#include "media/share/sharevideo.h"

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
constexpr int64_t kEncodeWeight = 10;
// Frames the worker prepares while the run's thread encodes the ones before.
constexpr int64_t kBatchFrames = 8;

// Frames [first, first + count) read, decoded, deinterlaced and scaled on the worker,
// with their sound; `last` also drains the picture stage.
struct Batch {
    int64_t first = 0;
    int64_t count = 0;
    bool last = false;
    std::vector<TSharePictureRef> pictures;
    std::vector<int16_t> sound;                // the frames' stereo samples, one after the other
    std::vector<std::pair<size_t, int>> heard;  // per frame: values in `sound`, and their rate
    std::optional<QString> failure;
};

TShareResult Failed(const QString &error)
{
    return {TShareResult::Outcome::kFailed, error};
}

TShareResult Aborted()
{
    return {TShareResult::Outcome::kAborted, QString()};
}

// libx264 and the muxers report their settings and statistics on the log; the
// program shows only what goes wrong.
void QuietenMediaLog()
{
    if (av_log_get_level() > AV_LOG_ERROR)
        av_log_set_level(AV_LOG_ERROR);
}

}  // namespace

std::vector<TShareChapterSpan> ShareChapters(const std::vector<TShareChapter> &given, const TShareScan &scan,
                                             const QString &dateFormat)
{
    std::vector<TShareChapter> starts;
    if (given.empty()) {
        for (const int64_t begin : scan.recordingStarts)
            starts.push_back({begin, QString()});
    } else {
        for (const TShareChapter &chapter : given)
            if (chapter.beginFrame >= 0 && chapter.beginFrame < scan.frames
                && (starts.empty() || chapter.beginFrame > starts.back().beginFrame))
                starts.push_back(chapter);
        // The first chapter opens the video, whatever frame its scene began at.
        if (starts.empty())
            starts.push_back({0, given.front().title});
        starts.front().beginFrame = 0;
    }
    std::vector<TShareChapterSpan> chapters;
    for (size_t i = 0; i < starts.size(); ++i) {
        TShareChapterSpan chapter{starts[i].beginFrame, i + 1 < starts.size() ? starts[i + 1].beginFrame : scan.frames,
                                  starts[i].title.trimmed()};
        for (int64_t n = chapter.begin; chapter.title.isEmpty() && n < chapter.end; ++n) {
            const TFrameInfo &info = scan.infos[static_cast<size_t>(n)];
            if (info.DatecodeValid)
                chapter.title = FormatDateTime(dateFormat, info.Datecode);
        }
        if (chapter.title.isEmpty())
            chapter.title = QStringLiteral("Scene %1").arg(i + 1);
        chapters.push_back(std::move(chapter));
    }
    return chapters;
}

TShareResult ExportForSharing(const QString &source, const QString &destination, const TShareOptions &options,
                              const TShareMonitor &monitor)
{
    const auto aborted = [&monitor] { return monitor.aborted && monitor.aborted(); };
    const QFileInfo sourceFile(source);
    if (sourceFile.exists() && sourceFile.canonicalFilePath() == QFileInfo(destination).canonicalFilePath())
        return Failed(QStringLiteral("The export would replace its own source, \"%1\".").arg(destination));
    QString error;
    const std::unique_ptr<TShareSource> input = TShareSource::Open(source, &error);
    if (!input)
        return Failed(error);
    const int64_t frames = input->Frames();
    if (monitor.start)
        monitor.start(frames * (kScanWeight + kEncodeWeight));
    const auto progress = [&monitor](int64_t done) {
        if (monitor.progress)
            monitor.progress(done);
    };

    const std::optional<TShareScan> scan = ScanForSharing(
        *input, options.subtitles, [&](int64_t n) { progress((n + 1) * kScanWeight); }, aborted, &error);
    if (!scan)
        return aborted() ? Aborted() : Failed(error);

    QuietenMediaLog();
    // Declared before the writer, so that the writer has closed the file when an
    // unfinished one is removed.
    const std::unique_ptr<AtomicFile> file = AtomicFile::Create(destination, &error);
    if (!file)
        return Failed(error);
    TShareMuxer muxer;
    TSharePictures pictures;
    TShareVideo video;
    TShareAudio audio;
    const bool sound = input->HasPcmStream() || scan->frameSound;
    std::optional<QString> failure = muxer.Create(file->TemporaryPath(), options.container);
    if (!failure)
        failure = pictures.Open({scan->is525, scan->wide, options.squarePixels, options.burnIn});
    if (!failure)
        failure = video.Open(pictures.Picture(), scan->is525, options.quality, options.preset, muxer.NeedsGlobalHeader());
    if (!failure && sound)
        failure = audio.Open(muxer.NeedsGlobalHeader());
    if (!failure)
        failure = muxer.AddVideo(video.Encoder());
    if (!failure && sound)
        failure = muxer.AddAudio(audio.Encoder());
    if (!failure && !scan->cues.empty())
        failure = muxer.AddSubtitles();
    if (failure)
        return Failed(*failure);
    if (scan->firstDatecode)
        muxer.SetRecordingDate(*scan->firstDatecode);
    for (const TShareChapterSpan &chapter : ShareChapters(options.chapters, *scan, options.chapterDateFormat))
        muxer.AddChapter(chapter.begin, chapter.end, chapter.title);
    if (std::optional<QString> started = muxer.Start())
        return Failed(*started);

    // The worker reads and prepares the pictures; this thread encodes and writes them.
    // Declared last, so that it has stopped before what it uses goes.
    Batch batches[2];
    JobWorker<Batch> worker;
    worker.Start([&](Batch &batch) {
        for (int64_t n = batch.first; n < batch.first + batch.count && !batch.failure; ++n) {
            const ByteSpan frame = input->Frame(n);
            batch.failure = pictures.Add(n, frame, scan->infos[static_cast<size_t>(n)], batch.pictures);
            if (sound) {
                const TShareSource::Sound heard = input->SoundOf(n, frame, scan->is525);
                batch.sound.insert(batch.sound.end(), heard.stereo.begin(), heard.stereo.end());
                batch.heard.emplace_back(heard.stereo.size(), heard.rate);
            }
        }
        if (batch.last && !batch.failure)
            batch.failure = pictures.Finish(batch.pictures);
    });
    int64_t next = 0;
    const auto post = [&](Batch &batch) {
        batch.first = next;
        batch.count = std::min(kBatchFrames, frames - next);
        batch.last = next + batch.count >= frames;
        batch.pictures.clear();
        batch.sound.clear();
        batch.heard.clear();
        batch.failure.reset();
        next += batch.count;
        worker.Post(batch);
    };

    const TShareVideo::PacketSink toVideo = [&](AVPacket &packet) { return muxer.WriteVideo(packet, video.Encoder()); };
    const TShareAudio::PacketSink toAudio = [&](AVPacket &packet) { return muxer.WriteAudio(packet, audio.Encoder()); };
    post(batches[0]);
    size_t nextCue = 0;
    for (;;) {
        Batch &batch = *worker.Finish();
        if (!batch.last)
            post(&batch == &batches[0] ? batches[1] : batches[0]);
        if (batch.failure)
            return Failed(*batch.failure);
        if (aborted())
            return Aborted();
        for (; nextCue < scan->cues.size() && scan->cues[nextCue].begin < batch.first + batch.count; ++nextCue) {
            const TShareCue &cue = scan->cues[nextCue];
            if (std::optional<QString> written = muxer.WriteSubtitle(cue.begin, cue.end, cue.text))
                return Failed(*written);
        }
        for (TSharePictureRef &picture : batch.pictures)
            if (std::optional<QString> encoded = video.Encode(*picture, toVideo))
                return Failed(*encoded);
        size_t at = 0;
        for (const auto &[values, rate] : batch.heard) {
            if (std::optional<QString> added = audio.Add(std::span(batch.sound).subspan(at, values), rate, toAudio))
                return Failed(*added);
            at += values;
        }
        progress(frames * kScanWeight + (batch.first + batch.count) * kEncodeWeight);
        if (batch.last)
            break;
    }
    if (std::optional<QString> finished = video.Finish(toVideo))
        return Failed(*finished);
    if (sound) {
        if (std::optional<QString> finished = audio.Finish(toAudio))
            return Failed(*finished);
    }
    if (std::optional<QString> finished = muxer.Finish())
        return Failed(*finished);
    if (!file->Commit())
        return Failed(file->Error());
    return {};
}
