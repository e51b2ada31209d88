/*
 * Tests the AVI splitter through dvfiles, which generates type 1 (one interleaved stream) and type
 * 2 (separate video and sound) DV files. dvfiles::SplitGraph loads a file into a source, opens the
 * splitter and logs what each output delivers. The tests check the pins and media types the
 * splitter offers and its reported duration. They also check what it delivers for ranges, seeks
 * while paused, arrival order across streams, OpenDML files with several RIFF chunks, and damaged
 * or hostile input. Range results are compared against a full run of the same file, so the checks
 * depend only on the splitter agreeing with itself and on the time arithmetic below.
 */
#include "formats/dv/dvprofile.h"
#include "media/dvfiles.h"

#include "formats/dv/dvaudio.h"
#include "media/stock/avisplitter.h"
#include "media/stock/filesource.h"
#include "media/graph/filtergraph.h"
#include "media/graph/mediatype.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace {

QStringList pinNames(const Filter &filter)
{
    QStringList names;
    for (const Pin *pin : filter.pins())
        names << pin->name();
    return names;
}

// Returns the half-open run [first, end) of consecutive integers. It is empty when end is at or
// before first, because std::max keeps the size from going negative.
std::vector<int64_t> range(int64_t first, int64_t end)
{
    std::vector<int64_t> values(static_cast<size_t>(std::max<int64_t>(end - first, 0)));
    std::iota(values.begin(), values.end(), first);
    return values;
}

int64_t frameTime(bool ntsc, int64_t frame)
{
    // Frame start in units of 1e7 a second. For NTSC, multiplying before dividing by 30 truncates
    // each result once, so frame 20 gives 200200000 / 30 = 6673333 and error does not build up
    // over frames. PAL uses the profile's fixed frame time.
    return ntsc ? frame * 10'010'000 / 30 : frame * kDv625.frameTime;
}

}  // namespace

