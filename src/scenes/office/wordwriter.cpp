/*
 * Builds a .docx package for a video's scenes. writeDocument gathers every part into a ZipPackage
 * and writes it to the destination: content types, package relationships, the main document and
 * its relationships, styles, footer, one PNG for each scene that has one, and core and app
 * properties. A scene's picture is tied together in three places by its index: the image
 * relationship from pictureId, the r:embed in writePicture, and the part path from
 * docxPictureName. All three use the same test of non-empty PNG bytes. The XML helpers share the
 * caller's QXmlStreamWriter; startParagraph leaves its w:p open for the caller to close.
 */
#include "scenes/office/wordwriter.h"

#include "base/localtime.h"
#include "base/paths.h"
#include "base/product.h"
#include "scenes/office/zippackage.h"

#include <QXmlStreamWriter>

#include <algorithm>
#include <functional>

namespace {

const QString kMain = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString kRelationshipsNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kPackageRelationshipsNs = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
// Prefix for relationship types; the kind ("styles", "footer", "image", "officeDocument",
// "extended-properties") is appended to it.
const QString kRelationshipType = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");

// Scenes per table row; it also sets the table width (4 × 2400 = 9600 twips) and how many row
// pairs there are.
constexpr int kColumns = 4;
// Sizes in twentieths of a point: four columns of 120 points, cells keeping 0.075
// inch on either side, an A4 page whose margins leave room for the table.
constexpr int kColumnTwips = 120 * 20;
// 0.075 inch × 1440 twips per inch = 108.
constexpr int kCellMarginTwips = 108;
// A4 in twips: 210 mm / 25.4 × 1440 ≈ 11906, and 297 mm gives ≈ 16838.
constexpr int kPageWidthTwips = 11906;
constexpr int kPageHeightTwips = 16838;
// 1021 twips ≈ 18 mm and 1134 ≈ 20 mm; 11906 − 2 × 1021 = 9864 twips of text width, enough for the
// 9600-twip table.
constexpr int kSideMarginTwips = 1021;
constexpr int kEndMarginTwips = 1134;
// 914400 EMU per inch / 1440 twips per inch = 635.
constexpr int kEmuPerTwip = 635;
// 914400 EMU per inch / 96 = 9525.
constexpr double kEmuPerPixel = 9525;  // at 96 pixels per inch

// Word's colour index 13, dark red, and 1, black.
const QString kTitleColour = QStringLiteral("800000");
// Sizes are given in half-points, so 32 is 16 pt and 16 below is 8 pt.
constexpr int kTitleHalfPoints = 32;
constexpr int kTableHalfPoints = 16;

// Relationship ids inside word/_rels/document.xml.rels; kFooterId must match the footerReference
// written in the section properties.
const QString kStylesId = QStringLiteral("rIdStyles");
const QString kFooterId = QStringLiteral("rIdFooter");

// One-based: index 0 gives "rIdPicture1". The ids only need to be unique, so gaps left by scenes
// without a PNG do no harm.
QString pictureId(size_t index)
{
    return QStringLiteral("rIdPicture%1").arg(index + 1);
}

// Run properties: Arial at that size, bold, italic, coloured as asked.
void writeRunProperties(QXmlStreamWriter &xml, int halfPoints, bool bold = false, bool italic = false,
                        const QString &colour = {})
{
    // Children follow the schema order that Word checks: rFonts, b, i, color, then sz and szCs.
    xml.writeStartElement(QStringLiteral("w:rPr"));
    xml.writeEmptyElement(QStringLiteral("w:rFonts"));
    // The same font for the ASCII, high-ANSI and complex-script slots; each writeAttribute lands
    // on the w:rFonts element just written.
    for (const char *slot : {"w:ascii", "w:hAnsi", "w:cs"})
        xml.writeAttribute(QLatin1String(slot), QStringLiteral("Arial"));
    if (bold)
        xml.writeEmptyElement(QStringLiteral("w:b"));
    if (italic)
        xml.writeEmptyElement(QStringLiteral("w:i"));
    if (!colour.isEmpty()) {
        xml.writeEmptyElement(QStringLiteral("w:color"));
        xml.writeAttribute(QStringLiteral("w:val"), colour);
    }
    // The size is given twice, for ordinary and complex-script text; for example, 16 half-points
    // means 8 pt for both.
    for (const char *size : {"w:sz", "w:szCs"}) {
        xml.writeEmptyElement(QLatin1String(size));
        xml.writeAttribute(QStringLiteral("w:val"), QString::number(halfPoints));
    }
    xml.writeEndElement();
}

void writeTextElement(QXmlStreamWriter &xml, const QString &text)
{
    xml.writeStartElement(QStringLiteral("w:t"));
    // Without preserve, Word may drop leading or trailing spaces, and an empty line could vanish.
    xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    xml.writeCharacters(text);
    xml.writeEndElement();
}

// A run of lines with a line break between them.
void writeLines(QXmlStreamWriter &xml, const QStringList &lines, const std::function<void()> &properties)
{
    // Writes all lines as one run, so they stay in one paragraph. properties() must come first
    // because w:rPr is the run's first child. An empty list gives a run with properties only; an
    // empty string gives an empty w:t that still takes up a line once a break follows it.
    xml.writeStartElement(QStringLiteral("w:r"));
    properties();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            xml.writeEmptyElement(QStringLiteral("w:br"));
        writeTextElement(xml, lines[i]);
    }
    xml.writeEndElement();
}

