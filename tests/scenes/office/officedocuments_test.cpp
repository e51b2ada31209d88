// The four office documents of a video's scenes, judged by LibreOffice: where each
// text stands, the looks the spreadsheets give their cells, the grid of pictures of
// the word processors, and the package rules every office suite relies on.
#include "scenes/office/officedocument.h"
#include "scenes/office/writeexcel.h"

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

const QString kCsvUtf8 = QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1");
// The same, one file per sheet, named after the sheet.
const QString kCsvEachSheet = kCsvUtf8 + QStringLiteral(",,0,false,true,false,false,false,-1");
const QString kLine = QStringLiteral("solid");

TDateTime ExportTime()
{
    return *EncodeDateTime(2024, 3, 9, 17, 5, 9, 0);
}

QString ExportTimeText(const QString &pattern)
{
    return FormatDateTime(pattern, ExportTime());
}

// A checked picture of its own colours for each scene, of the size the player gives.
QImage Thumbnail(int number)
{
    QImage picture(320, 240, QImage::Format_RGB888);
    const QColor light = QColor::fromHsv((number * 47) % 360, 200, 230);
    const QColor dark = QColor::fromHsv((number * 47 + 180) % 360, 120, 120);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, (x / 16 + y / 16) % 2 ? dark : light);
    return picture;
}

TSceneClass Scene(int number)
{
    TSceneClass scene((number - 1) * 250, number * 250);
    scene.Number = number;
    scene.InfoLoaded = true;
    scene.StartText = QStringLiteral("0:00:%1:00").arg((number - 1) * 10, 2, 10, QLatin1Char('0'));
    scene.EndText = QStringLiteral("0:00:%1:24").arg(number * 10 - 1, 2, 10, QLatin1Char('0'));
    scene.DurationText = QStringLiteral("10.00");
    scene.DatecodeText = QStringLiteral("14/07/2007 10:%1:05").arg(30 + number);
    scene.TimecodeText = QStringLiteral("01.12.%1.05").arg(number * 10);
    scene.Title = QStringLiteral("Title %1").arg(number);
    scene.Subtitle = QStringLiteral("Subtitle %1").arg(number);
    scene.Thumbnail = Thumbnail(number);
    return scene;
}

// Writes the document of that format with the scenes; fails the test when it cannot.
void Write(TOfficeFormat format, const QString &videoPath, const std::vector<TSceneClass> &scenes,
           const QString &destination)
{
    const auto writer = MakeOfficeWriter(format, {videoPath, ExportTime()}, destination);
    for (const TSceneClass &scene : scenes)
        writer->WriteScene(scene);
    const std::optional<QString> failure = writer->Finish();
    EXPECT_FALSE(failure) << qPrintable(failure.value_or(QString()));
}

std::vector<TSceneClass> Scenes(int count)
{
    std::vector<TSceneClass> scenes;
    for (int number = 1; number <= count; ++number)
        scenes.push_back(Scene(number));
    return scenes;
}

// The cell of the CSV by its A1 name (columns A to Z), empty outside the rows.
QString At(const QList<QStringList> &rows, const char *name)
{
    const int column = name[0] - 'A';
    const int row = QString::fromLatin1(name + 1).toInt() - 1;
    return rows.value(row).value(column);
}

// One row of the CSV from column B, as far as I.
QStringList RowFromB(const QList<QStringList> &rows, int row)
{
    return rows.value(row - 1).mid(1, 8);
}

// The cells of the first sheet of a flat spreadsheet, by A1 name.
QJsonObject SheetCells(const QString &fods)
{
    return testsupport::OfficeCheck(QStringLiteral("cells"), fods)[QStringLiteral("sheets")][0][QStringLiteral("cells")]
        .toObject();
}

QString Look(const QJsonObject &cells, const QString &cell, const char *property)
{
    return cells[cell].toObject()[QLatin1String(property)].toString();
}

bool HasLine(const QJsonObject &cells, const QString &cell, const char *side)
{
    return Look(cells, cell, side).contains(kLine);
}

