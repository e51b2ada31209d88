#include "commands/work/graphbuilds.h"

#include "base/localtime.h"
#include "commands/table/commandtable.h"
#include "commands/work/destinations.h"
#include "commands/engine/writergraphcmd.h"
#include "files/item/avifichier.h"
#include "media/dvfilters/dv_dvheader.h"
#include "media/dvfilters/dv_dvheaderfilter.h"
#include "media/dvfilters/dv_scenedetectfilter.h"
#include "media/dvfilters/dv_superposer.h"
#include "media/dvfilters/scenedetectcontenu.h"
#include "media/stock/avimux.h"
#include "scenes/scnfile.h"

#include <QLocale>

#include <cmath>
#include <optional>

namespace {

// The builders' type variant: 2, or 1 for any other file.
int TypeOf(const TaviFichier &video)
{
    return video.TypeNumber() == 2 ? 2 : 1;
}

// A number as the dialogs write it (the locale's separator), or in the C form of a script.
std::optional<double> LocaleNumber(const QString &parameter)
{
    bool ok = false;
    double value = QLocale().toDouble(parameter.trimmed(), &ok);
    if (!ok)
        value = QLocale::c().toDouble(parameter.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The header graph with the filter told what to rewrite; the sound keeps the source's rate.
template <typename Settings>
GraphBuildResult HeaderGraph(TCdm &cdm, const TaviFichier &video, const QString &destination, Settings settings)
{
    GraphBuildResult built = cdm.GraphHeader(video.path, destination);
    if (built.seeking) {
        Tdv_DVheader &header = cdm.DvHeader();
        header.SetRestoreHeaders(false);
        settings(header);
        cdm.SetSoundRate(video.samplingRate);
    }
    return built;
}

GraphBuildResult StandardGraph(TCdm &cdm, const TaviFichier &video, const QString &destination, bool ntsc,
                               const TPreferences &preferences)
{
    GraphBuildResult built = cdm.GraphStandard(video.path, destination, TypeOf(video), ntsc);
    if (built.seeking) {
        cdm.DvHeader().SetRestoreHeaders(true);
        cdm.DvHeader().SetTimeDifference(preferences.timeDifference);
        cdm.SetSoundRate(video.samplingRate);
    }
    return built;
}

}  // namespace

namespace graphbuild {

GraphBuildResult ConvertirDV1(TdmAction &table, TGraphCmd &, const TaviFichier &video, const QString &destination,
                              const QStringList &, int)
{
    return table.Cdm().GraphConvertirDV1(video.path, destination);
}

GraphBuildResult ConvertirDV2(TdmAction &table, TGraphCmd &, const TaviFichier &video, const QString &destination,
                              const QStringList &, int)
{
    return table.Cdm().GraphConvertirDV2(video.path, destination);
}

GraphBuildResult RecompresserDV2(TdmAction &table, TGraphCmd &, const TaviFichier &video, const QString &destination,
                                 const QStringList &, int)
{
    const TPreferences p = table.Preferences();
    // The builder sets the header filter to write the aspect of "ratio DV".
    return table.Cdm().GraphRecompresserDV2(video.path, destination, p.standardDv, p.ratioDv == 1, p.frequenceDv);
}

GraphBuildResult CorrigerType2(TdmAction &table, TGraphCmd &, const TaviFichier &video, const QString &destination,
                               const QStringList &, int)
{
    return table.Cdm().GraphCorrigerType2(video.path, destination);
}

GraphBuildResult ConvertirNTSC(TdmAction &table, TGraphCmd &, const TaviFichier &video, const QString &destination,
                               const QStringList &, int)
{
    return StandardGraph(table.Cdm(), video, destination, true, table.Preferences());
}

GraphBuildResult ConvertirPal(TdmAction &table, TGraphCmd &, const TaviFichier &video, const QString &destination,
                              const QStringList &, int)
{
    return StandardGraph(table.Cdm(), video, destination, false, table.Preferences());
}

GraphBuildResult Incruster(TdmAction &table, TGraphCmd &, const TaviFichier &video, const QString &destination,
                           const QStringList &, int)
{
    TCdm &cdm = table.Cdm();
    GraphBuildResult built = cdm.GraphIncruster(video.path, destination, TypeOf(video), video.system.value_or(TvSystem::Pal));
    if (built.seeking) {
        TIncrustSettings overlay = IncrustSettingsFromPreferences(table.Preferences());
        overlay.Settings.TimeDifference = video.displayTimeDifference;  // the time the player shows
        // The detector makes the lines that the overlay draws.
        cdm.SceneDetect().SetOverlaySettings(overlay.Settings);
        cdm.Superposer().SetOverlaySettings(overlay.Settings);
        cdm.Superposer().SetPosition(overlay.position.x, overlay.position.y, overlay.alignment);
        cdm.Superposer().SetEnabled(true);
        cdm.SetSoundRate(video.samplingRate);
    }
    return built;
}

GraphBuildResult DecalerHoraire(TdmAction &table, TGraphCmd &, const TaviFichier &video, const QString &destination,
                                const QStringList &params, int)
{
    // A parameter that is no number copies the datecodes unchanged.
    const double days = LocaleNumber(params.value(0)).value_or(0);
    return HeaderGraph(table.Cdm(), video, destination, [days](Tdv_DVheader &header) { header.SetTimeDifference(days); });
}

GraphBuildResult ExtraireAudio(TdmAction &table, TGraphCmd &, const TaviFichier &video, const QString &destination,
                               const QStringList &, int)
{
    GraphBuildResult built = table.Cdm().GraphExtraireAudio(video.path, destination);
    if (built.seeking)
        table.Cdm().SetSoundRate(video.samplingRate, true);
    return built;
}

GraphBuildResult Convertir16x9(TdmAction &table, TGraphCmd &, const TaviFichier &video, const QString &destination,
                               const QStringList &, int)
{
    return HeaderGraph(table.Cdm(), video, destination, [](Tdv_DVheader &header) { header.SetAspect(true, true); });
}

GraphBuildResult Convertir4x3(TdmAction &table, TGraphCmd &, const TaviFichier &video, const QString &destination,
                              const QStringList &, int)
{
    return HeaderGraph(table.Cdm(), video, destination, [](Tdv_DVheader &header) { header.SetAspect(true, false); });
}

GraphBuildResult IntroduireDatecode(TdmAction &table, TGraphCmd &, const TaviFichier &video,
                                    const QString &destination, const QStringList &params, int)
{
    const std::optional<double> start = LocaleNumber(params.value(0));
    if (!start)
        return {nullptr, QStringLiteral("\"%1\" is not a datecode.").arg(params.value(0))};
    TCdm &cdm = table.Cdm();
    GraphBuildResult built = HeaderGraph(cdm, video, destination, [start](Tdv_DVheader &header) {
        header.SetOverwriteDatecode(true);
        header.SetStartDatecode(*start);
    });
    if (built.seeking && cdm.Avimux())
        cdm.Avimux()->SetInfo(kOverwriteInfoId, DatecodeOverwrittenText(Now()));
    return built;
}

GraphBuildResult CutScenes(TdmAction &table, TGraphCmd &cmd, const TaviFichier &video, const QString &destination,
                           const QStringList &, int passe)
{
    TSceneList &scenes = table.CutScenes();
    if (passe == 1) {
        scenes.clear();
        // A damaged scene file could ask for thousands of copies of the video: it is refused whole.
        const TScnRead read = ReadScnFile(ScnFilePath(video.path), scenes);
        const std::optional<QString> unusable = read || read.noScene ? ScenesOutsideVideo(scenes, video.frameCount)
                                                                     : std::optional<QString>(read.problem);
        if (unusable) {
            scenes.clear();
            cmd.NbPasses = 1;
            return {nullptr, QStringLiteral("The scene file cannot be used. %1").arg(*unusable)};
        }
        DropEmptyScenes(scenes);  // they would give empty files
        cmd.NbPasses = static_cast<int32_t>(scenes.size());
    }
    const size_t index = static_cast<size_t>(passe - 1);
    GraphBuildResult built;
    if (!(video.fps > 0)) {
        built.error = QStringLiteral("The video has no frame rate to find its scenes by.");
    } else if (scenes.empty()) {
        built.error = QStringLiteral("The scn file holds no scene: there is nothing to split.");
    } else if (index >= scenes.size()) {
        built.error = QStringLiteral("The scene file holds no scene %1.").arg(passe);
    } else {
        const TSceneClass &scene = *scenes[index].Scene;
        const auto frameTime = static_cast<int64_t>(std::llround(10000000.0 / video.fps));
        const int64_t start = scene.BeginFrame * frameTime;
        const int64_t stop = scene.EndFrame * frameTime;
        cmd.Debut = start;
        cmd.Duree = stop - start;
        TCdm &cdm = table.Cdm();
        built = cdm.GraphCutScenes(video.path, destination, TypeOf(video));
        if (built.seeking)
            cdm.Graph().SetPositions(start, stop);
    }
    if (passe >= cmd.NbPasses)
        scenes.clear();
    return built;
}

GraphBuildResult ScnByDate(TdmAction &table, TGraphCmd &cmd, const TaviFichier &video, const QString &,
                           const QStringList &, int)
{
    auto &byDate = static_cast<TWriterGraphCmd &>(cmd);
    TCdm &cdm = table.Cdm();
    GraphBuildResult built = cdm.GraphScnByDate(video.path);
    if (!built.seeking)
        return built;
    byDate.SceneWriter = std::make_unique<TwriteScene>(video.path);
    cdm.SceneDetect().SetSceneCallback([&byDate](const TFrameInfo &start, const TFrameInfo &current) {
        if (!byDate.SceneWriter)
            return;
        // The scene knows the date of its first frame, as the detector that closed it saw it.
        TSceneClass scene(start.Frame, current.Frame);
        if (start.DatecodeValid)
            scene.Datecode = start.Datecode;
        byDate.SceneWriter->WriteScene(scene);
    });
    cdm.SceneDetect().SetEndCallback([&byDate] { byDate.ReleaseWriters(); });
    return built;
}

GraphBuildResult ScnByContenu(TdmAction &table, TGraphCmd &cmd, const TaviFichier &video, const QString &,
                              const QStringList &, int)
{
    auto &byContent = static_cast<TWriterGraphCmd &>(cmd);
    TCdm &cdm = table.Cdm();
    GraphBuildResult built = cdm.GraphScnByContenu(video.path);
    if (!built.seeking)
        return built;
    byContent.SceneWriter = std::make_unique<TwriteScene>(video.path);
    byContent.ContentCuts = std::make_unique<TContentSceneCuts>(*byContent.SceneWriter);
    cdm.SceneDetectContenu().SetCutCallback([&byContent](int64_t frame) {
        if (byContent.ContentCuts)
            byContent.ContentCuts->OnCut(frame);
    });
    cdm.SceneDetectContenu().SetEndCallback([&byContent] { byContent.ReleaseWriters(); });
    return built;
}

GraphBuildResult Srt(TdmAction &table, TGraphCmd &cmd, const TaviFichier &video, const QString &, const QStringList &,
                     int)
{
    auto &srt = static_cast<TWriterGraphCmd &>(cmd);
    TCdm &cdm = table.Cdm();
    GraphBuildResult built = cdm.GraphSrt(video.path);
    if (!built.seeking)
        return built;
    srt.SrtWriter = std::make_unique<TWriteSrt>(video.path, video.fps);
    // The subtitles show the time the player shows: with the file's time difference.
    TincrustRec overlay = IncrustSettingsFromPreferences(table.Preferences()).Settings;
    overlay.TimeDifference = video.displayTimeDifference;
    cdm.SceneDetect().SetOverlaySettings(overlay);
    cdm.SceneDetect().SetSubtitleCallback([&srt](const TFrameInfo &current, const QString &line1, const QString &line2) {
        if (srt.SrtWriter)
            srt.SrtWriter->OnSubtitle(current.Frame, line1, line2);
    });
    cdm.SceneDetect().SetEndCallback([&srt] { srt.ReleaseWriters(); });
    return built;
}

QString TimeShiftDestination(const TAbstractListFichier &item, const QStringList &params, int,
                             const TPreferences &preferences)
{
    const std::optional<QString> suffix = TimeShiftSuffixOf(params.value(0));
    if (!suffix)
        return QString();
    return MakeDestination(item.path, *suffix, preferences.saveInSameFolder, preferences.folderWhereToSave);
}

QString SceneCutDestination(const TAbstractListFichier &item, const QStringList &, int passe,
                            const TPreferences &preferences)
{
    return MakeDestination(item.path, QStringLiteral("_scene_%1.avi").arg(passe), preferences.saveInSameFolder,
                           preferences.folderWhereToSave);
}

}  // namespace graphbuild
