// The work of the command table's rows that run without a media graph, their
// questions and the destinations of the rename rows: opening folders and programs,
// the trash, the header patches, the time difference, renames and file dates, the
// scene exports and the list. Works run on the worker (reaching the window through
// the engine's Synchronize), questions and destinations in the confirmation step on
// the UI thread. A work throws when it fails, except those of the custom kind,
// which report the failure through the engine so that the run goes on.
#pragma once

#include "commands/table/commandrow.h"
#include "commands/work/nametemplates.h"
#include "scenes/office/officedocument.h"

namespace filework {

// What the placeholders of a name template stand for in this video; %D its datecode
// plus its time difference.
NameValues nameValuesOf(const VideoItem &video);

void showParentFolder(CommandTable &, ListItem *item, const QString &, const QStringList &,
                      CommandEngine &, int);
// To the trash; the item leaves the list once the file has.
void sendToTrash(CommandTable &, ListItem *item, const QString &, const QStringList &, CommandEngine &ce,
                 int);
void openWithF3(CommandTable &table, ListItem *item, const QString &, const QStringList &, CommandEngine &,
                int);
void openWithF4(CommandTable &table, ListItem *item, const QString &, const QStringList &, CommandEngine &,
                int);
// The parameter (days) becomes the window's pending time difference, which the
// end-of-file handler stores in the item.
void addTimeDifference(CommandTable &table, ListItem *, const QString &, const QStringList &params,
                       CommandEngine &ce, int);
void deleteSrt(CommandTable &, ListItem *item, const QString &, const QStringList &, CommandEngine &, int);
void deleteScn(CommandTable &, ListItem *item, const QString &, const QStringList &, CommandEngine &, int);
void startPelnix(CommandTable &table, ListItem *item, const QString &, const QStringList &, CommandEngine &,
                 int);
void playWithDefaultPlayer(CommandTable &, ListItem *item, const QString &, const QStringList &,
                           CommandEngine &, int);
void patchCodec(CommandTable &table, ListItem *item, const QString &, const QStringList &params,
                CommandEngine &ce, int);
void patchRate(CommandTable &table, ListItem *item, const QString &, const QStringList &params,
               CommandEngine &ce, int);
// Renames the video and its companions to the destination.
void renameFile(CommandTable &, ListItem *item, const QString &destination, const QStringList &,
                CommandEngine &ce, int);
// The file's dates from its datecode and time difference.
void setDatesFromDatecode(CommandTable &table, ListItem *item, const QString &, const QStringList &,
                          CommandEngine &ce, int);
void exportText(CommandTable &table, ListItem *item, const QString &, const QStringList &, CommandEngine &ce,
                int);
// The office document of the video's scenes at the destination (one instance per format).
template <OfficeFormat format>
void exportOffice(CommandTable &table, ListItem *item, const QString &destination, const QStringList &,
                  CommandEngine &ce, int);
void createIntervals(CommandTable &, ListItem *item, const QString &, const QStringList &params,
                     CommandEngine &ce, int);
void emptyList(CommandTable &table, ListItem *, const QString &, const QStringList &, CommandEngine &ce,
               int);
void openRiffReport(CommandTable &table, ListItem *item, const QString &, const QStringList &,
                    CommandEngine &ce, int);

QString trashQuestion(const ListItem &item, const QStringList &);
QString srtTrashQuestion(const ListItem &item, const QStringList &);
QString scnTrashQuestion(const ListItem &item, const QStringList &);
QString codecQuestion(const ListItem &item, const QStringList &params);
QString rateQuestion(const ListItem &item, const QStringList &params);
QString datesQuestion(const ListItem &item, const QStringList &);

QString shortenedDestination(const ListItem &item, const QStringList &, int, const Preferences &);
QString datecodeDestination(const ListItem &item, const QStringList &, int,
                            const Preferences &preferences);
QString timecodeDestination(const ListItem &item, const QStringList &, int,
                            const Preferences &preferences);
QString templateDestination(const ListItem &item, const QStringList &, int,
                            const Preferences &preferences);

}  // namespace filework
