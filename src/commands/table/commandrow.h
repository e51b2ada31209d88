// One row of the command table: everything that makes one command what it is, as
// data. Its identity and settings, which files it takes (requirements, each with
// the reason a file that fails it is left out), where it writes, what it asks, its
// work, and for the graph kinds the graph it builds. The table (CommandTable) makes
// one command description of the row's kind from each row.
//
// Rows are constants; their handlers are plain functions, called on the threads
// the descriptions say (conditions on the UI thread and the worker, the rest on
// the worker, the questions on the UI thread).
#pragma once

#include "commands/table/commandid.h"
#include "commands/engine/commandtypes.h"
#include "media/conversiongraphs.h"
#include "prefs/settings.h"

#include <QString>
#include <QStringList>

#include <array>
#include <span>

class ListItem;
class CommandEngine;
class GraphCommand;
class VideoItem;
class CommandTable;

// The description class a row makes.
enum class CommandKind : uint8_t {
    kCustom,       // Command
    kFast,         // FastCommand
    kDestination,  // FileCommand
    kGraph,        // GraphCommand
    kScan,         // WriterGraphCommand: a graph whose detectors write files beside the video
    kRename,       // RenameCommand
};

// A condition a file must meet; the item may be null (no active file).
using FileTest = bool (*)(const ListItem *item, const Preferences &preferences);

// Why a file fails a requirement, where the reason depends on the file.
using FileRefusal = QString (*)(const ListItem &item);

struct Requirement {
    FileTest holds = nullptr;
    // Why a file that fails it is left out: "it holds no DV video"; marked for
    // translation in the context "FileRequirements".
    const char *refusal = nullptr;
    FileRefusal refusalOf = nullptr;  // in place of refusal when set
};

enum class Visibility : uint8_t {
    kAlways,     // the action shows whatever the file
    kAsEnabled,  // hidden with the files it does not take
    kWhen,       // shown when `visibleWhen` holds
};

struct FileRule {
    std::array<Requirement, 4> requirements{};  // all must hold; none: every file
    Visibility visibility = Visibility::kAlways;
    FileTest visibleWhen = nullptr;

    bool takesEveryFile() const { return !requirements[0].holds && visibility == Visibility::kAlways; }
};

// How a row names the file it writes, for the overwrite question and its work.
enum class DestinationRule : uint8_t {
    kNone,        // no destination: never asks about one
    kOutput,      // makeDestination(path, suffix): beside the video or in "Folder where to save"
    kBeside,      // the video path with the suffix in place of its extension, always beside it
    kComputed,    // the row's own function
};

using DestinationFn = QString (*)(const ListItem &item, const QStringList &params, int pass,
                                   const Preferences &preferences);

struct Destination {
    DestinationRule rule = DestinationRule::kNone;
    const char *suffix = nullptr;
    DestinationFn computed = nullptr;
};

// The question asked about every file before the work (its verification never succeeds).
using QuestionFn = QString (*)(const ListItem &item, const QStringList &params);
// The work of one pass; the destination is empty for the kinds without one. Throws on failure.
using WorkFn = void (*)(CommandTable &table, ListItem *item, const QString &destination,
                         const QStringList &params, CommandEngine &ce, int pass);
// The graph of one pass, built on the program's conversion graph.
using BuildFn = GraphBuildResult (*)(CommandTable &table, GraphCommand &cmd, const VideoItem &video,
                                      const QString &destination, const QStringList &params, int pass);

struct CommandRow {
    CommandId id;
    const char *name;
    CommandKind kind;
    const char *caption;   // marked for translation in the context "CommandRows", as the messages are
    const char *category;
    FileScope scope;
    UpdateDisplay display = UpdateDisplay::None;
    UpdateFile update = UpdateFile::None;
    const char *startMessage = "";
    const char *errorMessage = "";
    FileRule files;
    Destination destination;
    QuestionFn question = nullptr;
    WorkFn work = nullptr;
    BuildFn build = nullptr;
    // The work of a kind other than the graphs reads the file's frames (the export for sharing).
    bool readsFrames = false;
    // The pass writes its destination for the user to find: the window says where.
    bool notesDestination = false;
};

// Every row, in the table's order: row i has the identifier i. The rows name the
// handlers of commands/work/, so they are laid down there (commandrows.cpp).
std::span<const CommandRow> commandRows();
