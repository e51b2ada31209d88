// The four office exports as commands: where each writes, what it asks and says,
// the scenes it takes (the scene file, or the scene editor's list), its progress
// and abort, and the document it shows when done, judged by LibreOffice.
#include "commands/work/scenecommands.h"
#include "scenes/scnfile.h"
#include "commands/table/tablefixture.h"

#include "base/textformat.h"
#include "support/officejudge.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <vector>

namespace {

// One recording: a start date, a start timecode, and 100 frames. These give the datecode and
// timecode columns that the sheets are checked for below.
const DvOptions kHundredFrames = {
    .plan = {QStringLiteral("--recording"), QStringLiteral("2021-06-05 14:30:00,00:10:00:00,100")}};

// The pictures field says whether the document carries a picture for each scene; only the Word and
// Writer exports do.
struct Row {
    const char *command;
    const char *extension;
    const char *target;  // as the messages name it
    bool pictures;
};

const Row kRows[] = {
    {"ExporterScenesExcel", ".xlsx", "Excel", false},
    {"ExporterScenesWord", ".docx", "Word", true},
    {"ExporterScenesCalc", ".ods", "OOo.Calc", false},
    {"ExporterScenesWriter", ".odt", "OOo.Writer", true},
};

QString command(const Row &row)
{
    return QString::fromLatin1(row.command);
}

QString extension(const Row &row)
{
    return QString::fromLatin1(row.extension);
}

// A scene's end frame is not part of it. At 25 frames a second, Scene(0, 50) runs from 0:00:00:00
// to 0:00:01:24, a duration of 02.00, and Scene(50, 100) starts at 0:00:02:00. Only the first
// scene gets a title and subtitle.
void writeTwoScenes(const QString &videoPath)
{
    ScnWriter writer(videoPath);
    Scene first(0, 50);
    first.title = QStringLiteral("Arrival");
    first.subtitle = QStringLiteral("at the beach");
    writer.writeScene(first);
    writer.writeScene(Scene(50, 100));
}

// A clip with two scenes in its scene file and one without; each scene's dates and
// picture come from the clip's frames.
struct ExportFixture {
    // The display format for datecodes is what makes the sheets show "05/06/2021 14:30:00".
    ExportFixture()
    {
        EXPECT_FALSE(f.makeDv(QStringLiteral("clip.avi"), kHundredFrames).isEmpty());
        writeTwoScenes(f.path(QStringLiteral("clip.avi")));
        EXPECT_FALSE(f.makeDv(QStringLiteral("other.avi")).isEmpty());
        f.open({"clip.avi", "other.avi"});
        f.preferences.formatDisplayDatecode = QStringLiteral("dd/mm/yyyy hh:nn:ss");
        // Documents that the exports would show are recorded in opened, so each test can check
        // which path was shown and when none was.
        f.context.openDocument = [this](const QString &path) { opened << path; };
    }

    TableFixture f;
    QStringList opened;
};

// Counts the entries of the officeCheck "pictures" answer for the document.
int pictureCount(const QString &document)
{
    return static_cast<int>(testsupport::officeCheck(QStringLiteral("pictures"), document).array().size());
}

}  // namespace

