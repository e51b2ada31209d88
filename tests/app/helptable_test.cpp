// The table of actions that `morvik --help` prints: the window's table of shortcuts,
// row for row, and in it every command with the caption, switch and token its users
// know, each of which reaches that command of the command table.
#include "actions/actionlist.h"
#include "actions/shortcuttable.h"
#include "commands/table/commandtable.h"
#include "support/testsupport.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <vector>

namespace {

// The command an action starts, by the identifier its row carries; null for none.
const Command *commandOf(const CommandTable &table, const Action &action)
{
    const std::optional<CommandId> id = ActionList::commandOf(action.id());
    return id ? &table.command(*id) : nullptr;
}

struct HelpRow {
    QString caption;
    QString keys;
    QString switchText;
    QString token;
    bool operator==(const HelpRow &) const = default;
};

std::ostream &operator<<(std::ostream &out, const HelpRow &row)
{
    return out << '"' << qPrintable(row.caption) << "\" [" << qPrintable(row.keys) << "] /"
               << qPrintable(row.switchText) << ' ' << qPrintable(row.token);
}

// The rows under the header "Functions  Keys  Switches  Script", read by the header's
// columns. A switch is shown as typed, with the value it takes ("/td=DAYS",
// "/share[=mp4|mkv]"); the row keeps the switch's name.
std::vector<HelpRow> helpTable()
{
    const auto help = testsupport::run(testsupport::ourProgram(QStringLiteral("morvik")), {"--help"});
    EXPECT_EQ(help.exitCode, 0) << help.err.constData();
    const QStringList lines = QString::fromUtf8(help.out).split(u'\n', Qt::SkipEmptyParts);
    std::vector<HelpRow> rows;
    qsizetype keys = -1, switches = -1, script = -1;
    for (const QString &line : lines) {
        if (keys < 0) {
            if (line.startsWith(QStringLiteral("Functions "))) {
                keys = line.indexOf(QStringLiteral("Keys"));
                switches = line.indexOf(QStringLiteral("Switches"));
                script = line.indexOf(QStringLiteral("Script"));
            }
            continue;
        }
        QString switchName = line.mid(switches, script - switches).trimmed();
        if (switchName.startsWith(u'/'))
            switchName = switchName.mid(1).section(QRegularExpression(QStringLiteral("[=\\[]")), 0, 0);
        rows.push_back({line.left(keys).trimmed(), line.mid(keys, switches - keys).trimmed(), switchName,
                        line.mid(script).trimmed()});
    }
    EXPECT_GT(keys, 0) << "--help has no table of actions";
    return rows;
}

// Every command an action starts, as its users name it: the command's identifier in
// scripts' "cc" actions, the caption of its menu entry, its switch and its token.
struct KnownCommand {
    const char *command;
    const char *caption;
    const char *switchText;
    const char *token;
};

const KnownCommand kKnownCommands[] = {
    {"DossierParent", "Parent folder", "f", "parent"},
    {"ConvertirDV1", "Convert in type 1", "1", "converttype1"},
    {"SupprimerFichier", "Delete the files", "del", "delete"},
    {"OpenFichierF3", "Open with...", "f3", "openf3"},
    {"OpenFichierF4", "Open with...", "f4", "openf4"},
    {"DecalageHoraire", "Add a time difference", "td", "timedifference"},
    {"CreerScnByDate", "Create a scn file by datecode", "cd", "createscnbydate"},
    {"CutScenes", "Split in scenes", "c", "cutscenes"},
    {"ConvertirDV2", "Convert in type 2", "2", "converttype2"},
    {"RecompresserDV2", "Recompress into DV type 2", "g", "recompressdv2"},
    {"CorrigerType2", "Fix the DV type 2", "ft", "fixtype2"},
    {"ConvertirNTSC", "Convert in NTSC", "n", "convertntsc"},
    {"ConvertirPal", "Convert in Pal", "p", "convertpal"},
    {"Incruster", "Inlay in the video", "i", "inlay"},
    {"DecalerHoraire", "Fix a time difference", "e", "settimedifference"},
    {"ExtraireAudio", "Extract audio", "w", "extractaudio"},
    {"CreerScnByContenu", "Create a scn file with content", "$", "createscnbycontent"},
    {"SupprimerScn", "Delete the scn file", "z", "deletescn"},
    {"CreerSrt", "Create a srt file with subtitles", "sr", "createsrt"},
    {"SupprimerSrt", "Delete the srt file", "dt", "deletesrt"},
    {"ExporterScenesTexte", "Export the scenes as text", "x", "exportscntext"},
    {"ExporterScenesExcel", "Export the scenes to Excel", "xe", "exportexcel"},
    {"Pelnix", "Open with Pelnix", "f2", "pelnix"},
    {"DefaultPlayer", "Play with the default media player", "f5", "defaultplayer"},
    {"FrequenceVideo", "Fix the video framerate", "y", "frequency"},
    {"ModifierCodec", "Change the codec", "k", "codec"},
    {"AjouterDatecode", "Add datecode", "d", "adddatecode"},
    {"AjouterTimecode", "Add timecode", "t", "addtimecode"},
    {"Renommer", "Rename", "r", "rename"},
    {"DateFichier", "Modify the date of file", "b", "changefiledate"},
    {"PurgerNom", "Shorten the name", "sh", "shorten"},
    {"ExporterScenesCalc", "Export the scenes to OOo.Calc", "ec", "exportooocalc"},
    {"ExporterScenesWriter", "Export the scenes to OOo.Writer", "ew", "exportooowriter"},
    {"ExporterScenesWord", "Export the scenes to Word", "xw", "exportword"},
    {"Convertir16x9", "Convert to 16x9", "16x9", "convert16x9"},
    {"Convertir4x3", "Convert to 4x3", "4x3", "convert4x3"},
    {"CreerScnByIntervalle", "Create a scn file with fixed durations", "ci", "createscnbyinterval"},
    {"IntroduireDatecode", "Overwrite a datecode", "od", "overwritedatecode"},
    {"ExporterPartage", "Export for sharing", "share", "exportshare"},
    {"Rewrap", "Rewrap", "rewrap", "rewrap"},
    {"SetTapeClock", "Set the clock of this tape", "clock", "tapeclock"},
    {"SplitInRecordings", "Split in recordings", "rec", "splitrecordings"},
    {"ExportCatalogue", "Export the catalogue", "cat", "exportcatalogue"},
};

}  // namespace

