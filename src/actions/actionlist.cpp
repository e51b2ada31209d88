/*
 * Builds the main window's actions from one compile-time table that holds a row per ActionId, in
 * the enum's order, and answers lookups over them. The constructor turns each row into a
 * SimpleAction or a ToggleAction, with translated captions, a lower-cased switch and token, parsed
 * shortcuts and a starting checked and visible state, and stores them in table order. hostOf and
 * commandOf read the table itself by the identifier's index, which is right only because a
 * static_assert holds that order. The switch, token and shortcut lookups walk the actions front to
 * back, so where two actions share a name or a key the earlier one wins.
 */
#include "actions/actionlist.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace {

// Chooses the class the constructor builds for a row: SimpleAction for OneState, ToggleAction for
// TwoState.
enum class Kind { OneState, TwoState };

// One action's static description; kActionRows must hold exactly one of these per ActionId, at the
// position of its identifier's index.
struct ActionRow {
    // Must equal the row's position in kActionRows; the compile-time check below fails the build
    // otherwise.
    ActionId id;
    const char *name;
    Kind kind;
    // Kept exactly as written, mixed case included ("Naviguer" beside "mono"), since the
    // constructor copies it unchanged.
    const char *category;
    const char *caption;         // of the unchecked state; shown translated
    const char *checkedCaption;  // two-state actions
    const char *shortcuts;       // portable key texts, "; " between them
    // The command-line switch; stored lower-cased, and an empty one never matches anything because
    // findBySwitchOrToken rejects an empty key.
    const char *switchName;
    // The script token, under the same rules as the switch; the lookup tests both in the same
    // pass.
    const char *token;
    // Which side binds the action's handler; any row with a command must say kCore.
    ActionHost host;
    std::optional<CommandId> command;  // the command of a "cc" action
};

using Id = ActionId;
using Cmd = CommandId;
// Short names that keep each table row to two lines; k1 and k2 set the row's Kind.
constexpr Kind k1 = Kind::OneState;
constexpr Kind k2 = Kind::TwoState;
constexpr ActionHost kCore = ActionHost::kCore;
constexpr ActionHost kWindow = ActionHost::kWindow;
constexpr std::optional<CommandId> kNone = std::nullopt;

