/*
 * Exports a DV item to MP4 or Matroska for sharing. shareDestination names the output during
 * confirmation. exportForSharing later reads the same container choice again from the params and
 * preferences, fills the share options with the item's chapters, and runs the export with a
 * monitor whose callbacks feed the engine's progress and abort state. Both go through containerOf,
 * so an empty value falls back to the preferences, and an unrecognised one yields no destination
 * and then an error.
 */
#include "commands/work/sharework.h"

#include "commands/engine/commandengine.h"
#include "commands/table/commandtable.h"
#include "commands/table/destinations.h"
#include "media/share/shareexport.h"
#include "scenes/sharechapters.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <optional>
#include <stdexcept>

namespace {

// The container of the command's value, or of the preferences when it has none; none
// for a value that names no container.
std::optional<ShareContainer> containerOf(const QStringList &params, const Preferences &preferences)
{
    // A value of only spaces counts as none and takes the preferences' container; any preference
    // other than 1 means MP4.
    const QString value = params.value(0).trimmed();
    if (value.isEmpty())
        return preferences.shareContainer == 1 ? ShareContainer::kMatroska : ShareContainer::kMp4;
    return shareContainerFromText(value);
}

}  // namespace

namespace sharework {

QString shareDestination(const ListItem &item, const QStringList &params, int,
                         const Preferences &preferences)
{
    const std::optional<ShareContainer> container = containerOf(params, preferences);
    if (!container)
        return QString();
    const QString extension = shareExtension(*container);
    const QString destination = makeDestination(item.path, extension, preferences.saveInSameFolder, preferences.folderWhereToSave);
    // A DV video already in an .mp4 or .mkv would be written over by its own export.
    if (QFileInfo(destination).absoluteFilePath() == QFileInfo(item.path).absoluteFilePath())
        return makeDestination(item.path, QStringLiteral("_shared") + extension, preferences.saveInSameFolder,
                               preferences.folderWhereToSave);
    return destination;
}

void exportForSharing(CommandTable &table, ListItem *item, const QString &destination,
                      const QStringList &params, CommandEngine &ce, int)
{
    const Preferences preferences = table.preferences();
    const std::optional<ShareContainer> container = containerOf(params, preferences);
    // The empty destination that shareDestination returns for an unknown value is refused here
    // too.
    if (!container || destination.isEmpty())
        throw std::runtime_error(QCoreApplication::translate("ShareWork",
                                                             "\"%1\" names no container to export to: give mp4 or mkv.")
                                     .arg(params.value(0))
                                     .toStdString());
    ShareOptions options = shareOptionsFromPreferences(preferences, *container);
    // The chapters come from the item's own path.
    options.chapters = shareChaptersOf(item->path);

    int64_t total = 0;
    int64_t reportedPercent = 0;
    ShareMonitor monitor;
    monitor.start = [&](int64_t units) {
        // The floor of 1 keeps the percent division in progress from dividing by zero when the
        // export announces no units.
        total = std::max<int64_t>(units, 1);
        reportedPercent = 0;
        ce.startProgress(static_cast<int>(std::min<int64_t>(total, INT32_MAX)));
    };
    // Each report waits for the user interface: once per percent is what it can show.
    monitor.progress = [&](int64_t done) {
        // Example: with total 2000, done values 1020 to 1039 all give 51, so only the first of
        // them reaches the engine.
        const int64_t percent = std::clamp<int64_t>(done, 0, total) * 100 / total;
        if (percent == reportedPercent)
            return;
        reportedPercent = percent;
        // The engine gets the done units, not the percent, to match the range set in start; both
        // are capped to int.
        ce.setProgress(static_cast<int>(std::min<int64_t>(done, INT32_MAX)));
    };
    monitor.aborted = [&ce] { return ce.isAborted(); };
    const ShareResult result = exportForSharing(item->path, destination, options, monitor);
    ce.endProgress();
    // Only the outcome kFailed raises its error; every other outcome returns without one.
    if (result.outcome == ShareResult::Outcome::kFailed)
        throw std::runtime_error(result.error.toStdString());
}

}  // namespace sharework
