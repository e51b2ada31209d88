// What an export for sharing is asked to make: the container, the H.264 quality and
// speed, the picture's geometry, the inlay to burn in, the settings that make the
// date lines of its subtitle track and the chapters. Plain values, and pure functions
// for the geometry; any thread.
#pragma once

#include "media/inlay/inlaysettings.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

enum class ShareContainer : uint8_t { kMp4 = 0, kMatroska = 1 };

// The file name extension of a container, with its dot.
QString shareExtension(ShareContainer container);
// "mp4" or "mkv" (any case; "matroska" too) as a command-line value names; none otherwise.
std::optional<ShareContainer> shareContainerFromText(const QString &text);

// libx264's speed presets, fastest first; the default is "medium".
const QStringList &shareSpeedPresets();
inline const QString kDefaultSharePreset = QStringLiteral("medium");
constexpr int kDefaultShareQuality = 20;  // x264's constant rate factor: lower is better and larger
constexpr int kMaxShareQuality = 51;

// One chapter: its first frame and its title; an empty title is made from the date of
// the chapter's first frame that has one.
struct ShareChapter {
    int64_t beginFrame = 0;
    QString title;
    bool operator==(const ShareChapter &) const = default;
};

struct ShareOptions {
    ShareContainer container = ShareContainer::kMp4;
    int quality = kDefaultShareQuality;
    QString preset = kDefaultSharePreset;
    // Square pixels at the display aspect (768 × 576 ...), else the 720 columns of DV
    // with the pixel aspect FFmpeg's DV decoder gives them.
    bool squarePixels = true;
    // The inlay drawn into the picture, none for a clean picture.
    std::optional<InlaySettings> burnIn;
    // The settings whose two lines make the subtitle track, as for the .srt file.
    InlayRecord subtitles;
    // The date-time pattern of a chapter title made from a date.
    QString chapterDateFormat = QStringLiteral("ddddd tt");
    // The chapters from the scene file; empty: one per recording found by datecode.
    std::vector<ShareChapter> chapters;
    // Only these frames of the video, which become the export's frames from 0 (its
    // chapters, subtitles and sound start with the first); none: every frame.
    struct FrameRange {
        int64_t first = 0;
        int64_t count = 0;
    };
    std::optional<FrameRange> frames;
};

// The exported picture: its size and the shape of its pixels.
struct SharePicture {
    int width = 0;
    int height = 0;
    int sarNum = 1;
    int sarDen = 1;
    bool operator==(const SharePicture &) const = default;
};

// 768 × 576, 1024 × 576, 640 × 480 or 854 × 480 with square pixels (for 854, pixels of
// 1280:1281, so that the aspect is exactly 16:9); else 720 columns with the DV pixel
// aspect (16:15, 64:45, 8:9, 32:27).
SharePicture sharePictureFor(bool is525, bool wide, bool squarePixels);
// The part of the exported picture (of display aspect outWide) that a frame of display
// aspect frameWide fills, the rest staying black: all of it when they agree, a band
// across the middle (letterbox) or down the middle (pillarbox) when they do not. Even
// coordinates, as 4:2:0 pictures need.
QRect shareContentRect(const SharePicture &picture, bool outWide, bool frameWide);