// Opens w:p and w:pPr but closes only w:pPr; the caller must close the paragraph itself, or
// writeEndDocument will. markProperties writes the rPr of the paragraph mark, which sets the
// height of an empty paragraph.
void startParagraph(QXmlStreamWriter &xml, bool keepWithNext, const QString &alignment,
                    const std::function<void()> &markProperties)
{
    xml.writeStartElement(QStringLiteral("w:p"));
    xml.writeStartElement(QStringLiteral("w:pPr"));
    if (keepWithNext)
        xml.writeEmptyElement(QStringLiteral("w:keepNext"));
    // Also repeats the zero spacing after set in the document defaults, so the paragraph does not
    // depend on them.
    xml.writeEmptyElement(QStringLiteral("w:spacing"));
    xml.writeAttribute(QStringLiteral("w:after"), QStringLiteral("0"));
    if (!alignment.isEmpty()) {
        xml.writeEmptyElement(QStringLiteral("w:jc"));
        xml.writeAttribute(QStringLiteral("w:val"), alignment);
    }
    // Must write a single w:rPr or nothing; it is the last child of w:pPr written here.
    markProperties();
    xml.writeEndElement();
}

// Writes one run holding an inline DrawingML picture whose size is in EMU; the caller must already
// have opened a paragraph.
void writePicture(QXmlStreamWriter &xml, const OfficeScene &scene, size_t index)
{
    // Cell width minus both side margins: (2400 − 2 × 108) × 635 = 1,386,840 EMU.
    const int room = (kColumnTwips - 2 * kCellMarginTwips) * kEmuPerTwip;
    // For example, a 160 × 90 picture gives 160 × 9525 = 1,524,000 EMU. That is wider than the
    // room, so it is clamped to 1,386,840, and the height becomes 1,386,840 × 90 / 160 = 780,097
    // EMU after integer division.
    const auto naturalWidth = static_cast<qint64>(scene.pictureSize.width() * kEmuPerPixel);
    const qint64 width = std::min<qint64>(naturalWidth, room);
    // Multiplying before dividing, in qint64, keeps the aspect ratio without losing precision to
    // an early division.
    const qint64 height = width * scene.pictureSize.height() / scene.pictureSize.width();
    // The one-based index serves as both the docPr and the cNvPr id, and it differs for each scene
    // in the document.
    const QString id = QString::number(index + 1);
    const QString name = QStringLiteral("Picture of scene %1").arg(index + 1);

    xml.writeStartElement(QStringLiteral("w:r"));
    xml.writeStartElement(QStringLiteral("w:drawing"));
    xml.writeStartElement(QStringLiteral("wp:inline"));
    // No gap between the picture and the text around it.
    for (const char *distance : {"distT", "distB", "distL", "distR"})
        xml.writeAttribute(QLatin1String(distance), QStringLiteral("0"));
    xml.writeEmptyElement(QStringLiteral("wp:extent"));
    xml.writeAttribute(QStringLiteral("cx"), QString::number(width));
    xml.writeAttribute(QStringLiteral("cy"), QString::number(height));
    xml.writeEmptyElement(QStringLiteral("wp:docPr"));
    xml.writeAttribute(QStringLiteral("id"), id);
    xml.writeAttribute(QStringLiteral("name"), name);
    xml.writeStartElement(QStringLiteral("wp:cNvGraphicFramePr"));
    // Keeps the aspect ratio when the picture is resized in Word.
    xml.writeEmptyElement(QStringLiteral("a:graphicFrameLocks"));
    xml.writeAttribute(QStringLiteral("noChangeAspect"), QStringLiteral("1"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("a:graphic"));
    xml.writeStartElement(QStringLiteral("a:graphicData"));
    xml.writeAttribute(QStringLiteral("uri"), QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture"));
    xml.writeStartElement(QStringLiteral("pic:pic"));
    xml.writeStartElement(QStringLiteral("pic:nvPicPr"));
    xml.writeEmptyElement(QStringLiteral("pic:cNvPr"));
    xml.writeAttribute(QStringLiteral("id"), id);
    xml.writeAttribute(QStringLiteral("name"), name);
    xml.writeEmptyElement(QStringLiteral("pic:cNvPicPr"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("pic:blipFill"));
    xml.writeEmptyElement(QStringLiteral("a:blip"));
    // Refers to the image relationship that relationships() adds for this index; writePicture is
    // only called for scenes with PNG bytes, so the target exists.
    xml.writeAttribute(QStringLiteral("r:embed"), pictureId(index));
    // Stretches the image to fill the whole frame.
    xml.writeStartElement(QStringLiteral("a:stretch"));
    xml.writeEmptyElement(QStringLiteral("a:fillRect"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("pic:spPr"));
    xml.writeStartElement(QStringLiteral("a:xfrm"));
    xml.writeEmptyElement(QStringLiteral("a:off"));
    xml.writeAttribute(QStringLiteral("x"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("y"), QStringLiteral("0"));
    // Repeats the size from wp:extent; the shape and the inline extent should match.
    xml.writeEmptyElement(QStringLiteral("a:ext"));
    xml.writeAttribute(QStringLiteral("cx"), QString::number(width));
    xml.writeAttribute(QStringLiteral("cy"), QString::number(height));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("a:prstGeom"));
    xml.writeAttribute(QStringLiteral("prst"), QStringLiteral("rect"));
    xml.writeEmptyElement(QStringLiteral("a:avLst"));
    xml.writeEndElement();
    xml.writeEndElement();  // spPr
    xml.writeEndElement();  // pic
    xml.writeEndElement();  // graphicData
    xml.writeEndElement();  // graphic
    xml.writeEndElement();  // inline
    xml.writeEndElement();  // drawing
    xml.writeEndElement();  // run
}

// Default entries give types by file extension for .rels, generic .xml and .png. Override entries
// give the specific types of the named XML parts, whose names must match the paths added in
// writeDocument, with a leading slash.
QByteArray contentTypes()
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("Types"));
    xml.writeAttribute(QStringLiteral("xmlns"), QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
    const auto byExtension = [&](const QString &extension, const QString &type) {
        xml.writeEmptyElement(QStringLiteral("Default"));
        xml.writeAttribute(QStringLiteral("Extension"), extension);
        xml.writeAttribute(QStringLiteral("ContentType"), type);
    };
    byExtension(QStringLiteral("rels"), QStringLiteral("application/vnd.openxmlformats-package.relationships+xml"));
    byExtension(QStringLiteral("xml"), QStringLiteral("application/xml"));
    byExtension(QStringLiteral("png"), QStringLiteral("image/png"));
    // An override applies to one part name only and takes precedence over the Default for .xml.
    const auto byPart = [&](const QString &part, const QString &type) {
        xml.writeEmptyElement(QStringLiteral("Override"));
        xml.writeAttribute(QStringLiteral("PartName"), part);
        xml.writeAttribute(QStringLiteral("ContentType"), type);
    };
    const QString office = QStringLiteral("application/vnd.openxmlformats-officedocument.");
    byPart(QStringLiteral("/word/document.xml"), office + QStringLiteral("wordprocessingml.document.main+xml"));
    byPart(QStringLiteral("/word/styles.xml"), office + QStringLiteral("wordprocessingml.styles+xml"));
    byPart(QStringLiteral("/word/footer1.xml"), office + QStringLiteral("wordprocessingml.footer+xml"));
    byPart(QStringLiteral("/docProps/core.xml"), QStringLiteral("application/vnd.openxmlformats-package.core-properties+xml"));
    byPart(QStringLiteral("/docProps/app.xml"), office + QStringLiteral("extended-properties+xml"));
    xml.writeEndDocument();
    return bytes;
}

// One entry of a relationships part. The id is what XML parts refer to (r:id, r:embed), and the
// target resolves relative to the folder of the part that owns the .rels file.
struct Relationship {
    QString id;
    QString type;
    QString target;
};

// Writes the entries in the order given; the ids must be unique within one part.
QByteArray relationshipsPart(const std::vector<Relationship> &relationships)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("Relationships"));
    xml.writeAttribute(QStringLiteral("xmlns"), kPackageRelationshipsNs);
    for (const Relationship &relationship : relationships) {
        xml.writeEmptyElement(QStringLiteral("Relationship"));
        xml.writeAttribute(QStringLiteral("Id"), relationship.id);
        xml.writeAttribute(QStringLiteral("Type"), relationship.type);
        xml.writeAttribute(QStringLiteral("Target"), relationship.target);
    }
    xml.writeEndDocument();
    return bytes;
}

// Package-level relationships: rId1 is how a reader finds word/document.xml, and the targets are
// relative to the package root. The core-properties type is under the package namespace, not under
// kRelationshipType.
QByteArray packageRelationships()
{
    return relationshipsPart({
        {QStringLiteral("rId1"), kRelationshipType + QStringLiteral("officeDocument"), QStringLiteral("word/document.xml")},
        {QStringLiteral("rId2"), QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties"),
         QStringLiteral("docProps/core.xml")},
        {QStringLiteral("rId3"), kRelationshipType + QStringLiteral("extended-properties"), QStringLiteral("docProps/app.xml")},
    });
}

// Default run properties (Arial, 20 half-points = 10 pt) and paragraph defaults, plus an empty
// Normal style marked as the default paragraph style.
QByteArray styles()
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("w:styles"));
    xml.writeAttribute(QStringLiteral("xmlns:w"), kMain);
    xml.writeStartElement(QStringLiteral("w:docDefaults"));
    xml.writeStartElement(QStringLiteral("w:rPrDefault"));
    writeRunProperties(xml, 20);
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("w:pPrDefault"));
    xml.writeStartElement(QStringLiteral("w:pPr"));
    xml.writeEmptyElement(QStringLiteral("w:spacing"));
    xml.writeAttribute(QStringLiteral("w:after"), QStringLiteral("0"));
    // With lineRule auto, w:line counts 240ths of a line, so 240 means single spacing.
    xml.writeAttribute(QStringLiteral("w:line"), QStringLiteral("240"));
    xml.writeAttribute(QStringLiteral("w:lineRule"), QStringLiteral("auto"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("w:style"));
    xml.writeAttribute(QStringLiteral("w:type"), QStringLiteral("paragraph"));
    xml.writeAttribute(QStringLiteral("w:default"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("w:styleId"), QStringLiteral("Normal"));
    xml.writeEmptyElement(QStringLiteral("w:name"));
    xml.writeAttribute(QStringLiteral("w:val"), QStringLiteral("Normal"));
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// Core properties: the title comes from the video's file name, the creator is the product, and the
// created time is the export time.
QByteArray coreProperties(const OfficeVideo &video)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("cp:coreProperties"));
    xml.writeAttribute(QStringLiteral("xmlns:cp"),
                       QStringLiteral("http://schemas.openxmlformats.org/package/2006/metadata/core-properties"));
    xml.writeAttribute(QStringLiteral("xmlns:dc"), QStringLiteral("http://purl.org/dc/elements/1.1/"));
    xml.writeAttribute(QStringLiteral("xmlns:dcterms"), QStringLiteral("http://purl.org/dc/terms/"));
    xml.writeAttribute(QStringLiteral("xmlns:xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    xml.writeTextElement(QStringLiteral("dc:title"),
                         QStringLiteral("List of scenes of ") + xmlSafeText(extractFileName(video.path)));
    xml.writeTextElement(QStringLiteral("dc:creator"), kProductName);
    xml.writeStartElement(QStringLiteral("dcterms:created"));
    xml.writeAttribute(QStringLiteral("xsi:type"), QStringLiteral("dcterms:W3CDTF"));
    // Converted to UTC, which Qt::ISODate writes with a trailing Z, the form the W3CDTF type
    // expects.
    xml.writeCharacters(qDateTimeFromDateTime(video.exportedAt).toUTC().toString(Qt::ISODate));
    // writeEndDocument closes dcterms:created and the root, which are still open.
    xml.writeEndDocument();
    return bytes;
}

QByteArray appProperties()
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("Properties"));
    xml.writeAttribute(QStringLiteral("xmlns"),
                       QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/extended-properties"));
    // The product name and version, separated by a space.
    xml.writeTextElement(QStringLiteral("Application"), kProductName + u' ' + kProductVersion);
    xml.writeEndDocument();
    return bytes;
}

}  // namespace

