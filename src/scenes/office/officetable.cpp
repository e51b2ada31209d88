/*
 * Writes an OfficeTable as a spreadsheet, either an openDocument package built with
 * QXmlStreamWriter or a workbook made by libxlsxwriter in a temporary folder and then copied to
 * the destination. writeOfficeTable picks the writer by format and hands the text documents to
 * their own writers. Both spreadsheet paths write the heading row first and then the rows in
 * order. Numbers and dates stay typed values, and dates carry a date-time format. officeCellText
 * turns any cell into its shown text; the cell paragraphs, the Excel column widths and
 * officeColumnShares are all derived from it.
 */
#include "scenes/office/officetable.h"

#include "base/fileio/atomicfile.h"
#include "base/localtime.h"
#include "scenes/office/odfpackage.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>

namespace {

// Each name is defined by writeOdfDateStyle and referenced by writeOdfCell, so one string serves
// both ends.
const QString kDateTimeStyle = QStringLiteral("dateTime");
const QString kHeadingStyle = QStringLiteral("heading");
// Excel's column width unit is about one digit; no column wider than a long path needs.
constexpr double kMaxColumnWidth = 80;
// Shows the same year-to-second layout as the ods "N1" date style, so both spreadsheets display a
// date alike.
constexpr const char *kExcelDateTimeFormat = "yyyy-mm-dd hh:mm:ss";

// "2004-07-14T10:32:05": the wall clock the value holds, whatever this machine's zone.
QString isoWallClock(DateTime value)
{
    const DateTimeFields f = decodeDateTime(value);
    return QStringLiteral("%1-%2-%3T%4:%5:%6")
        .arg(f.year, 4, 10, QLatin1Char('0'))
        .arg(f.month, 2, 10, QLatin1Char('0'))
        .arg(f.day, 2, 10, QLatin1Char('0'))
        .arg(f.hour, 2, 10, QLatin1Char('0'))
        .arg(f.minute, 2, 10, QLatin1Char('0'))
        .arg(f.second, 2, 10, QLatin1Char('0'));
}

// Must be written inside office:automatic-styles. It defines the "N1" data style (year-month-day
// hours:minutes:seconds with its separators), then the date cell style that points to N1 by name,
// and the bold heading cell style.
void writeOdfDateStyle(QXmlStreamWriter &xml)
{
    xml.writeStartElement(QStringLiteral("number:date-style"));
    xml.writeAttribute(QStringLiteral("style:name"), QStringLiteral("N1"));
    const auto part = [&](const QString &name) {
        xml.writeEmptyElement(QStringLiteral("number:") + name);
        xml.writeAttribute(QStringLiteral("number:style"), QStringLiteral("long"));
    };
    const auto text = [&](const QString &between) { xml.writeTextElement(QStringLiteral("number:text"), between); };
    part(QStringLiteral("year"));
    text(QStringLiteral("-"));
    part(QStringLiteral("month"));
    text(QStringLiteral("-"));
    part(QStringLiteral("day"));
    text(QStringLiteral(" "));
    part(QStringLiteral("hours"));
    text(QStringLiteral(":"));
    part(QStringLiteral("minutes"));
    text(QStringLiteral(":"));
    part(QStringLiteral("seconds"));
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("style:style"));
    xml.writeAttribute(QStringLiteral("style:name"), kDateTimeStyle);
    xml.writeAttribute(QStringLiteral("style:family"), QStringLiteral("table-cell"));
    xml.writeAttribute(QStringLiteral("style:data-style-name"), QStringLiteral("N1"));
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("style:style"));
    xml.writeAttribute(QStringLiteral("style:name"), kHeadingStyle);
    xml.writeAttribute(QStringLiteral("style:family"), QStringLiteral("table-cell"));
    xml.writeEmptyElement(QStringLiteral("style:text-properties"));
    xml.writeAttribute(QStringLiteral("fo:font-weight"), QStringLiteral("bold"));
    xml.writeEndElement();
}

// Heading cells arrive as QStrings converted to SheetCell, so a cell never takes both the heading
// and the date style. A number is stored with 15 significant digits. A date stores the ISO wall
// clock as its value, while its paragraph shows officeCellText's "yyyy-mm-dd hh:mm:ss". An empty
// cell writes the bare element with no type and no paragraph.
void writeOdfCell(QXmlStreamWriter &xml, const SheetCell &cell, bool heading)
{
    xml.writeStartElement(QStringLiteral("table:table-cell"));
    if (heading)
        xml.writeAttribute(QStringLiteral("table:style-name"), kHeadingStyle);
    if (std::holds_alternative<QString>(cell)) {
        xml.writeAttribute(QStringLiteral("office:value-type"), QStringLiteral("string"));
    } else if (const auto *number = std::get_if<double>(&cell)) {
        xml.writeAttribute(QStringLiteral("office:value-type"), QStringLiteral("float"));
        xml.writeAttribute(QStringLiteral("office:value"), QString::number(*number, 'g', 15));
    } else if (const auto *when = std::get_if<SheetDateTime>(&cell)) {
        xml.writeAttribute(QStringLiteral("table:style-name"), kDateTimeStyle);
        xml.writeAttribute(QStringLiteral("office:value-type"), QStringLiteral("date"));
        xml.writeAttribute(QStringLiteral("office:date-value"), isoWallClock(when->value));
    }
    if (!std::holds_alternative<std::monostate>(cell))
        writeOdfParagraph(xml, QString(), xmlSafeText(officeCellText(cell)));
    xml.writeEndElement();
}

