// The command table's rows, the lookup of a command by name, and which files
// each command accepts, in a run and in the state of the action that starts it.
#include "commands/table/actionstate.h"
#include "scenes/scnfile.h"
#include "commands/table/tablefixture.h"

#include "support/testsupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <map>

namespace {

enum class Kind { Custom, Fast, Destination, Graph, Rename };

Kind kindOf(const Command &cmd)
{
    if (dynamic_cast<const RenameCommand *>(&cmd))
        return Kind::Rename;
    if (dynamic_cast<const GraphCommand *>(&cmd))
        return Kind::Graph;
    if (dynamic_cast<const FileCommand *>(&cmd))
        return Kind::Destination;
    if (dynamic_cast<const FastCommand *>(&cmd))
        return Kind::Fast;
    return Kind::Custom;
}

struct Row {
    const char *name;
    Kind kind;
    const char *caption;
    const char *category;
    FileScope scope;
    UpdateDisplay display;
    UpdateFile update;
    const char *startMessage;
    const char *errorMessage;
};

using N = FileScope;
using D = UpdateDisplay;
using U = UpdateFile;

const Row kRows[] = {
    {"DossierParent", Kind::Custom, "Parent folder", "", N::Single, D::None, U::None, "", ""},
    {"SupprimerFichier", Kind::Custom, "Delete the files", "", N::Selection, D::AtEnd, U::None, "", ""},
    {"OpenFichierF3", Kind::Custom, "Open with...", "", N::Selection, D::None, U::None, "", ""},
    {"OpenFichierF4", Kind::Custom, "Open with...", "", N::Selection, D::None, U::None, "", ""},
    {"DecalageHoraire", Kind::Destination, "Add a time difference", "", N::Selection, D::AtEnd, U::None, "", ""},
    {"ConvertirDV1", Kind::Graph, "Convert in type 1", "Conversion", N::Selection, D::AtEnd, U::Add,
     "Converting %s in type 1", "An error occured while converting %s in type 1"},
    {"CreerScnByDate", Kind::Graph, "Create a scn file by datecode", "Conversion", N::Selection, D::AtEnd, U::Reload,
     "Creating a scn file for %s by datecode", "Error while creating a scn file for %s "},
    {"CutScenes", Kind::Graph, "Split in scenes", "Conversion", N::Selection, D::None, U::Add,
     "Extracting from %s the scene %d ", "An error occured while extracting scenes from %s"},
    {"ConvertirDV2", Kind::Graph, "Convert in type 2", "Conversion", N::Selection, D::AtEnd, U::Add,
     "Converting %s in type 2", "An error occured while converting %s in type 2"},
    {"RecompresserDV2", Kind::Graph, "Recompress into DV type 2", "Conversion", N::Selection, D::AtEnd, U::Add,
     "Compressing %s in DV type 2", "An error occured while compressing %s in DV type 2"},
    {"CorrigerType2", Kind::Graph, "Fix the DV type 2", "Conversion", N::Selection, D::AtEnd, U::Add,
     "Fixing %s as video of type 2", "An error occured while fixing %s as video of type 2"},
    {"ConvertirNTSC", Kind::Graph, "Convert in NTSC", "Conversion", N::Selection, D::AtEnd, U::Add,
     "Converting %s in NTSC", "An error occured while converting %s in NTSC"},
    {"ConvertirPal", Kind::Graph, "Convert in Pal", "Conversion", N::Selection, D::AtEnd, U::Add,
     "Converting %s in Pal", "An error occured while converting %s in Pal"},
    {"Incruster", Kind::Graph, "Inlay in the video", "Conversion", N::Selection, D::AtEnd, U::Add,
     "Inlaying in %s", "An error occured while inlaying in %s"},
    {"DecalerHoraire", Kind::Graph, "Fix a time difference", "Conversion", N::Selection, D::AtEnd, U::Add,
     "Setting a time difference in %s", "An eror occured while setting a time difference in %s"},
    {"ExtraireAudio", Kind::Graph, "Extract audio", "Conversion", N::Selection, D::None, U::None,
     "Extracting audio from %s", "An error occured while extracting audio from %s"},
    {"CreerScnByContenu", Kind::Graph, "Create a scn file with content", "Conversion", N::Selection, D::EachFile, U::Reload,
     "Creating a scn file by content for %s", "An error occured while creating a scn file by content for %s"},
    {"CreerSrt", Kind::Graph, "Create a srt file with subtitles", "Conversion", N::Selection, D::EachFile, U::Reload,
     "Creating a srt file for %s", "An error occured while creating a srt file for %s"},
    {"SupprimerSrt", Kind::Fast, "Delete the srt file", "Conversion", N::Selection, D::EachFile, U::Reload,
     "Deleting the srt file of %s", "An error occured while deleting the srt file of %s"},
    {"SupprimerScn", Kind::Fast, "Delete the scn file", "Conversion", N::Selection, D::EachFile, U::Reload,
     "Deleting the scn file of %s", "An error occured while deleting the scn file of %s"},
    {"Pelnix", Kind::Custom, "Open with Pelnix", "", N::Selection, D::None, U::None, "", ""},
    {"DefaultPlayer", Kind::Custom, "Play with the default media player", "", N::Single, D::None, U::None, "",
     ""},
    {"ModifierCodec", Kind::Fast, "Change the codec", "", N::Selection, D::AtEnd, U::Reload, "", ""},
    {"FrequenceVideo", Kind::Fast, "Fix the video framerate", "", N::Selection, D::AtEnd, U::Reload, "", ""},
    {"PurgerNom", Kind::Rename, "Shorten the name", "Rename", N::Selection, D::None, U::None, "", ""},
    {"AjouterDatecode", Kind::Rename, "Add datecode", "Rename", N::Selection, D::None, U::None, "", ""},
    {"AjouterTimecode", Kind::Rename, "Add timecode", "Rename", N::Selection, D::None, U::None, "", ""},
    {"Renommer", Kind::Rename, "Rename", "Rename", N::Selection, D::None, U::None, "", ""},
    {"DateFichier", Kind::Fast, "Modify the date of file", "", N::Selection, D::AtEnd, U::Reload, "", ""},
    {"ExporterScenesTexte", Kind::Destination, "Export the scenes as text", "Scenes", N::Selection, D::EachFile,
     U::None, "Exporting the scenes of %s  to a  text file", "Error while exporting the scenes of %s to a text file"},
    {"ExporterScenesExcel", Kind::Destination, "Export the scenes to Excel", "Scenes", N::Selection, D::EachFile,
     U::None, "Exporting the scenes of %s to Excel", "Error while exporting the scenes of %s to Excel"},
    {"ExporterScenesWord", Kind::Destination, "Export the scenes to Word", "Scenes", N::Selection, D::EachFile,
     U::None, "Exporting the scenes of %s to Word", "Error while exporting the scenes of %s to Word"},
    {"ExporterScenesCalc", Kind::Destination, "Export the scenes to OOo.Calc", "Scenes", N::Selection, D::EachFile,
     U::None, "Exporting the scenes of %s to OOo.Calc", "Error while exporting the scenes of %s to OOo.Calc"},
    {"ExporterScenesWriter", Kind::Destination, "Export the scenes to OOo.Writer", "Scenes", N::Selection, D::EachFile,
     U::None, "Exporting the scenes of %s to OOo.Writer", "Error while exporting the scenes of  %s to OOo.Writer"},
    {"Convertir16x9", Kind::Graph, "Convert to 16x9", "Conversion", N::Selection, D::AtEnd, U::Add,
     "Converting %s to 16x9", "An error occured while converting %s to 16x9"},
    {"Convertir4x3", Kind::Graph, "Convert to 4x3", "Conversion", N::Selection, D::AtEnd, U::Add,
     "Converting %s to 4x3", "Error while converting %s to 4x3"},
    {"CreerScnByIntervalle", Kind::Destination, "Create a scn file with fixed durations", "Conversion", N::Selection,
     D::EachFile, U::Reload, "Creating a scn file for %s with fixed durations", "Error while creating a scn file for %s "},
    {"IntroduireDatecode", Kind::Graph, "Overwrite a datecode", "Conversion", N::Selection, D::AtEnd, U::Add,
     "While overwriting a datecode in %s", "Error while overwriting a datecode in %s"},
    {"ExporterPartage", Kind::Destination, "Export for sharing", "Conversion", N::Selection, D::None, U::None,
     "Exporting %s for sharing", "An error occurred while exporting %s for sharing"},
    {"ViderListe", Kind::Custom, "", "", N::None, D::AtEnd, U::None, "", ""},
    {"RiffHeader", Kind::Custom, "", "", N::Single, D::None, U::None, "", ""},
    {"ConvertirFlv", Kind::Graph, "", "", N::None, D::None, U::None, "", ""},
    {"tCmd2", Kind::Custom, "", "", N::None, D::None, U::None, "", ""},
};

}  // namespace

