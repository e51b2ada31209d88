// The typed identifiers of the main window's actions, in the action list's order
// (the order that decides which action a shared switch or shortcut reaches): what
// the program binds its handlers by, so that an action that does not exist, or a
// one-state handler given to a two-state action, is a build error.
#pragma once

#include <cstddef>
#include <cstdint>

enum class ActionId : uint8_t {
    Quit,
    PasteFiles,
    OpenFiles,
    Abort,
    SortByName,
    OpenPreferredFolder,
    ParentFolder,
    ConvertToType1,
    DeleteFiles,
    SelectAll,
    OpenAll,
    OpenFolder,
    AbortAll,
    SaveList,
    OpenPlaylist,
    OpenDefaultPlaylist,
    SortBySize,
    SortByFileDate,
    OpenWithF3,
    OpenWithF4,
    RunScript,
    SortByDatecode,
    EmptyList,
    ShowList,
    About,
    Settings,
    FullScreen,
    SelectOpenedFiles,
    RemoveFiles,
    ShowShortcuts,
    PlayPause,
    VolumeUp,
    VolumeDown,
    NextFrame,
    NextSecond,
    NextMinute,
    MoveToEnd,
    NextScene,
    PreviousFrame,
    PreviousSecond,
    PreviousMinute,
    MoveToStart,
    PreviousScene,
    SortByTimecode,
    SortByDuration,
    Mute,
    ShowInlay,
    EditInlay,
    AddTimeDifference,
    EditScenes,
    SaveScn,
    DeleteScene,
    InsertScene,
    ListAtRight,
    VideoOnly,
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
    DeleteScn,
    CreateSrt,
    DeleteSrt,
    ExportScenesText,
    ExportScenesExcel,
    OpenWithPelnix,
    PlayWithDefaultPlayer,
    RiffHeader,
    FixFrameRate,
    ChangeCodec,
    AddDatecode,
    AddTimecode,
    Rename,
    SetFileDate,
    ShortenName,
    ExportScenesCalc,
    ExportScenesWriter,
    ExportScenesWord,
    ConvertTo16x9,
    ConvertTo4x3,
    CopyPicture,
    ScenesByInterval,
    ListToolBar,
    VideoToolBar,
    ScenesToolBar,
    OpenToolBar,
    InterfaceToolBar,
    CompactView,
    EditTitles,
    Deinterlace,
    TotalDuration,
    OverwriteDatecode,
    ExportForSharing,
    Rewrap,
    NextDamagedFrame,
    SetTapeClock,
    SplitInRecordings,
    ExportCatalogue,
    PlayBothSoundPairs,
    PlayFirstSoundPair,
    PlaySecondSoundPair,
};

inline constexpr size_t kActionCount = static_cast<size_t>(ActionId::PlaySecondSoundPair) + 1;

constexpr size_t indexOf(ActionId id)
{
    return static_cast<size_t>(id);
}

// The actions over a two-state thing (ToggleAction); the others have one handler.
constexpr bool isTwoState(ActionId id)
{
    switch (id) {
    case ActionId::ShowList:
    case ActionId::About:
    case ActionId::Settings:
    case ActionId::FullScreen:
    case ActionId::SelectOpenedFiles:
    case ActionId::ShowShortcuts:
    case ActionId::PlayPause:
    case ActionId::Mute:
    case ActionId::ShowInlay:
    case ActionId::EditInlay:
    case ActionId::EditScenes:
    case ActionId::ListAtRight:
    case ActionId::VideoOnly:
    case ActionId::EditTitles:
    case ActionId::Deinterlace:
        return true;
    default:
        return false;
    }
}
