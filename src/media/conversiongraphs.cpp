/*
 * Builds the filter graph for each conversion command. Every build starts with resetGraph, which
 * makes a new FilterGraph holding only the file source. The build then adds or attaches the
 * filters the command needs, loads the source into an AVI splitter and connects pins from its
 * outputs onward. The result is a GraphBuildResult with the position to follow, or a sentence for
 * the user. The member filters passed to add (scene detectors, inlay, header, deinterlacer, frame
 * rate, WAV writer, stamper) persist across builds, while attach makes fresh ones that the next
 * reset releases. link keeps the names of the pins it failed to connect, for linkFailed to report.
 */
#include "media/conversiongraphs.h"

#include "formats/dv/dvprofile.h"
#include "media/stock/avimux.h"
#include "media/stock/avisplitter.h"
#include "media/containers/containermux.h"
#include "media/dvfilters/deinterlacefilter.h"
#include "media/dvfilters/dvheaderfilter.h"
#include "media/dvfilters/mediastamperfilter.h"
#include "media/dvfilters/datecodescenefilter.h"
#include "media/dvfilters/inlayfilter.h"
#include "media/dvfilters/rawdvstreamfilter.h"
#include "media/dvfilters/wavwriterfilter.h"
#include "media/codecs/dvdecoder.h"
#include "media/codecs/dvencoderfilter.h"
#include "media/stock/dvmuxer.h"
#include "media/stock/dvsplitter.h"
#include "media/stock/filesource.h"
#include "media/stock/filewriter.h"
#include "media/stock/frameratechanger.h"
#include "media/stock/infinitepintee.h"
#include "media/graph/mediatype.h"
#include "media/graph/muxfilter.h"
#include "media/stock/nullrenderer.h"
#include "media/stock/pictureconverters.h"
#include "media/dvfilters/contentscenefilter.h"
#include "media/codecs/soundconverter.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// The first output (from index `from` of the outputs) that connects to the input.
OutputPin *firstConnecting(FilterGraph &graph, const std::vector<OutputPin *> &outputs, InputPin &input,
                           size_t from = 0, const std::optional<MediaType> &partial = std::nullopt)
{
    // Connected outputs are skipped, so no output is taken twice. partial narrows the media type
    // the connection may use. from lets a caller pass over leading outputs, as buildHeaderRewrite
    // does with index 1. The result is null when no output connects.
    for (size_t i = from; i < outputs.size(); ++i)
        if (!outputs[i]->isConnected() && graph.connectPins(*outputs[i], input, partial))
            return outputs[i];
    return nullptr;
}

// The AVI splitter lists its outputs first, its input last.
size_t pinCount(const Filter &filter)
{
    // Every pin counts, the input included. A splitter with a single output therefore gives 2, and
    // "< 2" means it has no output.
    return filter.pins().size();
}

// Indexed by sampleRateIndex in buildRecompressToType2 after clamping to 0..2.
constexpr std::array<int, 3> kDvRates = {32000, 44100, 48000};

}  // namespace

ConversionGraphs::ConversionGraphs(QObject *parent)
    : QObject(parent),
      source_(std::make_unique<FileSourceFilter>()),
      sceneDetect_(std::make_unique<DatecodeSceneFilter>()),
      inlayFilter_(std::make_unique<InlayFilter>(sceneDetect_->core())),
      dvHeader_(std::make_unique<DvHeaderFilter>(sceneDetect_->core())),
      deinterlace_(std::make_unique<DeinterlaceFilter>()),
      frameRate_(std::make_unique<FrameRateChanger>()),
      waveDest_(std::make_unique<WavWriterFilter>()),
      mediaStamper_(std::make_unique<MediaStamperFilter>())
{
    // The content detector takes the stamper by reference, so it is made in the body, once every
    // member in the initialiser list exists.
    sceneDetectContent_ = std::make_unique<ContentSceneFilter>(*mediaStamper_);
    // fg_ must exist before any build and before the destructor runs.
    resetGraph();
}

ConversionGraphs::~ConversionGraphs()
{
    // The graph is stopped and emptied in the body, before the member filters it refers to are
    // destroyed after it.
    fg_->stop();
    fg_->removeAllFilters();
}

template <typename T>
T &ConversionGraphs::attach(std::unique_ptr<T> &slot, const char *name)
{
    // Whatever the slot held is replaced by a new default-built T. The reference returned lasts
    // until the slot is reset.
    slot = std::make_unique<T>();
    fg_->addFilter(*slot, QString::fromLatin1(name));
    return *slot;
}

void ConversionGraphs::add(Filter &filter, const char *name)
{
    fg_->addFilter(filter, QString::fromLatin1(name));
}

