// The work of the row "Export the catalogue": the recordings of the selected DV files,
// one record each, gathered into one catalogue in the folder where the conversions
// write, named free of the files already there: CSV as `morvik --recordings --csv`
// writes it (the same records, made by the same code), a spreadsheet (openDocument or
// Excel) whose dates, frames and durations are typed cells, or a text document's table
// to print, as the value of the switch or else the preferences say. The file is written whole after each video, so
// that it always holds the videos done so far. Runs on the engine's worker.
#pragma once

#include "commands/table/commandrow.h"

#include <optional>

// csv, ods, xlsx, odt or docx, in any case: 0 to 4 as the preferences number them.
std::optional<int32_t> catalogueFormatFromText(const QString &text);

namespace cataloguework {

void exportCatalogue(CommandTable &table, ListItem *item, const QString &, const QStringList &params, CommandEngine &ce, int);

}  // namespace cataloguework