// Relative to word/: index 0 gives "media/scene1.png". writeDocument prefixes "word/" for the zip
// entry, while relationships() uses the name as is, because those targets resolve from word/.
QString docxPictureName(size_t index)
{
    return QStringLiteral("media/scene%1.png").arg(index + 1);
}

WordWriter::WordWriter(const OfficeVideo &video, const QString &destination)
    : OfficeWriter(video, destination, true)
{
}

std::optional<QString> WordWriter::writeDocument()
{
    // Every part added here needs a matching content type (by Override or by extension), and every
    // part except [Content_Types].xml needs a relationship that reaches it.
    ZipPackage package;
    package.add(QStringLiteral("[Content_Types].xml"), contentTypes());
    package.add(QStringLiteral("_rels/.rels"), packageRelationships());
    package.add(QStringLiteral("word/document.xml"), document());
    package.add(QStringLiteral("word/_rels/document.xml.rels"), relationships());
    package.add(QStringLiteral("word/styles.xml"), styles());
    package.add(QStringLiteral("word/footer1.xml"), footer());
    // Only scenes with PNG bytes get a picture part, the same test as in relationships() and
    // document().
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (!scenes_[i].png.isEmpty())
            package.add(QStringLiteral("word/") + docxPictureName(i), scenes_[i].png, true);
    package.add(QStringLiteral("docProps/core.xml"), coreProperties(video_));
    package.add(QStringLiteral("docProps/app.xml"), appProperties());
    return package.writeTo(destination_);
}