// Each QXmlStreamWriter lives in its own block, so it is done before parts is used.
// writeEndDocument closes every element still open (table, spreadsheet, body, root), which is why
// those have no explicit end here. The styles part is only an empty root. The package is given an
// OfficeVideo built from the destination and the current time.
std::optional<QString> writeOpenDocument(const OfficeTable &table, const QString &destination)
{
    OdfParts parts;
    parts.mimeType = kOdsMimeType;
    parts.title = table.title;
    {
        QXmlStreamWriter xml(&parts.content);
        xml.writeStartDocument();
        startOdfRoot(xml, QStringLiteral("office:document-content"));
        xml.writeStartElement(QStringLiteral("office:automatic-styles"));
        writeOdfDateStyle(xml);
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("office:body"));
        xml.writeStartElement(QStringLiteral("office:spreadsheet"));
        xml.writeStartElement(QStringLiteral("table:table"));
        xml.writeAttribute(QStringLiteral("table:name"), table.sheetName);
        xml.writeEmptyElement(QStringLiteral("table:table-column"));
        // A single column element repeated once per heading; the max with 1 keeps at least one
        // column declared when there are no headings.
        xml.writeAttribute(QStringLiteral("table:number-columns-repeated"), QString::number(std::max<qsizetype>(1, table.headings.size())));
        xml.writeStartElement(QStringLiteral("table:table-header-rows"));
        xml.writeStartElement(QStringLiteral("table:table-row"));
        for (const QString &heading : table.headings)
            writeOdfCell(xml, heading, true);
        xml.writeEndElement();
        xml.writeEndElement();
        for (const std::vector<SheetCell> &row : table.rows) {
            xml.writeStartElement(QStringLiteral("table:table-row"));
            for (const SheetCell &cell : row)
                writeOdfCell(xml, cell, false);
            xml.writeEndElement();
        }
        xml.writeEndDocument();
    }
    {
        QXmlStreamWriter xml(&parts.styles);
        xml.writeStartDocument();
        startOdfRoot(xml, QStringLiteral("office:document-styles"));
        xml.writeEndDocument();
    }
    return writeOdfPackage(parts, OfficeVideo{destination, currentDateTime()}, destination);
}

// libxlsxwriter writes the workbook, and its own scratch files, in a QTemporaryDir. The finished
// file is then read back and handed to writeFileAtomically, so the destination is touched only
// once the workbook is whole. temporary is a non-const QByteArray because options.tmpdir is a
// plain char pointer.
std::optional<QString> writeExcel(const OfficeTable &table, const QString &destination)
{
    const QTemporaryDir work;
    if (!work.isValid())
        return QCoreApplication::translate("OfficeTable", "No temporary folder for the workbook: %1").arg(work.errorString());
    const QByteArray made = QFile::encodeName(work.filePath(QStringLiteral("table.xlsx")));
    QByteArray temporary = QFile::encodeName(work.path());
    lxw_workbook_options options{};
    options.tmpdir = temporary.data();
    lxw_workbook *book = workbook_new_opt(made.constData(), &options);
    lxw_worksheet *sheet = book ? workbook_add_worksheet(book, table.sheetName.toUtf8().constData()) : nullptr;
    // If the sheet cannot be added, the book that was created is still closed before returning the
    // reason.
    if (!sheet) {
        if (book)
            workbook_close(book);
        return QCoreApplication::translate("OfficeTable", "The workbook could not be started in %1.").arg(work.path());
    }
    lxw_format *heading = workbook_add_format(book);
    format_set_bold(heading);
    lxw_format *dateTime = workbook_add_format(book);
    format_set_num_format(dateTime, kExcelDateTimeFormat);

    // check records only the first error, so later calls cannot hide the cause; writing goes on,
    // and the result is judged after workbook_close.
    lxw_error failed = LXW_NO_ERROR;
    const auto check = [&failed](lxw_error error) {
        if (failed == LXW_NO_ERROR)
            failed = error;
    };
    // One width per heading, each the longest text seen in that column; cells past the last
    // heading are written but do not widen any column.
    std::vector<double> widths(static_cast<size_t>(table.headings.size()), 0);
    const auto widen = [&widths](size_t column, const QString &text) {
        if (column < widths.size())
            widths[column] = std::max(widths[column], static_cast<double>(text.size()));
    };
    for (qsizetype column = 0; column < table.headings.size(); ++column) {
        check(worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(column), table.headings[column].toUtf8().constData(), heading));
        widen(static_cast<size_t>(column), table.headings[column]);
    }
    // Headings take row 0, so data row r goes to sheet row r + 1.
    for (size_t r = 0; r < table.rows.size(); ++r) {
        const auto row = static_cast<lxw_row_t>(r + 1);
        for (size_t c = 0; c < table.rows[r].size(); ++c) {
            const SheetCell &cell = table.rows[r][c];
            const auto column = static_cast<lxw_col_t>(c);
            if (const auto *text = std::get_if<QString>(&cell))
                check(worksheet_write_string(sheet, row, column, xmlSafeText(*text).toUtf8().constData(), nullptr));
            else if (const auto *number = std::get_if<double>(&cell))
                check(worksheet_write_number(sheet, row, column, *number, nullptr));
            else if (const auto *when = std::get_if<SheetDateTime>(&cell))
                // The workbook's serial dates count days from 1899-12-30, as DateTime does.
                check(worksheet_write_number(sheet, row, column, when->value, dateTime));
            widen(c, officeCellText(cell));
        }
    }
    // The width is the longest text rounded up plus 2, capped at kMaxColumnWidth. A date's 19
    // characters give 21, and a 200-character path gives 80.
    for (size_t column = 0; column < widths.size(); ++column)
        check(worksheet_set_column(sheet, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column),
                                   std::min(kMaxColumnWidth, std::ceil(widths[column]) + 2), nullptr));
    // The headings stay in view and filter the rows.
    worksheet_freeze_panes(sheet, 1, 0);
    // Covers the heading row down to the last data row, whose index is rows.size(). With 3
    // headings and 10 rows the filter spans A1:C11. Without headings no filter is set.
    if (!table.headings.isEmpty())
        check(worksheet_autofilter(sheet, 0, 0, static_cast<lxw_row_t>(table.rows.size()),
                                   static_cast<lxw_col_t>(table.headings.size() - 1)));
    // The first error met while writing wins over close's error in the message; the workbook is
    // closed either way.
    const lxw_error closed = workbook_close(book);
    if (failed != LXW_NO_ERROR || closed != LXW_NO_ERROR)
        return QCoreApplication::translate("OfficeTable", "The workbook could not be made: %1.")
            .arg(QString::fromUtf8(lxw_strerror(failed != LXW_NO_ERROR ? failed : closed)));
    QFile file(QFile::decodeName(made));
    if (!file.open(QIODevice::ReadOnly))
        return QCoreApplication::translate("OfficeTable", "The workbook made in %1 could not be read: %2")
            .arg(work.path(), file.errorString());
    return writeFileAtomically(destination, file.readAll());
}

}  // namespace

