// The scene editor on a generated video of four recordings of 20 frames each
// (frames 0, 20, 40 and 60 begin a new datecode), with its scene file written as
// the batch commands write it.
#include "scenes/durationtext.h"
#include "scenes/editor/sceneeditor.h"
#include "scenes/scnfile.h"
#include "support/testsupport.h"

#include "scenevideos.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Range = std::pair<int32_t, int32_t>;

// Builds one generated DV video for the whole suite. Each test then writes its own scene file
// beside it with writeScn, loads a SceneEditor on it, and checks the list through the helpers
// below.
class SceneEditorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The folder is made on the heap so it outlives each single test; it is removed, with the
        // video, in TearDownTestSuite.
        folder_ = new QTemporaryDir;
        video_ = makeDv(*folder_, QStringLiteral("holiday.avi"),
                        {"--type", "2", "--system", "pal", "--audio", "none",
                         "--recording", "2021-06-05 14:30:00,00:10:00:00,20",
                         "--recording", "2021-06-05 15:00:00,00:20:00:00,20",
                         "--recording", "2021-06-06 09:00:00,00:30:00:00,20",
                         "--recording", "2021-06-07 10:00:00,00:40:00:00,20"});
    }
    static void TearDownTestSuite()
    {
        delete folder_;
        folder_ = nullptr;
    }

    // Describes the video without probing it: 80 frames (the four recordings of 20) at 25 fps and
    // 720 by 576. The pattern turns datecodes into texts such as "06/06/2021 09:00:00". Another
    // path gives the same description for a file that need not exist.
    static SceneVideo video(const QString &path = video_)
    {
        SceneVideo video;
        video.path = path;
        video.frameCount = 80;
        video.context = {true, 25, 720, 576, kDurationUnits};
        video.facts = {path, QStringLiteral("dvsd"), QStringLiteral("720 x 576 (Pal 4x3)"), QStringLiteral("N/A"), 25,
                       kDurationUnits};
        video.style.datecodePattern = QStringLiteral("dd/mm/yyyy hh:nn:ss");
        return video;
    }

    // The scene file as the batch writer makes it: these scenes with these titles.
    static void writeScn(const std::vector<Range> &ranges, const QStringList &titles = {})
    {
        ScnWriter writer(video_);
        for (size_t i = 0; i < ranges.size(); ++i) {
            // Built without a context, each scene starts with no thumbnail and no duration text.
            Scene scene(ranges[i].first, ranges[i].second);
            // A title list shorter than the ranges leaves the remaining scenes untitled.
            if (i < static_cast<size_t>(titles.size()))
                scene.title = titles[static_cast<qsizetype>(i)];
            writer.writeScene(scene);
        }
        ASSERT_TRUE(writer.ok());
    }

    static std::vector<Range> ranges(const SceneEditor &editor)
    {
        std::vector<Range> ranges;
        for (const SceneEntry &entry : editor.list())
            ranges.emplace_back(entry.scene->beginFrame, entry.scene->endFrame);
        return ranges;
    }

    // For scene entries a caption is "Scene ", the number, ": " and the title.
    static QStringList captions(const SceneEditor &editor)
    {
        QStringList captions;
        for (const SceneEntry &entry : editor.list())
            captions << entry.caption;
        return captions;
    }

    // Gives a reference to the scene the entry points to, so it still shows the same scene after
    // an insert changes its end, as the shortened-scene test relies on.
    static const Scene &scene(const SceneEditor &editor, size_t index) { return *editor.list()[index].scene; }

    static QTemporaryDir *folder_;
    static QString video_;
};

QTemporaryDir *SceneEditorTest::folder_ = nullptr;
QString SceneEditorTest::video_;

