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

class SceneEditor : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = new QTemporaryDir;
        video_ = MakeDv(*folder_, QStringLiteral("holiday.avi"),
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

    static TSceneVideo Video(const QString &path = video_)
    {
        TSceneVideo video;
        video.path = path;
        video.frameCount = 80;
        video.context = {true, 25, 720, 576, kDurationUnits};
        video.facts = {path, QStringLiteral("dvsd"), QStringLiteral("720 x 576 (Pal 4x3)"), QStringLiteral("N/A"), 25,
                       kDurationUnits};
        video.style.datecodePattern = QStringLiteral("dd/mm/yyyy hh:nn:ss");
        return video;
    }

    // The scene file as the batch writer makes it: these scenes with these titles.
    static void WriteScn(const std::vector<Range> &ranges, const QStringList &titles = {})
    {
        TwriteScene writer(video_);
        for (size_t i = 0; i < ranges.size(); ++i) {
            TSceneClass scene(ranges[i].first, ranges[i].second);
            if (i < static_cast<size_t>(titles.size()))
                scene.Title = titles[static_cast<qsizetype>(i)];
            writer.WriteScene(scene);
        }
        ASSERT_TRUE(writer.ok());
    }

    static std::vector<Range> Ranges(const TSceneEditor &editor)
    {
        std::vector<Range> ranges;
        for (const TSceneEntry &entry : editor.List())
            ranges.emplace_back(entry.Scene->BeginFrame, entry.Scene->EndFrame);
        return ranges;
    }

    static QStringList Captions(const TSceneEditor &editor)
    {
        QStringList captions;
        for (const TSceneEntry &entry : editor.List())
            captions << entry.Caption;
        return captions;
    }

    static const TSceneClass &Scene(const TSceneEditor &editor, size_t index) { return *editor.List()[index].Scene; }

    static QTemporaryDir *folder_;
    static QString video_;
};

QTemporaryDir *SceneEditor::folder_ = nullptr;
QString SceneEditor::video_;

const std::vector<Range> kFourScenes = {{0, 20}, {20, 40}, {40, 60}, {60, 80}};
const TSceneTitles kStudio = {QStringLiteral("Scene %N: %D"), QStringLiteral("Duration = %U")};

}  // namespace

TEST_F(SceneEditor, LoadsTheSceneFileWithNothingSelected)
{
    WriteScn(kFourScenes, {"Arrival"});
    TSceneEditor editor;
    editor.Load(Video());
    EXPECT_EQ(Ranges(editor), kFourScenes);
    EXPECT_EQ(Captions(editor), QStringList({"Scene 1: Arrival", "Scene 2: ", "Scene 3: ", "Scene 4: "}));
    EXPECT_FALSE(editor.Selected());
    EXPECT_FALSE(editor.Modified());
    EXPECT_EQ(editor.PlayRange(), (TFrameRange{0, 79}));

    EXPECT_FALSE(editor.Select(4));
    ASSERT_TRUE(editor.Select(2));
    EXPECT_EQ(editor.PlayRange(), (TFrameRange{40, 59}));
    EXPECT_TRUE(Scene(editor, 2).InfoLoaded);
    EXPECT_EQ(Scene(editor, 2).DatecodeText, QStringLiteral("06/06/2021 09:00:00"));
    EXPECT_EQ(FrameNumberOf(Scene(editor, 2).Thumbnail), 40);
    EXPECT_FALSE(Scene(editor, 3).InfoLoaded) << "a scene is read when it is shown";
}

TEST_F(SceneEditor, InsertingAtTheFirstFrameOfASceneOrOutsideChangesNothing)
{
    WriteScn(kFourScenes);
    TSceneEditor editor;
    editor.Load(Video());
    for (int64_t frame : {0, 20, 40, 60, 80, 200, -5}) {
        EXPECT_FALSE(editor.InsertAt(frame)) << frame;
        EXPECT_EQ(Ranges(editor), kFourScenes);
        EXPECT_FALSE(editor.Modified());
    }
    ASSERT_TRUE(editor.Select(1));
    editor.ApplyTitles({QStringLiteral("Here"), QString()}, TTitleScope::kSelected);
    ASSERT_TRUE(editor.Modified());
    EXPECT_FALSE(editor.InsertAt(40));
    EXPECT_TRUE(editor.Modified()) << "Modified stays as it was";
    EXPECT_EQ(editor.Selected(), 1u);
}

