// The work of the scene commands that run without a media graph: the text and
// office exports of a video's scenes and the scene file cut at fixed intervals.
// They run on the command engine's worker, report progress through it and stop
// between scenes when the user aborts.
#pragma once

#include "commands/table/actioncontext.h"
#include "files/item/avifichier.h"
#include "prefs/settings.h"
#include "scenes/editor/sceneeditor.h"
#include "scenes/office/officedocument.h"
#include "scenes/sceneclass.h"
#include "scenes/sceneinfo.h"

#include <QString>

class TCommandEngine;

// What the scenes of a video take from it and how their information shows its
// frames: the video's rate, size and display time difference, and the preferences.
SceneContext SceneContextOf(const TaviFichier &video, const TPreferences &preferences);
TSceneInfoStyle SceneInfoStyleOf(const TaviFichier &video, const TPreferences &preferences);
// All the scene editor takes from the video: the above and the texts its title
// placeholders stand for.
TSceneVideo SceneVideoOf(const TaviFichier &video, const TPreferences &preferences);

// Writes "<video>_scn.txt" beside the video from the scene editor's list when it
// is open on the video, else from the video's scene file (as far as it reads); the
// texts of each scene not yet filled come from the video's frames. Throws, writing
// nothing, when the video cannot be read.
void ExportScenesAsText(const TaviFichier &video, const TActionContext &context, const TPreferences &preferences,
                        TCommandEngine &ce);

// Writes the office document of the video's scenes at destination, from the same
// scenes as the text export, their pictures read from the video's frames, then has the program show it (openDocument). A
// document that could not be written raises its reason; the file at destination
// then stays as it was.
void ExportScenesToOffice(const TaviFichier &video, TOfficeFormat format, const QString &destination,
                          const TActionContext &context, const TPreferences &preferences, TCommandEngine &ce);

// Replaces the video's scene file with scenes of secondsText seconds each; writes
// nothing when that gives no whole frame.
void CreateIntervalScenes(const TaviFichier &video, const QString &secondsText, TCommandEngine &ce);