// Half-open ranges, one scene per recording; 80 is one past the last frame.
const std::vector<Range> kFourScenes = {{0, 20}, {20, 40}, {40, 60}, {60, 80}};
// %N is replaced by the scene number, %D by its datecode text and %U by its duration text, as the
// captions below show.
const SceneTitles kStudio = {QStringLiteral("Scene %N: %D"), QStringLiteral("Duration = %U")};

}  // namespace

TEST_F(SceneEditorTest, LoadsTheSceneFileWithNothingSelected)
{
    writeScn(kFourScenes, {"Arrival"});
    SceneEditor editor;
    editor.load(video());
    EXPECT_EQ(ranges(editor), kFourScenes);
    // Untitled scenes end in the space after the colon.
    EXPECT_EQ(captions(editor), QStringList({"Scene 1: Arrival", "Scene 2: ", "Scene 3: ", "Scene 4: "}));
    EXPECT_FALSE(editor.selected());
    EXPECT_FALSE(editor.modified());
    // The play range is inclusive. With nothing selected it covers frames 0 to 79, and a selected
    // scene [40, 60) plays 40 to 59.
    EXPECT_EQ(editor.playRange(), (FrameRange{0, 79}));

    // Only indexes 0 to 3 exist.
    EXPECT_FALSE(editor.select(4));
    ASSERT_TRUE(editor.select(2));
    EXPECT_EQ(editor.playRange(), (FrameRange{40, 59}));
    // Selecting a scene reads its texts and picture from the video. Frame 40 starts the third
    // recording, dated 6 June 2021 at 9:00, and with thumbOffset 0 the picture is frame 40.
    EXPECT_TRUE(scene(editor, 2).infoLoaded);
    EXPECT_EQ(scene(editor, 2).datecodeText, QStringLiteral("06/06/2021 09:00:00"));
    EXPECT_EQ(frameNumberOf(scene(editor, 2).thumbnail), 40);
    EXPECT_FALSE(scene(editor, 3).infoLoaded) << "a scene is read when it is shown";
}

TEST_F(SceneEditorTest, InsertingAtTheFirstFrameOfASceneOrOutsideChangesNothing)
{
    writeScn(kFourScenes);
    SceneEditor editor;
    editor.load(video());
    // A cut can go only strictly inside a scene. Frames that already begin scenes, 80 just past
    // the end, and frames far out or negative are all refused.
    for (int64_t frame : {0, 20, 40, 60, 80, 200, -5}) {
        EXPECT_FALSE(editor.insertAt(frame)) << frame;
        EXPECT_EQ(ranges(editor), kFourScenes);
        EXPECT_FALSE(editor.modified());
    }
    ASSERT_TRUE(editor.select(1));
    editor.applyTitles({QStringLiteral("Here"), QString()}, TitleScope::kSelected);
    ASSERT_TRUE(editor.modified());
    // Frame 40 already begins a scene. The refusal leaves the modified flag and the selection as
    // they were.
    EXPECT_FALSE(editor.insertAt(40));
    EXPECT_TRUE(editor.modified()) << "Modified stays as it was";
    EXPECT_EQ(editor.selected(), 1u);
}