// Document-level relationships: styles and footer under fixed ids, then one image per scene that
// has a PNG, with targets relative to word/.
QByteArray WordWriter::relationships() const
{
    std::vector<Relationship> relationships = {
        {kStylesId, kRelationshipType + QStringLiteral("styles"), QStringLiteral("styles.xml")},
        {kFooterId, kRelationshipType + QStringLiteral("footer"), QStringLiteral("footer1.xml")},
    };
    // Uses the same skip rule as writeDocument, so no relationship points at a part that is
    // absent.
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (!scenes_[i].png.isEmpty())
            relationships.push_back({pictureId(i), kRelationshipType + QStringLiteral("image"), docxPictureName(i)});
    return relationshipsPart(relationships);
}

// The footer is a single paragraph whose one italic 8 pt run holds the footer lines with breaks
// between them. The paragraph that startParagraph opens is closed by writeEndDocument.
QByteArray WordWriter::footer() const
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("w:ftr"));
    xml.writeAttribute(QStringLiteral("xmlns:w"), kMain);
    xml.writeAttribute(QStringLiteral("xmlns:r"), kRelationshipsNs);
    // Used both for the paragraph mark and for the run, so the mark does not make the line taller
    // than the text.
    const auto footerFont = [&] { writeRunProperties(xml, 16, false, true); };
    startParagraph(xml, false, {}, footerFont);
    writeLines(xml, documentFooterLines(video_), footerFont);
    xml.writeEndDocument();
    return bytes;
}