TEST_F(SceneEditor, InsertingInsideScene2Of4SplitsItAndRenumbersTheTitles)
{
    WriteScn(kFourScenes);
    TSceneEditor editor;
    editor.Load(Video());
    editor.ApplyTitles(kStudio, TTitleScope::kAll);
    ASSERT_TRUE(editor.Save());
    ASSERT_TRUE(editor.Select(1));

    ASSERT_TRUE(editor.InsertAt(30));
    EXPECT_EQ(Ranges(editor), (std::vector<Range>{{0, 20}, {20, 30}, {30, 40}, {40, 60}, {60, 80}}));
    EXPECT_EQ(editor.Selected(), 2u);
    EXPECT_TRUE(editor.Modified());
    EXPECT_EQ(editor.PlayRange(), (TFrameRange{30, 39}));
    EXPECT_EQ(Captions(editor), QStringList({
                                    "Scene 1: Scene 1: 05/06/2021 14:30:00",
                                    "Scene 2: Scene 2: 05/06/2021 15:00:00",
                                    "Scene 3: Scene 3: 05/06/2021 15:00:00 <<",
                                    "Scene 4: Scene 4: 06/06/2021 09:00:00",
                                    "Scene 5: Scene 5: 07/06/2021 10:00:00",
                                }));
    for (size_t i = 0; i < editor.List().size(); ++i)
        EXPECT_EQ(Scene(editor, i).Number, static_cast<int32_t>(i + 1));
    const TSceneClass &added = Scene(editor, 2);
    EXPECT_EQ(added.Subtitle, QStringLiteral("Duration = 10fr"));
    EXPECT_EQ(added.StartText, QStringLiteral("0:00:01:05"));
    EXPECT_EQ(FrameNumberOf(added.Thumbnail), 30);
}

TEST_F(SceneEditor, TheShortenedSceneTextsMatchItsLength)
{
    WriteScn(kFourScenes);
    TSceneEditor editor;
    editor.Load(Video());
    ASSERT_TRUE(editor.Select(1));
    editor.ApplyTitles({QStringLiteral("Take %N"), QStringLiteral("%U")}, TTitleScope::kSelected);
    const TSceneClass &shortened = Scene(editor, 1);
    EXPECT_EQ(shortened.DurationText, QStringLiteral("20fr"));
    EXPECT_EQ(shortened.EndText, QStringLiteral("0:00:01:14"));

    ASSERT_TRUE(editor.InsertAt(33));
    EXPECT_EQ(shortened.EndFrame, 33);
    EXPECT_EQ(shortened.DurationText, QStringLiteral("13fr"));
    EXPECT_EQ(shortened.DurationText, *DurationText(13, 25, kDurationUnits));
    EXPECT_EQ(shortened.StartText, QStringLiteral("0:00:00:20"));
    EXPECT_EQ(shortened.EndText, QStringLiteral("0:00:01:07"));
    EXPECT_EQ(shortened.Subtitle, QStringLiteral("13fr"));
    EXPECT_EQ(Scene(editor, 2).Title, QStringLiteral("Take 3 <<"));
    EXPECT_EQ(Scene(editor, 2).Subtitle, QStringLiteral("7fr"));
}

// Titles read from the file of scenes never shown follow the numbering too.
TEST_F(SceneEditor, TitlesOfScenesNotYetShownFollowTheNumbering)
{
    WriteScn(kFourScenes, {"Scene 1", "Scene 2: Beach", "Scene 3: 06/06/2021 09:00:00", "Scene4"});
    TSceneEditor editor;
    editor.Load(Video());
    ASSERT_TRUE(editor.InsertAt(10));
    EXPECT_EQ(Captions(editor), QStringList({"Scene 1: Scene 1", "Scene 2: Scene 2 <<", "Scene 3: Scene 3: Beach",
                                             "Scene 4: Scene 4: 06/06/2021 09:00:00", "Scene 5: Scene5"}));
}

TEST_F(SceneEditor, DeletingTheFirstSceneOrWithoutSelectionDoesNothing)
{
    WriteScn({{0, 20}, {20, 40}, {40, 80}});
    TSceneEditor editor;
    editor.Load(Video());
    EXPECT_FALSE(editor.DeleteSelected());
    ASSERT_TRUE(editor.Select(0));
    EXPECT_FALSE(editor.DeleteSelected());
    EXPECT_EQ(Ranges(editor), (std::vector<Range>{{0, 20}, {20, 40}, {40, 80}}));
    EXPECT_FALSE(editor.Modified());
    EXPECT_EQ(editor.Selected(), 0u);
}

