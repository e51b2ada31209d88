// The per-frame logic of the datecode scene detector: decodes the metadata of
// every DV frame, ends a scene where one recording stops and the next begins,
// builds the two inlay text lines and publishes what it saw for the filters
// after it and for the player.
//
// The owning filter calls startStreaming, processSample, endOfStream and
// stoppedEarly on its streaming thread, and the callbacks run there. The
// callback setters are for that thread or for a stopped stream. setInlaySettings,
// Published and savedHeads may be called from any thread: the published copy and
// the pending settings sit behind a mutex, held only to copy them.
#pragma once

#include "base/datetime.h"
#include "formats/bytes.h"
#include "formats/dv/dvcodes.h"
#include "formats/dv/dvframeinfo.h"
#include "formats/dv/dvprofile.h"
#include "media/inlay/inlaysettings.h"

#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

// The header, subcode and VAUX blocks of one DIF sequence of the last DV frame.
struct SavedHeader {
    static constexpr size_t kSize = dvlayout::kBlockSize * 6;  // 480
    std::array<uint8_t, kSize> bytes{};
    int64_t sample = -1;  // sampleCount at that frame, -1 before any
};

struct SavedHeaders {
    std::array<SavedHeader, kDv625.sequences> entries;
    int sequences = 0;  // entries filled by the last DV frame (10 or 12), 0 before any
    // Whether the entries hold a frame of the current stream.
    bool present() const { return sequences > 0 && entries[0].sample >= 0; }
};

class SceneDetectCore {
public:
    using SceneCallback = std::function<void(const FrameInfo &start, const FrameInfo &current)>;
    using SubtitleCallback = std::function<void(const FrameInfo &current, const QString &line1, const QString &line2)>;
    using EndCallback = std::function<void()>;

    static constexpr int32_t kMinSceneFrames = 12;
    static constexpr int64_t kMaxJumpMs = 5000;
    static constexpr int64_t kNewSceneGapMs = 2000;  // timing mode "each new scene"
    static constexpr int32_t kDefaultDisplayFrames = 125;

    SceneDetectCore() = default;
    SceneDetectCore(const SceneDetectCore &) = delete;
    SceneDetectCore &operator=(const SceneDetectCore &) = delete;

    void setSceneCallback(SceneCallback callback) { sceneCallback_ = std::move(callback); }
    void setSubtitleCallback(SubtitleCallback callback) { subtitleCallback_ = std::move(callback); }
    void setEndCallback(EndCallback callback) { endCallback_ = std::move(callback); }

    // Taken at the start of streaming or, while streaming, before the next frame.
    void setInlaySettings(const InlayRecord &rec);

    // averageFrameDuration: the input format's frame duration in 100-ns units, when
    // it has one; without it the size of the first DV frame gives the frame rate.
    void startStreaming(std::optional<int64_t> averageFrameDuration);
    // One sample of the stream; samples of another size than a DV frame only count.
    // frameNumber, when given, numbers the frame instead of the count since the start
    // (a player that seeks gives the file's frame number). mediaStart, the sample's
    // media start time when it has one, is what publishedAt finds the frame by.
    void processSample(ByteSpan sample, std::optional<int32_t> frameNumber = std::nullopt,
                       std::optional<int64_t> mediaStart = std::nullopt);
    // Reports the last scene, clears the lines, calls the end callback and resets.
    void endOfStream();
    // The run was stopped before its end: the scene in progress is dropped, not
    // reported, so that the next run starts a fresh scene at its own frame 0.
    void stoppedEarly();

    // Streaming thread, or a stopped stream.
    const FrameInfo &current() const { return current_; }
    const QString &line1() const { return line1_; }
    const QString &line2() const { return line2_; }
    int32_t displayFrames() const { return displayFrames_; }
    int32_t countdown() const { return countdown_; }

    // What the metadata packs of one DV frame of that many DIF sequences say, into
    // info: its datecode, timecode, sound format, aspect and system. A pack the frame
    // lacks leaves its fields as they were. Pure; any thread.
    static void decodeFrame(ByteSpan frame, int sequences, FrameInfo &info);

    // Any thread: copies of what the last DV frame left.
    FrameInfo published() const;
    // What one of the last few DV frames left, found by its media start time: for a
    // filter that gets its frames some frames behind the detector (after a decoder
    // that works ahead). Empty when the frame is not among them.
    std::optional<FrameInfo> publishedAt(int64_t mediaStart) const;
    // Forgets the published frame, for a graph that will bring no DV frame (a
    // player showing another kind of file), so that no stale datecode is drawn.
    void clearPublished();
    SavedHeaders savedHeads() const;

private:
    void takePendingSettings();
    void updateDisplayFrames();
    void updateLines();
    void showLines();
    void hideLines();
    void checkBreaks();
    void endScene();
    void publish(ByteSpan frame, int sequences, std::optional<int64_t> mediaStart);
    void resetScenes();

    FrameInfo current_;
    FrameInfo previous_;
    FrameInfo start_;
    DateTime reference_ = 0;
    bool armed_ = false;
    bool firstFrame_ = true;
    int32_t sampleCount_ = 0;

    InlayRecord settings_ = detectorDefaultSettings();
    std::optional<int64_t> frameDuration_;
    bool countdownFromFirstFrame_ = false;
    int32_t displayFrames_ = kDefaultDisplayFrames;
    int32_t countdown_ = 0;
    DateTime lastDatecode_ = 0;
    QString line1_;
    QString line2_;
    QString lastLine1_;
    QString lastLine2_;

    SceneCallback sceneCallback_;
    SubtitleCallback subtitleCallback_;
    EndCallback endCallback_;

    struct RecentFrame {
        int64_t mediaStart = 0;
        FrameInfo info;
    };
    static constexpr size_t kRecentFrames = 8;  // more than any filter works ahead

    mutable std::mutex mutex_;  // guards the five below
    FrameInfo published_;
    std::array<RecentFrame, kRecentFrames> recent_;
    size_t recentCount_ = 0;  // entries filled, the newest at recentCount_ - 1 modulo the size
    SavedHeaders savedHeads_;
    std::optional<InlayRecord> pendingSettings_;
    std::atomic<bool> settingsPending_ = false;

    // Before any settings arrive the lines are shown permanently.
    static InlayRecord detectorDefaultSettings();
};
