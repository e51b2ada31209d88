// A text document as Rich Text Format, the rich text that word processors and
// LibreOffice open: each paragraph with its alignment, each run with its font,
// size, colour, bold, italic, underline and strike-out, as the document renders
// them. Pure function of the document; the thread that owns the document.
#pragma once

#include <QByteArray>

class QTextDocument;

// Seven-bit text: characters beyond ASCII are written as RTF Unicode escapes.
QByteArray documentToRtf(const QTextDocument &document);
