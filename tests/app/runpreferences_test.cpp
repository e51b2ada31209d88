// Preferences for one batch run: --set NAME=VALUE and --prefs FILE change what the
// commands do, are checked before anything runs, and are never saved.
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testsupport::ourProgram;

// A home of its own: the user's preferences are in its .config.
class RunPreferences : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(videos()));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config());
        environment.insert(QStringLiteral("HOME"), home.path());
    }
    QString videos() const { return home.filePath(QStringLiteral("videos")); }
    QString config() const { return home.filePath(QStringLiteral(".config")); }
    QString userPreferences() const { return config() + QStringLiteral("/Quenlor/Morvik.ini"); }
    void makeDv(const QString &name, const char *recording = "2021-06-05 14:30:00,00:10:00:00,10")
    {
        const auto made = testsupport::run(ourProgram(QStringLiteral("morvik-mkdv")),
                                           {"--out", videos() + u'/' + name, "--recording", QString::fromLatin1(recording)});
        ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    }
    testsupport::ProcessResult morvik(const QStringList &args)
    {
        return testsupport::runIn(environment, ourProgram(QStringLiteral("morvik")), args);
    }
    QStringList names() const { return QDir(videos()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

}  // namespace

TEST_F(RunPreferences, ASettingChangesThisRunOnlyAndIsNeverSaved)
{
    makeDv(QStringLiteral("a.avi"));
    // The user's own preferences, as the window saved them, stay byte for byte.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(userPreferences()).path()));
    const QString stored = QStringLiteral("[\\Software\\Quenlor\\Morvik]\r\ntemplate renommer=mine'%D.avi\r\n");
    const QByteArray mine = QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char *>(stored.utf16()), stored.size() * 2);
    ASSERT_TRUE(testsupport::writeWholeFile(userPreferences(), mine));

    auto run = morvik({"--batch", "--yes", "--set", "rename.template=tape'%D.avi", "/l=" + videos(), "/a", "/r"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(names(), QStringList{"tape'20210605_14.30.00.avi"});
    EXPECT_EQ(testsupport::readWholeFile(userPreferences()), mine);

    // A hand-written file in place of the user's; --set over it, wherever it stands.
    const QString file = home.filePath(QStringLiteral("run.ini"));
    ASSERT_TRUE(testsupport::writeWholeFile(file, "[\\Software\\Quenlor\\Morvik]\ntemplate renommer=clip'%D.avi\n"
                                                  "Format pour Renommer=yyyymmdd\n"));
    run = morvik({"--batch", "--yes", "--prefs", file, "/l=" + videos(), "/a", "/r"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(names(), QStringList{"clip'20210605.avi"});
    run = morvik({"--batch", "--yes", "--prefs=" + file, "/l=" + videos(), "/a", "--set=rename.date_format=yyyy", "/r"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(names(), QStringList{"clip'2021.avi"});
    EXPECT_EQ(testsupport::readWholeFile(userPreferences()), mine);
}

// --info draws its lines with the run's date pattern, and saves nothing either; a fault is
// told as a batch run's is.
TEST_F(RunPreferences, InfoTakesTheDatePatternOfTheRun)
{
    makeDv(QStringLiteral("a.avi"));
    const QString file = videos() + QStringLiteral("/a.avi");
    auto info = morvik({"--info", "--set", "display.datecode_format=yyyy/mm/dd hh.nn", file});
    EXPECT_EQ(info.exitCode, 0) << info.err.constData();
    EXPECT_TRUE(info.out.contains(",2021/06/05 14.30,")) << info.out.constData();
    const QString prefs = home.filePath(QStringLiteral("run.ini"));
    ASSERT_TRUE(testsupport::writeWholeFile(prefs, "[\\Software\\Quenlor\\Morvik]\nFormat pour Afficher Datecode=dd.mm.yyyy\n"));
    info = morvik({"--info", file, "--prefs", prefs});
    EXPECT_EQ(info.exitCode, 0) << info.err.constData();
    EXPECT_TRUE(info.out.contains(",05.06.2021,")) << info.out.constData();
    info = morvik({"--info", "--set", "display.datecode_format=", file});
    EXPECT_EQ(info.exitCode, 2);
    EXPECT_TRUE(info.err.contains("morvik: --set display.datecode_format=: display.datecode_format takes a text that is not empty."))
        << info.err.constData();
    EXPECT_FALSE(QFile::exists(userPreferences()));
}

// "Export for sharing" without a value writes the container of the preferences.
TEST_F(RunPreferences, TheSharingExportTakesTheContainerAndQualityOfTheRun)
{
    REQUIRE_TOOL("ffprobe");
    makeDv(QStringLiteral("a.avi"));
    const auto run = morvik({"--batch", "--set", "share.container=mkv", "--set", "share.quality=40", "--set",
                             "share.speed=ultrafast", "/l=" + videos(), "/a", "/share"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    const auto probe = testsupport::run(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "format=format_name",
                                                                    "-of", "default=nw=1:nk=1", videos() + "/a.mkv"});
    EXPECT_TRUE(probe.out.contains("matroska")) << probe.out.constData() << probe.err.constData();
    EXPECT_FALSE(QFile::exists(videos() + "/a.mp4"));
    EXPECT_FALSE(QFile::exists(userPreferences()));
}

// Status 2 and a message naming the fault, before any file is touched.
TEST_F(RunPreferences, AFaultOfTheRunsPreferencesEndsWithStatus2NamingIt)
{
    makeDv(QStringLiteral("a.avi"));
    const QString flat = home.filePath(QStringLiteral("flat.ini"));
    ASSERT_TRUE(testsupport::writeWholeFile(flat, "template renommer=x'%D.avi\n"));
    const struct {
        QStringList args;
        QString says;
    } cases[] = {
        {{"--set", "share.qualty=20"}, "morvik: --set share.qualty=20: share.qualty is no setting; the settings are"},
        {{"--set", "share.quality=abc"}, "morvik: --set share.quality=abc: share.quality takes a whole number from 0 to 51."},
        {{"--set", "share.container=webm"}, "share.container takes mp4 or mkv."},
        {{"--set", "destination.folder=" + home.filePath("none")}, "destination.folder takes an existing folder"},
        {{"--set"}, "morvik: --set needs NAME=VALUE after it"},
        {{"--prefs"}, "morvik: --prefs needs the preferences file after it."},
        {{"--prefs", home.filePath("none.ini")}, "morvik: --prefs " + home.filePath("none.ini") + ": the file cannot be read"},
        {{"--prefs", flat}, "morvik: --prefs " + flat + ": the file holds no section [\\Software\\Quenlor\\Morvik]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.args.join(u' ')));
        // After the switches: they are taken wherever they stand, and a missing value is the last word's.
        const auto run = morvik(QStringList{"--batch", "--yes", "/l=" + videos(), "/a", "/r"} + c.args);
        EXPECT_EQ(run.exitCode, 2) << run.err.constData();
        EXPECT_TRUE(run.err.contains(c.says.toUtf8())) << run.err.constData();
        EXPECT_EQ(names(), QStringList{"a.avi"}) << "nothing ran";
    }
    // The window saves its preferences at exit: they are a batch run's alone.
    const auto window = morvik({"--set", "share.quality=20", videos()});
    EXPECT_EQ(window.exitCode, 2);
    EXPECT_TRUE(window.err.contains("morvik: --set gives its preferences to a --batch or --info run alone")) << window.err.constData();
    // A name the window would pass over is told, and the run goes on.
    const QString typo = home.filePath(QStringLiteral("typo.ini"));
    ASSERT_TRUE(testsupport::writeWholeFile(typo, "[\\Software\\Quenlor\\Morvik]\ntemplate renomer=x'%D.avi\n"));
    const auto run = morvik({"--batch", "--prefs", typo, "/l=" + videos()});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(run.err.contains("\"template renomer\" is no preference key")) << run.err.constData();
}

// --help lists every setting with the form of its value and the key it stands for.
TEST_F(RunPreferences, HelpListsTheSettings)
{
    const QString help = QString::fromUtf8(morvik({"--help"}).out);
    EXPECT_TRUE(help.contains(QStringLiteral("--batch [--yes | --no] [--prefs FILE] [--set NAME=VALUE]... ARG...")));
    EXPECT_TRUE(help.contains(QRegularExpression(QStringLiteral("\\n  share\\.quality +a whole number from 0 to 51 +\"Share quality\"\\n"))))
        << help.toStdString();
    EXPECT_TRUE(help.contains(QRegularExpression(QStringLiteral("\\n  rename\\.template +a text that is not empty +\"template renommer\"\\n"))));
    EXPECT_TRUE(help.contains(QRegularExpression(QStringLiteral("\\n  share\\.container +mp4 or mkv +\"Share container\"\\n"))));
}
