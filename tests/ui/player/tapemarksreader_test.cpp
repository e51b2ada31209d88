// The track bar's marks of a file already read come back without reading it again, as
// long as the file is as it was; a file changed since is read again.
#include "ui/player/tapemarksreader.h"

#include "support/testsupport.h"
#include "ui/windowfixture.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A tape of two recordings, with damaged frames or without: the same size either way.
QString makeTape(const QTemporaryDir &dir, const QString &name, bool damaged)
{
    const QString path = dir.filePath(name);
    QStringList plan{"--type", "1", "--out", path, "--recording", "2021-06-05 14:30:00,00:10:00:00,60",
                     "--recording", "2021-06-05 16:00:00,00:20:00:00,60"};
    if (damaged)
        plan << "--damage" << "30,previous,10";
    const auto made = testsupport::run(testsupport::ourProgram(QStringLiteral("morvik-mkdv")), plan);
    EXPECT_EQ(made.exitCode, 0) << made.err.constData();
    return path;
}

}  // namespace

TEST(TapeMarksReader, KeepsTheMarksOfAFileWhileItStaysAsItWas)
{
    QTemporaryDir dir;
    const QString tape = makeTape(dir, QStringLiteral("tape.avi"), false);
    const QString worn = makeTape(dir, QStringLiteral("worn.avi"), true);
    ASSERT_EQ(QFileInfo(tape).size(), QFileInfo(worn).size());
    TapeMarksReader reader;
    std::optional<TapeMarks> given;
    reader.onRead = [&](const QString &, const TapeMarks &marks) { given = marks; };
    const auto readMarks = [&] {
        given.reset();
        reader.read(tape);
        EXPECT_TRUE(uitest::waitUntil([&] { return given.has_value(); }, 30000)) << "no marks came";
        return given.value_or(TapeMarks());
    };
    const TapeMarks clean = readMarks();
    EXPECT_EQ(clean.frames, 120);
    EXPECT_TRUE(clean.damaged.empty());
    EXPECT_EQ(clean.recordingStarts, std::vector<int64_t>{60});

    // The worn tape's bytes under the same size and time: the kept marks, unread.
    const QDateTime modified = QFileInfo(tape).lastModified();
    ASSERT_TRUE(testsupport::writeWholeFile(tape, testsupport::readWholeFile(worn)));
    QFile file(tape);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(readMarks(), clean);

    // Changed since, as a command that writes the file leaves it: read again.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(modified.addSecs(5), QFileDevice::FileModificationTime));
    file.close();
    const TapeMarks changed = readMarks();
    EXPECT_EQ(changed.damaged, (std::vector<FrameRun>{{30, 1}}));
}
