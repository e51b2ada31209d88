// The frame report of a file that becomes shorter while it is read (a copy still being
// made, another program cutting it): the records stop at the frame the file no longer
// gives, and the reason says where, rather than the rest being listed without values.
// The file is cut from the report's own callback, between reads.
#include "files/tape/framereport.h"

#include "formats/container/containeropen.h"
#include "support/testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(FrameReport, AFileCutWhileItIsReadStopsAtTheFrameItNoLongerGives)
{
    QTemporaryDir dir;
    const QString path = testsupport::makeDvVideo(dir.filePath(QStringLiteral("tape.avi")),
                                                  {"--type", "1", "--recording", "2021-06-05 14:30:00,00:10:00:00,40"});
    ASSERT_FALSE(path.isEmpty());
    std::vector<int64_t> frames;
    const std::optional<QString> failure = readFrameRecords(path, [&](const FrameRecord &record) {
        frames.push_back(record.frame);
        EXPECT_TRUE(record.datecode) << "frame " << record.frame << " was listed without its values";
        if (record.frame == 3)
            QFile::resize(path, QFileInfo(path).size() / 2);
    });
    const ContainerOpenResult now = openContainer(path);
    ASSERT_TRUE(now.reader) << qPrintable(now.error);
    const size_t held = now.reader->chunkCount(now.reader->findDvStream());
    ASSERT_GT(held, 4u);
    ASSERT_LT(held, 40u);
    EXPECT_EQ(frames.size(), held);
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, QStringLiteral("The file ended at frame %1 of 40 while it was being read.").arg(held));
}