TEST(AviSplitter, OffersEveryStreamBeforeItsInputWithTheFormatsOfTheFile)
{
    struct Case {
        int type;
        bool ntsc;
        const char *audio;
    };
    QTemporaryDir dir;
    // Type 1 PAL, type 2 PAL and type 2 NTSC with 32 kHz sound cover both stream layouts, both
    // frame rates and both sound rates.
    for (const Case &c : {Case{1, false, "48k16"}, Case{2, false, "48k16"}, Case{2, true, "32k12"}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << (c.ntsc ? " ntsc " : " pal ") << c.audio);
        dvfiles::Options options;
        options.type = c.type;
        options.ntsc = c.ntsc;
        options.audio = QLatin1String(c.audio);
        const QString path = dvfiles::make(dir, QStringLiteral("f%1%2.avi").arg(c.type).arg(c.ntsc), options);
        ASSERT_FALSE(path.isEmpty());
        dvfiles::SplitGraph split(path);
        ASSERT_TRUE(split.opened) << qPrintable(split.splitter.lastError());
        split.logEveryOutput();

        const std::vector<OutputPin *> outputs = split.splitter.outputPins();
        if (c.type == 1) {
            EXPECT_EQ(pinNames(split.splitter), QStringList({"Stream 00", "input pin"}));
            // A type 1 file offers one interleaved stream whose format bytes parse as DvInfo, with
            // both the VAUX and AAUX source packs present.
            const MediaType &type = outputs[0]->connectionMediaType();
            EXPECT_EQ(type.majorType, MajorType::Interleaved);
            const auto info = parseDvInfo(type.formatBytes());
            ASSERT_TRUE(info);
            EXPECT_NE(info->vauxSrc, DvInfo::kNoPack);
            EXPECT_NE(info->aauxSrc, DvInfo::kNoPack);
        } else {
            EXPECT_EQ(pinNames(split.splitter), QStringList({"Stream 00", "Stream 01", "input pin"}));
            const MediaType &video = outputs[0]->connectionMediaType();
            EXPECT_EQ(video.majorType, MajorType::Video);
            EXPECT_EQ(video.subtype, kSubtypeDvsd);
            const auto header = parseVideoInfoHeader(video.formatBytes());
            ASSERT_TRUE(header);
            EXPECT_EQ(header->bmiHeader.width, 720);
            EXPECT_EQ(header->bmiHeader.height, c.ntsc ? 480 : 576);
            EXPECT_EQ(header->source, (MediaRect{0, 0, 720, c.ntsc ? 480 : 576}));
            EXPECT_EQ(header->avgTimePerFrame, c.ntsc ? kDv525.frameTime : kDv625.frameTime);
            // Bits per second from whole DV frames: 144000 bytes × 8 × 25 = 28800000 for PAL, and
            // 120000 bytes × 8 × 30000/1001 for NTSC.
            EXPECT_EQ(header->bitRate, c.ntsc ? 120000ull * 8 * 30000 / 1001 : 144000ull * 8 * 25);
            const MediaType &audio = outputs[1]->connectionMediaType();
            EXPECT_EQ(audio.majorType, MajorType::Audio);
            const auto wave = parseWaveFormatEx(audio.formatBytes());
            ASSERT_TRUE(wave);
            EXPECT_EQ(wave->samplesPerSec, QLatin1String(c.audio) == "48k16" ? 48000u : 32000u);
            EXPECT_EQ(wave->channels, 2);
            EXPECT_EQ(wave->bitsPerSample, 16);
        }
        ASSERT_TRUE(split.graph.setTimeFormat(TimeFormat::Frame));
        // In frames, the duration is the generated file's 20 frames.
        EXPECT_EQ(split.graph.getDuration(), 20);
        // In time, the longest stream: sound may run a little past the last frame.
        ASSERT_TRUE(split.graph.setTimeFormat(TimeFormat::MediaTime));
        // Allows one millisecond either way around 20 frame times, since sound may run slightly
        // past the last frame.
        EXPECT_NEAR(static_cast<double>(*split.graph.getDuration()), frameTime(c.ntsc, 20), kUnitsPerMillisecond);

        // Taking the input away takes the outputs, and their connections, with it.
        ASSERT_TRUE(split.graph.disconnectPin(split.splitter.inputPin()));
        // The log filter that was attached to the first output is left unconnected.
        EXPECT_FALSE(split.logs[0]->inputPin().isConnected());
        EXPECT_EQ(pinNames(split.splitter), QStringList({"input pin"}));
    }
}