TEST(CommandTable, EveryRowWithItsSettings)
{
    CommandTable table{ActionContext()};
    ASSERT_EQ(table.commands().size(), std::size(kRows));
    for (size_t i = 0; i < std::size(kRows); ++i) {
        const Row &row = kRows[i];
        SCOPED_TRACE(row.name);
        const Command &cmd = *table.commands()[i];
        EXPECT_EQ(cmd.name, QString::fromLatin1(row.name)) << "list order";
        EXPECT_EQ(kindOf(cmd), row.kind);
        EXPECT_EQ(cmd.caption, QString::fromUtf8(row.caption));
        EXPECT_EQ(cmd.category, QString::fromUtf8(row.category));
        EXPECT_EQ(cmd.scope, row.scope);
        EXPECT_EQ(cmd.updateDisplay, row.display);
        EXPECT_EQ(cmd.passCount, 0);
        if (const auto *fast = dynamic_cast<const FastCommand *>(&cmd)) {
            EXPECT_EQ(fast->updateFile, row.update);
            EXPECT_EQ(fast->startMessage, QString::fromUtf8(row.startMessage));
            EXPECT_EQ(fast->errorMessage, QString::fromUtf8(row.errorMessage));
        }
    }
}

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
    for (const char *none : {"ccRenommer", "saRenommer", "", "ExporterScenesPdf"})
        EXPECT_EQ(table.findCommand(QString::fromLatin1(none)), nullptr) << none;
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
        QFile::setPermissions(f.path(QStringLiteral("ro.avi")), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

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

    const QStringList kNames = {"clip_type2.avi", "gap.avi", "notdv.avi", "ro.avi", "t1.avi"};
    TableFixture f;
};

