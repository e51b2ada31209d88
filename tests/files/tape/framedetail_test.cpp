// The catalogue's way through the frames reads the dates, timecodes and format of the
// full report and cuts the recordings at the same frames, without the damage and the
// clock fault it has no use for.
#include "files/tape/framereport.h"

#include "support/testsupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

TEST(FrameDetail, DatesAndFormatAreThoseOfTheFullReportWithoutTheFaults)
{
    QTemporaryDir dir;
    const QString tape = dir.filePath(QStringLiteral("tape.avi"));
    // Across midnight, a stretch without date, a clock set back.
    const auto made = testsupport::run(testsupport::ourProgram(QStringLiteral("morvik-mkdv")),
                                       {"--out", tape, "--recording", "2021-06-05 23:59:58,00:10:00:00,60", "--gap", "10",
                                        "--recording", "2021-06-06 09:00:00,00:20:00:00,30", "--recording",
                                        "2021-06-06 08:00:00,00:30:00:00,20"});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    std::vector<FrameRecord> all;
    std::vector<FrameRecord> catalogue;
    ASSERT_FALSE(readFrameRecords(tape, [&all](const FrameRecord &r) { all.push_back(r); }));
    ASSERT_FALSE(readFrameRecords(tape, [&catalogue](const FrameRecord &r) { catalogue.push_back(r); }, nullptr,
                                  nullptr, FrameDetail::kDatesAndFormat));
    ASSERT_EQ(all.size(), catalogue.size());
    int faults = 0;
    for (size_t n = 0; n < all.size(); ++n) {
        SCOPED_TRACE(n);
        const FrameRecord &a = all[n];
        const FrameRecord &c = catalogue[n];
        EXPECT_EQ(c.datecode, a.datecode);
        EXPECT_EQ(c.timecode.has_value(), a.timecode.has_value());
        EXPECT_EQ(c.wide, a.wide);
        EXPECT_EQ(c.is525, a.is525);
        EXPECT_EQ(c.audio, a.audio);
        EXPECT_EQ(c.newRecording, a.newRecording) << "the same cuts";
        EXPECT_FALSE(c.damage || c.clockFault);
        faults += a.clockFault.has_value();
    }
    EXPECT_GT(faults, 0) << "the full report saw the clock set back";
}
