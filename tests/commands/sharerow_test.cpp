// The row "Export for sharing" through the engine: where it writes for each container
// and for "Folder where to save", the chapters it takes from the scene file, a value
// that names no container, and an abort.
#include "scenes/scnfile.h"
#include "tablefixture.h"

#include "support/testsupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

QString FormatOf(const QString &file)
{
    // Prints only the format_name value, with no section wrapper and no key.
    const auto probed = testsupport::Run(QStringLiteral("ffprobe"),
                                         {"-v", "error", "-show_entries", "format=format_name", "-of", "default=nw=1:nk=1", file});
    return QString::fromUtf8(probed.out).trimmed();
}

QStringList ChapterTitles(const QString &file)
{
    const auto probed = testsupport::Run(QStringLiteral("ffprobe"), {"-v", "error", "-show_chapters", "-of", "json", file});
    QStringList titles;
    // A chapter with no title tag gives an empty string, so the list still has one entry per
    // chapter.
    for (const QJsonValue &chapter : QJsonDocument::fromJson(probed.out)[QStringLiteral("chapters")].toArray())
        titles << chapter[QStringLiteral("tags")][QStringLiteral("title")].toString();
    return titles;
}

void FastExports(TableFixture &f)
{
    // The fastest speed keeps each export in the tests short.
    f.preferences.shareSpeed = QStringLiteral("ultrafast");
}

}  // namespace

TEST(ShareRow, WritesTheChosenContainerWhereConversionsGo)
{
    REQUIRE_TOOL("ffprobe");
    TableFixture f;
    FastExports(f);
    ASSERT_FALSE(f.MakeDv(QStringLiteral("a.avi")).isEmpty());
    f.Open({QStringLiteral("a.avi")});
    f.Select({QStringLiteral("a.avi")});

    // With no parameter, the preferred container is used, which is mp4 here.
    f.Run(QStringLiteral("ExporterPartage"));
    EXPECT_TRUE(FormatOf(f.Path(QStringLiteral("a.mp4"))).contains(QStringLiteral("mp4"))) << "the preferred container";
    // A parameter overrides the preferred container for this run only.
    f.Run(QStringLiteral("ExporterPartage"), {QStringLiteral("mkv")});
    EXPECT_EQ(FormatOf(f.Path(QStringLiteral("a.mkv"))), QStringLiteral("matroska,webm"));

    ASSERT_TRUE(QDir(f.dir.path()).mkdir(QStringLiteral("out")));
    f.preferences.saveInSameFolder = false;
    // The trailing slash marks a folder. Exports then go to out/ instead of next to the video.
    f.preferences.folderWhereToSave = f.Path(QStringLiteral("out/"));
    // As the next check shows, value 1 selects matroska.
    f.preferences.shareContainer = 1;
    f.Run(QStringLiteral("ExporterPartage"));
    EXPECT_EQ(FormatOf(f.Path(QStringLiteral("out/a.mkv"))), QStringLiteral("matroska,webm"));
    // The parameter is matched in any letter case.
    f.Run(QStringLiteral("ExporterPartage"), {QStringLiteral("MP4")});
    EXPECT_TRUE(QFile::exists(f.Path(QStringLiteral("out/a.mp4"))));

    EXPECT_TRUE(f.user.errors.isEmpty()) << Names(f.user.errors);
    EXPECT_EQ(Names(f.ListNames()), "a.avi") << "the exports are not videos of the list";
}

TEST(ShareRow, ChaptersComeFromTheSceneFile)
{
    REQUIRE_TOOL("ffprobe");
    TableFixture f;
    FastExports(f);
    f.preferences.formatAfficherDatecode = QStringLiteral("yyyy-mm-dd hh:nn:ss");
    // A single recording of 30 frames.
    ASSERT_FALSE(f.MakeDv(QStringLiteral("a.avi"), {.plan = {QStringLiteral("--recording"),
                                                             QStringLiteral("2021-06-05 14:30:00,00:10:00:00,30")}})
                     .isEmpty());
    {
        TwriteScene writer(f.Path(QStringLiteral("a.avi")));
        TSceneClass first(0, 10);
        first.Title = QStringLiteral("Arrival");
        first.Subtitle = QStringLiteral("at the station");
        writer.WriteScene(first);
        // An untitled scene takes its chapter title from the datecode, in the display format set
        // above. A titled scene joins its title and subtitle with an en dash.
        writer.WriteScene(TSceneClass(10, 30));
    }
    f.Open({QStringLiteral("a.avi")});
    f.Select({QStringLiteral("a.avi")});
    f.Run(QStringLiteral("ExporterPartage"));
    EXPECT_EQ(ChapterTitles(f.Path(QStringLiteral("a.mp4"))),
              QStringList({QStringLiteral("Arrival \u2013 at the station"), QStringLiteral("2021-06-05 14:30:00")}));
}

TEST(ShareRow, AValueThatNamesNoContainerIsReported)
{
    TableFixture f;
    ASSERT_FALSE(f.MakeDv(QStringLiteral("a.avi")).isEmpty());
    f.Open({QStringLiteral("a.avi")});
    f.Select({QStringLiteral("a.avi")});
    // "avi" is refused as a container: the error is reported and no file is written.
    f.Run(QStringLiteral("ExporterPartage"), {QStringLiteral("avi")});
    ASSERT_EQ(f.user.errors.size(), 1);
    EXPECT_TRUE(f.user.errors[0].contains(QStringLiteral("\"avi\" names no container"))) << f.user.errors[0].toStdString();
    EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files), QStringList({"a.avi"}));
}

TEST(ShareRow, AbortLeavesNoFile)
{
    TableFixture f;
    ASSERT_FALSE(f.MakeDv(QStringLiteral("a.avi")).isEmpty());
    f.Open({QStringLiteral("a.avi")});
    f.Select({QStringLiteral("a.avi")});
    // "Abort" as soon as the export shows its progress.
    f.engine.OnStartProgress = [&f](int) { f.engine.Abort(); };
    f.Run(QStringLiteral("ExporterPartage"));
    // The partial export is removed, and the abort is not reported as an error.
    EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files), QStringList({"a.avi"}));
    EXPECT_TRUE(f.user.errors.isEmpty()) << Names(f.user.errors);
}