// Main document body: a centred title, an empty gap paragraph, the scenes table, a closing
// paragraph, then the section properties.
QByteArray WordWriter::document() const
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("w:document"));
    xml.writeAttribute(QStringLiteral("xmlns:w"), kMain);
    xml.writeAttribute(QStringLiteral("xmlns:r"), kRelationshipsNs);
    xml.writeAttribute(QStringLiteral("xmlns:wp"),
                       QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"));
    xml.writeAttribute(QStringLiteral("xmlns:a"), QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main"));
    xml.writeAttribute(QStringLiteral("xmlns:pic"), QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture"));
    xml.writeStartElement(QStringLiteral("w:body"));

    const auto titleFont = [&] { writeRunProperties(xml, kTitleHalfPoints, true, false, kTitleColour); };
    const auto tableFont = [&] { writeRunProperties(xml, kTableHalfPoints); };
    // The centred, bold, dark red 16 pt title; the writeEndElement after writeLines closes its
    // paragraph.
    startParagraph(xml, false, QStringLiteral("center"), titleFont);
    // Passed through xmlSafeText, as the dc:title in coreProperties is.
    writeLines(xml, {xmlSafeText(extractFileName(video_.path))}, titleFont);
    xml.writeEndElement();
    // An empty paragraph in the default 10 pt, as a gap between the title and the table; the empty
    // callback writes no mark properties.
    startParagraph(xml, false, {}, [] {});
    xml.writeEndElement();

    // An empty list gets no table: a table has at least one row.
    if (!scenes_.empty()) {
        // tblPr must precede tblGrid, and each row must follow both.
        xml.writeStartElement(QStringLiteral("w:tbl"));
        xml.writeStartElement(QStringLiteral("w:tblPr"));
        xml.writeEmptyElement(QStringLiteral("w:tblW"));
        // The width is in dxa (twentieths of a point): 4 × 2400 = 9600.
        xml.writeAttribute(QStringLiteral("w:w"), QString::number(kColumns * kColumnTwips));
        xml.writeAttribute(QStringLiteral("w:type"), QStringLiteral("dxa"));
        writeWordTableLines(xml);
        xml.writeStartElement(QStringLiteral("w:tblCellMar"));
        // Left and right cell margins of 108 twips; writePicture's room subtracts exactly these
        // two.
        for (const char *side : {"w:left", "w:right"}) {
            xml.writeEmptyElement(QLatin1String(side));
            xml.writeAttribute(QStringLiteral("w:w"), QString::number(kCellMarginTwips));
            xml.writeAttribute(QStringLiteral("w:type"), QStringLiteral("dxa"));
        }
        xml.writeEndElement();
        xml.writeEndElement();  // tblPr
        // Four grid columns of 2400 twips, repeated by each cell's tcW.
        xml.writeStartElement(QStringLiteral("w:tblGrid"));
        for (int column = 0; column < kColumns; ++column) {
            xml.writeEmptyElement(QStringLiteral("w:gridCol"));
            xml.writeAttribute(QStringLiteral("w:w"), QString::number(kColumnTwips));
        }
        xml.writeEndElement();

        // Two rows for every four scenes: the numbers, then the pictures with the texts.
        const size_t pairs = (scenes_.size() + kColumns - 1) / kColumns;
        // For example, 9 scenes give pairs = (9 + 3) / 4 = 3, so six rows. The last pair covers
        // indices 8 to 11, of which only index 8 is a scene.
        for (size_t pair = 0; pair < pairs; ++pair)
            for (const bool numbers : {true, false}) {
                xml.writeStartElement(QStringLiteral("w:tr"));
                xml.writeStartElement(QStringLiteral("w:trPr"));
                // Keeps each row whole on one page.
                xml.writeEmptyElement(QStringLiteral("w:cantSplit"));
                xml.writeEndElement();
                // Every row gets all four cells, even past the last scene, so each row matches the
                // grid. A cell must end with a paragraph, so empty cells still get one.
                for (size_t column = 0; column < kColumns; ++column) {
                    const size_t index = pair * kColumns + column;
                    xml.writeStartElement(QStringLiteral("w:tc"));
                    xml.writeStartElement(QStringLiteral("w:tcPr"));
                    xml.writeEmptyElement(QStringLiteral("w:tcW"));
                    xml.writeAttribute(QStringLiteral("w:w"), QString::number(kColumnTwips));
                    xml.writeAttribute(QStringLiteral("w:type"), QStringLiteral("dxa"));
                    xml.writeEndElement();
                    // keepNext is set only on the number paragraphs of real scenes, so a number
                    // row stays on the same page as the pictures below it.
                    startParagraph(xml, numbers && index < scenes_.size(), {}, tableFont);
                    if (index < scenes_.size()) {
                        const OfficeScene &scene = scenes_[index];
                        if (numbers) {
                            writeLines(xml, {QStringLiteral("Scene n°") + QString::number(scene.number)}, tableFont);
                        } else {
                            // All six lines are written even when a field is empty, so cells line
                            // up line for line.
                            QStringList lines = {scene.startText + QStringLiteral(" - ") + scene.endText,
                                                 QStringLiteral("Duration  = ") + scene.durationText,
                                                 scene.datecodeText,
                                                 scene.timecodeText,
                                                 scene.title,
                                                 scene.subtitle};
                            if (!scene.png.isEmpty()) {
                                writePicture(xml, scene, index);
                                // The empty first line ends on the picture's line, and the break
                                // that writeLines writes next starts the texts under the picture.
                                lines.prepend(QString());  // the texts start under the picture
                            }
                            writeLines(xml, lines, tableFont);
                        }
                    }
                    // Closes the paragraph that startParagraph opened, for empty and filled cells
                    // alike.
                    xml.writeEndElement();  // paragraph
                    xml.writeEndElement();  // cell
                }
                xml.writeEndElement();  // row
            }
        xml.writeEndElement();  // table
    }
    // A closing paragraph after the table, before sectPr; its 8 pt mark keeps it small.
    startParagraph(xml, false, {}, tableFont);
    xml.writeEndElement();

    // sectPr is the body's last child and sets the page for the whole document.
    xml.writeStartElement(QStringLiteral("w:sectPr"));
    xml.writeEmptyElement(QStringLiteral("w:footerReference"));
    xml.writeAttribute(QStringLiteral("w:type"), QStringLiteral("default"));
    // Must equal kFooterId, the id under which relationships() lists footer1.xml.
    xml.writeAttribute(QStringLiteral("r:id"), kFooterId);
    xml.writeEmptyElement(QStringLiteral("w:pgSz"));
    // A4 with margins of 1134 twips at top and bottom and 1021 at the sides.
    xml.writeAttribute(QStringLiteral("w:w"), QString::number(kPageWidthTwips));
    xml.writeAttribute(QStringLiteral("w:h"), QString::number(kPageHeightTwips));
    xml.writeEmptyElement(QStringLiteral("w:pgMar"));
    xml.writeAttribute(QStringLiteral("w:top"), QString::number(kEndMarginTwips));
    xml.writeAttribute(QStringLiteral("w:right"), QString::number(kSideMarginTwips));
    xml.writeAttribute(QStringLiteral("w:bottom"), QString::number(kEndMarginTwips));
    xml.writeAttribute(QStringLiteral("w:left"), QString::number(kSideMarginTwips));
    // 567 twips ≈ 1 cm from the page edge to the header and footer.
    xml.writeAttribute(QStringLiteral("w:header"), QStringLiteral("567"));
    xml.writeAttribute(QStringLiteral("w:footer"), QStringLiteral("567"));
    xml.writeAttribute(QStringLiteral("w:gutter"), QStringLiteral("0"));
    // writeEndDocument closes sectPr, w:body and w:document.
    xml.writeEndDocument();
    return bytes;
}
