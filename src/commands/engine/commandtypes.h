// The small value types that command descriptions, the engine and the window share.
#pragma once

#include <cstdint>

// Which files a command takes from the list.
enum class FileScope : uint8_t { None = 0, Single = 1, Selection = 2, All = 3 };

// When the file list refreshes its active file during a run.
enum class UpdateDisplay : uint8_t { None = 0, AtEnd = 1, EachFile = 2 };

// What a pass changes in the file list afterwards.
enum class UpdateFile : uint8_t { None = 0, Add = 1, Remove = 2, Reload = 3, Replace = 4, Rename = 5 };

enum class ErrorType : uint8_t { None = 0, Error = 1, AllFailed = 2 };

// Answers to a question, with the values of message-box results.
enum Answer : int16_t {
    kAnswerCancel = 2,
    kAnswerYes = 6,
    kAnswerNo = 7,
    kAnswerNoToAll = 9,
    kAnswerYesToAll = 10,
};
