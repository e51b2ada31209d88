// One row of the command table: everything that makes one command what it is, as
// data. Its identity and settings, which files it takes (requirements, each with
// the reason a file that fails it is left out), where it writes, what it asks, its
// work, and for the graph kinds the graph it builds. The table (TdmAction) makes
// one command description of the row's kind from each row.
//
// Rows are constants; their handlers are plain functions, called on the threads
// the descriptions say (conditions on the UI thread and the worker, the rest on
// the worker, the questions on the UI thread).
#pragma once

#include "commands/table/commandid.h"
#include "commands/engine/commandtypes.h"
#include "media/cdm.h"
#include "prefs/settings.h"

#include <QString>
#include <QStringList>

#include <array>
#include <span>

class TAbstractListFichier;
class TCommandEngine;
class TGraphCmd;
class TaviFichier;
class TdmAction;

// The description class a row makes.
enum class TCommandKind : uint8_t {
    kCustom,       // tCustomCmd
    kFast,         // TFastcmd
    kDestination,  // Tcmd
    kGraph,        // TGraphCmd
    kScan,         // TWriterGraphCmd: a graph whose detectors write files beside the video
    kRename,       // TRenameCmd
};

// A condition a file must meet; the item may be null (no active file).
using TFileTest = bool (*)(const TAbstractListFichier *item, const TPreferences &preferences);

struct TRequirement {
    TFileTest holds = nullptr;
    const char *refusal = nullptr;  // why a file that fails it is left out: "it holds no DV video"
};

enum class TVisibility : uint8_t {
    kAlways,     // the action shows whatever the file
    kAsEnabled,  // hidden with the files it does not take
    kWhen,       // shown when `visibleWhen` holds
};

struct TFileRule {
    std::array<TRequirement, 3> requirements{};  // all must hold; none: every file
    TVisibility visibility = TVisibility::kAlways;
    TFileTest visibleWhen = nullptr;

    bool TakesEveryFile() const { return !requirements[0].holds && visibility == TVisibility::kAlways; }
};

// How a row names the file it writes, for the overwrite question and its work.
enum class TDestinationRule : uint8_t {
    kNone,        // no destination: never asks about one
    kOutput,      // MakeDestination(path, suffix): beside the video or in "Folder where to save"
    kBeside,      // the video path with the suffix in place of its extension, always beside it
    kComputed,    // the row's own function
};

using TDestinationFn = QString (*)(const TAbstractListFichier &item, const QStringList &params, int passe,
                                   const TPreferences &preferences);

struct TDestination {
    TDestinationRule rule = TDestinationRule::kNone;
    const char *suffix = nullptr;
    TDestinationFn computed = nullptr;
};

// The question asked about every file before the work (its verification never succeeds).
using TQuestionFn = QString (*)(const TAbstractListFichier &item, const QStringList &params);
// The work of one pass; the destination is empty for the kinds without one. Throws on failure.
using TWorkFn = void (*)(TdmAction &table, TAbstractListFichier *item, const QString &destination,
                         const QStringList &params, TCommandEngine &ce, int passe);
// The graph of one pass, built on the program's conversion graph.
using TBuildFn = GraphBuildResult (*)(TdmAction &table, TGraphCmd &cmd, const TaviFichier &video,
                                      const QString &destination, const QStringList &params, int passe);

struct TCommandRow {
    TCommandId id;
    const char *name;
    TCommandKind kind;
    const char *caption;
    const char *category;
    TcmdNombre nombre;
    TUpdateDisplay display = TUpdateDisplay::udNone;
    TUpdateFile update = TUpdateFile::ufNone;
    const char *startMessage = "";
    const char *errorMessage = "";
    TFileRule files;
    TDestination destination;
    TQuestionFn question = nullptr;
    TWorkFn work = nullptr;
    TBuildFn build = nullptr;
};

// Every row, in the table's order: row i has the identifier i.
std::span<const TCommandRow> CommandRows();
