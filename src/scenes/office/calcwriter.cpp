/*
 * Builds an OpenDocument spreadsheet of the export's scenes. content() lays out the sheet: notes
 * in B2:B4, headings on row 7 and one row per scene from B to I. styles() describes a landscape
 * page whose header shows the video path and whose footer shows the footer lines and the page
 * count. writeDocument hands both XML parts to writeOdfPackage with the spreadsheet mime type.
 * Column widths are estimated from text lengths, and the cell style names come from tableCellStyle
 * both where they are declared and where they are used.
 */
#include "scenes/office/calcwriter.h"

#include "base/paths.h"
#include "base/product.h"
#include "scenes/office/odfpackage.h"

#include <QXmlStreamWriter>

#include <algorithm>
#include <array>
#include <functional>

namespace {

// Row 1 is empty, the notes take rows 2 to 4 and rows 5 and 6 are empty, so the headings fall on
// row 7.
constexpr int kHeadingRow = 7;  // rows and columns counted from 1, as the sheet shows them
constexpr int kColumns = 8;     // B to I
constexpr double kDefaultFontSize = 10;
constexpr double kHeadingFontSize = 12;
// The average width of a character of the default font at 10 pt, and the room
// a column keeps around its text, in centimetres.
constexpr double kCharWidthCm = 0.21;
// Bold heading text is counted this much wider than plain text.
constexpr double kBoldWidening = 1.15;
constexpr double kColumnPaddingCm = 0.35;
// Column A stays empty, at a fixed width with no optimal-width flag.
const QString kColumnAWidth = QStringLiteral("2.258cm");

// The order must match the order of the values in each scene row built in content().
const std::array<QString, kColumns> kHeadings = {
    QStringLiteral("Number"),   QStringLiteral("Start"),    QStringLiteral("End"),   QStringLiteral("Duration"),
    QStringLiteral("Datecode"), QStringLiteral("Timecode"), QStringLiteral("Title"), QStringLiteral("Subtitle"),
};

const QString kHeadingColour = odfColour(colourShownBySuite(255));
const QString kHeadingBackground = odfColour(colourShownBySuite(makeColor(250, 250, 128)));
const QString kEvenSceneBackground = odfColour(colourShownBySuite(makeColor(230, 230, 230)));
const QString kFooterColour = odfColour(colourShownBySuite(makeColor(0, 0, 0)));
const QString kLine = QStringLiteral("0.25mm solid #000000");

// The cell styles of the table: heading or scene, grey or not, closing the table or not.
QString tableCellStyle(bool heading, bool grey, bool bottom)
{
    // This gives six names that content() declares: ceh and cehb for headings, and ces, cesb, cesg
    // and cesgb for scenes; a grey heading is never made.
    return QStringLiteral("ce%1%2%3").arg(heading ? u'h' : u's').arg(grey ? QStringLiteral("g") : QString())
        .arg(bottom ? QStringLiteral("b") : QString());
}

void writeTextProperties(QXmlStreamWriter &xml, double size, bool bold, const QString &colour = {},
                         const QString &font = {}, bool italic = false)
{
    // An empty font or colour leaves its attribute out, so the parent style's value applies.
    xml.writeEmptyElement(QStringLiteral("style:text-properties"));
    if (!font.isEmpty())
        xml.writeAttribute(QStringLiteral("style:font-name"), font);
    // A whole size prints without decimals: 10 gives "10pt".
    xml.writeAttribute(QStringLiteral("fo:font-size"), QStringLiteral("%1pt").arg(size));
    xml.writeAttribute(QStringLiteral("fo:font-weight"), bold ? QStringLiteral("bold") : QStringLiteral("normal"));
    xml.writeAttribute(QStringLiteral("fo:font-style"), italic ? QStringLiteral("italic") : QStringLiteral("normal"));
    if (!colour.isEmpty())
        xml.writeAttribute(QStringLiteral("fo:color"), colour);
}

// Declares Arial, which the T1 and T2 text styles name; it is written into both the content and
// the styles parts.
void writeFontFaces(QXmlStreamWriter &xml)
{
    xml.writeStartElement(QStringLiteral("office:font-face-decls"));
    xml.writeEmptyElement(QStringLiteral("style:font-face"));
    xml.writeAttribute(QStringLiteral("style:name"), QStringLiteral("Arial"));
    xml.writeAttribute(QStringLiteral("svg:font-family"), QStringLiteral("Arial"));
    xml.writeAttribute(QStringLiteral("style:font-family-generic"), QStringLiteral("swiss"));
    xml.writeAttribute(QStringLiteral("style:font-pitch"), QStringLiteral("variable"));
    xml.writeEndElement();
}

// cellProperties may only add attributes to the empty table-cell-properties element just written;
// textProperties then adds elements after it, which would end that element.
void writeCellStyle(QXmlStreamWriter &xml, const QString &name, const std::function<void()> &cellProperties,
                    const std::function<void()> &textProperties)
{
    xml.writeStartElement(QStringLiteral("style:style"));
    xml.writeAttribute(QStringLiteral("style:name"), name);
    xml.writeAttribute(QStringLiteral("style:family"), QStringLiteral("table-cell"));
    xml.writeAttribute(QStringLiteral("style:parent-style-name"), QStringLiteral("Default"));
    xml.writeEmptyElement(QStringLiteral("style:table-cell-properties"));
    cellProperties();
    textProperties();
    xml.writeEndElement();
}

// An empty style writes no style name, so the column's default cell style applies.
void writeStringCell(QXmlStreamWriter &xml, const QString &style, const QString &text)
{
    xml.writeStartElement(QStringLiteral("table:table-cell"));
    if (!style.isEmpty())
        xml.writeAttribute(QStringLiteral("table:style-name"), style);
    xml.writeAttribute(QStringLiteral("office:value-type"), QStringLiteral("string"));
    writeOdfParagraph(xml, {}, text);
    xml.writeEndElement();
}

// A text cell: its formula ="value", and the value it gives for readers that do not compute.
void writeFormulaCell(QXmlStreamWriter &xml, const QString &style, const QString &value)
{
    xml.writeStartElement(QStringLiteral("table:table-cell"));
    xml.writeAttribute(QStringLiteral("table:style-name"), style);
    // The formula comes from textCellFormula with the OpenFormula prefix "of:".
    xml.writeAttribute(QStringLiteral("table:formula"), QStringLiteral("of:") + textCellFormula(value));
    xml.writeAttribute(QStringLiteral("office:value-type"), QStringLiteral("string"));
    xml.writeAttribute(QStringLiteral("office:string-value"), value);
    writeOdfParagraph(xml, {}, value);
    xml.writeEndElement();
}

// One empty cell element stands for count cells through the repeat attribute; a count of 1 needs
// no attribute.
void writeEmptyCells(QXmlStreamWriter &xml, int count)
{
    xml.writeEmptyElement(QStringLiteral("table:table-cell"));
    if (count > 1)
        xml.writeAttribute(QStringLiteral("table:number-columns-repeated"), QString::number(count));
}

// Each row holds one empty cell and is repeated count times.
void writeEmptyRows(QXmlStreamWriter &xml, int count)
{
    xml.writeStartElement(QStringLiteral("table:table-row"));
    if (count > 1)
        xml.writeAttribute(QStringLiteral("table:number-rows-repeated"), QString::number(count));
    writeEmptyCells(xml, 1);
    xml.writeEndElement();
}

}  // namespace

