/*
 * Builds an OpenDocument text (.odt) of a video's scenes. writeDocument fills OdfParts with the
 * content part, the styles part and one PNG for each scene that has one, then hands them to
 * writeOdfPackage. content() declares the automatic styles, writes the title, and lays out a
 * four-column outer table; each filled cell holds a one-column inner table with the scene's
 * number, picture and texts. styles() holds the named paragraph styles, the A4 page layout and the
 * master page whose footer shows the footer lines and "Page n on m". Picture paths come from
 * odtPictureName in both the package and the frames, so the two always agree.
 */
#include "scenes/office/writerdocumentwriter.h"

#include "base/paths.h"
#include "scenes/office/odfpackage.h"

#include <QXmlStreamWriter>

#include <algorithm>
#include <functional>

namespace {

// Scenes per outer row; it also sets the column width and the number of rows.
constexpr int kColumns = 4;
// An A4 page with margins of 2 cm: 17 cm for the table, in centimetres.
constexpr double kTextWidthCm = 17.0;
// 17 / 4 = 4.25 cm per column.
constexpr double kCellWidthCm = kTextWidthCm / kColumns;
// The room between the cell's lines and the picture: the outer cell's distance to
// its contents (0.75 mm), the inner one's (0.25 mm) and the lines.
constexpr double kPictureMarginCm = 2 * (0.075 + 0.025 + 0.02);
// 96 / 2.54 ≈ 37.795 pixels per centimetre, at 96 pixels per inch.
constexpr double kPixelsPerCm = 96 / 2.54;

const QString kTitleColour = odfColour(colourShownBySuite(makeColor(128, 0, 0)));
const QString kFooterColour = odfColour(colourShownBySuite(makeColor(0, 0, 0)));
// A thin black line, used for the outer cells and for the lines between inner rows.
const QString kLine = QStringLiteral("0.5pt solid #000000");

// Fixed notation with three decimals: 4.25 gives "4.250cm", so no exponent form reaches the XML.
QString cm(double value)
{
    return QStringLiteral("%1cm").arg(value, 0, 'f', 3);
}

// properties() may write attributes of style:style only before its first child element, because
// after that writeAttribute applies to the child.
void writeStyle(QXmlStreamWriter &xml, const QString &name, const QString &family,
                const std::function<void()> &properties)
{
    xml.writeStartElement(QStringLiteral("style:style"));
    xml.writeAttribute(QStringLiteral("style:name"), name);
    xml.writeAttribute(QStringLiteral("style:family"), family);
    properties();
    xml.writeEndElement();
}

// Weight and style are always written, so a style never inherits bold or italic from its parent.
void writeTextProperties(QXmlStreamWriter &xml, double size, bool bold = false, const QString &colour = {},
                         bool italic = false)
{
    xml.writeEmptyElement(QStringLiteral("style:text-properties"));
    xml.writeAttribute(QStringLiteral("style:font-name"), QStringLiteral("Arial"));
    // Default number formatting: 8 gives "8pt" and 16 gives "16pt".
    xml.writeAttribute(QStringLiteral("fo:font-size"), QStringLiteral("%1pt").arg(size));
    xml.writeAttribute(QStringLiteral("fo:font-weight"), bold ? QStringLiteral("bold") : QStringLiteral("normal"));
    xml.writeAttribute(QStringLiteral("fo:font-style"), italic ? QStringLiteral("italic") : QStringLiteral("normal"));
    if (!colour.isEmpty())
        xml.writeAttribute(QStringLiteral("fo:color"), colour);
}

// A paragraph style based on Standard, aligned to the start, with no space above or below; the
// parent attribute is written before the child so that it lands on style:style.
void writeParagraphStyle(QXmlStreamWriter &xml, const QString &name, double size, bool bold = false,
                         const QString &colour = {})
{
    writeStyle(xml, name, QStringLiteral("paragraph"), [&] {
        xml.writeAttribute(QStringLiteral("style:parent-style-name"), QStringLiteral("Standard"));
        xml.writeEmptyElement(QStringLiteral("style:paragraph-properties"));
        xml.writeAttribute(QStringLiteral("fo:text-align"), QStringLiteral("start"));
        xml.writeAttribute(QStringLiteral("fo:margin-top"), QStringLiteral("0cm"));
        xml.writeAttribute(QStringLiteral("fo:margin-bottom"), QStringLiteral("0cm"));
        writeTextProperties(xml, size, bold, colour);
    });
}

// Declares the Arial face named by style:font-name; content and styles are separate parts, so each
// writes its own declaration.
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

// A string-typed cell; contents() writes the cell's paragraphs or nested table.
void writeCell(QXmlStreamWriter &xml, const QString &style, const std::function<void()> &contents)
{
    xml.writeStartElement(QStringLiteral("table:table-cell"));
    xml.writeAttribute(QStringLiteral("table:style-name"), style);
    xml.writeAttribute(QStringLiteral("office:value-type"), QStringLiteral("string"));
    contents();
    xml.writeEndElement();
}

}  // namespace

