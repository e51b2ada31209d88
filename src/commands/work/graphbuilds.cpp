/*
 * Builds the media graphs behind the conversion commands. Each builder takes the table, the
 * running GraphCommand, the video, a destination, the parameters and a pass number, and returns a
 * GraphBuildResult from the table's ConversionGraphs. Builders that set up filters (the DV header,
 * the sound rate, the inlay, or the scene and subtitle callbacks) do so only when the result's
 * seeking is set. The scene and subtitle builders keep their writers on the command, cast to
 * WriterGraphCommand; the callbacks reach them by reference until an end callback releases or
 * discards them. cutScenes spreads one video over several passes, keeping the scene list in the
 * table from pass 1 until the last pass.
 */
#include "commands/work/graphbuilds.h"

#include "base/fileio/filenames.h"
#include "base/localtime.h"
#include "base/parameternumber.h"
#include "commands/engine/writergraphcommand.h"
#include "commands/table/commandtable.h"
#include "commands/table/destinations.h"
#include "commands/work/tapeclock.h"
#include "files/item/videoitem.h"
#include "media/dvfilters/contentscenefilter.h"
#include "media/dvfilters/datecodescenefilter.h"
#include "media/dvfilters/dvheaderfilter.h"
#include "media/dvfilters/dvheaderrewrite.h"
#include "media/dvfilters/inlayfilter.h"
#include "media/dvfilters/wavwriterfilter.h"
#include "media/stock/avimux.h"
#include "scenes/scnfile.h"


#include <QCoreApplication>
#include <QFileInfo>

#include <cmath>
#include <optional>

namespace {

// The builders' type variant: 2, or 1 for any other file.
int typeOf(const VideoItem &video)
{
    // Any type number other than 2, including that of a file without DV, becomes 1.
    return video.typeNumber() == 2 ? 2 : 1;
}

// The header graph with the filter told what to rewrite; the sound keeps the source's rate.
template <typename Settings>
GraphBuildResult headerGraph(ConversionGraphs &conversionGraphs, const VideoItem &video, const QString &destination, Settings settings)
{
    // Shared by the builders that only rewrite DV headers. settings is any callable taking the
    // DvHeaderFilter, and it is called after restoring headers has been turned off.
    GraphBuildResult built = conversionGraphs.buildHeaderRewrite(video.path, destination);
    // A result without seeking is returned as built, with no filter set up.
    if (built.seeking) {
        DvHeaderFilter &header = conversionGraphs.dvHeader();
        header.setRestoreHeaders(false);
        settings(header);
        conversionGraphs.setSoundRate(video.samplingRate);
    }
    return built;
}

GraphBuildResult standardGraph(ConversionGraphs &conversionGraphs, const VideoItem &video, const QString &destination, bool ntsc,
                               const Preferences &preferences)
{
    // Unlike headerGraph, this turns header restoring on and applies the preferences' time
    // difference rather than the video's own.
    GraphBuildResult built = conversionGraphs.buildSystemConversion(video.path, destination, typeOf(video), ntsc);
    if (built.seeking) {
        conversionGraphs.dvHeader().setRestoreHeaders(true);
        conversionGraphs.dvHeader().setTimeDifference(preferences.timeDifference);
        conversionGraphs.setSoundRate(video.samplingRate);
    }
    return built;
}

}  // namespace

