// The rows of the command table that run the conversion graph: their conditions,
// destinations and build handlers. The handlers run on the worker, with the graph
// stopped; the detectors' callbacks they set run on the graph's streaming thread.
#include "commands/commandtable.h"

#include "base/localtime.h"
#include "commands/destinations.h"
#include "commands/writergraphcmd.h"
#include "files/item/avifichier.h"
#include "media/stock/avimux.h"
#include "media/cdm.h"
#include "media/dvfilters/dv_dvheader.h"
#include "media/dvfilters/dv_dvheaderfilter.h"
#include "media/dvfilters/dv_scenedetectfilter.h"
#include "media/dvfilters/dv_superposer.h"
#include "media/dvfilters/scenedetectcontenu.h"

#include <QLocale>

#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace {

using Item = TAbstractListFichier;

// The text a video's property holds when it could not be read; the rows compare imageText and
// audioText with it to tell whether the file has a picture or sound.
const QString kNotAvailable = QStringLiteral("N/A");
// Compared with the video's codec: a match lets a video of another type pass the rows that need
// type 2.
const QString kDvsd = QStringLiteral("dvsd");

// Null for an item that is not a TaviFichier and for a null item; every caller checks the result
// before using it.
const TaviFichier *VideoOf(const Item *fichier)
{
    return dynamic_cast<const TaviFichier *>(fichier);
}

// The builders' type variant: 2, or 1 for any other file.
int TypeOf(const TaviFichier &video)
{
    // Any type but 2, including 0 or an unread value, goes to the builders as 1.
    return video.type == 2 ? 2 : 1;
}

