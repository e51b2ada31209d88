// The scene commands without a media graph: the scene file cut at fixed intervals,
// read back with readScnFile, and the text export of a video's scenes with the
// texts its frames give.
#include "commands/work/scenecommands.h"
#include "scenes/scnfile.h"
#include "commands/table/tablefixture.h"

#include "support/testsupport.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Ranges = std::vector<std::pair<int32_t, int32_t>>;

// A clip of 100 frames. The interval cases show 25 frames a second, so a second of video is 25
// frames here.
const DvOptions kHundredFrames = {
    .plan = {QStringLiteral("--recording"), QStringLiteral("2021-06-05 14:30:00,00:10:00:00,100")}};

// Returns each scene's begin and end frame in file order. If reading fails, a failure is recorded
// and the ranges come from whatever the list holds.
Ranges scenesOf(const QString &scnPath)
{
    SceneList list;
    EXPECT_TRUE(readScnFile(scnPath, list));
    Ranges ranges;
    for (const SceneEntry &entry : list)
        ranges.emplace_back(entry.scene->beginFrame, entry.scene->endFrame);
    return ranges;
}

// Splitting on CR LF leaves one empty string after the final separator. That string is removed and
// checked, so a last line without CR LF fails.
QStringList linesOf(const QString &path)
{
    QStringList lines = QString::fromUtf8(testsupport::readWholeFile(path)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.takeLast(), QString()) << "every line ends with CR LF";
    return lines;
}

// The scene lines of an export: after the 11 header lines, before the empty line and the 4 footer lines.
QStringList sceneLines(const QString &path)
{
    const QStringList lines = linesOf(path);
    // 16 lines is 11 header lines plus the empty line and 4 footer lines, the least an export with
    // no scenes can have.
    if (lines.size() < 16) {
        ADD_FAILURE() << "too short: " << lines.size() << " lines";
        return {};
    }
    // The last header line, index 10, is the empty line that closes the header.
    EXPECT_EQ(lines[10], QString());
    EXPECT_EQ(lines[lines.size() - 5], QString());
    EXPECT_TRUE(lines[lines.size() - 4].startsWith(QStringLiteral("//---")));
    EXPECT_TRUE(lines[lines.size() - 3].startsWith(QStringLiteral("// Terminated at ")));
    // For an 18-line export, mid(11, 2) gives indices 11 and 12, the two scene lines.
    return lines.mid(11, lines.size() - 16);
}

// Writes two scenes for the video that split its 100 frames at frame 50. Only the first has a
// title and a subtitle.
void writeTwoScenes(const QString &videoPath)
{
    ScnWriter writer(videoPath);
    Scene first(0, 50);
    first.title = QStringLiteral("Arrival");
    first.subtitle = QStringLiteral("at the beach, at last");
    writer.writeScene(first);
    writer.writeScene(Scene(50, 100));
}

}  // namespace

TEST(IntervalScenes, FixedDurationsFromTheFramesAndTheRate)
{
    struct Case {
        const char *seconds;
        Ranges expected;
    };
    // At 25 frames a second: 1 s gives 25-frame scenes. " 3 " is trimmed and gives 75 frames, then
    // the 25 left over. 10 s is longer than the clip and gives one scene. Zero, negative and
    // non-numeric values write nothing.
    const Case cases[] = {
        {"1", {{0, 25}, {25, 50}, {50, 75}, {75, 100}}},
        {" 3 ", {{0, 75}, {75, 100}}},
        {"10", {{0, 100}}},
        {"0", {}},
        {"-2", {}},
        {"two", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.seconds);
        TableFixture f;
        ASSERT_FALSE(f.makeDv(QStringLiteral("clip.avi"), kHundredFrames).isEmpty());
        // other.avi is open but not selected, so the status names clip.avi alone.
        ASSERT_FALSE(f.makeDv(QStringLiteral("other.avi")).isEmpty());
        f.open({"clip.avi", "other.avi"});
        f.select({"clip.avi"});
        const auto before = f.snapshot();
        f.run(QStringLiteral("CreerScnByIntervalle"), {QString::fromLatin1(c.seconds)});
        EXPECT_TRUE(f.user.questions.isEmpty());
        // The status is shown even when the value leads to no file.
        EXPECT_EQ(f.user.statuses, QStringList("Creating a scn file for clip.avi with fixed durations"));
        if (c.expected.empty()) {
            EXPECT_TRUE(TableFixture::changed(before, f.snapshot()).isEmpty());
            continue;
        }
        EXPECT_EQ(names(TableFixture::changed(before, f.snapshot())), "clip.scn");
        EXPECT_EQ(scenesOf(f.path("clip.scn")), c.expected);
        // Progress is counted in frames, 100 for this clip.
        EXPECT_EQ(f.user.progressMax, 100);
        // The item was read again, so it now knows it has a scene file.
        EXPECT_TRUE(f.item("clip.avi")->hasScn) << "the item was read again";
    }
}

