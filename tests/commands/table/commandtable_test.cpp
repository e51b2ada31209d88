// The command table: the lookup of a command by name, what each command tells the
// user, and which files each command accepts, in a run and in the state of the action
// that starts it.
#include "commands/table/actionstate.h"
#include "scenes/scnfile.h"
#include "commands/table/tablefixture.h"

#include "support/testsupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>

namespace {

// What a command tells the user while it works on a file and when that work fails,
// as its users know it: %s stands for the file's name in the first, for its path in
// the second, %d for the pass.
struct KnownMessages {
    // One command, a file it accepts, an optional parameter, and its start and error texts.
    const char *command;
    const char *file;  // a file the command takes
    const char *parameter;
    const char *start;
    const char *error;
};

// CutScenes is the only start text with %d. CreerScnByIntervalle and IntroduireDatecode need a
// parameter to run.
const KnownMessages kKnownMessages[] = {
    {"ConvertirDV1", "clip.avi", "", "Converting %s in type 1", "An error occured while converting %s in type 1"},
    {"CreerScnByDate", "clip.avi", "", "Creating a scn file for %s by datecode", "Error while creating a scn file for %s "},
    {"CutScenes", "clip.avi", "", "Extracting from %s the scene %d ", "An error occured while extracting scenes from %s"},
    {"ConvertirDV2", "t1.avi", "", "Converting %s in type 2", "An error occured while converting %s in type 2"},
    {"RecompresserDV2", "notdv.avi", "", "Compressing %s in DV type 2",
     "An error occured while compressing %s in DV type 2"},
    {"CorrigerType2", "iavs.avi", "", "Fixing %s as video of type 2",
     "An error occured while fixing %s as video of type 2"},
    {"ConvertirNTSC", "clip.avi", "", "Converting %s in NTSC", "An error occured while converting %s in NTSC"},
    {"ConvertirPal", "ntsc.avi", "", "Converting %s in Pal", "An error occured while converting %s in Pal"},
    {"Incruster", "clip.avi", "", "Inlaying in %s", "An error occured while inlaying in %s"},
    {"DecalerHoraire", "clip.avi", "1", "Setting a time difference in %s",
     "An eror occured while setting a time difference in %s"},
    {"ExtraireAudio", "clip.avi", "", "Extracting audio from %s", "An error occured while extracting audio from %s"},
    {"CreerScnByContenu", "clip.avi", "", "Creating a scn file by content for %s",
     "An error occured while creating a scn file by content for %s"},
    {"CreerSrt", "clip.avi", "", "Creating a srt file for %s", "An error occured while creating a srt file for %s"},
    {"SupprimerSrt", "clip.avi", "", "Deleting the srt file of %s", "An error occured while deleting the srt file of %s"},
    {"SupprimerScn", "clip.avi", "", "Deleting the scn file of %s", "An error occured while deleting the scn file of %s"},
    {"ExporterScenesTexte", "clip.avi", "", "Exporting the scenes of %s  to a  text file",
     "Error while exporting the scenes of %s to a text file"},
    {"ExporterScenesExcel", "clip.avi", "", "Exporting the scenes of %s to Excel",
     "Error while exporting the scenes of %s to Excel"},
    {"ExporterScenesWord", "clip.avi", "", "Exporting the scenes of %s to Word",
     "Error while exporting the scenes of %s to Word"},
    {"ExporterScenesCalc", "clip.avi", "", "Exporting the scenes of %s to OOo.Calc",
     "Error while exporting the scenes of %s to OOo.Calc"},
    {"ExporterScenesWriter", "clip.avi", "", "Exporting the scenes of %s to OOo.Writer",
     "Error while exporting the scenes of  %s to OOo.Writer"},
    {"Convertir16x9", "clip.avi", "", "Converting %s to 16x9", "An error occured while converting %s to 16x9"},
    {"Convertir4x3", "wide.avi", "", "Converting %s to 4x3", "Error while converting %s to 4x3"},
    {"CreerScnByIntervalle", "blocked.avi", "10", "Creating a scn file for %s with fixed durations",
     "Error while creating a scn file for %s "},
    {"IntroduireDatecode", "clip.avi", "45000", "While overwriting a datecode in %s",
     "Error while overwriting a datecode in %s"},
    {"ExporterPartage", "clip.avi", "", "Exporting %s for sharing", "An error occurred while exporting %s for sharing"},
    {"Rewrap", "clip.avi", "", "Rewrapping %s", "An error occurred while rewrapping %s"},
};

QString filledIn(const char *message, const QString &file)
{
    // Every %s becomes the file and every %d becomes "1". For example, "Extracting from %s the
    // scene %d " gives "Extracting from clip.avi the scene 1 ".
    return QString::fromUtf8(message).replace(QStringLiteral("%s"), file).replace(QStringLiteral("%d"),
                                                                                  QStringLiteral("1"));
}

}  // namespace

