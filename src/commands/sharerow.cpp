// The command table's row "Export for sharing": each selected DV file to NAME.mp4 or
// NAME.mkv beside it or in "Folder where to save", with the container of the
// preferences or of the command's value ("mp4", "mkv"). The work runs on the worker,
// reporting its progress through the engine and stopping when the run is aborted.
#include "commands/commandtable.h"

#include "commands/commandengine.h"
#include "commands/destinations.h"
#include "files/item/avifichier.h"
#include "media/share/shareexport.h"
#include "scenes/sharechapters.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <optional>
#include <stdexcept>

namespace {

using Item = TAbstractListFichier;

constexpr auto kProgressInterval = std::chrono::milliseconds(200);

// The container of the command's value, or of the preferences when it has none; none
// for a value that names no container.
std::optional<TShareContainer> ContainerOf(const QStringList &params, const TPreferences &preferences)
{
    const QString value = params.value(0).trimmed();
    if (value.isEmpty())
        return preferences.shareContainer == 1 ? TShareContainer::kMatroska : TShareContainer::kMp4;
    return ShareContainerFromText(value);
}

}  // namespace

void TdmAction::AddShareExport()
{
    auto &share = Add<Tcmd>("ExporterPartage", "Export for sharing", "Conversion", TcmdNombre::fnSelect);
    share.UpdateDisplay = TUpdateDisplay::udNone;
    share.UpdateFile = TUpdateFile::ufNone;
    share.StartMessage = QStringLiteral("Exporting %s for sharing");
    share.ErrorMessage = QStringLiteral("An error occurred while exporting %s for sharing");
    share.OnFileCondition = [](Item *fichier, bool &visible, bool &enabled) {
        visible = true;
        const auto *video = dynamic_cast<const TaviFichier *>(fichier);
        enabled = video && video->dvInfo;
    };
    share.OnDestination = [this](Item *fichier, const QStringList &params, int) {
        const TPreferences preferences = Preferences();
        const std::optional<TShareContainer> container = ContainerOf(params, preferences);
        if (!container)
            return QString();
        return MakeDestination(fichier->path, ShareExtension(*container), preferences.saveInSameFolder,
                               preferences.folderWhereToSave);
    };
    share.OnDestExecution = [this](Item *fichier, const QString &destination, const QStringList &params,
                                   TCommandEngine &ce, int) {
        const TPreferences preferences = Preferences();
        const std::optional<TShareContainer> container = ContainerOf(params, preferences);
        if (!container || destination.isEmpty())
            throw std::runtime_error(QStringLiteral("\"%1\" names no container to export to: give mp4 or mkv.")
                                         .arg(params.value(0))
                                         .toStdString());
        TShareOptions options = ShareOptionsFromPreferences(preferences, *container);
        options.chapters = ShareChaptersOf(fichier->path);

        int64_t total = 0;
        auto reported = std::chrono::steady_clock::now() - kProgressInterval;
        TShareMonitor monitor;
        monitor.start = [&](int64_t units) {
            total = std::max<int64_t>(units, 1);
            ce.StartProgress(static_cast<int>(std::min<int64_t>(total, INT32_MAX)));
        };
        // Each report waits for the window: a few a second are enough.
        monitor.progress = [&](int64_t done) {
            const auto now = std::chrono::steady_clock::now();
            if (now - reported < kProgressInterval && done < total)
                return;
            reported = now;
            ce.SetProgress(static_cast<int>(std::min<int64_t>(done, INT32_MAX)));
        };
        monitor.aborted = [&ce] { return ce.IsAborted(); };
        const TShareResult result = ExportForSharing(fichier->path, destination, options, monitor);
        ce.EndProgress();
        if (result.outcome == TShareResult::Outcome::kFailed)
            throw std::runtime_error(result.error.toStdString());
    };
}
