// The four office documents of a video's scenes, judged by LibreOffice: where each
// text stands, the looks the spreadsheets give their cells, the grid of pictures of
// the word processors, and the package rules every office suite relies on.
#include "scenes/office/officedocument.h"
#include "scenes/office/excelwriter.h"

#include "base/datetime.h"
#include "base/datetimeformat.h"
#include "support/officejudge.h"
#include "support/testsupport.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The LibreOffice CSV export filter given to the judge; its output files are read back with
// readCsv and looked up by A1 name.
const QString kCsvUtf8 = QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1");
// The same, one file per sheet, named after the sheet.
const QString kCsvEachSheet = kCsvUtf8 + QStringLiteral(",,0,false,true,false,false,false,-1");
// A border property counts as a drawn line when its value contains this word; hasLine relies on
// it.
const QString kLine = QStringLiteral("solid");

// One fixed export time, so the "Terminated at" and "Realized with" texts can be built from the
// same time and compared exactly.
DateTime exportTime()
{
    return *encodeDateTime(2024, 3, 9, 17, 5, 9, 0);
}

QString exportTimeText(const QString &pattern)
{
    return formatDateTime(pattern, exportTime());
}

// A checked picture of its own colours for each scene, of the size the player gives.
QImage thumbnail(int number)
{
    // Squares of 16 pixels alternate between two colours; the hue steps 47 degrees per scene and
    // the dark colour takes the opposite hue, so scene 2 uses hue 94 for light and 274 for dark.
    QImage picture(320, 240, QImage::Format_RGB888);
    const QColor light = QColor::fromHsv((number * 47) % 360, 200, 230);
    const QColor dark = QColor::fromHsv((number * 47 + 180) % 360, 120, 120);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, (x / 16 + y / 16) % 2 ? dark : light);
    return picture;
}

Scene expectedScene(int number)
{
    // Scene n gets (n-1)*250 and n*250, and every text below describes the same ten-second scene:
    // scene 2 starts at 0:00:10:00 and ends at 0:00:19:24.
    Scene scene((number - 1) * 250, number * 250);
    scene.number = number;
    scene.infoLoaded = true;
    // Two-digit seconds padded with zeros: scene 1 gives "00", scene 2 gives "10".
    scene.startText = QStringLiteral("0:00:%1:00").arg((number - 1) * 10, 2, 10, QLatin1Char('0'));
    scene.endText = QStringLiteral("0:00:%1:24").arg(number * 10 - 1, 2, 10, QLatin1Char('0'));
    scene.durationText = QStringLiteral("10.00");
    // The minute is 30 plus the number, so scene 1 reads 10:31:05, which is what the CSV rows
    // further down expect.
    scene.datecodeText = QStringLiteral("14/07/2007 10:%1:05").arg(30 + number);
    scene.timecodeText = QStringLiteral("01.12.%1.05").arg(number * 10);
    scene.title = QStringLiteral("Title %1").arg(number);
    scene.subtitle = QStringLiteral("Subtitle %1").arg(number);
    scene.thumbnail = thumbnail(number);
    return scene;
}

// Writes the document of that format with the scenes; fails the test when it cannot.
void write(OfficeFormat format, const QString &videoPath, const std::vector<Scene> &scenes,
           const QString &destination)
{
    // A writer is made for one destination, takes the scenes one by one, and finish returns a
    // failure message or nothing when the document was written.
    const auto writer = makeOfficeWriter(format, {videoPath, exportTime()}, destination);
    for (const Scene &scene : scenes)
        writer->writeScene(scene);
    const std::optional<QString> failure = writer->finish();
    // EXPECT rather than ASSERT, so the checks that follow still run and show what the file holds.
    EXPECT_FALSE(failure) << qPrintable(failure.value_or(QString()));
}

std::vector<Scene> makeScenes(int count)
{
    std::vector<Scene> scenes;
    for (int number = 1; number <= count; ++number)
        scenes.push_back(expectedScene(number));
    return scenes;
}

// The cell of the CSV by its A1 name (columns A to Z), empty outside the rows.
QString at(const QList<QStringList> &rows, const char *name)
{
    // The letter gives the column from 0 and the rest gives a 1-based row: "H10" is column 7 of
    // row index 9; out-of-range positions give an empty string through value().
    const int column = name[0] - 'A';
    const int row = QString::fromLatin1(name + 1).toInt() - 1;
    return rows.value(row).value(column);
}