CalcWriter::CalcWriter(const OfficeVideo &video, const QString &destination)
    : OfficeWriter(video, destination, false)
{
}

std::optional<QString> CalcWriter::writeDocument()
{
    // Both XML parts are built in memory before the package is written, and writeOdfPackage's
    // result is returned as it is.
    OdfParts parts;
    parts.mimeType = kOdsMimeType;
    parts.content = content();
    parts.styles = styles();
    return writeOdfPackage(parts, video_, destination_);
}

QByteArray CalcWriter::content() const
{
    // The values of each scene row, B to I.
    std::vector<std::array<QString, kColumns>> rows;
    // The values go in the same order as kHeadings.
    for (const OfficeScene &scene : scenes_)
        rows.push_back({QString::number(scene.number), scene.startText, scene.endText, scene.durationText,
                        scene.datecodeText, scene.timecodeText, scene.title, scene.subtitle});
    // Each column as wide as its longest text, as the optimal width makes it.
    std::array<double, kColumns> widths{};
    // A heading counts at 12 pt bold against 10 pt: "Duration", 8 characters, counts as 8 × 1.2 ×
    // 1.15 = 11.04, so with shorter values its column is 11.04 × 0.21 + 0.35 ≈ 2.668 cm.
    for (int column = 0; column < kColumns; ++column) {
        double chars =
            static_cast<double>(kHeadings[column].size()) * kHeadingFontSize / kDefaultFontSize * kBoldWidening;
        for (const auto &row : rows)
            chars = std::max(chars, static_cast<double>(row[column].size()));
        widths[column] = chars * kCharWidthCm + kColumnPaddingCm;
    }

    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    // startOdfRoot opens the root element, which writeEndDocument closes at the end.
    startOdfRoot(xml, QStringLiteral("office:document-content"));
    writeFontFaces(xml);

    xml.writeStartElement(QStringLiteral("office:automatic-styles"));
    // Optimal width lets the sheet refit the column to its content; the width given is the
    // estimate.
    const auto columnStyle = [&](const QString &name, const QString &width, bool optimal) {
        xml.writeStartElement(QStringLiteral("style:style"));
        xml.writeAttribute(QStringLiteral("style:name"), name);
        xml.writeAttribute(QStringLiteral("style:family"), QStringLiteral("table-column"));
        xml.writeEmptyElement(QStringLiteral("style:table-column-properties"));
        xml.writeAttribute(QStringLiteral("fo:break-before"), QStringLiteral("auto"));
        xml.writeAttribute(QStringLiteral("style:column-width"), width);
        if (optimal)
            xml.writeAttribute(QStringLiteral("style:use-optimal-column-width"), QStringLiteral("true"));
        xml.writeEndElement();
    };
    columnStyle(QStringLiteral("coA"), kColumnAWidth, false);
    for (int column = 0; column < kColumns; ++column)
        columnStyle(QStringLiteral("co%1").arg(column + 1), QStringLiteral("%1cm").arg(widths[column], 0, 'f', 3), true);

    // ta1 ties the table to the Default master page declared in styles().
    xml.writeStartElement(QStringLiteral("style:style"));
    xml.writeAttribute(QStringLiteral("style:name"), QStringLiteral("ta1"));
    xml.writeAttribute(QStringLiteral("style:family"), QStringLiteral("table"));
    xml.writeAttribute(QStringLiteral("style:master-page-name"), QStringLiteral("Default"));
    xml.writeEmptyElement(QStringLiteral("style:table-properties"));
    xml.writeAttribute(QStringLiteral("table:display"), QStringLiteral("true"));
    xml.writeAttribute(QStringLiteral("style:writing-mode"), QStringLiteral("lr-tb"));
    xml.writeEndElement();

    // The notes of B2:B4 show on the screen only.
    const auto hiddenInPrint = [&] { xml.writeAttribute(QStringLiteral("style:print-content"), QStringLiteral("false")); };
    // print-content false keeps these cells' text on screen and out of the print.
    writeCellStyle(xml, QStringLiteral("ceNote"), hiddenInPrint, [&] { writeTextProperties(xml, 10, false); });
    writeCellStyle(xml, QStringLiteral("ceLink"), hiddenInPrint, [&] { writeTextProperties(xml, 12, true); });
    writeCellStyle(xml, QStringLiteral("ceHint"), hiddenInPrint, [&] { writeTextProperties(xml, 8, false); });
    // Walks heading, grey and bottom, skipping grey headings, so each name tableCellStyle can
    // return for the table is declared once.
    for (const bool heading : {true, false})
        for (const bool grey : {false, true})
            for (const bool bottom : {false, true}) {
                if (heading && grey)
                    continue;
                writeCellStyle(
                    xml, tableCellStyle(heading, grey, bottom),
                    [&] {
                        // Only the headings and the grey scene rows get a background colour.
                        if (heading || grey)
                            xml.writeAttribute(QStringLiteral("fo:background-color"),
                                               heading ? kHeadingBackground : kEvenSceneBackground);
                        xml.writeAttribute(QStringLiteral("fo:border-left"), kLine);
                        xml.writeAttribute(QStringLiteral("fo:border-right"), kLine);
                        // Scene cells have no top or bottom line, so the rows join into one box
                        // that the bottom variant closes on the last row.
                        xml.writeAttribute(QStringLiteral("fo:border-top"), heading ? kLine : QStringLiteral("none"));
                        xml.writeAttribute(QStringLiteral("fo:border-bottom"),
                                           heading || bottom ? kLine : QStringLiteral("none"));
                    },
                    [&] {
                        // Scene cells keep the Default text properties; only headings are bold,
                        // larger and coloured.
                        if (heading)
                            writeTextProperties(xml, kHeadingFontSize, true, kHeadingColour);
                    });
            }
    xml.writeEndElement();  // automatic styles

    xml.writeStartElement(QStringLiteral("office:body"));
    xml.writeStartElement(QStringLiteral("office:spreadsheet"));
    xml.writeStartElement(QStringLiteral("table:table"));
    // The sheet is named after the video's file name without its extension.
    xml.writeAttribute(QStringLiteral("table:name"), xmlSafeText(extractFileBaseName(video_.path)));
    xml.writeAttribute(QStringLiteral("table:style-name"), QStringLiteral("ta1"));
    // Column A comes first, then B to I, in the order of the column styles.
    xml.writeEmptyElement(QStringLiteral("table:table-column"));
    xml.writeAttribute(QStringLiteral("table:style-name"), QStringLiteral("coA"));
    xml.writeAttribute(QStringLiteral("table:default-cell-style-name"), QStringLiteral("Default"));
    for (int column = 0; column < kColumns; ++column) {
        xml.writeEmptyElement(QStringLiteral("table:table-column"));
        xml.writeAttribute(QStringLiteral("table:style-name"), QStringLiteral("co%1").arg(column + 1));
        xml.writeAttribute(QStringLiteral("table:default-cell-style-name"), QStringLiteral("Default"));
    }

    writeEmptyRows(xml, 1);
    // Each note row leaves column A empty and writes its cell in B.
    const auto noteRow = [&](const std::function<void()> &cell) {
        xml.writeStartElement(QStringLiteral("table:table-row"));
        writeEmptyCells(xml, 1);
        cell();
        xml.writeEndElement();
    };
    noteRow([&] { writeStringCell(xml, QStringLiteral("ceNote"),
                                  QStringLiteral("NB:The header and footer of the page contain the name of the file.")); });
    // The link cell is written by hand because its text sits in a text:a inside the paragraph.
    noteRow([&] {
        xml.writeStartElement(QStringLiteral("table:table-cell"));
        xml.writeAttribute(QStringLiteral("table:style-name"), QStringLiteral("ceLink"));
        xml.writeAttribute(QStringLiteral("office:value-type"), QStringLiteral("string"));
        xml.writeStartElement(QStringLiteral("text:p"));
        xml.writeStartElement(QStringLiteral("text:a"));
        xml.writeAttribute(QStringLiteral("xlink:type"), QStringLiteral("simple"));
        xml.writeAttribute(QStringLiteral("xlink:href"), kProductHomePage);
        xml.writeCharacters(QStringLiteral("Visit %1's website").arg(kCompanyName));
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
    });
    noteRow([&] { writeStringCell(xml, QStringLiteral("ceHint"), QStringLiteral("(this text will be hidden when printed.)")); });
    writeEmptyRows(xml, 2);

    // With no scenes, lastRow equals the heading row and the headings take the b variant; a
    // heading has a bottom line either way.
    const int lastRow = kHeadingRow + static_cast<int>(rows.size());
    xml.writeStartElement(QStringLiteral("table:table-row"));
    writeEmptyCells(xml, 1);
    for (const QString &heading : kHeadings)
        writeStringCell(xml, tableCellStyle(true, false, lastRow == kHeadingRow), heading);
    xml.writeEndElement();
    for (size_t counter = 1; counter <= rows.size(); ++counter) {
        // Scene rows count from 1, so every second one is grey: with 3 scenes, row 9 is grey and
        // row 10 closes the box.
        const QString style = tableCellStyle(false, counter % 2 == 0, kHeadingRow + static_cast<int>(counter) == lastRow);
        xml.writeStartElement(QStringLiteral("table:table-row"));
        writeEmptyCells(xml, 1);
        for (const QString &value : rows[counter - 1])
            writeFormulaCell(xml, style, value);
        xml.writeEndElement();
    }
    // writeEndDocument closes the table, spreadsheet, body and root elements left open.
    xml.writeEndDocument();
    return bytes;
}