void ConversionGraphs::resetGraph()
{
    // The first call, from the constructor, has no graph yet.
    if (fg_) {
        fg_->stop();
        fg_->removeAllFilters();
    }
    fg_ = std::make_unique<FilterGraph>();
    // A build on the command worker, which runs no event loop: the graph's completion
    // is delivered where this module lives, as GraphEnded.
    fg_->moveToThread(thread());
    fg_->setSyncSource(nullptr);
    fg_->addConverterFactory(makePictureConverter);
    connect(fg_.get(), &FilterGraph::Completed, this, &ConversionGraphs::GraphEnded);
    // The per-build filters are released only after removeAllFilters, so the old graph no longer
    // lists them.
    dvsplitter_.reset();
    dvsplitter2_.reset();
    avisplitter_.reset();
    dvmuxer_.reset();
    avimux_.reset();
    containerMux_.reset();
    secondPairWav_.reset();
    secondPairDestination_.reset();
    acm1_.reset();
    acm2_.reset();
    dvDecoder_.reset();
    dvEnc_.reset();
    infinite_.reset();
    nullrender_.reset();
    rawDvStream_.reset();
    destination_.reset();
    // sceneDetect_ persists across builds, so the previous command's callbacks are cleared here.
    // Otherwise they would fire during the next command.
    sceneDetect_->setSceneCallback({});
    sceneDetect_->setSubtitleCallback({});
    sceneDetect_->setEndCallback({});
    // dvHeader_ persists too and is brought back to its starting state.
    dvHeader_->reset();
    linkError_.clear();
    // The source is the only filter of every fresh graph.
    fg_->addFilter(*source_, QStringLiteral("source"));
}

std::optional<int64_t> ConversionGraphs::sourceFrames() const
{
    // None before loadAndSplit has run in this build, since resetGraph drops the splitter.
    return avisplitter_ ? avisplitter_->getDuration(TimeFormat::Frame) : std::nullopt;
}

QString ConversionGraphs::loadAndSplit(const QString &source)
{
    attach(avisplitter_, "avisplitter");
    const FileLoadResult loaded = source_->load(source);
    if (!loaded.ok)
        return loaded.error;
    // The splitter's own message is preferred. The generic sentence is used only when it has none.
    if (!fg_->connectPins(source_->outputPin(), avisplitter_->inputPin()))
        return avisplitter_->lastError().isEmpty() ? tr("The file could not be read as an AVI file.")
                                                   : avisplitter_->lastError();
    return {};
}

QString ConversionGraphs::beginDv(const QString &source, const QString &destination)
{
    currentDestination_ = destination;
    FileWriter &writer = attach(destination_, "destination");
    writer.setFileName(destination);
    // true here plays the part secondPair->replaceExisting plays for the second writer below.
    writer.setMode(true);
    return loadAndSplit(source);
}

bool ConversionGraphs::link(OutputPin &output, InputPin &input)
{
    if (fg_->connectPins(output, input))
        return true;
    // The names are those given to add or attach, such as "avimux" or "dvsplitter".
    linkError_ = tr("The conversion graph could not connect \"%1\" to \"%2\".")
                     .arg(output.owner().graphName(), input.owner().graphName());
    return false;
}

GraphBuildResult ConversionGraphs::linkFailed() const
{
    // The generic sentence covers a failure that recorded no pin names.
    return failed(linkError_.isEmpty() ? tr("The conversion graph could not be built.") : linkError_);
}

GraphBuildResult ConversionGraphs::built(Filter &positionOf)
{
    // The position is taken from the given filter. Without one the build fails even though every
    // pin connected.
    if (MediaSeeking *seeking = fg_->positionOf(positionOf))
        return {seeking, {}};
    return failed(tr("The conversion graph gives no position to follow."));
}

GraphBuildResult ConversionGraphs::writtenBy(AviMux &mux)
{
    // Connecting the mux's output to the destination writer is the last step of every AVI build
    // that uses it.
    return link(mux.outputPin(), destination_->inputPin()) ? built(mux) : linkFailed();
}

namespace {

// Translated where they are reported.
constexpr const char *kNoDvVideo = QT_TRANSLATE_NOOP("ConversionGraphs", "The file has no DV video stream.");
// QT_TRANSLATE_NOOP only marks these strings; tr(kNoDvVideo) looks them up in the ConversionGraphs
// context when a build fails.
constexpr const char *kNoStreams = QT_TRANSLATE_NOOP("ConversionGraphs", "The file has no stream to convert.");

}  // namespace

GraphBuildResult ConversionGraphs::buildScenesByDatecode(const QString &source)
{
    resetGraph();
    add(*sceneDetect_, "scenedetect");
    attach(nullrender_, "nullrender");
    if (const QString error = loadAndSplit(source); !error.isEmpty())
        return failed(error);
    // Set after the source is loaded and before any splitter output is connected.
    avisplitter_->setMetadataOnly(true);
    const std::vector<OutputPin *> outputs = avisplitter_->outputPins();
    // The first free output the datecode detector accepts carries the video.
    if (!firstConnecting(*fg_, outputs, sceneDetect_->inputPin())) {
        // The stream still runs to its end, so the command finishes normally.
        if (outputs.size() > 1)
            fg_->connectPins(*outputs[1], nullrender_->inputPin());
        return failed(tr(kNoDvVideo));
    }
    if (!link(sceneDetect_->outputPin(), nullrender_->inputPin()))
        return linkFailed();
    // The graph itself gives the position for the scene commands.
    return {fg_.get(), {}};
}

GraphBuildResult ConversionGraphs::buildSrt(const QString &source)
{
    resetGraph();
    add(*sceneDetect_, "scenedetect");
    attach(nullrender_, "nullrender");
    if (const QString error = loadAndSplit(source); !error.isEmpty())
        return failed(error);
    avisplitter_->setMetadataOnly(true);
    // Unlike buildScenesByDatecode, nothing else is connected when no DV video is found.
    if (!firstConnecting(*fg_, avisplitter_->outputPins(), sceneDetect_->inputPin()))
        return failed(tr(kNoDvVideo));
    if (!link(sceneDetect_->outputPin(), nullrender_->inputPin()))
        return linkFailed();
    return {fg_.get(), {}};
}

