// The work of the command table's rows that run without a media graph, their
// questions and the destinations of the rename rows: opening folders and programs,
// the trash, the header patches, the time difference, renames and file dates, the
// scene exports and the list. Works run on the worker (reaching the window through
// the engine's Synchronize), questions and destinations in the confirmation step on
// the UI thread. A work throws when it fails, except those of the custom kind,
// which report the failure through the engine so that the run goes on.
#pragma once

#include "commands/table/commandrow.h"
#include "scenes/office/officedocument.h"

namespace filework {

void ShowParentFolder(TdmAction &, TAbstractListFichier *item, const QString &, const QStringList &,
                      TCommandEngine &, int);
// To the trash; the item leaves the list once the file has.
void SendToTrash(TdmAction &, TAbstractListFichier *item, const QString &, const QStringList &, TCommandEngine &ce,
                 int);
void OpenWithF3(TdmAction &table, TAbstractListFichier *item, const QString &, const QStringList &, TCommandEngine &,
                int);
void OpenWithF4(TdmAction &table, TAbstractListFichier *item, const QString &, const QStringList &, TCommandEngine &,
                int);
// The parameter (days) becomes the window's pending time difference, which the
// end-of-file handler stores in the item.
void AddTimeDifference(TdmAction &table, TAbstractListFichier *, const QString &, const QStringList &params,
                       TCommandEngine &ce, int);
void DeleteSrt(TdmAction &, TAbstractListFichier *item, const QString &, const QStringList &, TCommandEngine &, int);
void DeleteScn(TdmAction &, TAbstractListFichier *item, const QString &, const QStringList &, TCommandEngine &, int);
void StartPelnix(TdmAction &table, TAbstractListFichier *item, const QString &, const QStringList &, TCommandEngine &,
                 int);
void PlayWithDefaultPlayer(TdmAction &, TAbstractListFichier *item, const QString &, const QStringList &,
                           TCommandEngine &, int);
void PatchCodec(TdmAction &table, TAbstractListFichier *item, const QString &, const QStringList &params,
                TCommandEngine &ce, int);
void PatchRate(TdmAction &table, TAbstractListFichier *item, const QString &, const QStringList &params,
               TCommandEngine &ce, int);
// Renames the video and its companions to the destination.
void RenameFile(TdmAction &, TAbstractListFichier *item, const QString &destination, const QStringList &,
                TCommandEngine &ce, int);
// The file's dates from its datecode and time difference.
void SetDatesFromDatecode(TdmAction &table, TAbstractListFichier *item, const QString &, const QStringList &,
                          TCommandEngine &ce, int);
void ExportText(TdmAction &table, TAbstractListFichier *item, const QString &, const QStringList &, TCommandEngine &ce,
                int);
// The office document of the video's scenes at the destination (one instance per format).
template <TOfficeFormat format>
void ExportOffice(TdmAction &table, TAbstractListFichier *item, const QString &destination, const QStringList &,
                  TCommandEngine &ce, int);
void CreateIntervals(TdmAction &, TAbstractListFichier *item, const QString &, const QStringList &params,
                     TCommandEngine &ce, int);
void EmptyList(TdmAction &table, TAbstractListFichier *, const QString &, const QStringList &, TCommandEngine &ce,
               int);
void OpenRiffReport(TdmAction &table, TAbstractListFichier *item, const QString &, const QStringList &,
                    TCommandEngine &ce, int);

QString TrashQuestion(const TAbstractListFichier &item, const QStringList &);
QString SrtTrashQuestion(const TAbstractListFichier &item, const QStringList &);
QString ScnTrashQuestion(const TAbstractListFichier &item, const QStringList &);
QString CodecQuestion(const TAbstractListFichier &item, const QStringList &params);
QString RateQuestion(const TAbstractListFichier &item, const QStringList &params);
QString DatesQuestion(const TAbstractListFichier &item, const QStringList &);

QString ShortenedDestination(const TAbstractListFichier &item, const QStringList &, int, const TPreferences &);
QString DatecodeDestination(const TAbstractListFichier &item, const QStringList &, int,
                            const TPreferences &preferences);
QString TimecodeDestination(const TAbstractListFichier &item, const QStringList &, int,
                            const TPreferences &preferences);
QString TemplateDestination(const TAbstractListFichier &item, const QStringList &, int,
                            const TPreferences &preferences);

}  // namespace filework