// clang-format off
constexpr std::array kActionRows = {
    ActionRow{Id::Quit, "saQuitter", k1, "permanent", QT_TRANSLATE_NOOP("ActionList", "Quit"), "", "Alt+F4; Ctrl+Q", "qt", "quit",
              kCore, kNone},
    ActionRow{Id::PasteFiles, "saCollerFichiers", k1, "open", QT_TRANSLATE_NOOP("ActionList", "Paste files"), "", "Ctrl+V", "v", "paste",
              kWindow, kNone},
    ActionRow{Id::OpenFiles, "saOuvrirFichiers", k1, "open", QT_TRANSLATE_NOOP("ActionList", "Open..."), "", "Ctrl+O", "o", "openfiles",
              kCore, kNone},
    ActionRow{Id::Abort, "saInterrompre", k1, "permanent", QT_TRANSLATE_NOOP("ActionList", "Abort"), "", "Esc", "", "",
              kCore, kNone},
    ActionRow{Id::SortByName, "saOrdreAlpha", k1, "tri", QT_TRANSLATE_NOOP("ActionList", "Alphabetical order"), "", "Alt+A", "sa", "sortalpha",
              kCore, kNone},
    ActionRow{Id::OpenPreferredFolder, "saOuvrirDossierPrefere", k1, "open", QT_TRANSLATE_NOOP("ActionList", "Open the preferred folder"), "", "F7", "f7", "openpreferred",
              kCore, kNone},
    ActionRow{Id::ParentFolder, "ccDossierParent", k1, "mono", QT_TRANSLATE_NOOP("ActionList", "Parent folder"), "", "Ctrl+F", "f", "parent",
              kCore, Cmd::ParentFolder},
    ActionRow{Id::ConvertToType1, "ccConvertirDV1", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Convert in type 1"), "", "Ctrl+Num+1; Ctrl+Shift+1", "1", "converttype1",
              kCore, Cmd::ConvertToType1},
    ActionRow{Id::DeleteFiles, "ccSupprimerFichier", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Delete the files"), "", "Shift+Del", "del", "delete",
              kCore, Cmd::DeleteFiles},
    ActionRow{Id::SelectAll, "saSelectionnerTout", k1, "list", QT_TRANSLATE_NOOP("ActionList", "Select all"), "", "Ctrl+A", "a", "selectall",
              kCore, kNone},
    ActionRow{Id::OpenAll, "saOuvrirTout", k1, "open", QT_TRANSLATE_NOOP("ActionList", "Open all"), "", "Ctrl+F7", "oa", "openall",
              kCore, kNone},
    ActionRow{Id::OpenFolder, "saOuvrirunDossier", k1, "open", QT_TRANSLATE_NOOP("ActionList", "Open a folder..."), "", "Ctrl+L", "l", "openfolder",
              kCore, kNone},
    ActionRow{Id::AbortAll, "saInterrompreTous", k1, "permanent", QT_TRANSLATE_NOOP("ActionList", "Abort all"), "", "Shift+Esc", "", "",
              kCore, kNone},
    ActionRow{Id::SaveList, "saSauverListe", k1, "list", QT_TRANSLATE_NOOP("ActionList", "Save the list as..."), "", "Ctrl+S", "s", "savelist",
              kCore, kNone},
    ActionRow{Id::OpenPlaylist, "saOuvrirPlayList", k1, "open", QT_TRANSLATE_NOOP("ActionList", "Open a playlist..."), "", "Ctrl+U", "u", "playlist",
              kCore, kNone},
    ActionRow{Id::OpenDefaultPlaylist, "saOuvrirDefaultPlayList", k1, "open", QT_TRANSLATE_NOOP("ActionList", "Open the default playlist"), "", "Shift+F7", "dp", "defaultplaylist",
              kCore, kNone},
    ActionRow{Id::SortBySize, "saTriTaille", k1, "tri", QT_TRANSLATE_NOOP("ActionList", "Sort by size"), "", "Alt+S", "ss", "sortbysize",
              kCore, kNone},
    ActionRow{Id::SortByFileDate, "saTrierModify", k1, "tri", QT_TRANSLATE_NOOP("ActionList", "Sort by filedate"), "", "Alt+F", "sf", "sortbyfiledate",
              kCore, kNone},
    ActionRow{Id::OpenWithF3, "ccOpenFichierF3", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Open with..."), "", "F3", "f3", "openf3",
              kCore, Cmd::OpenWithF3},
    ActionRow{Id::OpenWithF4, "ccOpenFichierF4", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Open with..."), "", "F4", "f4", "openf4",
              kCore, Cmd::OpenWithF4},
    ActionRow{Id::RunScript, "saOuvrirScript", k1, "open", QT_TRANSLATE_NOOP("ActionList", "Launch a script"), "", "Ctrl+Shift+L", "os", "openscript",
              kCore, kNone},
    ActionRow{Id::SortByDatecode, "saTriDatecode", k1, "tri", QT_TRANSLATE_NOOP("ActionList", "Sort by datecode"), "", "Alt+D", "sd", "sortbydate",
              kCore, kNone},
    ActionRow{Id::EmptyList, "saViderListe", k1, "list", QT_TRANSLATE_NOOP("ActionList", "Empty the list"), "", "Ctrl+Del", "el", "emptylist",
              kCore, kNone},
    ActionRow{Id::ShowList, "taBasculerListe", k2, "mono", QT_TRANSLATE_NOOP("ActionList", "Show the list"), QT_TRANSLATE_NOOP("ActionList", "Hide the list"), "F6", "f6", "showlist",
              kWindow, kNone},
    ActionRow{Id::About, "taApropos", k2, "permanent", QT_TRANSLATE_NOOP("ActionList", "About..."), QT_TRANSLATE_NOOP("ActionList", "Close the \"About\" panel"), "F1", "f1", "about",
              kWindow, kNone},
    ActionRow{Id::Settings, "taOptions", k2, "permanent", QT_TRANSLATE_NOOP("ActionList", "Settings"), QT_TRANSLATE_NOOP("ActionList", "Close the settings panel"), "F10", "f10", "options",
              kWindow, kNone},
    ActionRow{Id::FullScreen, "taFullscreen", k2, "mono", QT_TRANSLATE_NOOP("ActionList", "Fullscreen"), QT_TRANSLATE_NOOP("ActionList", "Quit the fullscreen"), "Alt+Return; Ctrl+F11", "fs", "fullscreen",
              kWindow, kNone},
    ActionRow{Id::SelectOpenedFiles, "taSelectionnerOuverts", k2, "open", QT_TRANSLATE_NOOP("ActionList", "Select the files when opened"), QT_TRANSLATE_NOOP("ActionList", "Do not select the files when opened"), "", "so", "selectwhenopen",
              kCore, kNone},
    ActionRow{Id::RemoveFiles, "saOterFichier", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Remove the files"), "", "Del", "rem", "remove",
              kCore, kNone},
    ActionRow{Id::ShowShortcuts, "taRaccourcis", k2, "permanent", QT_TRANSLATE_NOOP("ActionList", "Display the shortcuts"), QT_TRANSLATE_NOOP("ActionList", "Hide the shortcuts"), "F11", "f11", "shortcuts",
              kWindow, kNone},
    ActionRow{Id::PlayPause, "saPlayStop", k2, "mono", QT_TRANSLATE_NOOP("ActionList", "Play"), QT_TRANSLATE_NOOP("ActionList", "Pause"), "Space; Ctrl+Space", "py", "play",
              kWindow, kNone},
    ActionRow{Id::VolumeUp, "saIncVolume", k1, "mono", QT_TRANSLATE_NOOP("ActionList", "Increase the volume"), "", "Num++", "iv", "incvolume",
              kWindow, kNone},
    ActionRow{Id::VolumeDown, "saDecVolume", k1, "mono", QT_TRANSLATE_NOOP("ActionList", "Decrease the volume"), "", "Num+-", "dv", "decvolume",
              kWindow, kNone},
    ActionRow{Id::NextFrame, "saNextFrame", k1, "Naviguer", QT_TRANSLATE_NOOP("ActionList", "Move forward one frame"), "", "Ctrl+Right", "nf", "nextframe",
              kWindow, kNone},
    ActionRow{Id::NextSecond, "saNextSecond", k1, "Naviguer", QT_TRANSLATE_NOOP("ActionList", "Move forward one second"), "", "Ctrl+Down", "ns", "nextsecond",
              kWindow, kNone},
    ActionRow{Id::NextMinute, "saNextMinute", k1, "Naviguer", QT_TRANSLATE_NOOP("ActionList", "Move forward one minute"), "", "Ctrl+PgDown", "nm", "nextminute",
              kWindow, kNone},
    ActionRow{Id::MoveToEnd, "saAvanceEnd", k1, "Naviguer", QT_TRANSLATE_NOOP("ActionList", "Move to the end"), "", "Ctrl+End", "ne", "end",
              kWindow, kNone},
    ActionRow{Id::NextScene, "saNextScene", k1, "Naviguer", QT_TRANSLATE_NOOP("ActionList", "Move forward to next scene"), "", "F9", "f9", "nextscene",
              kWindow, kNone},
    ActionRow{Id::PreviousFrame, "saPreviousFrame", k1, "Naviguer", QT_TRANSLATE_NOOP("ActionList", "Move back one frame"), "", "Ctrl+Left", "pf", "previousframe",
              kWindow, kNone},
    ActionRow{Id::PreviousSecond, "saPreviousSecond", k1, "Naviguer", QT_TRANSLATE_NOOP("ActionList", "Move back one second"), "", "Ctrl+Up", "ps", "previoussecond",
              kWindow, kNone},
    ActionRow{Id::PreviousMinute, "saPreviousMinute", k1, "Naviguer", QT_TRANSLATE_NOOP("ActionList", "Move back one minute"), "", "Ctrl+PgUp", "pm", "previousminute",
              kWindow, kNone},
    ActionRow{Id::MoveToStart, "saHome", k1, "Naviguer", QT_TRANSLATE_NOOP("ActionList", "Move back to start"), "", "Ctrl+Home", "ph", "home",
              kWindow, kNone},
    ActionRow{Id::PreviousScene, "saPreviousScene", k1, "Naviguer", QT_TRANSLATE_NOOP("ActionList", "Move back to previous scene"), "", "F8", "f8", "previousscene",
              kWindow, kNone},
    ActionRow{Id::SortByTimecode, "saTriTimecode", k1, "tri", QT_TRANSLATE_NOOP("ActionList", "Sort by timecode"), "", "Alt+T", "st", "sorttimecode",
              kCore, kNone},
    ActionRow{Id::SortByDuration, "saTriDuree", k1, "tri", QT_TRANSLATE_NOOP("ActionList", "Sorted by duration"), "", "Alt+U", "su", "sortduration",
              kCore, kNone},
    ActionRow{Id::Mute, "taMute", k2, "mono", QT_TRANSLATE_NOOP("ActionList", "Turn sound off"), QT_TRANSLATE_NOOP("ActionList", "Turn sound on"), "Ctrl+M", "m", "mute",
              kWindow, kNone},
    ActionRow{Id::ShowInlay, "taAfficherIncrustation", k2, "mono", QT_TRANSLATE_NOOP("ActionList", "Display the inlay"), QT_TRANSLATE_NOOP("ActionList", "Hide  inlay"), "Alt+I", "di", "displayinlay",
              kWindow, kNone},
    ActionRow{Id::EditInlay, "taEditerIncrust", k2, "mono", QT_TRANSLATE_NOOP("ActionList", "Edit the inlay"), QT_TRANSLATE_NOOP("ActionList", "Stop editing the Inlay"), "Alt+J", "ei", "editinlay",
              kWindow, kNone},
    ActionRow{Id::AddTimeDifference, "ccDecalageHoraire", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Add a time difference"), "", "", "td", "timedifference",
              kCore, Cmd::AddTimeDifference},
    ActionRow{Id::EditScenes, "taEditerScenes", k2, "mono", QT_TRANSLATE_NOOP("ActionList", "Edit the scenes"), QT_TRANSLATE_NOOP("ActionList", "Quit the Scenes Editor"), "Alt+E", "es", "editscenes",
              kWindow, kNone},
    ActionRow{Id::SaveScn, "saEnregistrerScn", k1, "Scenes", QT_TRANSLATE_NOOP("ActionList", "Save the scn file"), "", "", "scn", "savescn",
              kWindow, kNone},
    ActionRow{Id::DeleteScene, "saSupprimerScene", k1, "Scenes", QT_TRANSLATE_NOOP("ActionList", "Delete a scene"), "", "", "ds", "deletescene",
              kWindow, kNone},
    ActionRow{Id::InsertScene, "saInsererScene", k1, "Scenes", QT_TRANSLATE_NOOP("ActionList", "Insert a scene"), "", "", "is", "insertscene",
              kWindow, kNone},
    ActionRow{Id::ListAtRight, "taListeGauche", k2, "mono", QT_TRANSLATE_NOOP("ActionList", "List at right"), QT_TRANSLATE_NOOP("ActionList", "List at Left"), "Alt+W", "ww", "mirror",
              kWindow, kNone},
    ActionRow{Id::VideoOnly, "taVideoSeule", k2, "mono", QT_TRANSLATE_NOOP("ActionList", "Display the video only"), QT_TRANSLATE_NOOP("ActionList", "Complete Display"), "Ctrl+Return", "vo", "videoonly",
              kWindow, kNone},
    ActionRow{Id::ScenesByDatecode, "ccCreerScnByDate", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Create a scn file by datecode"), "", "", "cd", "createscnbydate",
              kCore, Cmd::ScenesByDatecode},
    ActionRow{Id::CutScenes, "ccCutScenes", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Split in scenes"), "", "Ctrl+C", "c", "cutscenes",
              kCore, Cmd::CutScenes},
    ActionRow{Id::ConvertToType2, "ccConvertirDV2", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Convert in type 2"), "", "Ctrl+Num+2; Ctrl+Shift+2", "2", "converttype2",
              kCore, Cmd::ConvertToType2},
    ActionRow{Id::RecompressToType2, "ccRecompresserDV2", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Recompress into DV type 2"), "", "Ctrl+G", "g", "recompressdv2",
              kCore, Cmd::RecompressToType2},
    ActionRow{Id::FixType2, "ccCorrigerType2", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Fix the DV type 2"), "", "", "ft", "fixtype2",
              kCore, Cmd::FixType2},
    ActionRow{Id::ConvertToNtsc, "ccConvertirNTSC", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Convert in NTSC"), "", "Ctrl+N", "n", "convertntsc",
              kCore, Cmd::ConvertToNtsc},
    ActionRow{Id::ConvertToPal, "ccConvertirPal", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Convert in Pal"), "", "Ctrl+P", "p", "convertpal",
              kCore, Cmd::ConvertToPal},
    ActionRow{Id::BurnInlay, "ccIncruster", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Inlay in the video"), "", "Ctrl+I", "i", "inlay",
              kCore, Cmd::BurnInlay},
    ActionRow{Id::FixTimeDifference, "ccDecalerHoraire", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Fix a time difference"), "", "Ctrl+E", "e", "settimedifference",
              kCore, Cmd::FixTimeDifference},
    ActionRow{Id::ExtractAudio, "ccExtraireAudio", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Extract audio"), "", "Ctrl+W", "w", "extractaudio",
              kCore, Cmd::ExtractAudio},
    ActionRow{Id::ScenesByContent, "ccCreerScnByContenu", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Create a scn file with content"), "", "Ctrl+;", "$", "createscnbycontent",
              kCore, Cmd::ScenesByContent},
    ActionRow{Id::DeleteScn, "ccSupprimerScn", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Delete the scn file"), "", "Ctrl+Z", "z", "deletescn",
              kCore, Cmd::DeleteScn},
    ActionRow{Id::CreateSrt, "ccCreerSrt", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Create a srt file with subtitles"), "", "Ctrl+Shift+S", "sr", "createsrt",
              kCore, Cmd::CreateSrt},
    ActionRow{Id::DeleteSrt, "ccSupprimerSrt", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Delete the srt file"), "", "Ctrl+Shift+Z", "dt", "deletesrt",
              kCore, Cmd::DeleteSrt},
    ActionRow{Id::ExportScenesText, "ccExporterScenesTexte", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Export the scenes as text"), "", "Ctrl+X", "x", "exportscntext",
              kCore, Cmd::ExportScenesText},
    ActionRow{Id::ExportScenesExcel, "ccExporterScenesExcel", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Export the scenes to Excel"), "", "Ctrl+Shift+X", "xe", "exportexcel",
              kCore, Cmd::ExportScenesExcel},
    ActionRow{Id::OpenWithPelnix, "ccPelnix", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Open with Pelnix"), "", "F2", "f2", "pelnix",
              kCore, Cmd::Pelnix},
    ActionRow{Id::PlayWithDefaultPlayer, "ccDefaultPlayer", k1, "mono", QT_TRANSLATE_NOOP("ActionList", "Play with the default media player"), "", "F5", "f5", "defaultplayer",
              kCore, Cmd::DefaultPlayer},
    ActionRow{Id::RiffHeader, "saRiffHeader", k1, "mono", QT_TRANSLATE_NOOP("ActionList", "Read the RIFF header"), "", "Ctrl+H", "h", "riffheader",
              kCore, kNone},
    ActionRow{Id::FixFrameRate, "ccFrequenceVideo", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Fix the video framerate"), "", "Ctrl+Y", "y", "frequency",
              kCore, Cmd::FixFrameRate},
    ActionRow{Id::ChangeCodec, "ccModifierCodec", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Change the codec"), "", "Ctrl+K", "k", "codec",
              kCore, Cmd::ChangeCodec},
    ActionRow{Id::AddDatecode, "ccAjouterDatecode", k1, "Renommer", QT_TRANSLATE_NOOP("ActionList", "Add datecode"), "", "Ctrl+D", "d", "adddatecode",
              kCore, Cmd::AddDatecode},
    ActionRow{Id::AddTimecode, "ccAjouterTimecode", k1, "Renommer", QT_TRANSLATE_NOOP("ActionList", "Add timecode"), "", "Ctrl+T", "t", "addtimecode",
              kCore, Cmd::AddTimecode},
    ActionRow{Id::Rename, "ccRenommer", k1, "Renommer", QT_TRANSLATE_NOOP("ActionList", "Rename"), "", "Ctrl+R", "r", "rename",
              kCore, Cmd::Rename},
    ActionRow{Id::SetFileDate, "ccDateFichier", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Modify the date of file"), "", "Ctrl+B", "b", "changefiledate",
              kCore, Cmd::SetFileDate},
    ActionRow{Id::ShortenName, "ccPurgerNom", k1, "Renommer", QT_TRANSLATE_NOOP("ActionList", "Shorten the name"), "", "", "sh", "shorten",
              kCore, Cmd::ShortenName},
    ActionRow{Id::ExportScenesCalc, "ccExporterScenesCalc", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Export the scenes to OOo.Calc"), "", "", "ec", "exportooocalc",
              kCore, Cmd::ExportScenesCalc},
    ActionRow{Id::ExportScenesWriter, "ccExporterScenesWriter", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Export the scenes to OOo.Writer"), "", "", "ew", "exportooowriter",
              kCore, Cmd::ExportScenesWriter},
    ActionRow{Id::ExportScenesWord, "ccExporterScenesWord", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Export the scenes to Word"), "", "", "xw", "exportword",
              kCore, Cmd::ExportScenesWord},
    ActionRow{Id::ConvertTo16x9, "ccConvertir16x9", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Convert to 16x9"), "", "", "16x9", "convert16x9",
              kCore, Cmd::ConvertTo16x9},
    ActionRow{Id::ConvertTo4x3, "ccConvertir4x3", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Convert to 4x3"), "", "", "4x3", "convert4x3",
              kCore, Cmd::ConvertTo4x3},
    ActionRow{Id::CopyPicture, "saCopierImagedansPP", k1, "mono", QT_TRANSLATE_NOOP("ActionList", "Copy the current image to the clipboard"), "", "F12", "f12", "copyimage",
              kWindow, kNone},
    ActionRow{Id::ScenesByInterval, "ccCreerScnByIntervalle", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Create a scn file with fixed durations"), "", "Ctrl+Shift+;", "ci", "createscnbyinterval",
              kCore, Cmd::ScenesByInterval},
    ActionRow{Id::ListToolBar, "saBarreListe", k1, "permanent", QT_TRANSLATE_NOOP("ActionList", "List"), "", "", "lb", "listbar",
              kWindow, kNone},
    ActionRow{Id::VideoToolBar, "saBarreVideo", k1, "permanent", QT_TRANSLATE_NOOP("ActionList", "Video"), "", "", "vb", "videobar",
              kWindow, kNone},
    ActionRow{Id::ScenesToolBar, "saBarreScenes", k1, "permanent", QT_TRANSLATE_NOOP("ActionList", "Scenes"), "", "", "sb", "scenesbar",
              kWindow, kNone},
    ActionRow{Id::OpenToolBar, "sabarreOuvrir", k1, "permanent", QT_TRANSLATE_NOOP("ActionList", "Open"), "", "", "ob", "openbar",
              kWindow, kNone},
    ActionRow{Id::InterfaceToolBar, "saBarreInterface", k1, "permanent", QT_TRANSLATE_NOOP("ActionList", "Interface"), "", "", "ib", "interfacebar",
              kWindow, kNone},
    ActionRow{Id::CompactView, "saVueReduite", k1, "mono", QT_TRANSLATE_NOOP("ActionList", "Reduced size"), "", "Ctrl+F6", "rd", "reduce",
              kWindow, kNone},
    ActionRow{Id::EditTitles, "taEditerTitres", k2, "Scenes", QT_TRANSLATE_NOOP("ActionList", "Edit the title"), QT_TRANSLATE_NOOP("ActionList", "Finish editing titles"), "", "", "",
              kWindow, kNone},
    ActionRow{Id::Deinterlace, "taDeinterlace", k2, "mono", QT_TRANSLATE_NOOP("ActionList", "Deinterlace"), QT_TRANSLATE_NOOP("ActionList", "Stop deinterlacing"), "Ctrl+F12", "di", "deinterlace",
              kWindow, kNone},
    ActionRow{Id::TotalDuration, "saDureeTotale", k1, "list", QT_TRANSLATE_NOOP("ActionList", "Total duration of videos"), "", "Ctrl+J", "", "",
              kCore, kNone},
    ActionRow{Id::OverwriteDatecode, "ccIntroduireDatecode", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Overwrite a datecode"), "", "Ctrl+Shift+E", "od", "overwritedatecode",
              kCore, Cmd::OverwriteDatecode},
    ActionRow{Id::ExportForSharing, "ccExporterPartage", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Export for sharing"), "", "Ctrl+Shift+M", "share", "exportshare",
              kCore, Cmd::ExportForSharing},
    ActionRow{Id::Rewrap, "ccRewrap", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Rewrap"), "", "", "rewrap", "rewrap", kCore, Cmd::Rewrap},
    ActionRow{Id::NextDamagedFrame, "saNextDamagedFrame", k1, "Naviguer", QT_TRANSLATE_NOOP("ActionList", "Go to the next damaged frame"), "", "Shift+F9", "nd", "nextdamaged",
              kWindow, kNone},
    ActionRow{Id::SetTapeClock, "ccSetTapeClock", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Set the clock of this tape"), "", "Ctrl+Shift+T", "clock", "tapeclock",
              kCore, Cmd::SetTapeClock},
    ActionRow{Id::SplitInRecordings, "ccSplitInRecordings", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Split in recordings"), "", "Ctrl+Shift+R", "rec", "splitrecordings",
              kCore, Cmd::SplitInRecordings},
    ActionRow{Id::ExportCatalogue, "ccExportCatalogue", k1, "multi", QT_TRANSLATE_NOOP("ActionList", "Export the catalogue"), "", "", "cat", "exportcatalogue",
              kCore, Cmd::ExportCatalogue},
    ActionRow{Id::PlayBothSoundPairs, "saPlayBothSoundPairs", k1, "mono", QT_TRANSLATE_NOOP("ActionList", "Play both sound pairs mixed"), "", "", "pairs", "playbothpairs",
              kWindow, kNone},
    ActionRow{Id::PlayFirstSoundPair, "saPlayFirstSoundPair", k1, "mono", QT_TRANSLATE_NOOP("ActionList", "Play the first sound pair"), "", "", "pair1", "playfirstpair",
              kWindow, kNone},
    ActionRow{Id::PlaySecondSoundPair, "saPlaySecondSoundPair", k1, "mono", QT_TRANSLATE_NOOP("ActionList", "Play the second sound pair"), "", "", "pair2", "playsecondpair",
              kWindow, kNone},
};
// clang-format on

constexpr bool rowsFollowTheIdentifiers()
{
    // Run at compile time over every row: its position must equal its identifier's index and its
    // kind must match isTwoState. For example, a row for SortBySize placed at position 15 fails
    // here, since indexOf(SortBySize) is 16.
    for (size_t i = 0; i < kActionRows.size(); ++i) {
        const ActionRow &row = kActionRows[i];
        // The constructor picks the class from kind alone, so a kind that disagreed with
        // isTwoState would give an identifier the other class, and ToggleAction's two handlers
        // would belong to the wrong identifiers.
        if (indexOf(row.id) != i || (row.kind == Kind::TwoState) != isTwoState(row.id))
            return false;
        // A command is started by a one-state action that the core binds.
        if (row.command && (row.kind != Kind::OneState || row.host != ActionHost::kCore))
            return false;
    }
    // With each position already matched to its index, equal sizes leave no identifier without a
    // row: a table that stopped before PlaySecondSoundPair, or had an extra row, fails here.
    return kActionRows.size() == kActionCount;
}
// Without this order, hostOf and commandOf, which index the table by indexOf(id), would read
// another action's row, and the constructor's list would pair positions with the wrong
// identifiers.
static_assert(rowsFollowTheIdentifiers(), "one row per action identifier, in order, of the kind the identifier says");

// Actions whose thing starts switched on, and the one that starts hidden.
constexpr std::array kInitiallyChecked = {Id::ShowList, Id::ListToolBar, Id::VideoToolBar, Id::OpenToolBar,
                                          Id::InterfaceToolBar};
constexpr ActionId kInitiallyHidden = Id::ScenesToolBar;

// The caption in the program's language, read when the list is built (after the
// translation is installed); an empty one stays empty.
QString captionText(const char *caption)
{
    // Only the first character is tested: one-state rows pass "" as checkedCaption, which gives a
    // null QString without a lookup. The context "ActionList" must equal the one given to each
    // QT_TRANSLATE_NOOP in the table; QCoreApplication::translate returns the English source text
    // when it finds no entry.
    return *caption ? QCoreApplication::translate("ActionList", caption) : QString();
}

}  // namespace