GraphBuildResult ConversionGraphs::buildScenesByContent(const QString &source)
{
    resetGraph();
    add(*sceneDetectContent_, ContentSceneFilter::kGraphName);
    add(*mediaStamper_, MediaStamperFilter::kGraphName);
    attach(nullrender_, "nullrender");
    if (const QString error = loadAndSplit(source); !error.isEmpty())
        return failed(error);
    // The time stamper sees the frames as they come from the file; the decoder the
    // stream needs goes between it and the detector. A DV decoder converts only the
    // pixels the detector samples.
    DvDecoder &dvDecoder = attach(dvDecoder_, "DVdecoder");
    // The decoder converts only the sampled bytes, at kContentSampleStep over kContentSamples,
    // that the content detector reads.
    dvDecoder.setSampledBytes(SampledPictureBytes{kContentSampleStep, kContentSamples});
    dvDecoder.setDecodesFramesSideBySide(true);
    // The decoder path goes stamper to decoder to detector. When the second step fails, the first
    // is undone so the stamper's output is free for connectIntelligent.
    const auto decodeDv = [&] {
        if (!fg_->connectPins(mediaStamper_->outputPin(), dvDecoder.inputPin()))
            return false;
        if (fg_->connectPins(dvDecoder.outputPin(), sceneDetectContent_->inputPin()))
            return true;
        fg_->disconnectPin(dvDecoder.inputPin());
        return false;
    };
    const std::vector<OutputPin *> outputs = avisplitter_->outputPins();
    bool rendered = false;
    // Outputs are tried in order until one reaches the detector. An output the stamper took but
    // that found no path is disconnected, freeing the stamper's input for the next output.
    for (OutputPin *output : outputs) {
        if (rendered || output->isConnected() || !fg_->connectPins(*output, mediaStamper_->inputPin()))
            continue;
        // When DV decoding fails, the graph's own connectIntelligent from the stamper to the
        // detector is tried.
        rendered = decodeDv() || fg_->connectIntelligent(mediaStamper_->outputPin(), sceneDetectContent_->inputPin());
        if (!rendered)
            fg_->disconnectPin(*output);
    }
    // A decoder that ended unused is removed from the graph and its slot released.
    if (!dvDecoder.inputPin().isConnected()) {
        fg_->removeFilter(dvDecoder);
        dvDecoder_.reset();
    }
    if (!rendered)
        return failed(tr("The file has no video stream that can be decoded."));
    if (!link(sceneDetectContent_->outputPin(), nullrender_->inputPin()))
        return linkFailed();
    return {fg_.get(), {}};
}

GraphBuildResult ConversionGraphs::buildToType1(const QString &source, const QString &destination)
{
    resetGraph();
    if (const QString error = beginDv(source, destination); !error.isEmpty())
        return failed(error);
    DvMuxer &muxer = attach(dvmuxer_, "dvmuxer");
    DvSplitter &splitter = attach(dvsplitter_, "dvsplitter");
    AviMux &mux = attach(avimux_, "avimux");
    attach(acm1_, "acm1");
    attach(acm2_, "acm2");
    // Checked after the filters are attached, so a source with no output fails here.
    if (pinCount(*avisplitter_) < 2)
        return failed(tr(kNoStreams));
    bool video = false;
    // Only the first output that connects becomes the video. A separate video stream goes straight
    // into the DV muxer; otherwise the output goes into the DV splitter, whose first output, its
    // frames, goes to the muxer.
    for (OutputPin *output : avisplitter_->outputPins()) {
        if (video || output->isConnected())
            continue;
        if (fg_->connectPins(*output, muxer.freeInput())) {
            video = true;
        } else if (fg_->connectPins(*output, splitter.inputPin())) {
            video = true;
            fg_->connectPins(*splitter.outputPins().front(), muxer.freeInput());
        }
    }
    // The sound converters then take what remains of the splitter's free outputs.
    soundInto(muxer);
    if (!link(muxer.outputPin(), mux.freeInput()) || !link(mux.outputPin(), destination_->inputPin()))
        return video ? linkFailed() : failed(tr(kNoDvVideo));
    return built(mux);
}

void ConversionGraphs::soundInto(MuxFilter &muxer)
{
    // Each existing converter takes the first free output it accepts. break ends its search
    // whether or not the muxer took its stream.
    for (SoundConverter *converter : {acm1_.get(), acm2_.get()}) {
        if (!converter)
            continue;
        for (OutputPin *output : avisplitter_->outputPins()) {
            if (output->isConnected() || !fg_->connectPins(*output, converter->inputPin()))
                continue;
            // A stream the muxer refuses (a second one beside 48 kHz sound in DV frames)
            // is left out whole.
            if (!fg_->connectPins(converter->outputPin(), muxer.freeInput()))
                fg_->disconnectPin(converter->inputPin());
            break;
        }
    }
}

