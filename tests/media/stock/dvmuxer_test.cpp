/*
 * Checks DvMuxer, which takes one DV video stream and PCM sound streams and writes the sound into
 * the audio blocks of each DV frame. Synthetic frames and tone sources pass through DvMuxGraph,
 * from the muxer through a type-1 AviMux to a FileWriter. FFmpeg then reads the file back: the
 * video bytes outside the audio blocks must be unchanged, and the decoded sound must match the
 * tone or silence. Other tests check how the muxer grows and drops input pins as streams connect
 * and are refused. They also check that its output type's DvInfo block agrees with the frames it
 * delivers.
 */
#include "media/dvfiles.h"
#include "media/syntheticdv.h"
#include "media/writersources.h"

#include "formats/dv/dvaudio.h"
#include "formats/dv/dvinfo.h"
#include "media/stock/avimux.h"
#include "media/stock/dvmuxer.h"
#include "media/stock/dvsplitter.h"
#include "media/stock/filewriter.h"
#include "media/graph/mediatype.h"
#include "support/testsupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace syntheticdv;

namespace {

// Pin names in the order pins() returns them, used to watch inputs appear, renumber and vanish.
QStringList pinNames(const Filter &filter)
{
    QStringList names;
    for (const Pin *pin : filter.pins())
        names << pin->name();
    return names;
}

// Frames with metadata and picture bytes of their own, their audio blocks blank.
std::vector<Buffer> makeFrames(int count, bool is525)
{
    std::vector<Buffer> frames;
    for (int i = 0; i < count; ++i) {
        FrameSpec frameSpec;
        frameSpec.is525 = is525;
        // The datecode advances one second per frame, the timecode's last field cycles 0–24, and
        // the wide flag alternates, so neighbouring frames differ in metadata.
        frameSpec.datecode = at(2007, 7, 14, 10, 0, 0) + seconds(i);
        frameSpec.timecode = TimecodeRec{1, 2, 3, static_cast<uint8_t>(i % 25)};
        frameSpec.wide = i % 2 == 1;
        Buffer frame = makeFrame(frameSpec);
        for (int v = 0; v < 135; ++v)
            frame[dvlayout::videoBlockOffset(v) + 3] = static_cast<uint8_t>(i * 3 + v);
        frames.push_back(std::move(frame));
    }
    return frames;
}

// Every byte but those of the audio blocks, which carry the sound.
bool sameOutsideAudio(const Buffer &a, const QByteArray &b, size_t offset)
{
    using namespace dvlayout;
    for (size_t i = 0; i < a.size(); ++i) {
        // The offset within the sequence, divided by the block size, gives the block number; audio
        // blocks are 6, 22, 38 and every 16th after, nine per sequence.
        const size_t block = i % kSequenceSize / kBlockSize;
        const bool audio = block >= 6 && (block - 6) % 16 == 0;
        // b is indexed at offset + i, so the caller must first check that b holds every frame.
        if (!audio && a[i] != static_cast<uint8_t>(b[static_cast<qsizetype>(offset + i)]))
            return false;
    }
    return true;
}

// DV video and sound sources → DV muxer → AVI mux (type 1) → file writer.
struct DvMuxGraph {
    DvMuxGraph(const QString &path, const std::vector<Buffer> &frames, bool is525, int rate,
               std::vector<int64_t> soundSamples)
        : video(dvVideoType(is525), frameList(frames, is525))
    {
        writer.setFileName(path);
        writer.setMode(true);
        for (Filter *f : std::initializer_list<Filter *>{&video, &muxer, &avimux, &writer})
            graph.addFilter(*f);
        // Video is connected first, so it becomes Input 1.
        connected = graph.connectPins(video.outputPin(), muxer.freeInput());
        for (const int64_t samples : soundSamples) {
            // Chunks of a size unrelated to the frames, so that either input runs ahead.
            auto &source = audio.emplace_back(std::make_unique<ListSource>(pcmType(rate, 2), pcmList(rate, samples, 1000)));
            graph.addFilter(*source);
            // The new connection is evaluated before the old result, so every sound source is
            // tried even after an earlier failure.
            connected = graph.connectPins(source->outputPin(), muxer.freeInput()) && connected;
        }
        // If the muxer-to-AviMux link fails, the writer link is not attempted.
        connected = graph.connectPins(muxer.outputPin(), avimux.freeInput()) && graph.connectPins(avimux.outputPin(), writer.inputPin())
                 && connected;
    }