TEST_F(CommandConditions, EachCommandAcceptsItsFiles)
{
    const QStringList all = kNames;
    const QStringList recorded = {"clip_type2.avi", "ro.avi", "t1.avi"};
    const QStringList dv = {"clip_type2.avi", "gap.avi", "ro.avi", "t1.avi"};
    f.preferences.pelnixFile = f.path(QStringLiteral("t1.avi"));  // any file that exists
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
        {"ConvertirFlv", all},
    };
    for (const auto &[command, files] : expected)
        EXPECT_EQ(enabledFiles(command).join(u' ').toStdString(), files.join(u' ').toStdString())
            << qPrintable(command);

    f.preferences.pelnixFile = f.path(QStringLiteral("no-pelnix"));
    EXPECT_TRUE(enabledFiles(QStringLiteral("Pelnix")).isEmpty());
    f.preferences.pelnixFile = f.dir.path();
    EXPECT_TRUE(enabledFiles(QStringLiteral("Pelnix")).isEmpty()) << "a folder is no program";
}

TEST_F(CommandConditions, EveryFileACommandLeavesOutHasAReason)
{
    for (const auto &cmd : f.table().commands()) {
        for (const QString &name : kNames) {
            bool visible = false;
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
        f.command(command).fileCondition(f.item(QStringLiteral("notdv.avi")), visible, enabled);
        EXPECT_FALSE(visible) << command;
    }
    for (const char *command : {"PurgerNom", "SupprimerScn", "ExporterScenesTexte", "ExporterScenesWord", "FrequenceVideo"}) {
        bool visible = false;
        bool enabled = true;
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
    EXPECT_EQ(state(trash), std::pair(true, false)) << "nothing selected";
    f.select({"ro.avi"});
    EXPECT_EQ(state(trash), std::pair(true, false)) << "every selected file is read-only";
    f.select({"ro.avi", "gap.avi"});
    EXPECT_EQ(state(trash), std::pair(true, true));
    EXPECT_EQ(state(trash, false), std::pair(false, false)) << "the window's own rules hid it";

    Command &dates = f.command(QStringLiteral("DateFichier"));
    f.select({"gap.avi"});
    EXPECT_EQ(state(dates), std::pair(true, false)) << "only enabled counts for a selection";

    Command &parent = f.command(QStringLiteral("DossierParent"));
    f.list.setFocusedRow(-1);
    f.list.refreshActive();
    EXPECT_EQ(state(parent), std::pair(true, false)) << "no active file";
    f.focus(QStringLiteral("t1.avi"));
    EXPECT_EQ(state(parent), std::pair(true, true));

    Command &empty = f.command(QStringLiteral("ViderListe"));
    f.select({});
    EXPECT_EQ(state(empty), std::pair(true, true)) << "a command without files";

    // A single-file command follows the visibility of its file condition too.
    RenameCommand single;
    single.scope = FileScope::Single;
    single.onRenameCondition = static_cast<RenameCommand &>(f.command(QStringLiteral("Renommer"))).onRenameCondition;
    f.focus(QStringLiteral("notdv.avi"));
    EXPECT_EQ(state(single), std::pair(false, false));
    single.onCommandCondition = [](CommandEngine &) { return false; };
    f.focus(QStringLiteral("t1.avi"));
    EXPECT_EQ(state(single), std::pair(false, true)) << "the command condition hides, the files enable";

    Command &all = f.command(QStringLiteral("SupprimerScn"));
    FastCommand everything;
    everything.scope = FileScope::All;
    everything.onFileCondition = [&](ListItem *file, bool &visible, bool &enabled) {
        all.fileCondition(file, visible, enabled);
    };
    EXPECT_EQ(state(everything), std::pair(true, true)) << "one file of the list has a scene file";
}