GraphBuildResult ConversionGraphs::buildToType2(const QString &source, const QString &destination)
{
    resetGraph();
    if (const QString error = beginDv(source, destination); !error.isEmpty())
        return failed(error);
    DvSplitter &splitter = attach(dvsplitter_, "dvsplitter");
    AviMux &mux = attach(avimux_, "avimux");
    attach(acm1_, "acm1");
    attach(acm2_, "acm2");
    const std::vector<OutputPin *> outputs = avisplitter_->outputPins();
    // Only the splitter's first output is tried, as the interleaved DV stream.
    if (outputs.empty() || !fg_->connectPins(*outputs.front(), splitter.inputPin()))
        return failed(tr("The file has no interleaved DV stream."));
    std::vector<SoundConverter *> converters = {acm1_.get(), acm2_.get()};
    // Each of the DV splitter's outputs first tries the next unused converter; one that converter
    // refuses goes straight into the mux. With outputs frames, pair 1 and pair 2, frames go direct
    // when acm1 refuses them, pair 1 goes through acm1 and pair 2 through acm2.
    for (OutputPin *output : splitter.outputPins()) {
        if (!converters.empty() && fg_->connectPins(*output, converters.front()->inputPin())) {
            fg_->connectPins(converters.front()->outputPin(), mux.freeInput());
            converters.erase(converters.begin());
        } else {
            fg_->connectPins(*output, mux.freeInput());
        }
    }
    return writtenBy(mux);
}

GraphBuildResult ConversionGraphs::buildRecompressToType2(const QString &source, const QString &destination, int standardDv,
                                            bool wide, int sampleRateIndex)
{
    resetGraph();
    if (const QString error = beginDv(source, destination); !error.isEmpty())
        return failed(error);
    DvEncoderFilter &encoder = attach(dvEnc_, "DVenc");
    // 0 picks PAL and any other value NTSC.
    encoder.setFormatResolution(standardDv == 0 ? DvVideoFormat::Pal : DvVideoFormat::Ntsc);
    AviMux &mux = attach(avimux_, "avimux");
    DvMuxer &muxer = attach(dvmuxer_, "dvmuxer");
    SoundConverter &acm1 = attach(acm1_, "acm1");
    SoundConverter &acm2 = attach(acm2_, "acm2");
    add(*dvHeader_, DvHeaderFilter::kGraphName);
    const std::vector<OutputPin *> outputs = avisplitter_->outputPins();
    // find_if stops at the first output from which connectIntelligent reaches the encoder, so only
    // that output is connected.
    const auto video = std::find_if(outputs.begin(), outputs.end(),
                                    [&](OutputPin *o) { return fg_->connectIntelligent(*o, encoder.inputPin()); });
    if (video == outputs.end())
        return failed(tr("The file has no video stream that can be decoded."));
    dvHeader_->setAspect(true, wide);
    dvHeader_->setRestoreHeaders(false);
    if (!link(encoder.outputPin(), dvHeader_->inputPin()) || !link(dvHeader_->outputPin(), muxer.freeInput()))
        return linkFailed();
    // An index out of range is clamped, so 5 gives 48000 and -1 gives 32000.
    const int rate = kDvRates[static_cast<size_t>(std::clamp(sampleRateIndex, 0, 2))];
    for (SoundConverter *converter : {&acm1, &acm2}) {
        // The video output, already connected, is skipped by isConnected.
        for (OutputPin *output : outputs) {
            if (output->isConnected()
                || !fg_->connectIntelligent(*output, converter->inputPin(), MediaType::partial(MajorType::Audio)))
                continue;
            // DV frames carry 16-bit sound in one or two channels; a stream the muxer
            // refuses (a second one beside sound faster than 32 kHz) ends there.
            setDvSoundFormat(*converter, rate);
            fg_->connectPins(converter->outputPin(), muxer.freeInput());
            break;
        }
    }
    // The AVI's sound streams come back out of the newly built frames.
    if (!type2FromFrames())
        return linkFailed();
    return writtenBy(mux);
}

GraphBuildResult ConversionGraphs::buildFixType2(const QString &source, const QString &destination)
{
    resetGraph();
    if (const QString error = beginDv(source, destination); !error.isEmpty())
        return failed(error);
    DvSplitter &splitter = attach(dvsplitter_, "dvsplitter");
    AviMux &mux = attach(avimux_, "avimux");
    const std::vector<OutputPin *> outputs = avisplitter_->outputPins();
    // Each output is tried as video, then as sound, straight into the mux.
    for (OutputPin *output : outputs) {
        if (fg_->connectPins(*output, mux.freeInput(), MediaType::partial(MajorType::Video))
            || fg_->connectPins(*output, mux.freeInput(), MediaType::partial(MajorType::Audio)))
            continue;
        // Only the first interleaved output goes through the splitter, and only the splitter's
        // first output, its frames, reaches the mux.
        if (!splitter.inputPin().isConnected()
            && fg_->connectPins(*output, splitter.inputPin(), MediaType::partial(MajorType::Interleaved)))
            fg_->connectPins(*splitter.outputPins().front(), mux.freeInput());
    }
    return writtenBy(mux);
}

