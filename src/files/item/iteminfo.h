// What `morvik --info` prints of a video: its detailed-list line, or a JSON object
// of the item's fields. Pure over a built item; any thread.
#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

class VideoItem;

// No readable AVI, or neither video nor sound in it.
bool isUnreadable(const VideoItem &item);
// "PATH: not a readable AVI or DV file.", with the reason when the reader gave one.
QString unreadableMessage(const VideoItem &item);

struct FrameShortfall;
// "NAME is cut short: 1,875 of its 3,750 frames could be read." (none of them, when none).
QString cutShortText(const QString &name, const FrameShortfall &shortfall);
// The sentence for a file cut short, naming the file by its name; none for a whole one.
std::optional<QString> cutShortMessage(const VideoItem &item);

// The list's values: path, datecode (local "2004-07-14T10:32:05" or null),
// datecodeText, timecode ("00:00:02:17" or null), codec, container ("AVI", "raw DV"
// or null when unreadable), dvType (1, 2 or null, null outside AVI),
// system ("PAL", "NTSC" or null), wide, width, height (for DV the displayed height
// of the aspect), fps, frames, duration (the list's text), audio, hasScn, hasSrt;
// and the facts as numbers: pictureWidth and pictureHeight as stored, aspect ("4:3",
// "16:9" or null), frameRate ("30000/1001"), frameRateValue, durationSeconds,
// audioRate, audioBits and audioChannels (null where the file has no such stream).
QJsonObject itemInfoJson(const VideoItem &item);
