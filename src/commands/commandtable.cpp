/*
 * Builds the table of batch commands. The constructor calls the Add groups in a fixed order, and
 * each group creates its descriptions through Add, which stores every one both in the owning list
 * and in the lower-cased name index. Each description then gets the handlers that decide which
 * files qualify, what is asked, where output goes and what work is done. Rows of small tables
 * (companion deletions, office exports, renames) share one handler shape and differ only in the
 * captured fields. Handlers that reach into the window's context go through ce.Synchronize, so
 * that work runs on the engine's thread while the worker waits.
 */
#include "commands/commandtable.h"

#include "base/paths.h"
#include "commands/commandengine.h"
#include "commands/destinations.h"
#include "commands/nametemplates.h"
#include "commands/scenecommands.h"
#include "files/item/avifichier.h"
#include "formats/avi/codecchoice.h"
#include "formats/avi/fpsunit.h"
#include "formats/avi/frameratechoice.h"
#include "scenes/scnfile.h"
#include "scenes/writescntext.h"
#include "shell/psfunctions.h"

#include <QFileInfo>
#include <QLocale>

#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace {

using Item = TAbstractListFichier;

// Null for any item that is not a TaviFichier, and for a null item. Conditions and handlers rely
// on this to disable or skip non-video items.
const TaviFichier *VideoOf(const Item *fichier)
{
    return dynamic_cast<const TaviFichier *>(fichier);
}

// The custom commands drop their own failures without a message.
template <typename Work>
void Silently(Work &&work)
{
    // Every exception is swallowed, so the command reports nothing and the run goes on. The
    // companion deletion and the rename throw instead, so their failures reach the engine.
    try {
        work();
    } catch (...) {
    }
}

// The commands that ask about every file: their verification never succeeds.
bool NeverVerified(Item *, const QStringList &, TCommandEngine &, int)
{
    return false;
}

// The same answer in the signature of OnRenameVerification, which takes the destination first.
bool NeverVerifiedRename(const QString &, Item *, const QStringList &, TCommandEngine &, int)
{
    return false;
}

// A condition that only enables: visible always, enabled by the predicate over the video.
template <typename Predicate>
tCustomCmd::TFileConditionEvent EnabledWhen(Predicate predicate)
{
    // The predicate is captured by value, so the condition stays valid after EnabledWhen returns.
    // A null or non-video item short-circuits to disabled without calling the predicate.
    return [predicate](Item *fichier, bool &visible, bool &enabled) {
        visible = true;
        const TaviFichier *video = VideoOf(fichier);
        enabled = video && predicate(*video);
    };
}

bool IsKnownCodeText(const QString &text)
{
    // Any text other than these three markers counts as known. The empty text passes here, which
    // is why HasTimecode tests for it on its own.
    return text != QLatin1String("N/A") && text != QLatin1String("Error") && text != QLatin1String("-");
}

bool HasDatecode(const TaviFichier &video)
{
    // The text and the value must both qualify: a datecode of 0 counts as absent even when its
    // text passes.
    return IsKnownCodeText(video.datecodeText) && video.datecode != 0;
}

// An unreadable AVI has an empty timecode text: no timecode either.
bool HasTimecode(const TaviFichier &video)
{
    return IsKnownCodeText(video.timecodeText) && !video.timecodeText.isEmpty();
}

// The recorded time as the player shows it: the datecode plus the item's time difference.
TDateTime ShiftedDatecode(const TaviFichier &video)
{
    // This shifted time feeds the name templates and the file-date command alike, so new names and
    // file dates match what is displayed.
    return video.datecode + video.displayTimeDifference;
}

TNameValues NameValuesOf(const TaviFichier &video)
{
    // Starts from the values taken from the path and overrides those the video knows. The image
    // field joins imageText and aspectText with no separator.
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
    // With no parameter there is no code, and the codec execution returns before the file is
    // released or patched.
    if (parameter.isEmpty())
        return std::nullopt;
    // Examples: "DIV" becomes "DIV " after padding, and "xvid1" becomes "xvid" after truncation to
    // four characters.
    const QByteArray code = parameter.left(4).leftJustified(4, u' ').toLatin1();
    return MakeFourCC(std::string_view(code.constData(), 4));
}

