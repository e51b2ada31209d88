/*
 * Builds the filter graph for each conversion or analysis command. Each Graph method starts with
 * ResetGraph, which makes a new graph holding the file source. It then loads the file into the AVI
 * splitter, attaches the filters it needs and links them. It returns the graph itself, the seeking
 * interface of one filter as progress, or a failure sentence. Filters held in unique_ptr slots are
 * made anew for every graph. The scene detectors, superposer, DV header filter, deinterlacer,
 * frame rate changer, wave writer and stamper live as long as the module and are only re-added.
 * Link keeps the sentence of its latest failed connection for LinkFailed, and the graph's
 * completion reaches GraphEnded.
 */
#include "media/cdm.h"

#include "formats/dv/dvprofile.h"
#include "media/stock/avimux.h"
#include "media/stock/avisplitter.h"
#include "media/dvfilters/dv_deinter.h"
#include "media/dvfilters/dv_dvheaderfilter.h"
#include "media/dvfilters/dv_mediastamper.h"
#include "media/dvfilters/dv_scenedetectfilter.h"
#include "media/dvfilters/dv_superposer.h"
#include "media/dvfilters/dv_wavedest.h"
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
#include "media/dvfilters/scenedetectcontenu.h"
#include "media/codecs/soundconverter.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// The first output (from index `from` of the outputs) that connects to the input.
OutputPin *FirstConnecting(FilterGraph &graph, const std::vector<OutputPin *> &outputs, InputPin &input,
                           size_t from = 0, const std::optional<MediaType> &partial = std::nullopt)
{
    // Outputs that are already connected are skipped. The optional partial type narrows what the
    // connection may agree on.
    for (size_t i = from; i < outputs.size(); ++i)
        if (!outputs[i]->IsConnected() && graph.Connect(*outputs[i], input, partial))
            return outputs[i];
    return nullptr;
}

// The AVI splitter lists its outputs first, its input last.
size_t PinCount(const Filter &filter)
{
    // The count includes the input pin, so for the AVI splitter a count of 2 means one output.
    return filter.Pins().size();
}

// Indexed by the frequence argument after it is clamped to 0..2.
constexpr std::array<int, 3> kDvRates = {32000, 44100, 48000};

}  // namespace

TCdm::TCdm(QObject *parent)
    : QObject(parent),
      source_(std::make_unique<FileSourceFilter>()),
      sceneDetect_(std::make_unique<Tdv_sceneDetect>()),
      superposer_(std::make_unique<Tdv_Superposer>(sceneDetect_->Core())),
      dvHeader_(std::make_unique<Tdv_DVheader>(sceneDetect_->Core())),
      deinter_(std::make_unique<Tdv_deinter>()),
      frameRate_(std::make_unique<FrameRateChanger>()),
      waveDest_(std::make_unique<Tdv_WaveDest>()),
      mediaStamper_(std::make_unique<Tdv_MediaStamper>())
{
    // It is made after the stamper because it keeps a reference to it.
    sceneDetectContenu_ = std::make_unique<TSceneDetectContenu>(*mediaStamper_);
    ResetGraph();
}

TCdm::~TCdm()
{
    // The graph is stopped before its filters are removed, because the persistent filters outlive
    // it.
    fg_->Stop();
    fg_->RemoveAllFilters();
}

template <typename T>
T &TCdm::Attach(std::unique_ptr<T> &slot, const char *name)
{
    // Any filter the slot held is destroyed here. ResetGraph empties every slot before a build, so
    // that filter is no longer in a graph.
    slot = std::make_unique<T>();
    fg_->AddFilter(*slot, QString::fromLatin1(name));
    return *slot;
}

void TCdm::Add(Filter &filter, const char *name)
{
    fg_->AddFilter(filter, QString::fromLatin1(name));
}