// Builds actions_ in table order, so the action at position i has the identifier whose index is i.
// Each action keeps a reference to params, which must therefore outlive the list; all actions
// share it, so the parameters a preparation fills are the ones its handler then reads.
ActionList::ActionList(ActionParams &params)
{
    for (const ActionRow &row : kActionRows) {
        // The table's names and categories are narrow literals, read as Latin-1.
        const QString name = QString::fromLatin1(row.name);
        const QString category = QString::fromLatin1(row.category);
        // Owned by actions_ once pushed; the finders hand out plain pointers into it, valid while
        // the list lives.
        std::unique_ptr<Action> action;
        // Taken for exactly the identifiers isTwoState lists, by the compile-time check, so
        // executionHandler chooses between onTrueExecute and onFalseExecute only for those.
        if (row.kind == Kind::TwoState) {
            auto toggle = std::make_unique<ToggleAction>(row.id, name, category, params);
            // The row's plain caption names the unchecked state and checkedCaption the checked
            // one; for ShowList these are "Show the list" and "Hide the list". The toggle's own
            // caption stays empty until the setChecked call below copies one of the two.
            toggle->falseCaption = captionText(row.caption);
            toggle->trueCaption = captionText(row.checkedCaption);
            action = std::move(toggle);
        } else {
            // onExecute starts empty, and execute tests the handler before calling it, so running
            // this action does nothing until a handler is bound.
            action = std::make_unique<SimpleAction>(row.id, name, category, params);
            action->caption = captionText(row.caption);
        }
        // Both setters lower-case, and the lookup lower-cases its key too, so matching ignores
        // case: "QT" reaches Quit by its switch "qt" and "Quit" by its token "quit".
        action->setSwitch(QString::fromLatin1(row.switchName));
        action->setToken(QString::fromLatin1(row.token));
        // Splits the text on "; " in portable form: "Alt+F4; Ctrl+Q" gives Alt+F4 then Ctrl+Q, in
        // that order, so the first one listed in the row is the main shortcut.
        action->shortcuts = QKeySequence::listFromString(QString::fromLatin1(row.shortcuts), QKeySequence::PortableText);
        // An action without a key has none, not an empty one that every other keyless action shares.
        action->shortcuts.removeAll(QKeySequence());
        // Must come after the captions: ToggleAction::setChecked copies trueCaption or
        // falseCaption into caption, so ShowList starts checked and captioned "Hide the list",
        // while Mute starts unchecked as "Turn sound off". For one-state actions, such as
        // ListToolBar, it only sets the flag.
        action->setChecked(std::ranges::find(kInitiallyChecked, row.id) != kInitiallyChecked.end());
        action->visible = row.id != kInitiallyHidden;
        actions_.push_back(std::move(action));
    }
}