// The frame-rate parameter as the dialog writes it, or in the C form of a script.
std::optional<double> FrameRateOf(const QString &parameter)
{
    // The dialog's form is tried first. The C locale then reads a script's "29.97" whatever the
    // user's locale is.
    std::optional<double> rate = FrameRateFromText(parameter);
    if (!rate) {
        bool ok = false;
        const double value = QLocale::c().toDouble(parameter.trimmed(), &ok);
        if (ok)
            rate = value;
    }
    // A non-finite, zero or negative rate gives no value, so "0" or "-25" leaves the file
    // untouched.
    if (rate && (!std::isfinite(*rate) || *rate <= 0))
        return std::nullopt;
    return rate;
}

// One deletable companion file. present is a pointer to the TaviFichier flag that enables the row,
// and extension replaces the video's extension in both the question and the deletion.
struct CompanionRow {
    const char *name;
    const char *caption;
    const char *extension;
    bool TaviFichier::*present;
    const char *startMessage;
    const char *errorMessage;
};

struct OfficeRow {
    const char *name;
    const char *caption;
    TOfficeFormat format;
    const char *startMessage;
    const char *errorMessage;
};

// Each row becomes one Tcmd in AddSceneCommands. Its format is captured by both the destination
// handler and the execution handler.
constexpr std::array kOfficeRows = {
    OfficeRow{"ExporterScenesExcel", "Export the scenes to Excel", TOfficeFormat::Excel,
              "Exporting the scenes of %s to Excel", "Error while exporting the scenes of %s to Excel"},
    OfficeRow{"ExporterScenesWord", "Export the scenes to Word", TOfficeFormat::Word,
              "Exporting the scenes of %s to Word", "Error while exporting the scenes of %s to Word"},
    OfficeRow{"ExporterScenesCalc", "Export the scenes to OOo.Calc", TOfficeFormat::Calc,
              "Exporting the scenes of %s to OOo.Calc", "Error while exporting the scenes of %s to OOo.Calc"},
    OfficeRow{"ExporterScenesWriter", "Export the scenes to OOo.Writer", TOfficeFormat::Writer,
              "Exporting the scenes of %s to OOo.Writer", "Error while exporting the scenes of  %s to OOo.Writer"},
};

// Each row becomes one TFastcmd in AddCompanionDeletions.
constexpr std::array kCompanionRows = {
    CompanionRow{"SupprimerSrt", "Delete the srt file", ".srt", &TaviFichier::hasSrt, "Deleting the srt file of %s",
                 "An error occured while deleting the srt file of %s"},
    CompanionRow{"SupprimerScn", "Delete the scn file", ".scn", &TaviFichier::hasScn, "Deleting the scn file of %s",
                 "An error occured while deleting the scn file of %s"},
};

}  // namespace

// The call order fixes the order of Commands() and of the index. FindCommand returns the first
// match, so with a duplicate name the earlier group wins.
TdmAction::TdmAction(TActionContext context) : context_(std::move(context))
{
    AddFileCommands();
    AddGraphCommands();
    AddCompanionDeletions();
    AddProgramCommands();
    AddHeaderPatches();
    AddRenameCommands();
    AddSceneCommands();
    AddListCommands();
}

tCustomCmd *TdmAction::FindCommand(const QString &name) const
{
    // Index keys are lowered in Add, so lowering the query makes the linear lookup ignore case.
    const QString key = name.toLower();
    for (const auto &[entryName, cmd] : index_)
        if (entryName == key)
            return cmd;
    return nullptr;
}

tCustomCmd *TdmAction::CommandOfAction(const QString &actionName) const
{
    const QString name = actionName.toLower();
    // Example: "ccRenommer" is lowered to "ccrenommer", loses "cc" and finds the Renommer command.
    // A name without that prefix gives null.
    if (!name.startsWith(QLatin1String("cc")))
        return nullptr;
    return FindCommand(name.mid(2));
}

TPreferences TdmAction::Preferences() const
{
    // A default TPreferences when no provider is set. It is read afresh at every call, so handlers
    // see the current settings.
    return context_.preferences ? context_.preferences() : TPreferences();
}

void TdmAction::ReleaseFile(TCommandEngine &ce, const QString &path) const
{
    // Without a releaseFile handler this does nothing. With one, the player lets go of the file on
    // the engine's thread before the worker changes it.
    if (context_.releaseFile)
        ce.Synchronize([&] { context_.releaseFile(path); });
}

