#include "actions/actionlist.h"

#include <algorithm>
#include <array>

namespace {

enum class Kind { OneState, TwoState };

struct ActionRow {
    TActionId id;
    const char *name;
    Kind kind;
    const char *category;
    const char *caption;         // of the unchecked state
    const char *checkedCaption;  // two-state actions
    const char *shortcuts;       // portable key texts, "; " between them
    const char *switchName;
    const char *token;
    TActionHost host;
    std::optional<TCommandId> command;  // the command of a "cc" action
};

using Id = TActionId;
using Cmd = TCommandId;
constexpr Kind k1 = Kind::OneState;
constexpr Kind k2 = Kind::TwoState;
constexpr TActionHost kCore = TActionHost::kCore;
constexpr TActionHost kWindow = TActionHost::kWindow;
constexpr std::optional<TCommandId> kNone = std::nullopt;

// clang-format off
constexpr std::array kActionRows = {
    ActionRow{Id::saQuitter, "saQuitter", k1, "permanent", "Quit", "", "Alt+F4; Ctrl+Q", "qt", "quit",
              kCore, kNone},
    ActionRow{Id::saCollerFichiers, "saCollerFichiers", k1, "open", "Paste files", "", "Ctrl+V", "v", "paste",
              kWindow, kNone},
    ActionRow{Id::saOuvrirFichiers, "saOuvrirFichiers", k1, "open", "Open...", "", "Ctrl+O", "o", "openfiles",
              kCore, kNone},
    ActionRow{Id::saInterrompre, "saInterrompre", k1, "permanent", "Abort", "", "Esc", "", "",
              kCore, kNone},
    ActionRow{Id::saOrdreAlpha, "saOrdreAlpha", k1, "tri", "Alphabetical order", "", "Alt+A", "sa", "sortalpha",
              kCore, kNone},
    ActionRow{Id::saOuvrirDossierPrefere, "saOuvrirDossierPrefere", k1, "open", "Open the preferred folder", "", "F7", "f7", "openpreferred",
              kCore, kNone},
    ActionRow{Id::ccDossierParent, "ccDossierParent", k1, "mono", "Parent folder", "", "Ctrl+F", "f", "parent",
              kCore, Cmd::DossierParent},
    ActionRow{Id::ccConvertirDV1, "ccConvertirDV1", k1, "multi", "Convert in type 1", "", "Ctrl+Num+1; Ctrl+Shift+1", "1", "converttype1",
              kCore, Cmd::ConvertirDV1},
    ActionRow{Id::ccSupprimerFichier, "ccSupprimerFichier", k1, "multi", "Delete the files", "", "Shift+Del", "del", "delete",
              kCore, Cmd::SupprimerFichier},
    ActionRow{Id::saSelectionnerTout, "saSelectionnerTout", k1, "list", "Select all", "", "Ctrl+A", "a", "selectall",
              kCore, kNone},
    ActionRow{Id::saOuvrirTout, "saOuvrirTout", k1, "open", "Open all", "", "Ctrl+F7", "oa", "openall",
              kCore, kNone},
    ActionRow{Id::saOuvrirunDossier, "saOuvrirunDossier", k1, "open", "Open a folder...", "", "Ctrl+L", "l", "openfolder",
              kCore, kNone},
    ActionRow{Id::saInterrompreTous, "saInterrompreTous", k1, "permanent", "Abort all", "", "Shift+Esc", "", "",
              kCore, kNone},
    ActionRow{Id::saSauverListe, "saSauverListe", k1, "list", "Save the list as...", "", "Ctrl+S", "s", "savelist",
              kCore, kNone},
    ActionRow{Id::saOuvrirPlayList, "saOuvrirPlayList", k1, "open", "Open a playlist...", "", "Ctrl+U", "u", "playlist",
              kCore, kNone},
    ActionRow{Id::saOuvrirDefaultPlayList, "saOuvrirDefaultPlayList", k1, "open", "Open the default playlist", "", "Shift+F7", "dp", "defaultplaylist",
              kCore, kNone},
    ActionRow{Id::saTriTaille, "saTriTaille", k1, "tri", "Sort by size", "", "Alt+S", "ss", "sortbysize",
              kCore, kNone},
    ActionRow{Id::saTrierModify, "saTrierModify", k1, "tri", "Sort by filedate", "", "Alt+F", "sf", "sortbyfiledate",
              kCore, kNone},
    ActionRow{Id::ccOpenFichierF3, "ccOpenFichierF3", k1, "multi", "Open with...", "", "F3", "f3", "openf3",
              kCore, Cmd::OpenFichierF3},
    ActionRow{Id::ccOpenFichierF4, "ccOpenFichierF4", k1, "multi", "Open with...", "", "F4", "f4", "openf4",
              kCore, Cmd::OpenFichierF4},
    ActionRow{Id::saOuvrirScript, "saOuvrirScript", k1, "open", "Launch a script", "", "Ctrl+Shift+L", "os", "openscript",
              kCore, kNone},
    ActionRow{Id::saTriDatecode, "saTriDatecode", k1, "tri", "Sort by datecode", "", "Alt+D", "sd", "sortbydate",
              kCore, kNone},
    ActionRow{Id::saViderListe, "saViderListe", k1, "list", "Empty the list", "", "Ctrl+Del", "el", "emptylist",
              kCore, kNone},
    ActionRow{Id::taBasculerListe, "taBasculerListe", k2, "mono", "Show the list", "Hide the list", "F6", "f6", "showlist",
              kWindow, kNone},
    ActionRow{Id::taApropos, "taApropos", k2, "permanent", "About...", "Close the \"About\" panel", "F1", "f1", "about",
              kWindow, kNone},
    ActionRow{Id::taOptions, "taOptions", k2, "permanent", "Settings", "Close the settings panel", "F10", "f10", "options",
              kWindow, kNone},
    ActionRow{Id::taFullscreen, "taFullscreen", k2, "mono", "Fullscreen", "Quit the fullscreen", "Alt+Return; Ctrl+F11", "fs", "fullscreen",
              kWindow, kNone},
    ActionRow{Id::taSelectionnerOuverts, "taSelectionnerOuverts", k2, "open", "Select the files when opened", "Do not select the files when opened", "", "so", "selectwhenopen",
              kCore, kNone},
    ActionRow{Id::saOterFichier, "saOterFichier", k1, "multi", "Remove the files", "", "Del", "rem", "remove",
              kCore, kNone},
    ActionRow{Id::taRaccourcis, "taRaccourcis", k2, "permanent", "Display the shortcuts", "Hide the shortcuts", "F11", "f11", "shortcuts",
              kWindow, kNone},
    ActionRow{Id::saPlayStop, "saPlayStop", k2, "mono", "Play", "Pause", "Space; Ctrl+Space", "py", "play",
              kWindow, kNone},
    ActionRow{Id::saIncVolume, "saIncVolume", k1, "mono", "Increase the volume", "", "Num++", "iv", "incvolume",
              kWindow, kNone},
    ActionRow{Id::saDecVolume, "saDecVolume", k1, "mono", "Decrease the volume", "", "Num+-", "dv", "decvolume",
              kWindow, kNone},
    ActionRow{Id::saNextFrame, "saNextFrame", k1, "Naviguer", "Move forward one frame", "", "Ctrl+Right", "nf", "nextframe",
              kWindow, kNone},
    ActionRow{Id::saNextSecond, "saNextSecond", k1, "Naviguer", "Move forward one second", "", "Ctrl+Down", "ns", "nextsecond",
              kWindow, kNone},
    ActionRow{Id::saNextMinute, "saNextMinute", k1, "Naviguer", "Move forward one minute", "", "Ctrl+PgDown", "nm", "nextminute",
              kWindow, kNone},
    ActionRow{Id::saAvanceEnd, "saAvanceEnd", k1, "Naviguer", "Move to the end", "", "Ctrl+End", "ne", "end",
              kWindow, kNone},
    ActionRow{Id::saNextScene, "saNextScene", k1, "Naviguer", "Move forward to next scene", "", "F9", "f9", "nextscene",
              kWindow, kNone},
    ActionRow{Id::saPreviousFrame, "saPreviousFrame", k1, "Naviguer", "Move back one frame", "", "Ctrl+Left", "pf", "previousframe",
              kWindow, kNone},
    ActionRow{Id::saPreviousSecond, "saPreviousSecond", k1, "Naviguer", "Move back one second", "", "Ctrl+Up", "ps", "previoussecond",
              kWindow, kNone},
    ActionRow{Id::saPreviousMinute, "saPreviousMinute", k1, "Naviguer", "Move back one minute", "", "Ctrl+PgUp", "pm", "previousminute",
              kWindow, kNone},
    ActionRow{Id::saHome, "saHome", k1, "Naviguer", "Move back to start", "", "Ctrl+Home", "ph", "home",
              kWindow, kNone},
    ActionRow{Id::saPreviousScene, "saPreviousScene", k1, "Naviguer", "Move back to previous scene", "", "F8", "f8", "previousscene",
              kWindow, kNone},
    ActionRow{Id::saTriTimecode, "saTriTimecode", k1, "tri", "Sort by timecode", "", "Alt+T", "st", "sorttimecode",
              kCore, kNone},
    ActionRow{Id::saTriDuree, "saTriDuree", k1, "tri", "Sorted by duration", "", "Alt+U", "su", "sortduration",
              kCore, kNone},
    ActionRow{Id::taMute, "taMute", k2, "mono", "Turn sound off", "Turn sound on", "Ctrl+M", "m", "mute",
              kWindow, kNone},
    ActionRow{Id::taAfficherIncrustation, "taAfficherIncrustation", k2, "mono", "Display the inlay", "Hide  inlay", "Alt+I", "di", "displayinlay",
              kWindow, kNone},
    ActionRow{Id::taEditerIncrust, "taEditerIncrust", k2, "mono", "Edit the inlay", "Stop editing the Inlay", "Alt+J", "ei", "editinlay",
              kWindow, kNone},
    ActionRow{Id::ccDecalageHoraire, "ccDecalageHoraire", k1, "multi", "Add a time difference", "", "", "td", "timedifference",
              kCore, Cmd::DecalageHoraire},
    ActionRow{Id::taEditerScenes, "taEditerScenes", k2, "mono", "Edit the scenes", "Quit the Scenes Editor", "Alt+E", "es", "editscenes",
              kWindow, kNone},
    ActionRow{Id::saEnregistrerScn, "saEnregistrerScn", k1, "Scenes", "Save the scn file", "", "", "scn", "savescn",
              kWindow, kNone},
    ActionRow{Id::saSupprimerScene, "saSupprimerScene", k1, "Scenes", "Delete a scene", "", "", "ds", "deletescene",
              kWindow, kNone},
    ActionRow{Id::saInsererScene, "saInsererScene", k1, "Scenes", "Insert a scene", "", "", "is", "insertscene",
              kWindow, kNone},
    ActionRow{Id::taListeGauche, "taListeGauche", k2, "mono", "List at right", "List at Left", "Alt+W", "ww", "mirror",
              kWindow, kNone},
    ActionRow{Id::taVideoSeule, "taVideoSeule", k2, "mono", "Display the video only", "Complete Display", "Ctrl+Return", "vo", "videoonly",
              kWindow, kNone},
    ActionRow{Id::ccCreerScnByDate, "ccCreerScnByDate", k1, "multi", "Create a scn file by datecode", "", "", "cd", "createscnbydate",
              kCore, Cmd::CreerScnByDate},
    ActionRow{Id::ccCutScenes, "ccCutScenes", k1, "multi", "Split in scenes", "", "Ctrl+C", "c", "cutscenes",
              kCore, Cmd::CutScenes},
    ActionRow{Id::ccConvertirDV2, "ccConvertirDV2", k1, "multi", "Convert in type 2", "", "Ctrl+Num+2; Ctrl+Shift+2", "2", "converttype2",
              kCore, Cmd::ConvertirDV2},
    ActionRow{Id::ccRecompresserDV2, "ccRecompresserDV2", k1, "multi", "Recompress into DV type 2", "", "Ctrl+G", "g", "recompressdv2",
              kCore, Cmd::RecompresserDV2},
    ActionRow{Id::ccCorrigerType2, "ccCorrigerType2", k1, "multi", "Fix the DV type 2", "", "Ctrl+Shift+2", "ft", "fixtype2",
              kCore, Cmd::CorrigerType2},
    ActionRow{Id::ccConvertirNTSC, "ccConvertirNTSC", k1, "multi", "Convert in NTSC", "", "Ctrl+N", "n", "convertntsc",
              kCore, Cmd::ConvertirNTSC},
    ActionRow{Id::ccConvertirPal, "ccConvertirPal", k1, "multi", "Convert in Pal", "", "Ctrl+P", "p", "convertpal",
              kCore, Cmd::ConvertirPal},
    ActionRow{Id::ccIncruster, "ccIncruster", k1, "multi", "Inlay in the video", "", "Ctrl+I", "i", "inlay",
              kCore, Cmd::Incruster},
    ActionRow{Id::ccDecalerHoraire, "ccDecalerHoraire", k1, "multi", "Fix a time difference", "", "Ctrl+E", "e", "settimedifference",
              kCore, Cmd::DecalerHoraire},
    ActionRow{Id::ccExtraireAudio, "ccExtraireAudio", k1, "multi", "Extract audio", "", "Ctrl+W", "w", "extractaudio",
              kCore, Cmd::ExtraireAudio},
    ActionRow{Id::ccCreerScnByContenu, "ccCreerScnByContenu", k1, "multi", "Create a scn file with content", "", "Ctrl+;", "$", "createscnbycontent",
              kCore, Cmd::CreerScnByContenu},
    ActionRow{Id::ccSupprimerScn, "ccSupprimerScn", k1, "multi", "Delete the scn file", "", "Ctrl+Z", "z", "deletescn",
              kCore, Cmd::SupprimerScn},
    ActionRow{Id::ccCreerSrt, "ccCreerSrt", k1, "multi", "Create a srt file with subtitles", "", "Ctrl+Shift+S", "sr", "createsrt",
              kCore, Cmd::CreerSrt},
    ActionRow{Id::ccSupprimerSrt, "ccSupprimerSrt", k1, "multi", "Delete the srt file", "", "Ctrl+Shift+Z", "dt", "deletesrt",
              kCore, Cmd::SupprimerSrt},
    ActionRow{Id::ccExporterScenesTexte, "ccExporterScenesTexte", k1, "multi", "Export the scenes as text", "", "Ctrl+X", "x", "exportscntext",
              kCore, Cmd::ExporterScenesTexte},
    ActionRow{Id::ccExporterScenesExcel, "ccExporterScenesExcel", k1, "multi", "Export the scenes to Excel", "", "Ctrl+Shift+X", "xe", "exportexcel",
              kCore, Cmd::ExporterScenesExcel},
    ActionRow{Id::ccPelnix, "ccPelnix", k1, "multi", "Open with Pelnix", "", "F2", "f2", "pelnix",
              kCore, Cmd::Pelnix},
    ActionRow{Id::ccDefaultPlayer, "ccDefaultPlayer", k1, "mono", "Play with the default media player", "", "F5", "f5", "defaultplayer",
              kCore, Cmd::DefaultPlayer},
    ActionRow{Id::saRiffHeader, "saRiffHeader", k1, "mono", "Read the RIFF header", "", "Ctrl+H", "h", "riffheader",
              kCore, kNone},
    ActionRow{Id::ccFrequenceVideo, "ccFrequenceVideo", k1, "multi", "Fix the video framerate", "", "Ctrl+Y", "y", "frequency",
              kCore, Cmd::FrequenceVideo},
    ActionRow{Id::ccModifierCodec, "ccModifierCodec", k1, "multi", "Change the codec", "", "Ctrl+K", "k", "codec",
              kCore, Cmd::ModifierCodec},
    ActionRow{Id::ccAjouterDatecode, "ccAjouterDatecode", k1, "Renommer", "Add datecode", "", "Ctrl+D", "d", "adddatecode",
              kCore, Cmd::AjouterDatecode},
    ActionRow{Id::ccAjouterTimecode, "ccAjouterTimecode", k1, "Renommer", "Add timecode", "", "Ctrl+T", "t", "addtimecode",
              kCore, Cmd::AjouterTimecode},
    ActionRow{Id::ccRenommer, "ccRenommer", k1, "Renommer", "Rename", "", "Ctrl+R", "r", "rename",
              kCore, Cmd::Renommer},
    ActionRow{Id::ccDateFichier, "ccDateFichier", k1, "multi", "Modify the date of file", "", "Ctrl+B", "b", "changefiledate",
              kCore, Cmd::DateFichier},
    ActionRow{Id::ccPurgerNom, "ccPurgerNom", k1, "Renommer", "Shorten the name", "", "Ctrl+Q", "sh", "shorten",
              kCore, Cmd::PurgerNom},
    ActionRow{Id::ccExporterScenesCalc, "ccExporterScenesCalc", k1, "multi", "Export the scenes to OOo.Calc", "", "", "ec", "exportooocalc",
              kCore, Cmd::ExporterScenesCalc},
    ActionRow{Id::ccExporterScenesWriter, "ccExporterScenesWriter", k1, "multi", "Export the scenes to OOo.Writer", "", "", "ew", "exportooowriter",
              kCore, Cmd::ExporterScenesWriter},
    ActionRow{Id::ccExporterScenesWord, "ccExporterScenesWord", k1, "multi", "Export the scenes to Word", "", "", "xw", "exportword",
              kCore, Cmd::ExporterScenesWord},
    ActionRow{Id::ccConvertir16x9, "ccConvertir16x9", k1, "multi", "Convert to 16x9", "", "", "16x9", "convert16x9",
              kCore, Cmd::Convertir16x9},
    ActionRow{Id::ccConvertir4x3, "ccConvertir4x3", k1, "multi", "Convert to 4x3", "", "", "4x3", "convert4x3",
              kCore, Cmd::Convertir4x3},
    ActionRow{Id::saCopierImagedansPP, "saCopierImagedansPP", k1, "mono", "Copy the current image to the clipboard", "", "F12", "f12", "copyimage",
              kWindow, kNone},
    ActionRow{Id::ccCreerScnByIntervalle, "ccCreerScnByIntervalle", k1, "multi", "Create a scn file with fixed durations", "", "Ctrl+Shift+;", "ci", "createscnbyinterval",
              kCore, Cmd::CreerScnByIntervalle},
    ActionRow{Id::saBarreListe, "saBarreListe", k1, "permanent", "List", "", "", "lb", "listbar",
              kWindow, kNone},
    ActionRow{Id::saBarreVideo, "saBarreVideo", k1, "permanent", "Video", "", "", "vb", "videobar",
              kWindow, kNone},
    ActionRow{Id::saBarreScenes, "saBarreScenes", k1, "permanent", "Scenes", "", "", "sb", "scenesbar",
              kWindow, kNone},
    ActionRow{Id::sabarreOuvrir, "sabarreOuvrir", k1, "permanent", "Open", "", "", "ob", "openbar",
              kWindow, kNone},
    ActionRow{Id::saBarreInterface, "saBarreInterface", k1, "permanent", "Interface", "", "", "ib", "interfacebar",
              kWindow, kNone},
    ActionRow{Id::saVueReduite, "saVueReduite", k1, "mono", "Reduced size", "", "Ctrl+F6", "rd", "reduce",
              kWindow, kNone},
    ActionRow{Id::taEditerTitres, "taEditerTitres", k2, "Scenes", "Edit the title", "Finish editing titles", "", "", "",
              kWindow, kNone},
    ActionRow{Id::taDeinterlace, "taDeinterlace", k2, "mono", "Deinterlace", "Stop deinterlacing", "Ctrl+F12", "di", "deinterlace",
              kWindow, kNone},
    ActionRow{Id::saDureeTotale, "saDureeTotale", k1, "list", "Total duration of videos", "", "Ctrl+J", "", "",
              kCore, kNone},
    ActionRow{Id::ccIntroduireDatecode, "ccIntroduireDatecode", k1, "multi", "Overwrite a datecode", "", "Ctrl+Shift+E", "od", "overwritedatecode",
              kCore, Cmd::IntroduireDatecode},
    ActionRow{Id::ccExporterPartage, "ccExporterPartage", k1, "multi", "Export for sharing", "", "Ctrl+Shift+M", "share", "exportshare",
              kCore, Cmd::ExporterPartage},
};
// clang-format on

constexpr bool RowsFollowTheIdentifiers()
{
    for (size_t i = 0; i < kActionRows.size(); ++i) {
        const ActionRow &row = kActionRows[i];
        if (IndexOf(row.id) != i || (row.kind == Kind::TwoState) != IsTwoState(row.id))
            return false;
        // A command is started by a one-state action that the core binds.
        if (row.command && (row.kind != Kind::OneState || row.host != TActionHost::kCore))
            return false;
    }
    return kActionRows.size() == kActionCount;
}
static_assert(RowsFollowTheIdentifiers(), "one row per action identifier, in order, of the kind the identifier says");

// Actions whose thing starts switched on, and the one that starts hidden.
constexpr std::array kInitiallyChecked = {Id::taBasculerListe, Id::saBarreListe, Id::saBarreVideo, Id::sabarreOuvrir,
                                          Id::saBarreInterface};
constexpr TActionId kInitiallyHidden = Id::saBarreScenes;

}  // namespace