// A number as the dialogs write it (the locale's separator), or in the C form of a script.
std::optional<double> LocaleNumber(const QString &parameter)
{
    // The user's locale is tried first, so a dialog's "2,5" reads as 2.5 where the comma is the
    // separator.
    bool ok = false;
    double value = QLocale().toDouble(parameter.trimmed(), &ok);
    // A value the user's locale rejects is read again in the C locale, with a point as separator.
    if (!ok)
        value = QLocale::c().toDouble(parameter.trimmed(), &ok);
    // Text neither locale reads, and infinities or NaN, give no value, which callers treat as no
    // number.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// True for type 2 videos and for any video whose codec is the dvsd name, whatever its type.
bool TypeTwoOrDvsd(const TaviFichier &video)
{
    return video.type == 2 || video.codec == kDvsd;
}

using Predicate = bool (*)(const TaviFichier &video);
using Builder = MediaSeeking *(*)(TCdm &cdm, const TaviFichier &video, const QString &destination,
                                  const QStringList &params, const TPreferences &preferences);

// One table row: the texts and update modes copied onto the command, the two predicates that
// ConditionOf merges, the destination suffix and the graph builder.
struct GraphRow {
    const char *name;
    const char *caption;
    TUpdateDisplay display;
    TUpdateFile update;
    const char *startMessage;
    const char *errorMessage;
    Predicate enabled;
    Predicate visible;  // null: always visible
    // Appended to the source's name by MakeDestination; null makes the destination come from the
    // time-shift parameter instead.
    const char *suffix;
    // Called on the worker with the graph stopped; returns the graph's seeking interface, or null
    // when no graph was built.
    Builder build;
};

// The header graph with the filter told what to rewrite; the sound keeps the source's rate.
template <typename Settings>
MediaSeeking *HeaderGraph(TCdm &cdm, const TaviFichier &video, const QString &destination, Settings settings)
{
    // The filter and the sound rate are set only when the graph was built; a null result is passed
    // back untouched.
    MediaSeeking *seeking = cdm.GraphHeader(video.path, destination);
    if (seeking) {
        Tdv_DVheader &header = cdm.DvHeader();
        // Turned off before settings runs, so only what settings asks is rewritten; StandardGraph
        // turns it on instead.
        header.SetRestoreHeaders(false);
        settings(header);
        cdm.SetSoundRate(video.audioText);
    }
    return seeking;
}

// The PAL/NTSC conversion: ntsc true targets NTSC, false PAL, with header restoration on and the
// preferences' time difference applied to the header filter.
MediaSeeking *StandardGraph(TCdm &cdm, const TaviFichier &video, const QString &destination, bool ntsc,
                            const TPreferences &preferences)
{
    MediaSeeking *seeking = cdm.GraphStandard(video.path, destination, TypeOf(video), ntsc);
    if (seeking) {
        cdm.DvHeader().SetRestoreHeaders(true);
        cdm.DvHeader().SetTimeDifference(preferences.timeDifference);
        cdm.SetSoundRate(video.audioText);
    }
    return seeking;
}

// AddGraphRow looks rows up by name, so a name missing here adds no command, and the order of
// commands follows AddGraphCommands, not this table.
const GraphRow kGraphRows[] = {
    {"ConvertirDV1", "Convert in type 1", TUpdateDisplay::udFinal, TUpdateFile::ufAdd, "Converting %s in type 1",
     "An error occured while converting %s in type 1",
     [](const TaviFichier &v) { return v.dvInfo && v.type == 2; }, nullptr, "_type1.avi",
     [](TCdm &cdm, const TaviFichier &v, const QString &d, const QStringList &, const TPreferences &) {
         // Enabled only for type 2 videos with DV info; takes no parameters or preferences.
         return cdm.GraphConvertirDV1(v.path, d);
     }},
    {"ConvertirDV2", "Convert in type 2", TUpdateDisplay::udFinal, TUpdateFile::ufAdd, "Converting %s in type 2",
     "An error occured while converting %s in type 2",
     [](const TaviFichier &v) { return v.dvInfo && v.type == 1; }, nullptr, "_type2.avi",
     [](TCdm &cdm, const TaviFichier &v, const QString &d, const QStringList &, const TPreferences &) {
         // Enabled only for type 1 videos with DV info, the mirror of the row above.
         return cdm.GraphConvertirDV2(v.path, d);
     }},
    {"RecompresserDV2", "Recompress into DV type 2", TUpdateDisplay::udFinal, TUpdateFile::ufAdd,
     "Compressing %s in DV type 2", "An error occured while compressing %s in DV type 2",
     [](const TaviFichier &v) { return !v.dvInfo; }, [](const TaviFichier &v) { return v.imageText != kNotAvailable; },
     "_dvtype2.avi",
     [](TCdm &cdm, const TaviFichier &v, const QString &d, const QStringList &, const TPreferences &p) {
         // The builder sets the header filter to write the aspect of "ratio DV".
         return cdm.GraphRecompresserDV2(v.path, d, p.standardDv, p.ratioDv == 1, p.frequenceDv);
     }},
    {"CorrigerType2", "Fix the DV type 2", TUpdateDisplay::udFinal, TUpdateFile::ufAdd, "Fixing %s as video of type 2",
     "An error occured while fixing %s as video of type 2",
     [](const TaviFichier &v) { return v.type == 2 && v.dvInfo && v.type2Interleaved; },
     [](const TaviFichier &v) { return v.type == 2 && v.dvInfo && v.type2Interleaved; }, "_fixed.avi",
     [](TCdm &cdm, const TaviFichier &v, const QString &d, const QStringList &, const TPreferences &) {
         // Enabled and visible by the same test, so the command shows only for interleaved type 2
         // DV files.
         return cdm.GraphCorrigerType2(v.path, d);
     }},
    {"ConvertirNTSC", "Convert in NTSC", TUpdateDisplay::udFinal, TUpdateFile::ufAdd, "Converting %s in NTSC",
     "An error occured while converting %s in NTSC",
     [](const TaviFichier &v) { return v.dvInfo && v.system == kSystemPal && TypeTwoOrDvsd(v); },
     [](const TaviFichier &v) { return v.dvInfo && v.system == kSystemPal && TypeTwoOrDvsd(v); }, "_ntsc.avi",
     [](TCdm &cdm, const TaviFichier &v, const QString &d, const QStringList &, const TPreferences &p) {
         // ntsc true: the condition admits PAL DV sources that are type 2 or dvsd.
         return StandardGraph(cdm, v, d, true, p);
     }},
    {"ConvertirPal", "Convert in Pal", TUpdateDisplay::udFinal, TUpdateFile::ufAdd, "Converting %s in Pal",
     "An error occured while converting %s in Pal",
     [](const TaviFichier &v) { return v.dvInfo && v.system == kSystemNtsc && TypeTwoOrDvsd(v); },
     [](const TaviFichier &v) { return v.dvInfo && v.system == kSystemNtsc && TypeTwoOrDvsd(v); }, "_pal.avi",
     [](TCdm &cdm, const TaviFichier &v, const QString &d, const QStringList &, const TPreferences &p) {
         // ntsc false: the mirror row, for NTSC DV sources.
         return StandardGraph(cdm, v, d, false, p);
     }},
    {"Incruster", "Inlay in the video", TUpdateDisplay::udFinal, TUpdateFile::ufAdd, "Inlaying in %s",
     "An error occured while inlaying in %s", [](const TaviFichier &v) { return v.dvInfo && TypeTwoOrDvsd(v); },
     nullptr, "_in.avi",
     [](TCdm &cdm, const TaviFichier &v, const QString &d, const QStringList &, const TPreferences &p) {
         // The variant comes from TypeOf and the video's system.
         MediaSeeking *seeking = cdm.GraphIncruster(v.path, d, TypeOf(v), v.system);
         if (seeking) {
             // Starts from the preferences; only the time difference is then replaced with the
             // file's.
             TIncrustSettings overlay = IncrustSettingsFromPreferences(p);
             overlay.Settings.TimeDifference = v.displayTimeDifference;  // the time the player shows
             // The detector makes the lines that the overlay draws.
             cdm.SceneDetect().SetOverlaySettings(overlay.Settings);
             // The overlay gets the same settings as the detector, then the preferences' position
             // and alignment, and is switched on last.
             cdm.Superposer().SetOverlaySettings(overlay.Settings);
             cdm.Superposer().SetPosition(overlay.position.x, overlay.position.y, overlay.alignment);
             cdm.Superposer().SetEnabled(true);
             cdm.SetSoundRate(v.audioText);
         }
         // Null when the graph was not built, in which case none of the filters above were
         // configured.
         return seeking;
     }},
    {"DecalerHoraire", "Fix a time difference", TUpdateDisplay::udFinal, TUpdateFile::ufAdd,
     "Setting a time difference in %s", "An eror occured while setting a time difference in %s",
     [](const TaviFichier &v) { return v.dvInfo; }, nullptr, nullptr,
     [](TCdm &cdm, const TaviFichier &v, const QString &d, const QStringList &params, const TPreferences &) {
         // A parameter that is no number copies the datecodes unchanged.
         const double days = LocaleNumber(params.value(0)).value_or(0);
         // A missing first parameter reads as an empty string and also gives 0; the row has no
         // suffix, so its destination comes from TimeShiftSuffixOf on the same parameter, and a
         // rejected parameter gives an empty destination.
         return HeaderGraph(cdm, v, d, [days](Tdv_DVheader &header) { header.SetTimeDifference(days); });
     }},
    {"ExtraireAudio", "Extract audio", TUpdateDisplay::udNone, TUpdateFile::ufNone, "Extracting audio from %s",
     "An error occured while extracting audio from %s", [](const TaviFichier &v) { return v.audioText != kNotAvailable; },
     [](const TaviFichier &v) { return !(v.dvInfo && v.type == 1 && v.codec != kDvsd); }, ".wav",
     [](TCdm &cdm, const TaviFichier &v, const QString &d, const QStringList &, const TPreferences &) {
         // Enabled whenever audio is available; hidden only for type 1 DV videos whose codec is
         // not dvsd. With no file update, the written .wav is not added to the list.
         MediaSeeking *seeking = cdm.GraphExtraireAudio(v.path, d);
         if (seeking)
             cdm.SetSoundRate(v.audioText, true);
         return seeking;
     }},
    {"Convertir16x9", "Convert to 16x9", TUpdateDisplay::udFinal, TUpdateFile::ufAdd, "Converting %s to 16x9",
     "An error occured while converting %s to 16x9", [](const TaviFichier &v) { return v.dvInfo && !v.wide; }, nullptr,
     "_16x9.avi",
     [](TCdm &cdm, const TaviFichier &v, const QString &d, const QStringList &, const TPreferences &) {
         // Enabled only for DV videos not already wide; the header filter is told to write the
         // wide aspect.
         return HeaderGraph(cdm, v, d, [](Tdv_DVheader &header) { header.SetAspect(true, true); });
     }},
    {"Convertir4x3", "Convert to 4x3", TUpdateDisplay::udFinal, TUpdateFile::ufAdd, "Converting %s to 4x3",
     "Error while converting %s to 4x3", [](const TaviFichier &v) { return v.dvInfo && v.wide; }, nullptr,
     "_4x3.avi",
     [](TCdm &cdm, const TaviFichier &v, const QString &d, const QStringList &, const TPreferences &) {
         // The reverse of the row above: only wide DV videos qualify, and the second argument is
         // false.
         return HeaderGraph(cdm, v, d, [](Tdv_DVheader &header) { header.SetAspect(true, false); });
     }},
    {"IntroduireDatecode", "Overwrite a datecode", TUpdateDisplay::udFinal, TUpdateFile::ufAdd,
     "While overwriting a datecode in %s", "Error while overwriting a datecode in %s",
     [](const TaviFichier &v) { return v.dvInfo; }, nullptr, "_datecode.avi",
     [](TCdm &cdm, const TaviFichier &v, const QString &d, const QStringList &params,
        const TPreferences &) -> MediaSeeking * {
         // Without a start datecode there is nothing to write: no graph.
         const std::optional<double> start = LocaleNumber(params.value(0));
         // An empty or unreadable first parameter stops here, before any graph is built.
         if (!start)
             return nullptr;
         // The lambda copies the optional, which is known to hold a value at this point.
         MediaSeeking *seeking = HeaderGraph(cdm, v, d, [start](Tdv_DVheader &header) {
             header.SetOverwriteDatecode(true);
             header.SetStartDatecode(*start);
         });
         // The note goes into the mux only when the context has one; its text is built from the
         // current time.
         if (seeking && cdm.Avimux())
             cdm.Avimux()->SetInfo(kOverwriteInfoId, DatecodeOverwrittenText(Now()));
         return seeking;
     }},
};

// Turns a row's predicates into the command's condition: e is enabled, v visible. A non-video item
// is always disabled, and hidden unless visible is null; with visible null every item, video or
// not, is visible.
tCustomCmd::TFileConditionEvent ConditionOf(Predicate enabled, Predicate visible)
{
    return [enabled, visible](Item *fichier, bool &v, bool &e) {
        const TaviFichier *video = VideoOf(fichier);
        e = video && enabled(*video);
        v = visible ? video && visible(*video) : true;
    };
}

}  // namespace