void TdmAction::AddFileCommands()
{
    auto &parent = Add<tCustomCmd>("DossierParent", "Parent folder", "", TcmdNombre::fnSingle);
    // A failure to show the folder leaves no message.
    parent.OnExecution = [](Item *fichier, const QStringList &, TCommandEngine &, int) {
        Silently([&] { ShowInExplorer(fichier->path); });
    };

    auto &trash = Add<tCustomCmd>("SupprimerFichier", "Delete the files", "", TcmdNombre::fnSelect);
    trash.UpdateDisplay = TUpdateDisplay::udFinal;
    trash.OnFileCondition = [](Item *fichier, bool &visible, bool &enabled) {
        visible = true;
        const auto *searched = dynamic_cast<const TSRFichier *>(fichier);
        // Only a read-only TSRFichier is disabled; every other non-null item can be deleted.
        enabled = fichier && !(searched && searched->readOnly);
    };
    trash.OnFileVerification = NeverVerified;
    trash.OnFileConFirmation = [](Item *fichier, const QStringList &, TCommandEngine &, int) {
        // Verification never succeeds, so this question is asked for every selected file.
        return DeleteFileQuestion(fichier->name);
    };
    trash.OnExecution = [](Item *fichier, const QStringList &, TCommandEngine &ce, int) {
        // A file the trash refused stays in the list: it is still on the disk.
        Silently([&] {
            // UpdateRemove is reached only when SendToRecycleBin returns true.
            if (SendToRecycleBin(fichier->path))
                ce.UpdateRemove();
        });
    };

    // One command per pair. Each captures its preference member, and the program path is read at
    // execution time, so a changed preference applies to the next file.
    const std::pair<const char *, QString TPreferences::*> openers[] = {
        {"OpenFichierF3", &TPreferences::fichierF3},
        {"OpenFichierF4", &TPreferences::fichierF4},
    };
    for (const auto &[name, program] : openers) {
        auto &open = Add<tCustomCmd>(name, "Open with...", "", TcmdNombre::fnSelect);
        open.OnExecution = [this, program](Item *fichier, const QStringList &, TCommandEngine &, int) {
            Silently([&] { StartProgram(Preferences().*program, {fichier->path}); });
        };
    }

    // UpdateFile is ufNone because no file is changed; only the value reaches the main window.
    auto &difference = Add<Tcmd>("DecalageHoraire", "Add a time difference", "", TcmdNombre::fnSelect);
    difference.UpdateDisplay = TUpdateDisplay::udFinal;
    difference.UpdateFile = TUpdateFile::ufNone;
    difference.OnDestExecution = [this](Item *, const QString &, const QStringList &params, TCommandEngine &ce, int) {
        // The main window's end-of-file handler stores the pending value in the item.
        const double days = StrToFloatLenient(params.value(0));
        if (context_.setPendingTimeDifference)
            ce.Synchronize([&] { context_.setPendingTimeDifference(days); });
    };
}

void TdmAction::AddCompanionDeletions()
{
    for (const CompanionRow &row : kCompanionRows) {
        // ufReload makes the engine reload each item after its companion is deleted, and udEach
        // refreshes the display per file.
        auto &cmd = Add<TFastcmd>(row.name, row.caption, "Conversion", TcmdNombre::fnSelect);
        cmd.UpdateDisplay = TUpdateDisplay::udEach;
        cmd.UpdateFile = TUpdateFile::ufReload;
        cmd.StartMessage = QString::fromUtf8(row.startMessage);
        cmd.ErrorMessage = QString::fromUtf8(row.errorMessage);
        const QString extension = QString::fromLatin1(row.extension);
        // The member pointer is captured into the predicate, so the srt row is enabled only when
        // hasSrt is set and the scn row only when hasScn is set.
        cmd.OnFileCondition = EnabledWhen([present = row.present](const TaviFichier &video) { return video.*present; });
        cmd.OnFileVerification = NeverVerified;
        cmd.OnFileConFirmation = [extension](Item *fichier, const QStringList &, TCommandEngine &, int) {
            // Example: "clip.avi" asks about "clip.srt" for the srt row.
            return DeleteFileQuestion(ChangeFileExt(fichier->name, extension));
        };
        cmd.OnExecution = [extension](Item *fichier, const QStringList &, TCommandEngine &, int) {
            // Throwing keeps this failure visible to the engine, unlike the Silently commands.
            if (!SendToRecycleBin(ChangeFileExt(fichier->path, extension)))
                throw std::runtime_error("The file could not be moved to the trash.");
        };
    }
}