void TCdm::ResetGraph()
{
    // On the first call from the constructor there is no graph yet.
    if (fg_) {
        fg_->Stop();
        fg_->RemoveAllFilters();
    }
    fg_ = std::make_unique<FilterGraph>();
    // A build on the command worker, which runs no event loop: the graph's completion
    // is delivered where this module lives, so that GraphEnded reaches the engine.
    fg_->moveToThread(thread());
    fg_->SetSyncSource(nullptr);
    fg_->AddConverterFactory(MakePictureConverter);
    connect(fg_.get(), &FilterGraph::Completed, this, &TCdm::GraphEnded);
    // The slots are emptied only after RemoveAllFilters, so no graph ever keeps a destroyed
    // filter.
    dvsplitter_.reset();
    avisplitter_.reset();
    dvmuxer_.reset();
    avimux_.reset();
    acm1_.reset();
    acm2_.reset();
    dvDecoder_.reset();
    dvEnc_.reset();
    infinite_.reset();
    nullrender_.reset();
    destination_.reset();
    // The previous command's callbacks are cleared so that they cannot fire during this graph's
    // run.
    sceneDetect_->SetSceneCallback({});
    sceneDetect_->SetSubtitleCallback({});
    sceneDetect_->SetEndCallback({});
    dvHeader_->Reset();
    // Cleared so that LinkFailed reports only a connection of this build.
    linkError_.clear();
    // The persistent file source joins every new graph under the same name.
    fg_->AddFilter(*source_, QStringLiteral("source"));
}

QString TCdm::LoadAndSplit(const QString &source)
{
    // The splitter is in the graph before the load. A file it cannot parse makes the Connect below
    // fail, and its own error is used when it has one.
    Attach(avisplitter_, "avisplitter");
    const FileLoadResult loaded = source_->Load(source);
    if (!loaded.ok)
        return loaded.error;
    if (!fg_->Connect(source_->Output(), avisplitter_->Input()))
        return avisplitter_->LastError().isEmpty() ? QStringLiteral("The file could not be read as an AVI file.")
                                                   : avisplitter_->LastError();
    return {};
}

QString TCdm::BeginDv(const QString &source, const QString &destination)
{
    currentDestination_ = destination;
    FileWriter &writer = Attach(destination_, "destination");
    writer.SetFileName(destination);
    writer.SetMode(true);
    return LoadAndSplit(source);
}

bool TCdm::Link(OutputPin &output, InputPin &input)
{
    if (fg_->Connect(output, input))
        return true;
    // Each failure overwrites the sentence, so it names the connection that ended the build.
    linkError_ = QStringLiteral("The conversion graph could not connect \"%1\" to \"%2\".")
                     .arg(output.Owner().GraphName(), input.Owner().GraphName());
    return false;
}

GraphBuildResult TCdm::LinkFailed() const
{
    // A failure that did not come through Link gets the general sentence.
    return Failed(linkError_.isEmpty() ? QStringLiteral("The conversion graph could not be built.") : linkError_);
}

GraphBuildResult TCdm::Built(Filter &positionOf)
{
    // Progress follows the position the graph gives for this filter. A filter without one makes
    // the build fail.
    if (MediaSeeking *seeking = fg_->PositionOf(positionOf))
        return {seeking, {}};
    return Failed(QStringLiteral("The conversion graph gives no position to follow."));
}

GraphBuildResult TCdm::WrittenBy(AviMux &mux)
{
    return Link(mux.Output(), destination_->Input()) ? Built(mux) : LinkFailed();
}

namespace {

const QString kNoDvVideo = QStringLiteral("The file has no DV video stream.");
const QString kNoStreams = QStringLiteral("The file has no stream to convert.");

}  // namespace

// Sends the first stream the scene detector accepts through it into the null renderer. The graph
// itself is returned as the position to follow.
GraphBuildResult TCdm::GraphScnByDate(const QString &source)
{
    ResetGraph();
    Add(*sceneDetect_, "scenedetect");
    Attach(nullrender_, "nullrender");
    if (const QString error = LoadAndSplit(source); !error.isEmpty())
        return Failed(error);
    const std::vector<OutputPin *> outputs = avisplitter_->OutputPins();
    if (!FirstConnecting(*fg_, outputs, sceneDetect_->Input())) {
        // The stream still runs to its end, so the command finishes normally.
        if (outputs.size() > 1)
            fg_->Connect(*outputs[1], nullrender_->Input());
        return Failed(kNoDvVideo);
    }
    if (!Link(sceneDetect_->Output(), nullrender_->Input()))
        return LinkFailed();
    return {fg_.get(), {}};
}

// Same chain as GraphScnByDate, but when no stream reaches the detector, nothing is left connected
// to run.
GraphBuildResult TCdm::GraphSrt(const QString &source)
{
    ResetGraph();
    Add(*sceneDetect_, "scenedetect");
    Attach(nullrender_, "nullrender");
    if (const QString error = LoadAndSplit(source); !error.isEmpty())
        return Failed(error);
    if (!FirstConnecting(*fg_, avisplitter_->OutputPins(), sceneDetect_->Input()))
        return Failed(kNoDvVideo);
    if (!Link(sceneDetect_->Output(), nullrender_->Input()))
        return LinkFailed();
    return {fg_.get(), {}};
}