bool ConversionGraphs::feedSceneDetector(int type)
{
    const std::vector<OutputPin *> outputs = avisplitter_->outputPins();
    // A type 2 source feeds the detector from the AVI splitter's own outputs. Any other type goes
    // through dvsplitter_, which the caller must have attached.
    if (type == 2)
        return pinCount(*avisplitter_) >= 2 && firstConnecting(*fg_, outputs, sceneDetect_->inputPin());
    return firstConnecting(*fg_, outputs, dvsplitter_->inputPin())
        && firstConnecting(*fg_, dvsplitter_->outputPins(), sceneDetect_->inputPin());
}

bool ConversionGraphs::dvTail(int type, OutputPin &video)
{
    // The new frames carry the source's sound whatever the type: a type 1 source's
    // from its frames, a type 2 source's from its sound streams.
    if (!link(video, dvmuxer_->freeInput()))
        return false;
    if (type == 2) {
        soundInto(*dvmuxer_);
        if (!type2FromFrames())
            return false;
    } else {
        // For a type 1 source the DV splitter's free outputs carry the sound, since its first
        // output went to the scene detector. Those outputs feed the new frames, and the muxer's
        // frames go whole into the AVI mux.
        for (OutputPin *output : dvsplitter_->outputPins())
            if (!output->isConnected())
                fg_->connectPins(*output, dvmuxer_->freeInput());
        if (!link(dvmuxer_->outputPin(), avimux_->freeInput()))
            return false;
    }
    // dvmuxer_, avimux_ and destination_ must all be attached before this is called.
    return link(avimux_->outputPin(), destination_->inputPin());
}

bool ConversionGraphs::type2FromFrames()
{
    // The file's sound streams are taken out of the frames, so that both say the same.
    DvSplitter &splitter = dvsplitter_ && !dvsplitter_->inputPin().isConnected() ? *dvsplitter_
                                                                                 : attach(dvsplitter2_, "dvsplitter2");
    if (!link(dvmuxer_->outputPin(), splitter.inputPin()))
        return false;
    // Every free splitter output goes to avimux_, which must already be attached. The first output
    // gives the frames and the rest give the sound.
    for (OutputPin *output : splitter.outputPins())
        if (!output->isConnected())
            fg_->connectPins(*output, avimux_->freeInput());
    return true;
}

GraphBuildResult ConversionGraphs::buildSystemConversion(const QString &source, const QString &destination, int type, bool ntsc)
{
    resetGraph();
    if (const QString error = beginDv(source, destination); !error.isEmpty())
        return failed(error);
    DvEncoderFilter &encoder = attach(dvEnc_, "DVenc");
    encoder.setFormatResolution(ntsc ? DvVideoFormat::Ntsc : DvVideoFormat::Pal);
    DvDecoder &decoder = attach(dvDecoder_, "DVdecoder");
    // Each new frame carries the frame it comes from, whose metadata it takes, so
    // the decoder may work ahead.
    decoder.setKeepsSourceFrames(true);
    decoder.setDecodesAhead(true);
    // The deinterlacer reads the pictures and the encoder takes the rest from the planes.
    decoder.setConvertsCombRowsOnly(true);
    attach(dvmuxer_, "dvmuxer");
    attach(dvsplitter_, "dvsplitter");
    attach(avimux_, "avimux");
    attach(acm1_, "acm1");
    attach(acm2_, "acm2");
    add(*deinterlace_, DeinterlaceFilter::kGraphName);
    add(*frameRate_, FrameRateChanger::kGraphName);
    // The frame rate comes from the DV profile of the target system.
    frameRate_->setTargetRate(ntsc ? kDv525.frameRate : kDv625.frameRate);
    add(*sceneDetect_, "dv_SceneDetect");
    add(*dvHeader_, DvHeaderFilter::kGraphName);
    // Each source picture is scaled and encoded once; the frame rate changes after.
    encoder.setKeepsFrameTime(true);
    if (!feedSceneDetector(type))
        return failed(tr(kNoDvVideo));
    // The order of the chain is detector, decoder, deinterlacer, encoder, frame rate changer,
    // header filter, then the tail. The first link that fails ends the build with its pin names.
    if (!link(sceneDetect_->outputPin(), decoder.inputPin()) || !link(decoder.outputPin(), deinterlace_->inputPin())
        || !link(deinterlace_->outputPin(), encoder.inputPin()) || !link(encoder.outputPin(), frameRate_->inputPin())
        || !link(frameRate_->outputPin(), dvHeader_->inputPin()) || !dvTail(type, dvHeader_->outputPin()))
        return linkFailed();
    return built(*avimux_);
}