// A range [start, stop) gives exactly those frames, and the sound from the sample
// at the range's start to the sample at its end, as a full run has them there.
TEST(AviSplitter, ARangeDeliversExactlyItsFramesAndTheirSound)
{
    struct Case {
        int type;
        bool ntsc;
    };
    struct Cut {
        int64_t start;
        int64_t stop;
        // When MediaTime, start and stop are multiplied by the profile's frame time before being
        // passed to setPositions.
        TimeFormat format = TimeFormat::Frame;  // in media time, given as frames × the nominal frame time
    };
    constexpr int kFrames = 24;
    QTemporaryDir dir;
    for (const Case &c : {Case{1, false}, Case{2, false}, Case{2, true}}) {
        dvfiles::Options options;
        options.type = c.type;
        options.ntsc = c.ntsc;
        // The recording plan makes files of kFrames frames, so the cuts below can reach the last
        // frame.
        options.plan = {"--recording", QStringLiteral("2019-01-02 03:04:05,00:00:00:00,%1").arg(kFrames)};
        const QString path = dvfiles::make(dir, QStringLiteral("r%1%2.avi").arg(c.type).arg(c.ntsc), options);
        ASSERT_FALSE(path.isEmpty());

        dvfiles::SplitGraph whole(path);
        ASSERT_TRUE(whole.opened);
        whole.logEveryOutput();
        ASSERT_TRUE(whole.runToEnd());
        // Only a type 2 file has a separate sound output to slice, at logs[1].
        const std::vector<uint8_t> allSound = c.type == 2 ? whole.logs[1]->allBytes() : std::vector<uint8_t>();

        // The cuts cover the whole file, a middle range, the last frame alone, a single inner
        // frame, and a range given in media time rather than frames.
        for (const Cut cut : {Cut{0, kFrames}, Cut{7, 13}, Cut{kFrames - 1, kFrames}, Cut{5, 6},
                              Cut{3, 17, TimeFormat::MediaTime}}) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << (c.ntsc ? " ntsc [" : " pal [") << cut.start
                                            << ", " << cut.stop << ")"
                                            << (cut.format == TimeFormat::MediaTime ? " in media time" : ""));
            dvfiles::SplitGraph split(path);
            ASSERT_TRUE(split.opened);
            split.logEveryOutput();
            ASSERT_TRUE(split.graph.setTimeFormat(cut.format));
            // The unit turns the cut's frame numbers into the chosen time format: 1 in frames, one
            // frame time in media time.
            const int64_t unit = cut.format == TimeFormat::Frame ? 1 : c.ntsc ? kDv525.frameTime : kDv625.frameTime;
            ASSERT_TRUE(split.graph.setPositions(cut.start * unit, cut.stop * unit));
            ASSERT_TRUE(split.runToEnd());

            const auto &frames = split.logs[0]->entries();
            EXPECT_EQ(split.logs[0]->mediaStarts(), range(cut.start, cut.stop));
            ASSERT_FALSE(frames.empty());
            EXPECT_EQ(frames.front().time->start, frameTime(c.ntsc, cut.start));
            // The first frame after a seek is flagged as a discontinuity.
            EXPECT_TRUE(frames.front().discontinuity);
            for (size_t i = 0; i < frames.size(); ++i)
                EXPECT_EQ(frames[i].data, whole.logs[0]->entries()[static_cast<size_t>(cut.start) + i].data);
            if (c.type != 2)
                continue;

            // 48 kHz, 4 bytes a sample: the sound of [start, stop) in the whole stream.
            const auto sampleAt = [&](int64_t frame) { return std::llround(frameTime(c.ntsc, frame) * 48000.0 / 1e7); };
            const size_t from = static_cast<size_t>(sampleAt(cut.start)) * 4;
            // The end is clamped to the full run's sound, since the last cut's end sample may lie
            // beyond it.
            const size_t to = std::min(static_cast<size_t>(sampleAt(cut.stop)) * 4, allSound.size());
            EXPECT_EQ(split.logs[1]->allBytes(), std::vector<uint8_t>(allSound.begin() + from, allSound.begin() + to));
            const auto &sound = split.logs[1]->entries();
            ASSERT_FALSE(sound.empty());
            // The sound's first timestamp may differ from the first frame's by up to one sample
            // period, 1e7 / 48000 ≈ 208 units.
            EXPECT_NEAR(static_cast<double>(sound.front().time->start), frameTime(c.ntsc, cut.start), 1e7 / 48000);
        }
    }
}

// A seek while paused goes on from the new place; the position follows the frames.
TEST(AviSplitter, SeeksWhilePausedAndReportsItsPosition)
{
    QTemporaryDir dir;
    const QString path = dvfiles::make(dir, QStringLiteral("seek.avi"), {});
    ASSERT_FALSE(path.isEmpty());
    dvfiles::SplitGraph split(path);
    ASSERT_TRUE(split.opened);
    split.logEveryOutput();
    ASSERT_TRUE(split.graph.setTimeFormat(TimeFormat::Frame));
    ASSERT_TRUE(split.graph.pause());
    ASSERT_TRUE(split.graph.waitForState(10000));
    // Pausing delivers frame 0, so the position starts there.
    EXPECT_EQ(split.graph.getCurrentPosition(), 0);
    // nullopt leaves the stop position unchanged; only the start moves.
    ASSERT_TRUE(split.graph.setPositions(12, std::nullopt));
    ASSERT_TRUE(split.graph.waitForState(10000));
    EXPECT_EQ(split.graph.getCurrentPosition(), 12);
    ASSERT_TRUE(split.runToEnd());
    std::vector<int64_t> expected = {0};
    const std::vector<int64_t> rest = range(12, 20);
    expected.insert(expected.end(), rest.begin(), rest.end());
    // The frame delivered while paused is followed by frames 12 to 19, with none from 1 to 11.
    EXPECT_EQ(split.logs[0]->mediaStarts(), expected);
    // At the end the position is the start of the last frame, 19, not the 20 that follows it.
    EXPECT_EQ(split.graph.getCurrentPosition(), 19);
}