// Reads the static table, not the built actions, and uses no member of the list: Quit gives kCore
// and PlayPause gives kWindow. Any ActionId in the enum has a row, since the table has
// kActionCount of them.
ActionHost ActionList::hostOf(ActionId id)
{
    return kActionRows[indexOf(id)].host;
}

// nullopt for rows without a command, such as Quit; ParentFolder gives CommandId::ParentFolder.
// Each row with a command is one-state and kCore, by the compile-time check.
std::optional<CommandId> ActionList::commandOf(ActionId id)
{
    return kActionRows[indexOf(id)].command;
}

Action *ActionList::findBySwitchOrToken(const QString &name) const
{
    // Lower-cased to match the switches and tokens, which are stored that way.
    const QString key = name.toLower();
    // Several rows have both switch and token empty (Abort, AbortAll, TotalDuration, EditTitles),
    // so without this an empty key would return Abort, the first of them.
    if (key.isEmpty())
        return nullptr;
    // An action's switch and token are tested together, front to back, so the first action having
    // the key as either one wins. "di" is the switch of both ShowInlay and Deinterlace and returns
    // ShowInlay, which leaves Deinterlace reachable only by its token "deinterlace".
    for (const auto &action : actions_)
        if (action->switchText() == key || action->token() == key)
            return action.get();
    // No action has this switch or token; callers get nullptr and must test for it.
    return nullptr;
}

Action *ActionList::findByShortcut(const QKeySequence &key) const
{
    // The first action in identifier order whose list holds the key wins. An empty QKeySequence
    // finds nothing, because the constructor removed empty entries from every action's list.
    for (const auto &action : actions_)
        if (action->shortcuts.contains(key))
            return action.get();
    // No action has this key among its shortcuts.
    return nullptr;
}