GraphBuildResult TCdm::GraphScnByContenu(const QString &source)
{
    ResetGraph();
    Add(*sceneDetectContenu_, TSceneDetectContenu::kGraphName);
    Add(*mediaStamper_, Tdv_MediaStamper::kGraphName);
    Attach(nullrender_, "nullrender");
    if (const QString error = LoadAndSplit(source); !error.isEmpty())
        return Failed(error);
    // The time stamper sees the frames as they come from the file; the decoder the
    // stream needs goes between it and the detector. A DV decoder converts only the
    // pixels the detector samples.
    DvDecoder &dvDecoder = Attach(dvDecoder_, "DVdecoder");
    // The DV decoder converts only the sampled pixels the content detector reads.
    dvDecoder.SetSampledBytes(SampledPictureBytes{kContentSampleStep, kContentSamples});
    // When the decoder takes the stamper's output but the detector refuses the decoder, the
    // decoder is detached again. That frees the stamper's output for the intelligent connect.
    const auto decodeDv = [&] {
        if (!fg_->Connect(mediaStamper_->Output(), dvDecoder.Input()))
            return false;
        if (fg_->Connect(dvDecoder.Output(), sceneDetectContenu_->Input()))
            return true;
        fg_->Disconnect(dvDecoder.Input());
        return false;
    };
    const std::vector<OutputPin *> outputs = avisplitter_->OutputPins();
    bool rendered = false;
    // Each output is tried in turn until one stream reaches the detector. An output that fails is
    // detached from the stamper so that the next one can try.
    for (OutputPin *output : outputs) {
        if (rendered || output->IsConnected() || !fg_->Connect(*output, mediaStamper_->Input()))
            continue;
        rendered = decodeDv() || fg_->ConnectIntelligent(mediaStamper_->Output(), sceneDetectContenu_->Input());
        if (!rendered)
            fg_->Disconnect(*output);
    }
    // When the stream reached the detector without this decoder, for example through intelligent
    // connect, the unused decoder is removed.
    if (!dvDecoder.Input().IsConnected()) {
        fg_->RemoveFilter(dvDecoder);
        dvDecoder_.reset();
    }
    if (!rendered)
        return Failed(QStringLiteral("The file has no video stream that can be decoded."));
    if (!Link(sceneDetectContenu_->Output(), nullrender_->Input()))
        return LinkFailed();
    return {fg_.get(), {}};
}

// Type 1 output. The first video output goes into the DV muxer, either directly or through the DV
// splitter's first output. The sound goes through the converters into the same muxer, whose output
// the AVI mux writes.
GraphBuildResult TCdm::GraphConvertirDV1(const QString &source, const QString &destination)
{
    ResetGraph();
    if (const QString error = BeginDv(source, destination); !error.isEmpty())
        return Failed(error);
    DvMuxer &muxer = Attach(dvmuxer_, "dvmuxer");
    DvSplitter &splitter = Attach(dvsplitter_, "dvsplitter");
    AviMux &mux = Attach(avimux_, "avimux");
    Attach(acm1_, "acm1");
    Attach(acm2_, "acm2");
    // The filters are attached before this check, so a failing build still leaves them in the
    // graph.
    if (PinCount(*avisplitter_) < 2)
        return Failed(kNoStreams);
    bool video = false;
    for (OutputPin *output : avisplitter_->OutputPins()) {
        // Only the first output that links as video is taken.
        if (video || output->IsConnected())
            continue;
        if (fg_->Connect(*output, muxer.FreeInput())) {
            video = true;
        } else if (fg_->Connect(*output, splitter.Input())) {
            video = true;
            fg_->Connect(*splitter.OutputPins().front(), muxer.FreeInput());
        }
    }
    SoundInto(muxer);
    if (!Link(muxer.Output(), mux.FreeInput()) || !Link(mux.Output(), destination_->Input()))
        return video ? LinkFailed() : Failed(kNoDvVideo);
    return Built(mux);
}