GraphBuildResult ConversionGraphs::buildBurnInlay(const QString &source, const QString &destination, int type, TvSystem system)
{
    resetGraph();
    if (const QString error = beginDv(source, destination); !error.isEmpty())
        return failed(error);
    DvEncoderFilter &encoder = attach(dvEnc_, "DVenc");
    encoder.setFormatResolution(system == TvSystem::Pal ? DvVideoFormat::Pal : DvVideoFormat::Ntsc);
    DvDecoder &decoder = attach(dvDecoder_, "DVdecoder");
    // Only the segments under the date are decoded and encoded anew; the rest is
    // copied. The inlay finds each frame's date by the frame, so the decoder may
    // work ahead; the still of a conversion is never shown.
    decoder.setKeepsSourceFrames(true);
    decoder.setDecodesAhead(true);
    // The decoder reads the inlay's used area through this pointer, so it limits its work to that
    // area for every frame.
    decoder.setUsedArea(&inlayFilter_->usedArea());
    inlayFilter_->setKeepsStill(false);
    attach(dvmuxer_, "dvmuxer");
    attach(dvsplitter_, "dvsplitter");
    attach(avimux_, "avimux");
    attach(acm1_, "acm1");
    attach(acm2_, "acm2");
    add(*inlayFilter_, InlayFilter::kConversionGraphName);
    add(*sceneDetect_, "dv_SceneDetect");
    add(*dvHeader_, DvHeaderFilter::kGraphName);
    if (!feedSceneDetector(type))
        return failed(tr(kNoDvVideo));
    // The inlay sits between decoder and encoder. No frame rate change is needed, since the system
    // stays the same.
    if (!link(sceneDetect_->outputPin(), decoder.inputPin()) || !link(decoder.outputPin(), inlayFilter_->inputPin())
        || !link(inlayFilter_->outputPin(), encoder.inputPin()) || !link(encoder.outputPin(), dvHeader_->inputPin())
        || !dvTail(type, dvHeader_->outputPin()))
        return linkFailed();
    return built(*avimux_);
}

GraphBuildResult ConversionGraphs::buildHeaderRewrite(const QString &source, const QString &destination)
{
    resetGraph();
    if (const QString error = beginDv(source, destination); !error.isEmpty())
        return failed(error);
    AviMux &mux = attach(avimux_, "avimux");
    SoundConverter &acm1 = attach(acm1_, "acm1");
    SoundConverter &acm2 = attach(acm2_, "acm2");
    add(*dvHeader_, DvHeaderFilter::kGraphName);
    const std::vector<OutputPin *> outputs = avisplitter_->outputPins();
    if (pinCount(*avisplitter_) < 2)
        return failed(tr(kNoStreams));
    // The first output the header filter accepts carries the frames.
    if (!firstConnecting(*fg_, outputs, dvHeader_->inputPin()))
        return failed(tr(kNoDvVideo));
    // A separate video stream means a type 2 file. Any other type goes into the mux whole.
    if (dvHeader_->inputPin().connectionMediaType().majorType == MajorType::Video) {
        // A type 2 file's frames may lack the sound that its sound streams carry (as
        // other programs write them): those frames take it; frames with sound keep theirs.
        DvMuxer &muxer = attach(dvmuxer_, "dvmuxer");
        muxer.setKeepsFrameSound(true);
        if (!link(dvHeader_->outputPin(), muxer.freeInput()))
            return linkFailed();
        soundInto(muxer);
        if (!type2FromFrames())
            return linkFailed();
        return writtenBy(mux);
    }
    if (!link(dvHeader_->outputPin(), mux.freeInput()))
        return linkFailed();
    // More than two pins means the splitter has outputs beside the frames.
    if (pinCount(*avisplitter_) > 2) {
        // Starting at index 1 skips the first output. acm1 takes the first free output it accepts
        // from there, and acm2 the next.
        if (firstConnecting(*fg_, outputs, acm1.inputPin(), 1))
            fg_->connectPins(acm1.outputPin(), mux.freeInput());
        if (firstConnecting(*fg_, outputs, acm2.inputPin(), 1))
            fg_->connectPins(acm2.outputPin(), mux.freeInput());
    }
    return writtenBy(mux);
}

