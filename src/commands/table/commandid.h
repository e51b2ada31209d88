// The typed identifiers of the command table's commands, in the table's order:
// what the actions are bound by, so that a command that does not exist is a
// build error, not a name that finds nothing at run time.
#pragma once

#include <cstddef>
#include <cstdint>

enum class TCommandId : uint8_t {
    DossierParent,
    SupprimerFichier,
    OpenFichierF3,
    OpenFichierF4,
    DecalageHoraire,
    ConvertirDV1,
    CreerScnByDate,
    CutScenes,
    ConvertirDV2,
    RecompresserDV2,
    CorrigerType2,
    ConvertirNTSC,
    ConvertirPal,
    Incruster,
    DecalerHoraire,
    ExtraireAudio,
    CreerScnByContenu,
    CreerSrt,
    SupprimerSrt,
    SupprimerScn,
    Pelnix,
    DefaultPlayer,
    ModifierCodec,
    FrequenceVideo,
    PurgerNom,
    AjouterDatecode,
    AjouterTimecode,
    Renommer,
    DateFichier,
    ExporterScenesTexte,
    ExporterScenesExcel,
    ExporterScenesWord,
    ExporterScenesCalc,
    ExporterScenesWriter,
    Convertir16x9,
    Convertir4x3,
    CreerScnByIntervalle,
    IntroduireDatecode,
    ExporterPartage,
    ViderListe,
    RiffHeader,
    ConvertirFlv,
    tCmd2,
};

inline constexpr size_t kCommandCount = static_cast<size_t>(TCommandId::tCmd2) + 1;

constexpr size_t IndexOf(TCommandId id)
{
    return static_cast<size_t>(id);
}