void TCdm::SoundInto(MuxFilter &muxer)
{
    // acm1 is tried before acm2. Each takes the first free splitter output it accepts, so two
    // sound streams end up in file order.
    for (SoundConverter *converter : {acm1_.get(), acm2_.get()}) {
        if (!converter)
            continue;
        for (OutputPin *output : avisplitter_->OutputPins()) {
            if (output->IsConnected() || !fg_->Connect(*output, converter->Input()))
                continue;
            fg_->Connect(converter->Output(), muxer.FreeInput());
            break;
        }
    }
}

// The first output must be interleaved DV. Its split outputs go to the converters in order, and
// any output a converter refuses goes straight into the AVI mux.
GraphBuildResult TCdm::GraphConvertirDV2(const QString &source, const QString &destination)
{
    ResetGraph();
    if (const QString error = BeginDv(source, destination); !error.isEmpty())
        return Failed(error);
    DvSplitter &splitter = Attach(dvsplitter_, "dvsplitter");
    AviMux &mux = Attach(avimux_, "avimux");
    Attach(acm1_, "acm1");
    Attach(acm2_, "acm2");
    const std::vector<OutputPin *> outputs = avisplitter_->OutputPins();
    if (outputs.empty() || !fg_->Connect(*outputs.front(), splitter.Input()))
        return Failed(QStringLiteral("The file has no interleaved DV stream."));
    std::vector<SoundConverter *> converters = {acm1_.get(), acm2_.get()};
    for (OutputPin *output : splitter.OutputPins()) {
        // A converter is used up only when it accepts an output, so a refused output leaves it for
        // the next one.
        if (!converters.empty() && fg_->Connect(*output, converters.front()->Input())) {
            fg_->Connect(converters.front()->Output(), mux.FreeInput());
            converters.erase(converters.begin());
        } else {
            fg_->Connect(*output, mux.FreeInput());
        }
    }
    return WrittenBy(mux);
}

GraphBuildResult TCdm::GraphRecompresserDV2(const QString &source, const QString &destination, int standardDv,
                                            bool wide, int frequence)
{
    ResetGraph();
    if (const QString error = BeginDv(source, destination); !error.isEmpty())
        return Failed(error);
    DvEncoderFilter &encoder = Attach(dvEnc_, "DVenc");
    // A standardDv of 0 picks PAL; any other value picks NTSC.
    encoder.SetFormatResolution(standardDv == 0 ? DvVideoFormat::Pal : DvVideoFormat::Ntsc);
    AviMux &mux = Attach(avimux_, "avimux");
    SoundConverter &acm1 = Attach(acm1_, "acm1");
    SoundConverter &acm2 = Attach(acm2_, "acm2");
    Add(*dvHeader_, Tdv_DVheader::kGraphName);
    const std::vector<OutputPin *> outputs = avisplitter_->OutputPins();
    // The predicate makes the connection, so find_if stops at the first output the encoder can
    // take by intelligent connect.
    const auto video = std::find_if(outputs.begin(), outputs.end(),
                                    [&](OutputPin *o) { return fg_->ConnectIntelligent(*o, encoder.Input()); });
    if (video == outputs.end())
        return Failed(QStringLiteral("The file has no video stream that can be decoded."));
    dvHeader_->SetAspect(true, wide);
    dvHeader_->SetRestoreHeaders(false);
    if (!Link(encoder.Output(), dvHeader_->Input()) || !Link(dvHeader_->Output(), mux.FreeInput()))
        return LinkFailed();
    // For example, frequence -1 gives 32000 and 5 gives 48000.
    const int rate = kDvRates[static_cast<size_t>(std::clamp(frequence, 0, 2))];
    for (SoundConverter *converter : {&acm1, &acm2}) {
        for (OutputPin *output : outputs) {
            if (output->IsConnected()
                || !fg_->ConnectIntelligent(*output, converter->Input(), MediaType::Partial(MajorType::Audio)))
                continue;
            // The rate is set only after the converter's input is connected, because
            // SetConverterRate builds the new format from that connection.
            SetConverterRate(*converter, rate);
            fg_->Connect(converter->Output(), mux.FreeInput());
            break;
        }
    }
    return WrittenBy(mux);
}

