// The office table as a text document: its title, then the table, its heading row
// repeated on every page, on landscape A4 pages with small print so that a catalogue's
// fourteen columns fit across.
#include "scenes/office/officetable.h"

#include "base/localtime.h"
#include "scenes/office/odfpackage.h"
#include "scenes/office/zippackage.h"

#include <QXmlStreamWriter>

namespace {

// Bound to the w prefix on the root element. Every element and attribute below is written with its
// w: prefix spelled out, so this one declaration is what makes those names resolve.
const QString kWordMain = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
// A4 across, in twentieths of a point, with 1.5 cm margins.
constexpr int kPageLong = 16838;
// The page height in landscape, with kPageLong as its width. kMargin at 850 twentieths is 42.5 pt,
// about 1.5 cm.
constexpr int kPageShort = 11906;
constexpr int kMargin = 850;
// The width left for text on the landscape ODT page, 26.7 cm. The table width and every column
// width are derived from it.
constexpr double kTextWidthCm = 29.7 - 2 * 1.5;
// Half-points.
constexpr int kTitleSize = 28;
// Half-points, so cells are 7 pt and the title 14 pt, the same sizes as the ODT paragraph styles.
constexpr int kCellSize = 14;

QByteArray odtContent(const OfficeTable &table)
{
    const std::vector<double> shares = officeColumnShares(table);
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    startOdfRoot(xml, QStringLiteral("office:document-content"));
    xml.writeStartElement(QStringLiteral("office:automatic-styles"));
    // Writes one paragraph style with a font size and, only when asked, bold.
    const auto paragraphStyle = [&](const QString &name, const QString &size, bool bold) {
        xml.writeStartElement(QStringLiteral("style:style"));
        xml.writeAttribute(QStringLiteral("style:name"), name);
        xml.writeAttribute(QStringLiteral("style:family"), QStringLiteral("paragraph"));
        xml.writeEmptyElement(QStringLiteral("style:text-properties"));
        xml.writeAttribute(QStringLiteral("fo:font-size"), size);
        if (bold)
            xml.writeAttribute(QStringLiteral("fo:font-weight"), QStringLiteral("bold"));
        xml.writeEndElement();
    };
    paragraphStyle(QStringLiteral("TableTitle"), QStringLiteral("14pt"), true);
    paragraphStyle(QStringLiteral("HeadingCell"), QStringLiteral("7pt"), true);
    paragraphStyle(QStringLiteral("Cell"), QStringLiteral("7pt"), false);
    // Border and padding are given to every cell, headings and data alike.
    xml.writeStartElement(QStringLiteral("style:style"));
    xml.writeAttribute(QStringLiteral("style:name"), QStringLiteral("Box"));
    xml.writeAttribute(QStringLiteral("style:family"), QStringLiteral("table-cell"));
    xml.writeEmptyElement(QStringLiteral("style:table-cell-properties"));
    xml.writeAttribute(QStringLiteral("fo:border"), QStringLiteral("0.5pt solid #000000"));
    xml.writeAttribute(QStringLiteral("fo:padding"), QStringLiteral("0.05cm"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("style:style"));
    xml.writeAttribute(QStringLiteral("style:name"), QStringLiteral("Table"));
    xml.writeAttribute(QStringLiteral("style:family"), QStringLiteral("table"));
    xml.writeEmptyElement(QStringLiteral("style:table-properties"));
    xml.writeAttribute(QStringLiteral("style:width"), QStringLiteral("%1cm").arg(kTextWidthCm));
    xml.writeAttribute(QStringLiteral("table:align"), QStringLiteral("left"));
    xml.writeEndElement();
    for (size_t c = 0; c < shares.size(); ++c) {
        xml.writeStartElement(QStringLiteral("style:style"));
        xml.writeAttribute(QStringLiteral("style:name"), QStringLiteral("Column%1").arg(c + 1));
        xml.writeAttribute(QStringLiteral("style:family"), QStringLiteral("table-column"));
        xml.writeEmptyElement(QStringLiteral("style:table-column-properties"));
        xml.writeAttribute(QStringLiteral("style:column-width"), QStringLiteral("%1cm").arg(shares[c] * kTextWidthCm, 0, 'f', 2));
        xml.writeEndElement();
    }
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("office:body"));
    xml.writeStartElement(QStringLiteral("office:text"));
    writeOdfParagraph(xml, QStringLiteral("TableTitle"), table.title);
    xml.writeStartElement(QStringLiteral("table:table"));
    xml.writeAttribute(QStringLiteral("table:name"), table.sheetName);
    xml.writeAttribute(QStringLiteral("table:style-name"), QStringLiteral("Table"));
    for (size_t c = 0; c < shares.size(); ++c) {
        xml.writeEmptyElement(QStringLiteral("table:table-column"));
        xml.writeAttribute(QStringLiteral("table:style-name"), QStringLiteral("Column%1").arg(c + 1));
    }
    const auto cell = [&](const QString &style, const QString &text) {
        xml.writeStartElement(QStringLiteral("table:table-cell"));
        xml.writeAttribute(QStringLiteral("table:style-name"), QStringLiteral("Box"));
        xml.writeAttribute(QStringLiteral("office:value-type"), QStringLiteral("string"));
        writeOdfParagraph(xml, style, xmlSafeText(text));
        xml.writeEndElement();
    };
    // The heading row sits in table:table-header-rows, which makes it repeat at the top of each
    // page the table spans.
    xml.writeStartElement(QStringLiteral("table:table-header-rows"));
    xml.writeStartElement(QStringLiteral("table:table-row"));
    for (const QString &heading : table.headings)
        cell(QStringLiteral("HeadingCell"), heading);
    xml.writeEndElement();
    xml.writeEndElement();
    for (const std::vector<SheetCell> &row : table.rows) {
        xml.writeStartElement(QStringLiteral("table:table-row"));
        for (const SheetCell &value : row)
            cell(QStringLiteral("Cell"), officeCellText(value));
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    return bytes;
}

// Defines a landscape page layout of 29.7 × 21 cm with 1.5 cm margins on all four sides. The
// "Standard" master page names it, so the document's pages take that layout. writeEndDocument
// closes the master styles and the root.
QByteArray odtStyles()
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    startOdfRoot(xml, QStringLiteral("office:document-styles"));
    xml.writeStartElement(QStringLiteral("office:automatic-styles"));
    xml.writeStartElement(QStringLiteral("style:page-layout"));
    xml.writeAttribute(QStringLiteral("style:name"), QStringLiteral("Landscape"));
    xml.writeEmptyElement(QStringLiteral("style:page-layout-properties"));
    xml.writeAttribute(QStringLiteral("fo:page-width"), QStringLiteral("29.7cm"));
    xml.writeAttribute(QStringLiteral("fo:page-height"), QStringLiteral("21cm"));
    xml.writeAttribute(QStringLiteral("style:print-orientation"), QStringLiteral("landscape"));
    for (const char *side : {"fo:margin-top", "fo:margin-bottom", "fo:margin-left", "fo:margin-right"})
        xml.writeAttribute(QLatin1String(side), QStringLiteral("1.5cm"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("office:master-styles"));
    xml.writeEmptyElement(QStringLiteral("style:master-page"));
    xml.writeAttribute(QStringLiteral("style:name"), QStringLiteral("Standard"));
    xml.writeAttribute(QStringLiteral("style:page-layout-name"), QStringLiteral("Landscape"));
    xml.writeEndDocument();
    return bytes;
}

// Always writes a paragraph, even for empty text, because a Word table cell must contain at least
// one. A run is added only when there is text, with bold when asked and the size in half-points.
// xml:space="preserve" keeps leading and trailing spaces.
void writeWordRun(QXmlStreamWriter &xml, const QString &text, int size, bool bold)
{
    xml.writeStartElement(QStringLiteral("w:p"));
    if (!text.isEmpty()) {
        xml.writeStartElement(QStringLiteral("w:r"));
        xml.writeStartElement(QStringLiteral("w:rPr"));
        if (bold)
            xml.writeEmptyElement(QStringLiteral("w:b"));
        xml.writeEmptyElement(QStringLiteral("w:sz"));
        xml.writeAttribute(QStringLiteral("w:val"), QString::number(size));
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("w:t"));
        xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        xml.writeCharacters(xmlSafeText(text));
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

QByteArray docxDocument(const OfficeTable &table)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("w:document"));
    xml.writeAttribute(QStringLiteral("xmlns:w"), kWordMain);
    xml.writeStartElement(QStringLiteral("w:body"));
    writeWordRun(xml, table.title, kTitleSize, true);

    xml.writeStartElement(QStringLiteral("w:tbl"));
    xml.writeStartElement(QStringLiteral("w:tblPr"));
    xml.writeEmptyElement(QStringLiteral("w:tblW"));
    xml.writeAttribute(QStringLiteral("w:w"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("w:type"), QStringLiteral("auto"));
    writeWordTableLines(xml);
    xml.writeEndElement();
    const std::vector<double> shares = officeColumnShares(table);
    std::vector<int> widths;
    for (double share : shares)
        widths.push_back(static_cast<int>(share * (kPageLong - 2 * kMargin)));
    xml.writeStartElement(QStringLiteral("w:tblGrid"));
    for (int width : widths) {
        xml.writeEmptyElement(QStringLiteral("w:gridCol"));
        xml.writeAttribute(QStringLiteral("w:w"), QString::number(width));
    }
    xml.writeEndElement();
    // A heading row is marked w:tblHeader so Word repeats it on each page; its runs are bold.
    const auto row = [&](const QStringList &texts, bool heading) {
        xml.writeStartElement(QStringLiteral("w:tr"));
        if (heading) {
            xml.writeStartElement(QStringLiteral("w:trPr"));
            xml.writeEmptyElement(QStringLiteral("w:tblHeader"));
            xml.writeEndElement();
        }
        for (qsizetype c = 0; c < texts.size(); ++c) {
            xml.writeStartElement(QStringLiteral("w:tc"));
            // Cells beyond the number of grid columns get no width of their own.
            if (static_cast<size_t>(c) < widths.size()) {
                xml.writeStartElement(QStringLiteral("w:tcPr"));
                xml.writeEmptyElement(QStringLiteral("w:tcW"));
                xml.writeAttribute(QStringLiteral("w:w"), QString::number(widths[static_cast<size_t>(c)]));
                xml.writeAttribute(QStringLiteral("w:type"), QStringLiteral("dxa"));
                xml.writeEndElement();
            }
            writeWordRun(xml, texts[c], kCellSize, heading);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    };
    row(table.headings, true);
    // A row is as long as its cells, with no padding to the heading count.
    for (const std::vector<SheetCell> &cells : table.rows) {
        QStringList texts;
        for (const SheetCell &cell : cells)
            texts << officeCellText(cell);
        row(texts, false);
    }
    xml.writeEndElement();

    // Sets landscape A4 with equal margins of kMargin; the header, footer and gutter distances are
    // zero. writeEndDocument then closes the section, body and document.
    xml.writeStartElement(QStringLiteral("w:sectPr"));
    xml.writeEmptyElement(QStringLiteral("w:pgSz"));
    xml.writeAttribute(QStringLiteral("w:w"), QString::number(kPageLong));
    xml.writeAttribute(QStringLiteral("w:h"), QString::number(kPageShort));
    xml.writeAttribute(QStringLiteral("w:orient"), QStringLiteral("landscape"));
    xml.writeEmptyElement(QStringLiteral("w:pgMar"));
    for (const char *side : {"w:top", "w:right", "w:bottom", "w:left"})
        xml.writeAttribute(QLatin1String(side), QString::number(kMargin));
    for (const char *side : {"w:header", "w:footer", "w:gutter"})
        xml.writeAttribute(QLatin1String(side), QStringLiteral("0"));
    xml.writeEndDocument();
    return bytes;
}

// Declares the types of the package's parts: defaults for the .rels and .xml extensions, and the
// main document type for /word/document.xml.
QByteArray docxContentTypes()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
        "</Types>");
}

// The root relationship that points to the main document; its Target must match the entry name
// added in writeOfficeTableAsDocx.
QByteArray docxRelationships()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"word/document.xml\"/>"
        "</Relationships>");
}

}  // namespace

// Same packaging as the spreadsheet: the title, the two XML parts, and an OfficeVideo made of the
// destination and the current time.
std::optional<QString> writeOfficeTableAsOdt(const OfficeTable &table, const QString &destination)
{
    OdfParts parts;
    parts.mimeType = kOdtMimeType;
    parts.title = table.title;
    parts.content = odtContent(table);
    parts.styles = odtStyles();
    return writeOdfPackage(parts, OfficeVideo{destination, currentDateTime()}, destination);
}

// The package holds only three entries and no styles part, so every format is set directly on the
// runs and cells.
std::optional<QString> writeOfficeTableAsDocx(const OfficeTable &table, const QString &destination)
{
    ZipPackage package;
    package.add(QStringLiteral("[Content_Types].xml"), docxContentTypes());
    package.add(QStringLiteral("_rels/.rels"), docxRelationships());
    package.add(QStringLiteral("word/document.xml"), docxDocument(table));
    return package.writeTo(destination);
}