TEST(OfficeExports, EachWritesItsDocumentBesideTheVideoAndShowsIt)
{
    ExportFixture x;
    TableFixture &f = x.f;
    // Each row starts from a fresh user record and opened list, so the checks see only that
    // export.
    for (const Row &row : kRows) {
        SCOPED_TRACE(row.command);
        f.user = {};
        x.opened.clear();
        f.select({"clip.avi", "other.avi"});
        // The snapshots before and after the run show that exactly one file appears. other.avi is
        // selected too, but it has no scene file.
        const auto before = f.snapshot();
        f.run(command(row));
        const QString document = QStringLiteral("clip") + extension(row);
        EXPECT_EQ(names(TableFixture::changed(before, f.snapshot())), document.toStdString())
            << "other.avi has no scene file";
        EXPECT_TRUE(f.user.questions.isEmpty());
        EXPECT_TRUE(f.user.errors.isEmpty()) << names(f.user.errors);
        EXPECT_EQ(f.user.statuses, QStringList(QStringLiteral("Exporting the scenes of clip.avi to ") +
                                               QString::fromLatin1(row.target)));
        // The progress maximum is the number of scenes: 2 here.
        EXPECT_EQ(f.user.progressMax, 2);
        // One step per scene, the last at the end of the export.
        EXPECT_EQ(f.user.progress, std::vector<int>({0, 1, 2}));
        EXPECT_EQ(x.opened, QStringList(f.path(document)));
        EXPECT_EQ(pictureCount(f.path(document)), row.pictures ? 2 : 0);
        // Only the .xlsx and .docx packages, whose extensions end in "x", get the OOXML check.
        if (extension(row).endsWith(u'x')) {
            EXPECT_EQ(testsupport::ooxmlProblems(f.path(document)), QString());
        }
    }

    // The checks that follow need LibreOffice to convert the four documents to CSV and text.
    REQUIRE_LIBREOFFICE();
    testsupport::OfficeJudge judge;
    const QStringList sheets = judge.convertEach({f.path("clip.xlsx"), f.path("clip.ods")},
                                                 QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1"));
    for (const QString &csv : sheets) {
        SCOPED_TRACE(qPrintable(csv));
        const QList<QStringList> rows = testsupport::readCsv(csv);
        // QList::value returns an empty list past the end, so a sheet with fewer rows fails the
        // comparison rather than reading out of range. Row 7 holds scene 1: its number, begin,
        // end, duration, datecode, timecode, title and subtitle.
        EXPECT_EQ(rows.value(7).mid(1, 8), QStringList({"1", "0:00:00:00", "0:00:01:24", "02.00", "05/06/2021 14:30:00",
                                                        "00.10.00.00", "Arrival", "at the beach"}));
        EXPECT_EQ(rows.value(8).mid(1, 3), QStringList({"2", "0:00:02:00", "0:00:03:24"}));
    }
    // Both word-processing documents, converted to text, must name the video, both scene headings,
    // the second scene's range and the first title.
    for (const QString &text : judge.convertEach({f.path("clip.docx"), f.path("clip.odt")},
                                                     QStringLiteral("txt:Text (encoded):UTF8"))) {
        SCOPED_TRACE(qPrintable(text));
        const QString all = QString::fromUtf8(testsupport::readWholeFile(text));
        for (const char *expected : {"clip.avi", "Scene n°1", "Scene n°2", "0:00:02:00 - 0:00:03:24", "Arrival"})
            EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected << "\n" << qPrintable(all);
    }
}

// With saveInSameFolder off, every export goes to folderWhereToSave. Each row first meets an
// existing file there, is told No, and is then run again and told Yes.
TEST(OfficeExports, TheOutputFolderTheOverwriteQuestionAndAFolderThatIsGone)
{
    ExportFixture x;
    TableFixture &f = x.f;
    const QString out = f.dataHome.filePath(QStringLiteral("out/"));
    ASSERT_TRUE(QDir().mkpath(out));
    f.preferences.saveInSameFolder = false;
    f.preferences.folderWhereToSave = out;
    for (const Row &row : kRows) {
        SCOPED_TRACE(row.command);
        const QString destination = out + QStringLiteral("clip") + extension(row);
        // Each destination is prefilled with text, so a kept file and a replaced one can be told
        // apart.
        ASSERT_TRUE(testsupport::writeWholeFile(destination, "an earlier export"));
        f.user = {};
        x.opened.clear();
        f.select({"clip.avi"});
        f.user.answers = {kAnswerNo};
        // This snapshot is compared only after the Yes run, so it covers both runs of the row.
        const auto before = f.snapshot();
        f.run(command(row));
        EXPECT_EQ(f.user.questions,
                  QStringList(QStringLiteral("Do you really want to delete the existing file ") + destination));
        // Answering No leaves the earlier file unchanged and shows no document.
        EXPECT_EQ(testsupport::readWholeFile(destination), QByteArray("an earlier export"));
        EXPECT_TRUE(x.opened.isEmpty());

        f.select({"clip.avi"});
        f.user.answers = {kAnswerYes};
        f.run(command(row));
        // An .xlsx, .docx, .ods or .odt file is a zip package, so its first bytes are "PK".
        EXPECT_TRUE(testsupport::readWholeFile(destination).startsWith("PK")) << "a zip package replaced it";
        EXPECT_EQ(x.opened, QStringList(destination));
        EXPECT_TRUE(TableFixture::changed(before, f.snapshot()).isEmpty()) << "nothing is written beside the video";
    }

    // A folder that does not exist makes each export fail with one error.
    f.preferences.folderWhereToSave = f.dataHome.filePath(QStringLiteral("gone/"));
    for (const Row &row : kRows) {
        SCOPED_TRACE(row.command);
        f.user = {};
        x.opened.clear();
        f.select({"clip.avi"});
        f.run(command(row));
        ASSERT_EQ(f.user.errors.size(), 1);
        // The expected first line is built with formatText, which puts the clip's full path for
        // %s. The Writer export's message has a text of its own.
        const QString expected = formatText(row.command == std::string("ExporterScenesWriter")
                                                ? QStringLiteral("Error while exporting the scenes of  %s to OOo.Writer")
                                                : QStringLiteral("Error while exporting the scenes of %s to ") +
                                                      QString::fromLatin1(row.target),
                                            {f.path(QStringLiteral("clip.avi"))});
        // The error's first line is the message, and the lines after it carry the reason, which
        // must name the missing folder.
        EXPECT_TRUE(f.user.errors[0].startsWith(expected + u'\n')) << qPrintable(f.user.errors[0]);
        EXPECT_TRUE(f.user.errors[0].contains(f.preferences.folderWhereToSave)) << "the reason names the place";
        EXPECT_TRUE(x.opened.isEmpty());
    }
}

// When the scene editor offers a list for the video, the export takes the editor's scenes instead
// of the scene file's and asks the editor to restore afterwards.
TEST(OfficeExports, TheEditorsScenesAndAnAbortAfterTheFirst)
{
    ExportFixture x;
    TableFixture &f = x.f;
    SceneList editor;
    for (const auto &[begin, end] : {std::pair(0, 30), std::pair(30, 60), std::pair(60, 100)}) {
        editor.push_back({QStringLiteral("Scene"), std::make_unique<Scene>(begin, end)});
        // Numbers the scenes 1 to 3, taken from the list's size right after each push.
        editor.back().scene->number = static_cast<int32_t>(editor.size());
    }
    QStringList editorCalls;
    // The hook logs each call and returns the test's own list, which lives until the end of the
    // test.
    f.context.sceneEditorList = [&](const QString &path) -> SceneList * {
        editorCalls << QStringLiteral("open ") + QFileInfo(path).fileName();
        return &editor;
    };
    f.context.restoreSceneEditor = [&] { editorCalls << QStringLiteral("restore"); };

    f.select({"clip.avi"});
    f.run(QStringLiteral("ExporterScenesWord"));
    EXPECT_EQ(editorCalls, QStringList({"open clip.avi", "restore"}));
    EXPECT_EQ(pictureCount(f.path("clip.docx")), 3) << "the editor's three scenes, not the file's two";

    // "Abort" as the second scene comes: the document holds the first and is shown.
    f.user = {};
    x.opened.clear();
    for (SceneEntry &entry : editor)
        entry.scene->infoLoaded = false;
    // The hook passes each position on to the recording user, then aborts when position 1 arrives,
    // which is the step that ends the first scene.
    f.engine.onSetProgress = [&](int position) {
        f.user.setProgress(position);
        if (position == 1)
            f.engine.abort();
    };
    f.select({"clip.avi"});
    f.user.answers = {kAnswerYes};
    f.run(QStringLiteral("ExporterScenesWriter"));
    // After the abort, the document holds only the first scene's picture, yet it is still written,
    // shown and reported.
    EXPECT_EQ(pictureCount(f.path("clip.odt")), 1);
    EXPECT_EQ(x.opened, QStringList(f.path("clip.odt")));
    EXPECT_EQ(f.user.written, QStringList(f.path("clip.odt"))) << "the window says where it went";
    // Four calls: an open and a restore for each of the two exports.
    EXPECT_EQ(editorCalls.size(), 4);
    EXPECT_TRUE(f.user.errors.isEmpty()) << names(f.user.errors);
}
