/*
 * Runs the header-rewriting DV filter end to end and checks that it edits only the packs it is
 * told to. Each parameterised case builds a graph of DV frames → header filter → AVI mux → file
 * writer, runs it to completion, then reads the file back with mediainfo, ffprobe and ffmpeg. The
 * test compares every written frame byte for byte with the source frame after the case's own
 * expected pack edits are applied, so any other change fails. Recording() supplies the source
 * frames and returns an empty list when either external tool fails. A second test checks which
 * media types the filter's input pin accepts.
 */
#include "formats/dv/dvprofile.h"
#include "media/syntheticdv.h"
#include "media/writersources.h"

#include "media/stock/avimux.h"
#include "media/dvfilters/dv_dvheaderfilter.h"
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
std::vector<Buffer> Recording(const QString &folder)
{
    const QString avi = QDir(folder).filePath(QStringLiteral("source.avi"));
    const auto made = testsupport::Run(testsupport::OurProgram(QStringLiteral("morvik-mkdv")),
                                       {"--type", "1", "--recording", "2003-12-31 23:59:50,00:00:00:00,50", "--out", avi});
    const auto raw = testsupport::Run(QStringLiteral("ffmpeg"),
                                      {"-v", "error", "-i", avi, "-map", "0:v:0", "-c", "copy", "-f", "rawvideo", "-"});
    std::vector<Buffer> frames;
    // A failed generator run, a failed ffmpeg run or any length other than exactly 50 frames of
    // the 625/50 frame size gives an empty list, so the caller's size assertion reports "no
    // fixture" instead of slicing a partial stream.
    if (made.exitCode != 0 || raw.exitCode != 0 || raw.out.size() != qsizetype(kFrames * kDv625.frameSize))
        return frames;
    for (int i = 0; i < kFrames; ++i) {
        // ffmpeg writes the frames back to back, so frame i starts at i × frameSize bytes.
        const auto *at = reinterpret_cast<const uint8_t *>(raw.out.constData()) + i * kDv625.frameSize;
        frames.emplace_back(at, at + kDv625.frameSize);
    }
    return frames;
}

// One command to test: configure sets up the filter, expected patches a copy of a source frame the
// same way, and the last two fields are what mediainfo must report for the file.
struct HeaderCase {
    const char *name;
    // True feeds interleaved DV with no separate sound stream, false feeds DV video plus a PCM
    // sound stream into the mux.
    bool type1;
    std::function<void(Tdv_DVheader &)> configure;
    // What the pack writers alone make of source frame i.
    std::function<void(Buffer &, int)> expected;
    const char *recordedDate;  // MediaInfo's reading of the first frame
    const char *aspect;
};

// A DV source → Tdv_DVheader → AVI mux → file writer, as the header commands build it.
class DvHeaderGraph : public testing::TestWithParam<HeaderCase> {};

// Runs mediainfo with an --Inform template and returns its trimmed UTF-8 output, ready to compare
// with a literal.
std::string MediaInfo(const QString &path, const QString &inform)
{
    const auto result = testsupport::Run(QStringLiteral("mediainfo"), {QStringLiteral("--Inform=") + inform, path});
    return QString::fromUtf8(result.out).trimmed().toStdString();
}

TEST_P(DvHeaderGraph, RewritesThePacksAndNothingElse)
{
    REQUIRE_TOOL("mediainfo");
    REQUIRE_TOOL("ffmpeg");
    const HeaderCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("header.avi"));
    const std::vector<Buffer> frames = Recording(dir.path());
    ASSERT_EQ(frames.size(), size_t{kFrames}) << "no fixture";

    SceneDetectCore detector;
    Tdv_DVheader header(detector);
    header.SetRestoreHeaders(true);
    header.SetTimeDifference(1);
    // configure runs after Reset, so a case's settings are the last ones applied and override the
    // values set just above.
    header.Reset();
    c.configure(header);
    FilterGraph graph;
    ListSource video(c.type1 ? MakeInterleavedDvType(DvInfo{}) : DvVideoType(), FrameList(frames));
    // 1920 samples per chunk is one 25 fps frame of 48000 Hz sound, so the sound covers exactly
    // the 50 video frames. It is connected only for the second stream type, below.
    ListSource sound(PcmType(48000, 2), PcmList(48000, kFrames * 1920, 1920));
    AviMux mux;
    FileWriter writer;
    writer.SetFileName(path);
    writer.SetMode(true);
    graph.AddFilter(video);
    graph.AddFilter(header, QString::fromLatin1(Tdv_DVheader::kGraphName));
    graph.AddFilter(mux, QStringLiteral("avimux"));
    graph.AddFilter(writer, QStringLiteral("destination"));
    ASSERT_TRUE(graph.Connect(video.Output(), header.Input()));
    ASSERT_TRUE(graph.Connect(header.Output(), mux.FreeInput()));
    if (!c.type1) {
        graph.AddFilter(sound);
        ASSERT_TRUE(graph.Connect(sound.Output(), mux.FreeInput()));
    }
    ASSERT_TRUE(graph.Connect(mux.Output(), writer.Input()));
    // The overwrite command names itself in the file, as its build handler does.
    if (header.Core().OverwriteDatecode())
        mux.SetInfo(kOverwriteInfoId, DatecodeOverwrittenText(At(2026, 1, 2, 3, 4, 5)));
    const auto completion = RunToCompletion(graph);
    ASSERT_TRUE(completion);
    ASSERT_EQ(completion->result, GraphCompletion::Result::Complete) << completion->message.toStdString();

    EXPECT_EQ(MediaInfo(path, QStringLiteral("General;%Recorded_Date%")), c.recordedDate);
    // The expected text is "50 2000 4:3" or "50 2000 16:9": 50 frames lasting 2000 ms, because the
    // filter must neither add nor drop frames.
    EXPECT_EQ(MediaInfo(path, QStringLiteral("Video;%FrameCount% %Duration% %DisplayAspectRatio/String%")),
              QStringLiteral("%1 2000 %2").arg(kFrames).arg(QString::fromLatin1(c.aspect)).toStdString());
    const auto tags = testsupport::Run(QStringLiteral("ffprobe"),
                                       {"-v", "error", "-show_entries", "format_tags=IQNR", "-of", "default=nw=1:nk=1", path});
    // The IQNR tag must start with the overwrite text exactly when the filter's core reports that
    // it overwrites the datecode, and must be absent or different otherwise.
    EXPECT_EQ(tags.out.startsWith("Datecode overwritten with Morvik by Quenlor at "), header.Core().OverwriteDatecode())
        << tags.out.toStdString();
    const auto written = testsupport::Run(QStringLiteral("ffmpeg"),
                                          {"-v", "error", "-i", path, "-map", "0:v:0", "-c", "copy", "-f", "rawvideo", "-"});
    // The total size fixes the frame count and the frame size together, so the per-frame
    // comparison below cannot read past the output.
    ASSERT_EQ(written.out.size(), qsizetype(kFrames * frames[0].size()));
    for (int i = 0; i < kFrames; ++i) {
        Buffer expected = frames[static_cast<size_t>(i)];
        c.expected(expected, i);
        const auto *at = reinterpret_cast<const uint8_t *>(written.out.constData()) + i * expected.size();
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), at)) << "frame " << i;
    }
}