// A number uses 15 significant digits, so 3.0 shows as "3" and 0.1 as "0.1". A date replaces the
// ISO "T" with a space. An empty cell gives an empty string.
QString officeCellText(const SheetCell &cell)
{
    if (const auto *text = std::get_if<QString>(&cell))
        return *text;
    if (const auto *number = std::get_if<double>(&cell))
        return QString::number(*number, 'g', 15);
    if (const auto *when = std::get_if<SheetDateTime>(&cell))
        return isoWallClock(when->value).replace(u'T', u' ');
    return {};
}

// Each column starts at kNarrowest. A heading counts each word plus 2 for bold; a cell counts its
// whole text. Every length is capped at kLongestCounted, then each width gains kMargin and is
// divided by the total. For the headings "Start time" and "Title" with cells "00:01:02" and a
// 100-character title, the widths are 8 and 40, then 11 and 43, giving shares of about 0.204 and
// 0.796. With no headings the vector is empty and nothing is divided.
std::vector<double> officeColumnShares(const OfficeTable &table)
{
    constexpr qsizetype kLongestCounted = 40;
    // A cell's padding and border, and bold headings, take about three characters more; no
    // column narrower than seven.
    constexpr double kMargin = 3;
    constexpr double kNarrowest = 7;
    std::vector<double> widths(static_cast<size_t>(table.headings.size()), kNarrowest);
    const auto widen = [&](size_t column, qsizetype length) {
        if (column < widths.size())
            widths[column] = std::max(widths[column], static_cast<double>(std::min(length, kLongestCounted)));
    };
    for (qsizetype c = 0; c < table.headings.size(); ++c)
        for (const QString &word : table.headings[c].split(u' '))
            widen(static_cast<size_t>(c), word.size() + 2);  // in bold
    for (const std::vector<SheetCell> &row : table.rows)
        for (size_t c = 0; c < row.size(); ++c)
            widen(c, officeCellText(row[c]).size());
    double total = 0;
    // Adds the margin to each width in place and sums the results in the same pass.
    for (double &width : widths)
        total += (width += kMargin);
    for (double &width : widths)
        width /= total;
    return widths;
}

// Word leaves the switch and is written after it, so any value not matched by the other cases also
// ends up as a docx document.
std::optional<QString> writeOfficeTable(const OfficeTable &table, OfficeFormat format, const QString &destination)
{
    switch (format) {
    case OfficeFormat::Calc:
        return writeOpenDocument(table, destination);
    case OfficeFormat::Excel:
        return writeExcel(table, destination);
    case OfficeFormat::Writer:
        return writeOfficeTableAsOdt(table, destination);
    case OfficeFormat::Word:
        break;
    }
    return writeOfficeTableAsDocx(table, destination);
}
