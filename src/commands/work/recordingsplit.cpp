/*
 * Splits a video into one file per piece: the scenes of its scene file when the preferences ask
 * for that and some exist, else the recordings read from its frames. recordingPieces finds the
 * pieces and their start dates, recordingPieceName names each from the recording template, and
 * splitInRecordings writes them in order as a lossless frame copy or an mp4/mkv export with
 * chapters, reporting progress through FileProgress and giving each file its recording's date.
 */
#include "commands/work/recordingsplit.h"

#include "commands/engine/commandengine.h"
#include "commands/table/commandtable.h"
#include "commands/table/destinations.h"
#include "commands/work/filework.h"
#include "files/item/videoitem.h"
#include "files/tape/recordingcatalogue.h"
#include "files/tape/framereport.h"
#include "files/tape/recordingcopy.h"
#include "media/share/shareexport.h"
#include "scenes/scenelist.h"
#include "scenes/scnfile.h"
#include "scenes/sharechapters.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace {

// Scene end frames are exclusive and piece ends inclusive: a scene 100–250 becomes the piece
// 100..249, and a zero datecode leaves the piece undated. A failed read not flagged noScene yields
// no pieces, so the caller falls back to the recordings.
std::vector<RecordingPiece> scenePieces(const QString &videoPath)
{
    SceneList scenes;
    const ScnReadResult read = readScnFile(scnFilePath(videoPath), scenes);
    if (!read && !read.noScene)
        return {};
    dropEmptyScenes(scenes);
    std::vector<RecordingPiece> pieces;
    for (const SceneEntry &entry : scenes) {
        const Scene &scene = *entry.scene;
        pieces.push_back({scene.beginFrame, scene.endFrame - 1LL,
                          scene.datecode != 0 ? std::optional<DateTime>(scene.datecode) : std::nullopt, scene.title});
    }
    return pieces;
}

// A scene file need not hold its scenes' dates: each piece without one takes that of its
// first dated frame.
std::optional<QString> datedFromFrames(const QString &videoPath, std::vector<RecordingPiece> &pieces)
{
    // Nothing is read when every piece already has a date; otherwise the result is
    // readFrameRecords' own, which the caller treats as an error text.
    if (std::ranges::all_of(pieces, [](const RecordingPiece &piece) { return piece.start.has_value(); }))
        return std::nullopt;
    return readFrameRecords(
        videoPath,
        [&pieces](const FrameRecord &frame) {
            // Frames without a datecode are skipped; a piece keeps the first date reported inside
            // its range, and later ones no longer change it.
            if (!frame.datecode)
                return;
            for (RecordingPiece &piece : pieces)
                if (!piece.start && frame.frame >= piece.first && frame.frame <= piece.last)
                    piece.start = frame.datecode;
        },
        nullptr, nullptr, FrameDetail::kDatesAndFormat);
}

// The scenes of the video's scene file that lie in the piece, as its own chapters
// counted from its first frame; none without a scene file (one chapter, the piece).
std::vector<ShareChapter> chaptersOfPiece(const QString &videoPath, const RecordingPiece &piece)
{
    // A titled piece (from a scene) is one chapter at its start. Otherwise chapters are rebased:
    // in the piece 1000..1999 a chapter at frame 1250 starts at 250.
    if (!piece.title.isEmpty())
        return {{0, piece.title}};
    std::vector<ShareChapter> chapters;
    for (const ShareChapter &chapter : shareChaptersOf(videoPath))
        if (chapter.beginFrame >= piece.first && chapter.beginFrame <= piece.last)
            chapters.push_back({chapter.beginFrame - piece.first, chapter.title});
    return chapters;
}

// The progress of the whole file, reported once per percent: each report waits for the
// user interface.
class FileProgress {
public:
    // total is at least 1, so set never divides by zero; the range is cast to int, capped at
    // INT32_MAX. The destructor ends the progress, also when the split throws.
    FileProgress(CommandEngine &ce, int64_t total) : ce_(ce), total_(std::max<int64_t>(total, 1))
    {
        ce_.startProgress(static_cast<int>(std::min<int64_t>(total_, INT32_MAX)));
    }
    ~FileProgress() { ce_.endProgress(); }

    void set(int64_t done)
    {
        done = std::clamp<int64_t>(done, 0, total_);
        const int64_t percent = done * 100 / total_;
        // Only a change of percent reaches the engine: with 5000 frames, done 49 is still 0% and
        // is dropped, done 50 is 1% and is sent.
        if (percent == percent_)
            return;
        percent_ = percent;
        ce_.setProgress(static_cast<int>(std::min<int64_t>(done, INT32_MAX)));
    }

private:
    CommandEngine &ce_;
    int64_t total_;
    int64_t percent_ = 0;
};

}  // namespace

std::optional<QString> recordingPieces(const QString &videoPath, bool byScn, std::vector<RecordingPiece> &pieces)
{
    // Scene pieces are kept only when there are some; otherwise the recordings are read into the
    // emptied list, each piece untitled.
    pieces.clear();
    if (byScn) {
        pieces = scenePieces(videoPath);
        if (!pieces.empty())
            return datedFromFrames(videoPath, pieces);
    }
    return readRecordings(videoPath, [&pieces](const Recording &recording) {
        pieces.push_back({recording.firstFrame, recording.lastFrame, recording.start, QString()});
    });
}