// Adds the commands in this order: ConvertirDV1, scn by date, the scene split, the other table
// rows, then scn by content and srt.
void TdmAction::AddGraphCommands()
{
    AddGraphRow("ConvertirDV1");
    AddScnByDate();
    AddCutScenes();
    for (const char *name : {"ConvertirDV2", "RecompresserDV2", "CorrigerType2", "ConvertirNTSC", "ConvertirPal",
                             "Incruster", "DecalerHoraire", "ExtraireAudio"})
        AddGraphRow(name);
    AddScnByContenu();
    AddSrt();
}

// Scans the whole table and adds one TGraphCmd for each row with this name; an unknown name adds
// nothing.
void TdmAction::AddGraphRow(const char *name)
{
    for (const GraphRow &row : kGraphRows) {
        if (std::strcmp(row.name, name) != 0)
            continue;
        // The lambdas below capture this reference, so the command must stay at this address while
        // they can run.
        auto &cmd = Add<TGraphCmd>(row.name, row.caption, "Conversion", TcmdNombre::fnSelect);
        cmd.UpdateDisplay = row.display;
        cmd.UpdateFile = row.update;
        cmd.StartMessage = QString::fromUtf8(row.startMessage);
        cmd.ErrorMessage = QString::fromUtf8(row.errorMessage);
        cmd.OnFileCondition = ConditionOf(row.enabled, row.visible);
        // Preferences are read at each call, so a change of the save folder applies from the next
        // file.
        if (row.suffix)
            cmd.OnDestination = [this, suffix = QString::fromLatin1(row.suffix)](Item *fichier, const QStringList &,
                                                                                  int) {
                const TPreferences preferences = Preferences();
                return MakeDestination(fichier->path, suffix, preferences.saveInSameFolder,
                                       preferences.folderWhereToSave);
            };
        else
            cmd.OnDestination = [this](Item *fichier, const QStringList &params, int) {
                // Only DecalerHoraire has no suffix; its suffix comes from the time shift, and an
                // empty destination is returned when TimeShiftSuffixOf rejects the parameter.
                const std::optional<QString> suffix = TimeShiftSuffixOf(params.value(0));
                if (!suffix)
                    return QString();
                const TPreferences preferences = Preferences();
                return MakeDestination(fichier->path, *suffix, preferences.saveInSameFolder,
                                       preferences.folderWhereToSave);
            };
        // Returns null without calling the builder when there is no media context or the item is
        // no video.
        cmd.OnBuildGraph = [this, &cmd, build = row.build](Item *fichier, const QString &destination,
                                                          const QStringList &params, int) -> MediaSeeking * {
            const TaviFichier *video = VideoOf(fichier);
            if (!context_.cdm || !video)
                return nullptr;
            MediaSeeking *seeking = build(*context_.cdm, *video, destination, params, Preferences());
            // Set even when the builder returned null, so the command points at the context's
            // graph whatever the outcome.
            cmd.Filtergraph = &context_.cdm->Graph();
            return seeking;
        };
    }
}

