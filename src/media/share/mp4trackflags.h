// A patch of a finished MP4 file: the "enabled" flag of its subtitle tracks (handler
// 'sbtl') cleared. libavformat always sets it on the first subtitle track, and players
// then show it from the start; cleared, they leave it off until the viewer picks it,
// as for a Matroska track not flagged default. Walks the atoms with bounded reads and
// writes the flag bytes in place; any thread, on a file nobody else writes.
#pragma once

#include <QString>

#include <optional>

// The reason, as a sentence, when the file cannot be read or written.
std::optional<QString> disableMp4SubtitleTracks(const QString &path);