// Streams that already link as video or audio go straight into the AVI mux. Only the first
// interleaved stream goes through the DV splitter, whose first output is muxed.
GraphBuildResult TCdm::GraphCorrigerType2(const QString &source, const QString &destination)
{
    ResetGraph();
    if (const QString error = BeginDv(source, destination); !error.isEmpty())
        return Failed(error);
    DvSplitter &splitter = Attach(dvsplitter_, "dvsplitter");
    AviMux &mux = Attach(avimux_, "avimux");
    const std::vector<OutputPin *> outputs = avisplitter_->OutputPins();
    for (OutputPin *output : outputs) {
        if (fg_->Connect(*output, mux.FreeInput(), MediaType::Partial(MajorType::Video))
            || fg_->Connect(*output, mux.FreeInput(), MediaType::Partial(MajorType::Audio)))
            continue;
        if (!splitter.Input().IsConnected()
            && fg_->Connect(*output, splitter.Input(), MediaType::Partial(MajorType::Interleaved)))
            fg_->Connect(*splitter.OutputPins().front(), mux.FreeInput());
    }
    return WrittenBy(mux);
}

bool TCdm::FeedSceneDetector(int type)
{
    const std::vector<OutputPin *> outputs = avisplitter_->OutputPins();
    // Type 2 feeds the detector from the first AVI output it accepts. Other types split the first
    // interleaved stream and feed the detector from a DV splitter output. Both paths need the
    // slots that the caller has already attached.
    if (type == 2)
        return PinCount(*avisplitter_) >= 2 && FirstConnecting(*fg_, outputs, sceneDetect_->Input());
    return FirstConnecting(*fg_, outputs, dvsplitter_->Input())
        && FirstConnecting(*fg_, dvsplitter_->OutputPins(), sceneDetect_->Input());
}

InputPin &TCdm::VideoTarget(int type) const
{
    // Type 2 frames go straight into the AVI mux; the others go into the DV muxer to be joined
    // with the sound.
    return type == 2 ? avimux_->FreeInput() : dvmuxer_->FreeInput();
}

bool TCdm::DvTail(int type)
{
    // A type 2 file takes the new frames and the sound streams as they are; a type 1
    // file has the source's sound put back into its frames.
    if (type == 2) {
        SoundInto(*avimux_);
    } else {
        // The splitter outputs still free after the detector took the picture carry the sound.
        for (OutputPin *output : dvsplitter_->OutputPins())
            if (!output->IsConnected())
                fg_->Connect(*output, dvmuxer_->FreeInput());
        if (!Link(dvmuxer_->Output(), avimux_->FreeInput()))
            return false;
    }
    return Link(avimux_->Output(), destination_->Input());
}

GraphBuildResult TCdm::GraphStandard(const QString &source, const QString &destination, int type, bool ntsc)
{
    ResetGraph();
    if (const QString error = BeginDv(source, destination); !error.isEmpty())
        return Failed(error);
    DvEncoderFilter &encoder = Attach(dvEnc_, "DVenc");
    encoder.SetFormatResolution(ntsc ? DvVideoFormat::Ntsc : DvVideoFormat::Pal);
    DvDecoder &decoder = Attach(dvDecoder_, "DVdecoder");
    // Each new frame carries the frame it comes from, whose metadata it takes, so
    // the decoder may work ahead.
    decoder.SetKeepsSourceFrames(true);
    decoder.SetDecodesAhead(true);
    // The deinterlacer reads the pictures and the encoder takes the rest from the planes.
    decoder.SetConvertsCombRowsOnly(true);
    Attach(dvmuxer_, "dvmuxer");
    Attach(dvsplitter_, "dvsplitter");
    Attach(avimux_, "avimux");
    Attach(acm1_, "acm1");
    Attach(acm2_, "acm2");
    Add(*deinter_, Tdv_deinter::kGraphName);
    Add(*frameRate_, FrameRateChanger::kGraphName);
    // The target rate is the frame rate of the chosen system's profile.
    frameRate_->SetTargetRate(ntsc ? kDv525.frameRate : kDv625.frameRate);
    Add(*sceneDetect_, "dv_SceneDetect");
    Add(*dvHeader_, Tdv_DVheader::kGraphName);
    // Each source picture is scaled and encoded once; the frame rate changes after.
    encoder.SetKeepsFrameTime(true);
    if (!FeedSceneDetector(type))
        return Failed(kNoDvVideo);
    // The links short-circuit, so the build stops at the first connection that fails and
    // linkError_ names it.
    if (!Link(sceneDetect_->Output(), decoder.Input()) || !Link(decoder.Output(), deinter_->Input())
        || !Link(deinter_->Output(), encoder.Input()) || !Link(encoder.Output(), frameRate_->Input())
        || !Link(frameRate_->Output(), dvHeader_->Input()) || !Link(dvHeader_->Output(), VideoTarget(type))
        || !DvTail(type))
        return LinkFailed();
    return Built(*avimux_);
}

