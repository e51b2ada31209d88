// The catalogue's way through the frames reads the dates, timecodes and format of the
// full report and cuts the recordings at the same frames, without the damage and the
// clock fault it has no use for. It reads most frames no further than their first
// blocks, so it is checked on every container, on the cameras' and other programs'
// files, and on frames whose first blocks miss a pack that the rest of the frame holds.
#include "files/tape/framereport.h"

#include "formats/dv/dvcodes.h"
#include "formats/dv/dvprofile.h"
#include "support/testsupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

using testsupport::run;

struct Records {
    std::vector<FrameRecord> all;
    std::vector<FrameRecord> catalogue;
};

Records readBothWays(const QString &path)
{
    Records records;
    const std::optional<QString> full = readFrameRecords(path, [&](const FrameRecord &r) { records.all.push_back(r); });
    EXPECT_FALSE(full) << qPrintable(full.value_or(QString()));
    const std::optional<QString> light = readFrameRecords(path, [&](const FrameRecord &r) { records.catalogue.push_back(r); },
                                                          nullptr, nullptr, FrameDetail::kDatesAndFormat);
    EXPECT_FALSE(light) << qPrintable(light.value_or(QString()));
    return records;
}

void expectSameDatesAndFormat(const Records &records)
{
    ASSERT_EQ(records.all.size(), records.catalogue.size());
    ASSERT_FALSE(records.all.empty());
    for (size_t n = 0; n < records.all.size(); ++n) {
        SCOPED_TRACE(n);
        const FrameRecord &a = records.all[n];
        const FrameRecord &c = records.catalogue[n];
        EXPECT_EQ(c.datecode, a.datecode);
        EXPECT_EQ(c.timecode, a.timecode);
        EXPECT_EQ(c.wide, a.wide);
        EXPECT_EQ(c.is525, a.is525);
        EXPECT_EQ(c.audio, a.audio);
        EXPECT_EQ(c.newRecording, a.newRecording) << "the same cuts";
        EXPECT_FALSE(c.damage || c.clockFault);
    }
}

QString makeTape(const QTemporaryDir &dir, const QString &name, const QStringList &options)
{
    return testsupport::makeDvVideo(dir.filePath(name), options);
}

bool ffmpegCopy(const QString &from, const QString &to, const QStringList &format = {})
{
    const auto copied = run(QStringLiteral("ffmpeg"),
                            QStringList{"-v", "error", "-nostdin", "-y", "-i", from, "-c", "copy"} + format + QStringList{to});
    EXPECT_EQ(copied.exitCode, 0) << copied.err.constData();
    return copied.exitCode == 0;
}

}  // namespace

TEST(FrameDetail, DatesAndFormatAreThoseOfTheFullReportWithoutTheFaults)
{
    QTemporaryDir dir;
    // Across midnight, a stretch without date, a clock set back.
    const QString tape = makeTape(dir, QStringLiteral("tape.avi"),
                                  {"--recording", "2021-06-05 23:59:58,00:10:00:00,60", "--gap", "10", "--recording",
                                   "2021-06-06 09:00:00,00:20:00:00,30", "--recording", "2021-06-06 08:00:00,00:30:00:00,20"});
    ASSERT_FALSE(tape.isEmpty());
    const Records records = readBothWays(tape);
    expectSameDatesAndFormat(records);
    int faults = 0;
    for (const FrameRecord &a : records.all)
        faults += a.clockFault.has_value();
    EXPECT_GT(faults, 0) << "the full report saw the clock set back";
}

