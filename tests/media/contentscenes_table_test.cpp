// The cuts that the scan by picture content finds in the tests' videos and in the
// camera samples, recorded so that a change in how the pictures are decoded or
// sampled is seen to leave every cut where it was.
#include "media/conversiongraphs.h"
#include "media/dvfiles.h"
#include "media/dvfilters/contentscenefilter.h"
#include "support/testsupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <vector>

namespace {

using Cuts = std::vector<int64_t>;

// The cuts of a fresh detector over the file, the last being the frame after the end.
Cuts contentCuts(const QString &path)
{
    ConversionGraphs graphs;
    Cuts cuts;
    const GraphBuildResult built = graphs.buildScenesByContent(path);
    EXPECT_TRUE(built.seeking) << built.error.toStdString();
    if (!built.seeking)
        return cuts;
    graphs.sceneDetectContent().setCutCallback([&](int64_t frame) { cuts.push_back(frame); });
    EXPECT_TRUE(graphs.filterGraph().run());
    const auto completion = graphs.filterGraph().waitForCompletion(60000);
    graphs.filterGraph().stop();
    EXPECT_TRUE(completion && completion->result == GraphCompletion::Result::Complete);
    return cuts;
}

QString mkdv(const QTemporaryDir &dir, int type, bool ntsc, const QStringList &plan)
{
    dvfiles::Options options;
    options.type = type;
    options.ntsc = ntsc;
    options.plan = plan;
    return dvfiles::make(dir, QStringLiteral("mkdv.avi"), options);
}

// FFmpeg's DV of its own test pictures, one after the other, in a type 2 file.
QString ffmpegDv(const QTemporaryDir &dir, const QStringList &sources, bool ntsc)
{
    const QString path = dir.filePath(QStringLiteral("ffmpeg.avi"));
    QStringList args = {"-v", "error", "-y"};
    for (const QString &source : sources)
        args << "-f" << "lavfi" << "-i"
             << source + (ntsc ? QStringLiteral(":size=720x480:rate=30000/1001") : QStringLiteral(":size=720x576:rate=25"));
    args << "-filter_complex" << QStringLiteral("concat=n=%1:v=1:a=0").arg(sources.size()) << "-pix_fmt"
         << (ntsc ? "yuv411p" : "yuv420p") << "-c:v" << "dvvideo" << "-vtag" << "dvsd" << path;
    const auto made = testsupport::run(QStringLiteral("ffmpeg"), args);
    EXPECT_EQ(made.exitCode, 0) << made.err.constData();
    return path;
}

struct VideoCase {
    const char *name;
    std::function<QString(const QTemporaryDir &)> make;  // empty path: a camera sample that is absent
    Cuts cuts;  // the first picture cuts against the blank samples of a fresh detector
    const char *sample = nullptr;
};

TEST(ContentScenesOfKnownVideos, StayWhereTheyWereRecorded)
{
    REQUIRE_TOOL("ffmpeg");
    const VideoCase cases[] = {
        {"morvik-mkdv, PAL type 2, two recordings",
         [](const QTemporaryDir &dir) {
             return mkdv(dir, 2, false,
                         {"--recording", "2021-06-05 14:30:00,00:10:00:00,20", "--recording", "2021-06-06 09:00:00,00:20:00:00,20"});
         },
         {0, 20, 40}},
        {"morvik-mkdv, NTSC type 1, three recordings",
         [](const QTemporaryDir &dir) {
             return mkdv(dir, 1, true,
                         {"--recording", "2021-06-05 14:30:00,00:10:00;00,15", "--recording", "2021-06-05 15:00:00,00:10:30;00,15",
                          "--recording", "2021-06-07 08:00:00,00:20:00;00,15"});
         },
         {0, 15, 30, 45}},
        {"FFmpeg DV, PAL, test pattern then colour bars",
         [](const QTemporaryDir &dir) { return ffmpegDv(dir, {"testsrc=duration=1", "smptebars=duration=1"}, false); }, {0, 25, 50}},
        {"FFmpeg DV, NTSC, moving colours then a grey still",
         [](const QTemporaryDir &dir) { return ffmpegDv(dir, {"testsrc2=duration=1", "color=c=gray:duration=1"}, true); }, {0, 30, 60}},
        {"camera, NTSC type 1", [](const QTemporaryDir &) { return testsupport::samplePath("sony_ntsc_type1.avi"); }, {0, 5},
         "sony_ntsc_type1.avi"},
        {"camera, NTSC type 2", [](const QTemporaryDir &) { return testsupport::samplePath("sony_ntsc_type2.avi"); }, {0, 5},
         "sony_ntsc_type2.avi"},
    };
    for (const VideoCase &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = c.make(dir);
        if (c.sample && path.isEmpty()) {
            std::cout << "real sample " << c.sample << " is absent from " << testsupport::samplesDir().toStdString()
                      << ": its row is not checked\n";
            continue;
        }
        EXPECT_FALSE(path.isEmpty());
        if (!path.isEmpty()) {
            EXPECT_EQ(contentCuts(path), c.cuts);
        }
    }
}

}  // namespace
