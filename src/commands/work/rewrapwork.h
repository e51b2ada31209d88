// "Rewrap": a DV video's frames, byte for byte, into another container. "/rewrap" or
// "/rewrap=avi" writes an AVI, of type 2 or of type 1 as the preferences say (OpenDML
// past 1 GB, as every AVI the program writes); "/rewrap=dv" writes raw DV. The sound of
// a type 2 AVI is the source's own sound stream when it lasts as long as the picture,
// else the sound the frames carry. Worker thread, with the graph stopped.
#pragma once

#include "commands/table/commandrow.h"

// Whether the switch's value asks for raw DV ("dv", any case); else an AVI.
bool rewrapsAsRawDv(const QString &value);

// The video's name with ".avi" or ".dv", in the output folder; "_rewrap" before the
// extension when that would be the video itself.
QString rewrapDestination(const ListItem &item, const QStringList &params, int, const Preferences &preferences);

GraphBuildResult rewrap(CommandTable &table, GraphCommand &, const VideoItem &video, const QString &destination,
                        const QStringList &params, int);