TEST_F(SceneEditorTest, InsertingInsideScene2Of4SplitsItAndRenumbersTheTitles)
{
    writeScn(kFourScenes);
    SceneEditor editor;
    editor.load(video());
    editor.applyTitles(kStudio, TitleScope::kAll);
    // Saved first, so the modified flag is clear before the insert.
    ASSERT_TRUE(editor.save());
    ASSERT_TRUE(editor.select(1));

    // Frame 30 lies in scene [20, 40). That scene now ends at 30, and a new scene [30, 40) follows
    // it, becomes the selection at index 2, and plays 30 to 39.
    ASSERT_TRUE(editor.insertAt(30));
    EXPECT_EQ(ranges(editor), (std::vector<Range>{{0, 20}, {20, 30}, {30, 40}, {40, 60}, {60, 80}}));
    EXPECT_EQ(editor.selected(), 2u);
    EXPECT_TRUE(editor.modified());
    EXPECT_EQ(editor.playRange(), (FrameRange{30, 39}));
    // The new scene takes the title of the scene it was cut from, with its own number inside and a
    // " <<" mark. The scenes after it move from 3 and 4 to 4 and 5, both in their titles and in
    // their number field.
    EXPECT_EQ(captions(editor), QStringList({
                                    "Scene 1: Scene 1: 05/06/2021 14:30:00",
                                    "Scene 2: Scene 2: 05/06/2021 15:00:00",
                                    "Scene 3: Scene 3: 05/06/2021 15:00:00 <<",
                                    "Scene 4: Scene 4: 06/06/2021 09:00:00",
                                    "Scene 5: Scene 5: 07/06/2021 10:00:00",
                                }));
    for (size_t i = 0; i < editor.list().size(); ++i)
        EXPECT_EQ(scene(editor, i).number, static_cast<int32_t>(i + 1));
    const Scene &added = scene(editor, 2);
    // The new scene's texts are its own: 10 frames give "10fr", and frame 30 at 25 fps starts at 1
    // s and 5 frames.
    EXPECT_EQ(added.subtitle, QStringLiteral("Duration = 10fr"));
    EXPECT_EQ(added.startText, QStringLiteral("0:00:01:05"));
    EXPECT_EQ(frameNumberOf(added.thumbnail), 30);
}

TEST_F(SceneEditorTest, TheShortenedSceneTextsMatchItsLength)
{
    writeScn(kFourScenes);
    SceneEditor editor;
    editor.load(video());
    ASSERT_TRUE(editor.select(1));
    editor.applyTitles({QStringLiteral("Take %N"), QStringLiteral("%U")}, TitleScope::kSelected);
    const Scene &shortened = scene(editor, 1);
    // 20 frames; the last frame, 39, is 1 s and 14 frames in.
    EXPECT_EQ(shortened.durationText, QStringLiteral("20fr"));
    EXPECT_EQ(shortened.endText, QStringLiteral("0:00:01:14"));

    ASSERT_TRUE(editor.insertAt(33));
    // The reference taken before the insert still shows the scene, now [20, 33). It holds 13
    // frames; start frame 20 is 0 s 20 frames, last frame 32 is 1 s 7 frames, and its %U subtitle
    // follows the new length.
    EXPECT_EQ(shortened.endFrame, 33);
    EXPECT_EQ(shortened.durationText, QStringLiteral("13fr"));
    EXPECT_EQ(shortened.durationText, *durationText(13, 25, kDurationUnits));
    EXPECT_EQ(shortened.startText, QStringLiteral("0:00:00:20"));
    EXPECT_EQ(shortened.endText, QStringLiteral("0:00:01:07"));
    EXPECT_EQ(shortened.subtitle, QStringLiteral("13fr"));
    // The new scene [33, 40) renders "Take %N" as number 3 with the mark, and shows 7 frames in
    // its subtitle.
    EXPECT_EQ(scene(editor, 2).title, QStringLiteral("Take 3 <<"));
    EXPECT_EQ(scene(editor, 2).subtitle, QStringLiteral("7fr"));
}

// Titles read from the file of scenes never shown follow the numbering too.
TEST_F(SceneEditorTest, TitlesOfScenesNotYetShownFollowTheNumbering)
{
    writeScn(kFourScenes, {"Scene 1", "Scene 2: Beach", "Scene 3: 06/06/2021 09:00:00", "Scene4"});
    SceneEditor editor;
    editor.load(video());
    ASSERT_TRUE(editor.insertAt(10));
    // Titles read from the file have no templates, yet the number after "Scene" is still changed,
    // with or without a space before it or a colon after it. The new scene copies "Scene 1" as
    // "Scene 2 <<", and "Scene4" becomes "Scene5".
    EXPECT_EQ(captions(editor), QStringList({"Scene 1: Scene 1", "Scene 2: Scene 2 <<", "Scene 3: Scene 3: Beach",
                                             "Scene 4: Scene 4: 06/06/2021 09:00:00", "Scene 5: Scene5"}));
}

