/*
 * Builds one command description per table row and wires the row's data into that description's
 * handler slots. The constructor walks commandRows() in order and appends each result of make, so
 * positions in the list follow the rows. make picks the concrete description class from the row's
 * kind, copies its texts and flags, then attaches lambdas for file conditions, refusals,
 * questions, destinations, execution and graph building. Most of these lambdas capture this and
 * call preferences() or read context_ when they run, so they see the settings of that moment
 * rather than those at construction.
 */
#include "commands/table/commandtable.h"

#include "base/paths.h"
#include "commands/engine/commandengine.h"
#include "commands/engine/writergraphcommand.h"
#include "commands/table/commandrow.h"
#include "commands/table/destinations.h"
#include "files/item/videoitem.h"
#include "formats/container/framereadfailure.h"

#include <QCoreApplication>

namespace {

using Item = ListItem;

QString noGraphText()
{
    return QCoreApplication::translate("CommandTable", "There is no conversion graph to build on.");
}

// A text of the rows, marked in commandrows.cpp, in the user's language; an empty one stays empty.
QString rowText(const char *text)
{
    // A null pointer is treated like an empty text, so a row may leave any optional message unset.
    return text && *text ? QCoreApplication::translate("CommandRows", text) : QString();
}

// The commands that ask about every file: their verification never succeeds.
bool neverVerified(Item *, const QStringList &, CommandEngine &, int)
{
    return false;
}

// The rename counterpart of neverVerified; it takes an extra leading text to match the signature
// of onRenameVerification.
bool neverVerifiedRename(const QString &, Item *, const QStringList &, CommandEngine &, int)
{
    return false;
}

// Each kind gets a fresh description of its own class; kScan gets a WriterGraphCommand, which the
// graph builder in make later casts back to call releaseWriters.
std::unique_ptr<Command> descriptionOf(CommandKind kind)
{
    switch (kind) {
    case CommandKind::kCustom:
        return std::make_unique<Command>();
    case CommandKind::kFast:
        return std::make_unique<FastCommand>();
    case CommandKind::kDestination:
        return std::make_unique<FileCommand>();
    case CommandKind::kGraph:
        return std::make_unique<GraphCommand>();
    case CommandKind::kScan:
        return std::make_unique<WriterGraphCommand>();
    case CommandKind::kRename:
        return std::make_unique<RenameCommand>();
    }
    return nullptr;
}

}  // namespace

CommandTable::CommandTable(ActionContext context) : context_(std::move(context))
{
    for (const CommandRow &row : commandRows())
        cl.push_back(make(row));
}

// Linear scan; the comparison ignores letter case, and when two names match the first in row order
// wins.
Command *CommandTable::findCommand(const QString &name) const
{
    for (const auto &cmd : cl)
        if (cmd->name.compare(name, Qt::CaseInsensitive) == 0)
            return cmd.get();
    return nullptr;
}

Preferences CommandTable::preferences() const
{
    // Without a preferences callback in the context, a default-constructed Preferences is
    // returned.
    return context_.preferences ? context_.preferences() : Preferences();
}

void CommandTable::releaseFile(CommandEngine &ce, const QString &path) const
{
    // Without a releaseFile callback nothing happens; otherwise the callback is handed to the
    // engine's synchronize rather than called directly on this thread.
    if (context_.releaseFile)
        ce.synchronize([&] { context_.releaseFile(path); });
}