// A writing scan: the graph reads the video while the scene detector's callbacks feed a scene
// writer, and the list entry is reloaded afterwards.
void TdmAction::AddScnByDate()
{
    auto &byDate = Add<TWriterGraphCmd>("CreerScnByDate", "Create a scn file by datecode", "Conversion",
                                        TcmdNombre::fnSelect);
    byDate.UpdateDisplay = TUpdateDisplay::udFinal;
    byDate.UpdateFile = TUpdateFile::ufReload;
    byDate.StartMessage = QStringLiteral("Creating a scn file for %s by datecode");
    byDate.ErrorMessage = QStringLiteral("Error while creating a scn file for %s ");
    byDate.OnFileCondition = ConditionOf([](const TaviFichier &v) { return v.dvInfo; },
                                         [](const TaviFichier &v) { return v.dvInfo; });
    // The destination is only reported; the build ignores it and the writer is made from the
    // source path.
    byDate.OnDestination = [](Item *fichier, const QStringList &, int) { return ScnFilePath(fichier->path); };
    byDate.OnBuildGraph = [this, &byDate](Item *fichier, const QString &, const QStringList &,
                                          int) -> MediaSeeking * {
        // Closes whatever a previous build left open before new writers are made, so no writer
        // carries over to the next file.
        byDate.ReleaseWriters();
        // Only a null item is rejected; this build does not cast the item to a video.
        if (!context_.cdm || !fichier)
            return nullptr;
        TCdm &cdm = *context_.cdm;
        MediaSeeking *seeking = cdm.GraphScnByDate(fichier->path);
        // Filtergraph is set before the null check, so it is kept even when the build failed.
        byDate.Filtergraph = &cdm.Graph();
        if (!seeking)
            return nullptr;
        // The writer exists only once the graph does; a failed build leaves none.
        byDate.SceneWriter = std::make_unique<TwriteScene>(fichier->path);
        // Runs on the streaming thread; each scene spans from the start frame's number to the
        // current frame's, and none is written once the writer has been dropped.
        cdm.SceneDetect().SetSceneCallback([&byDate](const TFrameInfo &start, const TFrameInfo &current) {
            if (byDate.SceneWriter)
                byDate.SceneWriter->WriteScene(TSceneClass(start.Frame, current.Frame));
        });
        // The end of the stream closes the writer and puts the file in place; the command's own
        // release after the pass then finds nothing left to close.
        cdm.SceneDetect().SetEndCallback([&byDate] { byDate.ReleaseWriters(); });
        return seeking;
    };
}