// One row of the CSV from column B, as far as I.
QStringList rowFromB(const QList<QStringList> &rows, int row)
{
    // Rows are 1-based here; mid(1, 8) skips column A and keeps the eight columns B to I, the same
    // as kColumns and the headings.
    return rows.value(row - 1).mid(1, 8);
}

// The cells of the first sheet of a flat spreadsheet, by A1 name.
QJsonObject sheetCells(const QString &fods)
{
    // The "cells" check returns a JSON document; this takes the cells object of its first sheet,
    // keyed by A1 name.
    return testsupport::officeCheck(QStringLiteral("cells"), fods)[QStringLiteral("sheets")][0][QStringLiteral("cells")]
        .toObject();
}

QString look(const QJsonObject &cells, const QString &cell, const char *property)
{
    // A missing cell or property yields an empty string, so a check for no background compares
    // with QString().
    return cells[cell].toObject()[QLatin1String(property)].toString();
}

bool hasLine(const QJsonObject &cells, const QString &cell, const char *side)
{
    return look(cells, cell, side).contains(kLine);
}

const QStringList kColumns = {"B", "C", "D", "E", "F", "G", "H", "I"};

// simplified() joins runs of white space from the PDF text into single spaces, so whole lines can
// be compared with the expected texts.
QStringList lines(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split(u'\n'))
        lines << line.simplified();
    return lines;
}

int pictureCount(const QString &document)
{
    // The number of entries in the "pictures" array the check returns for the document.
    return static_cast<int>(testsupport::officeCheck(QStringLiteral("pictures"), document).array().size());
}

// The texts of a cell of a table of a flat text document, its paragraphs and lines one by one.
QStringList cellLines(const QJsonValue &cell)
{
    QStringList lines;
    // A line break inside one paragraph yields separate entries, so a cell with one paragraph of
    // six lines gives six strings.
    for (const QJsonValue paragraph : cell[QStringLiteral("paragraphs")].toArray())
        lines << paragraph.toString().split(u'\n');
    return lines;
}

QJsonArray rowsOf(const QJsonValue &table)
{
    return table[QStringLiteral("rows")].toArray();
}

}  // namespace

TEST(OfficeTexts, TextCellsColoursAndHeaderTexts)
{
    struct Case {
        QString value;
        QString formula;
    };
    // 300 characters do not fit in one string literal of the formula, so the expected formula
    // joins a piece of 255 and a piece of 45 with &.
    const QString longValue = QString(300, u'x');
    // The emoji is two UTF-16 units at positions 255 and 256, so a cut after 255 would split it;
    // the expected formula cuts after 254 and moves the emoji into the second piece.
    const QString pairAtTheCut = QString(254, u'x') + QStringLiteral("😀") + QStringLiteral("y");
    // An empty value still gives a formula, and a double quote inside a value is doubled within
    // the quoted text.
    const Case cases[] = {
        {QString(), QStringLiteral("=\"\"")},
        {QStringLiteral("3"), QStringLiteral("=\"3\"")},
        {QStringLiteral("Arrival, at the beach"), QStringLiteral("=\"Arrival, at the beach\"")},
        {QStringLiteral("Say \"cheese\""), QStringLiteral("=\"Say \"\"cheese\"\"\"")},
        {longValue, QStringLiteral("=\"%1\"&\"%2\"").arg(QString(255, u'x'), QString(45, u'x'))},
        {pairAtTheCut, QStringLiteral("=\"%1\"&\"😀y\"").arg(QString(254, u'x'))},
    };
    for (const Case &c : cases)
        EXPECT_EQ(textCellFormula(c.value), c.formula) << qPrintable(c.value);

    // Control characters other than tab, line feed and carriage return, the noncharacter U+FFFE
    // and a lone surrogate are dropped; a complete surrogate pair is kept.
    EXPECT_EQ(xmlSafeText(QStringLiteral("a\x01\tb\nc\r") + QChar(0xFFFE) + QChar(0xD800) + QStringLiteral("😀")),
              QStringLiteral("a\tb\nc\r😀"));

    // What each suite showed for the numbers the exports gave it.
    EXPECT_EQ(colourShownByExcel(makeColor(255, 0, 0)), 0x0000FFu);
    EXPECT_EQ(colourShownByExcel(makeColor(128, 250, 250)), 0xFAFA80u);
    // A plain number is shown as it is, while makeColor(128, 0, 0) is shown with 128 in the high
    // byte.
    EXPECT_EQ(colourShownBySuite(255), 0x0000FFu);
    EXPECT_EQ(colourShownBySuite(makeColor(128, 0, 0)), 0x800000u);

    // A single & is doubled; this text is under the limit of 20, so nothing else changes.
    EXPECT_EQ(fitHeaderText(QStringLiteral("/v/a&b.avi"), 20), QStringLiteral("/v/a&&b.avi"));
    // The input is 8 + 300 + 9 characters after the & is doubled, far over 100; the result has
    // exactly 100 code points and keeps the folder at the start, the file name at the end, and an
    // ellipsis in between.
    const QString fitted = fitHeaderText(QStringLiteral("/videos/") + QString(300, u'é') + QStringLiteral("/a&b.avi"), 100);
    EXPECT_EQ(fitted.toUcs4().size(), 100);
    EXPECT_TRUE(fitted.startsWith(QStringLiteral("/videos/"))) << qPrintable(fitted);
    EXPECT_TRUE(fitted.endsWith(QStringLiteral("/a&&b.avi"))) << qPrintable(fitted);
    EXPECT_TRUE(fitted.contains(QStringLiteral("…")));
}