void TdmAction::AddProgramCommands()
{
    auto &pelnix = Add<tCustomCmd>("Pelnix", "Open with Pelnix", "", TcmdNombre::fnSelect);
    pelnix.OnFileCondition = [this](Item *, bool &visible, bool &enabled) {
        visible = true;
        const QString program = Preferences().pelnixFile;
        // Enabled only when the Pelnix preference names an existing file. This is checked at every
        // condition call.
        enabled = !program.isEmpty() && QFileInfo(program).isFile();
    };
    pelnix.OnExecution = [this](Item *fichier, const QStringList &, TCommandEngine &, int) {
        Silently([&] {
            const TPreferences preferences = Preferences();
            // Arguments reach the program as they are, so the path needs no quotes.
            const QString argument = preferences.loadPelnix ? QStringLiteral("+F=") + fichier->path : fichier->path;
            StartProgram(preferences.pelnixFile, {argument});
        });
    };

    auto &player = Add<tCustomCmd>("DefaultPlayer", "Play with the default media player", "", TcmdNombre::fnSingle);
    player.OnExecution = [](Item *fichier, const QStringList &, TCommandEngine &, int) {
        Silently([&] { OpenDocument(fichier->path); });
    };
}

void TdmAction::AddHeaderPatches()
{
    auto &codec = Add<TFastcmd>("ModifierCodec", "Change the codec", "", TcmdNombre::fnSelect);
    codec.UpdateDisplay = TUpdateDisplay::udFinal;
    codec.UpdateFile = TUpdateFile::ufReload;
    codec.OnFileVerification = NeverVerified;
    codec.OnFileConFirmation = [](Item *fichier, const QStringList &params, TCommandEngine &, int) {
        const TaviFichier *video = VideoOf(fichier);
        // A non-video item passes an empty current codec to the question.
        return CodecChangeQuestion(video ? video->codec : QString(), fichier->name, params.value(0));
    };
    codec.OnExecution = [this](Item *fichier, const QStringList &params, TCommandEngine &ce, int) {
        // The parameter is parsed first, so an invalid code leaves both the player and the file
        // alone.
        const std::optional<FourCC> code = CodecCodeOf(params.value(0));
        if (!code)
            return;
        ReleaseFile(ce, fichier->path);
        PatchCodecCode(fichier->path, *code);  // a failed patch leaves the file as it was; the reload shows it
    };

    auto &rate = Add<TFastcmd>("FrequenceVideo", "Fix the video framerate", "", TcmdNombre::fnSelect);
    rate.UpdateDisplay = TUpdateDisplay::udFinal;
    rate.UpdateFile = TUpdateFile::ufReload;
    rate.OnFileCondition = [](Item *fichier, bool &visible, bool &enabled) {
        visible = true;
        const TaviFichier *video = VideoOf(fichier);
        // The only disabled case is a video with dvInfo and type 1. Every other item, video or
        // not, stays enabled.
        enabled = fichier && !(video && video->dvInfo && video->type == 1);
    };
    rate.OnFileVerification = NeverVerified;
    rate.OnFileConFirmation = [](Item *fichier, const QStringList &params, TCommandEngine &, int) {
        const TaviFichier *video = VideoOf(fichier);
        // A non-video item passes 0 as its current rate.
        return FrameRateChangeQuestion(video ? video->fps : 0, fichier->name, params.value(0));
    };
    rate.OnExecution = [this](Item *fichier, const QStringList &params, TCommandEngine &ce, int) {
        const std::optional<double> fps = FrameRateOf(params.value(0));
        if (!fps)
            return;
        // Released before patching, and only once the rate parsed.
        ReleaseFile(ce, fichier->path);
        PatchFrameRate(fichier->path, *fps);
    };
}