TEST_F(SceneEditorTest, DeletingTheFirstSceneOrWithoutSelectionDoesNothing)
{
    writeScn({{0, 20}, {20, 40}, {40, 80}});
    SceneEditor editor;
    editor.load(video());
    // Nothing is selected after loading, so there is nothing to delete. Scene 0 has no scene
    // before it to take its frames.
    EXPECT_FALSE(editor.deleteSelected());
    ASSERT_TRUE(editor.select(0));
    EXPECT_FALSE(editor.deleteSelected());
    EXPECT_EQ(ranges(editor), (std::vector<Range>{{0, 20}, {20, 40}, {40, 80}}));
    EXPECT_FALSE(editor.modified());
    EXPECT_EQ(editor.selected(), 0u);
}

TEST_F(SceneEditorTest, DeletingScene3Of3MergesItIntoScene2AndSelectsIt)
{
    writeScn({{0, 20}, {20, 40}, {40, 80}});
    SceneEditor editor;
    editor.load(video());
    editor.applyTitles(kStudio, TitleScope::kAll);
    ASSERT_TRUE(editor.select(2));
    // The deleted scene [40, 80) is merged into [20, 40), giving [20, 80), which becomes the
    // selection.
    ASSERT_TRUE(editor.deleteSelected());
    EXPECT_EQ(ranges(editor), (std::vector<Range>{{0, 20}, {20, 80}}));
    EXPECT_EQ(editor.selected(), 1u);
    EXPECT_EQ(editor.playRange(), (FrameRange{20, 79}));
    EXPECT_TRUE(editor.modified());
    const Scene &merged = scene(editor, 1);
    // 60 frames are 2 s 10 frames, and the last frame, 79, is 3 s 4 frames in. The title keeps the
    // datecode of frame 20, while the %U subtitle is made again for the new length.
    EXPECT_EQ(merged.durationText, QStringLiteral("2s 10fr"));
    EXPECT_EQ(merged.endText, QStringLiteral("0:00:03:04"));
    EXPECT_EQ(merged.title, QStringLiteral("Scene 2: 05/06/2021 15:00:00"));
    EXPECT_EQ(merged.subtitle, QStringLiteral("Duration = 2s 10fr"));
}

// The entry that stands for the damage of a scene file has no frame: merging it
// takes nothing from the scene before it.
TEST_F(SceneEditorTest, DeletingTheErrorEntryKeepsTheSceneBeforeIt)
{
    writeScn(kFourScenes);
    const QString scn = scnFilePath(video_);
    const QByteArray whole = testsupport::readWholeFile(scn);
    // Dropping the last 10 bytes damages the file: the reader keeps three scenes and puts an error
    // entry in place of the fourth.
    ASSERT_TRUE(testsupport::writeWholeFile(scn, whole.left(whole.size() - 10)));
    SceneEditor editor;
    editor.load(video());
    ASSERT_EQ(editor.list().size(), 4u);
    EXPECT_EQ(editor.list()[3].caption, QStringLiteral("1: Error in the scn file"));
    ASSERT_TRUE(editor.select(3));
    // Merging the error entry leaves scene [40, 60) still ending at 60.
    ASSERT_TRUE(editor.deleteSelected());
    EXPECT_EQ(ranges(editor), (std::vector<Range>{{0, 20}, {20, 40}, {40, 60}}));
}

