// A scene file that is damaged, or whose scenes do not fit the video, is refused by
// every command that works from it, saying which file and why, and nothing derived
// from it is written: no copies of the video, no export listing scenes it lacks.
#include "scenes/scnfile.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace {

using testsupport::ourProgram;

}  // namespace

TEST(HostileSceneFiles, ADamagedSceneFileIsRefusedAndNothingIsWrittenFromIt)
{
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const QString videos = dir.filePath(QStringLiteral("videos"));
    ASSERT_TRUE(QDir().mkpath(videos));
    const QString video = videos + QStringLiteral("/clip.avi");
    const auto made = testsupport::run(ourProgram(QStringLiteral("morvik-mkdv")),
                                       {"--out", video, "--recording", "2021-06-05 14:30:00,00:10:00:00,14"});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    const QString scn = videos + QStringLiteral("/clip.scn");
    ASSERT_EQ(testsupport::run(ourProgram(QStringLiteral("morvik")), {"--batch", "/o=" + video, "/cd"}).exitCode, 0);

    // The count at its largest, then a megabyte of junk.
    QByteArray junk = testsupport::readWholeFile(scn);
    const qsizetype countAt = 36 + 2 * video.size();
    junk[countAt] = '\xFF';
    junk[countAt + 1] = '\xFF';
    std::mt19937 random(26);
    for (int i = 0; i < 1024 * 1024; ++i)
        junk.append(static_cast<char>(random()));
    // Whole files whose scenes end past the 14 frames, or run backwards.
    const auto written = [&](std::initializer_list<std::pair<int32_t, int32_t>> scenes) {
        {
            ScnWriter writer(video);
            for (const auto &[begin, end] : scenes)
                writer.writeScene(Scene(begin, end));
            EXPECT_EQ(writer.close(), std::nullopt);
        }
        return testsupport::readWholeFile(scn);
    };
    const struct {
        const char *name;
        QByteArray bytes;
        const char *reason;
    } files[] = {
        {"junk", junk, "Scene 2 of the scene file is damaged"},
        {"past the video", written({{0, 10}, {10, 5000}}), "Scene 2 of the scene file ends at frame 5000, past the end "
                                                          "of the video, which has 14 frames."},
        {"out of order", written({{0, 10}, {10, 12}, {11, 14}}), "the scenes are out of order"},
    };
    for (const auto &file : files) {
        for (const char *command : {"/c", "/x", "/ec"}) {
            SCOPED_TRACE(std::string(file.name) + " " + command);
            ASSERT_TRUE(testsupport::writeWholeFile(scn, file.bytes));
            const auto run = testsupport::run(ourProgram(QStringLiteral("morvik")),
                                              {"--batch", "--yes", "/o=" + video, QString::fromLatin1(command)});
            EXPECT_EQ(run.exitCode, 1) << run.err.constData();
            EXPECT_TRUE(run.err.contains("The scene file cannot be used. ")) << run.err.constData();
            EXPECT_TRUE(run.err.contains(file.reason)) << run.err.constData();
            EXPECT_TRUE(run.err.contains(video.toUtf8())) << run.err.constData();
            EXPECT_EQ(QDir(videos).entryList(QDir::Files | QDir::Hidden), (QStringList{"clip.avi", "clip.scn"}));
            EXPECT_EQ(testsupport::readWholeFile(scn), file.bytes);
        }
    }
    qunsetenv("XDG_CONFIG_HOME");
}