    // Declared first, the graph is built before every filter added to it and destroyed after them.
    FilterGraph graph;
    ListSource video;
    // Each unique_ptr keeps its source at a fixed address as the vector grows, after that address
    // has been handed to addFilter and connectPins.
    std::vector<std::unique_ptr<ListSource>> audio;
    DvMuxer muxer;
    AviMux avimux;
    FileWriter writer;
    bool connected = false;
};

TEST(DvMuxer, KeepsTheInputBeforeTheOutputFree)
{
    FilterGraph graph;
    ListSource video(dvVideoType(), {});
    ListSource video2(dvVideoType(), {});
    ListSource sound48(pcmType(48000, 2), {});
    ListSource sound32(pcmType(32000, 2), {});
    ListSource second32(pcmType(32000, 2), {});
    ListSource third32(pcmType(32000, 2), {});
    ListSource sound22(pcmType(22050, 2), {});
    DvMuxer muxer;
    for (Filter *f : std::initializer_list<Filter *>{&video, &video2, &sound48, &sound32, &second32, &third32, &sound22, &muxer})
        graph.addFilter(*f);
    // The pin just before Output is where the muxer keeps its free input.
    const auto secondFromEnd = [&]() -> InputPin & { return static_cast<InputPin &>(*muxer.pins().end()[-2]); };
    EXPECT_EQ(pinNames(muxer), QStringList({"Input 1", "Output"}));
    EXPECT_FALSE(graph.connectPins(sound22.outputPin(), secondFromEnd())) << "DV has no place for 22050 Hz";
    ASSERT_TRUE(graph.connectPins(video.outputPin(), secondFromEnd()));
    // The muxer takes one video stream only.
    EXPECT_FALSE(graph.connectPins(video2.outputPin(), secondFromEnd()));
    ASSERT_TRUE(graph.connectPins(sound48.outputPin(), secondFromEnd()));
    // With video and one sound stream connected, a new free input appears before Output.
    EXPECT_EQ(pinNames(muxer), QStringList({"Input 1", "Input 2", "Input 3", "Output"}));
    // Two streams share a frame only as 32 kHz 12-bit sound.
    EXPECT_FALSE(graph.connectPins(sound32.outputPin(), secondFromEnd()));
    // Disconnecting the 48 kHz source drops its pin and the free input returns to Input 2.
    graph.disconnectPin(sound48.outputPin());
    EXPECT_EQ(pinNames(muxer), QStringList({"Input 1", "Input 2", "Output"}));
    ASSERT_TRUE(graph.connectPins(sound32.outputPin(), secondFromEnd()));
    ASSERT_TRUE(graph.connectPins(second32.outputPin(), secondFromEnd()));
    // A third sound stream is refused; the four pins are video, two 32 kHz streams and one free
    // input.
    EXPECT_FALSE(graph.connectPins(third32.outputPin(), secondFromEnd()));
    EXPECT_EQ(pinNames(muxer), QStringList({"Input 1", "Input 2", "Input 3", "Input 4", "Output"}));
}

struct SoundCase {
    bool is525;
    int rate;
    int64_t soundSamples;  // of the one sound stream given
};

class DvMuxerSound : public testing::TestWithParam<SoundCase> {};

// FFmpeg decodes the sound back from the frames; every other byte is the input's.
TEST_P(DvMuxerSound, FfmpegDecodesTheSoundAndTheMetadataStays)
{
    REQUIRE_TOOL("ffmpeg");
    const SoundCase c = GetParam();
    constexpr int kFrames = 30;
    int64_t carried = 0;
    // The sound the 30 frames can carry, summed frame by frame: 1920 per frame at 48 kHz 625/50
    // gives 57600, and 1280 per frame at 32 kHz gives 38400.
    for (int i = 0; i < kFrames; ++i)
        carried += dvAudioSamplesForFrame(c.is525, c.rate, i);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("muxed.avi"));
    const std::vector<Buffer> frames = makeFrames(kFrames, c.is525);
    DvMuxGraph g(path, frames, c.is525, c.rate, {c.soundSamples});
    ASSERT_TRUE(g.connected);
    const auto completion = runToCompletion(g.graph);
    ASSERT_TRUE(completion);
    ASSERT_EQ(completion->result, GraphCompletion::Result::Complete) << completion->message.toStdString();