void Shift15s(Tdv_DVheader &h) { h.SetTimeDifference(Seconds(15)); }
// i / 25 gives whole seconds at 25 frames a second. Frame 30 expects the recording start + 15 + 1
// s, and frame 0 expects ten seconds before midnight + 15 s, which is the five-past-midnight
// recorded date that both time-difference cases expect.
void ShiftedDate(Buffer &f, int i) { DvSetDatecode(f, 12, DateTimeToDatecode(At(2003, 12, 31, 23, 59, 50) + Seconds(15 + i / 25))); }
void Wide(Tdv_DVheader &h) { h.SetAspect(true, true); }
void WideFlag(Buffer &f, int) { DvSetWide(f, 12, true); }
void Overwrite(Tdv_DVheader &h)
{
    h.SetOverwriteDatecode(true);
    h.SetStartDatecode(At(2005, 6, 1, 12, 0, 0));
}
// The overwritten datecode counts on from the given start at one second per 25 frames, matching
// the recorded date of that case.
void OverwrittenDate(Buffer &f, int i) { DvSetDatecode(f, 12, DateTimeToDatecode(At(2005, 6, 1, 12, 0, 0) + Seconds(i / 25))); }

INSTANTIATE_TEST_SUITE_P(
    Commands, DvHeaderGraph,
    testing::Values(HeaderCase{"FixTimeDifferenceType1", true, Shift15s, ShiftedDate, "2004-01-01 00:00:05.000", "4:3"},
                    HeaderCase{"FixTimeDifferenceType2", false, Shift15s, ShiftedDate, "2004-01-01 00:00:05.000", "4:3"},
                    HeaderCase{"Convert16x9", true, Wide, WideFlag, "2003-12-31 23:59:50.000", "16:9"},
                    HeaderCase{"OverwriteDatecode", false, Overwrite, OverwrittenDate, "2005-06-01 12:00:00.000", "4:3"}),
    [](const testing::TestParamInfo<HeaderCase> &info) { return std::string(info.param.name); });

TEST(DvHeaderFilter, TakesOnlyDv)
{
    SceneDetectCore detector;
    Tdv_DVheader header(detector);
    EXPECT_EQ(header.FriendlyName(), QStringLiteral("Quenlor cf_DVHeader"));
    struct Case {
        MediaType type;
        bool accepted;
    };
    MediaType otherInterleaved = MakeInterleavedDvType(DvInfo{});
    otherInterleaved.subtype = MakeFourCC("dv25");
    // Both interleaved subtypes and both DV video forms connect. RGB24 video and PCM sound are
    // refused at connection time.
    for (const Case &c : {Case{MakeInterleavedDvType(DvInfo{}), true}, Case{otherInterleaved, true},
                          Case{DvVideoType(), true}, Case{DvVideoType(true), true},
                          Case{MakeVideoType(kSubtypeRgb24, VideoInfoHeader{}), false}, Case{PcmType(48000, 2), false}}) {
        FilterGraph graph;
        ListSource source(c.type, {});
        graph.AddFilter(source);
        graph.AddFilter(header);
        EXPECT_EQ(graph.Connect(source.Output(), header.Input()), c.accepted);
        // The same header filter is reused across iterations, so each graph must release it before
        // the next one adds it.
        graph.RemoveAllFilters();
    }
}

}  // namespace
