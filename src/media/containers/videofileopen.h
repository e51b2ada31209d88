// The opening of any video file Morvik reads, by its content: AVI and raw DV by the
// readers of formats/, QuickTime/MP4 and Matroska by libavformat's. What reads frames
// in the layers above opens files here, so that every container reaches every command.
// Any thread.
#pragma once

#include "formats/container/containerreader.h"

#include <QString>

#include <optional>

ContainerOpenResult openVideoFile(const QString &path);

// What holds the file's video, told from its first bytes; none for a file that cannot be
// opened or that no container of ours begins.
std::optional<ContainerKind> videoContainerOf(const QString &path);

// A QuickTime or Matroska file that reads and holds other video than DV (a phone's, an
// export for sharing): what a folder search passes over, where a damaged DV file is listed.
bool holdsOtherVideoThanDv(const QString &path);