namespace graphbuild {

GraphBuildResult convertToType1(CommandTable &table, GraphCommand &, const VideoItem &video, const QString &destination,
                              const QStringList &, int)
{
    return table.conversionGraphs().buildToType1(video.path, destination);
}

GraphBuildResult convertToType2(CommandTable &table, GraphCommand &, const VideoItem &video, const QString &destination,
                              const QStringList &, int)
{
    return table.conversionGraphs().buildToType2(video.path, destination);
}

GraphBuildResult recompressToType2(CommandTable &table, GraphCommand &, const VideoItem &video, const QString &destination,
                                 const QStringList &, int)
{
    // p is a local copy. ratioDv is passed as a flag, true only when it equals 1.
    const Preferences p = table.preferences();
    // The builder sets the header filter to write the aspect of "ratio DV".
    return table.conversionGraphs().buildRecompressToType2(video.path, destination, p.standardDv, p.ratioDv == 1, p.dvSampleRateIndex);
}

GraphBuildResult fixType2(CommandTable &table, GraphCommand &, const VideoItem &video, const QString &destination,
                               const QStringList &, int)
{
    return table.conversionGraphs().buildFixType2(video.path, destination);
}

GraphBuildResult convertToNtsc(CommandTable &table, GraphCommand &, const VideoItem &video, const QString &destination,
                               const QStringList &, int)
{
    return standardGraph(table.conversionGraphs(), video, destination, true, table.preferences());
}

GraphBuildResult convertToPal(CommandTable &table, GraphCommand &, const VideoItem &video, const QString &destination,
                              const QStringList &, int)
{
    return standardGraph(table.conversionGraphs(), video, destination, false, table.preferences());
}

GraphBuildResult burnInlay(CommandTable &table, GraphCommand &, const VideoItem &video, const QString &destination,
                           const QStringList &, int)
{
    ConversionGraphs &conversionGraphs = table.conversionGraphs();
    // A video whose system is unknown is converted as PAL.
    GraphBuildResult built = conversionGraphs.buildBurnInlay(video.path, destination, typeOf(video), video.system.value_or(TvSystem::Pal));
    if (built.seeking) {
        InlaySettings inlay = inlaySettingsFromPreferences(table.preferences());
        inlay.settings.timeDifference = video.displayTimeDifference;  // the time the player shows
        // The detector makes the lines that the inlay draws.
        conversionGraphs.sceneDetect().setInlaySettings(inlay.settings);
        // Both filters receive the same settings, so the lines the detector makes are the ones the
        // inlay draws.
        conversionGraphs.inlayFilter().setInlaySettings(inlay.settings);
        conversionGraphs.inlayFilter().setPosition(inlay.position.x, inlay.position.y, inlay.alignment);
        conversionGraphs.inlayFilter().setEnabled(true);
        conversionGraphs.setSoundRate(video.samplingRate);
    }
    return built;
}

GraphBuildResult fixTimeDifference(CommandTable &table, GraphCommand &, const VideoItem &video, const QString &destination,
                                const QStringList &params, int)
{
    // A parameter that is no number copies the datecodes unchanged.
    const double days = parameterNumber(params.value(0)).value_or(0);
    // days is captured by value and applied through setTimeDifference once the graph can seek.
    return headerGraph(table.conversionGraphs(), video, destination, [days](DvHeaderFilter &header) { header.setTimeDifference(days); });
}

GraphBuildResult setTapeClock(CommandTable &table, GraphCommand &, const VideoItem &video, const QString &destination,
                              const QStringList &params, int)
{
    // Text that does not parse returns no graph and a message quoting it together with the
    // expected form.
    const std::optional<TapeClock> clock = parseTapeClock(params.value(0));
    if (!clock)
        return {nullptr, QCoreApplication::translate("GraphBuilds", "\"%1\" asks no change of the dates: %2.")
                             .arg(params.value(0), tapeClockForm())};
    const TapeClockShift shift = tapeClockShift(*clock, video.path);
    // A clock that parses but gives no day shift returns the problem tapeClockShift reported.
    if (!shift.days)
        return {nullptr, shift.problem};
    // shift and clock are captured by reference; headerGraph calls the lambda before this function
    // returns.
    return headerGraph(table.conversionGraphs(), video, destination, [&](DvHeaderFilter &header) {
        header.setTimeDifference(*shift.days);
        header.setShiftFromFrame(clock->fromFrame);
    });
}

// The WAV file is dated by the first frame's datecode; a file without one is not dated.
std::optional<WavOrigin> soundOrigin(const VideoItem &video)
{
    // Both DV info and a nonzero datecode are required.
    if (!video.dvInfo || video.datecode == 0)
        return std::nullopt;
    return WavOrigin{QStringLiteral("Sound of the DV video ") + video.name, video.datecode};
}

QString secondPairWavPath(const QString &wav)
{
    // Spelt as the first is (a relative path stays relative), so that messages name both alike.
    const QString suffix = QFileInfo(wav).suffix();
    // Example: out/a.tar.wav gives out/a.tar_pair2.wav, keeping the last suffix; a name with no
    // suffix, out/a, gives out/a_pair2.
    if (suffix.isEmpty())
        return wav + QStringLiteral("_pair2");
    return wav.chopped(suffix.size() + 1) + QStringLiteral("_pair2.") + suffix;
}

GraphBuildResult extractAudio(CommandTable &table, GraphCommand &, const VideoItem &video, const QString &destination,
                               const QStringList &, int)
{
    const std::optional<WavOrigin> origin = soundOrigin(video);
    std::optional<SecondPairWav> secondPair;
    // A second file is planned only when wavSoundPairs is 1.
    if (table.preferences().wavSoundPairs == 1) {
        // The second origin copies the first with another description, and stays empty when the
        // first is.
        std::optional<WavOrigin> secondOrigin = origin;
        if (secondOrigin)
            secondOrigin->description = QStringLiteral("Second stereo pair of the DV video ") + video.name;
        // The user was asked before the first file was replaced, so the second may go with it.
        secondPair = SecondPairWav{secondPairWavPath(destination), std::move(secondOrigin), pathExists(destination)};
    }
    GraphBuildResult built = table.conversionGraphs().buildExtractAudio(video.path, destination, origin, secondPair);
    if (built.seeking)
        table.conversionGraphs().setSoundRate(video.samplingRate, true);
    return built;
}

GraphBuildResult convertTo16x9(CommandTable &table, GraphCommand &, const VideoItem &video, const QString &destination,
                               const QStringList &, int)
{
    return headerGraph(table.conversionGraphs(), video, destination, [](DvHeaderFilter &header) { header.setAspect(true, true); });
}

GraphBuildResult convertTo4x3(CommandTable &table, GraphCommand &, const VideoItem &video, const QString &destination,
                              const QStringList &, int)
{
    return headerGraph(table.conversionGraphs(), video, destination, [](DvHeaderFilter &header) { header.setAspect(true, false); });
}

GraphBuildResult overwriteDatecode(CommandTable &table, GraphCommand &, const VideoItem &video,
                                    const QString &destination, const QStringList &params, int)
{
    // Text that is no number returns no graph and a message quoting the parameter.
    const std::optional<double> start = parameterNumber(params.value(0));
    if (!start)
        return {nullptr, QCoreApplication::translate("GraphBuilds", "\"%1\" is not a datecode.").arg(params.value(0))};
    ConversionGraphs &conversionGraphs = table.conversionGraphs();
    GraphBuildResult built = headerGraph(conversionGraphs, video, destination, [start](DvHeaderFilter &header) {
        header.setOverwriteDatecode(true);
        header.setStartDatecode(*start);
    });
    // The info entry, stamped with the current time, is set only when the graph has an AVI muxer.
    if (built.seeking && conversionGraphs.avimux())
        conversionGraphs.avimux()->setInfo(kOverwriteInfoId, datecodeOverwrittenText(currentDateTime()));
    return built;
}

GraphBuildResult cutScenes(CommandTable &table, GraphCommand &cmd, const VideoItem &video, const QString &destination,
                           const QStringList &, int pass)
{
    // The list lives in the table so that it outlasts a single pass of the command.
    SceneList &scenes = table.cutScenes();
    // Only pass 1 reads, checks and trims the scene file, and sets passCount; later passes reuse
    // the list.
    if (pass == 1) {
        scenes.clear();
        // A damaged scene file could ask for thousands of copies of the video: it is refused whole.
        const ScnReadResult read = readScnFile(scnFilePath(video.path), scenes);
        // A read that succeeded, or that found no scene, is checked against the video's frame
        // count; any other failed read gives the reader's problem text.
        const std::optional<QString> unusable = read || read.noScene ? scenesOutsideVideo(scenes, video.frameCount)
                                                                     : std::optional<QString>(read.problem);
        if (unusable) {
            scenes.clear();
            // Setting passCount to 1 makes this failed pass the only one.
            cmd.passCount = 1;
            return {nullptr, QCoreApplication::translate("GraphBuilds", "The scene file cannot be used. %1").arg(*unusable)};
        }
        dropEmptyScenes(scenes);  // they would give empty files
        // Example: a file of five scenes, one of them empty, gives passCount 4.
        cmd.passCount = static_cast<int32_t>(scenes.size());
    }
    // pass counts from 1, so pass 3 cuts scenes[2].
    const size_t index = static_cast<size_t>(pass - 1);
    GraphBuildResult built;
    // Checked first because the frame time divides by fps; the negated comparison also rejects
    // NaN.
    if (!(video.fps > 0)) {
        built.error = QCoreApplication::translate("GraphBuilds", "The video has no frame rate to find its scenes by.");
    } else if (scenes.empty()) {
        built.error = QCoreApplication::translate("GraphBuilds", "The scn file holds no scene: there is nothing to split.");
    } else if (index >= scenes.size()) {
        built.error = QCoreApplication::translate("GraphBuilds", "The scene file holds no scene %1.").arg(pass);
    } else {
        const Scene &scene = *scenes[index].scene;
        // Example: at 25 fps the frame time is 10000000 / 25 = 400000, so a scene of frames 100 to
        // 250 gives start 40000000 and stop 100000000.
        const auto frameTime = static_cast<int64_t>(std::llround(10000000.0 / video.fps));
        const int64_t start = scene.beginFrame * frameTime;
        const int64_t stop = scene.endFrame * frameTime;
        // The command's begin and duration carry the span being cut.
        cmd.begin = start;
        cmd.duration = stop - start;
        ConversionGraphs &conversionGraphs = table.conversionGraphs();
        // The container is passed along with the type, and sceneCutDestination picks the matching
        // extension.
        built = conversionGraphs.buildSceneCut(video.path, destination, typeOf(video), video.container);
        if (built.seeking)
            conversionGraphs.filterGraph().setPositions(start, stop);
    }
    // Cleared once pass reaches passCount, so the next command starts empty; a list left with no
    // scene has passCount 0 and is cleared on pass 1.
    if (pass >= cmd.passCount)
        scenes.clear();
    return built;
}

GraphBuildResult scnByDate(CommandTable &table, GraphCommand &cmd, const VideoItem &video, const QString &,
                           const QStringList &, int)
{
    // The row must create a WriterGraphCommand for this builder, since static_cast does not check
    // the type.
    auto &byDate = static_cast<WriterGraphCommand &>(cmd);
    ConversionGraphs &conversionGraphs = table.conversionGraphs();
    GraphBuildResult built = conversionGraphs.buildScenesByDatecode(video.path);
    if (!built.seeking)
        return built;
    // The writer is created only for a graph that can seek, and the callbacks test the pointer
    // before each use.
    byDate.sceneWriter = std::make_unique<ScnWriter>(video.path);
    // Each closed scene runs from the start frame to the current frame; its datecode is set only
    // when the start frame's datecode was valid.
    conversionGraphs.sceneDetect().setSceneCallback([&byDate](const FrameInfo &start, const FrameInfo &current) {
        if (!byDate.sceneWriter)
            return;
        // The scene knows the date of its first frame, as the detector that closed it saw it.
        Scene scene(start.frame, current.frame);
        if (start.datecodeValid)
            scene.datecode = start.datecode;
        byDate.sceneWriter->writeScene(scene);
    });
    conversionGraphs.sceneDetect().setEndCallback([&byDate] { byDate.releaseWriters(); });
    return built;
}

GraphBuildResult scnByContent(CommandTable &table, GraphCommand &cmd, const VideoItem &video, const QString &,
                              const QStringList &, int)
{
    auto &byContent = static_cast<WriterGraphCommand &>(cmd);
    ConversionGraphs &conversionGraphs = table.conversionGraphs();
    GraphBuildResult built = conversionGraphs.buildScenesByContent(video.path);
    if (!built.seeking)
        return built;
    byContent.sceneWriter = std::make_unique<ScnWriter>(video.path);
    // The cut tracker is built on the scene writer, so the writer must exist first.
    byContent.contentCuts = std::make_unique<ContentSceneCuts>(*byContent.sceneWriter);
    // Each cut arrives as a frame number and is passed on only while the tracker exists.
    conversionGraphs.sceneDetectContent().setCutCallback([&byContent](int64_t frame) {
        if (byContent.contentCuts)
            byContent.contentCuts->onCut(frame);
    });
    // A failed scan's scenes stop short of the video's end: they are not put in place.
    conversionGraphs.sceneDetectContent().setEndCallback([&byContent](RunEnd end) {
        if (end == RunEnd::Failed)
            byContent.discardWriters();
        else
            byContent.releaseWriters();
    });
    return built;
}

GraphBuildResult srt(CommandTable &table, GraphCommand &cmd, const VideoItem &video, const QString &, const QStringList &,
                     int)
{
    auto &srt = static_cast<WriterGraphCommand &>(cmd);
    ConversionGraphs &conversionGraphs = table.conversionGraphs();
    GraphBuildResult built = conversionGraphs.buildSrt(video.path);
    if (!built.seeking)
        return built;
    // The writer gets the video's frame rate along with its path.
    srt.srtWriter = std::make_unique<SrtWriter>(video.path, video.fps);
    // The subtitles show the time the player shows: with the file's time difference.
    InlayRecord inlay = inlaySettingsFromPreferences(table.preferences()).settings;
    inlay.timeDifference = video.displayTimeDifference;
    conversionGraphs.sceneDetect().setInlaySettings(inlay);
    // Each subtitle event brings the current frame and two lines of text.
    conversionGraphs.sceneDetect().setSubtitleCallback([&srt](const FrameInfo &current, const QString &line1, const QString &line2) {
        if (srt.srtWriter)
            srt.srtWriter->onSubtitle(current.frame, line1, line2);
    });
    // At the end of the run the writers are released.
    conversionGraphs.sceneDetect().setEndCallback([&srt] { srt.releaseWriters(); });
    return built;
}

QString timeDifferenceDestination(const ListItem &item, const QStringList &params, int,
                             const Preferences &preferences)
{
    // An unusable parameter gives no suffix, and therefore an empty destination.
    const std::optional<QString> suffix = timeDifferenceSuffixOf(params.value(0));
    if (!suffix)
        return QString();
    return makeDestination(item.path, *suffix, preferences.saveInSameFolder, preferences.folderWhereToSave);
}

QString sceneCutDestination(const ListItem &item, const QStringList &, int pass,
                            const Preferences &preferences)
{
    // Scenes keep their video's container.
    const auto *video = dynamic_cast<const VideoItem *>(&item);
    // AVI is the default, for a non-video item and for any container not named below.
    QString extension = QStringLiteral(".avi");
    if (video && video->container == ContainerKind::RawDv)
        extension = QStringLiteral(".dv");
    else if (video && video->container == ContainerKind::QuickTime)
        extension = QStringLiteral(".mov");
    else if (video && video->container == ContainerKind::Matroska)
        extension = QStringLiteral(".mkv");
    // Example: pass 2 of a QuickTime video gets the suffix _scene_2.mov.
    return makeDestination(item.path, QStringLiteral("_scene_%1").arg(pass) + extension, preferences.saveInSameFolder,
                           preferences.folderWhereToSave);
}

}  // namespace graphbuild