const QStringList kColumns = {"B", "C", "D", "E", "F", "G", "H", "I"};

QStringList Lines(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split(u'\n'))
        lines << line.simplified();
    return lines;
}

int PictureCount(const QString &document)
{
    return static_cast<int>(testsupport::OfficeCheck(QStringLiteral("pictures"), document).array().size());
}

// The texts of a cell of a table of a flat text document, its paragraphs and lines one by one.
QStringList CellLines(const QJsonValue &cell)
{
    QStringList lines;
    for (const QJsonValue paragraph : cell[QStringLiteral("paragraphs")].toArray())
        lines << paragraph.toString().split(u'\n');
    return lines;
}

QJsonArray Rows(const QJsonValue &table)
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
    const QString longValue = QString(300, u'x');
    const QString pairAtTheCut = QString(254, u'x') + QStringLiteral("😀") + QStringLiteral("y");
    const Case cases[] = {
        {QString(), QStringLiteral("=\"\"")},
        {QStringLiteral("3"), QStringLiteral("=\"3\"")},
        {QStringLiteral("Arrival, at the beach"), QStringLiteral("=\"Arrival, at the beach\"")},
        {QStringLiteral("Say \"cheese\""), QStringLiteral("=\"Say \"\"cheese\"\"\"")},
        {longValue, QStringLiteral("=\"%1\"&\"%2\"").arg(QString(255, u'x'), QString(45, u'x'))},
        {pairAtTheCut, QStringLiteral("=\"%1\"&\"😀y\"").arg(QString(254, u'x'))},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TextCellFormula(c.value), c.formula) << qPrintable(c.value);

    EXPECT_EQ(XmlSafeText(QStringLiteral("a\x01\tb\nc\r") + QChar(0xFFFE) + QChar(0xD800) + QStringLiteral("😀")),
              QStringLiteral("a\tb\nc\r😀"));

    // What each suite showed for the numbers the exports gave it.
    EXPECT_EQ(ColourShownByExcel(MakeColor(255, 0, 0)), 0x0000FFu);
    EXPECT_EQ(ColourShownByExcel(MakeColor(128, 250, 250)), 0xFAFA80u);
    EXPECT_EQ(ColourShownBySuite(255), 0x0000FFu);
    EXPECT_EQ(ColourShownBySuite(MakeColor(128, 0, 0)), 0x800000u);

    EXPECT_EQ(FitHeaderText(QStringLiteral("/v/a&b.avi"), 20), QStringLiteral("/v/a&&b.avi"));
    const QString fitted = FitHeaderText(QStringLiteral("/videos/") + QString(300, u'é') + QStringLiteral("/a&b.avi"), 100);
    EXPECT_EQ(fitted.toUcs4().size(), 100);
    EXPECT_TRUE(fitted.startsWith(QStringLiteral("/videos/"))) << qPrintable(fitted);
    EXPECT_TRUE(fitted.endsWith(QStringLiteral("/a&&b.avi"))) << qPrintable(fitted);
    EXPECT_TRUE(fitted.contains(QStringLiteral("…")));
}