TEST(IntervalScenes, AnExistingSceneFileIsAskedAboutFirst)
{
    TableFixture f;
    // Scene files are set to go to another folder, yet the question names the file beside the
    // video.
    f.preferences.saveInSameFolder = false;
    f.preferences.folderWhereToSave = f.dataHome.path() + QStringLiteral("/");
    ASSERT_FALSE(f.makeDv(QStringLiteral("clip.avi"), kHundredFrames).isEmpty());
    writeTwoScenes(f.path("clip.avi"));
    f.open({"clip.avi"});
    const QString question = QStringLiteral("Do you really want to delete the existing file ") + f.path("clip.scn");

    f.select({"clip.avi"});
    f.user.answers = {kAnswerNo};
    const auto before = f.snapshot();
    f.run(QStringLiteral("CreerScnByIntervalle"), {"1"});
    EXPECT_EQ(f.user.questions, QStringList(question));
    EXPECT_TRUE(TableFixture::changed(before, f.snapshot()).isEmpty());

    f.select({"clip.avi"});
    f.user.answers = {kAnswerYes};
    // The second run asks again, making two questions in all. A 2 s interval at 25 frames a second
    // gives two 50-frame scenes.
    f.run(QStringLiteral("CreerScnByIntervalle"), {"2"});
    EXPECT_EQ(f.user.questions.size(), 2);
    EXPECT_EQ(scenesOf(f.path("clip.scn")), Ranges({{0, 50}, {50, 100}}));
}

TEST(SceneTextExport, LinesFromTheSceneFileWithTheDatesOfTheFrames)
{
    TableFixture f;
    f.preferences.formatDisplayDatecode = QStringLiteral("dd/mm/yyyy hh:nn:ss");
    // The export's name follows the video's name, capital letter included: Clip_scn.txt.
    ASSERT_FALSE(f.makeDv(QStringLiteral("Clip.avi"), kHundredFrames).isEmpty());
    writeTwoScenes(f.path("Clip.avi"));
    ASSERT_FALSE(f.makeDv(QStringLiteral("other.avi")).isEmpty());
    f.open({"Clip.avi", "other.avi"});
    f.select({"Clip.avi", "other.avi"});
    const auto before = f.snapshot();
    f.run(QStringLiteral("ExporterScenesTexte"));

    EXPECT_TRUE(f.user.questions.isEmpty());
    EXPECT_TRUE(f.user.errors.isEmpty());
    EXPECT_EQ(names(TableFixture::changed(before, f.snapshot())), "Clip_scn.txt") << "other.avi has no scene file";
    const QStringList lines = linesOf(f.path("Clip_scn.txt"));
    ASSERT_GE(lines.size(), 4);
    // The fourth header line names the video's full path.
    EXPECT_EQ(lines[3], QStringLiteral("// ***   ") + f.path("Clip.avi") + QStringLiteral("   ***"));
    // Scene 1 spans frames 0 to 49. Frame 49 at 25 a second is 1 s and 24 frames, and the scene's
    // 50 frames last 02.00 s. Scene 2 starts 2 s later, so its date reads 14:30:02 and its
    // timecode 00.10.02.00. With no title or subtitle, its last two fields are empty.
    EXPECT_EQ(sceneLines(f.path("Clip_scn.txt")),
              QStringList({"  1, 0:00:00:00, 0:00:01:24, 02.00, 05/06/2021 14:30:00, 00.10.00.00, Arrival, at the beach, at last",
                           "  2, 0:00:02:00, 0:00:03:24, 02.00, 05/06/2021 14:30:02, 00.10.02.00, , "}));
    EXPECT_EQ(f.user.statuses, QStringList("Exporting the scenes of Clip.avi  to a  text file"));
    EXPECT_EQ(f.user.written, QStringList(f.path("Clip_scn.txt"))) << "the window says where it went";
    // The progress maximum is the scene count, 2.
    EXPECT_EQ(f.user.progressMax, 2);
    // One step per scene, the last at the end of the export.
    EXPECT_EQ(f.user.progress, std::vector<int>({0, 1, 2}));
}

