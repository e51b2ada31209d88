// The graphs of the command table's graph rows: each builds its graph on the
// program's conversion graph with the builder of its kind and sets the options of
// the system's own filters for the file. The scans also make the writers their
// detectors feed. Worker thread, with the graph stopped; the detectors' callbacks
// they set run on the graph's streaming thread.
#pragma once

#include "commands/table/commandrow.h"

namespace graphbuild {

GraphBuildResult ConvertirDV1(TdmAction &, TGraphCmd &, const TaviFichier &video, const QString &destination,
                              const QStringList &, int);
GraphBuildResult ConvertirDV2(TdmAction &, TGraphCmd &, const TaviFichier &video, const QString &destination,
                              const QStringList &, int);
// To DV type 2 in the system, aspect and sampling rate of the preferences.
GraphBuildResult RecompresserDV2(TdmAction &table, TGraphCmd &, const TaviFichier &video, const QString &destination,
                                 const QStringList &, int);
GraphBuildResult CorrigerType2(TdmAction &, TGraphCmd &, const TaviFichier &video, const QString &destination,
                               const QStringList &, int);
GraphBuildResult ConvertirNTSC(TdmAction &table, TGraphCmd &, const TaviFichier &video, const QString &destination,
                               const QStringList &, int);
GraphBuildResult ConvertirPal(TdmAction &table, TGraphCmd &, const TaviFichier &video, const QString &destination,
                              const QStringList &, int);
// Burns the inlay of the preferences' overlay settings into the picture.
GraphBuildResult Incruster(TdmAction &table, TGraphCmd &, const TaviFichier &video, const QString &destination,
                           const QStringList &, int);
// Shifts the datecodes by the parameter (days); a parameter that is no number copies them.
GraphBuildResult DecalerHoraire(TdmAction &, TGraphCmd &, const TaviFichier &video, const QString &destination,
                                const QStringList &params, int);
GraphBuildResult ExtraireAudio(TdmAction &, TGraphCmd &, const TaviFichier &video, const QString &destination,
                               const QStringList &, int);
GraphBuildResult Convertir16x9(TdmAction &, TGraphCmd &, const TaviFichier &video, const QString &destination,
                               const QStringList &, int);
GraphBuildResult Convertir4x3(TdmAction &, TGraphCmd &, const TaviFichier &video, const QString &destination,
                              const QStringList &, int);
// Writes datecodes from the parameter (a date-time value) on; fails when it is no number.
GraphBuildResult IntroduireDatecode(TdmAction &, TGraphCmd &, const TaviFichier &video, const QString &destination,
                                    const QStringList &params, int);
// Pass p cuts scene p of the video's scene file, read at pass 1, which also sets the pass count.
GraphBuildResult CutScenes(TdmAction &table, TGraphCmd &cmd, const TaviFichier &video, const QString &destination,
                           const QStringList &, int passe);
// The scans: cmd is the row's TWriterGraphCmd.
GraphBuildResult ScnByDate(TdmAction &, TGraphCmd &cmd, const TaviFichier &video, const QString &,
                           const QStringList &, int);
GraphBuildResult ScnByContenu(TdmAction &, TGraphCmd &cmd, const TaviFichier &video, const QString &,
                              const QStringList &, int);
GraphBuildResult Srt(TdmAction &table, TGraphCmd &cmd, const TaviFichier &video, const QString &, const QStringList &,
                     int);

// "_(+1days12h).avi" for the parameter, in the output folder; empty when it is no number.
QString TimeShiftDestination(const TAbstractListFichier &item, const QStringList &params, int,
                             const TPreferences &preferences);
// "_scene_<pass>.avi" in the output folder.
QString SceneCutDestination(const TAbstractListFichier &item, const QStringList &, int passe,
                            const TPreferences &preferences);

}  // namespace graphbuild
