#include "media/share/sharescan.h"

#include "formats/dv/dvprofile.h"
#include "media/share/sharesource.h"

QString CueText(const QString &line1, const QString &line2)
{
    if (line1.isEmpty())
        return line2;
    return line2.isEmpty() ? line1 : line1 + QLatin1Char('\n') + line2;
}

std::optional<TShareScan> ScanForSharing(TShareSource &source, const TincrustRec &subtitleSettings,
                                         const std::function<void(int64_t frame)> &progress,
                                         const std::function<bool()> &aborted, QString *error)
{
    TShareScan scan;
    scan.frames = source.Frames();
    scan.infos.reserve(static_cast<size_t>(scan.frames));

    SceneDetectCore detector;
    detector.SetOverlaySettings(subtitleSettings);
    detector.SetSceneCallback([&scan](const TFrameInfo &, const TFrameInfo &current) {
        if (scan.recordingStarts.empty() || scan.recordingStarts.back() != current.Frame)
            scan.recordingStarts.push_back(current.Frame);
    });
    // As the .srt writer: a subtitle runs from the frame its text appeared at to the
    // frame it changed or went away at.
    std::optional<TShareCue> pending;
    const auto endPending = [&scan, &pending](int64_t frame) {
        if (pending && frame > pending->begin) {
            pending->end = frame;
            scan.cues.push_back(std::move(*pending));
        }
        pending.reset();
    };
    detector.SetSubtitleCallback(
        [&pending, &endPending](const TFrameInfo &current, const QString &line1, const QString &line2) {
            endPending(current.Frame);
            if (!line1.isEmpty() || !line2.isEmpty())
                pending = TShareCue{current.Frame, current.Frame, CueText(line1, line2)};
        });

    bool started = false;
    int64_t wideFrames = 0;
    int64_t dvFrames = 0;
    for (int64_t n = 0; n < scan.frames; ++n) {
        if (aborted && aborted())
            return std::nullopt;
        const ByteSpan frame = source.Frame(n);
        if (const DvProfile *profile = DvProfileForFrameSize(frame.size())) {
            if (!started) {
                scan.is525 = profile->Is525();
                detector.StartStreaming(profile->frameTime);
                started = true;
            }
            detector.ProcessSample(frame, static_cast<int32_t>(n));
            const TFrameInfo &info = detector.Current();
            ++dvFrames;
            wideFrames += info.Wide;
            scan.frameSound = scan.frameSound || info.AudioRate > 0;
            if (!scan.firstDatecode && info.DatecodeValid)
                scan.firstDatecode = info.Datecode;
            scan.infos.push_back(info);
        } else {
            TFrameInfo repeated = scan.infos.empty() ? TFrameInfo() : scan.infos.back();
            repeated.Frame = static_cast<int32_t>(n);
            scan.infos.push_back(repeated);
        }
        if (progress)
            progress(n);
    }
    if (!started) {
        *error = QStringLiteral("No frame of the file is a whole DV frame.");
        return std::nullopt;
    }
    // The subtitle showing at the end runs to the last frame. (The detector's end of
    // stream is not called: its scene callback would take the end for a new recording.)
    endPending(scan.frames);
    if (scan.recordingStarts.empty() || scan.recordingStarts.front() != 0)
        scan.recordingStarts.insert(scan.recordingStarts.begin(), 0);
    scan.wide = wideFrames * 2 > dvFrames;
    return scan;
}
