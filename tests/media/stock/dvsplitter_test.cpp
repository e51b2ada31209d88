#include "formats/dv/dvprofile.h"
#include "media/dvfiles.h"

#include "media/stock/dvsplitter.h"
#include "media/graph/mediatype.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

QStringList pinNames(const Filter &filter)
{
    QStringList names;
    for (const Pin *pin : filter.pins())
        names << pin->name();
    return names;
}

// File source → AVI splitter → DV splitter → one log per DV splitter output.
struct DvSplitGraph : dvfiles::SplitGraph {
    explicit DvSplitGraph(const QString &path, DvSoundOutputs outputs = DvSoundOutputs::EachPair) : SplitGraph(path)
    {
        dvsplitter.setSoundOutputs(outputs);
        graph.addFilter(dvsplitter, QStringLiteral("dvsplitter"));
        split = opened && graph.connectPins(*splitter.outputPins().front(), dvsplitter.inputPin());
        if (split)
            logEveryOutput(dvsplitter);
    }
    ~DvSplitGraph() { graph.removeAllFilters(); }

    DvSplitter dvsplitter;
    bool split = false;
};

// A type 1 file whose frames carry two stereo pairs, each its own tone.
const dvfiles::Options kTwoPairs{.type = 1, .audio = QStringLiteral("32k12x4")};

std::vector<int16_t> samplesOf(const std::vector<uint8_t> &bytes)
{
    std::vector<int16_t> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return samples;
}

// Calls the function on the streaming thread when its nth sample arrives (counted from 0).
class CallOnSample final : public RendererFilter {
public:
    CallOnSample(size_t n, std::function<void()> call)
        : RendererFilter(QStringLiteral("Call on sample")), n_(n), call_(std::move(call))
    {
    }

protected:
    bool checkInputType(const MediaType &) const override { return true; }
    StreamResult render(const MediaSample &) override
    {
        if (received_++ == n_)
            call_();
        return StreamResult::ok();
    }

private:
    size_t n_;
    std::function<void()> call_;
    size_t received_ = 0;
};

}  // namespace

// The frames of a type 1 file come out unchanged, and their sound as the type 2
// file of the same recording carries it in its own stream.
TEST(DvSplitter, GivesTheFramesUnchangedAndTheirSoundAsATypeTwoFileHasIt)
{
    struct Case {
        bool ntsc;
        const char *audio;
    };
    QTemporaryDir dir;
    for (const Case &c : {Case{false, "48k16"}, Case{true, "48k16"}, Case{false, "32k12"}}) {
        SCOPED_TRACE(testing::Message() << (c.ntsc ? "ntsc " : "pal ") << c.audio);
        dvfiles::Options options;
        options.ntsc = c.ntsc;
        options.audio = QLatin1String(c.audio);
        options.type = 1;
        const QString type1 = dvfiles::make(dir, QStringLiteral("t1%1%2.avi").arg(c.ntsc).arg(c.audio), options);
        options.type = 2;
        const QString type2 = dvfiles::make(dir, QStringLiteral("t2%1%2.avi").arg(c.ntsc).arg(c.audio), options);
        ASSERT_FALSE(type1.isEmpty() || type2.isEmpty());

        DvSplitGraph split(type1);
        ASSERT_TRUE(split.split);
        EXPECT_EQ(pinNames(split.dvsplitter), QStringList({"Input", "DVVidOut0", "AudOut00"}));
        const MediaType &video = split.dvsplitter.outputPins()[0]->connectionMediaType();
        EXPECT_EQ(video.majorType, MajorType::Video);
        EXPECT_EQ(video.subtype, kSubtypeDvsd);
        const auto header = parseVideoInfoHeader(video.formatBytes());
        ASSERT_TRUE(header);
        EXPECT_EQ(header->bmiHeader.height, c.ntsc ? 480 : 576);
        EXPECT_EQ(header->avgTimePerFrame, c.ntsc ? kDv525.frameTime : kDv625.frameTime);
        const auto wave = parseWaveFormatEx(split.dvsplitter.outputPins()[1]->connectionMediaType().formatBytes());
        ASSERT_TRUE(wave);
        EXPECT_EQ(wave->samplesPerSec, QLatin1String(c.audio) == "48k16" ? 48000u : 32000u);
        EXPECT_EQ(wave->channels, 2);
        ASSERT_TRUE(split.runToEnd());

        dvfiles::SplitGraph reference(type2);
        ASSERT_TRUE(reference.opened);
        reference.logEveryOutput();
        ASSERT_TRUE(reference.runToEnd());

        const auto &frames = split.logs[0]->entries();
        ASSERT_EQ(frames.size(), 20u);
        for (size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i].data, reference.logs[0]->entries()[i].data);
            EXPECT_EQ(frames[i].mediaTimes, (MediaTimeRange{int64_t(i), int64_t(i) + 1}));
        }
        EXPECT_EQ(split.logs[1]->allBytes(), reference.logs[1]->allBytes());
        EXPECT_EQ(split.logs[1]->entries()[3].time, frames[3].time);
    }
}