TEST(HelpTable, IsTheWindowsTableOfShortcuts)
{
    const std::vector<HelpRow> help = helpTable();
    ActionParams params;
    const ActionList actions(params);
    const std::vector<ShortcutRow> window = buildShortcutRows(actions, 0);
    ASSERT_EQ(help.size(), window.size());
    for (size_t i = 0; i < help.size(); ++i)
        EXPECT_EQ(help[i], (HelpRow{window[i].caption, window[i].keys, window[i].switchText, window[i].token}))
            << "row " << i;
}

TEST(HelpTable, EveryCommandHasTheCaptionSwitchAndTokenItsUsersKnow)
{
    const std::vector<HelpRow> help = helpTable();
    ActionParams params;
    ActionList actions(params);
    const CommandTable table{ActionContext()};
    QSet<QString> known;
    for (const KnownCommand &expected : kKnownCommands) {
        SCOPED_TRACE(expected.command);
        known << QString::fromLatin1(expected.command);
        const auto shown = std::find_if(help.begin(), help.end(), [&](const HelpRow &row) {
            return row.caption == QString::fromUtf8(expected.caption) && row.switchText == expected.switchText
                   && row.token == expected.token;
        });
        EXPECT_NE(shown, help.end()) << "--help lists \"" << expected.caption << "\" /" << expected.switchText << ' '
                                     << expected.token;
        // What a command line or a script names reaches the command, by the action that starts it.
        for (const char *name : {expected.switchText, expected.token}) {
            Action *action = actions.findBySwitchOrToken(QString::fromLatin1(name));
            ASSERT_NE(action, nullptr) << name;
            const Command *command = commandOf(table, *action);
            ASSERT_NE(command, nullptr) << name << " reaches " << qPrintable(action->name());
            EXPECT_EQ(command->name, QString::fromLatin1(expected.command)) << name;
            EXPECT_EQ(command->caption, QString::fromUtf8(expected.caption)) << name;
        }
    }
    // A command that a new action starts is known here too.
    for (const auto &action : actions.actions()) {
        if (const Command *command = commandOf(table, *action)) {
            EXPECT_TRUE(known.contains(command->name)) << qPrintable(command->name);
        }
    }
}
