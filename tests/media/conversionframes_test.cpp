// Every conversion of a type 2 file judged frame by frame: the frame records of the
// source and of the new file compared (each frame's date that of the source frame
// showing at its time, timecodes valid and running on in a new system and copied
// otherwise, sound packs in every frame), and the sound of the new file's DV frames
// as FFmpeg decodes it from a raw extraction, against the source's. The sources are
// made by FFmpeg (DV frames without sound beside a PCM stream), by dvgrab (frames with
// their sound) from raw DV made by FFmpeg (48 kHz) or by morvik-mkdv (32 kHz 12-bit),
// by morvik-mkdv, and a camera's recording wrapped by dvgrab (a real sample).
#include "files/tape/framereport.h"
#include "formats/dv/dvprofile.h"
#include "media/conversiongraphs.h"
#include "media/dvfiles.h"
#include "media/dvfilters/dvheaderfilter.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <functional>

namespace {

constexpr int kFrames = 30;

// dvgrab reads morvik-mkdv's raw PAL but answers "no DV" to its raw NTSC: that source
// is morvik-mkdv's own type 2 file.
enum class Maker { FFmpeg, DvgrabFromFFmpeg, DvgrabFromMkdv, Mkdv, CameraSample };

struct SourceCase {
    const char *name;
    Maker maker;
    bool ntsc;
    int rate;  // of the sound
    const char *sample = nullptr;  // CameraSample: the real sample's name
};

testsupport::ProcessResult tool(const char *program, const QStringList &args)
{
    return testsupport::run(QString::fromLatin1(program), args);
}

// ffmpeg's test picture and a tone of `rate` Hz.
QStringList lavfiInputs(bool ntsc, int rate, double seconds)
{
    const QString size = ntsc ? QStringLiteral("720x480") : QStringLiteral("720x576");
    const QString frameRate = ntsc ? QStringLiteral("30000/1001") : QStringLiteral("25");
    return {"-f",  "lavfi", "-i", QStringLiteral("testsrc=size=%1:rate=%2").arg(size, frameRate),
            "-f",  "lavfi", "-i", QStringLiteral("sine=frequency=440:sample_rate=%1").arg(rate),
            "-t",  QString::number(seconds), "-pix_fmt", ntsc ? "yuv411p" : "yuv420p",
            "-c:a", "pcm_s16le", "-ac", "2"};
}

// dvgrab's type 2 file of a raw DV file (it names the file it writes itself).
QString dvgrabType2(const QTemporaryDir &dir, const QString &raw)
{
    // Now and then dvgrab's reader ends before its first frame and writes nothing;
    // the same call then goes through.
    testsupport::ProcessResult grabbed;
    for (int attempt = 0; attempt < 3; ++attempt) {
        grabbed = testsupport::run(QStringLiteral("dvgrab"),
                                   {"-input", raw, "-format", "dv2", dir.filePath(QStringLiteral("grabbed-"))}, 30000);
        const QStringList made = QDir(dir.path()).entryList({QStringLiteral("grabbed-*.avi")});
        if (!made.isEmpty() && QFileInfo(dir.filePath(made.front())).size() > 0)
            return dir.filePath(made.front());
        for (const QString &name : made)
            QFile::remove(dir.filePath(name));
    }
    ADD_FAILURE() << "dvgrab wrote no file: " << grabbed.err.constData();
    return {};
}

QString makeSource(const QTemporaryDir &dir, const SourceCase &c)
{
    const double seconds = kFrames / (c.ntsc ? 29.97 : 25.0);
    const QString raw = dir.filePath(QStringLiteral("raw.dv"));
    switch (c.maker) {
    case Maker::CameraSample:
        return testsupport::samplePath(QString::fromLatin1(c.sample));
    case Maker::FFmpeg: {
        const QString path = dir.filePath(QStringLiteral("ffmpeg.avi"));
        const auto made = tool("ffmpeg", QStringList{"-v", "error", "-y"} + lavfiInputs(c.ntsc, c.rate, seconds)
                                             + QStringList{"-c:v", "dvvideo", "-vtag", "dvsd", path});
        EXPECT_EQ(made.exitCode, 0) << made.err.constData();
        return path;
    }
    case Maker::DvgrabFromFFmpeg: {
        const auto made = tool("ffmpeg", QStringList{"-v", "error", "-y"} + lavfiInputs(c.ntsc, c.rate, seconds)
                                             + QStringList{"-timecode", c.ntsc ? "00:10:00;00" : "00:10:00:00", "-metadata",
                                                           "creation_time=2021-06-05T14:30:00", "-f", "dv", raw});
        EXPECT_EQ(made.exitCode, 0) << made.err.constData();
        return dvgrabType2(dir, raw);
    }
    case Maker::Mkdv:
    case Maker::DvgrabFromMkdv: {
        dvfiles::Options options;
        options.type = c.maker == Maker::Mkdv ? 2 : 1;
        options.ntsc = c.ntsc;
        options.audio = QStringLiteral("32k12");
        options.plan = {QStringLiteral("--recording"), QStringLiteral("2021-06-05 14:30:00,00:10:00:00,%1").arg(kFrames)};
        const QString type1 = dvfiles::make(dir, QStringLiteral("mkdv.avi"), options);
        if (c.maker == Maker::Mkdv)
            return type1;
        const auto extracted =
            tool("ffmpeg", {"-v", "error", "-y", "-i", type1, "-map", "0:v", "-c", "copy", "-f", "rawvideo", raw});
        EXPECT_EQ(extracted.exitCode, 0) << extracted.err.constData();
        return dvgrabType2(dir, raw);
    }
    }
    return {};
}

std::vector<FrameRecord> frameRecords(const QString &path)
{
    std::vector<FrameRecord> records;
    const std::optional<QString> error = readFrameRecords(path, [&](const FrameRecord &r) { records.push_back(r); });
    EXPECT_FALSE(error) << error->toStdString();
    return records;
}

// 16-bit stereo samples, as FFmpeg decodes them.
struct Sound {
    int rate = 0;
    QByteArray pcm;  // s16le, 2 channels
    double seconds() const { return rate ? pcm.size() / 4.0 / rate : 0; }
    int loudest() const
    {
        int most = 0;
        for (qsizetype i = 0; i + 1 < pcm.size(); i += 2)
            most = std::max(most, std::abs(int(int16_t(uint8_t(pcm[i]) | uint8_t(pcm[i + 1]) << 8))));
        return most;
    }
};

// The first sound stream of a file; format "dv" reads a raw DV file.
Sound decodedSound(const QString &path, const char *format = nullptr)
{
    QStringList input = {"-v", "error"};
    if (format)
        input << "-f" << format;
    input << "-i" << path;
    Sound sound;
    sound.rate = tool("ffprobe", input + QStringList{"-select_streams", "a:0", "-show_entries", "stream=sample_rate", "-of",
                                                      "csv=p=0"})
                     .out.trimmed()
                     .toInt();
    const auto decoded = tool("ffmpeg", input + QStringList{"-map", "0:a:0", "-ac", "2", "-f", "s16le", "-"});
    // FFmpeg's DV reader says so of frames without a timecode pack, as FFmpeg writes them.
    const QString errors = QString::fromUtf8(decoded.err).remove(QRegularExpression(QStringLiteral(".*Detected timecode is invalid\\n")));
    EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
    sound.pcm = decoded.out;
    return sound;
}

struct ConversionCase {
    const char *name;
    std::function<GraphBuildResult(ConversionGraphs &, const QString &, const QString &, bool ntsc)> build;
    std::function<void(ConversionGraphs &, int rate)> configure;
    bool changesSystem = false;
    double dateShift = 0;          // days added to each frame's date
    bool keepsDates = true;        // false: the frames carry no source metadata
    int soundRate = 0;             // of the new file; 0: the source's
};

void restoring(ConversionGraphs &graphs, int rate)
{
    graphs.dvHeader().setRestoreHeaders(true);
    graphs.setSoundRate(rate);
}

const ConversionCase kConversions[] = {
    {"OtherSystem",
     [](ConversionGraphs &g, const QString &s, const QString &d, bool ntsc) { return g.buildSystemConversion(s, d, 2, !ntsc); },
     restoring, true},
    {"Inlay",
     [](ConversionGraphs &g, const QString &s, const QString &d, bool ntsc) {
         return g.buildBurnInlay(s, d, 2, ntsc ? TvSystem::Ntsc : TvSystem::Pal);
     },
     [](ConversionGraphs &g, int rate) { g.setSoundRate(rate); }},
    {"TimeDifference", [](ConversionGraphs &g, const QString &s, const QString &d, bool) { return g.buildHeaderRewrite(s, d); },
     [](ConversionGraphs &g, int rate) {
         g.dvHeader().setRestoreHeaders(false);
         g.dvHeader().setTimeDifference(1.0 / 24);
         g.setSoundRate(rate);
     },
     false, 1.0 / 24},
    {"Aspect16x9", [](ConversionGraphs &g, const QString &s, const QString &d, bool) { return g.buildHeaderRewrite(s, d); },
     [](ConversionGraphs &g, int rate) {
         g.dvHeader().setRestoreHeaders(false);
         g.dvHeader().setAspect(true, true);
         g.setSoundRate(rate);
     }},
    {"RecompressAt48k",
     [](ConversionGraphs &g, const QString &s, const QString &d, bool ntsc) {
         return g.buildRecompressToType2(s, d, ntsc ? 1 : 0, false, 2);
     },
     {}, false, 0, false, 48000},
};

bool validTimecode(const TimecodeRec &tc, bool is525)
{
    const int rate = is525 ? 30 : 25;
    if (tc.frames >= rate || tc.seconds >= 60 || tc.minutes >= 60 || tc.hours >= 24)
        return false;
    // Drop-frame timecode skips frames 0 and 1 of every minute but each tenth.
    return !(is525 && tc.seconds == 0 && tc.minutes % 10 != 0 && tc.frames < 2);
}

class ConversionFrames : public testing::TestWithParam<SourceCase> {};

TEST_P(ConversionFrames, KeepDatesTimecodesAndSoundInEveryFrame)
{
    REQUIRE_TOOL("ffmpeg");
    REQUIRE_TOOL("ffprobe");
    REQUIRE_TOOL("dvgrab");
    const SourceCase &source = GetParam();
    if (source.sample) {
        REQUIRE_SAMPLE(sample, QString::fromLatin1(source.sample));
    }
    QTemporaryDir dir;
    const QString path = makeSource(dir, source);
    ASSERT_FALSE(path.isEmpty());
    const std::vector<FrameRecord> in = frameRecords(path);
    ASSERT_FALSE(in.empty());
    const Sound inSound = decodedSound(path);
    ASSERT_EQ(inSound.rate, source.rate);

    for (const ConversionCase &conversion : kConversions) {
        SCOPED_TRACE(conversion.name);
        const QString destination = dir.filePath(QString::fromLatin1(conversion.name) + QStringLiteral(".avi"));
        ConversionGraphs graphs;
        ASSERT_TRUE(conversion.build(graphs, path, destination, source.ntsc).seeking);
        if (conversion.configure)
            conversion.configure(graphs, source.rate);
        ASSERT_TRUE(graphs.filterGraph().run());
        const auto completion = graphs.filterGraph().waitForCompletion(60000);
        graphs.filterGraph().stop();
        ASSERT_TRUE(completion && completion->result == GraphCompletion::Result::Complete);

        const bool outNtsc = conversion.changesSystem ? !source.ntsc : source.ntsc;
        const DvProfile &inProfile = source.ntsc ? kDv525 : kDv625;
        const DvProfile &outProfile = outNtsc ? kDv525 : kDv625;
        const int rate = conversion.soundRate ? conversion.soundRate : source.rate;
        const std::vector<FrameRecord> out = frameRecords(destination);
        ASSERT_FALSE(out.empty());
        const std::optional<TimecodeRec> firstTimecode = out.front().timecode;
        for (size_t i = 0; i < out.size(); ++i) {
            SCOPED_TRACE(i);
            const FrameRecord &frame = out[i];
            ASSERT_EQ(frame.is525, outNtsc);
            ASSERT_TRUE(frame.audio) << "no sound pack";
            EXPECT_EQ(frame.audio->rate, rate);
            // The source frame showing when this one starts, or one beside it.
            const int64_t shown = static_cast<int64_t>(i) * outProfile.frameTime / inProfile.frameTime;
            const auto near = [&](const std::function<bool(const FrameRecord &)> &matches) {
                for (int64_t j = std::max<int64_t>(0, shown - 1); j <= shown + 1 && j < std::ssize(in); ++j)
                    if (matches(in[static_cast<size_t>(j)]))
                        return true;
                return false;
            };
            if (conversion.keepsDates) {
                EXPECT_TRUE(near([&](const FrameRecord &r) {
                    if (!r.datecode || !frame.datecode)
                        return r.datecode.has_value() == frame.datecode.has_value();
                    return std::abs(*r.datecode + conversion.dateShift - *frame.datecode) < 0.5 / kSecondsPerDay;
                })) << "date of no source frame near";
            }
            if (!in.front().timecode || !conversion.keepsDates)
                continue;
            ASSERT_TRUE(frame.timecode);
            if (!conversion.changesSystem) {
                EXPECT_TRUE(near([&](const FrameRecord &r) { return r.timecode == frame.timecode; }));
                continue;
            }
            EXPECT_TRUE(validTimecode(*frame.timecode, outNtsc)) << timecodeText(*frame.timecode);
            EXPECT_EQ(frame.timecode->dropFrame, outNtsc);
            const int fps = outNtsc ? 30 : 25;
            EXPECT_EQ(timecodeToFrameCount(*frame.timecode, fps),
                      timecodeToFrameCount(*firstTimecode, fps) + static_cast<int64_t>(i))
                << timecodeText(*frame.timecode);
        }
        if (conversion.changesSystem && in.front().timecode) {
            const TimecodeRec &a = *in.front().timecode;
            const TimecodeRec &b = *out.front().timecode;
            EXPECT_EQ(std::tie(a.hours, a.minutes, a.seconds), std::tie(b.hours, b.minutes, b.seconds));
        }

        // The DV frames alone, as a camera or a DV editor reads them.
        const QString raw = dir.filePath(QStringLiteral("x.dv"));
        const auto extracted =
            tool("ffmpeg", {"-v", "error", "-y", "-i", destination, "-map", "0:v", "-c", "copy", "-f", "rawvideo", raw});
        ASSERT_EQ(extracted.exitCode, 0) << extracted.err.constData();
        const Sound inFrames = decodedSound(raw, "dv");
        EXPECT_EQ(inFrames.rate, rate);
        EXPECT_NEAR(inFrames.seconds(), inSound.seconds(), 1.0 / 25);
        EXPECT_GT(inFrames.loudest(), 1000) << "the frames' sound is silent";
        // The file's sound stream says what its frames say.
        const Sound stream = decodedSound(destination);
        EXPECT_EQ(stream.rate, rate);
        const qsizetype common = std::min(stream.pcm.size(), inFrames.pcm.size());
        EXPECT_NEAR(stream.seconds(), inFrames.seconds(), 1.0 / 25);
        EXPECT_TRUE(stream.pcm.left(common) == inFrames.pcm.left(common)) << "the sound stream differs from the frames'";
    }
}

// Two recordings with their own timecodes: the new system's count starts again at the
// second one from its hours, minutes and seconds, and runs on within each.
TEST(ConversionFramesRecordings, TheTimecodeTakesEachRecordingsTimeInTheNewSystem)
{
    struct Case {
        bool sourceNtsc;
        const char *second;  // the second recording's timecode
        TimecodeRec firstOfSecond;  // in the new file
    };
    for (const Case &c : {Case{false, "00:20:00:10", TimecodeRec{0, 20, 0, 12, true}},
                          Case{true, "00:21:00;02", TimecodeRec{0, 21, 0, 1, false}}}) {
        SCOPED_TRACE(c.second);
        QTemporaryDir dir;
        dvfiles::Options options;
        options.ntsc = c.sourceNtsc;
        options.plan = {"--recording", c.sourceNtsc ? "2021-06-05 14:30:00,00:10:00;00,20" : "2021-06-05 14:30:00,00:10:00:00,20",
                        "--recording", QStringLiteral("2021-06-06 09:00:00,%1,20").arg(QLatin1String(c.second))};
        const QString source = dvfiles::make(dir, QStringLiteral("source.avi"), options);
        ASSERT_FALSE(source.isEmpty());
        const QString destination = dir.filePath(QStringLiteral("new.avi"));
        ConversionGraphs graphs;
        ASSERT_TRUE(graphs.buildSystemConversion(source, destination, 2, !c.sourceNtsc).seeking);
        restoring(graphs, 48000);
        ASSERT_TRUE(graphs.filterGraph().run());
        const auto completion = graphs.filterGraph().waitForCompletion(60000);
        graphs.filterGraph().stop();
        ASSERT_TRUE(completion && completion->result == GraphCompletion::Result::Complete);

        const std::vector<FrameRecord> out = frameRecords(destination);
        const DateTime secondRecording = *encodeDateTime(2021, 6, 6, 9, 0, 0);
        const auto second = std::ranges::find_if(out, [&](const FrameRecord &r) {
            return r.datecode && std::abs(*r.datecode - secondRecording) < 0.5 / kSecondsPerDay;
        });
        ASSERT_NE(second, out.end());
        ASSERT_TRUE(second->timecode);
        EXPECT_EQ(timecodeText(*second->timecode), timecodeText(c.firstOfSecond));
        const int fps = c.sourceNtsc ? 25 : 30;
        for (auto frame = out.begin() + 1; frame != out.end(); ++frame) {
            ASSERT_TRUE(frame->timecode && (frame - 1)->timecode);
            if (frame != second) {
                EXPECT_EQ(timecodeToFrameCount(*frame->timecode, fps), timecodeToFrameCount(*(frame - 1)->timecode, fps) + 1)
                    << timecodeText(*frame->timecode);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, ConversionFrames,
                         testing::Values(SourceCase{"FFmpegPal48k", Maker::FFmpeg, false, 48000},
                                         SourceCase{"FFmpegNtsc48k", Maker::FFmpeg, true, 48000},
                                         SourceCase{"DvgrabPal48k", Maker::DvgrabFromFFmpeg, false, 48000},
                                         SourceCase{"DvgrabNtsc48k", Maker::DvgrabFromFFmpeg, true, 48000},
                                         SourceCase{"DvgrabPal32k12bit", Maker::DvgrabFromMkdv, false, 32000},
                                         SourceCase{"MkdvNtsc32k12bit", Maker::Mkdv, true, 32000},
                                         // A camera's recording of two pairs, wrapped by dvgrab.
                                         SourceCase{"CameraNtsc32k12bit", Maker::CameraSample, true, 32000,
                                                    "sony_ntsc_type2.avi"}),
                         [](const testing::TestParamInfo<SourceCase> &info) { return std::string(info.param.name); });

}  // namespace
