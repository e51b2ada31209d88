#include "commands/work/filework.h"

#include "base/paths.h"
#include "commands/engine/commandengine.h"
#include "commands/table/commandtable.h"
#include "commands/work/destinations.h"
#include "commands/work/nametemplates.h"
#include "commands/work/scenecommands.h"
#include "files/item/avifichier.h"
#include "formats/avi/codecchoice.h"
#include "formats/avi/fpsunit.h"
#include "formats/avi/frameratechoice.h"
#include "shell/psfunctions.h"

#include <QLocale>

#include <cmath>
#include <optional>
#include <stdexcept>

namespace {

using Item = TAbstractListFichier;

const TaviFichier *VideoOf(const Item *item)
{
    return dynamic_cast<const TaviFichier *>(item);
}

// The custom commands report their own failures through the engine, so that the
// run goes on with the next file (an exception would end it).
void Report(TCommandEngine &ce, const QString &failure)
{
    ce.CommandError(failure, TErrorType::etError);
}

void Start(TCommandEngine &ce, const QString &program, const QStringList &arguments)
{
    if (program.isEmpty())
        Report(ce, QStringLiteral("No program is chosen to open %1 with.").arg(arguments.value(0)));
    else if (!StartProgram(program, arguments))
        Report(ce, QStringLiteral("The program %1 could not be started.").arg(program));
}

// The recorded time as the player shows it: the datecode plus the item's time difference.
TDateTime ShiftedDatecode(const TaviFichier &video)
{
    return video.datecode + video.displayTimeDifference;
}

TNameValues NameValuesOf(const TaviFichier &video)
{
    TNameValues values = NameValuesOfPath(video.path);
    values.datecode = ShiftedDatecode(video);
    values.timecode = video.timecodeText;
    values.codec = video.codec;
    values.image = video.imageText + video.aspectText;
    values.audio = video.audioText;
    values.duration = video.durationText;
    return values;
}

// The four characters of a codec parameter, padded with spaces as the dialog pads them.
std::optional<FourCC> CodecCodeOf(const QString &parameter)
{
    if (parameter.isEmpty())
        return std::nullopt;
    const QByteArray code = parameter.left(4).leftJustified(4, u' ').toLatin1();
    return MakeFourCC(std::string_view(code.constData(), 4));
}

// The frame-rate parameter as the dialog writes it, or in the C form of a script.
std::optional<double> FrameRateOf(const QString &parameter)
{
    std::optional<double> rate = FrameRateFromText(parameter);
    if (!rate) {
        bool ok = false;
        const double value = QLocale::c().toDouble(parameter.trimmed(), &ok);
        if (ok)
            rate = value;
    }
    if (rate && (!std::isfinite(*rate) || *rate <= 0))
        return std::nullopt;
    return rate;
}

void OpenWith(TdmAction &table, const Item &item, QString TPreferences::*program, TCommandEngine &ce)
{
    Start(ce, table.Preferences().*program, {item.path});
}

void DeleteCompanion(const Item &item, const QString &extension)
{
    const QString companion = ChangeFileExt(item.path, extension);
    if (!SendToRecycleBin(companion))
        throw std::runtime_error(QStringLiteral("%1 could not be moved to the trash.").arg(companion).toStdString());
}

}  // namespace

