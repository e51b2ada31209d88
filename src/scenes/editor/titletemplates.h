// Scene titles written as templates: "%N", "%F", "%P", "%E", "%D", "%T", "%C", "%I",
// "%A" and "%U" (any letter case) stand for values of the scene and of its video.
// A title is stored expanded; turning it back into its template lets a title made
// from "Scene %N: %D" follow the scene's new number after an insert or a merge.
// Pure functions; any thread.
#pragma once

#include "scenes/scene.h"

#include <QString>

// What the placeholders take from the video: its path ("%F" the name without
// extension, "%P" the folder with its separator, "%E" the extension with its dot),
// the list's codec ("%C"), picture ("%I": the image text and the aspect text) and
// sound ("%A") texts, and how a duration ("%U") is shown.
struct TitleFacts {
    QString path;
    QString codec;
    QString picture;
    QString audio;
    double fps = 0;
    int durationStyle = 0;  // a DurationStyle value ("Format Durée")
};

// The template with every placeholder replaced: "%N" by the scene's Number, "%D"
// and "%T" by its datecode and timecode texts, "%U" by its duration, the others
// by the video's values. Text that a value brings in is never read as a
// placeholder again.
QString templateToTitle(const QString &text, const Scene &scene, const TitleFacts &facts);

// The title with the scene's and the video's values turned back into their
// placeholders, ignoring letter case: the durations in the three styles, the
// datecode as shown and in the short and long date styles, the name, folder,
// extension, timecode, codec, picture and sound texts wherever they stand, the
// longest value first where values overlap; then the Number where it stands as a
// word of its own, also right after the word "Scene". Empty values replace nothing.
QString titleToTemplate(const QString &title, const Scene &scene, const TitleFacts &facts);
