/*
 * Implements the work functions, questions and destination builders that command rows call for
 * tasks that need no media graph. Every work takes the table, the item, a destination, the
 * parameters, the engine and an int. It either throws std::runtime_error on failure or, for the
 * program launches, the trash and a partial rename, reports through report so the run continues.
 * Works that reach the window hand a lambda to ce.synchronize and do nothing when the context's
 * callback is unset. The patches and the date change release the file through the table before
 * writing. datesQuestion and the destination builders return an empty string for an item that is
 * not a video.
 */
#include "commands/work/filework.h"

#include "base/paths.h"
#include "commands/engine/commandengine.h"
#include "commands/table/commandtable.h"
#include "commands/table/destinations.h"
#include "commands/work/nametemplates.h"
#include "commands/work/scenecommands.h"
#include "files/item/videoitem.h"
#include "formats/avi/aviheaderpatch.h"
#include "formats/avi/codecchoice.h"
#include "formats/avi/frameratechoice.h"
#include "prefs/preferences.h"
#include "shell/filedeletion.h"
#include "shell/lenientnumbers.h"
#include "shell/shellopen.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>
#include <optional>
#include <stdexcept>

namespace {

using Item = ListItem;

// Null for a non-video item; callers then skip their work, pass a default value, or return an
// empty string.
const VideoItem *videoOf(const Item *item)
{
    return dynamic_cast<const VideoItem *>(item);
}

// The custom commands report their own failures through the engine, so that the
// run goes on with the next file (an exception would end it).
void report(CommandEngine &ce, const QString &failure)
{
    ce.commandError(failure, ErrorType::Error);
}

// A program that starts and then fails at once is told after the command has ended.
void start(const CommandTable &table, CommandEngine &ce, const QString &program, const QStringList &arguments)
{
    // An empty program is reported by naming the first argument, the file. Otherwise startProgram
    // returns a message only on failure, and that message is reported the same way.
    if (program.isEmpty())
        report(ce, QCoreApplication::translate("FileWork", "No program is chosen to open %1 with.").arg(arguments.value(0)));
    else if (const std::optional<QString> failure = startProgram(program, arguments, table.context().tellFailure))
        report(ce, *failure);
}

// The recorded time as the player shows it: the datecode plus the item's time difference.
DateTime shiftedDatecode(const VideoItem &video)
{
    return video.datecode + video.displayTimeDifference;
}

// What "Modify the date of file" dates the file to: its datecode or, for a file without
// DV, the recording date of its metadata; with the display time difference either way.
DateTime shiftedRecordingDate(const VideoItem &video)
{
    // A nonzero datecode wins; otherwise the metadata date is used, or 0 when there is none. A
    // video with neither therefore yields just its display time difference.
    return (video.datecode != 0 ? video.datecode : video.metadataDate.value_or(0)) + video.displayTimeDifference;
}

// The four characters of a codec parameter, padded with spaces as the dialog pads them.
std::optional<FourCC> codecCodeOf(const QString &parameter)
{
    // An empty parameter means no code, and patchCodec then returns without touching the file.
    if (parameter.isEmpty())
        return std::nullopt;
    // Example: "dvs" is padded to "dvs " and "dvsdx" is cut to "dvsd". toLatin1 gives one byte per
    // character, so the view spans exactly the four bytes.
    const QByteArray code = parameter.left(4).leftJustified(4, u' ').toLatin1();
    return makeFourCC(std::string_view(code.constData(), 4));
}

// The frame-rate parameter as the dialog writes it, or in the C form of a script.
std::optional<double> frameRateOf(const QString &parameter)
{
    // The dialog's form is tried first. Only if it fails is the text read in the C locale, so
    // "29.97" parses whatever the user's locale is.
    std::optional<double> rate = frameRateFromText(parameter);
    if (!rate) {
        bool ok = false;
        const double value = QLocale::c().toDouble(parameter.trimmed(), &ok);
        if (ok)
            rate = value;
    }
    // NaN, infinity, zero and negative rates give nullopt, so patchRate leaves the file untouched.
    if (rate && (!std::isfinite(*rate) || *rate <= 0))
        return std::nullopt;
    return rate;
}

void openWith(CommandTable &table, const Item &item, QString Preferences::*program, CommandEngine &ce)
{
    // The member pointer picks which preference string holds the program; the item's path is the
    // single argument.
    start(table, ce, table.preferences().*program, {item.path});
}

void deleteCompanion(const Item &item, const QString &extension)
{
    // Throws rather than reports, so the engine counts a companion that could not be trashed as
    // this command's failure on the file.
    const QString companion = changeFileExt(item.path, extension);
    if (!sendToRecycleBin(companion))
        throw std::runtime_error(
            QCoreApplication::translate("FileWork", "%1 could not be moved to the trash.").arg(companion).toStdString());
}

}  // namespace