// Sound and picture come in time order, so that two branches advance together.
TEST(AviSplitter, InterleavesTheStreamsOfATypeTwoFileInTimeOrder)
{
    QTemporaryDir dir;
    const QString path = dvfiles::make(dir, QStringLiteral("t2.avi"), {});
    ASSERT_FALSE(path.isEmpty());
    dvfiles::SplitGraph split(path);
    ASSERT_TRUE(split.opened);

    split.logEveryOutput();
    std::vector<int> arrivals;
    // Each output appends its tag, 0 for picture and 1 for sound, to one shared list as samples
    // arrive, which records the order across both streams.
    split.logs[0]->setArrivalLog(&arrivals, 0);
    split.logs[1]->setArrivalLog(&arrivals, 1);
    ASSERT_TRUE(split.runToEnd());
    // Frame n, then its sound: both start at the same time, and the picture stream comes first.
    std::vector<int> expected;
    for (int n = 0; n < 20; ++n)
        expected.insert(expected.end(), {0, 1});
    EXPECT_EQ(arrivals, expected);
    const auto &video = split.logs[0]->entries();
    const auto &sound = split.logs[1]->entries();
    ASSERT_EQ(video.size(), 20u);
    ASSERT_EQ(sound.size(), 20u);
    for (size_t i = 0; i < sound.size(); ++i) {
        EXPECT_EQ(sound[i].time->start, video[i].time->start);
        // Each sound sample carries one frame's worth: 1920 samples at 48 kHz and 25 frames a
        // second, × 4 bytes.
        EXPECT_EQ(sound[i].data.size(), 1920u * 4);
    }
}

TEST(AviSplitter, ReadsEveryRiffChunkOfAnOpenDmlFile)
{
    QTemporaryDir dir;
    dvfiles::Options options;
    options.plan = {"--recording", "2019-01-02 03:04:05,00:00:00:00,40"};
    // 40 PAL frames of 144000 bytes are 5760000 bytes, more than five 1 MiB RIFF chunks, so the
    // file must be split across several.
    options.riffLimit = 1024 * 1024;
    const QString path = dvfiles::make(dir, QStringLiteral("odml.avi"), options);
    ASSERT_FALSE(path.isEmpty());
    const auto probe = testsupport::run("ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v",
                                                    "-show_entries", "stream=nb_read_frames", "-of", "csv=p=0", path});
    // ffprobe first confirms that all 40 frames are in the generated file, so a shortfall below is
    // the splitter's.
    ASSERT_EQ(probe.out.trimmed(), "40");
    dvfiles::SplitGraph split(path);
    ASSERT_TRUE(split.opened);
    split.logEveryOutput();
    ASSERT_TRUE(split.runToEnd());
    EXPECT_EQ(split.logs[0]->mediaStarts(), range(0, 40));
}