std::unique_ptr<Command> CommandTable::make(const CommandRow &row)
{
    std::unique_ptr<Command> cmd = descriptionOf(row.kind);
    cmd->name = QString::fromLatin1(row.name);
    cmd->caption = rowText(row.caption);
    cmd->category = QString::fromUtf8(row.category);
    cmd->scope = row.scope;
    // Graph and scan kinds read frames whatever the row says; every other kind follows the row's
    // readsFrames flag.
    cmd->readsFrames = row.kind == CommandKind::kGraph || row.kind == CommandKind::kScan || row.readsFrames;
    // Rename commands never update the display, whatever the row's display setting.
    cmd->updateDisplay = row.kind == CommandKind::kRename ? UpdateDisplay::None : row.display;
    cmd->notesDestination = row.notesDestination;

    // Rows whose file rule takes every file get neither a condition nor a refusal handler.
    if (!row.files.takesEveryFile()) {
        // The rule is copied into the lambdas so they do not depend on the row after make returns.
        const FileRule rule = row.files;
        auto condition = [this, rule](Item *file, bool &visible, bool &enabled) {
            const Preferences preferences = this->preferences();
            // enabled starts true and any failing requirement clears it; requirements without a
            // holds test are skipped, and every test runs, with no early exit.
            enabled = true;
            for (const Requirement &requirement : rule.requirements)
                if (requirement.holds && !requirement.holds(file, preferences))
                    enabled = false;
            // kAlways shows the command, kAsEnabled shows it only when enabled, kWhen leaves the
            // choice to the rule's visibleWhen test.
            switch (rule.visibility) {
            case Visibility::kAlways:
                visible = true;
                break;
            case Visibility::kAsEnabled:
                visible = enabled;
                break;
            case Visibility::kWhen:
                visible = rule.visibleWhen(file, preferences);
                break;
            }
        };
        // Rename descriptions receive the condition in onRenameCondition; every other kind
        // receives it in onFileCondition.
        if (auto *rename = dynamic_cast<RenameCommand *>(cmd.get()))
            rename->onRenameCondition = condition;
        else
            cmd->onFileCondition = condition;
        // Returns the refusal of the first failing requirement in the rule's order: the
        // file-specific refusalOf when it exists and the file is not null, otherwise the
        // translated fixed text. Empty when every requirement holds.
        cmd->onFileRefusal = [this, rule](Item *file) {
            const Preferences preferences = this->preferences();
            for (const Requirement &requirement : rule.requirements)
                if (requirement.holds && !requirement.holds(file, preferences))
                    return requirement.refusalOf && file
                               ? requirement.refusalOf(*file)
                               : QCoreApplication::translate("FileRequirements", requirement.refusal);
            return QString();
        };
    }

    // A row with a question gets a verification that always fails and a confirmation that forwards
    // only the file and parameters to the question, ignoring the engine and the pass.
    if (row.question) {
        cmd->onFileVerification = neverVerified;
        cmd->onFileConFirmation = [question = row.question](Item *file, const QStringList &params, CommandEngine &,
                                                            int) { return question(*file, params); };
    }

    if (auto *fast = dynamic_cast<FastCommand *>(cmd.get())) {
        fast->startMessage = rowText(row.startMessage);
        fast->errorMessage = rowText(row.errorMessage);
        // Rename rows keep their start and error messages but never take the row's update handler.
        if (row.kind != CommandKind::kRename)
            fast->updateFile = row.update;
    }

    // Destination rules: kOutput consults the current preferences at call time, kBeside replaces
    // the source's extension in place, kComputed hands the file, parameters, pass and current
    // preferences to the row's function.
    if (auto *destination = dynamic_cast<FileCommand *>(cmd.get())) {
        const Destination rule = row.destination;
        switch (rule.rule) {
        case DestinationRule::kNone:
            break;
        case DestinationRule::kOutput:
            destination->onDestination = [this, suffix = QString::fromLatin1(rule.suffix)](Item *file,
                                                                                          const QStringList &, int) {
                const Preferences preferences = this->preferences();
                return makeDestination(file->path, suffix, preferences.saveInSameFolder,
                                       preferences.folderWhereToSave);
            };
            break;
        case DestinationRule::kBeside:
            destination->onDestination = [suffix = QString::fromLatin1(rule.suffix)](Item *file, const QStringList &,
                                                                                    int) {
                return changeFileExt(file->path, suffix);
            };
            break;
        case DestinationRule::kComputed:
            destination->onDestination = [this, computed = rule.computed](Item *file, const QStringList &params,
                                                                          int pass) {
                return computed(*file, params, pass, preferences());
            };
            break;
        }
        // The work handler receives the computed destination here; commands without destinations
        // get the same handler below with an empty destination.
        if (row.work)
            destination->onDestExecution = [this, work = row.work](Item *file, const QString &dest,
                                                                   const QStringList &params, CommandEngine &ce,
                                                                   int pass) {
                work(*this, file, dest, params, ce, pass);
            };
        if (auto *rename = dynamic_cast<RenameCommand *>(cmd.get()))
            rename->onRenameVerification = neverVerifiedRename;
    } else if (row.work) {
        cmd->onExecution = [this, work = row.work](Item *file, const QStringList &params, CommandEngine &ce,
                                                   int pass) { work(*this, file, QString(), params, ce, pass); };
    }

    // Only graph descriptions whose row supplies a build function get a builder.
    if (auto *graph = dynamic_cast<GraphCommand *>(cmd.get()); graph && row.build) {
        graph->onBuildGraph = [this, graph, build = row.build,
                               scan = row.kind == CommandKind::kScan](Item *file, const QString &destination,
                                                                       const QStringList &params,
                                                                       int pass) -> GraphBuildResult {
            // Scan builds release their writers before anything else, even when the build then
            // fails.
            if (scan)
                static_cast<WriterGraphCommand *>(graph)->releaseWriters();
            const auto *video = dynamic_cast<const VideoItem *>(file);
            // A missing conversion graph or a non-video item fails before the row's build is
            // called, with the no-graph text.
            if (!context_.conversionGraphs || !video)
                return {nullptr, noGraphText()};
            GraphBuildResult built = build(*this, *graph, *video, destination, params, pass);
            graph->filtergraph = &context_.conversionGraphs->filterGraph();
            // The source frame count is only read when the build reports seeking; otherwise held
            // is empty and built is returned unchanged.
            const std::optional<int64_t> held = built.seeking ? context_.conversionGraphs->sourceFrames() : std::nullopt;
            // Passes 0 and 1 record the count as the reference. A later pass that holds fewer
            // frames fails as an ended file: first pass 1000 frames, second pass 990, so the
            // failure text reports 990 read of 1000. Equal or larger counts return built.
            if (held && pass <= 1) {
                graph->firstPassFrames = held;
            } else if (held && graph->firstPassFrames && *held < *graph->firstPassFrames) {
                ChunkRead ended;
                ended.fileEnded = true;
                const auto frames = static_cast<uint64_t>(*graph->firstPassFrames);
                return {nullptr, frameReadFailureText(video->path, ended, static_cast<uint64_t>(*held), frames)};
            }
            return built;
        };
    }
    return cmd;
}
