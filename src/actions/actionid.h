// The typed identifiers of the main window's actions, in the action list's order
// (the order that decides which action a shared switch or shortcut reaches): what
// the program binds its handlers by, so that an action that does not exist, or a
// one-state handler given to a two-state action, is a build error.
#pragma once

#include <cstddef>
#include <cstdint>

enum class TActionId : uint8_t {
    saQuitter,
    saCollerFichiers,
    saOuvrirFichiers,
    saInterrompre,
    saOrdreAlpha,
    saOuvrirDossierPrefere,
    ccDossierParent,
    ccConvertirDV1,
    ccSupprimerFichier,
    saSelectionnerTout,
    saOuvrirTout,
    saOuvrirunDossier,
    saInterrompreTous,
    saSauverListe,
    saOuvrirPlayList,
    saOuvrirDefaultPlayList,
    saTriTaille,
    saTrierModify,
    ccOpenFichierF3,
    ccOpenFichierF4,
    saOuvrirScript,
    saTriDatecode,
    saViderListe,
    taBasculerListe,
    taApropos,
    taOptions,
    taFullscreen,
    taSelectionnerOuverts,
    saOterFichier,
    taRaccourcis,
    saPlayStop,
    saIncVolume,
    saDecVolume,
    saNextFrame,
    saNextSecond,
    saNextMinute,
    saAvanceEnd,
    saNextScene,
    saPreviousFrame,
    saPreviousSecond,
    saPreviousMinute,
    saHome,
    saPreviousScene,
    saTriTimecode,
    saTriDuree,
    taMute,
    taAfficherIncrustation,
    taEditerIncrust,
    ccDecalageHoraire,
    taEditerScenes,
    saEnregistrerScn,
    saSupprimerScene,
    saInsererScene,
    taListeGauche,
    taVideoSeule,
    ccCreerScnByDate,
    ccCutScenes,
    ccConvertirDV2,
    ccRecompresserDV2,
    ccCorrigerType2,
    ccConvertirNTSC,
    ccConvertirPal,
    ccIncruster,
    ccDecalerHoraire,
    ccExtraireAudio,
    ccCreerScnByContenu,
    ccSupprimerScn,
    ccCreerSrt,
    ccSupprimerSrt,
    ccExporterScenesTexte,
    ccExporterScenesExcel,
    ccPelnix,
    ccDefaultPlayer,
    saRiffHeader,
    ccFrequenceVideo,
    ccModifierCodec,
    ccAjouterDatecode,
    ccAjouterTimecode,
    ccRenommer,
    ccDateFichier,
    ccPurgerNom,
    ccExporterScenesCalc,
    ccExporterScenesWriter,
    ccExporterScenesWord,
    ccConvertir16x9,
    ccConvertir4x3,
    saCopierImagedansPP,
    ccCreerScnByIntervalle,
    saBarreListe,
    saBarreVideo,
    saBarreScenes,
    sabarreOuvrir,
    saBarreInterface,
    saVueReduite,
    taEditerTitres,
    taDeinterlace,
    saDureeTotale,
    ccIntroduireDatecode,
    ccExporterPartage,
};

inline constexpr size_t kActionCount = static_cast<size_t>(TActionId::ccExporterPartage) + 1;

constexpr size_t IndexOf(TActionId id)
{
    return static_cast<size_t>(id);
}

// The actions over a two-state thing (TtoggleAction); the others have one handler.
constexpr bool IsTwoState(TActionId id)
{
    switch (id) {
    case TActionId::taBasculerListe:
    case TActionId::taApropos:
    case TActionId::taOptions:
    case TActionId::taFullscreen:
    case TActionId::taSelectionnerOuverts:
    case TActionId::taRaccourcis:
    case TActionId::saPlayStop:
    case TActionId::taMute:
    case TActionId::taAfficherIncrustation:
    case TActionId::taEditerIncrust:
    case TActionId::taEditerScenes:
    case TActionId::taListeGauche:
    case TActionId::taVideoSeule:
    case TActionId::taEditerTitres:
    case TActionId::taDeinterlace:
        return true;
    default:
        return false;
    }
}