// Scripts name a command in any letter case; the window's actions go by identifier.
TEST(CommandTable, AScriptFindsACommandByItsNameInAnyCase)
{
    CommandTable table{ActionContext()};
    const struct {
        const char *name;
        CommandId id;
    } cases[] = {
        {"SupprimerFichier", CommandId::DeleteFiles}, {"supprimerFICHIER", CommandId::DeleteFiles},
        {"Renommer", CommandId::Rename},              {"TCMD2", CommandId::LastCommand},
        {"ConvertirDV1", CommandId::ConvertToType1},  {"ExporterScenesExcel", CommandId::ExportScenesExcel},
    };
    for (const auto &c : cases)
        EXPECT_EQ(table.findCommand(QString::fromLatin1(c.name)), &table.command(c.id)) << c.name;
    // Prefixed names, the empty name and an unknown name all find no command.
    for (const char *none : {"ccRenommer", "saRenommer", "", "ExporterScenesPdf"})
        EXPECT_EQ(table.findCommand(QString::fromLatin1(none)), nullptr) << none;
}

// Every command that has messages says what it does to the file and, when that fails,
// what failed and why. Each runs here where its work cannot be done: the graphs have
// no conversion graph to build on, the documents a folder that does not exist to go
// to, the companions to trash are gone since the list read them, and a folder stands
// where the scene file would go.
TEST(CommandMessages, EachCommandSaysWhatItDoesAndWhatFailed)
{
    TableFixture f;
    ASSERT_FALSE(f.makeDv(QStringLiteral("clip.avi")).isEmpty());
    // Each file is set up so that some command accepts it and then fails on it: type 1, NTSC,
    // iavs, 16:9, a folder blocking the scene file, and a text file.
    ASSERT_FALSE(f.makeDv(QStringLiteral("t1.avi"), {.type = 1}).isEmpty());
    ASSERT_FALSE(f.makeDv(QStringLiteral("ntsc.avi"), {.ntsc = true}).isEmpty());
    ASSERT_FALSE(f.makeDv(QStringLiteral("iavs.avi"), {.iavs = true}).isEmpty());
    DvOptions wide;
    wide.plan << QStringLiteral("--aspect") << QStringLiteral("16:9");
    ASSERT_FALSE(f.makeDv(QStringLiteral("wide.avi"), wide).isEmpty());
    ASSERT_FALSE(f.makeDv(QStringLiteral("blocked.avi")).isEmpty());
    ASSERT_TRUE(QDir(f.dir.path()).mkdir(QStringLiteral("blocked.scn")));
    ASSERT_TRUE(testsupport::writeWholeFile(f.path(QStringLiteral("notdv.avi")), "not a video at all"));
    {
        ScnWriter scenes(f.path(QStringLiteral("clip.avi")));
        scenes.writeScene(Scene(0, 20));
    }
    // The srt is written and clip.avi's scn removed only around f.open, so the list still counts
    // on companions that are gone by the run.
    ASSERT_TRUE(testsupport::writeWholeFile(f.path(QStringLiteral("clip.srt")), "1\r\n"));
    f.open({"clip.avi", "t1.avi", "ntsc.avi", "iavs.avi", "wide.avi", "blocked.avi", "notdv.avi"});
    ASSERT_TRUE(QFile::remove(f.path(QStringLiteral("clip.srt"))));
    ASSERT_TRUE(QFile::remove(f.path(QStringLiteral("clip.scn"))));
    // With no conversion graphs, the graph commands have nothing to build and must fail.
    f.context.conversionGraphs = nullptr;
    f.preferences.saveInSameFolder = false;
    // "gone/" is never created, so the document exports have nowhere to write.
    f.preferences.folderWhereToSave = f.path(QStringLiteral("gone/"));

    for (const KnownMessages &known : kKnownMessages) {
        SCOPED_TRACE(known.command);
        const QString file = QString::fromLatin1(known.file);
        // Cleared for each command, so each is judged by its own statuses and errors.
        f.user.statuses.clear();
        f.user.errors.clear();
        f.select({file});
        const QString parameter = QString::fromLatin1(known.parameter);
        // A parameter is passed only when the table gives one.
        f.run(QString::fromLatin1(known.command), parameter.isEmpty() ? QStringList() : QStringList{parameter});
        // The start text names the file by its name, while the error text below uses its full
        // path.
        EXPECT_TRUE(f.user.statuses.contains(filledIn(known.start, file))) << names(f.user.statuses);
        ASSERT_EQ(f.user.errors.size(), 1) << names(f.user.errors);
        // The reason follows on a line of its own.
        const QString error = filledIn(known.error, f.path(file));
        // The error is either exactly the text or the text followed by a newline and the reason.
        EXPECT_TRUE(f.user.errors.first() == error || f.user.errors.first().startsWith(error + u'\n'))
            << qPrintable(f.user.errors.first());
    }
}

