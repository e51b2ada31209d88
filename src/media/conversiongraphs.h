// The conversion graph of the program: one graph at a time, built per file (per
// scene for the cut), run by the graph command and reset before the next build.
// ConversionGraphs owns the graph, the stock filters attached to it for one build, and the
// system's own filters, made once and kept with their settings from run to run.
//
// Each builder resets the graph, builds it and hands back the position interface
// the command measures progress with (owned by the graph, valid until the next
// reset), or, when the build failed, a sentence saying why. A builder never writes
// to the source; the destination is made only by a run that reaches the end of the
// streams.
//
// Threads: builders, resetGraph and the rate setters on the command worker thread
// (or any one controlling thread), never while the graph runs; GraphEnded is
// emitted on the thread ConversionGraphs lives in.
#pragma once

#include "formats/container/containerreader.h"
#include "formats/dv/dvprofile.h"
#include "media/graph/filtergraph.h"
#include "media/graph/mediaseeking.h"
#include "media/dvfilters/wavwriterfilter.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class AviMux;
class ContainerMux;
class AviSplitter;
class DvDecoder;
class DvEncoderFilter;
class DvMuxer;
class DvSplitter;
class FileSourceFilter;
class FileWriter;
class FrameRateChanger;
class InfinitePinTee;
class MuxFilter;
class NullRenderer;
class SoundConverter;
class ContentSceneFilter;
class DvHeaderFilter;
class MediaStamperFilter;
class InlayFilter;
class DeinterlaceFilter;
class DatecodeSceneFilter;
class RawDvStreamFilter;

// What a rewrap writes the source's DV frames into, byte for byte.
enum class RewrapTarget : uint8_t {
    AviType1,  // the frames as one interleaved stream
    AviType2,  // the frames and a sound stream beside them
    RawDv,     // the frames end to end, nothing else
};

// The WAV file of the second stereo pair, when Extract audio writes the pairs apart.
struct SecondPairWav {
    QString destination;
    std::optional<WavOrigin> origin;
    bool replaceExisting = false;  // else a file already there fails the run, untouched
};

// A built graph's position interface, or why the graph could not be built.
struct GraphBuildResult {
    MediaSeeking *seeking = nullptr;
    QString error;  // a sentence for the user when seeking is null
};

class ConversionGraphs : public QObject {
    Q_OBJECT

public:
    explicit ConversionGraphs(QObject *parent = nullptr);
    ~ConversionGraphs() override;

    // Scan graphs: the source only.
    GraphBuildResult buildScenesByDatecode(const QString &source);
    GraphBuildResult buildScenesByContent(const QString &source);
    GraphBuildResult buildSrt(const QString &source);
    // Writing graphs: the position interface of the AVI mux, unless noted.
    GraphBuildResult buildToType1(const QString &source, const QString &destination);
    GraphBuildResult buildToType2(const QString &source, const QString &destination);
    // standardDv: 0 PAL, else NTSC; wide: aspect 16:9; sampleRateIndex: 0 32000, 1 44100, 2 48000 Hz.
    GraphBuildResult buildRecompressToType2(const QString &source, const QString &destination, int standardDv,
                                       bool wide, int sampleRateIndex);
    GraphBuildResult buildFixType2(const QString &source, const QString &destination);
    // type: the source's AVI type (2, or 1 for any other); ntsc: the system of the new file.
    GraphBuildResult buildSystemConversion(const QString &source, const QString &destination, int type, bool ntsc);
    GraphBuildResult buildHeaderRewrite(const QString &source, const QString &destination);
    // system: the source's TV system, which the new file keeps.
    GraphBuildResult buildBurnInlay(const QString &source, const QString &destination, int type, TvSystem system);
    // The graph's position interface; the destination is the ".wav" path.
    // origin: what the WAV header says of where the sound comes from; none, no dating.
    // The two stereo pairs of four-channel DV sound go into one four-channel file or,
    // given secondPair, the first pair into the destination and the second into a stereo
    // file of its own; a video with one pair gives the destination alone. The pairs of a
    // type 2 file come from its DV frames, its sound stream holding the first only.
    GraphBuildResult buildExtractAudio(const QString &source, const QString &destination,
                                       std::optional<WavOrigin> origin = std::nullopt,
                                       const std::optional<SecondPairWav> &secondPair = std::nullopt);
    // The source's DV frames, unchanged, into another container. An AVI of type 2 takes
    // its sound from the frames or, with sourceSound, from the source's own sound stream.
    GraphBuildResult buildRewrap(const QString &source, const QString &destination, RewrapTarget target, bool sourceSound);
    // The null renderer's position interface; the handler sets the scene's range on the graph.
    // container: the source's. A raw DV, QuickTime or Matroska source gives scenes in its
    // own container, the frames copied; any other an AVI of its type.
    GraphBuildResult buildSceneCut(const QString &source, const QString &destination, int type,
                                   ContainerKind container = ContainerKind::Avi);

