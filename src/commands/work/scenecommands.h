// The work of the scene commands that run without a media graph: the text and
// office exports of a video's scenes and the scene file cut at fixed intervals.
// They run on the command engine's worker, report progress through it and stop
// between scenes when the user aborts.
#pragma once

#include "commands/table/actioncontext.h"
#include "files/item/videoitem.h"
#include "prefs/settings.h"
#include "scenes/editor/sceneeditor.h"
#include "scenes/office/officedocument.h"
#include "scenes/scene.h"
#include "scenes/sceneinfo.h"

#include <QString>

class CommandEngine;

// What the scenes of a video take from it and how their information shows its
// frames: the video's rate, size and display time difference, and the preferences.
SceneContext sceneContextOf(const VideoItem &video, const Preferences &preferences);
SceneInfoStyle sceneInfoStyleOf(const VideoItem &video, const Preferences &preferences);
// All the scene editor takes from the video: the above and the texts its title
// placeholders stand for.
SceneVideo sceneVideoOf(const VideoItem &video, const Preferences &preferences);

// Writes "<video>_scn.txt" beside the video from the scene editor's list when it
// is open on the video, else from the video's scene file (as far as it reads); the
// texts of each scene not yet filled come from the video's frames. Throws, writing
// nothing, when the video cannot be read.
void exportScenesAsText(const VideoItem &video, const ActionContext &context, const Preferences &preferences,
                        CommandEngine &ce);

// Writes the office document of the video's scenes at destination, from the same
// scenes as the text export, their pictures read from the video's frames, then has the program show it (openDocument). A
// document that could not be written raises its reason; the file at destination
// then stays as it was.
void exportScenesToOffice(const VideoItem &video, OfficeFormat format, const QString &destination,
                          const ActionContext &context, const Preferences &preferences, CommandEngine &ce);

// Replaces the video's scene file with scenes of secondsText seconds each; writes
// nothing when that gives no whole frame.
void createIntervalScenes(const VideoItem &video, const QString &secondsText, CommandEngine &ce);