TEST(ExcelWorkbook, CellsLooksAndPageAsLibreOfficeReadsThem)
{
    REQUIRE_LIBREOFFICE();
    QTemporaryDir dir;
    const QString video = QStringLiteral("/Videos/Été/Holiday & Co.AVI");
    std::vector<TSceneClass> scenes = Scenes(3);
    scenes[1].Title.clear();
    scenes[1].Subtitle.clear();
    scenes[2].Title = QStringLiteral("Say \"cheese\", please");
    const QString three = dir.filePath(QStringLiteral("three.xlsx"));
    const QString none = dir.filePath(QStringLiteral("none.xlsx"));
    Write(TOfficeFormat::Excel, video, scenes, three);
    Write(TOfficeFormat::Excel, video, {}, none);
    EXPECT_EQ(testsupport::OoxmlProblems(three), QString());
    EXPECT_EQ(testsupport::OoxmlProblems(none), QString());

    testsupport::OfficeJudge judge;
    const QStringList csv = judge.ConvertEach({three, none}, kCsvUtf8);
    ASSERT_EQ(csv.size(), 2);
    const QList<QStringList> rows = testsupport::ReadCsv(csv[0]);
    const QString lowerPath = QStringLiteral("/videos/été/holiday & co.avi");
    EXPECT_EQ(At(rows, "A4"), lowerPath);
    const QStringList headings = {"Number", "Start", "End", "Duration", "Datecode", "Timecode", "Caption", "Sous-titre"};
    EXPECT_EQ(RowFromB(rows, 7), headings);
    EXPECT_EQ(RowFromB(rows, 8), QStringList({"1", "0:00:00:00", "0:00:09:24", "10.00", "14/07/2007 10:31:05",
                                              "01.12.10.05", "Title 1", "Subtitle 1"}));
    EXPECT_EQ(RowFromB(rows, 9),
              QStringList({"2", "0:00:10:00", "0:00:19:24", "10.00", "14/07/2007 10:32:05", "01.12.20.05", "", ""}));
    EXPECT_EQ(At(rows, "H10"), QStringLiteral("Say \"cheese\", please"));
    EXPECT_EQ(At(rows, "A11"), QString());
    EXPECT_EQ(At(rows, "A12"), QStringLiteral("Terminated at ") + ExportTimeText(QStringLiteral("dddddd 'at' hh:mm:ss")));
    EXPECT_EQ(At(rows, "A13"), QStringLiteral("Visit my web site https://www.quenlor.com/morvik"));

    const QList<QStringList> empty = testsupport::ReadCsv(csv[1]);
    EXPECT_EQ(RowFromB(empty, 7), headings);
    EXPECT_EQ(At(empty, "A8"), QString());
    EXPECT_TRUE(At(empty, "A9").startsWith(QStringLiteral("Terminated at ")));
    EXPECT_TRUE(At(empty, "A10").startsWith(QStringLiteral("Visit my web site ")));

    const QStringList fods = judge.ConvertEach({three, none}, QStringLiteral("fods"));
    ASSERT_EQ(fods.size(), 2);
    const QJsonObject cells = SheetCells(fods[0]);
    EXPECT_EQ(Look(cells, "A4", "color"), QStringLiteral("#0000ff"));
    EXPECT_EQ(Look(cells, "A4", "font-weight"), QStringLiteral("bold"));
    EXPECT_EQ(Look(cells, "A4", "font-size"), QStringLiteral("12pt"));
    EXPECT_EQ(Look(cells, "H9", "formula"), QStringLiteral("of:=\"\"")) << "an empty title is a formula too";
    for (const QString &column : kColumns) {
        SCOPED_TRACE(qPrintable(column));
        EXPECT_EQ(Look(cells, column + u'7', "background-color"), QStringLiteral("#fafa80"));
        EXPECT_EQ(Look(cells, column + u'7', "color"), QStringLiteral("#0000ff"));
        EXPECT_EQ(Look(cells, column + u'7', "font-size"), QStringLiteral("12pt"));
        EXPECT_NE(Look(cells, column + u'7', "font-weight"), QStringLiteral("bold"));
        EXPECT_EQ(Look(cells, column + u'8', "background-color"), QString());
        EXPECT_EQ(Look(cells, column + u'9', "background-color"), QStringLiteral("#d0d0d0"));
        EXPECT_EQ(Look(cells, column + QStringLiteral("10"), "background-color"), QString());
        EXPECT_TRUE(HasLine(cells, column + u'7', "border-top"));
        EXPECT_TRUE(HasLine(cells, column + u'7', "border-bottom")) << "a line under the headings";
        EXPECT_FALSE(HasLine(cells, column + u'8', "border-bottom"));
        EXPECT_FALSE(HasLine(cells, column + u'9', "border-bottom"));
        EXPECT_TRUE(HasLine(cells, column + QStringLiteral("10"), "border-bottom")) << "a line under the last scene";
        for (const char *row : {"7", "8", "9", "10"})
            EXPECT_TRUE(HasLine(cells, column + QLatin1String(row), "border-left")) << row;
    }
    for (const char *row : {"I7", "I8", "I9", "I10"})
        EXPECT_TRUE(HasLine(cells, QLatin1String(row), "border-right")) << row;
    EXPECT_FALSE(HasLine(cells, QStringLiteral("B11"), "border-left"));
    EXPECT_EQ(Look(cells, "I8", "wrap-option"), QStringLiteral("wrap"));

    const QJsonObject emptyCells = SheetCells(fods[1]);
    for (const char *cell : {"B7", "I7"}) {
        EXPECT_TRUE(HasLine(emptyCells, QLatin1String(cell), "border-top")) << cell;
        EXPECT_TRUE(HasLine(emptyCells, QLatin1String(cell), "border-bottom")) << cell;
    }
    EXPECT_TRUE(HasLine(emptyCells, QStringLiteral("I7"), "border-right"));

    const QStringList pdf = judge.ConvertEach({three}, QStringLiteral("pdf"));
    const QStringList printed = Lines(testsupport::PdfText(pdf.value(0)));
    EXPECT_EQ(printed.count(lowerPath), 3) << "the page header, A4 and the footer\n" << qPrintable(printed.join(u'\n'));
    for (const QString &line : {QStringLiteral("List of scenes of the video file:"),
                                QStringLiteral("exported by Morvik version 7.2.1 En"), QStringLiteral("Page 1 sur 1")})
        EXPECT_TRUE(printed.contains(line)) << qPrintable(line) << "\n" << qPrintable(printed.join(u'\n'));
}