TEST_F(SceneEditorTest, ChoosingThePictureTakesTheFrameWithinTheScene)
{
    writeScn(kFourScenes);
    SceneEditor editor;
    editor.load(video());
    // With no selection every frame is refused.
    EXPECT_FALSE(editor.choosePicture(27)) << "no scene selected";
    ASSERT_TRUE(editor.select(1));
    // The frame must lie in the selected scene [20, 40): 19 and 40 are just outside it, and 70 is
    // in another scene.
    for (int64_t outside : {19, 40, 70})
        EXPECT_FALSE(editor.choosePicture(outside)) << outside;
    EXPECT_FALSE(editor.modified());
    ASSERT_TRUE(editor.choosePicture(27));
    // The offset counts from the scene's first frame: 27 - 20 = 7.
    EXPECT_EQ(scene(editor, 1).thumbOffset, 7);
    EXPECT_EQ(frameNumberOf(scene(editor, 1).thumbnail), 27);
    EXPECT_TRUE(editor.modified());

    ASSERT_TRUE(editor.save());
    // Reloading reads the saved file and clears the selection, so the scene is selected again to
    // read its picture.
    editor.reload();
    ASSERT_TRUE(editor.select(1));
    EXPECT_EQ(scene(editor, 1).thumbOffset, 7);
    EXPECT_EQ(frameNumberOf(scene(editor, 1).thumbnail), 27);
}

TEST_F(SceneEditorTest, TheTitleEditorShowsTheTemplatesOfTheScene)
{
    writeScn(kFourScenes);
    SceneEditor editor;
    editor.load(video());
    ASSERT_TRUE(editor.select(3));
    const SceneTitles templates = {QStringLiteral("%F - %N"), QStringLiteral("%D")};
    const SceneTitles preview = editor.preview(templates);
    // %F is the video's file name without its extension, and %D is the datecode of frame 60, where
    // the fourth recording starts.
    EXPECT_EQ(preview.title, QStringLiteral("holiday - 4"));
    EXPECT_EQ(preview.subtitle, QStringLiteral("07/06/2021 10:00:00"));
    EXPECT_FALSE(editor.modified()) << "a preview changes nothing";
    editor.applyTitles(templates, TitleScope::kSelected);
    EXPECT_EQ(scene(editor, 3).title, QStringLiteral("holiday - 4"));
    EXPECT_EQ(editor.list()[3].caption, QStringLiteral("Scene 4: holiday - 4"));
    // currentTemplates gives back the templates last applied to the selected scene, not the texts
    // made from them.
    const SceneTitles back = editor.currentTemplates();
    EXPECT_EQ(back.title, templates.title);
    EXPECT_EQ(back.subtitle, templates.subtitle);

    // A title and a subtitle fit in the scene file's field together.
    editor.applyTitles({QString(200, u'a'), QString(200, u'b')}, TitleScope::kSelected);
    // The 400 characters are cut until both fit, two characters under kMaxScnStringChars.
    EXPECT_EQ(scene(editor, 3).title.size() + scene(editor, 3).subtitle.size(), kMaxScnStringChars - 2);
}

TEST_F(SceneEditorTest, SavingWritesTheFileTheBatchWriterWrites)
{
    writeScn(kFourScenes);
    SceneEditor editor;
    editor.load(video());
    ASSERT_TRUE(editor.select(1));
    ASSERT_TRUE(editor.insertAt(25));
    ASSERT_TRUE(editor.choosePicture(31));
    editor.applyTitles(kStudio, TitleScope::kAll);
    ASSERT_TRUE(editor.select(4));
    ASSERT_TRUE(editor.deleteSelected());
    // The list now holds [0, 20), [20, 25), [25, 40) with its picture at offset 6, and [40, 80),
    // since the selected [60, 80) was merged into [40, 60).
    QString error;
    ASSERT_TRUE(editor.save(&error)) << error.toStdString();
    EXPECT_FALSE(editor.modified());
    const QByteArray saved = testsupport::readWholeFile(scnFilePath(video_));

    {
        // The batch writer, given the same scenes in order, must produce the very same bytes; its
        // block ends before the file is read.
        ScnWriter writer(video_);
        for (const SceneEntry &entry : editor.list())
            writer.writeScene(*entry.scene);
    }
    EXPECT_EQ(testsupport::readWholeFile(scnFilePath(video_)), saved);

    SceneList read;
    // The saved file reads back without error and gives the editor's captions, subtitles, picture
    // offsets and ranges.
    EXPECT_TRUE(readScnFile(scnFilePath(video_), read));
    ASSERT_EQ(read.size(), editor.list().size());
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].caption, editor.list()[i].caption);
        EXPECT_EQ(read[i].scene->subtitle, scene(editor, i).subtitle);
        EXPECT_EQ(read[i].scene->thumbOffset, scene(editor, i).thumbOffset);
        EXPECT_EQ(read[i].scene->beginFrame, scene(editor, i).beginFrame);
        EXPECT_EQ(read[i].scene->endFrame, scene(editor, i).endFrame);
    }
}