TEST(SceneTextExport, TheEditorGivesItsScenesAndTheFramesTheTextsNotYetShown)
{
    TableFixture f;
    f.preferences.formatDisplayDatecode = QStringLiteral("dd/mm/yyyy hh:nn:ss");
    ASSERT_FALSE(f.makeDv(QStringLiteral("clip.avi"), kHundredFrames).isEmpty());
    writeTwoScenes(f.path("clip.avi"));
    f.open({"clip.avi"});
    SceneList editor;
    // The editor's list splits the video at frame 30 instead of the file's frame 50.
    editor.push_back({QStringLiteral("Scene 1: "), std::make_unique<Scene>(0, 30)});
    editor.push_back({QStringLiteral("Scene 2: "), std::make_unique<Scene>(30, 100)});
    editor[1].scene->infoLoaded = true;  // already shown in the editor: its texts are used as they are
    editor[1].scene->startText = QStringLiteral("start");
    QStringList editorCalls;
    // The export asks for the editor's list for this video and uses it in place of the scene file;
    // restoreSceneEditor is called once, afterwards.
    f.context.sceneEditorList = [&](const QString &path) -> SceneList * {
        editorCalls << QStringLiteral("open ") + QFileInfo(path).fileName();
        return &editor;
    };
    f.context.restoreSceneEditor = [&] { editorCalls << QStringLiteral("restore"); };
    f.select({"clip.avi"});
    f.run(QStringLiteral("ExporterScenesTexte"));

    EXPECT_EQ(editorCalls, QStringList({"open clip.avi", "restore"}));
    const QStringList scenes = sceneLines(f.path("clip_scn.txt"));
    ASSERT_EQ(scenes.size(), 2) << "the editor's scenes, not the file's";
    // Scene 1 ends at frame 29, which is 1 s and 4 frames. Its duration field stays empty, while
    // the date and timecode come from its first frame.
    EXPECT_EQ(scenes[0], QStringLiteral("  1, 0:00:00:00, 0:00:01:04, , 05/06/2021 14:30:00, 00.10.00.00, , "));
    // Scene 2 is already loaded, so its startText is taken as it stands and nothing else is read
    // for it.
    EXPECT_EQ(scenes[1], QStringLiteral("  2, start, , , , , , "));
    EXPECT_FALSE(editor[0].scene->infoLoaded) << "its picture is still to be read";
}

TEST(SceneTextExport, AVideoThatCannotBeReadEndsWithItsReason)
{
    TableFixture f;
    ASSERT_FALSE(f.makeDv(QStringLiteral("clip.avi"), kHundredFrames).isEmpty());
    writeTwoScenes(f.path("clip.avi"));
    f.open({"clip.avi"});
    // The video is overwritten after it was opened, so reading it during the export fails.
    ASSERT_TRUE(testsupport::writeWholeFile(f.path("clip.avi"), "no longer a video"));
    f.select({"clip.avi"});
    f.run(QStringLiteral("ExporterScenesTexte"));
    ASSERT_EQ(f.user.errors.size(), 1);
    // The error starts with the command's message and a newline; the reason follows.
    EXPECT_TRUE(f.user.errors[0].startsWith(QStringLiteral("Error while exporting the scenes of ") + f.path("clip.avi") +
                                            QStringLiteral(" to a text file\n")))
        << f.user.errors[0].toStdString();
    // No export file is left behind.
    EXPECT_FALSE(QFileInfo::exists(f.path("clip_scn.txt")));
}