void TdmAction::AddScnByContenu()
{
    auto &byContent = Add<TWriterGraphCmd>("CreerScnByContenu", "Create a scn file with content", "Conversion",
                                           TcmdNombre::fnSelect);
    // The active file is refreshed after each file rather than once at the end.
    byContent.UpdateDisplay = TUpdateDisplay::udEach;
    byContent.UpdateFile = TUpdateFile::ufReload;
    byContent.StartMessage = QStringLiteral("Creating a scn file by content for %s");
    byContent.ErrorMessage = QStringLiteral("An error occured while creating a scn file by content for %s");
    // Enabled for any video with picture information, DV or not; with visible null, every item is
    // visible.
    byContent.OnFileCondition = ConditionOf([](const TaviFichier &v) { return v.imageText != kNotAvailable; }, nullptr);
    byContent.OnDestination = [](Item *fichier, const QStringList &, int) { return ScnFilePath(fichier->path); };
    byContent.OnBuildGraph = [this, &byContent](Item *fichier, const QString &, const QStringList &,
                                                int) -> MediaSeeking * {
        byContent.ReleaseWriters();
        if (!context_.cdm || !fichier)
            return nullptr;
        TCdm &cdm = *context_.cdm;
        MediaSeeking *seeking = cdm.GraphScnByContenu(fichier->path);
        byContent.Filtergraph = &cdm.Graph();
        // A failed build returns before any writer or cuts object is made.
        if (!seeking)
            return nullptr;
        byContent.SceneWriter = std::make_unique<TwriteScene>(fichier->path);
        byContent.ContentCuts = std::make_unique<TContentSceneCuts>(*byContent.SceneWriter);
        // Cut frames arrive on the streaming thread; none reach the cuts object once it has been
        // released.
        cdm.SceneDetectContenu().SetCutCallback([&byContent](int64_t frame) {
            if (byContent.ContentCuts)
                byContent.ContentCuts->OnCut(frame);
        });
        // Closing at the end of the stream releases the cuts before the writer they feed.
        cdm.SceneDetectContenu().SetEndCallback([&byContent] { byContent.ReleaseWriters(); });
        return seeking;
    };
}

