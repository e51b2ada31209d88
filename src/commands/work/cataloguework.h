// The work of the row "Export the catalogue": the recordings of the selected DV files,
// one record each as `morvik --recordings --csv` writes them (the same records, made by
// the same code), gathered into one "catalogue.csv" in the folder where the conversions
// write, named free of the files already there. The file is written whole after each
// video, so that it always holds the videos done so far and never half a line. Runs on
// the engine's worker.
#pragma once

#include "commands/table/commandrow.h"

namespace cataloguework {

void exportCatalogue(CommandTable &table, ListItem *item, const QString &, const QStringList &, CommandEngine &ce, int);

}  // namespace cataloguework