GraphBuildResult TCdm::GraphIncruster(const QString &source, const QString &destination, int type, TvSystem system)
{
    ResetGraph();
    if (const QString error = BeginDv(source, destination); !error.isEmpty())
        return Failed(error);
    DvEncoderFilter &encoder = Attach(dvEnc_, "DVenc");
    encoder.SetFormatResolution(system == TvSystem::Pal ? DvVideoFormat::Pal : DvVideoFormat::Ntsc);
    DvDecoder &decoder = Attach(dvDecoder_, "DVdecoder");
    // Only the segments under the date are decoded and encoded anew; the rest is
    // copied. The overlay finds each frame's date by the frame, so the decoder may
    // work ahead; the still of a conversion is never shown.
    decoder.SetKeepsSourceFrames(true);
    decoder.SetDecodesAhead(true);
    // The decoder converts only the area the superposer reports it will draw on.
    decoder.SetUsedArea(&superposer_->UsedArea());
    superposer_->SetKeepsStill(false);
    Attach(dvmuxer_, "dvmuxer");
    Attach(dvsplitter_, "dvsplitter");
    Attach(avimux_, "avimux");
    Attach(acm1_, "acm1");
    Attach(acm2_, "acm2");
    Add(*superposer_, Tdv_Superposer::kConversionGraphName);
    Add(*sceneDetect_, "dv_SceneDetect");
    Add(*dvHeader_, Tdv_DVheader::kGraphName);
    if (!FeedSceneDetector(type))
        return Failed(kNoDvVideo);
    if (!Link(sceneDetect_->Output(), decoder.Input()) || !Link(decoder.Output(), superposer_->Input())
        || !Link(superposer_->Output(), encoder.Input()) || !Link(encoder.Output(), dvHeader_->Input())
        || !Link(dvHeader_->Output(), VideoTarget(type)) || !DvTail(type))
        return LinkFailed();
    return Built(*avimux_);
}

// The first stream the DV header filter takes is rewritten into the mux. With more than one
// splitter output, sound streams go through acm1 and acm2 into the mux.
GraphBuildResult TCdm::GraphHeader(const QString &source, const QString &destination)
{
    ResetGraph();
    if (const QString error = BeginDv(source, destination); !error.isEmpty())
        return Failed(error);
    AviMux &mux = Attach(avimux_, "avimux");
    SoundConverter &acm1 = Attach(acm1_, "acm1");
    SoundConverter &acm2 = Attach(acm2_, "acm2");
    Add(*dvHeader_, Tdv_DVheader::kGraphName);
    const std::vector<OutputPin *> outputs = avisplitter_->OutputPins();
    if (PinCount(*avisplitter_) < 2)
        return Failed(kNoStreams);
    if (!FirstConnecting(*fg_, outputs, dvHeader_->Input()))
        return Failed(kNoDvVideo);
    if (!Link(dvHeader_->Output(), mux.FreeInput()))
        return LinkFailed();
    if (PinCount(*avisplitter_) > 2) {
        // The search starts at the second output, so the first output is never sent to a
        // converter, even when the header filter took a later one.
        if (FirstConnecting(*fg_, outputs, acm1.Input(), 1))
            fg_->Connect(acm1.Output(), mux.FreeInput());
        if (FirstConnecting(*fg_, outputs, acm2.Input(), 1))
            fg_->Connect(acm2.Output(), mux.FreeInput());
    }
    return WrittenBy(mux);
}