TEST(AviSplitter, DamagedFilesGiveTheirWholeFramesOrAClearRefusal)
{
    QTemporaryDir dir;
    const QString good = dvfiles::make(dir, QStringLiteral("good.avi"), {});
    ASSERT_FALSE(good.isEmpty());
    const QByteArray bytes = testsupport::readWholeFile(good);

    // Cut inside the movi list: the frames before the cut, each whole.
    const QString cut = dir.filePath(QStringLiteral("cut.avi"));
    // Keeping the first half of a 20-frame file cuts the movi list partway through.
    ASSERT_TRUE(testsupport::writeWholeFile(cut, bytes.left(bytes.size() / 2)));
    dvfiles::SplitGraph split(cut);
    ASSERT_TRUE(split.opened) << qPrintable(split.splitter.lastError());
    split.logEveryOutput();
    ASSERT_TRUE(split.runToEnd());
    const auto &frames = split.logs[0]->entries();
    EXPECT_GE(frames.size(), 5u);
    EXPECT_LT(frames.size(), 20u);
    for (const auto &frame : frames)
        EXPECT_EQ(frame.data.size(), 144000u);

    struct Refused {
        const char *name;
        QByteArray bytes;
    };
    // A bare header, plain text, an empty file and a RIFF file of another form, WAVE.
    const Refused refusals[] = {
        {"header.avi", bytes.left(200)},
        {"text.avi", QByteArray("no video here\n")},
        {"empty.avi", QByteArray()},
        {"wave.avi", QByteArray("RIFF\x04\0\0\0WAVE", 12)},
    };
    for (const Refused &r : refusals) {
        SCOPED_TRACE(r.name);
        const QString path = dir.filePath(QLatin1String(r.name));
        ASSERT_TRUE(testsupport::writeWholeFile(path, r.bytes));
        dvfiles::SplitGraph refused(path);
        // The source still loads each file; only the splitter refuses it, leaves an error and
        // offers no outputs.
        ASSERT_TRUE(refused.loaded);
        EXPECT_FALSE(refused.opened);
        EXPECT_FALSE(refused.splitter.lastError().isEmpty());
        EXPECT_EQ(pinNames(refused.splitter), QStringList({"input pin"}));
    }

    FileSourceFilter source;
    const FileLoadResult missing = source.load(dir.filePath(QStringLiteral("absent.avi")));
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.error.contains(QStringLiteral("does not exist"))) << qPrintable(missing.error);
    // Loading a directory fails too.
    EXPECT_FALSE(source.load(dir.path()).ok);
}

// Stream headers with nonsense in them neither crash the splitter nor hang its run.
TEST(AviSplitter, HostileStreamHeadersAreSurvived)
{
    QTemporaryDir dir;
    const QString good = dvfiles::make(dir, QStringLiteral("good.avi"), {});
    ASSERT_FALSE(good.isEmpty());
    const QByteArray bytes = testsupport::readWholeFile(good);
    // The + 8 skips each chunk's four-character ID and its 32-bit size, so offsets are into the
    // chunk's data. The sound header is searched for after the video header.
    const qsizetype videoHeader = bytes.indexOf("strh") + 8;
    const qsizetype audioHeader = bytes.indexOf("strh", videoHeader) + 8;
    const qsizetype audioFormat = bytes.indexOf("strf", audioHeader) + 8;
    ASSERT_GT(videoHeader, 8);
    ASSERT_GT(audioHeader, videoHeader);

    struct Mutation {
        const char *what;
        qsizetype offset;
        uint32_t value;
    };
    // strh: scale at 20, rate at 24, length at 32, sample size at 44; strf: block align at 12.
    const Mutation mutations[] = {
        {"video rate 0", videoHeader + 24, 0},
        {"video scale 0", videoHeader + 20, 0},
        {"video rate huge", videoHeader + 24, 0xFFFFFFFF},
        {"sound rate 0", audioHeader + 24, 0},
        {"sound scale huge", audioHeader + 20, 0xFFFFFFFF},
        {"sound sample size 0", audioHeader + 44, 0},
        {"sound sample size 7", audioHeader + 44, 7},
        {"sound sample size huge", audioHeader + 44, 0xFFFFFFFF},
        {"sound block align 0", audioFormat + 12, 0},
    };
    for (const Mutation &m : mutations) {
        SCOPED_TRACE(m.what);
        QByteArray changed = bytes;
        writeLE32(reinterpret_cast<uint8_t *>(changed.data()) + m.offset, m.value);
        const QString path = dir.filePath(QStringLiteral("hostile.avi"));
        ASSERT_TRUE(testsupport::writeWholeFile(path, changed));
        dvfiles::SplitGraph split(path);
        // A file the splitter refuses is an acceptable outcome; a file it opens must also finish a
        // run.
        if (!split.opened)
            continue;
        split.logEveryOutput();
        // A range is set so that seeking and range arithmetic also meet the corrupted rates,
        // scales and sizes.
        ASSERT_TRUE(split.graph.setPositions(kDv625.frameTime * 3, kDv625.frameTime * 9));
        EXPECT_TRUE(split.runToEnd());
    }
}