TEST_F(SceneEditorTest, ASaveThatFailsSaysWhyAndKeepsTheChanges)
{
    QTemporaryDir dir;
    // The folder "gone" does not exist, so the scene file cannot be written there.
    const QString gone = dir.filePath(QStringLiteral("gone/holiday.avi"));
    SceneEditor editor;
    editor.load(video(gone));
    // A video with no scene file gives one scene, so index 0 exists.
    ASSERT_TRUE(editor.select(0));
    editor.applyTitles({QStringLiteral("Title"), QString()}, TitleScope::kSelected);
    QString error;
    EXPECT_FALSE(editor.save(&error));
    // The error names the scene file path, and the change stays pending.
    EXPECT_TRUE(error.contains(scnFilePath(gone))) << error.toStdString();
    EXPECT_TRUE(editor.modified());
}

TEST_F(SceneEditorTest, ReloadingDropsTheChanges)
{
    writeScn(kFourScenes, {"One", "Two"});
    SceneEditor editor;
    editor.load(video());
    ASSERT_TRUE(editor.select(2));
    ASSERT_TRUE(editor.deleteSelected());
    ASSERT_TRUE(editor.insertAt(5));
    // Reload reads the file again, dropping the deletion, the insert and the selection.
    editor.reload();
    EXPECT_EQ(ranges(editor), kFourScenes);
    EXPECT_EQ(captions(editor), QStringList({"Scene 1: One", "Scene 2: Two", "Scene 3: ", "Scene 4: "}));
    EXPECT_FALSE(editor.modified());
    EXPECT_FALSE(editor.selected());
}

// While an export reads the list on its worker nothing changes it, and another
// video waits until the list is given back.
TEST_F(SceneEditorTest, ALentListStaysAsItIsUntilGivenBack)
{
    writeScn(kFourScenes);
    QTemporaryDir dir;
    const QString other = dir.filePath(QStringLiteral("other.avi"));
    SceneEditor editor;
    editor.load(video());
    ASSERT_TRUE(editor.select(1));
    // Lending is refused for any path but the loaded video; for that video the editor hands out
    // its own list.
    EXPECT_EQ(editor.lend(other), nullptr);
    SceneList *lent = editor.lend(video_);
    ASSERT_EQ(lent, &editor.list());
    // While the list is lent, edits and selection changes all return false.
    EXPECT_FALSE(editor.insertAt(30));
    EXPECT_FALSE(editor.deleteSelected());
    EXPECT_FALSE(editor.choosePicture(25));
    EXPECT_FALSE(editor.select(2));
    // Loading another video is held back: the path and the list stay as they were.
    editor.load(video(other));
    EXPECT_EQ(editor.video().path, video_);
    EXPECT_EQ(ranges(editor), kFourScenes);

    // Giving the list back carries out the held load. other.avi has no scene file, so its list is
    // one unique scene.
    editor.giveBack();
    EXPECT_EQ(editor.video().path, other);
    ASSERT_EQ(editor.list().size(), 1u);
    EXPECT_EQ(editor.list()[0].caption, QStringLiteral("1: Unique Scene"));
}
