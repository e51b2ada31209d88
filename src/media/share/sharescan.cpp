/*
 * Reads every frame of a ShareSource once and feeds each whole DV frame to a SceneDetectCore. The
 * detector's scene and subtitle callbacks fill the ShareScan being built with recording starts and
 * subtitle cues. The first whole frame sets the TV system and starts the detector's stream. Chunks
 * that are not whole DV frames copy the previous frame's info under their own number. After the
 * loop, the cue still open is closed at the frame count, 0 is made the first recording start, and
 * the aspect is decided by a majority of whole DV frames.
 */
#include "media/share/sharescan.h"

#include "formats/dv/dvaudio.h"
#include "formats/dv/dvprofile.h"
#include "media/share/sharesource.h"

#include <QCoreApplication>

QString cueText(const QString &line1, const QString &line2)
{
    // An empty first line gives the second alone, which may be empty too; for example ("", "B")
    // gives "B", and ("A", "B") gives "A\nB".
    if (line1.isEmpty())
        return line2;
    return line2.isEmpty() ? line1 : line1 + QLatin1Char('\n') + line2;
}

std::optional<ShareScan> scanForSharing(ShareSource &source, const InlayRecord &subtitleSettings,
                                         const std::function<void(int64_t frame)> &progress,
                                         const std::function<bool()> &aborted, QString *error)
{
    ShareScan scan;
    scan.frames = source.frames();
    scan.infos.reserve(static_cast<size_t>(scan.frames));

    SceneDetectCore detector;
    detector.setInlaySettings(subtitleSettings);
    detector.setSceneCallback([&scan](const FrameInfo &, const FrameInfo &current) {
        // Skips a start equal to the last one pushed, so a frame reported twice is kept once.
        if (scan.recordingStarts.empty() || scan.recordingStarts.back() != current.frame)
            scan.recordingStarts.push_back(current.frame);
    });
    // As the .srt writer: a subtitle runs from the frame its text appeared at to the
    // frame it changed or went away at.
    std::optional<ShareCue> pending;
    const auto endPending = [&scan, &pending](int64_t frame) {
        // A cue that would end on the frame it began (its text changed at once) is dropped, not
        // kept empty; pending is cleared either way.
        if (pending && frame > pending->begin) {
            pending->end = frame;
            scan.cues.push_back(std::move(*pending));
        }
        pending.reset();
    };
    detector.setSubtitleCallback(
        [&pending, &endPending](const FrameInfo &current, const QString &line1, const QString &line2) {
            // Any change first ends the cue before it; two empty lines mean the subtitle went
            // away, so no new cue opens. Text at frame 10 that changes at 25 gives the cue [10,
            // 25).
            endPending(current.frame);
            if (!line1.isEmpty() || !line2.isEmpty())
                pending = ShareCue{current.frame, current.frame, cueText(line1, line2)};
        });

    bool started = false;
    int64_t wideFrames = 0;
    int64_t dvFrames = 0;
    for (int64_t n = 0; n < scan.frames; ++n) {
        if (aborted && aborted())
            return std::nullopt;
        const ShareSource::Frame read = source.frame(n);
        if (read.failure) {
            *error = *read.failure;
            return std::nullopt;
        }
        const ByteSpan frame = read.bytes;
        if (const DvProfile *profile = dvProfileForFrameSize(frame.size())) {
            if (!started) {
                scan.is525 = profile->isSystem525();
                // Started once, with the first whole frame's frame time; later frames do not
                // change is525.
                detector.startStreaming(profile->frameTime);
                started = true;
            }
            detector.processSample(frame, static_cast<int32_t>(n));
            const FrameInfo &info = detector.current();
            ++dvFrames;
            wideFrames += info.wide;
            scan.frameSound = scan.frameSound || info.audioRate > 0;
            // Stops looking once a frame with two pairs is found.
            if (!scan.secondPair) {
                const std::optional<DvAudioInfo> sound = dvGetAudioInfo(frame);
                scan.secondPair = sound && sound->pairs == 2;
            }
            if (!scan.firstDatecode && info.datecodeValid)
                scan.firstDatecode = info.datecode;
            scan.infos.push_back(info);
        } else {
            // A chunk before any whole DV frame gets a default FrameInfo.
            FrameInfo repeated = scan.infos.empty() ? FrameInfo() : scan.infos.back();
            repeated.frame = static_cast<int32_t>(n);
            scan.infos.push_back(repeated);
        }
        if (progress)
            progress(n);
    }
    if (!started) {
        *error = QCoreApplication::translate("ShareScan", "No frame of the file is a whole DV frame.");
        return std::nullopt;
    }
    // The subtitle showing at the end runs to the last frame. (The detector's end of
    // stream is not called: its scene callback would take the end for a new recording.)
    endPending(scan.frames);
    if (scan.recordingStarts.empty() || scan.recordingStarts.front() != 0)
        scan.recordingStarts.insert(scan.recordingStarts.begin(), 0);
    // A strict majority: 50 wide frames of 100 give 100 > 100, false, so 4:3.
    scan.wide = wideFrames * 2 > dvFrames;
    return scan;
}