TEST(ExcelWorkbook, CellsLooksAndPageAsLibreOfficeReadsThem)
{
    REQUIRE_LIBREOFFICE();
    QTemporaryDir dir;
    // An accented folder, an ampersand and an upper-case extension, all of which must come back
    // unchanged in cell A4.
    const QString video = QStringLiteral("/Videos/Été/Holiday & Co.AVI");
    std::vector<Scene> scenes = makeScenes(3);
    // Scene 2 has no title or subtitle, and scene 3 has a title with quotes and a comma, so CSV
    // quoting is checked too.
    scenes[1].title.clear();
    scenes[1].subtitle.clear();
    scenes[2].title = QStringLiteral("Say \"cheese\", please");
    const QString three = dir.filePath(QStringLiteral("three.xlsx"));
    const QString none = dir.filePath(QStringLiteral("none.xlsx"));
    write(OfficeFormat::Excel, video, scenes, three);
    // A workbook with no scenes at all must still be written, with its headings and closing lines.
    write(OfficeFormat::Excel, video, {}, none);
    // An empty string means the package check found nothing wrong.
    EXPECT_EQ(testsupport::ooxmlProblems(three), QString());
    EXPECT_EQ(testsupport::ooxmlProblems(none), QString());

    testsupport::OfficeJudge judge;
    // One output per input in the same order: csv[0] is the three-scene workbook and csv[1] the
    // empty one.
    const QStringList csv = judge.convertEach({three, none}, kCsvUtf8);
    ASSERT_EQ(csv.size(), 2);
    const QList<QStringList> rows = testsupport::readCsv(csv[0]);
    // The path as it is: on Linux another case names another file.
    EXPECT_EQ(at(rows, "A4"), video);
    const QStringList headings = {"Number", "Start", "End", "Duration", "Datecode", "Timecode", "Caption", "Sous-titre"};
    // Headings in row 7 and scenes from row 8; with three scenes row 11 is left empty and the
    // closing texts follow in rows 12 and 13.
    EXPECT_EQ(rowFromB(rows, 7), headings);
    EXPECT_EQ(rowFromB(rows, 8), QStringList({"1", "0:00:00:00", "0:00:09:24", "10.00", "14/07/2007 10:31:05",
                                              "01.12.10.05", "Title 1", "Subtitle 1"}));
    EXPECT_EQ(rowFromB(rows, 9),
              QStringList({"2", "0:00:10:00", "0:00:19:24", "10.00", "14/07/2007 10:32:05", "01.12.20.05", "", ""}));
    EXPECT_EQ(at(rows, "H10"), QStringLiteral("Say \"cheese\", please"));
    EXPECT_EQ(at(rows, "A11"), QString());
    EXPECT_EQ(at(rows, "A12"), QStringLiteral("Terminated at ") + exportTimeText(QStringLiteral("dddddd 'at' hh:mm:ss")));
    EXPECT_EQ(at(rows, "A13"), QStringLiteral("Visit my web site https://www.quenlor.com/morvik"));

    // With no scenes, the empty row and the closing texts move up by three, to rows 8, 9 and 10.
    const QList<QStringList> empty = testsupport::readCsv(csv[1]);
    EXPECT_EQ(rowFromB(empty, 7), headings);
    EXPECT_EQ(at(empty, "A8"), QString());
    EXPECT_TRUE(at(empty, "A9").startsWith(QStringLiteral("Terminated at ")));
    EXPECT_TRUE(at(empty, "A10").startsWith(QStringLiteral("Visit my web site ")));

    // The flat spreadsheet form shows each cell's formatting, which the CSV export loses.
    const QStringList fods = judge.convertEach({three, none}, QStringLiteral("fods"));
    ASSERT_EQ(fods.size(), 2);
    const QJsonObject cells = sheetCells(fods[0]);
    EXPECT_EQ(look(cells, "A4", "color"), QStringLiteral("#0000ff"));
    EXPECT_EQ(look(cells, "A4", "font-weight"), QStringLiteral("bold"));
    EXPECT_EQ(look(cells, "A4", "font-size"), QStringLiteral("12pt"));
    // H9 is the title of scene 2, cleared above; the cell still holds a formula instead of being
    // left blank.
    EXPECT_EQ(look(cells, "H9", "formula"), QStringLiteral("of:=\"\"")) << "an empty title is a formula too";
    for (const QString &column : kColumns) {
        SCOPED_TRACE(qPrintable(column));
        // Rows 8 and 10 have no background and row 9 is grey, so every second scene row is shaded.
        EXPECT_EQ(look(cells, column + u'7', "background-color"), QStringLiteral("#fafa80"));
        EXPECT_EQ(look(cells, column + u'7', "color"), QStringLiteral("#0000ff"));
        EXPECT_EQ(look(cells, column + u'7', "font-size"), QStringLiteral("12pt"));
        EXPECT_NE(look(cells, column + u'7', "font-weight"), QStringLiteral("bold"));
        EXPECT_EQ(look(cells, column + u'8', "background-color"), QString());
        EXPECT_EQ(look(cells, column + u'9', "background-color"), QStringLiteral("#d0d0d0"));
        EXPECT_EQ(look(cells, column + QStringLiteral("10"), "background-color"), QString());
        EXPECT_TRUE(hasLine(cells, column + u'7', "border-top"));
        EXPECT_TRUE(hasLine(cells, column + u'7', "border-bottom")) << "a line under the headings";
        EXPECT_FALSE(hasLine(cells, column + u'8', "border-bottom"));
        EXPECT_FALSE(hasLine(cells, column + u'9', "border-bottom"));
        EXPECT_TRUE(hasLine(cells, column + QStringLiteral("10"), "border-bottom")) << "a line under the last scene";
        for (const char *row : {"7", "8", "9", "10"})
            EXPECT_TRUE(hasLine(cells, column + QLatin1String(row), "border-left")) << row;
    }
    for (const char *row : {"I7", "I8", "I9", "I10"})
        EXPECT_TRUE(hasLine(cells, QLatin1String(row), "border-right")) << row;
    // Row 11 lies below the table, so it gets no lines.
    EXPECT_FALSE(hasLine(cells, QStringLiteral("B11"), "border-left"));
    EXPECT_EQ(look(cells, "I8", "wrap-option"), QStringLiteral("wrap"));

    // Without scenes the heading row is still boxed on its own.
    const QJsonObject emptyCells = sheetCells(fods[1]);
    for (const char *cell : {"B7", "I7"}) {
        EXPECT_TRUE(hasLine(emptyCells, QLatin1String(cell), "border-top")) << cell;
        EXPECT_TRUE(hasLine(emptyCells, QLatin1String(cell), "border-bottom")) << cell;
    }
    EXPECT_TRUE(hasLine(emptyCells, QStringLiteral("I7"), "border-right"));

    const QStringList pdf = judge.convertEach({three}, QStringLiteral("pdf"));
    const QStringList printed = lines(testsupport::pdfText(pdf.value(0)));
    // The full path has to appear three times: as a page header line, as the text of A4, and in
    // the footer.
    EXPECT_EQ(printed.count(video), 3) << "the page header, A4 and the footer\n" << qPrintable(printed.join(u'\n'));
    for (const QString &line : {QStringLiteral("List of scenes of the video file:"),
                                QStringLiteral("exported by Morvik version 7.2.1 En"), QStringLiteral("Page 1 sur 1")})
        EXPECT_TRUE(printed.contains(line)) << qPrintable(line) << "\n" << qPrintable(printed.join(u'\n'));
}

