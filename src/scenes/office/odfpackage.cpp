/*
 * Builds the XML parts that both openDocument exports need and packs them into the zip container.
 * startOdfRoot opens a root element with all twelve namespace prefixes and the version, and meta
 * uses it for meta.xml. writeOdfText and writeOdfParagraph turn plain text into openDocument's
 * whitespace elements for callers building content and styles. writeOdfPackage adds the mimetype
 * entry, the content, styles, meta and pictures, then a manifest listing them, and writes the zip
 * to the destination.
 */
#include "scenes/office/odfpackage.h"

#include "base/localtime.h"
#include "base/paths.h"
#include "base/product.h"
#include "scenes/office/zippackage.h"

namespace {

const std::pair<const char *, const char *> kNamespaces[] = {
    {"office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0"},
    {"style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0"},
    {"text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0"},
    {"table", "urn:oasis:names:tc:opendocument:xmlns:table:1.0"},
    {"draw", "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"},
    {"fo", "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"},
    {"svg", "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"},
    {"xlink", "http://www.w3.org/1999/xlink"},
    {"dc", "http://purl.org/dc/elements/1.1/"},
    {"meta", "urn:oasis:names:tc:opendocument:xmlns:meta:1.0"},
    {"of", "urn:oasis:names:tc:opendocument:xmlns:of:1.2"},
    {"number", "urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"},
};
// Written as office:version on every root, and as manifest:version on the manifest root and on its
// "/" entry.
const QString kOdfVersion = QStringLiteral("1.2");

QByteArray manifest(const OdfParts &parts)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    // The manifest declares only its own namespace and does not go through startOdfRoot.
    xml.writeStartElement(QStringLiteral("manifest:manifest"));
    xml.writeAttribute(QStringLiteral("xmlns:manifest"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0"));
    xml.writeAttribute(QStringLiteral("manifest:version"), kOdfVersion);
    const auto entry = [&](const QString &path, const QString &type) {
        xml.writeEmptyElement(QStringLiteral("manifest:file-entry"));
        xml.writeAttribute(QStringLiteral("manifest:full-path"), path);
        // Only the entry for the whole package, "/", carries the version, next to the document's
        // mimetype.
        if (path == QStringLiteral("/"))
            xml.writeAttribute(QStringLiteral("manifest:version"), kOdfVersion);
        xml.writeAttribute(QStringLiteral("manifest:media-type"), type);
    };
    entry(QStringLiteral("/"), parts.mimeType);
    entry(QStringLiteral("content.xml"), QStringLiteral("text/xml"));
    entry(QStringLiteral("styles.xml"), QStringLiteral("text/xml"));
    entry(QStringLiteral("meta.xml"), QStringLiteral("text/xml"));
    // Each picture is listed under the same name it is added with in writeOdfPackage.
    for (const auto &[name, png] : parts.pictures)
        entry(name, QStringLiteral("image/png"));
    // writeEndDocument also closes the still-open manifest root.
    xml.writeEndDocument();
    return bytes;
}

QByteArray meta(const OfficeVideo &video, const QString &title)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    startOdfRoot(xml, QStringLiteral("office:document-meta"));
    xml.writeStartElement(QStringLiteral("office:meta"));
    xml.writeTextElement(QStringLiteral("meta:generator"), kProductName + u'/' + kProductVersion);
    xml.writeTextElement(QStringLiteral("dc:title"), !title.isEmpty() ? title
                                                     : QStringLiteral("List of scenes of ") + xmlSafeText(extractFileName(video.path)));
    // The creation date is the export time taken from the video, not the time the package is
    // written.
    xml.writeTextElement(QStringLiteral("meta:creation-date"),
                         qDateTimeFromDateTime(video.exportedAt).toString(Qt::ISODate));
    xml.writeEndDocument();
    return bytes;
}

}  // namespace

void startOdfRoot(QXmlStreamWriter &xml, const QString &root)
{
    xml.writeStartElement(root);
    for (const auto &[prefix, uri] : kNamespaces)
        xml.writeAttribute(QStringLiteral("xmlns:") + QLatin1String(prefix), QLatin1String(uri));
    xml.writeAttribute(QStringLiteral("office:version"), kOdfVersion);
}

void writeOdfText(QXmlStreamWriter &xml, const QString &text)
{
    // Ordinary characters gather in run, which is flushed before each tab, line feed or group of
    // spaces. This is needed because openDocument readers collapse consecutive whitespace in text.
    QString run;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c == u'\t' || c == u'\n') {
            xml.writeCharacters(run);
            run.clear();
            xml.writeEmptyElement(c == u'\t' ? QStringLiteral("text:tab") : QStringLiteral("text:line-break"));
            ++i;
            continue;
        }
        if (c != u' ') {
            run.append(c);
            ++i;
            continue;
        }
        // Counts the whole group of spaces. For "a  b", run is "a" and spaces is 2: one space
        // joins "a " as a character, and the other becomes a bare text:s, whose count defaults to
        // 1. Leading spaces, or spaces after a tab or break, find run empty, so "  x" gives text:s
        // with text:c 2.
        qsizetype spaces = 0;
        while (i < text.size() && text[i] == u' ') {
            ++spaces;
            ++i;
        }
        // A single space between words stays a character; any other is counted out.
        const bool afterText = !run.isEmpty();
        if (afterText) {
            run.append(u' ');
            --spaces;
        }
        xml.writeCharacters(run);
        run.clear();
        if (spaces > 0) {
            xml.writeEmptyElement(QStringLiteral("text:s"));
            if (spaces > 1)
                xml.writeAttribute(QStringLiteral("text:c"), QString::number(spaces));
        }
    }
    // Flushes whatever follows the last space, tab or break.
    xml.writeCharacters(run);
}

void writeOdfParagraph(QXmlStreamWriter &xml, const QString &style, const QString &text)
{
    xml.writeStartElement(QStringLiteral("text:p"));
    // An empty style leaves the attribute out rather than writing an empty name.
    if (!style.isEmpty())
        xml.writeAttribute(QStringLiteral("text:style-name"), style);
    writeOdfText(xml, text);
    xml.writeEndElement();
}

std::optional<QString> writeOdfPackage(const OdfParts &parts, const OfficeVideo &video, const QString &destination)
{
    // The mimetype goes in first, as openDocument expects it to be the package's first entry; the
    // manifest goes in last, after every part it lists.
    ZipPackage package;
    package.add(QStringLiteral("mimetype"), parts.mimeType.toLatin1(), true);
    package.add(QStringLiteral("content.xml"), parts.content);
    package.add(QStringLiteral("styles.xml"), parts.styles);
    package.add(QStringLiteral("meta.xml"), meta(video, parts.title));
    for (const auto &[name, png] : parts.pictures)
        package.add(name, png, true);
    package.add(QStringLiteral("META-INF/manifest.xml"), manifest(parts));
    return package.writeTo(destination);
}
