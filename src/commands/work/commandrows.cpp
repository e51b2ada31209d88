// The command table: one row per command, in the order of the program's command
// list (the order the actions find them in and the window lists them in).
#include "commands/table/commandrow.h"

#include "commands/work/filerequirements.h"
#include "commands/work/cataloguework.h"
#include "commands/work/filework.h"
#include "commands/work/graphbuilds.h"
#include "commands/work/rewrapwork.h"
#include "commands/work/recordingsplit.h"
#include "commands/work/sharework.h"

namespace {

using K = CommandKind;
using N = FileScope;
using D = UpdateDisplay;
using U = UpdateFile;
using V = Visibility;
using R = DestinationRule;
using Id = CommandId;

// Builds a Destination with the output rule, a fixed suffix and no function; "Convert in type 1",
// for example, uses outputSuffix("_type1.avi"). Because the helper is constexpr, it can be used
// inside the constexpr initializer of kRows.
constexpr Destination outputSuffix(const char *suffix)
{
    // The positional braces fill Destination's first three members in declaration order: the rule,
    // then the suffix, then the function pointer, which is null here.
    return {R::kOutput, suffix, nullptr};
}

// Builds a Destination with the beside rule, used for the scn, srt and "_scn.txt" files. The
// table's comment on "Export the scenes as text" relies on this rule writing the file beside the
// video.
constexpr Destination beside(const char *suffix)
{
    return {R::kBeside, suffix, nullptr};
}

// Builds a Destination whose path a function works out, with no fixed suffix. Each row passes its
// own function: scene cutting, time-difference fixing, the four rename rows, sharing and
// rewrapping.
constexpr Destination computed(DestinationFn computed)
{
    return {R::kComputed, nullptr, computed};
}

// clang-format off
constexpr CommandRow kRows[] = {
    {.id = Id::ParentFolder, .name = "DossierParent", .kind = K::kCustom, .caption = "Parent folder",
     .category = "", .scope = N::Single,
     .work = filework::showParentFolder},
    {.id = Id::DeleteFiles, .name = "SupprimerFichier", .kind = K::kCustom, .caption = "Delete the files",
     .category = "", .scope = N::Selection, .display = D::AtEnd,
     .files = {.requirements = {kIsWritable}},
     .question = filework::trashQuestion, .work = filework::sendToTrash},
    {.id = Id::OpenWithF3, .name = "OpenFichierF3", .kind = K::kCustom, .caption = "Open with...",
     .category = "", .scope = N::Selection,
     .files = {.requirements = {kHasProgramF3}},
     .work = filework::openWithF3},
    {.id = Id::OpenWithF4, .name = "OpenFichierF4", .kind = K::kCustom, .caption = "Open with...",
     .category = "", .scope = N::Selection,
     .files = {.requirements = {kHasProgramF4}},
     .work = filework::openWithF4},
    {.id = Id::AddTimeDifference, .name = "DecalageHoraire", .kind = K::kDestination, .caption = "Add a time difference",
     .category = "", .scope = N::Selection, .display = D::AtEnd, .update = U::None,
     .work = filework::addTimeDifference},
    {.id = Id::ConvertToType1, .name = "ConvertirDV1", .kind = K::kGraph, .caption = "Convert in type 1",
     .category = "Conversion", .scope = N::Selection, .display = D::AtEnd, .update = U::Add,
     .startMessage = "Converting %s in type 1", .errorMessage = "An error occured while converting %s in type 1",
     .files = {.requirements = {kIsAvi, kIsDv, kIsType2}},
     .destination = outputSuffix("_type1.avi"), .build = graphbuild::convertToType1},
    {.id = Id::ScenesByDatecode, .name = "CreerScnByDate", .kind = K::kScan, .caption = "Create a scn file by datecode",
     .category = "Conversion", .scope = N::Selection, .display = D::AtEnd, .update = U::Reload,
     .startMessage = "Creating a scn file for %s by datecode", .errorMessage = "Error while creating a scn file for %s ",
     .files = {.requirements = {kIsDv}, .visibility = V::kAsEnabled},
     .destination = beside(".scn"), .build = graphbuild::scnByDate},
    {.id = Id::CutScenes, .name = "CutScenes", .kind = K::kGraph, .caption = "Split in scenes",
     .category = "Conversion", .scope = N::Selection, .display = D::None, .update = U::Add,
     .startMessage = "Extracting from %s the scene %d ",
     .errorMessage = "An error occured while extracting scenes from %s",
     .files = {.requirements = {kIsDv, kHasScn}},
     .destination = computed(graphbuild::sceneCutDestination), .build = graphbuild::cutScenes},
    {.id = Id::ConvertToType2, .name = "ConvertirDV2", .kind = K::kGraph, .caption = "Convert in type 2",
     .category = "Conversion", .scope = N::Selection, .display = D::AtEnd, .update = U::Add,
     .startMessage = "Converting %s in type 2", .errorMessage = "An error occured while converting %s in type 2",
     .files = {.requirements = {kIsAvi, kIsDv, kIsType1}},
     .destination = outputSuffix("_type2.avi"), .build = graphbuild::convertToType2},
    {.id = Id::RecompressToType2, .name = "RecompresserDV2", .kind = K::kGraph, .caption = "Recompress into DV type 2",
     .category = "Conversion", .scope = N::Selection, .display = D::AtEnd, .update = U::Add,
     .startMessage = "Compressing %s in DV type 2", .errorMessage = "An error occured while compressing %s in DV type 2",
     .files = {.requirements = {kIsNotDv}, .visibility = V::kWhen, .visibleWhen = requirement::hasPicture},
     .destination = outputSuffix("_dvtype2.avi"), .build = graphbuild::recompressToType2},
    {.id = Id::FixType2, .name = "CorrigerType2", .kind = K::kGraph, .caption = "Fix the DV type 2",
     .category = "Conversion", .scope = N::Selection, .display = D::AtEnd, .update = U::Add,
     .startMessage = "Fixing %s as video of type 2", .errorMessage = "An error occured while fixing %s as video of type 2",
     .files = {.requirements = {kIsAvi, kIsType2, kIsDv, kIsInterleavedType2}, .visibility = V::kAsEnabled},
     .destination = outputSuffix("_fixed.avi"), .build = graphbuild::fixType2},
    {.id = Id::ConvertToNtsc, .name = "ConvertirNTSC", .kind = K::kGraph, .caption = "Convert in NTSC",
     .category = "Conversion", .scope = N::Selection, .display = D::AtEnd, .update = U::Add,
     .startMessage = "Converting %s in NTSC", .errorMessage = "An error occured while converting %s in NTSC",
     .files = {.requirements = {kIsDv, kIsPal, kIsType2OrDvsd}, .visibility = V::kAsEnabled},
     .destination = outputSuffix("_ntsc.avi"), .build = graphbuild::convertToNtsc},
    {.id = Id::ConvertToPal, .name = "ConvertirPal", .kind = K::kGraph, .caption = "Convert in Pal",
     .category = "Conversion", .scope = N::Selection, .display = D::AtEnd, .update = U::Add,
     .startMessage = "Converting %s in Pal", .errorMessage = "An error occured while converting %s in Pal",
     .files = {.requirements = {kIsDv, kIsNtsc, kIsType2OrDvsd}, .visibility = V::kAsEnabled},
     .destination = outputSuffix("_pal.avi"), .build = graphbuild::convertToPal},
    {.id = Id::BurnInlay, .name = "Incruster", .kind = K::kGraph, .caption = "Inlay in the video",
     .category = "Conversion", .scope = N::Selection, .display = D::AtEnd, .update = U::Add,
     .startMessage = "Inlaying in %s", .errorMessage = "An error occured while inlaying in %s",
     .files = {.requirements = {kIsDv, kIsType2OrDvsd}},
     .destination = outputSuffix("_in.avi"), .build = graphbuild::burnInlay},
    {.id = Id::FixTimeDifference, .name = "DecalerHoraire", .kind = K::kGraph, .caption = "Fix a time difference",
     .category = "Conversion", .scope = N::Selection, .display = D::AtEnd, .update = U::Add,
     .startMessage = "Setting a time difference in %s",
     .errorMessage = "An eror occured while setting a time difference in %s",
     .files = {.requirements = {kIsDv}},
     .destination = computed(graphbuild::timeDifferenceDestination), .build = graphbuild::fixTimeDifference},
    {.id = Id::ExtractAudio, .name = "ExtraireAudio", .kind = K::kGraph, .caption = "Extract audio",
     .category = "Conversion", .scope = N::Selection, .display = D::None, .update = U::None,
     .startMessage = "Extracting audio from %s", .errorMessage = "An error occured while extracting audio from %s",
     .files = {.requirements = {kHasSound}, .visibility = V::kWhen, .visibleWhen = requirement::hasSeparableSound},
     .destination = outputSuffix(".wav"), .build = graphbuild::extractAudio},
    {.id = Id::ScenesByContent, .name = "CreerScnByContenu", .kind = K::kScan,
     .caption = "Create a scn file with content", .category = "Conversion", .scope = N::Selection,
     .display = D::EachFile, .update = U::Reload,
     .startMessage = "Creating a scn file by content for %s",
     .errorMessage = "An error occured while creating a scn file by content for %s",
     .files = {.requirements = {kHasPicture}},
     .destination = beside(".scn"), .build = graphbuild::scnByContent},
    {.id = Id::CreateSrt, .name = "CreerSrt", .kind = K::kScan, .caption = "Create a srt file with subtitles",
     .category = "Conversion", .scope = N::Selection, .display = D::EachFile, .update = U::Reload,
     .startMessage = "Creating a srt file for %s", .errorMessage = "An error occured while creating a srt file for %s",
     .files = {.requirements = {kIsDv}},
     .destination = beside(".srt"), .build = graphbuild::srt, .notesDestination = true},
    {.id = Id::DeleteSrt, .name = "SupprimerSrt", .kind = K::kFast, .caption = "Delete the srt file",
     .category = "Conversion", .scope = N::Selection, .display = D::EachFile, .update = U::Reload,
     .startMessage = "Deleting the srt file of %s", .errorMessage = "An error occured while deleting the srt file of %s",
     .files = {.requirements = {kHasSrt}},
     .question = filework::srtTrashQuestion, .work = filework::deleteSrt},
    {.id = Id::DeleteScn, .name = "SupprimerScn", .kind = K::kFast, .caption = "Delete the scn file",
     .category = "Conversion", .scope = N::Selection, .display = D::EachFile, .update = U::Reload,
     .startMessage = "Deleting the scn file of %s", .errorMessage = "An error occured while deleting the scn file of %s",
     .files = {.requirements = {kHasScn}},
     .question = filework::scnTrashQuestion, .work = filework::deleteScn},
    {.id = Id::Pelnix, .name = "Pelnix", .kind = K::kCustom, .caption = "Open with Pelnix",
     .category = "", .scope = N::Selection,
     .files = {.requirements = {kPelnixFound}},
     .work = filework::startPelnix},
    {.id = Id::DefaultPlayer, .name = "DefaultPlayer", .kind = K::kCustom,
     .caption = "Play with the default media player", .category = "", .scope = N::Single,
     .work = filework::playWithDefaultPlayer},
    {.id = Id::ChangeCodec, .name = "ModifierCodec", .kind = K::kFast, .caption = "Change the codec",
     .category = "", .scope = N::Selection, .display = D::AtEnd, .update = U::Reload,
     .files = {.requirements = {kIsAvi}},
     .question = filework::codecQuestion, .work = filework::patchCodec},
    {.id = Id::FixFrameRate, .name = "FrequenceVideo", .kind = K::kFast, .caption = "Fix the video framerate",
     .category = "", .scope = N::Selection, .display = D::AtEnd, .update = U::Reload,
     .files = {.requirements = {kIsAvi, kHasFrameRateInHeader}},
     .question = filework::rateQuestion, .work = filework::patchRate},
    {.id = Id::ShortenName, .name = "PurgerNom", .kind = K::kRename, .caption = "Shorten the name",
     .category = "Rename", .scope = N::Selection,
     .files = {.requirements = {kCanBeShortened}},
     .destination = computed(filework::shortenedDestination), .work = filework::renameFile},
    {.id = Id::AddDatecode, .name = "AjouterDatecode", .kind = K::kRename, .caption = "Add datecode",
     .category = "Rename", .scope = N::Selection,
     .files = {.requirements = {kHasDatecode}, .visibility = V::kAsEnabled},
     .destination = computed(filework::datecodeDestination), .work = filework::renameFile},
    {.id = Id::AddTimecode, .name = "AjouterTimecode", .kind = K::kRename, .caption = "Add timecode",
     .category = "Rename", .scope = N::Selection,
     .files = {.requirements = {kHasTimecode}, .visibility = V::kAsEnabled},
     .destination = computed(filework::timecodeDestination), .work = filework::renameFile},
    {.id = Id::Rename, .name = "Renommer", .kind = K::kRename, .caption = "Rename",
     .category = "Rename", .scope = N::Selection,
     .files = {.requirements = {kHasDatecode}, .visibility = V::kAsEnabled},
     .destination = computed(filework::templateDestination), .work = filework::renameFile},
    {.id = Id::SetFileDate, .name = "DateFichier", .kind = K::kFast, .caption = "Modify the date of file",
     .category = "", .scope = N::Selection, .display = D::AtEnd, .update = U::Reload,
     .files = {.requirements = {kHasRecordingDate}, .visibility = V::kAsEnabled},
     .question = filework::datesQuestion, .work = filework::setDatesFromDatecode},
    // The export is always written beside the video, so that is the file asked about.
    {.id = Id::ExportScenesText, .name = "ExporterScenesTexte", .kind = K::kDestination,
     .caption = "Export the scenes as text", .category = "Scenes", .scope = N::Selection, .display = D::EachFile,
     .update = U::None, .startMessage = "Exporting the scenes of %s  to a  text file",
     .errorMessage = "Error while exporting the scenes of %s to a text file",
     .files = {.requirements = {kHasScn}},
     .destination = beside("_scn.txt"), .work = filework::exportText},
    {.id = Id::ExportScenesExcel, .name = "ExporterScenesExcel", .kind = K::kDestination,
     .caption = "Export the scenes to Excel", .category = "Scenes", .scope = N::Selection, .display = D::EachFile,
     .update = U::None, .startMessage = "Exporting the scenes of %s to Excel",
     .errorMessage = "Error while exporting the scenes of %s to Excel",
     .files = {.requirements = {kHasScn}},
     .destination = outputSuffix(".xlsx"), .work = filework::exportOffice<OfficeFormat::Excel>},
    {.id = Id::ExportScenesWord, .name = "ExporterScenesWord", .kind = K::kDestination,
     .caption = "Export the scenes to Word", .category = "Scenes", .scope = N::Selection, .display = D::EachFile,
     .update = U::None, .startMessage = "Exporting the scenes of %s to Word",
     .errorMessage = "Error while exporting the scenes of %s to Word",
     .files = {.requirements = {kHasScn}},
     .destination = outputSuffix(".docx"), .work = filework::exportOffice<OfficeFormat::Word>},
    {.id = Id::ExportScenesCalc, .name = "ExporterScenesCalc", .kind = K::kDestination,
     .caption = "Export the scenes to OOo.Calc", .category = "Scenes", .scope = N::Selection, .display = D::EachFile,
     .update = U::None, .startMessage = "Exporting the scenes of %s to OOo.Calc",
     .errorMessage = "Error while exporting the scenes of %s to OOo.Calc",
     .files = {.requirements = {kHasScn}},
     .destination = outputSuffix(".ods"), .work = filework::exportOffice<OfficeFormat::Calc>},
    {.id = Id::ExportScenesWriter, .name = "ExporterScenesWriter", .kind = K::kDestination,
     .caption = "Export the scenes to OOo.Writer", .category = "Scenes", .scope = N::Selection, .display = D::EachFile,
     .update = U::None, .startMessage = "Exporting the scenes of %s to OOo.Writer",
     .errorMessage = "Error while exporting the scenes of  %s to OOo.Writer",
     .files = {.requirements = {kHasScn}},
     .destination = outputSuffix(".odt"), .work = filework::exportOffice<OfficeFormat::Writer>},
    {.id = Id::ConvertTo16x9, .name = "Convertir16x9", .kind = K::kGraph, .caption = "Convert to 16x9",
     .category = "Conversion", .scope = N::Selection, .display = D::AtEnd, .update = U::Add,
     .startMessage = "Converting %s to 16x9", .errorMessage = "An error occured while converting %s to 16x9",
     .files = {.requirements = {kIsDv, kIsNotWide}},
     .destination = outputSuffix("_16x9.avi"), .build = graphbuild::convertTo16x9},
    {.id = Id::ConvertTo4x3, .name = "Convertir4x3", .kind = K::kGraph, .caption = "Convert to 4x3",
     .category = "Conversion", .scope = N::Selection, .display = D::AtEnd, .update = U::Add,
     .startMessage = "Converting %s to 4x3", .errorMessage = "Error while converting %s to 4x3",
     .files = {.requirements = {kIsDv, kIsWide}},
     .destination = outputSuffix("_4x3.avi"), .build = graphbuild::convertTo4x3},
    {.id = Id::ScenesByInterval, .name = "CreerScnByIntervalle", .kind = K::kDestination,
     .caption = "Create a scn file with fixed durations", .category = "Conversion", .scope = N::Selection,
     .display = D::EachFile, .update = U::Reload,
     .startMessage = "Creating a scn file for %s with fixed durations",
     .errorMessage = "Error while creating a scn file for %s ",
     .destination = beside(".scn"), .work = filework::createIntervals},
    {.id = Id::OverwriteDatecode, .name = "IntroduireDatecode", .kind = K::kGraph, .caption = "Overwrite a datecode",
     .category = "Conversion", .scope = N::Selection, .display = D::AtEnd, .update = U::Add,
     .startMessage = "While overwriting a datecode in %s", .errorMessage = "Error while overwriting a datecode in %s",
     .files = {.requirements = {kIsDv}},
     .destination = outputSuffix("_datecode.avi"), .build = graphbuild::overwriteDatecode},
    {.id = Id::ExportForSharing, .name = "ExporterPartage", .kind = K::kDestination, .caption = "Export for sharing",
     .category = "Conversion", .scope = N::Selection, .display = D::None, .update = U::None,
     .startMessage = "Exporting %s for sharing", .errorMessage = "An error occurred while exporting %s for sharing",
     .files = {.requirements = {kIsDv}},
     .destination = computed(sharework::shareDestination), .work = sharework::exportForSharing,
     .readsFrames = true},
    {.id = Id::Rewrap, .name = "Rewrap", .kind = K::kGraph, .caption = "Rewrap",
     .category = "Conversion", .scope = N::Selection, .display = D::AtEnd, .update = U::Add,
     .startMessage = "Rewrapping %s", .errorMessage = "An error occurred while rewrapping %s",
     .files = {.requirements = {kIsDv}},
     .destination = computed(rewrapDestination), .build = rewrap, .readsFrames = true},
    {.id = Id::SetTapeClock, .name = "SetTapeClock", .kind = K::kGraph, .caption = "Set the clock of this tape",
     .category = "Conversion", .scope = N::Selection, .display = D::AtEnd, .update = U::Add,
     .startMessage = "Setting the clock of %s", .errorMessage = "An error occurred while setting the clock of %s",
     .files = {.requirements = {kIsDv}},
     .destination = outputSuffix("_clock.avi"), .build = graphbuild::setTapeClock},
    {.id = Id::SplitInRecordings, .name = "SplitInRecordings", .kind = K::kFast, .caption = "Split in recordings",
     .category = "Conversion", .scope = N::Selection, .display = D::AtEnd, .update = U::None,
     .startMessage = "Splitting %s in its recordings", .errorMessage = "An error occurred while splitting %s in its recordings",
     .files = {.requirements = {kIsDv}},
     .work = recordingsplit::splitInRecordings, .readsFrames = true},
    {.id = Id::ExportCatalogue, .name = "ExportCatalogue", .kind = K::kFast, .caption = "Export the catalogue",
     .category = "Scenes", .scope = N::Selection, .display = D::None, .update = U::None,
     .startMessage = "Adding the recordings of %s to the catalogue",
     .errorMessage = "An error occurred while adding the recordings of %s to the catalogue",
     .files = {.requirements = {kIsDv}},
     .work = cataloguework::exportCatalogue, .readsFrames = true},
    // Four rows that no action starts.
    {.id = Id::EmptyList, .name = "ViderListe", .kind = K::kCustom, .caption = "", .category = "",
     .scope = N::None, .display = D::AtEnd,
     .work = filework::emptyList},
    {.id = Id::RiffHeader, .name = "RiffHeader", .kind = K::kCustom, .caption = "", .category = "",
     .scope = N::Single,
     .files = {.requirements = {kIsAvi}, .visibility = V::kAsEnabled},
     .work = filework::openRiffReport},
    // Without a build it does nothing.
    {.id = Id::ConvertToFlv, .name = "ConvertirFlv", .kind = K::kGraph, .caption = "", .category = "",
     .scope = N::None},
    {.id = Id::LastCommand, .name = "tCmd2", .kind = K::kCustom, .caption = "", .category = "", .scope = N::None},
};
// clang-format on

constexpr bool inIdentifierOrder()
{
    // Row i must carry the identifier whose index is i, so the table can be reached by position.
    // ParentFolder is row 0 and DeleteFiles is row 1. If CutScenes (row 7) and ConvertToType2 (row
    // 8) were swapped, row 7 would hold an identifier whose index is 8, and the function would
    // return false.
    for (size_t i = 0; i < std::size(kRows); ++i)
        if (indexOf(kRows[i].id) != i)
            return false;
    // The loop alone would accept a table that stops short of the last identifiers, and the size
    // test catches that. With the 47 rows here, including the four that no action starts,
    // kCommandCount must equal 47 for this to return true.
    return std::size(kRows) == kCommandCount;
}
// The check runs at compile time, so inserting a row out of place or dropping one stops the build
// instead of pairing a command with another command's row.
static_assert(inIdentifierOrder(), "one row per command identifier, in the identifiers' order");

}  // namespace

// Returns the whole table, in identifier order as checked above, so an identifier's row is
// commandRows()[indexOf(id)]. The span views a constexpr array with static storage, so it stays
// valid for the whole program. Rows of kind kGraph or kScan supply a build and the others supply a
// work function, except ConvertToFlv and LastCommand, which supply neither.
std::span<const CommandRow> commandRows()
{
    // The array converts to std::span implicitly, and the span's size is the row count.
    return kRows;
}