TEST(ExcelWorkbook, ALongPathIsShortenedInTheHeaderAndWhole)
{
    REQUIRE_LIBREOFFICE();
    QTemporaryDir dir;
    // A path of forty accented folders, too long for a page header but kept whole in the cell.
    const QString video = QStringLiteral("/") + QStringList(40, QStringLiteral("dossier-été")).join(u'/') +
                          QStringLiteral("/Holiday.avi");
    const QString book = dir.filePath(QStringLiteral("long.xlsx"));
    write(OfficeFormat::Excel, video, makeScenes(1), book);
    testsupport::OfficeJudge judge;
    const QStringList csv = judge.convertEach({book}, kCsvUtf8);
    EXPECT_EQ(at(testsupport::readCsv(csv.value(0)), "A4"), video);
    const QString printed = testsupport::pdfText(judge.convertEach({book}, QStringLiteral("pdf")).value(0));
    // The printed header keeps its first folders and the file name and puts an ellipsis between
    // them.
    EXPECT_TRUE(printed.contains(QStringLiteral("/dossier-été/dossier-été/"))) << qPrintable(printed);
    EXPECT_TRUE(printed.contains(QStringLiteral("…"))) << qPrintable(printed);
    EXPECT_TRUE(printed.contains(QStringLiteral("/Holiday.avi"))) << qPrintable(printed);
}

