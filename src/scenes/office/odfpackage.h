// What the two openDocument exports share: the namespaces of their XML, text with
// its spaces, tabs and line breaks as openDocument keeps them, and the package
// (mimetype, manifest, meta, content, styles, pictures). Pure functions; any thread.
#pragma once

#include "scenes/office/officedocument.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>

#include <optional>
#include <utility>
#include <vector>

inline const QString kOdsMimeType = QStringLiteral("application/vnd.oasis.opendocument.spreadsheet");
inline const QString kOdtMimeType = QStringLiteral("application/vnd.oasis.opendocument.text");

// Starts the root element (office:document-content, office:document-styles ...)
// with every namespace the exports use and the openDocument version.
void startOdfRoot(QXmlStreamWriter &xml, const QString &root);

// The text as openDocument shows it: runs of spaces as text:s, tabs as text:tab,
// line feeds as text:line-break.
void writeOdfText(QXmlStreamWriter &xml, const QString &text);

// A paragraph of that style (none when empty) holding the text.
void writeOdfParagraph(QXmlStreamWriter &xml, const QString &style, const QString &text);

// An openDocument's parts as they go into its package.
struct OdfParts {
    QString mimeType;
    QByteArray content;
    QByteArray styles;
    // Name inside the package ("Pictures/scene1.png") and PNG bytes.
    std::vector<std::pair<QString, QByteArray>> pictures;
    // The document's title; without one, "List of scenes of" the video's name.
    QString title;
};

// Packs the parts with their manifest and meta (made by the program, when, for
// which video) and writes the package at destination; the reason when it cannot.
std::optional<QString> writeOdfPackage(const OdfParts &parts, const OfficeVideo &video, const QString &destination);