TEST(DvSplitter, OffersNoSoundOutputForAFileWithoutSound)
{
    QTemporaryDir dir;
    dvfiles::Options options;
    options.type = 1;
    options.audio = QStringLiteral("none");
    const QString path = dvfiles::make(dir, QStringLiteral("mute.avi"), options);
    ASSERT_FALSE(path.isEmpty());
    DvSplitGraph split(path);
    ASSERT_TRUE(split.split);
    EXPECT_EQ(pinNames(split.dvsplitter), QStringList({"Input", "DVVidOut0"}));
    ASSERT_TRUE(split.graph.disconnectPin(split.dvsplitter.inputPin()));
    EXPECT_EQ(pinNames(split.dvsplitter), QStringList({"Input"}));
}

// The camera records 12-bit sound at 32 kHz in four-channel mode, the second pair
// marked as carrying no sound: one sound output, whose samples FFmpeg decodes alike,
// though the stream format the writer put in the file names 48 kHz 16-bit sound.
TEST(DvSplitter, TakesTheSoundFormatOfARealRecordingFromItsFrames)
{
    REQUIRE_SAMPLE(path, "sony_ntsc_type1.avi");
    REQUIRE_TOOL("ffmpeg");
    DvSplitGraph split(path);
    ASSERT_TRUE(split.split);
    EXPECT_EQ(pinNames(split.dvsplitter), QStringList({"Input", "DVVidOut0", "AudOut00"}));
    const auto wave = parseWaveFormatEx(split.dvsplitter.outputPins()[1]->connectionMediaType().formatBytes());
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->samplesPerSec, 32000u);
    ASSERT_TRUE(split.runToEnd());
    EXPECT_EQ(split.logs[0]->entries().size(), 5u);
    EXPECT_EQ(split.logs[1]->entries().size(), 5u);

    const auto decoded = testsupport::run("ffmpeg", {"-v", "error", "-i", path, "-map", "0:a:0", "-f", "s16le", "-"});
    ASSERT_EQ(decoded.exitCode, 0) << decoded.err.constData();
    EXPECT_EQ(split.logs[1]->allBytes(), std::vector<uint8_t>(decoded.out.begin(), decoded.out.end()));
}