TActionList::TActionList(TActionParams &params)
{
    for (const ActionRow &row : kActionRows) {
        const QString name = QString::fromLatin1(row.name);
        const QString category = QString::fromLatin1(row.category);
        std::unique_ptr<TCustomSuperAction> action;
        if (row.kind == Kind::TwoState) {
            auto toggle = std::make_unique<TtoggleAction>(name, category, params);
            toggle->FalseCaption = QString::fromUtf8(row.caption);
            toggle->TrueCaption = QString::fromUtf8(row.checkedCaption);
            action = std::move(toggle);
        } else {
            action = std::make_unique<TSuperAction>(name, category, params);
            action->Caption = QString::fromUtf8(row.caption);
        }
        action->SetSwitch(QString::fromLatin1(row.switchName));
        action->SetToken(QString::fromLatin1(row.token));
        action->Shortcuts = QKeySequence::listFromString(QString::fromLatin1(row.shortcuts), QKeySequence::PortableText);
        action->SetChecked(std::ranges::find(kInitiallyChecked, row.id) != kInitiallyChecked.end());
        action->Visible = row.id != kInitiallyHidden;
        actions_.push_back(std::move(action));
    }
}

TActionHost TActionList::HostOf(TActionId id)
{
    return kActionRows[IndexOf(id)].host;
}

std::optional<TCommandId> TActionList::CommandOf(TActionId id)
{
    return kActionRows[IndexOf(id)].command;
}

TCustomSuperAction *TActionList::Find(const QString &name) const
{
    for (const auto &action : actions_)
        if (action->Name() == name)
            return action.get();
    return nullptr;
}

TSuperAction *TActionList::FindSuper(const QString &name) const
{
    return dynamic_cast<TSuperAction *>(Find(name));
}

TtoggleAction *TActionList::FindToggle(const QString &name) const
{
    return dynamic_cast<TtoggleAction *>(Find(name));
}

TCustomSuperAction *TActionList::FindBySwitchOrToken(const QString &name) const
{
    const QString key = name.toLower();
    if (key.isEmpty())
        return nullptr;
    for (const auto &action : actions_)
        if (action->Switch() == key || action->Token() == key)
            return action.get();
    return nullptr;
}

TCustomSuperAction *TActionList::FindByShortcut(const QKeySequence &key) const
{
    for (const auto &action : actions_)
        if (action->Shortcuts.contains(key))
            return action.get();
    return nullptr;
}