namespace filework {

NameValues nameValuesOf(const VideoItem &video)
{
    // Starts from the values derived from the path and overwrites the video-specific ones. The
    // image value joins the image and aspect texts with no separator.
    NameValues values = nameValuesOfPath(video.path);
    values.datecode = shiftedDatecode(video);
    values.timecode = video.timecodeText;
    values.codec = video.codec;
    values.image = video.imageText + video.aspectText;
    values.audio = video.audioText;
    values.duration = video.durationText;
    return values;
}

void showParentFolder(CommandTable &, Item *item, const QString &, const QStringList &, CommandEngine &, int)
{
    showInExplorer(item->path);
}

void sendToTrash(CommandTable &, Item *item, const QString &, const QStringList &, CommandEngine &ce, int)
{
    // A file the trash refused stays in the list: it is still on the disk.
    if (sendToRecycleBin(item->path))
        ce.updateRemove();
    else
        report(ce, QCoreApplication::translate("FileWork", "%1 could not be moved to the trash.").arg(item->path));
}

void openWithF3(CommandTable &table, Item *item, const QString &, const QStringList &, CommandEngine &ce, int)
{
    openWith(table, *item, &Preferences::fileF3, ce);
}

void openWithF4(CommandTable &table, Item *item, const QString &, const QStringList &, CommandEngine &ce, int)
{
    openWith(table, *item, &Preferences::fileF4, ce);
}

void addTimeDifference(CommandTable &table, Item *, const QString &, const QStringList &params, CommandEngine &ce, int)
{
    // The first parameter is read with strToFloatLenient. The value reaches the window's setter on
    // the window's side through synchronize, and is dropped when no setter is installed.
    const double days = strToFloatLenient(params.value(0));
    if (table.context().setPendingTimeDifference)
        ce.synchronize([&] { table.context().setPendingTimeDifference(days); });
}

void deleteSrt(CommandTable &, Item *item, const QString &, const QStringList &, CommandEngine &, int)
{
    deleteCompanion(*item, QStringLiteral(".srt"));
}

void deleteScn(CommandTable &, Item *item, const QString &, const QStringList &, CommandEngine &, int)
{
    deleteCompanion(*item, QStringLiteral(".scn"));
}

void startPelnix(CommandTable &table, Item *item, const QString &, const QStringList &, CommandEngine &ce, int)
{
    // Assigned to a local const, so pelnixFile and loadPelnix come from one copy.
    const Preferences preferences = table.preferences();
    // Arguments reach the program as they are, so the path needs no quotes.
    const QString argument = preferences.loadPelnix ? QStringLiteral("+F=") + item->path : item->path;
    // Example: with loadPelnix set, /v/a.avi is passed as +F=/v/a.avi; otherwise it is passed as
    // the bare path.
    start(table, ce, preferences.pelnixFile, {argument});
}

void playWithDefaultPlayer(CommandTable &table, Item *item, const QString &, const QStringList &, CommandEngine &ce, int)
{
    // The desktop's choice is looked at first: it may be this program, whose entries offer it for AVI files.
    if (const std::optional<QString> problem = defaultProgramProblem(item->path, kProgramName))
        report(ce, *problem);
    else
        openDocument(item->path, table.context().tellFailure);
}

void patchCodec(CommandTable &table, Item *item, const QString &, const QStringList &params, CommandEngine &ce, int)
{
    // An empty parameter ends the command quietly, without touching the file or reporting an
    // error.
    const std::optional<FourCC> code = codecCodeOf(params.value(0));
    if (!code)
        return;
    // The table releases the file before the patch writes to that same path.
    table.releaseFile(ce, item->path);
    // A failed patch leaves the file as it was.
    if (!patchCodecCode(item->path, *code))
        throw std::runtime_error(
            QCoreApplication::translate("FileWork", "The codec of %1 could not be changed.").arg(item->path).toStdString());
}

void patchRate(CommandTable &table, Item *item, const QString &, const QStringList &params, CommandEngine &ce, int)
{
    // An unusable rate ends the command quietly, leaving the file as it was.
    const std::optional<double> fps = frameRateOf(params.value(0));
    if (!fps)
        return;
    table.releaseFile(ce, item->path);
    // Same order as patchCodec: release the file, then patch it, and throw if the patch fails.
    if (!patchFrameRate(item->path, *fps))
        throw std::runtime_error(
            QCoreApplication::translate("FileWork", "The frame rate of %1 could not be changed.").arg(item->path).toStdString());
}

void renameFile(CommandTable &, Item *item, const QString &destination, const QStringList &, CommandEngine &ce, int)
{
    // An empty destination leaves nothing to rename to, and the work ends without error.
    if (destination.isEmpty())
        return;
    const RenameOutcome outcome = renameWithCompanions(item->path, destination);
    // A rename the disk refused must not rename the item; a companion left behind
    // is told of, and the item follows its video.
    if (!outcome.renamed)
        throw std::runtime_error(outcome.error.toStdString());
    if (!outcome.error.isEmpty())
        report(ce, outcome.error);
}

void setDatesFromDatecode(CommandTable &table, Item *item, const QString &, const QStringList &, CommandEngine &ce, int)
{
    const VideoItem *video = videoOf(item);
    if (!video)
        return;
    // A non-video item was skipped above. The date written is the same shiftedRecordingDate that
    // datesQuestion shows the user beforehand.
    table.releaseFile(ce, video->path);
    // A failure leaves the dates as they were.
    if (!setFileDates(video->path, shiftedRecordingDate(*video)))
        throw std::runtime_error(
            QCoreApplication::translate("FileWork", "The dates of %1 could not be changed.").arg(video->path).toStdString());
}

void exportText(CommandTable &table, Item *item, const QString &, const QStringList &, CommandEngine &ce, int)
{
    // A non-video item is skipped without a report.
    if (const VideoItem *video = videoOf(item))
        exportScenesAsText(*video, table.context(), table.preferences(), ce);
}

// Defined here and instantiated explicitly below for the four office formats, since the header
// only declares the template.
template <OfficeFormat format>
void exportOffice(CommandTable &table, Item *item, const QString &destination, const QStringList &, CommandEngine &ce,
                  int)
{
    if (const VideoItem *video = videoOf(item))
        exportScenesToOffice(*video, format, destination, table.context(), table.preferences(), ce);
}
template void exportOffice<OfficeFormat::Excel>(CommandTable &, Item *, const QString &, const QStringList &,
                                                 CommandEngine &, int);
template void exportOffice<OfficeFormat::Word>(CommandTable &, Item *, const QString &, const QStringList &,
                                                CommandEngine &, int);
template void exportOffice<OfficeFormat::Calc>(CommandTable &, Item *, const QString &, const QStringList &,
                                                CommandEngine &, int);
template void exportOffice<OfficeFormat::Writer>(CommandTable &, Item *, const QString &, const QStringList &,
                                                  CommandEngine &, int);

void createIntervals(CommandTable &, Item *item, const QString &, const QStringList &params, CommandEngine &ce, int)
{
    if (const VideoItem *video = videoOf(item))
        createIntervalScenes(*video, params.value(0), ce);
}

void emptyList(CommandTable &table, Item *, const QString &, const QStringList &, CommandEngine &ce, int)
{
    // The list is emptied on the window's side through synchronize; with no callback installed
    // nothing happens.
    if (table.context().emptyList)
        ce.synchronize([&] { table.context().emptyList(); });
}

void openRiffReport(CommandTable &table, Item *item, const QString &, const QStringList &, CommandEngine &ce, int)
{
    // The window is handed the item's path; with no callback installed nothing happens.
    if (table.context().openRiffReport)
        ce.synchronize([&] { table.context().openRiffReport(item->path); });
}

QString trashQuestion(const Item &item, const QStringList &)
{
    // Asks by the item's name, not its full path.
    return deleteFileQuestion(item.name);
}

QString srtTrashQuestion(const Item &item, const QStringList &)
{
    // The companion's name is derived from the item's name, matching the path that deleteSrt
    // builds from item.path.
    return deleteFileQuestion(changeFileExt(item.name, QStringLiteral(".srt")));
}

QString scnTrashQuestion(const Item &item, const QStringList &)
{
    return deleteFileQuestion(changeFileExt(item.name, QStringLiteral(".scn")));
}

QString codecQuestion(const Item &item, const QStringList &params)
{
    const VideoItem *video = videoOf(&item);
    // A non-video item gives an empty current codec.
    return codecChangeQuestion(video ? video->codec : QString(), item.name, params.value(0));
}

QString rateQuestion(const Item &item, const QStringList &params)
{
    const VideoItem *video = videoOf(&item);
    // A non-video item gives a current rate of 0.
    return frameRateChangeQuestion(video ? video->fps : 0, item.name, params.value(0));
}

QString datesQuestion(const Item &item, const QStringList &)
{
    const VideoItem *video = videoOf(&item);
    // Shows the created and modified dates beside the same date that setDatesFromDatecode writes.
    return video ? fileDatesQuestion(video->name, video->created, video->modified, shiftedRecordingDate(*video))
                 : QString();
}

QString shortenedDestination(const Item &item, const QStringList &, int, const Preferences &)
{
    // Any video gets shortenedName of its path, even when that equals the path; it is kIsAvi-style
    // requirements such as canBeShortened that keep such files out.
    return videoOf(&item) ? shortenedName(item.path) : QString();
}

QString datecodeDestination(const Item &item, const QStringList &, int, const Preferences &preferences)
{
    const VideoItem *video = videoOf(&item);
    // The template comes from datecodeBefore and is expanded with formatAddDatecode and the
    // video's values, in which the datecode includes the display time difference. The result goes
    // through freeName.
    return video ? freeName(expandTemplate(datecodeTemplate(preferences.datecodeBefore),
                                           preferences.formatAddDatecode, nameValuesOf(*video)))
                 : QString();
}

QString timecodeDestination(const Item &item, const QStringList &, int, const Preferences &preferences)
{
    const VideoItem *video = videoOf(&item);
    // Built like datecodeDestination, but from the timecode template and formatAddTimecode.
    return video ? freeName(expandTemplate(timecodeTemplate(preferences.timcodeBefore),
                                           preferences.formatAddTimecode, nameValuesOf(*video)))
                 : QString();
}

QString templateDestination(const Item &item, const QStringList &, int, const Preferences &preferences)
{
    const VideoItem *video = videoOf(&item);
    // The user's own rename template and format, filled with the same values as the other
    // destinations.
    return video ? freeName(
                       expandTemplate(preferences.templateRename, preferences.formatRename, nameValuesOf(*video)))
                 : QString();
}

}  // namespace filework