// Two stereo pairs (each its own tone) come out as each use of the splitter asks: one
// stream per pair, one four-channel stream of both, or the one stereo stream a player
// plays: either pair, or both mixed without wrapping round at full scale.
TEST(DvSplitter, GivesTwoStereoPairsAsEachUseAsks)
{
    QTemporaryDir dir;
    const QString path = dvfiles::make(dir, QStringLiteral("pairs.avi"), kTwoPairs);
    ASSERT_FALSE(path.isEmpty());

    DvSplitGraph apart(path);
    ASSERT_TRUE(apart.split);
    EXPECT_EQ(pinNames(apart.dvsplitter), QStringList({"Input", "DVVidOut0", "AudOut00", "AudOut01"}));
    ASSERT_TRUE(apart.runToEnd());
    const std::vector<int16_t> first = samplesOf(apart.logs[1]->allBytes());
    const std::vector<int16_t> second = samplesOf(apart.logs[2]->allBytes());
    ASSERT_EQ(first.size(), second.size());
    ASSERT_NE(first, second);

    DvSplitGraph together(path, DvSoundOutputs::FourChannels);
    ASSERT_TRUE(together.split);
    EXPECT_EQ(pinNames(together.dvsplitter), QStringList({"Input", "DVVidOut0", "AudOut00"}));
    EXPECT_EQ(parseWaveFormatEx(together.dvsplitter.outputPins()[1]->connectionMediaType().formatBytes())->channels, 4);
    ASSERT_TRUE(together.runToEnd());
    std::vector<int16_t> interleaved;
    for (size_t i = 0; i + 1 < first.size(); i += 2)
        interleaved.insert(interleaved.end(), {first[i], first[i + 1], second[i], second[i + 1]});
    EXPECT_EQ(samplesOf(together.logs[1]->allBytes()), interleaved);

    std::vector<int16_t> mixed(first.size());
    for (size_t i = 0; i < first.size(); ++i)
        mixed[i] = static_cast<int16_t>(std::clamp(first[i] + second[i], -32768, 32767));
    const struct {
        DvAudioPairs played;
        const std::vector<int16_t> &expected;
    } cases[] = {{DvAudioPairs::First, first}, {DvAudioPairs::Second, second}, {DvAudioPairs::Both, mixed}};
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.played));
        DvSplitGraph played(path, DvSoundOutputs::PlayedPairs);
        ASSERT_TRUE(played.split);
        EXPECT_EQ(pinNames(played.dvsplitter), QStringList({"Input", "DVVidOut0", "AudOut00"}));
        EXPECT_EQ(parseWaveFormatEx(played.dvsplitter.outputPins()[1]->connectionMediaType().formatBytes())->channels, 2);
        played.dvsplitter.setPlayedPairs(c.played);
        ASSERT_TRUE(played.runToEnd());
        EXPECT_EQ(samplesOf(played.logs[1]->allBytes()), c.expected);
    }
}

// The choice made while the sound plays holds from the next frame on: a frame's sound is
// taken out before its picture goes on.
TEST(DvSplitter, APairChosenWhilePlayingHoldsFromTheNextFrame)
{
    QTemporaryDir dir;
    const QString path = dvfiles::make(dir, QStringLiteral("pairs.avi"), kTwoPairs);
    ASSERT_FALSE(path.isEmpty());
    DvSplitGraph apart(path);
    ASSERT_TRUE(apart.split);
    ASSERT_TRUE(apart.runToEnd());

    constexpr size_t kSwitchedAtFrame = 7;
    DvSplitter *splitter = nullptr;
    // Outlives the graph, which takes it out of itself first.
    CallOnSample switcher(kSwitchedAtFrame, [&] { splitter->setPlayedPairs(DvAudioPairs::Second); });
    DvSplitGraph played(path, DvSoundOutputs::PlayedPairs);
    ASSERT_TRUE(played.split);
    splitter = &played.dvsplitter;
    splitter->setPlayedPairs(DvAudioPairs::First);
    // The pictures go to the switcher in place of their log.
    OutputPin &pictures = *splitter->outputPins()[0];
    ASSERT_TRUE(played.graph.disconnectPin(pictures));
    played.graph.addFilter(switcher, QStringLiteral("switcher"));
    ASSERT_TRUE(played.graph.connectPins(pictures, switcher.inputPin()));
    ASSERT_TRUE(played.runToEnd());
    const auto &heard = played.logs[1]->entries();
    ASSERT_EQ(heard.size(), apart.logs[1]->entries().size());
    for (size_t frame = 0; frame < heard.size(); ++frame)
        EXPECT_EQ(heard[frame].data, apart.logs[frame <= kSwitchedAtFrame ? 1 : 2]->entries()[frame].data) << frame;
}
