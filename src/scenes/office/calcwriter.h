// The spreadsheet export of a video's scenes in openDocument (.ods): one sheet
// named after the video, the lower-cased path in the page header and the document
// footer with the page count below, three notes in B2:B4 hidden when printed, the
// headings in row 7 from B, one row per scene from row 8 with every value as a
// text formula, every other scene row grey, lines around the table and between its
// columns, an A4 page in landscape.
#pragma once

#include "scenes/office/officedocument.h"

class CalcWriter final : public OfficeWriter {
public:
    CalcWriter(const OfficeVideo &video, const QString &destination);

private:
    std::optional<QString> writeDocument() override;
    QByteArray content() const;
    QByteArray styles() const;
};
