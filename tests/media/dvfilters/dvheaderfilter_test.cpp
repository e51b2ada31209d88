/*
 * Runs the DV header filter in a complete graph (DV source, header filter, AVI mux, file writer)
 * over a 50-frame recording from the project's fixture generator, once per header command. Each
 * case configures the filter and states what each written frame must look like. The written AVI is
 * then read back with mediainfo, ffprobe and ffmpeg: recording date, frame count, duration,
 * aspect, the overwrite info tag and the raw frames byte for byte. Type-1 cases feed interleaved
 * DV alone, while type-2 cases add a separate PCM stream to the mux. A last test checks which
 * media types the filter's input accepts.
 */
#include "formats/dv/dvprofile.h"
#include "media/syntheticdv.h"
#include "media/writersources.h"

#include "media/stock/avimux.h"
#include "media/dvfilters/dvheaderfilter.h"
#include "media/stock/filewriter.h"
#include "media/graph/mediatype.h"
#include "support/testsupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace syntheticdv;

namespace {

constexpr int kFrames = 50;  // two seconds of 625/50

// The frames of a camcorder-like recording made by our fixture generator, as FFmpeg
// reads them out of its file; empty when that fails.
std::vector<Buffer> recording(const QString &folder)
{
    const QString avi = QDir(folder).filePath(QStringLiteral("source.avi"));
    // The recording starts at 2003-12-31 23:59:50, so a 15-second shift crosses into the new year.
    const auto made = testsupport::run(testsupport::ourProgram(QStringLiteral("morvik-mkdv")),
                                       {"--type", "1", "--recording", "2003-12-31 23:59:50,00:00:00:00,50", "--out", avi});
    const auto raw = testsupport::run(QStringLiteral("ffmpeg"),
                                      {"-v", "error", "-i", avi, "-map", "0:v:0", "-c", "copy", "-f", "rawvideo", "-"});
    std::vector<Buffer> frames;
    // Anything but exactly 50 whole 625/50 frames counts as no fixture, which the test reports
    // instead of comparing partial data.
    if (made.exitCode != 0 || raw.exitCode != 0 || raw.out.size() != qsizetype(kFrames * kDv625.frameSize))
        return frames;
    for (int i = 0; i < kFrames; ++i) {
        const auto *at = reinterpret_cast<const uint8_t *>(raw.out.constData()) + i * kDv625.frameSize;
        frames.emplace_back(at, at + kDv625.frameSize);
    }
    return frames;
}

struct HeaderCase {
    const char *name;
    bool type1;
    // Applied after reset(), so only the case's own settings are active.
    std::function<void(DvHeaderFilter &)> configure;
    // What the pack writers alone make of source frame i.
    std::function<void(Buffer &, int)> expected;
    const char *recordedDate;  // mediaInfo's reading of the first frame
    const char *aspect;
};

// A DV source → DvHeaderFilter → AVI mux → file writer, as the header commands build it.
class DvHeaderGraph : public testing::TestWithParam<HeaderCase> {};

std::string mediaInfo(const QString &path, const QString &inform)
{
    const auto result = testsupport::run(QStringLiteral("mediainfo"), {QStringLiteral("--Inform=") + inform, path});
    return QString::fromUtf8(result.out).trimmed().toStdString();
}

TEST_P(DvHeaderGraph, RewritesThePacksAndNothingElse)
{
    REQUIRE_TOOL("mediainfo");
    REQUIRE_TOOL("ffmpeg");
    const HeaderCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("header.avi"));
    const std::vector<Buffer> frames = recording(dir.path());
    ASSERT_EQ(frames.size(), size_t{kFrames}) << "no fixture";

    SceneDetectCore detector;
    DvHeaderFilter header(detector);
    // Both settings are made before reset(), which must put them back to their defaults (restoring
    // on, no time difference); a leftover one-day shift would show in every frame.
    header.setRestoreHeaders(true);
    header.setTimeDifference(1);
    header.reset();
    c.configure(header);
    FilterGraph graph;
    ListSource video(c.type1 ? makeInterleavedDvType(DvInfo{}) : dvVideoType(), frameList(frames));
    ListSource sound(pcmType(48000, 2), pcmList(48000, kFrames * 1920, 1920));
    AviMux mux;
    FileWriter writer;
    writer.setFileName(path);
    writer.setMode(true);
    graph.addFilter(video);
    graph.addFilter(header, QString::fromLatin1(DvHeaderFilter::kGraphName));
    graph.addFilter(mux, QStringLiteral("avimux"));
    graph.addFilter(writer, QStringLiteral("destination"));
    ASSERT_TRUE(graph.connectPins(video.outputPin(), header.inputPin()));
    ASSERT_TRUE(graph.connectPins(header.outputPin(), mux.freeInput()));
    // Interleaved type-1 frames carry their own audio, so only type-2 cases feed the mux a
    // separate PCM stream of 1920 samples per frame.
    if (!c.type1) {
        graph.addFilter(sound);
        ASSERT_TRUE(graph.connectPins(sound.outputPin(), mux.freeInput()));
    }
    ASSERT_TRUE(graph.connectPins(mux.outputPin(), writer.inputPin()));
    // The overwrite command names itself in the file, as its build handler does.
    if (header.core().overwriteDatecode())
        mux.setInfo(kOverwriteInfoId, datecodeOverwrittenText(at(2026, 1, 2, 3, 4, 5)));
    const auto completion = runToCompletion(graph);
    ASSERT_TRUE(completion);
    ASSERT_EQ(completion->result, GraphCompletion::Result::Complete) << completion->message.toStdString();

