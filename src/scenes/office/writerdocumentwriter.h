// The text-document export of a video's scenes in openDocument (.odt): the video's
// name as title, then a table of four columns with one scene per cell, each a
// small table of its number, its picture and its texts; the document footer with
// the page count on every page of an A4 page.
#pragma once

#include "scenes/office/officedocument.h"

class WriterDocumentWriter final : public OfficeWriter {
public:
    WriterDocumentWriter(const OfficeVideo &video, const QString &destination);

private:
    std::optional<QString> writeDocument() override;
    QByteArray content() const;
    QByteArray styles() const;
};

// The name of a scene's picture inside the package.
QString odtPictureName(size_t index);
