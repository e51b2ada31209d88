// A plain table in an office document, for lists of records rather than a video's scenes
// (the catalogue of recordings): a heading row in bold, then one row per record whose
// cells keep their kind: text, number, or a local date and time. A spreadsheet (.ods
// written here, .xlsx through libxlsxwriter) holds them as typed cells that sort and
// filter as such, under headings that stay in view; a text document (.odt, .docx, in
// officetabledocuments.cpp) shows them in a table on landscape pages under the title.
// Each is put in place only once whole. Any thread.
#pragma once

#include "base/datetime.h"
#include "scenes/office/officedocument.h"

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

struct OfficeTable {
    QString title;      // the document's title, and the text documents' first line
    QString sheetName;  // the spreadsheets' sheet
    QStringList headings;
    std::vector<std::vector<SheetCell>> rows;
};

// What a cell shows: its text, its number as written, its date as "2004-07-14 10:32:05".
QString officeCellText(const SheetCell &cell);

// Each column's share of a printed table's width, after its longest text (a heading's
// longest word, a cell's whole text; a very long path counts as 40 characters), so that
// dates and timecodes stay on one line. The shares add up to 1.
std::vector<double> officeColumnShares(const OfficeTable &table);

// Writes the table at destination in the format, over an earlier file only once
// complete; the reason when it could not.
std::optional<QString> writeOfficeTable(const OfficeTable &table, OfficeFormat format, const QString &destination);

// The text documents' writers, for writeOfficeTable.
std::optional<QString> writeOfficeTableAsOdt(const OfficeTable &table, const QString &destination);
std::optional<QString> writeOfficeTableAsDocx(const OfficeTable &table, const QString &destination);