    // For the shift, 23:59:50 + 15 s = 00:00:05 on 2004-01-01, so day, month and year all roll
    // over.
    EXPECT_EQ(mediaInfo(path, QStringLiteral("General;%Recorded_Date%")), c.recordedDate);
    // 50 frames at 25 per second last 2000 ms; the header changes must not alter the count or the
    // duration.
    EXPECT_EQ(mediaInfo(path, QStringLiteral("Video;%FrameCount% %Duration% %DisplayAspectRatio/String%")),
              QStringLiteral("%1 2000 %2").arg(kFrames).arg(QString::fromLatin1(c.aspect)).toStdString());
    const auto tags = testsupport::run(QStringLiteral("ffprobe"),
                                       {"-v", "error", "-show_entries", "format_tags=IQNR", "-of", "default=nw=1:nk=1", path});
    // The info tag must appear exactly when the overwrite command is on.
    EXPECT_EQ(tags.out.startsWith("Datecode overwritten with Morvik by Quenlor at "), header.core().overwriteDatecode())
        << tags.out.toStdString();
    const auto written = testsupport::run(QStringLiteral("ffmpeg"),
                                          {"-v", "error", "-i", path, "-map", "0:v:0", "-c", "copy", "-f", "rawvideo", "-"});
    ASSERT_EQ(written.out.size(), qsizetype(kFrames * frames[0].size()));
    // Every frame must equal its source frame with only the expected pack edits, which shows the
    // filter changes nothing else.
    for (int i = 0; i < kFrames; ++i) {
        Buffer expected = frames[static_cast<size_t>(i)];
        c.expected(expected, i);
        const auto *at = reinterpret_cast<const uint8_t *>(written.out.constData()) + i * expected.size();
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), at)) << "frame " << i;
    }
}

void shift15s(DvHeaderFilter &h) { h.setTimeDifference(seconds(15)); }
// The datecode holds whole seconds, so frame i adds i / 25 seconds: frames 0 to 24 show the first
// second and 25 to 49 the next; 12 is the sequence count of a 625/50 frame.
void shiftedDate(Buffer &f, int i) { dvSetDatecode(f, 12, dateTimeToDatecode(at(2003, 12, 31, 23, 59, 50) + seconds(15 + i / 25))); }
void wide(DvHeaderFilter &h) { h.setAspect(true, true); }
void wideFlag(Buffer &f, int) { dvSetWide(f, 12, true); }
void overwrite(DvHeaderFilter &h)
{
    h.setOverwriteDatecode(true);
    h.setStartDatecode(at(2005, 6, 1, 12, 0, 0));
}
// Counts from the chosen start instead of the recorded date, one second per 25 frames.
void overwrittenDate(Buffer &f, int i) { dvSetDatecode(f, 12, dateTimeToDatecode(at(2005, 6, 1, 12, 0, 0) + seconds(i / 25))); }

// The last argument names each instantiation after its case.
INSTANTIATE_TEST_SUITE_P(
    commands, DvHeaderGraph,
    testing::Values(HeaderCase{"FixTimeDifferenceType1", true, shift15s, shiftedDate, "2004-01-01 00:00:05.000", "4:3"},
                    HeaderCase{"FixTimeDifferenceType2", false, shift15s, shiftedDate, "2004-01-01 00:00:05.000", "4:3"},
                    HeaderCase{"Convert16x9", true, wide, wideFlag, "2003-12-31 23:59:50.000", "16:9"},
                    HeaderCase{"OverwriteDatecode", false, overwrite, overwrittenDate, "2005-06-01 12:00:00.000", "4:3"}),
    [](const testing::TestParamInfo<HeaderCase> &info) { return std::string(info.param.name); });

TEST(DvHeaderFilter, TakesOnlyDv)
{
    SceneDetectCore detector;
    DvHeaderFilter header(detector);
    EXPECT_EQ(header.friendlyName(), QStringLiteral("Quenlor cf_DVHeader"));
    struct Case {
        MediaType type;
        bool accepted;
    };
    MediaType otherInterleaved = makeInterleavedDvType(DvInfo{});
    // An interleaved type with a different subtype code must still be accepted.
    otherInterleaved.subtype = makeFourCC("dv25");
    for (const Case &c : {Case{makeInterleavedDvType(DvInfo{}), true}, Case{otherInterleaved, true},
                          Case{dvVideoType(), true}, Case{dvVideoType(true), true},
                          Case{makeVideoType(kSubtypeRgb24, VideoInfoHeader{}), false}, Case{pcmType(48000, 2), false}}) {
        FilterGraph graph;
        ListSource source(c.type, {});
        graph.addFilter(source);
        graph.addFilter(header);
        EXPECT_EQ(graph.connectPins(source.outputPin(), header.inputPin()), c.accepted);
        // Clears the graph so the same filter can join the next one.
        graph.removeAllFilters();
    }
}

}  // namespace