TEST(ExcelWorkbook, ALongPathIsShortenedInTheHeaderAndWhole)
{
    REQUIRE_LIBREOFFICE();
    QTemporaryDir dir;
    const QString video = QStringLiteral("/") + QStringList(40, QStringLiteral("dossier-été")).join(u'/') +
                          QStringLiteral("/Holiday.avi");
    const QString book = dir.filePath(QStringLiteral("long.xlsx"));
    Write(TOfficeFormat::Excel, video, Scenes(1), book);
    testsupport::OfficeJudge judge;
    const QStringList csv = judge.ConvertEach({book}, kCsvUtf8);
    EXPECT_EQ(At(testsupport::ReadCsv(csv.value(0)), "A4"), video.toLower());
    const QString printed = testsupport::PdfText(judge.ConvertEach({book}, QStringLiteral("pdf")).value(0));
    EXPECT_TRUE(printed.contains(QStringLiteral("/dossier-été/dossier-été/"))) << qPrintable(printed);
    EXPECT_TRUE(printed.contains(QStringLiteral("…"))) << qPrintable(printed);
    EXPECT_TRUE(printed.contains(QStringLiteral("/holiday.avi"))) << qPrintable(printed);
}

TEST(CalcSpreadsheet, OneSheetNamedAfterTheVideoNotesTableAndPage)
{
    REQUIRE_LIBREOFFICE();
    QTemporaryDir dir;
    const QString video = QStringLiteral("/dv/Été/Holiday.avi");
    std::vector<TSceneClass> scenes = Scenes(3);
    scenes[0].Title.clear();
    scenes[0].Subtitle.clear();
    scenes[1].Subtitle = QStringLiteral("at the \"beach\",  twice");
    const QString sheet = dir.filePath(QStringLiteral("calc.ods"));
    Write(TOfficeFormat::Calc, video, scenes, sheet);

    testsupport::OfficeJudge judge;
    const QList<QStringList> csv = judge.Convert({sheet}, kCsvEachSheet);
    ASSERT_EQ(csv.value(0).size(), 1) << "exactly one sheet: " << qPrintable(csv.value(0).join(u' '));
    EXPECT_EQ(QFileInfo(csv[0][0]).fileName(), QStringLiteral("calc-Holiday.csv")) << "the sheet is named Holiday";
    const QList<QStringList> rows = testsupport::ReadCsv(csv[0][0]);
    EXPECT_EQ(At(rows, "B2"), QStringLiteral("NB:The header and footer of the page contain the name of the file."));
    EXPECT_EQ(At(rows, "B3"), QStringLiteral("Visit Quenlor's website"));
    EXPECT_EQ(At(rows, "B4"), QStringLiteral("(this text will be hidden when printed.)"));
    EXPECT_EQ(RowFromB(rows, 7),
              QStringList({"Number", "Start", "End", "Duration", "Datecode", "Timecode", "Title", "Subtitle"}));
    EXPECT_EQ(RowFromB(rows, 8),
              QStringList({"1", "0:00:00:00", "0:00:09:24", "10.00", "14/07/2007 10:31:05", "01.12.10.05", "", ""}));
    EXPECT_EQ(At(rows, "I9"), QStringLiteral("at the \"beach\",  twice"));
    EXPECT_EQ(RowFromB(rows, 10).value(0), QStringLiteral("3"));
    EXPECT_EQ(rows.size(), 10);

    const QJsonObject cells = SheetCells(judge.ConvertEach({sheet}, QStringLiteral("fods")).value(0));
    EXPECT_EQ(Look(cells, "H8", "formula"), QStringLiteral("of:=\"\""));
    EXPECT_EQ(Look(cells, "I8", "formula"), QStringLiteral("of:=\"\""));
    for (const char *note : {"B2", "B3", "B4"})
        EXPECT_EQ(Look(cells, QLatin1String(note), "print-content"), QStringLiteral("false")) << note;
    for (const QString &column : kColumns) {
        SCOPED_TRACE(qPrintable(column));
        EXPECT_EQ(Look(cells, column + u'7', "background-color"), QStringLiteral("#fafa80"));
        EXPECT_EQ(Look(cells, column + u'7', "color"), QStringLiteral("#0000ff"));
        EXPECT_EQ(Look(cells, column + u'7', "font-weight"), QStringLiteral("bold"));
        EXPECT_EQ(Look(cells, column + u'9', "background-color"), QStringLiteral("#e6e6e6"));
        EXPECT_NE(Look(cells, column + u'8', "background-color"), QStringLiteral("#e6e6e6"));
        EXPECT_TRUE(HasLine(cells, column + u'7', "border-bottom"));
        EXPECT_FALSE(HasLine(cells, column + u'9', "border-bottom"));
        EXPECT_TRUE(HasLine(cells, column + QStringLiteral("10"), "border-bottom"));
        EXPECT_TRUE(HasLine(cells, column + u'8', "border-left"));
        EXPECT_TRUE(HasLine(cells, column + u'8', "border-right"));
    }

    const QStringList printed = Lines(testsupport::PdfText(judge.ConvertEach({sheet}, QStringLiteral("pdf")).value(0)));
    const QString all = printed.join(u'\n');
    EXPECT_TRUE(printed.contains(QStringLiteral("/dv/été/holiday.avi"))) << "the page header\n" << qPrintable(all);
    EXPECT_TRUE(all.contains(QStringLiteral("List of scenes of the file /dv/Été/Holiday.avi"))) << qPrintable(all);
    EXPECT_TRUE(all.contains(QStringLiteral("Realized with Morvik 7.2.1 en by Quenlor on ") +
                             ExportTimeText(QStringLiteral("dddddd \"at\" tt"))))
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
    Write(TOfficeFormat::Word, video, Scenes(5), five);
    Write(TOfficeFormat::Word, video, Scenes(8), eight);
    Write(TOfficeFormat::Word, video, Scenes(9), nine);
    Write(TOfficeFormat::Word, video, {}, none);
    for (const QString &document : {five, eight, nine, none})
        EXPECT_EQ(testsupport::OoxmlProblems(document), QString()) << qPrintable(document);
    EXPECT_EQ(PictureCount(five), 5);
    EXPECT_EQ(PictureCount(none), 0);

    testsupport::OfficeJudge judge;
    const QStringList flat = judge.ConvertEach({five, eight, nine, none}, QStringLiteral("fodt"));
    ASSERT_EQ(flat.size(), 4);
    const QJsonDocument text = testsupport::OfficeCheck(QStringLiteral("tables"), flat[0]);
    EXPECT_EQ(text[QStringLiteral("paragraphs")][0].toString(), QStringLiteral("Holiday.avi"));
    const QJsonArray tables = text[QStringLiteral("tables")].toArray();
    ASSERT_EQ(tables.size(), 1);
    const QJsonArray rows = Rows(tables[0]);
    ASSERT_EQ(rows.size(), 4);
    for (const QJsonValue row : rows)
        EXPECT_EQ(row.toArray().size(), 4);
    for (int scene = 1; scene <= 5; ++scene) {
        SCOPED_TRACE(scene);
        const int row = (scene - 1) / 4 * 2;
        const int column = (scene - 1) % 4;
        EXPECT_EQ(CellLines(rows[row][column]), QStringList(QStringLiteral("Scene n°%1").arg(scene)));
        EXPECT_EQ(rows[row + 1][column][QStringLiteral("pictures")].toInt(), 1);
        const QStringList lines = CellLines(rows[row + 1][column]);
        const TSceneClass expected = Scene(scene);
        EXPECT_EQ(lines.mid(lines.size() - 6),
                  QStringList({expected.StartText + QStringLiteral(" - ") + expected.EndText,
                               QStringLiteral("Duration  = 10.00"), expected.DatecodeText, expected.TimecodeText,
                               expected.Title, expected.Subtitle}));
    }
    for (int column = 1; column < 4; ++column) {
        EXPECT_EQ(CellLines(rows[2][column]).join(QString()), QString());
        EXPECT_EQ(rows[3][column][QStringLiteral("pictures")].toInt(), 0);
    }
    EXPECT_EQ(text[QStringLiteral("pictures")].toInt(), 5);
    EXPECT_EQ(Rows(testsupport::OfficeCheck(QStringLiteral("tables"), flat[1])[QStringLiteral("tables")][0]).size(), 4);
    EXPECT_EQ(Rows(testsupport::OfficeCheck(QStringLiteral("tables"), flat[2])[QStringLiteral("tables")][0]).size(), 6);
    EXPECT_EQ(testsupport::OfficeCheck(QStringLiteral("tables"), flat[3])[QStringLiteral("tables")].toArray().size(), 0);

    const QString pdf = judge.ConvertEach({five}, QStringLiteral("pdf")).value(0);
    EXPECT_EQ(testsupport::PdfPictureCount(pdf), 5);
    const QStringList printed = Lines(testsupport::PdfText(pdf, true));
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
    Write(TOfficeFormat::Writer, video, Scenes(5), five);
    Write(TOfficeFormat::Writer, video, {}, none);
    EXPECT_EQ(PictureCount(five), 5);

    testsupport::OfficeJudge judge;
    const QStringList flat = judge.ConvertEach({five, none}, QStringLiteral("fodt"));
    ASSERT_EQ(flat.size(), 2);
    const QJsonDocument text = testsupport::OfficeCheck(QStringLiteral("tables"), flat[0]);
    EXPECT_EQ(text[QStringLiteral("paragraphs")][0].toString(), QStringLiteral("Holiday.avi"));
    const QJsonArray tables = text[QStringLiteral("tables")].toArray();
    ASSERT_EQ(tables.size(), 1);
    const QJsonArray rows = Rows(tables[0]);
    ASSERT_EQ(rows.size(), 2);
    for (const QJsonValue row : rows)
        EXPECT_EQ(row.toArray().size(), 4);
    for (int scene = 1; scene <= 5; ++scene) {
        SCOPED_TRACE(scene);
        const QJsonArray inner = rows[(scene - 1) / 4][(scene - 1) % 4][QStringLiteral("tables")].toArray();
        ASSERT_EQ(inner.size(), 1);
        const QJsonArray innerRows = Rows(inner[0]);
        ASSERT_EQ(innerRows.size(), 3);
        for (const QJsonValue row : innerRows)
            EXPECT_EQ(row.toArray().size(), 1);
        EXPECT_EQ(CellLines(innerRows[0][0]), QStringList(QStringLiteral("Scene n°%1").arg(scene)));
        EXPECT_EQ(innerRows[1][0][QStringLiteral("pictures")].toInt(), 1);
        const TSceneClass expected = Scene(scene);
        EXPECT_EQ(CellLines(innerRows[2][0]),
                  QStringList({expected.StartText + QStringLiteral(" - ") + expected.EndText,
                               QStringLiteral("Duration = 10.00"), expected.DatecodeText, expected.TimecodeText,
                               expected.Title, expected.Subtitle}));
    }
    for (int column = 1; column < 4; ++column)
        EXPECT_TRUE(rows[1][column][QStringLiteral("tables")].toArray().isEmpty());
    EXPECT_EQ(testsupport::OfficeCheck(QStringLiteral("tables"), flat[1])[QStringLiteral("tables")].toArray().size(), 0);

    const QString pdf = judge.ConvertEach({five}, QStringLiteral("pdf")).value(0);
    EXPECT_EQ(testsupport::PdfPictureCount(pdf), 5);
    const QStringList printed = Lines(testsupport::PdfText(pdf, true));
    const QString all = printed.join(u'\n');
    EXPECT_TRUE(printed.contains(QStringLiteral("Scene n°1 Scene n°2 Scene n°3 Scene n°4"))) << qPrintable(all);
    EXPECT_TRUE(all.contains(QStringLiteral("Realized with Morvik 7.2.1 en by Quenlor on ") +
                             ExportTimeText(QStringLiteral("dddddd \"at\" tt"))))
        << qPrintable(all);
    EXPECT_TRUE(all.contains(QStringLiteral("Page 1 on 1"))) << qPrintable(all);
}