// Path inside the package, used both as the stored entry and as the frame's xlink:href: index 0
// gives "Pictures/scene1.png".
QString odtPictureName(size_t index)
{
    return QStringLiteral("Pictures/scene%1.png").arg(index + 1);
}

WriterDocumentWriter::WriterDocumentWriter(const OfficeVideo &video, const QString &destination)
    : OfficeWriter(video, destination, true)
{
}

std::optional<QString> WriterDocumentWriter::writeDocument()
{
    OdfParts parts;
    parts.mimeType = kOdtMimeType;
    parts.content = content();
    parts.styles = styles();
    // Only scenes with PNG bytes get a picture, the same test content() uses before writing a
    // frame.
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (!scenes_[i].png.isEmpty())
            parts.pictures.emplace_back(odtPictureName(i), scenes_[i].png);
    return writeOdfPackage(parts, video_, destination_);
}

QByteArray WriterDocumentWriter::content() const
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    startOdfRoot(xml, QStringLiteral("office:document-content"));
    writeFontFaces(xml);

    xml.writeStartElement(QStringLiteral("office:automatic-styles"));
    // PTitle is 16 pt bold and coloured, PGap a 6 pt spacer, PText the 8 pt table text, and PTiny
    // a 1 pt paragraph for places where a paragraph must exist but take almost no room.
    writeParagraphStyle(xml, QStringLiteral("PTitle"), 16, true, kTitleColour);
    writeParagraphStyle(xml, QStringLiteral("PGap"), 6);
    writeParagraphStyle(xml, QStringLiteral("PText"), 8);
    writeParagraphStyle(xml, QStringLiteral("PTiny"), 1);
    // split sets may-break-between-rows: the outer table may break between its rows, while a
    // scene's inner table may not.
    const auto tableStyle = [&](const QString &name, double width, bool split) {
        writeStyle(xml, name, QStringLiteral("table"), [&] {
            xml.writeEmptyElement(QStringLiteral("style:table-properties"));
            xml.writeAttribute(QStringLiteral("style:width"), cm(width));
            // Aligned to the margins, so the table spans the text width.
            xml.writeAttribute(QStringLiteral("table:align"), QStringLiteral("margins"));
            xml.writeAttribute(QStringLiteral("fo:margin"), QStringLiteral("0cm"));
            xml.writeAttribute(QStringLiteral("style:may-break-between-rows"), split ? QStringLiteral("true") : QStringLiteral("false"));
        });
    };
    tableStyle(QStringLiteral("Scenes"), kTextWidthCm, true);
    writeStyle(xml, QStringLiteral("Scenes.A"), QStringLiteral("table-column"), [&] {
        xml.writeEmptyElement(QStringLiteral("style:table-column-properties"));
        xml.writeAttribute(QStringLiteral("style:column-width"), cm(kCellWidthCm));
    });
    // A row of four scenes is never cut by a page.
    writeStyle(xml, QStringLiteral("Scenes.1"), QStringLiteral("table-row"), [&] {
        xml.writeEmptyElement(QStringLiteral("style:table-row-properties"));
        xml.writeAttribute(QStringLiteral("fo:keep-together"), QStringLiteral("always"));
    });
    // Outer cells have 0.075 cm padding and a line on every side.
    writeStyle(xml, QStringLiteral("Scenes.A1"), QStringLiteral("table-cell"), [&] {
        xml.writeEmptyElement(QStringLiteral("style:table-cell-properties"));
        xml.writeAttribute(QStringLiteral("fo:padding"), QStringLiteral("0.075cm"));
        xml.writeAttribute(QStringLiteral("fo:border"), kLine);
    });
    // The outer cell minus its padding on both sides: 4.25 − 2 × 0.075 = 4.1 cm.
    const double innerWidth = kCellWidthCm - 2 * 0.075;
    tableStyle(QStringLiteral("Scene"), innerWidth, false);
    writeStyle(xml, QStringLiteral("Scene.A"), QStringLiteral("table-column"), [&] {
        xml.writeEmptyElement(QStringLiteral("style:table-column-properties"));
        xml.writeAttribute(QStringLiteral("style:column-width"), cm(innerWidth));
    });
    // The scene's own table: no lines around it, a line between its rows.
    for (const bool last : {false, true})
        writeStyle(xml, last ? QStringLiteral("Scene.A3") : QStringLiteral("Scene.A1"), QStringLiteral("table-cell"), [&] {
            // Scene.A1 (first two inner rows) draws a line under its row; Scene.A3 (the last row)
            // has no lines, so only the lines between rows show.
            xml.writeEmptyElement(QStringLiteral("style:table-cell-properties"));
            xml.writeAttribute(QStringLiteral("fo:padding"), QStringLiteral("0.025cm"));
            xml.writeAttribute(QStringLiteral("fo:border-left"), QStringLiteral("none"));
            xml.writeAttribute(QStringLiteral("fo:border-right"), QStringLiteral("none"));
            xml.writeAttribute(QStringLiteral("fo:border-top"), QStringLiteral("none"));
            // The last row's bottom edge is left to the outer cell's line.
            xml.writeAttribute(QStringLiteral("fo:border-bottom"), last ? QStringLiteral("none") : kLine);
        });
    // Frames are aligned to the top of the baseline, with no border of their own.
    writeStyle(xml, QStringLiteral("Picture"), QStringLiteral("graphic"), [&] {
        xml.writeEmptyElement(QStringLiteral("style:graphic-properties"));
        xml.writeAttribute(QStringLiteral("style:vertical-pos"), QStringLiteral("top"));
        xml.writeAttribute(QStringLiteral("style:vertical-rel"), QStringLiteral("baseline"));
        xml.writeAttribute(QStringLiteral("fo:border"), QStringLiteral("none"));
    });
    xml.writeEndElement();  // automatic styles

    xml.writeStartElement(QStringLiteral("office:body"));
    xml.writeStartElement(QStringLiteral("office:text"));
    // The file name, passed through xmlSafeText, as the title.
    writeOdfParagraph(xml, QStringLiteral("PTitle"), xmlSafeText(extractFileName(video_.path)));
    writeOdfParagraph(xml, QStringLiteral("PGap"), {});

    // An empty list gets no table: a table has at least one row.
    if (!scenes_.empty()) {
        xml.writeStartElement(QStringLiteral("table:table"));
        xml.writeAttribute(QStringLiteral("table:name"), QStringLiteral("Scenes"));
        xml.writeAttribute(QStringLiteral("table:style-name"), QStringLiteral("Scenes"));
        xml.writeEmptyElement(QStringLiteral("table:table-column"));
        xml.writeAttribute(QStringLiteral("table:style-name"), QStringLiteral("Scenes.A"));
        // One column element repeated four times, each with the Scenes.A width.
        xml.writeAttribute(QStringLiteral("table:number-columns-repeated"), QString::number(kColumns));
        // For example, 9 scenes give (9 + 3) / 4 = 3 rows, the last with one scene and three
        // filler cells.
        const size_t rows = (scenes_.size() + kColumns - 1) / kColumns;
        for (size_t row = 0; row < rows; ++row) {
            xml.writeStartElement(QStringLiteral("table:table-row"));
            xml.writeAttribute(QStringLiteral("table:style-name"), QStringLiteral("Scenes.1"));
            // Four cells in every row, even past the last scene, so each row matches the column
            // count.
            for (size_t column = 0; column < kColumns; ++column) {
                const size_t index = row * kColumns + column;
                writeCell(xml, QStringLiteral("Scenes.A1"), [&] {
                    // Filler cells past the last scene hold only an empty PText paragraph.
                    if (index >= scenes_.size()) {
                        writeOdfParagraph(xml, QStringLiteral("PText"), {});
                        return;
                    }
                    const OfficeScene &scene = scenes_[index];
                    xml.writeStartElement(QStringLiteral("table:table"));
                    // One-based names Scene1, Scene2, and so on, so each inner table has its own
                    // name.
                    xml.writeAttribute(QStringLiteral("table:name"), QStringLiteral("Scene%1").arg(index + 1));
                    xml.writeAttribute(QStringLiteral("table:style-name"), QStringLiteral("Scene"));
                    xml.writeEmptyElement(QStringLiteral("table:table-column"));
                    xml.writeAttribute(QStringLiteral("table:style-name"), QStringLiteral("Scene.A"));
                    // Writes one inner row holding a single cell of the given style.
                    const auto innerRow = [&](const QString &style, const std::function<void()> &contents) {
                        xml.writeStartElement(QStringLiteral("table:table-row"));
                        writeCell(xml, style, contents);
                        xml.writeEndElement();
                    };
                    innerRow(QStringLiteral("Scene.A1"), [&] {
                        writeOdfParagraph(xml, QStringLiteral("PText"),
                                          QStringLiteral("Scene n°") + QString::number(scene.number));
                    });
                    // The picture row. Its PTiny paragraph holds the frame as a character, so the
                    // 1 pt text adds almost nothing around the picture; without a PNG the row
                    // keeps just the tiny empty paragraph.
                    innerRow(QStringLiteral("Scene.A1"), [&] {
                        xml.writeStartElement(QStringLiteral("text:p"));
                        xml.writeAttribute(QStringLiteral("text:style-name"), QStringLiteral("PTiny"));
                        if (!scene.png.isEmpty()) {
                            // For example, at 160 px wide the natural width is 160 / 37.795 ≈
                            // 4.233 cm, over the cap of 4.25 − 0.24 = 4.01 cm. The width is
                            // therefore 4.01, and a 160 × 90 picture gets a height of 4.01 × 90 /
                            // 160 ≈ "2.256cm".
                            const double naturalWidth = scene.pictureSize.width() / kPixelsPerCm;
                            const double width = std::min(naturalWidth, kCellWidthCm - kPictureMarginCm);
                            const double height = width * scene.pictureSize.height() / scene.pictureSize.width();
                            xml.writeStartElement(QStringLiteral("draw:frame"));
                            xml.writeAttribute(QStringLiteral("draw:style-name"), QStringLiteral("Picture"));
                            xml.writeAttribute(QStringLiteral("draw:name"), QStringLiteral("Picture of scene %1").arg(index + 1));
                            xml.writeAttribute(QStringLiteral("text:anchor-type"), QStringLiteral("as-char"));
                            xml.writeAttribute(QStringLiteral("svg:width"), cm(width));
                            xml.writeAttribute(QStringLiteral("svg:height"), cm(height));
                            // The scene's index as the stacking order, so every frame has its own
                            // value.
                            xml.writeAttribute(QStringLiteral("draw:z-index"), QString::number(index));
                            xml.writeEmptyElement(QStringLiteral("draw:image"));
                            // The same path writeDocument stores the PNG under.
                            xml.writeAttribute(QStringLiteral("xlink:href"), odtPictureName(index));
                            xml.writeAttribute(QStringLiteral("xlink:type"), QStringLiteral("simple"));
                            xml.writeAttribute(QStringLiteral("xlink:show"), QStringLiteral("embed"));
                            xml.writeAttribute(QStringLiteral("xlink:actuate"), QStringLiteral("onLoad"));
                            xml.writeEndElement();
                        }
                        xml.writeEndElement();
                    });
                    // The text row uses Scene.A3, so no line is drawn below the last texts.
                    innerRow(QStringLiteral("Scene.A3"), [&] {
                        // Each of the six lines becomes its own PText paragraph, empty fields
                        // included, so the cells line up.
                        for (const QString &line :
                             {scene.startText + QStringLiteral(" - ") + scene.endText,
                              QStringLiteral("Duration = ") + scene.durationText, scene.datecodeText,
                              scene.timecodeText, scene.title, scene.subtitle})
                            writeOdfParagraph(xml, QStringLiteral("PText"), line);
                    });
                    xml.writeEndElement();  // the scene's table
                    // Text follows a table in a cell; kept too small to show.
                    writeOdfParagraph(xml, QStringLiteral("PTiny"), {});
                });
            }
            // Closes the outer row; the next writeEndElement closes the outer table.
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    // A closing paragraph after the table, in the 8 pt text style.
    writeOdfParagraph(xml, QStringLiteral("PText"), {});
    // writeEndDocument closes office:text, office:body and the root.
    xml.writeEndDocument();
    return bytes;
}

// Named styles, the page layout and the master page whose footer carries the document footer and
// the page count.
QByteArray WriterDocumentWriter::styles() const
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    startOdfRoot(xml, QStringLiteral("office:document-styles"));
    writeFontFaces(xml);

    xml.writeStartElement(QStringLiteral("office:styles"));
    // Standard is the parent of every paragraph style that content() declares.
    writeStyle(xml, QStringLiteral("Standard"), QStringLiteral("paragraph"), [&] {
        xml.writeAttribute(QStringLiteral("style:class"), QStringLiteral("text"));
    });
    // The footer's two tabs reach the right margin, where the page count stands.
    writeStyle(xml, QStringLiteral("Footer"), QStringLiteral("paragraph"), [&] {
        // Tab stops at 8.5 cm (centred) and 17 cm (right); the two tabs in the footer text carry
        // "Page n on m" to the right margin.
        xml.writeAttribute(QStringLiteral("style:parent-style-name"), QStringLiteral("Standard"));
        xml.writeAttribute(QStringLiteral("style:class"), QStringLiteral("extra"));
        xml.writeStartElement(QStringLiteral("style:paragraph-properties"));
        xml.writeStartElement(QStringLiteral("style:tab-stops"));
        xml.writeEmptyElement(QStringLiteral("style:tab-stop"));
        xml.writeAttribute(QStringLiteral("style:position"), cm(kTextWidthCm / 2));
        xml.writeAttribute(QStringLiteral("style:type"), QStringLiteral("center"));
        xml.writeEmptyElement(QStringLiteral("style:tab-stop"));
        xml.writeAttribute(QStringLiteral("style:position"), cm(kTextWidthCm));
        xml.writeAttribute(QStringLiteral("style:type"), QStringLiteral("right"));
        xml.writeEndElement();
        xml.writeEndElement();
        // 8 pt italic in the footer colour.
        writeTextProperties(xml, 8, false, kFooterColour, true);
    });
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("office:automatic-styles"));
    // A4 portrait with 2 cm margins: 21 − 2 × 2 = 17 cm of text width, which is kTextWidthCm.
    xml.writeStartElement(QStringLiteral("style:page-layout"));
    xml.writeAttribute(QStringLiteral("style:name"), QStringLiteral("pm1"));
    xml.writeEmptyElement(QStringLiteral("style:page-layout-properties"));
    xml.writeAttribute(QStringLiteral("fo:page-width"), QStringLiteral("21cm"));
    xml.writeAttribute(QStringLiteral("fo:page-height"), QStringLiteral("29.7cm"));
    xml.writeAttribute(QStringLiteral("style:print-orientation"), QStringLiteral("portrait"));
    xml.writeAttribute(QStringLiteral("fo:margin"), QStringLiteral("2cm"));
    xml.writeStartElement(QStringLiteral("style:footer-style"));
    xml.writeEmptyElement(QStringLiteral("style:header-footer-properties"));
    // No minimum footer height, and 0.5 cm between the body and the footer.
    xml.writeAttribute(QStringLiteral("fo:min-height"), QStringLiteral("0cm"));
    xml.writeAttribute(QStringLiteral("fo:margin-top"), QStringLiteral("0.5cm"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("office:master-styles"));
    // Standard is the master page used by text that names no other page style.
    xml.writeStartElement(QStringLiteral("style:master-page"));
    xml.writeAttribute(QStringLiteral("style:name"), QStringLiteral("Standard"));
    xml.writeAttribute(QStringLiteral("style:page-layout-name"), QStringLiteral("pm1"));
    xml.writeStartElement(QStringLiteral("style:footer"));
    xml.writeStartElement(QStringLiteral("text:p"));
    xml.writeAttribute(QStringLiteral("text:style-name"), QStringLiteral("Footer"));
    // The footer lines joined by newlines, then two tabs and "Page ", followed by the page-number
    // and page-count fields.
    writeOdfText(xml, documentFooterLines(video_).join(u'\n') + QStringLiteral("\t\tPage "));
    xml.writeStartElement(QStringLiteral("text:page-number"));
    xml.writeAttribute(QStringLiteral("style:num-format"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("text:select-page"), QStringLiteral("current"));
    // "1" is the field's stored value; the suite shows the real number when it lays out the pages.
    xml.writeCharacters(QStringLiteral("1"));
    xml.writeEndElement();
    writeOdfText(xml, QStringLiteral(" on "));
    xml.writeStartElement(QStringLiteral("text:page-count"));
    xml.writeAttribute(QStringLiteral("style:num-format"), QStringLiteral("1"));
    xml.writeCharacters(QStringLiteral("1"));
    xml.writeEndElement();
    // writeEndDocument closes text:p, style:footer, the master page, office:master-styles and the
    // root.
    xml.writeEndDocument();
    return bytes;
}