namespace filework {

void ShowParentFolder(TdmAction &, Item *item, const QString &, const QStringList &, TCommandEngine &, int)
{
    ShowInExplorer(item->path);
}

void SendToTrash(TdmAction &, Item *item, const QString &, const QStringList &, TCommandEngine &ce, int)
{
    // A file the trash refused stays in the list: it is still on the disk.
    if (SendToRecycleBin(item->path))
        ce.UpdateRemove();
    else
        Report(ce, QStringLiteral("%1 could not be moved to the trash.").arg(item->path));
}

void OpenWithF3(TdmAction &table, Item *item, const QString &, const QStringList &, TCommandEngine &ce, int)
{
    OpenWith(table, *item, &TPreferences::fichierF3, ce);
}

void OpenWithF4(TdmAction &table, Item *item, const QString &, const QStringList &, TCommandEngine &ce, int)
{
    OpenWith(table, *item, &TPreferences::fichierF4, ce);
}

void AddTimeDifference(TdmAction &table, Item *, const QString &, const QStringList &params, TCommandEngine &ce, int)
{
    const double days = StrToFloatLenient(params.value(0));
    if (table.Context().setPendingTimeDifference)
        ce.Synchronize([&] { table.Context().setPendingTimeDifference(days); });
}

void DeleteSrt(TdmAction &, Item *item, const QString &, const QStringList &, TCommandEngine &, int)
{
    DeleteCompanion(*item, QStringLiteral(".srt"));
}

void DeleteScn(TdmAction &, Item *item, const QString &, const QStringList &, TCommandEngine &, int)
{
    DeleteCompanion(*item, QStringLiteral(".scn"));
}

void StartPelnix(TdmAction &table, Item *item, const QString &, const QStringList &, TCommandEngine &ce, int)
{
    const TPreferences preferences = table.Preferences();
    // Arguments reach the program as they are, so the path needs no quotes.
    const QString argument = preferences.loadPelnix ? QStringLiteral("+F=") + item->path : item->path;
    Start(ce, preferences.pelnixFile, {argument});
}

void PlayWithDefaultPlayer(TdmAction &, Item *item, const QString &, const QStringList &, TCommandEngine &, int)
{
    OpenDocument(item->path);
}

void PatchCodec(TdmAction &table, Item *item, const QString &, const QStringList &params, TCommandEngine &ce, int)
{
    const std::optional<FourCC> code = CodecCodeOf(params.value(0));
    if (!code)
        return;
    table.ReleaseFile(ce, item->path);
    // A failed patch leaves the file as it was.
    if (!PatchCodecCode(item->path, *code))
        throw std::runtime_error(QStringLiteral("The codec of %1 could not be changed.").arg(item->path).toStdString());
}

void PatchRate(TdmAction &table, Item *item, const QString &, const QStringList &params, TCommandEngine &ce, int)
{
    const std::optional<double> fps = FrameRateOf(params.value(0));
    if (!fps)
        return;
    table.ReleaseFile(ce, item->path);
    if (!PatchFrameRate(item->path, *fps))
        throw std::runtime_error(
            QStringLiteral("The frame rate of %1 could not be changed.").arg(item->path).toStdString());
}

void RenameFile(TdmAction &, Item *item, const QString &destination, const QStringList &, TCommandEngine &ce, int)
{
    if (destination.isEmpty())
        return;
    const TRenameOutcome outcome = RenameWithCompanions(item->path, destination);
    // A rename the disk refused must not rename the item; a companion left behind
    // is told of, and the item follows its video.
    if (!outcome.renamed)
        throw std::runtime_error(outcome.error.toStdString());
    if (!outcome.error.isEmpty())
        Report(ce, outcome.error);
}

void SetDatesFromDatecode(TdmAction &table, Item *item, const QString &, const QStringList &, TCommandEngine &ce, int)
{
    const TaviFichier *video = VideoOf(item);
    if (!video)
        return;
    table.ReleaseFile(ce, video->path);
    // A failure leaves the dates as they were.
    if (!SetFileDates(video->path, ShiftedDatecode(*video)))
        throw std::runtime_error(
            QStringLiteral("The dates of %1 could not be changed.").arg(video->path).toStdString());
}

void ExportText(TdmAction &table, Item *item, const QString &, const QStringList &, TCommandEngine &ce, int)
{
    if (const TaviFichier *video = VideoOf(item))
        ExportScenesAsText(*video, table.Context(), table.Preferences(), ce);
}

template <TOfficeFormat format>
void ExportOffice(TdmAction &table, Item *item, const QString &destination, const QStringList &, TCommandEngine &ce,
                  int)
{
    if (const TaviFichier *video = VideoOf(item))
        ExportScenesToOffice(*video, format, destination, table.Context(), table.Preferences(), ce);
}
template void ExportOffice<TOfficeFormat::Excel>(TdmAction &, Item *, const QString &, const QStringList &,
                                                 TCommandEngine &, int);
template void ExportOffice<TOfficeFormat::Word>(TdmAction &, Item *, const QString &, const QStringList &,
                                                TCommandEngine &, int);
template void ExportOffice<TOfficeFormat::Calc>(TdmAction &, Item *, const QString &, const QStringList &,
                                                TCommandEngine &, int);
template void ExportOffice<TOfficeFormat::Writer>(TdmAction &, Item *, const QString &, const QStringList &,
                                                  TCommandEngine &, int);

void CreateIntervals(TdmAction &, Item *item, const QString &, const QStringList &params, TCommandEngine &ce, int)
{
    if (const TaviFichier *video = VideoOf(item))
        CreateIntervalScenes(*video, params.value(0), ce);
}

void EmptyList(TdmAction &table, Item *, const QString &, const QStringList &, TCommandEngine &ce, int)
{
    if (table.Context().emptyList)
        ce.Synchronize([&] { table.Context().emptyList(); });
}

void OpenRiffReport(TdmAction &table, Item *item, const QString &, const QStringList &, TCommandEngine &ce, int)
{
    if (table.Context().openRiffReport)
        ce.Synchronize([&] { table.Context().openRiffReport(item->path); });
}

QString TrashQuestion(const Item &item, const QStringList &)
{
    return DeleteFileQuestion(item.name);
}

QString SrtTrashQuestion(const Item &item, const QStringList &)
{
    return DeleteFileQuestion(ChangeFileExt(item.name, QStringLiteral(".srt")));
}

QString ScnTrashQuestion(const Item &item, const QStringList &)
{
    return DeleteFileQuestion(ChangeFileExt(item.name, QStringLiteral(".scn")));
}

QString CodecQuestion(const Item &item, const QStringList &params)
{
    const TaviFichier *video = VideoOf(&item);
    return CodecChangeQuestion(video ? video->codec : QString(), item.name, params.value(0));
}

QString RateQuestion(const Item &item, const QStringList &params)
{
    const TaviFichier *video = VideoOf(&item);
    return FrameRateChangeQuestion(video ? video->fps : 0, item.name, params.value(0));
}

QString DatesQuestion(const Item &item, const QStringList &)
{
    const TaviFichier *video = VideoOf(&item);
    return video ? FileDatesQuestion(video->name, video->created, video->modified, ShiftedDatecode(*video)) : QString();
}

QString ShortenedDestination(const Item &item, const QStringList &, int, const TPreferences &)
{
    return VideoOf(&item) ? ShortenedName(item.path) : QString();
}

QString DatecodeDestination(const Item &item, const QStringList &, int, const TPreferences &preferences)
{
    const TaviFichier *video = VideoOf(&item);
    return video ? FreeName(ExpandTemplate(DatecodeTemplate(preferences.datecodeAvant),
                                           preferences.formatAjouterDatecode, NameValuesOf(*video)))
                 : QString();
}

QString TimecodeDestination(const Item &item, const QStringList &, int, const TPreferences &preferences)
{
    const TaviFichier *video = VideoOf(&item);
    return video ? FreeName(ExpandTemplate(TimecodeTemplate(preferences.timcodeAvant),
                                           preferences.formatAjouterTimecode, NameValuesOf(*video)))
                 : QString();
}

QString TemplateDestination(const Item &item, const QStringList &, int, const TPreferences &preferences)
{
    const TaviFichier *video = VideoOf(&item);
    return video ? FreeName(
                       ExpandTemplate(preferences.templateRenommer, preferences.formatRenommer, NameValuesOf(*video)))
                 : QString();
}

}  // namespace filework