void TdmAction::AddRenameCommands()
{
    using Destination = QString (*)(const TaviFichier &video, const TPreferences &preferences);
    // One rename command. condition enables it for a video, and destination builds the new path
    // from the video and the preferences.
    struct RenameRow {
        const char *name;
        const char *caption;
        bool (*condition)(const TaviFichier &video);
        bool alwaysVisible;  // else hidden with the condition, as for what the video records
        Destination destination;
    };
    // PurgerNom is enabled only when shortening changes the path. A name that is already short
    // stays visible but disabled.
    const RenameRow rows[] = {
        {"PurgerNom", "Shorten the name",
         [](const TaviFichier &video) { return CanShortenName(video.path) && ShortenedName(video.path) != video.path; },
         true,
         [](const TaviFichier &video, const TPreferences &) { return ShortenedName(video.path); }},
        {"AjouterDatecode", "Add datecode", HasDatecode, false,
         [](const TaviFichier &video, const TPreferences &preferences) {
             // DatecodeTemplate picks the template from preferences.datecodeAvant. ExpandTemplate
             // fills it from the video's values with the chosen format.
             return FreeName(ExpandTemplate(DatecodeTemplate(preferences.datecodeAvant),
                                            preferences.formatAjouterDatecode, NameValuesOf(video)));
         }},
        {"AjouterTimecode", "Add timecode", HasTimecode, false,
         [](const TaviFichier &video, const TPreferences &preferences) {
             return FreeName(ExpandTemplate(TimecodeTemplate(preferences.timcodeAvant),
                                            preferences.formatAjouterTimecode, NameValuesOf(video)));
         }},
        {"Renommer", "Rename", HasDatecode, false,
         [](const TaviFichier &video, const TPreferences &preferences) {
             return FreeName(
                 ExpandTemplate(preferences.templateRenommer, preferences.formatRenommer, NameValuesOf(video)));
         }},
    };
    for (const RenameRow &row : rows) {
        auto &cmd = Add<TRenameCmd>(row.name, row.caption, "Rename", TcmdNombre::fnSelect);
        // The row is captured by value. A non-video item is disabled, and it is also hidden unless
        // the row is always visible.
        cmd.OnRenameCondition = [row](Item *fichier, bool &visible, bool &enabled) {
            const TaviFichier *video = VideoOf(fichier);
            enabled = video && row.condition(*video);
            visible = enabled || row.alwaysVisible;
        };
        cmd.OnDestination = [this, destination = row.destination](Item *fichier, const QStringList &, int) {
            const TaviFichier *video = VideoOf(fichier);
            // Preferences are read when the destination is computed. A non-video item gets an
            // empty destination, which the execution then skips.
            return video ? destination(*video, Preferences()) : QString();
        };
        cmd.OnRenameVerification = NeverVerifiedRename;
        cmd.OnDestExecution = [](Item *fichier, const QString &destination, const QStringList &, TCommandEngine &,
                                 int) {
            // A rename the disk refused must not rename the item: the run goes on silently.
            if (!destination.isEmpty() && !RenameWithCompanions(fichier->path, destination))
                throw std::runtime_error("The file could not be renamed.");
        };
    }

    auto &dates = Add<TFastcmd>("DateFichier", "Modify the date of file", "", TcmdNombre::fnSelect);
    dates.UpdateDisplay = TUpdateDisplay::udFinal;
    dates.UpdateFile = TUpdateFile::ufReload;
    dates.OnFileCondition = [](Item *fichier, bool &visible, bool &enabled) {
        const TaviFichier *video = VideoOf(fichier);
        enabled = video && HasDatecode(*video);
        // Visibility follows the condition, so the command is hidden for videos without a
        // datecode.
        visible = enabled;
    };
    dates.OnFileVerification = NeverVerified;
    dates.OnFileConFirmation = [](Item *fichier, const QStringList &, TCommandEngine &, int) {
        const TaviFichier *video = VideoOf(fichier);
        // A non-video item gets an empty question.
        return video ? FileDatesQuestion(video->name, video->created, video->modified, ShiftedDatecode(*video))
                     : QString();
    };
    dates.OnExecution = [this](Item *fichier, const QStringList &, TCommandEngine &ce, int) {
        const TaviFichier *video = VideoOf(fichier);
        if (!video)
            return;
        // The player lets go before the dates are written, which uses the same shifted datecode
        // that the question showed.
        ReleaseFile(ce, video->path);
        SetFileDates(video->path, ShiftedDatecode(*video));  // a failure leaves the dates as they were
    };
}