TEST_F(SceneEditor, DeletingScene3Of3MergesItIntoScene2AndSelectsIt)
{
    WriteScn({{0, 20}, {20, 40}, {40, 80}});
    TSceneEditor editor;
    editor.Load(Video());
    editor.ApplyTitles(kStudio, TTitleScope::kAll);
    ASSERT_TRUE(editor.Select(2));
    ASSERT_TRUE(editor.DeleteSelected());
    EXPECT_EQ(Ranges(editor), (std::vector<Range>{{0, 20}, {20, 80}}));
    EXPECT_EQ(editor.Selected(), 1u);
    EXPECT_EQ(editor.PlayRange(), (TFrameRange{20, 79}));
    EXPECT_TRUE(editor.Modified());
    const TSceneClass &merged = Scene(editor, 1);
    EXPECT_EQ(merged.DurationText, QStringLiteral("2s 10fr"));
    EXPECT_EQ(merged.EndText, QStringLiteral("0:00:03:04"));
    EXPECT_EQ(merged.Title, QStringLiteral("Scene 2: 05/06/2021 15:00:00"));
    EXPECT_EQ(merged.Subtitle, QStringLiteral("Duration = 2s 10fr"));
}

// The entry that stands for the damage of a scene file has no frame: merging it
// takes nothing from the scene before it.
TEST_F(SceneEditor, DeletingTheErrorEntryKeepsTheSceneBeforeIt)
{
    WriteScn(kFourScenes);
    const QString scn = ScnFilePath(video_);
    const QByteArray whole = testsupport::ReadWholeFile(scn);
    ASSERT_TRUE(testsupport::WriteWholeFile(scn, whole.left(whole.size() - 10)));
    TSceneEditor editor;
    editor.Load(Video());
    ASSERT_EQ(editor.List().size(), 4u);
    EXPECT_EQ(editor.List()[3].Caption, QStringLiteral("1: Error in the scn file"));
    ASSERT_TRUE(editor.Select(3));
    ASSERT_TRUE(editor.DeleteSelected());
    EXPECT_EQ(Ranges(editor), (std::vector<Range>{{0, 20}, {20, 40}, {40, 60}}));
}

TEST_F(SceneEditor, ChoosingThePictureTakesTheFrameWithinTheScene)
{
    WriteScn(kFourScenes);
    TSceneEditor editor;
    editor.Load(Video());
    EXPECT_FALSE(editor.ChoosePicture(27)) << "no scene selected";
    ASSERT_TRUE(editor.Select(1));
    for (int64_t outside : {19, 40, 70})
        EXPECT_FALSE(editor.ChoosePicture(outside)) << outside;
    EXPECT_FALSE(editor.Modified());
    ASSERT_TRUE(editor.ChoosePicture(27));
    EXPECT_EQ(Scene(editor, 1).ThumbOffset, 7);
    EXPECT_EQ(FrameNumberOf(Scene(editor, 1).Thumbnail), 27);
    EXPECT_TRUE(editor.Modified());

    ASSERT_TRUE(editor.Save());
    editor.Reload();
    ASSERT_TRUE(editor.Select(1));
    EXPECT_EQ(Scene(editor, 1).ThumbOffset, 7);
    EXPECT_EQ(FrameNumberOf(Scene(editor, 1).Thumbnail), 27);
}

TEST_F(SceneEditor, TheTitleEditorShowsTheTemplatesOfTheScene)
{
    WriteScn(kFourScenes);
    TSceneEditor editor;
    editor.Load(Video());
    ASSERT_TRUE(editor.Select(3));
    const TSceneTitles templates = {QStringLiteral("%F - %N"), QStringLiteral("%D")};
    const TSceneTitles preview = editor.Preview(templates);
    EXPECT_EQ(preview.Title, QStringLiteral("holiday - 4"));
    EXPECT_EQ(preview.Subtitle, QStringLiteral("07/06/2021 10:00:00"));
    EXPECT_FALSE(editor.Modified()) << "a preview changes nothing";
    editor.ApplyTitles(templates, TTitleScope::kSelected);
    EXPECT_EQ(Scene(editor, 3).Title, QStringLiteral("holiday - 4"));
    EXPECT_EQ(editor.List()[3].Caption, QStringLiteral("Scene 4: holiday - 4"));
    const TSceneTitles back = editor.CurrentTemplates();
    EXPECT_EQ(back.Title, templates.Title);
    EXPECT_EQ(back.Subtitle, templates.Subtitle);

    // A title and a subtitle fit in the scene file's field together.
    editor.ApplyTitles({QString(200, u'a'), QString(200, u'b')}, TTitleScope::kSelected);
    EXPECT_EQ(Scene(editor, 3).Title.size() + Scene(editor, 3).Subtitle.size(), kMaxScnStringChars - 2);
}

