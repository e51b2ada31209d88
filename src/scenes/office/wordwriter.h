// The text-document export of a video's scenes in Office Open XML (.docx): the
// video's name as a centred title, then a table of four columns where each scene
// takes two rows, its number above and its picture and texts below, rows kept
// whole across pages; the document footer on every page.
#pragma once

#include "scenes/office/officedocument.h"

class WordWriter final : public OfficeWriter {
public:
    WordWriter(const OfficeVideo &video, const QString &destination);

private:
    std::optional<QString> writeDocument() override;
    QByteArray document() const;
    QByteArray footer() const;
    QByteArray relationships() const;
};

// The name of a scene's picture inside the package.
QString docxPictureName(size_t index);