GraphBuildResult TCdm::GraphExtraireAudio(const QString &source, const QString &destination)
{
    ResetGraph();
    if (const QString error = BeginDv(source, destination); !error.isEmpty())
        return Failed(error);
    DvSplitter &splitter = Attach(dvsplitter_, "dvsplitter");
    SoundConverter &acm1 = Attach(acm1_, "acm1");
    InfinitePinTee &tee = Attach(infinite_, "infinite");
    NullRenderer &renderer = Attach(nullrender_, "nullrender");
    Add(*waveDest_, Tdv_WaveDest::kGraphName);
    OutputPin *video = nullptr;
    OutputPin *sound = nullptr;
    bool interleaved = false;
    // The type an output delivers is the one it connects with to a renderer that takes any.
    const auto probe = [&](OutputPin *output) {
        if (!fg_->Connect(*output, renderer.Input()))
            return MajorType::Any;
        const MajorType major = output->ConnectionMediaType().majorType;
        fg_->Disconnect(*output);
        return major;
    };
    // The lambda gets itself as an argument so that it can recurse. Only the first interleaved
    // stream is split, so the depth is at most two.
    const auto classify = [&](const std::vector<OutputPin *> &outputs, auto &self) -> void {
        for (OutputPin *output : outputs) {
            const MajorType major = probe(output);
            if (major == MajorType::Video && !video)
                video = output;
            else if (major == MajorType::Audio && !sound)
                sound = output;
            else if (major == MajorType::Interleaved && !interleaved && fg_->Connect(*output, splitter.Input())) {
                interleaved = true;
                self(splitter.OutputPins(), self);
            }
        }
    };
    classify(avisplitter_->OutputPins(), classify);
    if (!sound)
        return Failed(QStringLiteral("The file has no sound stream."));
    if (video) {
        // The video is rendered to nothing so that the source runs at its pace.
        fg_->Connect(*video, renderer.Input());
        // When the converter path fails, the sound is detached and linked to the wave writer
        // directly.
        if (!fg_->Connect(*sound, acm1.Input()) || !fg_->Connect(acm1.Output(), waveDest_->Input())) {
            fg_->Disconnect(*sound);
            Link(*sound, waveDest_->Input());
        }
    } else if (Link(*sound, tee.Input())) {
        fg_->Connect(*tee.OutputPins().front(), waveDest_->Input());
        fg_->Connect(*tee.OutputPins().back(), renderer.Input());
    }
    if (!waveDest_->Input().IsConnected() || !Link(waveDest_->Output(), destination_->Input()))
        return LinkFailed();
    return {fg_.get(), {}};
}

// The first output runs through a tee into the mux, and only type 2 adds the other outputs
// directly. The renderer's position is returned.
GraphBuildResult TCdm::GraphCutScenes(const QString &source, const QString &destination, int type)
{
    ResetGraph();
    if (const QString error = BeginDv(source, destination); !error.isEmpty())
        return Failed(error);
    AviMux &mux = Attach(avimux_, "avimux");
    InfinitePinTee &tee = Attach(infinite_, "infinite");
    NullRenderer &renderer = Attach(nullrender_, "nullrender");
    const std::vector<OutputPin *> outputs = avisplitter_->OutputPins();
    // The video runs through a tee whose second branch feeds the null renderer, whose
    // position is the command's progress.
    if (PinCount(*avisplitter_) < 2 || outputs.empty())
        return Failed(kNoStreams);
    if (!Link(*outputs.front(), tee.Input()) || !Link(*tee.OutputPins().front(), mux.FreeInput()))
        return LinkFailed();
    if (type == 2)
        for (size_t i = 1; i < outputs.size(); ++i)
            fg_->Connect(*outputs[i], mux.FreeInput());
    if (!Link(*tee.OutputPins().back(), renderer.Input()) || !Link(mux.Output(), destination_->Input()))
        return LinkFailed();
    return Built(renderer);
}

bool TCdm::SetConverterRate(SoundConverter &converter, int rate)
{
    if (rate <= 0 || !converter.Input().IsConnected())
        return false;
    std::optional<WaveFormatEx> format = ParseWaveFormatEx(converter.Input().ConnectionMediaType().FormatBytes());
    if (!format)
        return false;
    // The byte rate is derived again from the new rate. For example, 2 channels of 16 bits at
    // 48000 give 2 × 48000 × 2 = 192,000 bytes a second.
    format->samplesPerSec = static_cast<uint32_t>(rate);
    format->avgBytesPerSec = format->channels * format->samplesPerSec * (format->bitsPerSample / 8u);
    return converter.SetFormat(*format);
}

bool TCdm::SetSoundRate(int rate, bool firstOnly)
{
    if (rate <= 0)
        return false;
    // The result is true only when acm1 exists and took the rate, and acm2, when tried, took it
    // too. An unconnected acm2 is skipped without effect on the result.
    bool set = acm1_ && SetConverterRate(*acm1_, rate);
    if (!firstOnly && acm2_ && acm2_->Input().IsConnected())
        set = SetConverterRate(*acm2_, rate) && set;
    return set;
}
