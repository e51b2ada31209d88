// The graphs of the command table's graph rows: each builds its graph on the
// program's conversion graph with the builder of its kind and sets the options of
// the system's own filters for the file. The scans also make the writers their
// detectors feed. Worker thread, with the graph stopped; the detectors' callbacks
// they set run on the graph's streaming thread.
#pragma once

#include "commands/table/commandrow.h"

namespace graphbuild {

GraphBuildResult convertToType1(CommandTable &, GraphCommand &, const VideoItem &video, const QString &destination,
                              const QStringList &, int);
GraphBuildResult convertToType2(CommandTable &, GraphCommand &, const VideoItem &video, const QString &destination,
                              const QStringList &, int);
// To DV type 2 in the system, aspect and sampling rate of the preferences.
GraphBuildResult recompressToType2(CommandTable &table, GraphCommand &, const VideoItem &video, const QString &destination,
                                 const QStringList &, int);
GraphBuildResult fixType2(CommandTable &, GraphCommand &, const VideoItem &video, const QString &destination,
                               const QStringList &, int);
GraphBuildResult convertToNtsc(CommandTable &table, GraphCommand &, const VideoItem &video, const QString &destination,
                               const QStringList &, int);
GraphBuildResult convertToPal(CommandTable &table, GraphCommand &, const VideoItem &video, const QString &destination,
                              const QStringList &, int);
// Burns the inlay of the preferences' inlay settings into the picture.
GraphBuildResult burnInlay(CommandTable &table, GraphCommand &, const VideoItem &video, const QString &destination,
                           const QStringList &, int);
// Shifts the datecodes by the parameter (days); a parameter that is no number copies them.
GraphBuildResult fixTimeDifference(CommandTable &, GraphCommand &, const VideoItem &video, const QString &destination,
                                const QStringList &params, int);
// "Set the clock of this tape": shifts the datecodes as the parameter asks (tapeclock.h),
// of every frame or of those from the one it names; fails when it asks what cannot be.
GraphBuildResult setTapeClock(CommandTable &, GraphCommand &, const VideoItem &video, const QString &destination,
                              const QStringList &params, int);
// One WAV; or, as the preferences ask, the second stereo pair of four-channel sound in
// a WAV of its own beside it (secondPairWavPath).
GraphBuildResult extractAudio(CommandTable &, GraphCommand &, const VideoItem &video, const QString &destination,
                               const QStringList &, int);
// "NAME_pair2.wav" beside "NAME.wav".
QString secondPairWavPath(const QString &wav);
GraphBuildResult convertTo16x9(CommandTable &, GraphCommand &, const VideoItem &video, const QString &destination,
                               const QStringList &, int);
GraphBuildResult convertTo4x3(CommandTable &, GraphCommand &, const VideoItem &video, const QString &destination,
                              const QStringList &, int);
// Writes datecodes from the parameter (a date-time value) on; fails when it is no number.
GraphBuildResult overwriteDatecode(CommandTable &, GraphCommand &, const VideoItem &video, const QString &destination,
                                    const QStringList &params, int);
// Pass p cuts scene p of the video's scene file, read at pass 1, which also sets the pass count.
GraphBuildResult cutScenes(CommandTable &table, GraphCommand &cmd, const VideoItem &video, const QString &destination,
                           const QStringList &, int pass);
// The scans: cmd is the row's WriterGraphCommand.
GraphBuildResult scnByDate(CommandTable &, GraphCommand &cmd, const VideoItem &video, const QString &,
                           const QStringList &, int);
GraphBuildResult scnByContent(CommandTable &, GraphCommand &cmd, const VideoItem &video, const QString &,
                              const QStringList &, int);
GraphBuildResult srt(CommandTable &table, GraphCommand &cmd, const VideoItem &video, const QString &, const QStringList &,
                     int);

// "_(+1days12h).avi" for the parameter, in the output folder; empty when it is no number.
QString timeDifferenceDestination(const ListItem &item, const QStringList &params, int,
                             const Preferences &preferences);
// "_scene_<pass>.avi" in the output folder, ".dv" for a raw DV video.
QString sceneCutDestination(const ListItem &item, const QStringList &, int pass,
                            const Preferences &preferences);

}  // namespace graphbuild