QByteArray CalcWriter::styles() const
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    startOdfRoot(xml, QStringLiteral("office:document-styles"));
    writeFontFaces(xml);

    xml.writeStartElement(QStringLiteral("office:styles"));
    // Default is the parent of every cell style and the default cell style of every column.
    xml.writeEmptyElement(QStringLiteral("style:style"));
    xml.writeAttribute(QStringLiteral("style:name"), QStringLiteral("Default"));
    xml.writeAttribute(QStringLiteral("style:family"), QStringLiteral("table-cell"));
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("office:automatic-styles"));
    xml.writeStartElement(QStringLiteral("style:page-layout"));
    xml.writeAttribute(QStringLiteral("style:name"), QStringLiteral("pm1"));
    xml.writeEmptyElement(QStringLiteral("style:page-layout-properties"));
    // A4 in landscape, with 2 cm margins.
    xml.writeAttribute(QStringLiteral("fo:page-width"), QStringLiteral("29.7cm"));
    xml.writeAttribute(QStringLiteral("fo:page-height"), QStringLiteral("21cm"));
    xml.writeAttribute(QStringLiteral("style:print-orientation"), QStringLiteral("landscape"));
    xml.writeAttribute(QStringLiteral("fo:margin"), QStringLiteral("2cm"));
    // The table as wide as the page at most: a long title scales the print down rather than cut it.
    xml.writeAttribute(QStringLiteral("style:scale-to-X"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("style:scale-to-Y"), QStringLiteral("0"));
    // The header and footer each get a minimum height and a 0.25 cm gap from the table.
    for (const QString &part : {QStringLiteral("header"), QStringLiteral("footer")}) {
        xml.writeStartElement(QStringLiteral("style:%1-style").arg(part));
        xml.writeEmptyElement(QStringLiteral("style:header-footer-properties"));
        xml.writeAttribute(QStringLiteral("fo:min-height"), QStringLiteral("0.75cm"));
        // The gap lies below the header and above the footer.
        xml.writeAttribute(part == QStringLiteral("header") ? QStringLiteral("fo:margin-bottom") : QStringLiteral("fo:margin-top"),
                           QStringLiteral("0.25cm"));
        xml.writeEndElement();
    }
    xml.writeEndElement();  // page layout
    const auto textStyle = [&](const QString &name, const std::function<void()> &properties) {
        xml.writeStartElement(QStringLiteral("style:style"));
        xml.writeAttribute(QStringLiteral("style:name"), name);
        xml.writeAttribute(QStringLiteral("style:family"), QStringLiteral("text"));
        properties();
        xml.writeEndElement();
    };
    // T1 is the bold 12 pt header for the path; T2 is the 8 pt italic footer text.
    textStyle(QStringLiteral("T1"), [&] { writeTextProperties(xml, 12, true, kHeadingColour, QStringLiteral("Arial")); });
    textStyle(QStringLiteral("T2"),
              [&] { writeTextProperties(xml, 8, false, kFooterColour, QStringLiteral("Arial"), true); });
    xml.writeEndElement();  // automatic styles

    xml.writeStartElement(QStringLiteral("office:master-styles"));
    xml.writeStartElement(QStringLiteral("style:master-page"));
    xml.writeAttribute(QStringLiteral("style:name"), QStringLiteral("Default"));
    xml.writeAttribute(QStringLiteral("style:page-layout-name"), QStringLiteral("pm1"));

    const auto span = [&](const QString &style, const QString &text) {
        xml.writeStartElement(QStringLiteral("text:span"));
        xml.writeAttribute(QStringLiteral("text:style-name"), style);
        writeOdfText(xml, text);
        xml.writeEndElement();
    };
    xml.writeStartElement(QStringLiteral("style:header"));
    xml.writeStartElement(QStringLiteral("style:region-center"));
    xml.writeStartElement(QStringLiteral("text:p"));
    // The page header shows the video's full path.
    span(QStringLiteral("T1"), xmlSafeText(video_.path));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("style:footer"));
    xml.writeStartElement(QStringLiteral("style:region-left"));
    // Each footer line gets its own paragraph in the left region.
    for (const QString &line : documentFooterLines(video_)) {
        xml.writeStartElement(QStringLiteral("text:p"));
        span(QStringLiteral("T2"), line);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("style:region-right"));
    xml.writeStartElement(QStringLiteral("text:p"));
    // The page number and page count fields store 1, which the reader replaces with the real
    // values when it shows the page.
    writeOdfText(xml, QStringLiteral("\t\tPage "));
    xml.writeTextElement(QStringLiteral("text:page-number"), QStringLiteral("1"));
    writeOdfText(xml, QStringLiteral(" on "));
    xml.writeTextElement(QStringLiteral("text:page-count"), QStringLiteral("1"));
    // writeEndDocument closes the paragraph, region, footer, master page, master styles and root
    // elements.
    xml.writeEndDocument();
    return bytes;
}