// Five files: a type 2 DV clip with its scene and subtitle files, a type 1 clip, a
// clip whose frames carry no datecode, a read-only clip and a file that is no video.
class CommandConditions : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(f.makeDv(QStringLiteral("clip_type2.avi")).isEmpty());
        ASSERT_FALSE(f.makeDv(QStringLiteral("t1.avi"), {.type = 1}).isEmpty());
        ASSERT_FALSE(f.makeDv(QStringLiteral("gap.avi"), {.plan = {QStringLiteral("--gap"), QStringLiteral("20")}})
                         .isEmpty());
        ASSERT_FALSE(f.makeDv(QStringLiteral("ro.avi")).isEmpty());
        // Read-only for owner and group, so commands that write or delete refuse it.
        ASSERT_TRUE(QFile::setPermissions(f.path(QStringLiteral("ro.avi")),
                                          QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        ASSERT_TRUE(testsupport::writeWholeFile(f.path(QStringLiteral("notdv.avi")), "not a video at all"));
        {
            ScnWriter scenes(f.path(QStringLiteral("clip_type2.avi")));
            scenes.writeScene(Scene(0, 20));
        }
        ASSERT_TRUE(testsupport::writeWholeFile(f.path(QStringLiteral("clip_type2.srt")), "1\r\n"));
        f.open(kNames);
        ASSERT_EQ(f.list.count(), kNames.size());
    }
    void TearDown() override
    {
        // Restores the owner's write permission so the temporary folder can be removed.
        QFile::setPermissions(f.path(QStringLiteral("ro.avi")), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // Asks each file's condition in kNames order and keeps the files it enables. Visibility is
    // ignored, and the result comes out in the same order as the expected lists.
    QStringList enabledFiles(const QString &command)
    {
        QStringList enabled;
        for (const QString &name : kNames) {
            bool visible = false;
            bool on = false;
            f.command(command).fileCondition(f.item(name), visible, on);
            if (on)
                enabled << name;
        }
        return enabled;
    }

    // Alphabetical, so the joined names compare equal to the expected lists.
    const QStringList kNames = {"clip_type2.avi", "gap.avi", "notdv.avi", "ro.avi", "t1.avi"};
    TableFixture f;
};

TEST_F(CommandConditions, EachCommandAcceptsItsFiles)
{
    const QStringList all = kNames;
    // The three DV files that carry a datecode. gap.avi has none and notdv.avi is no video.
    const QStringList recorded = {"clip_type2.avi", "ro.avi", "t1.avi"};
    const QStringList dv = {"clip_type2.avi", "gap.avi", "ro.avi", "t1.avi"};
    // Pelnix is enabled only while this path names an existing file.
    f.preferences.pelnixFile = f.path(QStringLiteral("t1.avi"));  // any file that exists
    f.preferences.fileF3 = QStringLiteral("/usr/bin/player");
    f.preferences.fileF4 = QStringLiteral("editor");
    const std::map<QString, QStringList> expected = {
        {"DossierParent", all},
        {"SupprimerFichier", {"clip_type2.avi", "gap.avi", "notdv.avi", "t1.avi"}},
        {"OpenFichierF3", all},
        {"OpenFichierF4", all},
        {"DecalageHoraire", all},
        {"SupprimerSrt", {"clip_type2.avi"}},
        {"SupprimerScn", {"clip_type2.avi"}},
        {"Pelnix", all},
        {"DefaultPlayer", all},
        {"ModifierCodec", all},
        {"FrequenceVideo", {"clip_type2.avi", "gap.avi", "notdv.avi", "ro.avi"}},
        {"PurgerNom", {"clip_type2.avi"}},
        {"AjouterDatecode", recorded},
        // notdv.avi: an unreadable AVI has an empty timecode text, which names no timecode either.
        {"AjouterTimecode", {"clip_type2.avi", "gap.avi", "ro.avi", "t1.avi"}},
        {"Renommer", recorded},
        {"DateFichier", recorded},
        {"ExporterScenesTexte", {"clip_type2.avi"}},
        {"ExporterScenesExcel", {"clip_type2.avi"}},
        {"ExporterScenesWord", {"clip_type2.avi"}},
        {"ExporterScenesCalc", {"clip_type2.avi"}},
        {"ExporterScenesWriter", {"clip_type2.avi"}},
        {"CreerScnByIntervalle", all},
        {"RiffHeader", all},
        {"ConvertirDV1", {"clip_type2.avi", "gap.avi", "ro.avi"}},
        {"CreerScnByDate", dv},
        {"CutScenes", {"clip_type2.avi"}},
        {"ConvertirDV2", {"t1.avi"}},
        {"RecompresserDV2", {"notdv.avi"}},
        {"CorrigerType2", {}},
        {"ConvertirNTSC", dv},
        {"ConvertirPal", {}},
        {"Incruster", dv},
        {"DecalerHoraire", dv},
        {"ExtraireAudio", dv},
        {"CreerScnByContenu", dv},
        {"CreerSrt", dv},
        {"Convertir16x9", dv},
        {"Convertir4x3", {}},
        {"IntroduireDatecode", dv},
        {"ExporterPartage", dv},
        {"Rewrap", dv},
        {"ConvertirFlv", all},
    };
    for (const auto &[command, files] : expected)
        EXPECT_EQ(enabledFiles(command).join(u' ').toStdString(), files.join(u' ').toStdString())
            << qPrintable(command);

    f.preferences.pelnixFile = f.path(QStringLiteral("no-pelnix"));
    EXPECT_TRUE(enabledFiles(QStringLiteral("Pelnix")).isEmpty());
    // The path exists but is a folder, so Pelnix stays disabled.
    f.preferences.pelnixFile = f.dir.path();
    EXPECT_TRUE(enabledFiles(QStringLiteral("Pelnix")).isEmpty()) << "a folder is no program";

    // F3 and F4 wait for a program to be chosen.
    f.preferences.fileF3.clear();
    // A name of only spaces counts as no program chosen, the same as an empty one.
    f.preferences.fileF4 = QStringLiteral("  ");
    EXPECT_TRUE(enabledFiles(QStringLiteral("OpenFichierF3")).isEmpty());
    EXPECT_TRUE(enabledFiles(QStringLiteral("OpenFichierF4")).isEmpty());
    EXPECT_EQ(f.command(QStringLiteral("OpenFichierF3")).fileRefusal(f.item(QStringLiteral("t1.avi"))),
              QStringLiteral("no program is chosen for F3 (Settings, Files)"));
}

TEST_F(CommandConditions, EveryFileACommandLeavesOutHasAReason)
{
    for (const auto &cmd : f.table().commands()) {
        for (const QString &name : kNames) {
            bool visible = false;
            // `enabled` starts true, so a condition that leaves it untouched counts as enabling.
            // The refusal must then be empty.
            bool enabled = true;
            cmd->fileCondition(f.item(name), visible, enabled);
            const QString reason = cmd->fileRefusal(f.item(name));
            EXPECT_EQ(reason.isEmpty(), enabled) << qPrintable(cmd->name) << " " << qPrintable(name);
        }
    }
    EXPECT_EQ(f.command(QStringLiteral("ConvertirDV1")).fileRefusal(f.item(QStringLiteral("notdv.avi"))),
              QStringLiteral("it holds no DV video"));
    EXPECT_EQ(f.command(QStringLiteral("ConvertirDV1")).fileRefusal(f.item(QStringLiteral("t1.avi"))),
              QStringLiteral("it is not of DV type 2"));
    EXPECT_EQ(f.command(QStringLiteral("SupprimerFichier")).fileRefusal(f.item(QStringLiteral("ro.avi"))),
              QStringLiteral("it is read-only"));
}

TEST_F(CommandConditions, WhatTheVideoRecordsHidesTheCommandsThatNeedIt)
{
    for (const char *command : {"AjouterDatecode", "Renommer", "DateFichier", "AjouterTimecode"}) {
        bool visible = true;
        bool enabled = true;
        // notdv.avi hides these commands rather than showing them disabled.
        f.command(command).fileCondition(f.item(QStringLiteral("notdv.avi")), visible, enabled);
        EXPECT_FALSE(visible) << command;
    }
    for (const char *command : {"PurgerNom", "SupprimerScn", "ExporterScenesTexte", "ExporterScenesWord", "FrequenceVideo"}) {
        bool visible = false;
        bool enabled = true;
        // t1.avi keeps these visible, even where it disables them.
        f.command(command).fileCondition(f.item(QStringLiteral("t1.avi")), visible, enabled);
        EXPECT_TRUE(visible) << command;
    }
}

TEST_F(CommandConditions, ActionStateFollowsTheFilesTheCommandWouldTake)
{
    Command &trash = f.command(QStringLiteral("SupprimerFichier"));
    const auto state = [&](Command &cmd, bool visible = true) {
        const ActionState s = commandActionState(cmd, f.engine, f.list, visible);
        return std::pair(s.visible, s.enabled);
    };
    f.select({});
    // With no selection the command stays visible but is disabled.
    EXPECT_EQ(state(trash), std::pair(true, false)) << "nothing selected";
    f.select({"ro.avi"});
    EXPECT_EQ(state(trash), std::pair(true, false)) << "every selected file is read-only";
    f.select({"ro.avi", "gap.avi"});
    // One deletable file in the selection is enough to enable it.
    EXPECT_EQ(state(trash), std::pair(true, true));
    EXPECT_EQ(state(trash, false), std::pair(false, false)) << "the window's own rules hid it";

    Command &dates = f.command(QStringLiteral("DateFichier"));
    f.select({"gap.avi"});
    // gap.avi's condition leaves the action visible; only enabled changes for a selection.
    EXPECT_EQ(state(dates), std::pair(true, false)) << "only enabled counts for a selection";

    Command &parent = f.command(QStringLiteral("DossierParent"));
    f.list.setFocusedRow(-1);
    // The list is refreshed after the focus is cleared, so the engine sees no active file.
    f.list.refreshActive();
    EXPECT_EQ(state(parent), std::pair(true, false)) << "no active file";
    f.focus(QStringLiteral("t1.avi"));
    EXPECT_EQ(state(parent), std::pair(true, true));

    Command &empty = f.command(QStringLiteral("ViderListe"));
    f.select({});
    // A command that takes no files is enabled even with nothing selected.
    EXPECT_EQ(state(empty), std::pair(true, true)) << "a command without files";

    // A single-file command follows the visibility of its file condition too.
    RenameCommand single;
    single.scope = FileScope::Single;
    // Borrows Renommer's rename condition, which hides itself for notdv.avi.
    single.onRenameCondition = static_cast<RenameCommand &>(f.command(QStringLiteral("Renommer"))).onRenameCondition;
    f.focus(QStringLiteral("notdv.avi"));
    EXPECT_EQ(state(single), std::pair(false, false));
    single.onCommandCondition = [](CommandEngine &) { return false; };
    f.focus(QStringLiteral("t1.avi"));
    // The command condition sets visibility on its own, while enabled still follows the focused
    // file.
    EXPECT_EQ(state(single), std::pair(false, true)) << "the command condition hides, the files enable";

    Command &all = f.command(QStringLiteral("SupprimerScn"));
    FastCommand everything;
    everything.scope = FileScope::All;
    everything.onFileCondition = [&](ListItem *file, bool &visible, bool &enabled) {
        all.fileCondition(file, visible, enabled);
    };
    // Scope All checks every file in the list, not the empty selection, and clip_type2.avi has a
    // scene file.
    EXPECT_EQ(state(everything), std::pair(true, true)) << "one file of the list has a scene file";
}
