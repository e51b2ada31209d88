#include "commands/work/cataloguework.h"

#include "base/fileio/atomicfile.h"
#include "commands/engine/commandengine.h"
#include "commands/table/commandtable.h"
#include "commands/table/destinations.h"
#include "commands/work/filerequirements.h"
#include "commands/work/nametemplates.h"
#include "files/tape/recordingcatalogue.h"

#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

namespace {

// The run begins its catalogue at the first of its files the row takes.
bool firstTaken(const CommandEngine &ce, const ListItem *item, const Preferences &preferences)
{
    for (const auto &[path, file] : ce.files) {
        if (file.get() == item)
            return true;
        if (requirement::isDv(file.get(), preferences))
            return false;
    }
    return true;
}

}  // namespace

namespace cataloguework {

void exportCatalogue(CommandTable &table, ListItem *item, const QString &, const QStringList &, CommandEngine &ce, int)
{
    const Preferences preferences = table.preferences();
    CommandTable::CatalogueInProgress &catalogue = table.catalogue();
    if (firstTaken(ce, item, preferences) || catalogue.path.isEmpty()) {
        const QString folder =
            QFileInfo(makeDestination(item->path, QStringLiteral(".csv"), preferences.saveInSameFolder,
                                      preferences.folderWhereToSave))
                .absolutePath();
        catalogue.path = freeName(folder + QStringLiteral("/catalogue.csv"));
        catalogue.lines = catalogueHeader(CatalogueFormat::kCsv);
    }
    std::string lines;
    const std::optional<QString> unreadable = readRecordings(item->path, [&](const Recording &recording) {
        lines += catalogueLine(item->path, recording, CatalogueFormat::kCsv);
    });
    if (unreadable)
        throw std::runtime_error(unreadable->toStdString());
    catalogue.lines += lines;
    if (const std::optional<QString> failure = writeFileAtomically(catalogue.path, QByteArray::fromStdString(catalogue.lines)))
        throw std::runtime_error(failure->toStdString());
    ce.noteWritten(catalogue.path);
}

}  // namespace cataloguework