TEST(OfficeWriters, AFailedWriteSaysWhyAndLeavesTheEarlierFile)
{
    QTemporaryDir dir;
    for (const TOfficeFormat format : {TOfficeFormat::Excel, TOfficeFormat::Word, TOfficeFormat::Calc, TOfficeFormat::Writer}) {
        const QString extension = OfficeExtension(format);
        SCOPED_TRACE(qPrintable(extension));
        const QString missingFolder = dir.filePath(QStringLiteral("gone/scenes") + extension);
        const auto writer = MakeOfficeWriter(format, {QStringLiteral("/dv/a.avi"), ExportTime()}, missingFolder);
        writer->WriteScene(Scene(1));
        const std::optional<QString> failure = writer->Finish();
        ASSERT_TRUE(failure);
        EXPECT_TRUE(failure->contains(missingFolder)) << qPrintable(*failure);

        // Over an earlier file: it stays whole when the disk refuses the new one.
        const QString earlier = dir.filePath(QStringLiteral("earlier") + extension);
        ASSERT_TRUE(testsupport::WriteWholeFile(earlier, "the earlier document"));
        {
            const testsupport::ScopedFileSizeLimit full(512);
            const auto big = MakeOfficeWriter(format, {QStringLiteral("/dv/a.avi"), ExportTime()}, earlier);
            for (const TSceneClass &scene : Scenes(4))
                big->WriteScene(scene);
            EXPECT_TRUE(big->Finish());
        }
        EXPECT_EQ(testsupport::ReadWholeFile(earlier), QByteArray("the earlier document"));
        Write(format, QStringLiteral("/dv/a.avi"), Scenes(1), earlier);
        EXPECT_NE(testsupport::ReadWholeFile(earlier), QByteArray("the earlier document"));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".part")), QStringList());
}