TEST(CalcSpreadsheet, OneSheetNamedAfterTheVideoNotesTableAndPage)
{
    REQUIRE_LIBREOFFICE();
    QTemporaryDir dir;
    const QString video = QStringLiteral("/dv/Été/Holiday.avi");
    std::vector<Scene> scenes = makeScenes(3);
    scenes[0].title.clear();
    scenes[0].subtitle.clear();
    scenes[1].subtitle = QStringLiteral("at the \"beach\",  twice");
    const QString sheet = dir.filePath(QStringLiteral("calc.ods"));
    write(OfficeFormat::Calc, video, scenes, sheet);

    testsupport::OfficeJudge judge;
    // convert returns, for each input, the list of files produced; with this filter that is one
    // CSV file per sheet, named after the sheet.
    const QList<QStringList> csv = judge.convert({sheet}, kCsvEachSheet);
    ASSERT_EQ(csv.value(0).size(), 1) << "exactly one sheet: " << qPrintable(csv.value(0).join(u' '));
    // The sheet takes the video's file name without its extension, "Holiday".
    EXPECT_EQ(QFileInfo(csv[0][0]).fileName(), QStringLiteral("calc-Holiday.csv")) << "the sheet is named Holiday";
    const QList<QStringList> rows = testsupport::readCsv(csv[0][0]);
    // Rows 2 to 4 hold notes for the screen only; print-content false keeps them off the page, as
    // the PDF checks below confirm.
    EXPECT_EQ(at(rows, "B2"), QStringLiteral("NB:The header and footer of the page contain the name of the file."));
    EXPECT_EQ(at(rows, "B3"), QStringLiteral("Visit Quenlor's website"));
    EXPECT_EQ(at(rows, "B4"), QStringLiteral("(this text will be hidden when printed.)"));
    EXPECT_EQ(rowFromB(rows, 7),
              QStringList({"Number", "Start", "End", "Duration", "Datecode", "Timecode", "Title", "Subtitle"}));
    EXPECT_EQ(rowFromB(rows, 8),
              QStringList({"1", "0:00:00:00", "0:00:09:24", "10.00", "14/07/2007 10:31:05", "01.12.10.05", "", ""}));
    // The subtitle's quotes and double space survive the CSV export unchanged.
    EXPECT_EQ(at(rows, "I9"), QStringLiteral("at the \"beach\",  twice"));
    EXPECT_EQ(rowFromB(rows, 10).value(0), QStringLiteral("3"));
    // The sheet ends with the last scene in row 10; the credits appear only in the printed page,
    // not in cells.
    EXPECT_EQ(rows.size(), 10);

    const QJsonObject cells = sheetCells(judge.convertEach({sheet}, QStringLiteral("fods")).value(0));
    // Scene 1's cleared title and subtitle are kept as formulas that give empty text.
    EXPECT_EQ(look(cells, "H8", "formula"), QStringLiteral("of:=\"\""));
    EXPECT_EQ(look(cells, "I8", "formula"), QStringLiteral("of:=\"\""));
    for (const char *note : {"B2", "B3", "B4"})
        EXPECT_EQ(look(cells, QLatin1String(note), "print-content"), QStringLiteral("false")) << note;
    for (const QString &column : kColumns) {
        SCOPED_TRACE(qPrintable(column));
        EXPECT_EQ(look(cells, column + u'7', "background-color"), QStringLiteral("#fafa80"));
        EXPECT_EQ(look(cells, column + u'7', "color"), QStringLiteral("#0000ff"));
        EXPECT_EQ(look(cells, column + u'7', "font-weight"), QStringLiteral("bold"));
        // Shading here is #e6e6e6 on every second scene row, where the Excel workbook uses
        // #d0d0d0.
        EXPECT_EQ(look(cells, column + u'9', "background-color"), QStringLiteral("#e6e6e6"));
        EXPECT_NE(look(cells, column + u'8', "background-color"), QStringLiteral("#e6e6e6"));
        EXPECT_TRUE(hasLine(cells, column + u'7', "border-bottom"));
        EXPECT_FALSE(hasLine(cells, column + u'9', "border-bottom"));
        EXPECT_TRUE(hasLine(cells, column + QStringLiteral("10"), "border-bottom"));
        // Every scene cell has lines on both sides, whereas the Excel workbook draws a right line
        // only on column I.
        EXPECT_TRUE(hasLine(cells, column + u'8', "border-left"));
        EXPECT_TRUE(hasLine(cells, column + u'8', "border-right"));
    }

    const QStringList printed = lines(testsupport::pdfText(judge.convertEach({sheet}, QStringLiteral("pdf")).value(0)));
    const QString all = printed.join(u'\n');
    // contains on the list needs a whole printed line equal to the path.
    EXPECT_TRUE(printed.contains(video)) << "the page header, the path as it is\n" << qPrintable(all);
    EXPECT_TRUE(all.contains(QStringLiteral("List of scenes of the file /dv/Été/Holiday.avi"))) << qPrintable(all);
    EXPECT_TRUE(all.contains(QStringLiteral("Realized with Morvik 7.2.1 en by Quenlor on ") +
                             exportTimeText(QStringLiteral("dddddd \"at\" tt"))))
        << qPrintable(all);
    EXPECT_TRUE(all.contains(QStringLiteral("Visit the web site https://www.quenlor.com/morvik"))) << qPrintable(all);
    EXPECT_TRUE(all.contains(QStringLiteral("Page 1 on 1"))) << qPrintable(all);
    EXPECT_FALSE(all.contains(QStringLiteral("NB:"))) << "the notes are not printed";
    EXPECT_FALSE(all.contains(QStringLiteral("hidden when printed")));
}

