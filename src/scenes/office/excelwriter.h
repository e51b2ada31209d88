// The workbook export of a video's scenes (.xlsx, written by libxlsxwriter): the
// lower-cased path in the page header and in A4, the headings in row 7 from B, one
// row per scene from row 8 with every value as a text formula, every other scene
// row grey, the end and home-page lines two rows under the last scene, lines
// around the table and between its columns, the page in landscape.
#pragma once

#include "scenes/office/officedocument.h"

class ExcelWriter final : public OfficeWriter {
public:
    ExcelWriter(const OfficeVideo &video, const QString &destination);

private:
    std::optional<QString> writeDocument() override;
};

// The text fitted into a header or footer section of at most maxChars characters
// once its "&" are doubled: cut in its middle with "…" when it is too long.
QString fitHeaderText(const QString &text, qsizetype maxChars);