    const auto run = [&](const QStringList &output) {
        return testsupport::run(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-i", path} + output);
    };
    const QByteArray muxed = run({"-map", "0:v:0", "-c", "copy", "-f", "rawvideo", "-"}).out;
    // The stream ends with the video: exactly 30 frames come back.
    ASSERT_EQ(muxed.size(), qsizetype(frames.size() * frames[0].size())) << "the stream ends with the video";
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_TRUE(sameOutsideAudio(frames[i], muxed, i * frames[0].size())) << "frame " << i;

    const auto decoded = run({"-map", "0:a:0", "-f", "s16le", "-"});
    ASSERT_EQ(decoded.exitCode, 0) << decoded.err.toStdString();
    // At two 16-bit channels, 4 bytes per sample: the decoded sound is exactly what the frames
    // carry, so sound given beyond the video (80000 samples in the 525/60 case) is dropped.
    ASSERT_EQ(decoded.out.size(), carried * 4);
    const auto *pcm = reinterpret_cast<const uint8_t *>(decoded.out.constData());
    int64_t wrong = 0;
    for (int64_t s = 0; s < carried; ++s) {
        // Sound that ended before the video is followed by silence.
        const bool given = s < c.soundSamples;
        for (int ch = 0; ch < 2; ++ch)
            wrong += static_cast<int16_t>(readLE16(pcm + 4 * s + 2 * ch)) != (given ? tone(s, ch) : 0);
    }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Rates, DvMuxerSound,
                         testing::Values(SoundCase{false, 48000, 30 * 1920},  // sound and picture end together
                                         SoundCase{true, 48000, 80000},       // the 1600/1602 cycle, more sound than picture
                                         SoundCase{false, 44100, 20000},      // the sound ends early
                                         SoundCase{false, 32000, 30 * 1280}));

TEST(DvMuxer, TwoStreamsBecomeThe12BitPairs)
{
    REQUIRE_TOOL("ffmpeg");
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("pairs.avi"));
    const std::vector<Buffer> frames = makeFrames(10, false);
    // 12800 samples at 1280 per frame fill all 10 frames of both streams.
    DvMuxGraph g(path, frames, false, 32000, {12800, 12800});
    ASSERT_TRUE(g.connected);
    const auto completion = runToCompletion(g.graph);
    ASSERT_TRUE(completion);
    ASSERT_EQ(completion->result, GraphCompletion::Result::Complete) << completion->message.toStdString();
    const auto muxed = testsupport::run(QStringLiteral("ffmpeg"),
                                        {"-v", "error", "-i", path, "-map", "0:v:0", "-c", "copy", "-f", "rawvideo", "-"});
    ASSERT_EQ(muxed.out.size(), qsizetype(10 * frames[0].size()));
    // Room for two stereo pairs, four channels interleaved.
    std::vector<int16_t> pcm(kDvMaxAudioSamples * 4);
    for (int i = 0; i < 10; ++i) {
        const ByteSpan frame(reinterpret_cast<const uint8_t *>(muxed.out.constData()) + i * frames[0].size(), frames[0].size());
        const auto info = dvGetAudioInfo(frame);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->bits, 12);
        EXPECT_EQ(info->pairs, 2);
        // Extracting both pairs gives four channels; both streams carry the same tone, so channel
        // ch maps back to tone channel ch % 2, passed through 12-bit compression and expansion
        // because the 12-bit storage loses precision, with the index continuing across frames at
        // i×1280 + s.
        ASSERT_EQ(dvExtractAudio(frame, DvAudioPairs::Both, pcm), 1280);
        for (int s = 0; s < 1280; ++s)
            for (int ch = 0; ch < 4; ++ch)
                ASSERT_EQ(pcm[static_cast<size_t>(4 * s + ch)], dvExpand12(dvCompress12(tone(i * 1280 + s, ch % 2))))
                    << "frame " << i << " sample " << s << " channel " << ch;
    }
}