TEST(WordDocument, ScenesInPairsOfRowsWithTheirPictures)
{
    REQUIRE_LIBREOFFICE();
    QTemporaryDir dir;
    const QString video = QStringLiteral("/dv/Holiday.avi");
    const QString five = dir.filePath(QStringLiteral("five.docx"));
    const QString eight = dir.filePath(QStringLiteral("eight.docx"));
    const QString nine = dir.filePath(QStringLiteral("nine.docx"));
    const QString none = dir.filePath(QStringLiteral("none.docx"));
    // Four scenes fit in a row of the table, so eight scenes fill two pairs of rows and nine need
    // a third.
    write(OfficeFormat::Word, video, makeScenes(5), five);
    write(OfficeFormat::Word, video, makeScenes(8), eight);
    write(OfficeFormat::Word, video, makeScenes(9), nine);
    write(OfficeFormat::Word, video, {}, none);
    for (const QString &document : {five, eight, nine, none})
        EXPECT_EQ(testsupport::ooxmlProblems(document), QString()) << qPrintable(document);
    EXPECT_EQ(pictureCount(five), 5);
    EXPECT_EQ(pictureCount(none), 0);

    testsupport::OfficeJudge judge;
    const QStringList flat = judge.convertEach({five, eight, nine, none}, QStringLiteral("fodt"));
    ASSERT_EQ(flat.size(), 4);
    const QJsonDocument text = testsupport::officeCheck(QStringLiteral("tables"), flat[0]);
    EXPECT_EQ(text[QStringLiteral("paragraphs")][0].toString(), QStringLiteral("Holiday.avi"));
    const QJsonArray tables = text[QStringLiteral("tables")].toArray();
    ASSERT_EQ(tables.size(), 1);
    const QJsonArray rows = rowsOf(tables[0]);
    ASSERT_EQ(rows.size(), 4);
    for (const QJsonValue row : rows)
        EXPECT_EQ(row.toArray().size(), 4);
    for (int scene = 1; scene <= 5; ++scene) {
        SCOPED_TRACE(scene);
        // Each group of four scenes takes a pair of rows, names above and pictures with texts
        // below: scene 5 has its name in row 2, column 0, and its picture in row 3.
        const int row = (scene - 1) / 4 * 2;
        const int column = (scene - 1) % 4;
        EXPECT_EQ(cellLines(rows[row][column]), QStringList(QStringLiteral("Scene n°%1").arg(scene)));
        EXPECT_EQ(rows[row + 1][column][QStringLiteral("pictures")].toInt(), 1);
        const QStringList lines = cellLines(rows[row + 1][column]);
        const Scene expected = expectedScene(scene);
        // Only the last six lines of the picture cell are compared, so any lines ahead of the
        // texts are ignored; the Word text has two spaces before the equals sign.
        EXPECT_EQ(lines.mid(lines.size() - 6),
                  QStringList({expected.startText + QStringLiteral(" - ") + expected.endText,
                               QStringLiteral("Duration  = 10.00"), expected.datecodeText, expected.timecodeText,
                               expected.title, expected.subtitle}));
    }
    // The second pair of rows has only scene 5, so columns 1 to 3 stay empty and hold no picture.
    for (int column = 1; column < 4; ++column) {
        EXPECT_EQ(cellLines(rows[2][column]).join(QString()), QString());
        EXPECT_EQ(rows[3][column][QStringLiteral("pictures")].toInt(), 0);
    }
    EXPECT_EQ(text[QStringLiteral("pictures")].toInt(), 5);
    EXPECT_EQ(rowsOf(testsupport::officeCheck(QStringLiteral("tables"), flat[1])[QStringLiteral("tables")][0]).size(), 4);
    // Eight scenes still fit in two pairs of rows, while nine need a third pair, giving six rows.
    EXPECT_EQ(rowsOf(testsupport::officeCheck(QStringLiteral("tables"), flat[2])[QStringLiteral("tables")][0]).size(), 6);
    EXPECT_EQ(testsupport::officeCheck(QStringLiteral("tables"), flat[3])[QStringLiteral("tables")].toArray().size(), 0);

    const QString pdf = judge.convertEach({five}, QStringLiteral("pdf")).value(0);
    EXPECT_EQ(testsupport::pdfPictureCount(pdf), 5);
    const QStringList printed = lines(testsupport::pdfText(pdf, true));
    // The four scene names of the first row come out of the PDF as one line once spaces are
    // simplified.
    EXPECT_TRUE(printed.contains(QStringLiteral("Scene n°1 Scene n°2 Scene n°3 Scene n°4")))
        << "four scenes a line\n" << qPrintable(printed.join(u'\n'));
    EXPECT_TRUE(printed.contains(QStringLiteral("List of scenes of the file /dv/Holiday.avi")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Visit the web site https://www.quenlor.com/morvik")));
}

TEST(WriterDocument, ScenesInNestedTablesFourALine)
{
    REQUIRE_LIBREOFFICE();
    QTemporaryDir dir;
    const QString video = QStringLiteral("/dv/Holiday.avi");
    const QString five = dir.filePath(QStringLiteral("five.odt"));
    const QString none = dir.filePath(QStringLiteral("none.odt"));
    write(OfficeFormat::Writer, video, makeScenes(5), five);
    write(OfficeFormat::Writer, video, {}, none);
    EXPECT_EQ(pictureCount(five), 5);

    testsupport::OfficeJudge judge;
    const QStringList flat = judge.convertEach({five, none}, QStringLiteral("fodt"));
    ASSERT_EQ(flat.size(), 2);
    const QJsonDocument text = testsupport::officeCheck(QStringLiteral("tables"), flat[0]);
    EXPECT_EQ(text[QStringLiteral("paragraphs")][0].toString(), QStringLiteral("Holiday.avi"));
    const QJsonArray tables = text[QStringLiteral("tables")].toArray();
    ASSERT_EQ(tables.size(), 1);
    const QJsonArray rows = rowsOf(tables[0]);
    ASSERT_EQ(rows.size(), 2);
    for (const QJsonValue row : rows)
        EXPECT_EQ(row.toArray().size(), 4);
    for (int scene = 1; scene <= 5; ++scene) {
        SCOPED_TRACE(scene);
        // Each cell of the outer table holds a table of its own: scene 5 is in outer row 1, column
        // 0.
        const QJsonArray inner = rows[(scene - 1) / 4][(scene - 1) % 4][QStringLiteral("tables")].toArray();
        ASSERT_EQ(inner.size(), 1);
        const QJsonArray innerRows = rowsOf(inner[0]);
        // Inner rows are the name, the picture and the texts, one column each.
        ASSERT_EQ(innerRows.size(), 3);
        for (const QJsonValue row : innerRows)
            EXPECT_EQ(row.toArray().size(), 1);
        EXPECT_EQ(cellLines(innerRows[0][0]), QStringList(QStringLiteral("Scene n°%1").arg(scene)));
        EXPECT_EQ(innerRows[1][0][QStringLiteral("pictures")].toInt(), 1);
        const Scene expected = expectedScene(scene);
        EXPECT_EQ(cellLines(innerRows[2][0]),
                  QStringList({expected.startText + QStringLiteral(" - ") + expected.endText,
                               QStringLiteral("Duration = 10.00"), expected.datecodeText, expected.timecodeText,
                               expected.title, expected.subtitle}));
    }
    // Only scene 5 fills the second outer row, so its other three cells hold no inner table.
    for (int column = 1; column < 4; ++column)
        EXPECT_TRUE(rows[1][column][QStringLiteral("tables")].toArray().isEmpty());
    EXPECT_EQ(testsupport::officeCheck(QStringLiteral("tables"), flat[1])[QStringLiteral("tables")].toArray().size(), 0);

    const QString pdf = judge.convertEach({five}, QStringLiteral("pdf")).value(0);
    EXPECT_EQ(testsupport::pdfPictureCount(pdf), 5);
    const QStringList printed = lines(testsupport::pdfText(pdf, true));
    const QString all = printed.join(u'\n');
    EXPECT_TRUE(printed.contains(QStringLiteral("Scene n°1 Scene n°2 Scene n°3 Scene n°4"))) << qPrintable(all);
    EXPECT_TRUE(all.contains(QStringLiteral("Realized with Morvik 7.2.1 en by Quenlor on ") +
                             exportTimeText(QStringLiteral("dddddd \"at\" tt"))))
        << qPrintable(all);
    EXPECT_TRUE(all.contains(QStringLiteral("Page 1 on 1"))) << qPrintable(all);
}

// Each format is tried with a destination in a folder that does not exist, then over an earlier
// file with a file size limit in force, and finally written for real.
TEST(OfficeWriters, AFailedWriteSaysWhyAndLeavesTheEarlierFile)
{
    QTemporaryDir dir;
    for (const OfficeFormat format : {OfficeFormat::Excel, OfficeFormat::Word, OfficeFormat::Calc, OfficeFormat::Writer}) {
        const QString extension = officeExtension(format);
        SCOPED_TRACE(qPrintable(extension));
        const QString missingFolder = dir.filePath(QStringLiteral("gone/scenes") + extension);
        const auto writer = makeOfficeWriter(format, {QStringLiteral("/dv/a.avi"), exportTime()}, missingFolder);
        writer->writeScene(expectedScene(1));
        const std::optional<QString> failure = writer->finish();
        ASSERT_TRUE(failure);
        // The failure message has to name the path that could not be written.
        EXPECT_TRUE(failure->contains(missingFolder)) << qPrintable(*failure);

        // Over an earlier file: it stays whole when the disk refuses the new one.
        const QString earlier = dir.filePath(QStringLiteral("earlier") + extension);
        ASSERT_TRUE(testsupport::writeWholeFile(earlier, "the earlier document"));
        {
            // While this limit lives, the four scenes with pictures must make finish report a
            // failure, and the earlier bytes must survive it.
            const testsupport::ScopedFileSizeLimit full(512);
            const auto big = makeOfficeWriter(format, {QStringLiteral("/dv/a.avi"), exportTime()}, earlier);
            for (const Scene &scene : makeScenes(4))
                big->writeScene(scene);
            EXPECT_TRUE(big->finish());
        }
        EXPECT_EQ(testsupport::readWholeFile(earlier), QByteArray("the earlier document"));
        // Without the limit the same destination is replaced, so the preserved content above is
        // due to the failure, not to the file never being written.
        write(format, QStringLiteral("/dv/a.avi"), makeScenes(1), earlier);
        EXPECT_NE(testsupport::readWholeFile(earlier), QByteArray("the earlier document"));
    }
    // Neither the failed writes nor the successful ones may leave a file with ".part" in its name
    // in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".part")), QStringList());
}
