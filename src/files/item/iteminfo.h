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

// One object of the JSON report (the schema installed as info.schema.json says each
// field): the file (path, file_size, file_date), the first frame's datecode (ISO 8601
// with the local zone's offset) and timecode, codec, container ("AVI", "raw DV"),
// dv_type (AVI only), system ("625/50") beside tv_system ("PAL"), aspect, the stored
// width and height beside display_height, the frame rate as a fraction and a number,
// frames, duration_seconds, the DV sound's real rate, bits and channels (audio_*)
// beside the AVI stream's (avi_audio_*), and the list's texts (*_text). Absent facts
// are null.
QJsonObject itemInfoJson(const VideoItem &item);

// The file as every JSON report names it: path, file_size (bytes) and file_date (its
// last change, ISO 8601 with the offset; null when the file is not found).
void insertFileFacts(QJsonObject &object, const QString &path);