void TdmAction::AddSrt()
{
    auto &srt = Add<TWriterGraphCmd>("CreerSrt", "Create a srt file with subtitles", "Conversion", TcmdNombre::fnSelect);
    srt.UpdateDisplay = TUpdateDisplay::udEach;
    srt.UpdateFile = TUpdateFile::ufReload;
    srt.StartMessage = QStringLiteral("Creating a srt file for %s");
    srt.ErrorMessage = QStringLiteral("An error occured while creating a srt file for %s");
    // DV videos only; with visible null, every item is visible.
    srt.OnFileCondition = ConditionOf([](const TaviFichier &v) { return v.dvInfo; }, nullptr);
    srt.OnDestination = [](Item *fichier, const QStringList &, int) { return SrtFilePath(fichier->path); };
    srt.OnBuildGraph = [this, &srt](Item *fichier, const QString &, const QStringList &, int) -> MediaSeeking * {
        srt.ReleaseWriters();
        // The item is cast to a video here because the writer needs its frame rate.
        const TaviFichier *video = VideoOf(fichier);
        if (!context_.cdm || !video)
            return nullptr;
        TCdm &cdm = *context_.cdm;
        MediaSeeking *seeking = cdm.GraphSrt(video->path);
        srt.Filtergraph = &cdm.Graph();
        if (!seeking)
            return nullptr;
        // The writer takes the video's path and its frame rate, the rate by which frame numbers
        // are kept.
        srt.SrtWriter = std::make_unique<TWriteSrt>(video->path, video->fps);
        // The subtitles show the time the player shows: with the file's time difference.
        TincrustRec overlay = IncrustSettingsFromPreferences(Preferences()).Settings;
        overlay.TimeDifference = video->displayTimeDifference;
        // The detector makes the lines from these settings, and the callback below receives them.
        cdm.SceneDetect().SetOverlaySettings(overlay);
        // Runs on the streaming thread with the current frame and two lines; nothing is written
        // after the writer is dropped.
        cdm.SceneDetect().SetSubtitleCallback(
            [&srt](const TFrameInfo &current, const QString &line1, const QString &line2) {
                if (srt.SrtWriter)
                    srt.SrtWriter->OnSubtitle(current.Frame, line1, line2);
            });
        // The end of the stream closes the srt writer, putting the file in place.
        cdm.SceneDetect().SetEndCallback([&srt] { srt.ReleaseWriters(); });
        return seeking;
    };
}