// A video cut while its scenes are exported (a copy still being made, another program
// truncating it): the export stops at the first scene whose frame the file no longer
// gives, says so with the frames, and leaves nothing, the export there before staying as
// it was. The file is cut between the scenes, as the second one's progress is told.
TEST(SceneTextExport, AVideoCutWhileItIsReadLeavesTheExportThereAsItWas)
{
    struct Case {
        const char *command;
        const char *exported;
    };
    // The text export and the spreadsheet export are put through the same cut.
    for (const Case &c : {Case{"ExporterScenesTexte", "clip_scn.txt"}, Case{"ExporterScenesCalc", "clip.ods"}}) {
        SCOPED_TRACE(c.command);
        TableFixture f;
        ASSERT_FALSE(f.makeDv(QStringLiteral("clip.avi"), kHundredFrames).isEmpty());
        writeTwoScenes(f.path("clip.avi"));
        const QString exported = f.path(c.exported);
        // An earlier export that must come through the failure unchanged.
        ASSERT_TRUE(testsupport::writeWholeFile(exported, "an earlier export"));
        f.open({"clip.avi"});
        const QString video = f.path("clip.avi");
        // The hook replaces the default progress handling, so progress is passed on to the user
        // here. The cut is made when position 1 is reported, before the second scene's frame is
        // read.
        f.engine.onSetProgress = [&](int position) {
            f.user.setProgress(position);
            // Inside frame 40: the second scene begins at frame 50.
            if (position == 1)
                QFile::resize(video, QFileInfo(video).size() * 2 / 5);
        };
        f.select({"clip.avi"});
        // The Yes lets the earlier export be replaced if asked, so only the cut can stop the
        // export.
        f.user.answers = {kAnswerYes};
        const auto before = f.snapshot();
        f.run(QString::fromLatin1(c.command));
        ASSERT_EQ(f.user.errors.size(), 1);
        // Frame 50, where the second scene begins, is the first frame the shortened file no longer
        // gives.
        EXPECT_TRUE(f.user.errors[0].contains(QStringLiteral("\nclip.avi ended at frame 50 of 100 while it was being read.")))
            << f.user.errors[0].toStdString();
        EXPECT_EQ(testsupport::readWholeFile(exported), "an earlier export");
        // Nothing is reported as written.
        EXPECT_TRUE(f.user.written.isEmpty());
        // Nothing but the video changed: no temporary file is left either.
        EXPECT_EQ(names(TableFixture::changed(before, f.snapshot())), "clip.avi");
    }
}

TEST(SceneTextExport, AnExistingExportBesideTheVideoIsAskedAbout)
{
    TableFixture f;
    // Exports are set to go to another folder, yet the earlier export beside the video is asked
    // about. After No, neither folder gets a file.
    f.preferences.saveInSameFolder = false;
    f.preferences.folderWhereToSave = f.dataHome.path() + QStringLiteral("/");
    ASSERT_FALSE(f.makeDv(QStringLiteral("clip.avi"), kHundredFrames).isEmpty());
    writeTwoScenes(f.path("clip.avi"));
    ASSERT_TRUE(testsupport::writeWholeFile(f.path("clip_scn.txt"), "an earlier export"));
    f.open({"clip.avi"});
    f.select({"clip.avi"});
    f.user.answers = {kAnswerNo};
    const auto before = f.snapshot();
    f.run(QStringLiteral("ExporterScenesTexte"));
    EXPECT_EQ(f.user.questions,
              QStringList(QStringLiteral("Do you really want to delete the existing file ") + f.path("clip_scn.txt")));
    EXPECT_TRUE(TableFixture::changed(before, f.snapshot()).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(f.dataHome.filePath("clip_scn.txt")));
}