QString recordingPieceName(const QString &folder, const NameValues &video, const RecordingPiece &piece, int number,
                           double timeDifference, const QString &nameTemplate, const QString &dateFormat,
                           const QString &extension)
{
    QString name;
    // Only a dated piece uses the template, with the video's time difference added; an undated
    // piece, or a name that trims to nothing, becomes bare plus number, e.g. "clip_3" for the
    // third piece.
    if (piece.start) {
        NameValues values = video;
        values.datecode = *piece.start + timeDifference;
        name = expandTemplateName(nameTemplate, dateFormat, values).trimmed();
    }
    if (name.isEmpty())
        name = QStringLiteral("%1_%2").arg(video.bare).arg(number);
    return folder + name + extension;
}

namespace recordingsplit {

void splitInRecordings(CommandTable &table, ListItem *item, const QString &, const QStringList &params,
                       CommandEngine &ce, int)
{
    const VideoItem *video = dynamic_cast<const VideoItem *>(item);
    if (!video)
        return;
    const Preferences preferences = table.preferences();
    // Blank means lossless; any other text must name a container, or the command throws before
    // anything is written.
    const QString value = params.value(0).trimmed();
    // No value: the frames as they are; else the container of the export for sharing.
    const bool shared = !value.isEmpty();
    const std::optional<ShareContainer> chosen = shareContainerFromText(value);
    if (shared && !chosen)
        throw std::runtime_error(
            QCoreApplication::translate("RecordingSplit",
                                        "\"%1\" names no container to split into: give mp4 or mkv, or nothing to "
                                        "keep the frames as they are.")
                .arg(value)
                .toStdString());

    std::vector<RecordingPiece> pieces;
    if (const std::optional<QString> unreadable = recordingPieces(video->path, preferences.splitByScn, pieces))
        throw std::runtime_error(unreadable->toStdString());

    const ShareContainer container = chosen.value_or(ShareContainer::kMp4);
    const QString extension = shared ? shareExtension(container) : losslessExtension(video->path);
    // All pieces go to one folder, that of the destination makeDestination gives for the whole
    // video, with "/" appended for recordingPieceName.
    const QString folder =
        QFileInfo(makeDestination(video->path, extension, preferences.saveInSameFolder, preferences.folderWhereToSave))
            .absolutePath() + u'/';
    const NameValues names = filework::nameValuesOf(*video);

    // total counts every frame of every piece, so the bar covers the whole file, not one piece.
    int64_t total = 0;
    for (const RecordingPiece &piece : pieces)
        total += piece.last - piece.first + 1;
    FileProgress progress(ce, total);
    int64_t before = 0;
    for (size_t i = 0; i < pieces.size() && !ce.isAborted(); ++i) {
        const RecordingPiece &piece = pieces[i];
        const int number = static_cast<int>(i + 1);
        const int64_t frames = piece.last - piece.first + 1;
        // freeName runs after the earlier pieces are written, so two pieces that expand to the
        // same name become "name" and "name_1".
        const QString destination =
            freeName(recordingPieceName(folder, names, piece, number, video->displayTimeDifference,
                                        preferences.templateRecording, preferences.formatRecording, extension));
        ce.commandMessage(QCoreApplication::translate("RecordingSplit", "Splitting %1: recording %2 of %3, %4")
                              .arg(video->name)
                              .arg(number)
                              .arg(pieces.size())
                              .arg(QFileInfo(destination).fileName()));
        const auto aborted = [&ce] { return ce.isAborted(); };
        bool done = false;
        QString failure;
        if (shared) {
            ShareOptions options = shareOptionsFromPreferences(preferences, container);
            options.frames = ShareOptions::FrameRange{piece.first, frames};
            options.chapters = chaptersOfPiece(video->path, piece);
            int64_t units = 1;
            ShareMonitor monitor;
            // The export reports its own units, scaled here to frames: with 1500 frames and 300
            // units, 100 units done adds 500 to the frames before this piece. units stays at least
            // 1, also when start is never called.
            monitor.start = [&units](int64_t all) { units = std::max<int64_t>(all, 1); };
            monitor.progress = [&](int64_t unitsDone) { progress.set(before + unitsDone * frames / units); };
            monitor.aborted = aborted;
            const ShareResult result = exportForSharing(video->path, destination, options, monitor);
            done = result.outcome == ShareResult::Outcome::kDone;
            failure = result.outcome == ShareResult::Outcome::kFailed ? result.error : QString();
        } else {
            RecordingCopyMonitor monitor;
            monitor.progress = [&](int64_t framesDone) { progress.set(before + framesDone); };
            monitor.aborted = aborted;
            const RecordingCopyResult result = copyRecordingFrames(video->path, piece.first, piece.last, destination, monitor);
            done = result.outcome == RecordingCopyResult::Outcome::kDone;
            failure = result.outcome == RecordingCopyResult::Outcome::kFailed ? result.error : QString();
        }
        // A failure throws at once, leaving the pieces already written in place; a piece that
        // neither failed nor finished stops the loop without an error.
        if (!failure.isEmpty())
            throw std::runtime_error(failure.toStdString());
        if (!done)
            break;
        // File managers and photo libraries sort by the file's own date: it is the recording's.
        if (piece.start)
            setFileDates(destination, *piece.start + video->displayTimeDifference);
        // The list takes the DV pieces in; a shared one is for other programs, and the window says where it went.
        if (shared)
            ce.noteWritten(destination);
        else
            ce.updateAdd(destination);
        // before advances only after a finished piece, so the next piece's reports start where
        // this one ended.
        before += frames;
        progress.set(before);
    }
}

}  // namespace recordingsplit
