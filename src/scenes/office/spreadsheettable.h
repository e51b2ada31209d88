// A plain table written as a spreadsheet, for lists that people sort and filter rather
// than read as a page (the catalogue of recordings): one sheet, a heading row in bold,
// then one row per record whose cells keep their kind: text, number, or a local date
// and time that the spreadsheet shows as such and sorts in time order. openDocument
// (.ods), written here, or Office Open XML (.xlsx) through libxlsxwriter; either is put
// in place only once whole. Any thread.
#pragma once

#include "base/datetime.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>
#include <vector>

// A local date and time, as a cell holds it.
struct SheetDateTime {
    DateTime value = 0;
};

// An empty cell, a text, a number or a date and time.
using SheetCell = std::variant<std::monostate, QString, double, SheetDateTime>;

struct SpreadsheetTable {
    QString sheetName;
    QStringList headings;
    std::vector<std::vector<SheetCell>> rows;
};

enum class SpreadsheetFormat { kOpenDocument, kExcel };

// Writes the table at destination, over an earlier file only once complete; the reason
// when it could not.
std::optional<QString> writeSpreadsheet(const SpreadsheetTable &table, SpreadsheetFormat format, const QString &destination);