TEST(FrameDetail, EveryContainerAndSystemGivesTheSameDatesBothWays)
{
    REQUIRE_TOOL("ffmpeg");
    QTemporaryDir dir;
    const struct {
        const char *name;
        QStringList options;
    } tapes[] = {
        {"pal.avi", {"--type", "2", "--system", "pal", "--audio", "48k16", "--recording", "2021-06-05 10:00:00,00:00:00:00,30",
                     "--recording", "2021-06-05 14:00:00,00:10:00:00,20"}},
        {"ntsc.avi", {"--type", "1", "--system", "ntsc", "--audio", "32k12x4", "--aspect", "16:9", "--recording",
                      "2004-07-14 10:32:05,01:00:00;00,40"}},
    };
    for (const auto &made : tapes) {
        SCOPED_TRACE(made.name);
        const QString avi = makeTape(dir, QString::fromLatin1(made.name), made.options);
        ASSERT_FALSE(avi.isEmpty());
        const QString stem = avi.chopped(4);
        ASSERT_TRUE(ffmpegCopy(avi, stem + ".mov") && ffmpegCopy(avi, stem + ".mkv")
                    && ffmpegCopy(avi, stem + ".dv", {"-map", "0:v", "-f", "rawvideo"}));
        for (const QString &path : {avi, stem + ".mov", stem + ".mkv", stem + ".dv"}) {
            SCOPED_TRACE(qPrintable(path));
            expectSameDatesAndFormat(readBothWays(path));
        }
    }
}

TEST(FrameDetail, CamerasAndOtherProgramsFilesGiveTheSameDatesBothWays)
{
    REQUIRE_SAMPLE(first, QStringLiteral("sony_ntsc_32k12_4ch.dv"));
    for (const char *name : {"sony_ntsc_32k12_4ch.dv", "sony_ntsc_type1.avi", "sony_ntsc_type2.avi",
                             "ffmpeg_pal_16x9_2frames.dv"}) {
        SCOPED_TRACE(name);
        const QString path = testsupport::samplePath(QString::fromLatin1(name));
        ASSERT_FALSE(path.isEmpty()) << name << " is absent beside the other samples";
        expectSameDatesAndFormat(readBothWays(path));
    }
}

// A frame whose first blocks lack one pack that a later DIF sequence holds is read whole:
// the catalogue still finds the pack where the full report does.
TEST(FrameDetail, AFrameWhoseFirstBlocksMissAPackIsReadWhole)
{
    REQUIRE_TOOL("ffmpeg");
    QTemporaryDir dir;
    const QString avi = makeTape(dir, QStringLiteral("tape.avi"),
                                 {"--type", "2", "--system", "pal", "--recording", "2021-06-05 10:00:00,00:00:00:00,12"});
    ASSERT_FALSE(avi.isEmpty());
    const QString raw = dir.filePath(QStringLiteral("tape.dv"));
    ASSERT_TRUE(ffmpegCopy(avi, raw, {"-map", "0:v", "-f", "rawvideo"}));
    QByteArray bytes = testsupport::readWholeFile(raw);
    ASSERT_EQ(bytes.size(), 12 * static_cast<qsizetype>(kDv625.frameSize));

    // Frame 2 + k loses every copy of pack k in sequence 0's subcode and VAUX blocks, or
    // (the sound) in its first four audio blocks.
    const uint8_t packs[] = {kPackTimecode, kPackRecordingDate, kPackRecordingTime, kPackVideoControl, kPackAudioSource};
    for (size_t k = 0; k < std::size(packs); ++k) {
        char *frame = bytes.data() + (2 + k) * kDv625.frameSize;
        const auto blank = [&](size_t at) {
            if (static_cast<uint8_t>(frame[at]) == packs[k])
                frame[at] = static_cast<char>(kPackEmpty);
        };
        for (int block = 1; block <= 2; ++block)
            for (int slot = 0; slot < 6; ++slot)
                blank(dvlayout::subcodePackOffset(block, slot));
        for (int block = 3; block <= 5; ++block)
            for (int slot = 0; slot < 15; ++slot)
                blank(dvlayout::vauxPackOffset(block, slot));
        for (int audio = 0; audio <= 3; ++audio)
            blank(dvlayout::audioBlockOffset(audio) + 3);
        EXPECT_FALSE(dvHeadHoldsMetadata(ByteSpan(reinterpret_cast<const uint8_t *>(frame), kDvMetadataHeadSize)));
    }
    ASSERT_TRUE(testsupport::writeWholeFile(raw, bytes));

    const Records records = readBothWays(raw);
    expectSameDatesAndFormat(records);
    ASSERT_EQ(records.all.size(), 12u);
    for (size_t n = 2; n < 2 + std::size(packs); ++n) {
        SCOPED_TRACE(n);
        const FrameRecord &c = records.catalogue[n];
        EXPECT_TRUE(c.timecode && c.datecode && c.wide && c.audio) << "a later sequence still holds the pack";
    }
}
