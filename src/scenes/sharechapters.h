// Where the chapters of an export for sharing come from: the scenes of the video's
// scene file. Reads the file; any thread.
#pragma once

#include "media/share/shareoptions.h"

#include <QString>

#include <vector>

// One chapter per scene of the video's ".scn" file, at the scene's first frame,
// titled with its title, and its subtitle after a dash; a scene without titles gets
// an empty title (the export writes its date). Empty when the video has no scene
// file, or none that can be read: the export then makes one chapter per recording.
std::vector<ShareChapter> shareChaptersOf(const QString &videoPath);