void TdmAction::AddSceneCommands()
{
    auto &text = Add<Tcmd>("ExporterScenesTexte", "Export the scenes as text", "Scenes", TcmdNombre::fnSelect);
    text.UpdateDisplay = TUpdateDisplay::udEach;
    text.UpdateFile = TUpdateFile::ufNone;
    text.StartMessage = QStringLiteral("Exporting the scenes of %s  to a  text file");
    text.ErrorMessage = QStringLiteral("Error while exporting the scenes of %s to a text file");
    text.OnFileCondition = EnabledWhen([](const TaviFichier &video) { return video.hasScn; });
    // The export is always written beside the video, so that is the file asked about.
    text.OnDestination = [](Item *fichier, const QStringList &, int) { return ScnTextFilePath(fichier->path); };
    text.OnDestExecution = [this](Item *fichier, const QString &, const QStringList &, TCommandEngine &ce, int) {
        // A non-video item is skipped. The export reads the duration format from the current
        // preferences.
        if (const TaviFichier *video = VideoOf(fichier))
            ExportScenesAsText(*video, context_, Preferences().formatDuree, ce);
    };

    for (const OfficeRow &row : kOfficeRows) {
        auto &cmd = Add<Tcmd>(row.name, row.caption, "Scenes", TcmdNombre::fnSelect);
        cmd.UpdateDisplay = TUpdateDisplay::udEach;
        cmd.UpdateFile = TUpdateFile::ufNone;
        cmd.StartMessage = QString::fromUtf8(row.startMessage);
        cmd.ErrorMessage = QString::fromUtf8(row.errorMessage);
        cmd.OnFileCondition = EnabledWhen([](const TaviFichier &video) { return video.hasScn; });
        cmd.OnDestination = [this, format = row.format](Item *fichier, const QStringList &, int) {
            const TPreferences preferences = Preferences();
            // The destination is beside the video or in folderWhereToSave, depending on
            // saveInSameFolder, with the format's extension.
            return MakeDestination(fichier->path, OfficeExtension(format), preferences.saveInSameFolder,
                                   preferences.folderWhereToSave);
        };
        cmd.OnDestExecution = [this, format = row.format](Item *fichier, const QString &destination,
                                                          const QStringList &, TCommandEngine &ce, int) {
            if (const TaviFichier *video = VideoOf(fichier))
                ExportScenesToOffice(*video, format, destination, context_, Preferences().formatDuree, ce);
        };
    }

    // The graph conversions are added here, between the exports and the interval command, which
    // places them in list order.
    AddGraphRow("Convertir16x9");
    AddGraphRow("Convertir4x3");

    auto &interval = Add<Tcmd>("CreerScnByIntervalle", "Create a scn file with fixed durations", "Conversion",
                               TcmdNombre::fnSelect);
    interval.UpdateDisplay = TUpdateDisplay::udEach;
    // ufReload because the scn file is written beside the video at ScnFilePath, and reloading the
    // item picks it up.
    interval.UpdateFile = TUpdateFile::ufReload;
    interval.StartMessage = QStringLiteral("Creating a scn file for %s with fixed durations");
    interval.ErrorMessage = QStringLiteral("Error while creating a scn file for %s ");
    interval.OnDestination = [](Item *fichier, const QStringList &, int) { return ScnFilePath(fichier->path); };
    interval.OnDestExecution = [](Item *fichier, const QString &, const QStringList &params, TCommandEngine &ce,
                                  int) {
        // The first parameter is passed on as text, and CreateIntervalScenes interprets it.
        if (const TaviFichier *video = VideoOf(fichier))
            CreateIntervalScenes(*video, params.value(0), ce);
    };

    AddGraphRow("IntroduireDatecode");
}

void TdmAction::AddListCommands()
{
    // A fnNone command with no caption: its item argument is ignored, and the list is emptied on
    // the engine's thread, which owns it.
    auto &empty = Add<tCustomCmd>("ViderListe", "", "", TcmdNombre::fnNone);
    empty.UpdateDisplay = TUpdateDisplay::udFinal;
    empty.OnExecution = [this](Item *, const QStringList &, TCommandEngine &ce, int) {
        if (context_.emptyList)
            ce.Synchronize([&] { context_.emptyList(); });
    };

    auto &riff = Add<tCustomCmd>("RiffHeader", "", "", TcmdNombre::fnSingle);
    riff.OnExecution = [this](Item *fichier, const QStringList &, TCommandEngine &ce, int) {
        // An exception from the report opener is thrown again out of Synchronize on the worker and
        // dropped here.
        if (context_.openRiffReport)
            Silently([&] { ce.Synchronize([&] { context_.openRiffReport(fichier->path); }); });
    };

    // A graph row that no action starts; without a build it does nothing.
    Add<TGraphCmd>("ConvertirFlv", "", "", TcmdNombre::fnNone);

    // A bare description with no handlers, reachable only by name.
    Add<tCustomCmd>("tCmd2", "", "", TcmdNombre::fnNone);
}