// Splits a video into one file per scene of its scn file, one pass per scene: pass 1 reads the
// scenes and sets NbPasses, each pass cuts its own scene, and the last pass frees the list.
void TdmAction::AddCutScenes()
{
    auto &cut = Add<TGraphCmd>("CutScenes", "Split in scenes", "Conversion", TcmdNombre::fnSelect);
    cut.UpdateDisplay = TUpdateDisplay::udNone;
    cut.UpdateFile = TUpdateFile::ufAdd;
    cut.StartMessage = QStringLiteral("Extracting from %s the scene %d ");
    cut.ErrorMessage = QStringLiteral("An error occured while extracting scenes from %s");
    // Needs DV info and a scn file; with visible null, every item is visible.
    cut.OnFileCondition = ConditionOf([](const TaviFichier &v) { return v.dvInfo && v.hasScn; }, nullptr);
    // One file per pass: pass 1 writes _scene_1.avi, pass 2 _scene_2.avi, beside the source or in
    // the preferred folder.
    cut.OnDestination = [this](Item *fichier, const QStringList &, int passe) {
        const TPreferences preferences = Preferences();
        return MakeDestination(fichier->path, QStringLiteral("_scene_%1.avi").arg(passe), preferences.saveInSameFolder,
                               preferences.folderWhereToSave);
    };
    cut.OnBuildGraph = [this, &cut](Item *fichier, const QString &destination, const QStringList &,
                                    int passe) -> MediaSeeking * {
        const TaviFichier *video = VideoOf(fichier);
        // Pass 1 must run first: it alone fills cutScenes_ and sets NbPasses, which the later
        // passes rely on.
        if (passe == 1) {
            cutScenes_.clear();
            if (video) {
                ReadScnFile(ScnFilePath(video->path), cutScenes_);
                DropEmptyScenes(cutScenes_);  // they would give empty files
            }
            // The number of passes becomes the number of non-empty scenes, and 0 for an item that
            // is not a video.
            cut.NbPasses = static_cast<int32_t>(cutScenes_.size());
            // A video with no usable scene fails the pass by exception; a non-video item does not
            // throw and gets no graph.
            if (video && cutScenes_.empty())
                throw std::runtime_error("The scn file holds no scene: there is nothing to split.");
        }
        // Passes count from 1, so pass 3 cuts cutScenes_[2].
        const size_t index = static_cast<size_t>(passe - 1);
        MediaSeeking *seeking = nullptr;
        // A positive frame rate keeps the division below defined; an index past the list builds
        // nothing.
        if (context_.cdm && video && video->fps > 0 && index < cutScenes_.size()) {
            const TSceneClass &scene = *cutScenes_[index].Scene;
            // Frame length in 100 ns units: at 25 fps it is 10000000 / 25 = 400000; at 29.97 fps
            // 333667.0003 rounds to 333667.
            const auto frameTime = static_cast<int64_t>(std::llround(10000000.0 / video->fps));
            // A scene from frame 100 to 250 at 25 fps gives start 40000000 and stop 100000000, a
            // duration of 60000000, that is 6 s.
            const int64_t start = scene.BeginFrame * frameTime;
            const int64_t stop = scene.EndFrame * frameTime;
            // Debut and Duree are set before the graph is built, so they hold this scene even when
            // the build fails.
            cut.Debut = start;
            cut.Duree = stop - start;
            TCdm &cdm = *context_.cdm;
            seeking = cdm.GraphCutScenes(video->path, destination, TypeOf(*video));
            cut.Filtergraph = &cdm.Graph();
            // Positions are applied only to a graph that was built.
            if (seeking)
                cdm.Graph().SetPositions(start, stop);
        }
        // After the last pass, or at once when there is no scene, the list is freed; the next
        // run's pass 1 reads the scn file again.
        if (passe >= cut.NbPasses)
            cutScenes_.clear();
        return seeking;
    };
}
