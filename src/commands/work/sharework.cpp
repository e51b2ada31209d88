#include "commands/work/sharework.h"

#include "commands/engine/commandengine.h"
#include "commands/table/commandtable.h"
#include "commands/work/destinations.h"
#include "media/share/shareexport.h"
#include "scenes/sharechapters.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <optional>
#include <stdexcept>

namespace {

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

namespace sharework {

QString ShareDestination(const TAbstractListFichier &item, const QStringList &params, int,
                         const TPreferences &preferences)
{
    const std::optional<TShareContainer> container = ContainerOf(params, preferences);
    if (!container)
        return QString();
    return MakeDestination(item.path, ShareExtension(*container), preferences.saveInSameFolder,
                           preferences.folderWhereToSave);
}

void ExportForSharing(TdmAction &table, TAbstractListFichier *item, const QString &destination,
                      const QStringList &params, TCommandEngine &ce, int)
{
    const TPreferences preferences = table.Preferences();
    const std::optional<TShareContainer> container = ContainerOf(params, preferences);
    if (!container || destination.isEmpty())
        throw std::runtime_error(QStringLiteral("\"%1\" names no container to export to: give mp4 or mkv.")
                                     .arg(params.value(0))
                                     .toStdString());
    TShareOptions options = ShareOptionsFromPreferences(preferences, *container);
    options.chapters = ShareChaptersOf(item->path);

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
    const TShareResult result = ExportForSharing(item->path, destination, options, monitor);
    ce.EndProgress();
    if (result.outcome == TShareResult::Outcome::kFailed)
        throw std::runtime_error(result.error.toStdString());
}

}  // namespace sharework
