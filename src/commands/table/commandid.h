// The typed identifiers of the command table's commands, in the table's order:
// what the actions are bound by, so that a command that does not exist is a
// build error, not a name that finds nothing at run time.
#pragma once

#include <cstddef>
#include <cstdint>

enum class CommandId : uint8_t {
    ParentFolder,
    DeleteFiles,
    OpenWithF3,
    OpenWithF4,
    AddTimeDifference,
    ConvertToType1,
    ScenesByDatecode,
    CutScenes,
    ConvertToType2,
    RecompressToType2,
    FixType2,
    ConvertToNtsc,
    ConvertToPal,
    BurnInlay,
    FixTimeDifference,
    ExtractAudio,
    ScenesByContent,
    CreateSrt,
    DeleteSrt,
    DeleteScn,
    Pelnix,
    DefaultPlayer,
    ChangeCodec,
    FixFrameRate,
    ShortenName,
    AddDatecode,
    AddTimecode,
    Rename,
    SetFileDate,
    ExportScenesText,
    ExportScenesExcel,
    ExportScenesWord,
    ExportScenesCalc,
    ExportScenesWriter,
    ConvertTo16x9,
    ConvertTo4x3,
    ScenesByInterval,
    OverwriteDatecode,
    ExportForSharing,
    Rewrap,
    SetTapeClock,
    SplitInRecordings,
    ExportCatalogue,
    EmptyList,
    RiffHeader,
    ConvertToFlv,
    LastCommand,
};

inline constexpr size_t kCommandCount = static_cast<size_t>(CommandId::LastCommand) + 1;

constexpr size_t indexOf(CommandId id)
{
    return static_cast<size_t>(id);
}