TEST_F(SceneEditor, SavingWritesTheFileTheBatchWriterWrites)
{
    WriteScn(kFourScenes);
    TSceneEditor editor;
    editor.Load(Video());
    ASSERT_TRUE(editor.Select(1));
    ASSERT_TRUE(editor.InsertAt(25));
    ASSERT_TRUE(editor.ChoosePicture(31));
    editor.ApplyTitles(kStudio, TTitleScope::kAll);
    ASSERT_TRUE(editor.Select(4));
    ASSERT_TRUE(editor.DeleteSelected());
    QString error;
    ASSERT_TRUE(editor.Save(&error)) << error.toStdString();
    EXPECT_FALSE(editor.Modified());
    const QByteArray saved = testsupport::ReadWholeFile(ScnFilePath(video_));

    {
        TwriteScene writer(video_);
        for (const TSceneEntry &entry : editor.List())
            writer.WriteScene(*entry.Scene);
    }
    EXPECT_EQ(testsupport::ReadWholeFile(ScnFilePath(video_)), saved);

    TSceneList read;
    EXPECT_TRUE(ReadScnFile(ScnFilePath(video_), read));
    ASSERT_EQ(read.size(), editor.List().size());
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].Caption, editor.List()[i].Caption);
        EXPECT_EQ(read[i].Scene->Subtitle, Scene(editor, i).Subtitle);
        EXPECT_EQ(read[i].Scene->ThumbOffset, Scene(editor, i).ThumbOffset);
        EXPECT_EQ(read[i].Scene->BeginFrame, Scene(editor, i).BeginFrame);
        EXPECT_EQ(read[i].Scene->EndFrame, Scene(editor, i).EndFrame);
    }
}

TEST_F(SceneEditor, ASaveThatFailsSaysWhyAndKeepsTheChanges)
{
    QTemporaryDir dir;
    const QString gone = dir.filePath(QStringLiteral("gone/holiday.avi"));
    TSceneEditor editor;
    editor.Load(Video(gone));
    ASSERT_TRUE(editor.Select(0));
    editor.ApplyTitles({QStringLiteral("Title"), QString()}, TTitleScope::kSelected);
    QString error;
    EXPECT_FALSE(editor.Save(&error));
    EXPECT_TRUE(error.contains(ScnFilePath(gone))) << error.toStdString();
    EXPECT_TRUE(editor.Modified());
}

TEST_F(SceneEditor, ReloadingDropsTheChanges)
{
    WriteScn(kFourScenes, {"One", "Two"});
    TSceneEditor editor;
    editor.Load(Video());
    ASSERT_TRUE(editor.Select(2));
    ASSERT_TRUE(editor.DeleteSelected());
    ASSERT_TRUE(editor.InsertAt(5));
    editor.Reload();
    EXPECT_EQ(Ranges(editor), kFourScenes);
    EXPECT_EQ(Captions(editor), QStringList({"Scene 1: One", "Scene 2: Two", "Scene 3: ", "Scene 4: "}));
    EXPECT_FALSE(editor.Modified());
    EXPECT_FALSE(editor.Selected());
}

// While an export reads the list on its worker nothing changes it, and another
// video waits until the list is given back.
TEST_F(SceneEditor, ALentListStaysAsItIsUntilGivenBack)
{
    WriteScn(kFourScenes);
    QTemporaryDir dir;
    const QString other = dir.filePath(QStringLiteral("other.avi"));
    TSceneEditor editor;
    editor.Load(Video());
    ASSERT_TRUE(editor.Select(1));
    EXPECT_EQ(editor.Lend(other), nullptr);
    TSceneList *lent = editor.Lend(video_);
    ASSERT_EQ(lent, &editor.List());
    EXPECT_FALSE(editor.InsertAt(30));
    EXPECT_FALSE(editor.DeleteSelected());
    EXPECT_FALSE(editor.ChoosePicture(25));
    EXPECT_FALSE(editor.Select(2));
    editor.Load(Video(other));
    EXPECT_EQ(editor.Video().path, video_);
    EXPECT_EQ(Ranges(editor), kFourScenes);

    editor.GiveBack();
    EXPECT_EQ(editor.Video().path, other);
    ASSERT_EQ(editor.List().size(), 1u);
    EXPECT_EQ(editor.List()[0].Caption, QStringLiteral("1: Unique Scene"));
}
