// A file that becomes shorter after it was opened (a copy still being made, a drive
// unplugged, another program cutting it): every reader says so for a frame its index
// promised and the file no longer holds, and the reason names the file and the frames.
#include "formats/container/framereadfailure.h"

#include "formats/container/containeropen.h"
#include "support/rawdvfiles.h"
#include "support/testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

TEST(FrameReadFailure, EveryReaderSaysTheFileEndedBeforeAFrameItsIndexPromised)
{
    QTemporaryDir dir;
    const QStringList recording = {"--recording", "2021-06-05 14:30:00,00:10:00:00,20"};
    const QString type1 = testsupport::makeDvVideo(dir.filePath(QStringLiteral("type1.avi")), QStringList{"--type", "1"} + recording);
    const QString type2 = testsupport::makeDvVideo(dir.filePath(QStringLiteral("type2.avi")), QStringList{"--type", "2"} + recording);
    ASSERT_FALSE(type1.isEmpty());
    ASSERT_FALSE(type2.isEmpty());
    const QString raw = dir.filePath(QStringLiteral("raw.dv"));
    ASSERT_TRUE(testsupport::writeFramesAsRawDv(type1, raw));
    for (const QString &path : {type1, type2, raw}) {
        SCOPED_TRACE(path.toStdString());
        const ContainerOpenResult opened = openContainer(path);
        ASSERT_TRUE(opened.reader) << qPrintable(opened.error);
        const ContainerReader &reader = *opened.reader;
        const int stream = reader.findDvStream();
        ASSERT_EQ(reader.chunkCount(stream), 20u);
        // Cut inside frame 12, after the reader has read the index.
        const QString name = path.section(u'/', -1);
        ASSERT_TRUE(QFile::resize(path, QFileInfo(path).size() * 12 / 20 + 1000));
        std::vector<uint8_t> frame(reader.maxChunkSize(stream));
        for (size_t n = 0; n < 20; ++n) {
            const ChunkRead read = reader.readChunk(stream, n, frame);
            if (read.ok)
                continue;
            EXPECT_TRUE(read.fileEnded) << n << ": " << qPrintable(read.error);
            EXPECT_GE(n, 10u);
            EXPECT_LE(n, 12u);
            // What the file holds now, when it is opened again, is what could be read.
            const ContainerOpenResult again = openContainer(path);
            ASSERT_TRUE(again.reader) << qPrintable(again.error);
            EXPECT_EQ(again.reader->chunkCount(again.reader->findDvStream()), n);
            EXPECT_EQ(frameReadFailureText(name, read, n, 20),
                      QStringLiteral("%1 ended at frame %2 of 20 while it was being read.").arg(name).arg(n));
            break;
        }
        const ChunkRead last = reader.readChunk(stream, 19, frame);
        EXPECT_FALSE(last.ok);
        EXPECT_TRUE(last.fileEnded);
    }
}

TEST(FrameReadFailure, AReadThatFailsForAnotherReasonSaysIt)
{
    ChunkRead read;
    read.error = QStringLiteral("Chunk 7 of stream 0 cannot be read: Input/output error");
    EXPECT_EQ(frameReadFailureText(QStringLiteral("trip.avi"), read, 7, 20),
              QStringLiteral("trip.avi could not be read at frame 7 of 20: Chunk 7 of stream 0 cannot be read: "
                             "Input/output error"));
    EXPECT_EQ(frameReadFailureText(QStringLiteral("trip.avi"), ChunkRead{}, 0, 1),
              QStringLiteral("trip.avi could not be read at frame 0 of 1: the file cannot be read."));
}
