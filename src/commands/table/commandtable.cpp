#include "commands/table/commandtable.h"

#include "base/paths.h"
#include "commands/engine/commandengine.h"
#include "commands/table/commandrow.h"
#include "commands/work/destinations.h"
#include "commands/engine/writergraphcmd.h"
#include "files/item/avifichier.h"

namespace {

using Item = TAbstractListFichier;

const QString kNoGraph = QStringLiteral("There is no conversion graph to build on.");

// The commands that ask about every file: their verification never succeeds.
bool NeverVerified(Item *, const QStringList &, TCommandEngine &, int)
{
    return false;
}

bool NeverVerifiedRename(const QString &, Item *, const QStringList &, TCommandEngine &, int)
{
    return false;
}

std::unique_ptr<tCustomCmd> DescriptionOf(TCommandKind kind)
{
    switch (kind) {
    case TCommandKind::kCustom:
        return std::make_unique<tCustomCmd>();
    case TCommandKind::kFast:
        return std::make_unique<TFastcmd>();
    case TCommandKind::kDestination:
        return std::make_unique<Tcmd>();
    case TCommandKind::kGraph:
        return std::make_unique<TGraphCmd>();
    case TCommandKind::kScan:
        return std::make_unique<TWriterGraphCmd>();
    case TCommandKind::kRename:
        return std::make_unique<TRenameCmd>();
    }
    return nullptr;
}

}  // namespace

TdmAction::TdmAction(TActionContext context) : context_(std::move(context))
{
    for (const TCommandRow &row : CommandRows())
        cl.push_back(Make(row));
}

tCustomCmd *TdmAction::FindCommand(const QString &name) const
{
    for (const auto &cmd : cl)
        if (cmd->Name.compare(name, Qt::CaseInsensitive) == 0)
            return cmd.get();
    return nullptr;
}

tCustomCmd *TdmAction::CommandOfAction(const QString &actionName) const
{
    const QString name = actionName.toLower();
    if (!name.startsWith(QLatin1String("cc")))
        return nullptr;
    return FindCommand(name.mid(2));
}

TPreferences TdmAction::Preferences() const
{
    return context_.preferences ? context_.preferences() : TPreferences();
}

void TdmAction::ReleaseFile(TCommandEngine &ce, const QString &path) const
{
    if (context_.releaseFile)
        ce.Synchronize([&] { context_.releaseFile(path); });
}

std::unique_ptr<tCustomCmd> TdmAction::Make(const TCommandRow &row)
{
    std::unique_ptr<tCustomCmd> cmd = DescriptionOf(row.kind);
    cmd->Name = QString::fromLatin1(row.name);
    cmd->Caption = QString::fromUtf8(row.caption);
    cmd->Category = QString::fromUtf8(row.category);
    cmd->Nombre = row.nombre;
    cmd->UpdateDisplay = row.kind == TCommandKind::kRename ? TUpdateDisplay::udNone : row.display;

    if (!row.files.TakesEveryFile()) {
        const TFileRule rule = row.files;
        auto condition = [this, rule](Item *fichier, bool &visible, bool &enabled) {
            const TPreferences preferences = Preferences();
            enabled = true;
            for (const TRequirement &requirement : rule.requirements)
                if (requirement.holds && !requirement.holds(fichier, preferences))
                    enabled = false;
            switch (rule.visibility) {
            case TVisibility::kAlways:
                visible = true;
                break;
            case TVisibility::kAsEnabled:
                visible = enabled;
                break;
            case TVisibility::kWhen:
                visible = rule.visibleWhen(fichier, preferences);
                break;
            }
        };
        if (auto *rename = dynamic_cast<TRenameCmd *>(cmd.get()))
            rename->OnRenameCondition = condition;
        else
            cmd->OnFileCondition = condition;
        cmd->OnFileRefusal = [this, rule](Item *fichier) {
            const TPreferences preferences = Preferences();
            for (const TRequirement &requirement : rule.requirements)
                if (requirement.holds && !requirement.holds(fichier, preferences))
                    return QString::fromUtf8(requirement.refusal);
            return QString();
        };
    }

    if (row.question) {
        cmd->OnFileVerification = NeverVerified;
        cmd->OnFileConFirmation = [question = row.question](Item *fichier, const QStringList &params, TCommandEngine &,
                                                            int) { return question(*fichier, params); };
    }

    if (auto *fast = dynamic_cast<TFastcmd *>(cmd.get())) {
        fast->StartMessage = QString::fromUtf8(row.startMessage);
        fast->ErrorMessage = QString::fromUtf8(row.errorMessage);
        if (row.kind != TCommandKind::kRename)
            fast->UpdateFile = row.update;
    }

    if (auto *destination = dynamic_cast<Tcmd *>(cmd.get())) {
        const TDestination rule = row.destination;
        switch (rule.rule) {
        case TDestinationRule::kNone:
            break;
        case TDestinationRule::kOutput:
            destination->OnDestination = [this, suffix = QString::fromLatin1(rule.suffix)](Item *fichier,
                                                                                          const QStringList &, int) {
                const TPreferences preferences = Preferences();
                return MakeDestination(fichier->path, suffix, preferences.saveInSameFolder,
                                       preferences.folderWhereToSave);
            };
            break;
        case TDestinationRule::kBeside:
            destination->OnDestination = [suffix = QString::fromLatin1(rule.suffix)](Item *fichier, const QStringList &,
                                                                                    int) {
                return ChangeFileExt(fichier->path, suffix);
            };
            break;
        case TDestinationRule::kComputed:
            destination->OnDestination = [this, computed = rule.computed](Item *fichier, const QStringList &params,
                                                                          int passe) {
                return computed(*fichier, params, passe, Preferences());
            };
            break;
        }
        if (row.work)
            destination->OnDestExecution = [this, work = row.work](Item *fichier, const QString &dest,
                                                                   const QStringList &params, TCommandEngine &ce,
                                                                   int passe) {
                work(*this, fichier, dest, params, ce, passe);
            };
        if (auto *rename = dynamic_cast<TRenameCmd *>(cmd.get()))
            rename->OnRenameVerification = NeverVerifiedRename;
    } else if (row.work) {
        cmd->OnExecution = [this, work = row.work](Item *fichier, const QStringList &params, TCommandEngine &ce,
                                                   int passe) { work(*this, fichier, QString(), params, ce, passe); };
    }

    if (auto *graph = dynamic_cast<TGraphCmd *>(cmd.get()); graph && row.build) {
        graph->OnBuildGraph = [this, graph, build = row.build,
                               scan = row.kind == TCommandKind::kScan](Item *fichier, const QString &destination,
                                                                       const QStringList &params,
                                                                       int passe) -> GraphBuildResult {
            if (scan)
                static_cast<TWriterGraphCmd *>(graph)->ReleaseWriters();
            const auto *video = dynamic_cast<const TaviFichier *>(fichier);
            if (!context_.cdm || !video)
                return {nullptr, kNoGraph};
            GraphBuildResult built = build(*this, *graph, *video, destination, params, passe);
            graph->Filtergraph = &context_.cdm->Graph();
            return built;
        };
    }
    return cmd;
}
