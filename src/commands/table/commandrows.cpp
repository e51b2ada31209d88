// The command table: one row per command, in the order of the program's command
// list (the order the actions find them in and the window lists them in).
#include "commands/table/commandrow.h"

#include "commands/table/filerequirements.h"
#include "commands/work/filework.h"
#include "commands/work/graphbuilds.h"
#include "commands/work/sharework.h"

namespace {

using K = TCommandKind;
using N = TcmdNombre;
using D = TUpdateDisplay;
using U = TUpdateFile;
using V = TVisibility;
using R = TDestinationRule;
using Id = TCommandId;

// Builds a kOutput destination from the row's suffix, with no function. The file is named from the
// video's path and that suffix, and it lands beside the video or in "Folder where to save", as the
// preferences choose. The conversion rows (type 1, type 2, NTSC, Pal, inlay, 16x9, 4x3, datecode,
// audio extraction) and the four office exports use it, each with its own suffix such as
// "_type1.avi" or ".xlsx". The helper is constexpr so that kRows, built from it, stays a constant
// that the order check below can read while compiling.
constexpr TDestination Output(const char *suffix)
{
    return {R::kOutput, suffix, nullptr};
}

// Builds a destination that ignores the save folder. kBeside puts the suffix in place of the
// video's extension in the video's own folder. For example, "tape.avi" with ".scn" gives
// "tape.scn", and with "_scn.txt" gives "tape_scn.txt". The scene-file scans, the subtitle scan,
// the scenes of fixed duration and the text export use it, so their files always sit next to the
// video whatever "Folder where to save" says. Like the other helpers, it is constexpr so that the
// table stays a compile-time constant.
constexpr TDestination Beside(const char *suffix)
{
    return {R::kBeside, suffix, nullptr};
}

// Builds a destination named by the row's own function. That function gets the item, the command's
// parameters, the pass number and the preferences. The suffix stays null, so the whole name comes
// from the function. The scene cut, the time-difference row, the four rename rows and the export
// for sharing use it: these are names that no fixed suffix can give, such as a rename template
// expanded with the file's values, a name with its removable suffixes cut, or a sharing container
// chosen by the command's value.
constexpr TDestination Computed(TDestinationFn computed)
{
    return {R::kComputed, nullptr, computed};
}

// clang-format off
constexpr TCommandRow kRows[] = {
    {.id = Id::DossierParent, .name = "DossierParent", .kind = K::kCustom, .caption = "Parent folder",
     .category = "", .nombre = N::fnSingle,
     .work = filework::ShowParentFolder},
    {.id = Id::SupprimerFichier, .name = "SupprimerFichier", .kind = K::kCustom, .caption = "Delete the files",
     .category = "", .nombre = N::fnSelect, .display = D::udFinal,
     .files = {.requirements = {kIsWritable}},
     .question = filework::TrashQuestion, .work = filework::SendToTrash},
    {.id = Id::OpenFichierF3, .name = "OpenFichierF3", .kind = K::kCustom, .caption = "Open with...",
     .category = "", .nombre = N::fnSelect,
     .work = filework::OpenWithF3},
    {.id = Id::OpenFichierF4, .name = "OpenFichierF4", .kind = K::kCustom, .caption = "Open with...",
     .category = "", .nombre = N::fnSelect,
     .work = filework::OpenWithF4},
    {.id = Id::DecalageHoraire, .name = "DecalageHoraire", .kind = K::kDestination, .caption = "Add a time difference",
     .category = "", .nombre = N::fnSelect, .display = D::udFinal, .update = U::ufNone,
     .work = filework::AddTimeDifference},
    {.id = Id::ConvertirDV1, .name = "ConvertirDV1", .kind = K::kGraph, .caption = "Convert in type 1",
     .category = "Conversion", .nombre = N::fnSelect, .display = D::udFinal, .update = U::ufAdd,
     .startMessage = "Converting %s in type 1", .errorMessage = "An error occured while converting %s in type 1",
     .files = {.requirements = {kIsDv, kIsType2}},
     .destination = Output("_type1.avi"), .build = graphbuild::ConvertirDV1},
    {.id = Id::CreerScnByDate, .name = "CreerScnByDate", .kind = K::kScan, .caption = "Create a scn file by datecode",
     .category = "Conversion", .nombre = N::fnSelect, .display = D::udFinal, .update = U::ufReload,
     .startMessage = "Creating a scn file for %s by datecode", .errorMessage = "Error while creating a scn file for %s ",
     .files = {.requirements = {kIsDv}, .visibility = V::kAsEnabled},
     .destination = Beside(".scn"), .build = graphbuild::ScnByDate},
    {.id = Id::CutScenes, .name = "CutScenes", .kind = K::kGraph, .caption = "Split in scenes",
     .category = "Conversion", .nombre = N::fnSelect, .display = D::udNone, .update = U::ufAdd,
     .startMessage = "Extracting from %s the scene %d ",
     .errorMessage = "An error occured while extracting scenes from %s",
     .files = {.requirements = {kIsDv, kHasScn}},
     .destination = Computed(graphbuild::SceneCutDestination), .build = graphbuild::CutScenes},
    {.id = Id::ConvertirDV2, .name = "ConvertirDV2", .kind = K::kGraph, .caption = "Convert in type 2",
     .category = "Conversion", .nombre = N::fnSelect, .display = D::udFinal, .update = U::ufAdd,
     .startMessage = "Converting %s in type 2", .errorMessage = "An error occured while converting %s in type 2",
     .files = {.requirements = {kIsDv, kIsType1}},
     .destination = Output("_type2.avi"), .build = graphbuild::ConvertirDV2},
    {.id = Id::RecompresserDV2, .name = "RecompresserDV2", .kind = K::kGraph, .caption = "Recompress into DV type 2",
     .category = "Conversion", .nombre = N::fnSelect, .display = D::udFinal, .update = U::ufAdd,
     .startMessage = "Compressing %s in DV type 2", .errorMessage = "An error occured while compressing %s in DV type 2",
     .files = {.requirements = {kIsNotDv}, .visibility = V::kWhen, .visibleWhen = requirement::HasPicture},
     .destination = Output("_dvtype2.avi"), .build = graphbuild::RecompresserDV2},
    {.id = Id::CorrigerType2, .name = "CorrigerType2", .kind = K::kGraph, .caption = "Fix the DV type 2",
     .category = "Conversion", .nombre = N::fnSelect, .display = D::udFinal, .update = U::ufAdd,
     .startMessage = "Fixing %s as video of type 2", .errorMessage = "An error occured while fixing %s as video of type 2",
     .files = {.requirements = {kIsType2, kIsDv, kIsInterleavedType2}, .visibility = V::kAsEnabled},
     .destination = Output("_fixed.avi"), .build = graphbuild::CorrigerType2},
    {.id = Id::ConvertirNTSC, .name = "ConvertirNTSC", .kind = K::kGraph, .caption = "Convert in NTSC",
     .category = "Conversion", .nombre = N::fnSelect, .display = D::udFinal, .update = U::ufAdd,
     .startMessage = "Converting %s in NTSC", .errorMessage = "An error occured while converting %s in NTSC",
     .files = {.requirements = {kIsDv, kIsPal, kIsType2OrDvsd}, .visibility = V::kAsEnabled},
     .destination = Output("_ntsc.avi"), .build = graphbuild::ConvertirNTSC},
    {.id = Id::ConvertirPal, .name = "ConvertirPal", .kind = K::kGraph, .caption = "Convert in Pal",
     .category = "Conversion", .nombre = N::fnSelect, .display = D::udFinal, .update = U::ufAdd,
     .startMessage = "Converting %s in Pal", .errorMessage = "An error occured while converting %s in Pal",
     .files = {.requirements = {kIsDv, kIsNtsc, kIsType2OrDvsd}, .visibility = V::kAsEnabled},
     .destination = Output("_pal.avi"), .build = graphbuild::ConvertirPal},
    {.id = Id::Incruster, .name = "Incruster", .kind = K::kGraph, .caption = "Inlay in the video",
     .category = "Conversion", .nombre = N::fnSelect, .display = D::udFinal, .update = U::ufAdd,
     .startMessage = "Inlaying in %s", .errorMessage = "An error occured while inlaying in %s",
     .files = {.requirements = {kIsDv, kIsType2OrDvsd}},
     .destination = Output("_in.avi"), .build = graphbuild::Incruster},
    {.id = Id::DecalerHoraire, .name = "DecalerHoraire", .kind = K::kGraph, .caption = "Fix a time difference",
     .category = "Conversion", .nombre = N::fnSelect, .display = D::udFinal, .update = U::ufAdd,
     .startMessage = "Setting a time difference in %s",
     .errorMessage = "An eror occured while setting a time difference in %s",
     .files = {.requirements = {kIsDv}},
     .destination = Computed(graphbuild::TimeShiftDestination), .build = graphbuild::DecalerHoraire},
    {.id = Id::ExtraireAudio, .name = "ExtraireAudio", .kind = K::kGraph, .caption = "Extract audio",
     .category = "Conversion", .nombre = N::fnSelect, .display = D::udNone, .update = U::ufNone,
     .startMessage = "Extracting audio from %s", .errorMessage = "An error occured while extracting audio from %s",
     .files = {.requirements = {kHasSound}, .visibility = V::kWhen, .visibleWhen = requirement::HasSeparableSound},
     .destination = Output(".wav"), .build = graphbuild::ExtraireAudio},
    {.id = Id::CreerScnByContenu, .name = "CreerScnByContenu", .kind = K::kScan,
     .caption = "Create a scn file with content", .category = "Conversion", .nombre = N::fnSelect,
     .display = D::udEach, .update = U::ufReload,
     .startMessage = "Creating a scn file by content for %s",
     .errorMessage = "An error occured while creating a scn file by content for %s",
     .files = {.requirements = {kHasPicture}},
     .destination = Beside(".scn"), .build = graphbuild::ScnByContenu},
    {.id = Id::CreerSrt, .name = "CreerSrt", .kind = K::kScan, .caption = "Create a srt file with subtitles",
     .category = "Conversion", .nombre = N::fnSelect, .display = D::udEach, .update = U::ufReload,
     .startMessage = "Creating a srt file for %s", .errorMessage = "An error occured while creating a srt file for %s",
     .files = {.requirements = {kIsDv}},
     .destination = Beside(".srt"), .build = graphbuild::Srt},
    {.id = Id::SupprimerSrt, .name = "SupprimerSrt", .kind = K::kFast, .caption = "Delete the srt file",
     .category = "Conversion", .nombre = N::fnSelect, .display = D::udEach, .update = U::ufReload,
     .startMessage = "Deleting the srt file of %s", .errorMessage = "An error occured while deleting the srt file of %s",
     .files = {.requirements = {kHasSrt}},
     .question = filework::SrtTrashQuestion, .work = filework::DeleteSrt},
    {.id = Id::SupprimerScn, .name = "SupprimerScn", .kind = K::kFast, .caption = "Delete the scn file",
     .category = "Conversion", .nombre = N::fnSelect, .display = D::udEach, .update = U::ufReload,
     .startMessage = "Deleting the scn file of %s", .errorMessage = "An error occured while deleting the scn file of %s",
     .files = {.requirements = {kHasScn}},
     .question = filework::ScnTrashQuestion, .work = filework::DeleteScn},
    {.id = Id::Pelnix, .name = "Pelnix", .kind = K::kCustom, .caption = "Open with Pelnix",
     .category = "", .nombre = N::fnSelect,
     .files = {.requirements = {kPelnixFound}},
     .work = filework::StartPelnix},
    {.id = Id::DefaultPlayer, .name = "DefaultPlayer", .kind = K::kCustom,
     .caption = "Play with the default media player", .category = "", .nombre = N::fnSingle,
     .work = filework::PlayWithDefaultPlayer},
    {.id = Id::ModifierCodec, .name = "ModifierCodec", .kind = K::kFast, .caption = "Change the codec",
     .category = "", .nombre = N::fnSelect, .display = D::udFinal, .update = U::ufReload,
     .question = filework::CodecQuestion, .work = filework::PatchCodec},
    {.id = Id::FrequenceVideo, .name = "FrequenceVideo", .kind = K::kFast, .caption = "Fix the video framerate",
     .category = "", .nombre = N::fnSelect, .display = D::udFinal, .update = U::ufReload,
     .files = {.requirements = {kHasFrameRateInHeader}},
     .question = filework::RateQuestion, .work = filework::PatchRate},
    {.id = Id::PurgerNom, .name = "PurgerNom", .kind = K::kRename, .caption = "Shorten the name",
     .category = "Rename", .nombre = N::fnSelect,
     .files = {.requirements = {kCanBeShortened}},
     .destination = Computed(filework::ShortenedDestination), .work = filework::RenameFile},
    {.id = Id::AjouterDatecode, .name = "AjouterDatecode", .kind = K::kRename, .caption = "Add datecode",
     .category = "Rename", .nombre = N::fnSelect,
     .files = {.requirements = {kHasDatecode}, .visibility = V::kAsEnabled},
     .destination = Computed(filework::DatecodeDestination), .work = filework::RenameFile},
    {.id = Id::AjouterTimecode, .name = "AjouterTimecode", .kind = K::kRename, .caption = "Add timecode",
     .category = "Rename", .nombre = N::fnSelect,
     .files = {.requirements = {kHasTimecode}, .visibility = V::kAsEnabled},
     .destination = Computed(filework::TimecodeDestination), .work = filework::RenameFile},
    {.id = Id::Renommer, .name = "Renommer", .kind = K::kRename, .caption = "Rename",
     .category = "Rename", .nombre = N::fnSelect,
     .files = {.requirements = {kHasDatecode}, .visibility = V::kAsEnabled},
     .destination = Computed(filework::TemplateDestination), .work = filework::RenameFile},
    {.id = Id::DateFichier, .name = "DateFichier", .kind = K::kFast, .caption = "Modify the date of file",
     .category = "", .nombre = N::fnSelect, .display = D::udFinal, .update = U::ufReload,
     .files = {.requirements = {kHasDatecode}, .visibility = V::kAsEnabled},
     .question = filework::DatesQuestion, .work = filework::SetDatesFromDatecode},
    // The export is always written beside the video, so that is the file asked about.
    {.id = Id::ExporterScenesTexte, .name = "ExporterScenesTexte", .kind = K::kDestination,
     .caption = "Export the scenes as text", .category = "Scenes", .nombre = N::fnSelect, .display = D::udEach,
     .update = U::ufNone, .startMessage = "Exporting the scenes of %s  to a  text file",
     .errorMessage = "Error while exporting the scenes of %s to a text file",
     .files = {.requirements = {kHasScn}},
     .destination = Beside("_scn.txt"), .work = filework::ExportText},
    {.id = Id::ExporterScenesExcel, .name = "ExporterScenesExcel", .kind = K::kDestination,
     .caption = "Export the scenes to Excel", .category = "Scenes", .nombre = N::fnSelect, .display = D::udEach,
     .update = U::ufNone, .startMessage = "Exporting the scenes of %s to Excel",
     .errorMessage = "Error while exporting the scenes of %s to Excel",
     .files = {.requirements = {kHasScn}},
     .destination = Output(".xlsx"), .work = filework::ExportOffice<TOfficeFormat::Excel>},
    {.id = Id::ExporterScenesWord, .name = "ExporterScenesWord", .kind = K::kDestination,
     .caption = "Export the scenes to Word", .category = "Scenes", .nombre = N::fnSelect, .display = D::udEach,
     .update = U::ufNone, .startMessage = "Exporting the scenes of %s to Word",
     .errorMessage = "Error while exporting the scenes of %s to Word",
     .files = {.requirements = {kHasScn}},
     .destination = Output(".docx"), .work = filework::ExportOffice<TOfficeFormat::Word>},
    {.id = Id::ExporterScenesCalc, .name = "ExporterScenesCalc", .kind = K::kDestination,
     .caption = "Export the scenes to OOo.Calc", .category = "Scenes", .nombre = N::fnSelect, .display = D::udEach,
     .update = U::ufNone, .startMessage = "Exporting the scenes of %s to OOo.Calc",
     .errorMessage = "Error while exporting the scenes of %s to OOo.Calc",
     .files = {.requirements = {kHasScn}},
     .destination = Output(".ods"), .work = filework::ExportOffice<TOfficeFormat::Calc>},
    {.id = Id::ExporterScenesWriter, .name = "ExporterScenesWriter", .kind = K::kDestination,
     .caption = "Export the scenes to OOo.Writer", .category = "Scenes", .nombre = N::fnSelect, .display = D::udEach,
     .update = U::ufNone, .startMessage = "Exporting the scenes of %s to OOo.Writer",
     .errorMessage = "Error while exporting the scenes of  %s to OOo.Writer",
     .files = {.requirements = {kHasScn}},
     .destination = Output(".odt"), .work = filework::ExportOffice<TOfficeFormat::Writer>},
    {.id = Id::Convertir16x9, .name = "Convertir16x9", .kind = K::kGraph, .caption = "Convert to 16x9",
     .category = "Conversion", .nombre = N::fnSelect, .display = D::udFinal, .update = U::ufAdd,
     .startMessage = "Converting %s to 16x9", .errorMessage = "An error occured while converting %s to 16x9",
     .files = {.requirements = {kIsDv, kIsNotWide}},
     .destination = Output("_16x9.avi"), .build = graphbuild::Convertir16x9},
    {.id = Id::Convertir4x3, .name = "Convertir4x3", .kind = K::kGraph, .caption = "Convert to 4x3",
     .category = "Conversion", .nombre = N::fnSelect, .display = D::udFinal, .update = U::ufAdd,
     .startMessage = "Converting %s to 4x3", .errorMessage = "Error while converting %s to 4x3",
     .files = {.requirements = {kIsDv, kIsWide}},
     .destination = Output("_4x3.avi"), .build = graphbuild::Convertir4x3},
    {.id = Id::CreerScnByIntervalle, .name = "CreerScnByIntervalle", .kind = K::kDestination,
     .caption = "Create a scn file with fixed durations", .category = "Conversion", .nombre = N::fnSelect,
     .display = D::udEach, .update = U::ufReload,
     .startMessage = "Creating a scn file for %s with fixed durations",
     .errorMessage = "Error while creating a scn file for %s ",
     .destination = Beside(".scn"), .work = filework::CreateIntervals},
    {.id = Id::IntroduireDatecode, .name = "IntroduireDatecode", .kind = K::kGraph, .caption = "Overwrite a datecode",
     .category = "Conversion", .nombre = N::fnSelect, .display = D::udFinal, .update = U::ufAdd,
     .startMessage = "While overwriting a datecode in %s", .errorMessage = "Error while overwriting a datecode in %s",
     .files = {.requirements = {kIsDv}},
     .destination = Output("_datecode.avi"), .build = graphbuild::IntroduireDatecode},
    {.id = Id::ExporterPartage, .name = "ExporterPartage", .kind = K::kDestination, .caption = "Export for sharing",
     .category = "Conversion", .nombre = N::fnSelect, .display = D::udNone, .update = U::ufNone,
     .startMessage = "Exporting %s for sharing", .errorMessage = "An error occurred while exporting %s for sharing",
     .files = {.requirements = {kIsDv}},
     .destination = Computed(sharework::ShareDestination), .work = sharework::ExportForSharing},
    // Four rows that no action starts.
    {.id = Id::ViderListe, .name = "ViderListe", .kind = K::kCustom, .caption = "", .category = "",
     .nombre = N::fnNone, .display = D::udFinal,
     .work = filework::EmptyList},
    {.id = Id::RiffHeader, .name = "RiffHeader", .kind = K::kCustom, .caption = "", .category = "",
     .nombre = N::fnSingle,
     .work = filework::OpenRiffReport},
    // Without a build it does nothing.
    {.id = Id::ConvertirFlv, .name = "ConvertirFlv", .kind = K::kGraph, .caption = "", .category = "",
     .nombre = N::fnNone},
    {.id = Id::tCmd2, .name = "tCmd2", .kind = K::kCustom, .caption = "", .category = "", .nombre = N::fnNone},
};
// clang-format on

constexpr bool InIdentifierOrder()
{
    // Walks every row and requires its identifier's index to equal its position in the array. For
    // example, the row at index 5 must carry the identifier of value 5. This lets the row for an
    // identifier be read as CommandRows()[indexOf(id)] with no search. A row added, removed or
    // moved out of step with the enumeration fails the check at its first wrong position, since
    // every row after it shifts too. A new command therefore takes its row at the same place as
    // its enumerator.
    for (size_t i = 0; i < std::size(kRows); ++i)
        if (IndexOf(kRows[i].id) != i)
            return false;
    // Equal counts catch what the loop alone cannot: a table that stops short of the enumeration,
    // or one with rows past its end. kCommandCount is the last identifier's value plus one, so
    // that last identifier needs a row of its own too. The rows with an empty caption at the end
    // count like any other.
    return std::size(kRows) == kCommandCount;
}
// Evaluated while compiling. This works only because every field of every row is a constant
// expression: string literals, enumerators, function pointers and the constexpr destination
// helpers above. A failed check stops the build with this message, rather than letting an action
// bound by identifier reach another command's row at run time.
static_assert(InIdentifierOrder(), "one row per command identifier, in the identifiers' order");

}  // namespace

// Returns a read-only view over the static array. No copy is made and the rows live for the whole
// program, so callers may keep the span or pointers into it. The view's size is the array's, and
// the assertion above makes that kCommandCount, so indexOf of any identifier is a valid index.
std::span<const TCommandRow> CommandRows()
{
    // The array converts to the span implicitly and takes its length from the array's type, so
    // adding a row needs no change here.
    return kRows;
}