GraphBuildResult ConversionGraphs::buildExtractAudio(const QString &source, const QString &destination,
                                                     std::optional<WavOrigin> origin,
                                                     const std::optional<SecondPairWav> &secondPair)
{
    resetGraph();
    if (const QString error = beginDv(source, destination); !error.isEmpty())
        return failed(error);
    DvSplitter &splitter = attach(dvsplitter_, "dvsplitter");
    // Both pairs of a camcorder's four-channel sound are kept (the second often holds dubbed
    // music): in one file, or each pair on an output of its own for a file of its own.
    splitter.setSoundOutputs(secondPair ? DvSoundOutputs::EachPair : DvSoundOutputs::FourChannels);
    SoundConverter &acm1 = attach(acm1_, "acm1");
    InfinitePinTee &tee = attach(infinite_, "infinite");
    NullRenderer &renderer = attach(nullrender_, "nullrender");
    add(*waveDest_, WavWriterFilter::kGraphName);
    waveDest_->setOrigin(std::move(origin));
    OutputPin *video = nullptr;
    OutputPin *sound = nullptr;
    OutputPin *secondSound = nullptr;
    bool interleaved = false;
    // The type an output delivers is the one it connects with to a renderer that takes any.
    const auto probe = [&](OutputPin *output) {
        if (!fg_->connectPins(*output, renderer.inputPin()))
            return MajorType::Any;
        const MajorType major = output->connectionMediaType().majorType;
        // The probe connection is undone, so the output is free for the real one.
        fg_->disconnectPin(*output);
        return major;
    };
    // The lambda takes itself as self because a lambda cannot name itself. The recursion reaches
    // the DV splitter's outputs once, for the first interleaved output only. The first video is
    // kept, as are the first two sound outputs; any later ones are passed over.
    const auto classify = [&](const std::vector<OutputPin *> &outputs, auto &self) -> void {
        for (OutputPin *output : outputs) {
            const MajorType major = probe(output);
            if (major == MajorType::Video && !video)
                video = output;
            else if (major == MajorType::Audio && !sound)
                sound = output;
            else if (major == MajorType::Audio && !secondSound)
                secondSound = output;
            else if (major == MajorType::Interleaved && !interleaved && fg_->connectPins(*output, splitter.inputPin())) {
                interleaved = true;
                self(splitter.outputPins(), self);
            }
        }
    };
    classify(avisplitter_->outputPins(), classify);
    // A type 2 file's sound stream holds the first pair only: where its DV frames hold two,
    // the pairs come from the frames.
    if (video && !interleaved) {
        DvSplitter &frames = attach(dvsplitter2_, "framesound");
        frames.setTakesDvVideo(true);
        frames.setSoundOutputs(secondPair ? DvSoundOutputs::EachPair : DvSoundOutputs::FourChannels);
        // With two pairs, outputs[0] is the frames. With a second pair requested, outputs[2] is
        // that pair and sound stays the file's stream; otherwise outputs[1], all four channels,
        // replaces the stream as sound.
        if (fg_->connectPins(*video, frames.inputPin()) && frames.soundPairs() == 2) {
            const std::vector<OutputPin *> outputs = frames.outputPins();
            video = outputs[0];
            if (secondPair)
                secondSound = outputs[2];
            else
                sound = outputs[1];
        } else {
            // With one pair, or when the frames cannot be taken, video is freed for the renderer
            // below.
            fg_->disconnectPin(*video);
        }
    }
    if (!sound)
        return failed(tr("The file has no sound stream."));
    if (video) {
        fg_->connectPins(*video, renderer.inputPin());
        // When the converter path fails, the sound goes straight to the WAV writer instead.
        if (!fg_->connectPins(*sound, acm1.inputPin()) || !fg_->connectPins(acm1.outputPin(), waveDest_->inputPin())) {
            fg_->disconnectPin(*sound);
            link(*sound, waveDest_->inputPin());
        }
    } else if (link(*sound, tee.inputPin())) {
        fg_->connectPins(*tee.outputPins().front(), waveDest_->inputPin());
        fg_->connectPins(*tee.outputPins().back(), renderer.inputPin());
    }
    // The connections above are not checked one by one, so the writer's input is tested here.
    if (!waveDest_->inputPin().isConnected() || !link(waveDest_->outputPin(), destination_->inputPin()))
        return linkFailed();
    // Without a second pair in the source, no second file is written and the build still succeeds.
    if (secondPair && secondSound) {
        WavWriterFilter &wav = attach(secondPairWav_, "secondpairwav");
        wav.setOrigin(secondPair->origin);
        FileWriter &writer = attach(secondPairDestination_, "secondpairdestination");
        writer.setFileName(secondPair->destination);
        writer.setMode(secondPair->replaceExisting);
        if (!link(*secondSound, wav.inputPin()) || !link(wav.outputPin(), writer.inputPin()))
            return linkFailed();
    }
    return {fg_.get(), {}};
}

GraphBuildResult ConversionGraphs::buildRewrap(const QString &source, const QString &destination, RewrapTarget target,
                                               bool sourceSound)
{
    resetGraph();
    if (const QString error = beginDv(source, destination); !error.isEmpty())
        return failed(error);
    const std::vector<OutputPin *> outputs = avisplitter_->outputPins();
    if (target == RewrapTarget::RawDv) {
        RawDvStreamFilter &stream = attach(rawDvStream_, "rawdv");
        // The first output the raw stream filter accepts is written as it comes.
        if (!firstConnecting(*fg_, outputs, stream.inputPin()))
            return failed(tr(kNoDvVideo));
        if (!link(stream.outputPin(), destination_->inputPin()))
            return linkFailed();
        return {fg_.get(), {}};
    }
    AviMux &mux = attach(avimux_, "avimux");
    // Frames that already hold one stream (raw DV, AVI type 1) go whole into type 1, or
    // through the DV splitter into type 2, whose sound it takes from the frames.
    const MediaType interleaved = MediaType::partial(MajorType::Interleaved);
    if (target == RewrapTarget::AviType1) {
        if (firstConnecting(*fg_, outputs, mux.freeInput(), 0, interleaved))
            return writtenBy(mux);
    } else if (DvSplitter &splitter = attach(dvsplitter_, "dvsplitter"); firstConnecting(*fg_, outputs, splitter.inputPin(), 0, interleaved)) {
        for (OutputPin *output : splitter.outputPins())
            fg_->connectPins(*output, mux.freeInput());
        return writtenBy(mux);
    }
    // A stream of frames beside a sound stream (QuickTime, Matroska, AVI type 2).
    const MediaType pictures = MediaType::partial(MajorType::Video);
    // A type 2 target with the source's sound takes the first video stream and the first sound
    // stream straight into the mux.
    if (target == RewrapTarget::AviType2 && sourceSound) {
        if (!firstConnecting(*fg_, outputs, mux.freeInput(), 0, pictures))
            return failed(tr(kNoDvVideo));
        firstConnecting(*fg_, outputs, mux.freeInput(), 0, MediaType::partial(MajorType::Audio));
        return writtenBy(mux);
    }
    // The sound of the frames; silent frames take the source's sound stream.
    DvMuxer &muxer = attach(dvmuxer_, "dvmuxer");
    // The frames' own sound is kept; only frames without sound take the source's sound stream.
    muxer.setKeepsFrameSound(true);
    if (!firstConnecting(*fg_, outputs, muxer.freeInput(), 0, pictures))
        return failed(tr(kNoDvVideo));
    soundInto(muxer);
    // Type 2 draws its sound streams out of the frames; type 1 takes the muxer's frames whole.
    if (target == RewrapTarget::AviType2) {
        if (!type2FromFrames())
            return linkFailed();
    } else if (!link(muxer.outputPin(), mux.freeInput())) {
        return linkFailed();
    }
    return writtenBy(mux);
}