    // Stops and empties the graph, detaches the stock filters, takes the own filters
    // out, clears the scene detector's handlers and resets the header filter.
    void resetGraph();

    // The rate r on a converter connected to a wave format: r samples per second and
    // the matching byte rate, given to its output. False when it cannot be set.
    static bool setConverterRate(SoundConverter &converter, int rate);
    // The rate r as 16-bit PCM of one or two channels, as DV frames take it.
    static bool setDvSoundFormat(SoundConverter &converter, int rate);
    // Both converters to the sampling rate of an item's sound. False, converters
    // unchanged, for a rate that is not positive (no sound); acm2 is skipped when
    // absent or unconnected.
    bool setSoundRate(int rate, bool firstOnly = false);

    FilterGraph &filterGraph() const { return *fg_; }
    const QString &currentDestination() const { return currentDestination_; }

    DatecodeSceneFilter &sceneDetect() const { return *sceneDetect_; }
    InlayFilter &inlayFilter() const { return *inlayFilter_; }
    DvHeaderFilter &dvHeader() const { return *dvHeader_; }
    DeinterlaceFilter &deinterlace() const { return *deinterlace_; }
    WavWriterFilter &waveDest() const { return *waveDest_; }
    ContentSceneFilter &sceneDetectContent() const { return *sceneDetectContent_; }
    MediaStamperFilter &mediaStamper() const { return *mediaStamper_; }
    // Attached for the current build only; nullptr otherwise.
    SoundConverter *acm1() const { return acm1_.get(); }
    SoundConverter *acm2() const { return acm2_.get(); }
    AviMux *avimux() const { return avimux_.get(); }
    // The frames of the source the graph last loaded, as its reader found them.
    std::optional<int64_t> sourceFrames() const;

Q_SIGNALS:
    // The run of the current graph ended.
    void GraphEnded(const GraphCompletion &completion);

private:
    template <typename T>
    T &attach(std::unique_ptr<T> &slot, const char *name);
    void add(Filter &filter, const char *name);
    // Remembers the destination, loads the source and attaches the File writer.
    // The reason when the source cannot be read, else empty.
    QString beginDv(const QString &source, const QString &destination);
    QString loadAndSplit(const QString &source);
    // A connection the build needs; a failure is kept as the reason the build gives.
    bool link(OutputPin &output, InputPin &input);
    GraphBuildResult failed(const QString &reason) const { return {nullptr, reason}; }
    // The reason of the last needed connection that failed.
    GraphBuildResult linkFailed() const;
    // The DV video of the source into the scene detector (type 2 straight from the
    // AVI splitter, type 1 through the DV splitter).
    bool feedSceneDetector(int type);
    // The sound streams of a type 2 source through acm1 and acm2 into the mux.
    void soundInto(MuxFilter &muxer);
    // The new DV video into the DV muxer with the source's sound, then into the AVI
    // mux as a file of the source's type.
    bool dvTail(int type, OutputPin &video);
    // The DV muxer's frames into a DV splitter whose video and sound streams go to
    // the AVI mux: a type 2 file whose frames carry the sound of its sound streams.
    bool type2FromFrames();
    GraphBuildResult built(Filter &positionOf);
    // The mux into the file writer; the mux's position interface.
    GraphBuildResult writtenBy(AviMux &mux);

    std::unique_ptr<FilterGraph> fg_;
    std::unique_ptr<FileSourceFilter> source_;
    std::unique_ptr<FileWriter> destination_;
    std::unique_ptr<AviSplitter> avisplitter_;
    std::unique_ptr<DvMuxer> dvmuxer_;
    std::unique_ptr<AviMux> avimux_;
    std::unique_ptr<DvSplitter> dvsplitter_;
    std::unique_ptr<DvSplitter> dvsplitter2_;
    std::unique_ptr<SoundConverter> acm1_;
    std::unique_ptr<SoundConverter> acm2_;
    std::unique_ptr<DvDecoder> dvDecoder_;
    std::unique_ptr<DvEncoderFilter> dvEnc_;
    std::unique_ptr<NullRenderer> nullrender_;
    std::unique_ptr<InfinitePinTee> infinite_;
    std::unique_ptr<RawDvStreamFilter> rawDvStream_;
    std::unique_ptr<ContainerMux> containerMux_;
    std::unique_ptr<WavWriterFilter> secondPairWav_;
    std::unique_ptr<FileWriter> secondPairDestination_;

    std::unique_ptr<DatecodeSceneFilter> sceneDetect_;
    std::unique_ptr<InlayFilter> inlayFilter_;
    std::unique_ptr<DvHeaderFilter> dvHeader_;
    std::unique_ptr<DeinterlaceFilter> deinterlace_;
    std::unique_ptr<FrameRateChanger> frameRate_;
    std::unique_ptr<WavWriterFilter> waveDest_;
    std::unique_ptr<ContentSceneFilter> sceneDetectContent_;
    std::unique_ptr<MediaStamperFilter> mediaStamper_;

    QString currentDestination_;
    QString linkError_;  // the last needed connection that failed, during a build
};