// The information block the output's type carries is the one a reader takes from the
// first frame the muxer delivers: the file's video packs, the sound packs written.
TEST(DvMuxer, TheOutputTypeDescribesTheFramesItDelivers)
{
    const struct {
        const char *name;
        dvfiles::Options options;
    } cases[] = {
        {"type 2, 625/50, 48 kHz", {.type = 2, .ntsc = false, .wide = false, .audio = QStringLiteral("48k16")}},
        {"type 2, 525/60, 48 kHz", {.type = 2, .ntsc = true, .wide = true, .audio = QStringLiteral("48k16")}},
        {"type 1 through the DV splitter, 32 kHz 12-bit", {.type = 1, .ntsc = false, .wide = false, .audio = QStringLiteral("32k12")}},
        {"type 2 without sound", {.type = 2, .ntsc = false, .wide = false, .audio = QStringLiteral("none")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dvfiles::make(dir, QStringLiteral("source.avi"), c.options);
        ASSERT_FALSE(path.isEmpty());
        dvfiles::SplitGraph split(path);
        ASSERT_TRUE(split.opened);
        DvMuxer muxer;
        DvSplitter dvSplitter;
        split.graph.addFilter(muxer);
        split.graph.addFilter(dvSplitter);
        std::vector<OutputPin *> outputs = split.splitter.outputPins();
        // A type-1 file yields one interleaved stream, so the DV splitter separates it into video
        // and sound before the muxer.
        if (c.options.type == 1) {
            ASSERT_TRUE(split.graph.connectPins(*outputs.front(), dvSplitter.inputPin()));
            outputs = dvSplitter.outputPins();
        }
        for (OutputPin *output : outputs)
            ASSERT_TRUE(split.graph.connectPins(*output, muxer.freeInput()));
        split.logEveryOutput(muxer);
        ASSERT_TRUE(split.runToEnd());
        // Read after the run, so the type reflects what the muxer learned from the frames.
        const MediaType &type = muxer.outputPin().connectionMediaType();
        EXPECT_EQ(type.majorType, MajorType::Interleaved);
        const std::optional<DvInfo> declared = parseDvInfo(type.formatBytes());
        ASSERT_TRUE(declared);
        const std::vector<uint8_t> &first = split.logs.at(0)->entries().at(0).data;
        EXPECT_EQ(*declared, dvInfoFromFrame(first));
        EXPECT_NE(declared->vauxSrc, DvInfo::kNoPack);
        // The sound source pack is absent exactly when the file has no sound.
        EXPECT_EQ(declared->aauxSrc == DvInfo::kNoPack, c.options.audio == QLatin1String("none"));
    }
}

// Frames from elsewhere than a file (an encoder) are not there to be read before the
// run: the block then says the system and the sound.
TEST(DvMuxer, WithoutAFileTheOutputTypeStillSaysTheSystemAndTheSound)
{
    for (const bool is525 : {false, true}) {
        SCOPED_TRACE(is525 ? "525/60" : "625/50");
        FilterGraph graph;
        // The sources are empty, and the type is read right after connecting, before any frame
        // exists.
        ListSource video(dvVideoType(is525), {});
        ListSource left(pcmType(32000, 2), {});
        ListSource right(pcmType(32000, 2), {});
        DvMuxer muxer;
        dvfiles::SampleLog log;
        for (Filter *f : std::initializer_list<Filter *>{&video, &left, &right, &muxer, &log})
            graph.addFilter(*f);
        ASSERT_TRUE(graph.connectPins(video.outputPin(), muxer.freeInput()));
        ASSERT_TRUE(graph.connectPins(left.outputPin(), muxer.freeInput()));
        ASSERT_TRUE(graph.connectPins(right.outputPin(), muxer.freeInput()));
        ASSERT_TRUE(graph.connectPins(muxer.outputPin(), log.inputPin()));
        const std::optional<DvInfo> declared = parseDvInfo(muxer.outputPin().connectionMediaType().formatBytes());
        ASSERT_TRUE(declared);
        // PC3 of the source packs: bit 5 set for 625/50.
        EXPECT_EQ((declared->vauxSrc >> 16 & 0x20) == 0, is525);
        EXPECT_EQ((declared->aauxSrc >> 16 & 0x20) == 0, is525);
        // Two 32 kHz stereo inputs are declared as 12-bit sound in two pairs.
        const std::optional<DvAudioInfo> sound = dvAudioInfoFromDvInfo(*declared);
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->rate, 32000);
        EXPECT_EQ(sound->bits, 12);
        EXPECT_EQ(sound->pairs, 2);
    }
}

}  // namespace