GraphBuildResult ConversionGraphs::buildSceneCut(const QString &source, const QString &destination, int type,
                                                 ContainerKind container)
{
    resetGraph();
    if (const QString error = beginDv(source, destination); !error.isEmpty())
        return failed(error);
    InfinitePinTee &tee = attach(infinite_, "infinite");
    NullRenderer &renderer = attach(nullrender_, "nullrender");
    const std::vector<OutputPin *> outputs = avisplitter_->outputPins();
    // The video runs through a tee whose second branch feeds the null renderer, whose
    // position is the command's progress.
    if (container == ContainerKind::QuickTime || container == ContainerKind::Matroska) {
        ContainerMux &mux = attach(containerMux_, "containermux");
        mux.setContainer(container);
        // The first output carries the video. The tee's first output feeds the mux and its last
        // feeds the renderer.
        if (outputs.empty() || !link(*outputs.front(), tee.inputPin()) || !link(*tee.outputPins().front(), mux.freeInput()))
            return linkFailed();
        // The first sound stream; the mux takes no second.
        for (size_t i = 1; i < outputs.size(); ++i)
            fg_->connectPins(*outputs[i], mux.freeInput());
        if (!link(*tee.outputPins().back(), renderer.inputPin()) || !link(mux.outputPin(), destination_->inputPin()))
            return linkFailed();
        return built(renderer);
    }
    // Only the first output is written, as raw DV frames.
    if (container == ContainerKind::RawDv) {
        RawDvStreamFilter &stream = attach(rawDvStream_, "rawdv");
        if (outputs.empty() || !link(*outputs.front(), tee.inputPin()) || !link(*tee.outputPins().front(), stream.inputPin())
            || !link(stream.outputPin(), destination_->inputPin()) || !link(*tee.outputPins().back(), renderer.inputPin()))
            return linkFailed();
        return built(renderer);
    }
    AviMux &mux = attach(avimux_, "avimux");
    if (pinCount(*avisplitter_) < 2 || outputs.empty())
        return failed(tr(kNoStreams));
    if (!link(*outputs.front(), tee.inputPin()) || !link(*tee.outputPins().front(), mux.freeInput()))
        return linkFailed();
    // Type 1 frames hold their sound, so only a type 2 source passes its other streams on.
    if (type == 2)
        for (size_t i = 1; i < outputs.size(); ++i)
            fg_->connectPins(*outputs[i], mux.freeInput());
    if (!link(*tee.outputPins().back(), renderer.inputPin()) || !link(mux.outputPin(), destination_->inputPin()))
        return linkFailed();
    return built(renderer);
}

bool ConversionGraphs::setConverterRate(SoundConverter &converter, int rate)
{
    if (rate <= 0 || !converter.inputPin().isConnected())
        return false;
    std::optional<WaveFormatEx> format = parseWaveFormatEx(converter.inputPin().connectionMediaType().formatBytes());
    if (!format)
        return false;
    format->samplesPerSec = static_cast<uint32_t>(rate);
    // The byte rate follows the new rate: 2 channels at 48000 Hz with 16 bits give 2 × 48000 × 2 =
    // 192000. The tag, channels and bits are kept from the input.
    format->avgBytesPerSec = format->channels * format->samplesPerSec * (format->bitsPerSample / 8u);
    return converter.setFormat(*format);
}

bool ConversionGraphs::setDvSoundFormat(SoundConverter &converter, int rate)
{
    if (!converter.inputPin().isConnected())
        return false;
    std::optional<WaveFormatEx> format = parseWaveFormatEx(converter.inputPin().connectionMediaType().formatBytes());
    if (!format)
        return false;
    format->formatTag = avi::kWaveFormatPcm;
    // Channels are held to 1..2, so 4 becomes 2 and 0 becomes 1.
    format->channels = std::clamp<uint16_t>(format->channels, 1, 2);
    format->bitsPerSample = 16;
    format->extraSize = 0;
    format->samplesPerSec = static_cast<uint32_t>(rate);
    return converter.setFormat(*format);
}

bool ConversionGraphs::setSoundRate(int rate, bool firstOnly)
{
    if (rate <= 0)
        return false;
    // acm1 is always tried; setConverterRate gives false when its input is not connected.
    bool set = acm1_ && setConverterRate(*acm1_, rate);
    // acm2 is tried only when connected, so an unused second converter does not make the result
    // false. The call comes before "&& set", so acm2 is set even when acm1 failed. The result is
    // true only when every converter tried took the rate.
    if (!firstOnly && acm2_ && acm2_->inputPin().isConnected())
        set = setConverterRate(*acm2_, rate) && set;
    return set;
}
