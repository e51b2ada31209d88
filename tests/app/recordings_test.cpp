// `morvik --recordings`: the catalogue of a folder tree of twenty videos in every
// container, one record a recording, cut where --frames says a recording starts, with the dates as local times of the zone the
// program runs in; a file it cannot read is named and the others still listed.
#include "support/officejudge.h"
#include "support/reportschema.h"
#include "support/testsupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>

using testsupport::ourProgram;

namespace {

testsupport::ProcessResult morvikIn(const char *zone, const QStringList &args)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TZ"), QString::fromLatin1(zone));
    return testsupport::runIn(environment, ourProgram(QStringLiteral("morvik")), args);
}

QList<QJsonObject> jsonLines(const QByteArray &out)
{
    QList<QJsonObject> objects;
    for (const QByteArray &line : out.split('\n'))
        if (!line.isEmpty())
            objects << QJsonDocument::fromJson(line).object();
    return objects;
}

// A flat openDocument spreadsheet's first sheet: each row's cells as "type:value", the
// value a date's or a number's own (not as shown), a text's paragraph otherwise.
QList<QStringList> typedRows(const QString &fods)
{
    QList<QStringList> rows;
    QXmlStreamReader xml(testsupport::readWholeFile(fods));
    int tables = 0;
    while (!xml.atEnd() && tables < 2) {
        xml.readNext();
        if (xml.isStartElement() && xml.qualifiedName() == QStringLiteral("table:table"))
            ++tables;
        else if (xml.isStartElement() && xml.qualifiedName() == QStringLiteral("table:table-row") && tables == 1)
            rows.append(QStringList());
        else if (xml.isStartElement() && xml.qualifiedName() == QStringLiteral("table:table-cell") && !rows.isEmpty()) {
            const QXmlStreamAttributes a = xml.attributes();
            const QString type = a.value(QStringLiteral("office:value-type")).toString();
            const QString value = type == QStringLiteral("date") ? a.value(QStringLiteral("office:date-value")).toString()
                                  : type == QStringLiteral("float") ? a.value(QStringLiteral("office:value")).toString()
                                                                    : QString();
            const int repeat = std::max(1, a.value(QStringLiteral("table:number-columns-repeated")).toInt());
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            for (int i = 0; i < std::min(repeat, 20); ++i)
                rows.last() << type + u':' + (value.isEmpty() ? text : value);
        }
    }
    // Rows LibreOffice adds past the table, empty, are no records.
    while (!rows.isEmpty() && std::all_of(rows.last().begin(), rows.last().end(), [](const QString &c) { return c == u':'; }))
        rows.removeLast();
    return rows;
}

// Two tapes in dir/tapes, three recordings: a PAL one of two (across midnight), an NTSC
// one of four sound channels; their paths, or none when the generator failed.
QStringList twoTapes(const QTemporaryDir &dir)
{
    const QString tapes = dir.filePath(QStringLiteral("tapes"));
    QDir().mkpath(tapes);
    QStringList files;
    for (const auto &[name, plan] : std::initializer_list<std::pair<const char *, QStringList>>{
             {"a.avi", {"--recording", "2021-06-05 23:59:58,00:10:00:00,40", "--recording", "2021-06-06 09:00:00,00:20:00:00,30"}},
             {"b.avi", {"--system", "ntsc", "--audio", "32k12x4", "--recording", "1999-12-31 10:00:00,01:00:00:00,20"}}}) {
        const QString path = tapes + u'/' + QLatin1String(name);
        const auto made = testsupport::run(ourProgram(QStringLiteral("morvik-mkdv")), QStringList{"--out", path} + plan);
        EXPECT_EQ(made.exitCode, 0) << made.err.constData();
        if (made.exitCode != 0)
            return {};
        files << path;
    }
    return files;
}

// The records --recordings --json gives of the files, in Paris.
QList<QJsonObject> recordsOf(const QStringList &files)
{
    return jsonLines(morvikIn("Europe/Paris", QStringList{"--recordings", "--json"} + files).out);
}

testsupport::ProcessResult exportCatalogue(const QTemporaryDir &dir, const QStringList &files, const QStringList &switches)
{
    const QStringList before = switches.first() == QStringLiteral("--set") ? switches.mid(0, 2) : QStringList{};
    const QStringList after = before.isEmpty() ? switches : switches.mid(2);
    return morvikIn("Europe/Paris", QStringList{"--batch", "--set", "destination.folder=" + dir.path(), "--set",
                                                "destination.same_folder=off"}
                                        + before + files + QStringList{"/a"} + after);
}

}  // namespace

TEST(Recordings, ACatalogueOfATreeCutWhereTheFramesSayAndDatedInTheLocalZone)
{
    REQUIRE_TOOL("ffmpeg");
    QTemporaryDir dir;
    const QString tree = dir.filePath(QStringLiteral("tapes"));
    ASSERT_TRUE(QDir().mkpath(tree + QStringLiteral("/1999")));
    const auto make = [](const QString &path, const QStringList &plan) {
        const auto made = testsupport::run(ourProgram(QStringLiteral("morvik-mkdv")), QStringList{"--out", path} + plan);
        ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    };
    // Across midnight, then a stretch without a date, then a clock set back.
    make(tree + "/a.avi", {"--recording", "2021-06-05 23:59:58,00:10:00:00,80", "--gap", "10", "--recording",
                           "2021-06-06 09:00:00,00:20:00:00,30", "--recording", "2021-06-06 08:00:00,00:30:00:00,20"});
    make(tree + "/1999/B.AVI", {"--system", "ntsc", "--aspect", "16:9", "--recording", "1999-12-31 10:00:00,01:00:00:00,20"});
    ASSERT_TRUE(testsupport::writeWholeFile(tree + "/1999/broken.avi", "not a video"));
    // Eighteen more, some of two recordings, a third of them in the other containers.
    ASSERT_TRUE(QDir().mkpath(tree + QStringLiteral("/2004")));
    QStringList readable = {tree + "/1999/B.AVI", tree + "/a.avi"};
    for (int n = 1; n <= 18; ++n) {
        const QString day = QStringLiteral("2004-07-%1").arg(n, 2, 10, QLatin1Char('0'));
        const QString avi = tree + QStringLiteral("/2004/tape%1.avi").arg(n, 2, 10, QLatin1Char('0'));
        QStringList plan = {"--recording", day + " 10:00:00,00:00:00:00,12"};
        if (n % 2 == 1)
            plan << "--recording" << day + " 15:00:00,00:01:00:00,8";
        make(avi, plan);
        const QString other = n % 6 == 1 ? QStringLiteral("mov") : n % 6 == 2 ? QStringLiteral("mkv") : n % 6 == 3 ? QStringLiteral("dv") : QString();
        if (other.isEmpty()) {
            readable << avi;
            continue;
        }
        const QString copy = avi.chopped(3) + other;
        const QStringList format = other == QStringLiteral("dv") ? QStringList{"-map", "0:v", "-f", "rawvideo"} : QStringList{};
        ASSERT_EQ(testsupport::run(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-i", avi, "-c", "copy"} + format + QStringList{copy}).exitCode, 0);
        QFile::remove(avi);
        readable << copy;
    }
    readable.sort();
    ASSERT_EQ(readable.size(), 20);

    const auto catalogue = morvikIn("Europe/Paris", {"--recordings", "--json", tree});
    EXPECT_EQ(catalogue.exitCode, 1) << "a file could not be read";
    EXPECT_TRUE(catalogue.err.contains("broken.avi")) << catalogue.err.constData();
    EXPECT_REPORT_MATCHES_SCHEMA("recordings", catalogue.out);
    const QList<QJsonObject> records = jsonLines(catalogue.out);

    // The recordings --frames finds in each file, in the same order, sorted by file.
    QList<QJsonObject> starts;
    for (const QString &path : readable) {
        const auto frames = morvikIn("Europe/Paris", {"--frames", "--json", path});
        ASSERT_EQ(frames.exitCode, 0) << frames.err.constData();
        EXPECT_REPORT_MATCHES_SCHEMA("frames", frames.out);
        for (const QJsonObject &frame : jsonLines(frames.out))
            if (frame[QStringLiteral("new_recording")].toBool())
                starts << QJsonObject{{QStringLiteral("path"), path},
                                      {QStringLiteral("frame"), frame[QStringLiteral("frame")]},
                                      {QStringLiteral("datecode"), frame[QStringLiteral("datecode")]}};
    }
    ASSERT_EQ(records.size(), starts.size()) << catalogue.out.constData();
    ASSERT_GE(records.size(), 3);
    for (qsizetype i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i][QStringLiteral("path")], starts[i][QStringLiteral("path")]);
        EXPECT_EQ(records[i][QStringLiteral("first_frame")].toInt(), starts[i][QStringLiteral("frame")].toInt());
        if (i + 1 < records.size() && records[i + 1][QStringLiteral("path")] == records[i][QStringLiteral("path")]) {
            EXPECT_EQ(records[i][QStringLiteral("last_frame")].toInt() + 1, records[i + 1][QStringLiteral("first_frame")].toInt());
        }
        // The datecode is the camera's wall time: the catalogue gives it with Paris's offset.
        const QString start = records[i][QStringLiteral("start")].toString();
        EXPECT_TRUE(start.startsWith(starts[i][QStringLiteral("datecode")].toString())) << qPrintable(start);
        EXPECT_TRUE(start.endsWith(QStringLiteral("+01:00")) || start.endsWith(QStringLiteral("+02:00"))) << qPrintable(start);
    }
    EXPECT_EQ(records[0][QStringLiteral("system")].toString(), QStringLiteral("525/60"));
    EXPECT_EQ(records[0][QStringLiteral("tv_system")].toString(), QStringLiteral("NTSC"));
    EXPECT_EQ(records.last()[QStringLiteral("tv_system")].toString(), QStringLiteral("PAL"));
    // Each record names its file as the other reports do: its size and its date.
    EXPECT_EQ(records[0][QStringLiteral("file_size")].toInteger(), QFileInfo(tree + "/1999/B.AVI").size());
    EXPECT_EQ(QDateTime::fromString(records[0][QStringLiteral("file_date")].toString(), Qt::ISODate),
              QFileInfo(tree + "/1999/B.AVI").lastModified().addMSecs(-QFileInfo(tree + "/1999/B.AVI").lastModified().time().msec()));
    EXPECT_EQ(records[0][QStringLiteral("aspect")].toString(), QStringLiteral("16:9"));
    EXPECT_EQ(records[0][QStringLiteral("frames")].toInt(), 20);
    EXPECT_NEAR(records[0][QStringLiteral("duration_seconds")].toDouble(), 20 * 1001.0 / 30000.0, 1e-9);
    // Across midnight: one recording, from one day to the next (a.avi's first, sorted after the folders).
    const auto ofA = std::find_if(records.begin(), records.end(),
                                  [&](const QJsonObject &r) { return r[QStringLiteral("path")].toString() == tree + "/a.avi"; });
    ASSERT_NE(ofA, records.end());
    EXPECT_EQ((*ofA)[QStringLiteral("start")].toString(), QStringLiteral("2021-06-05T23:59:58+02:00"));
    EXPECT_TRUE((*ofA)[QStringLiteral("end")].toString().startsWith(QStringLiteral("2021-06-06T00:00:01")));

    // Another zone: the same wall times, its own offset.
    const auto newYork = morvikIn("America/New_York", {"--recordings", "--json", tree + "/a.avi"});
    EXPECT_EQ(newYork.exitCode, 0) << newYork.err.constData();
    EXPECT_REPORT_MATCHES_SCHEMA("recordings", newYork.out);
    EXPECT_EQ(jsonLines(newYork.out).value(0)[QStringLiteral("start")].toString(), QStringLiteral("2021-06-05T23:59:58-04:00"));

    // CSV as another program reads it.
    if (testsupport::haveTool(QStringLiteral("python3"))) {
        const QString csvPath = dir.filePath(QStringLiteral("catalogue.csv"));
        const auto csv = morvikIn("Europe/Paris", {"--recordings", "--csv", tree});
        ASSERT_TRUE(testsupport::writeWholeFile(csvPath, csv.out));
        const auto read = testsupport::run(
            QStringLiteral("python3"),
            {"-c", "import csv,sys; rows=list(csv.DictReader(open(sys.argv[1]))); "
                   "a=[r for r in rows if r['path'].endswith('/a.avi')][0]; "
                   "print(len(rows), a['first_frame'], a['start'], rows[0]['audio_rate'])",
             csvPath});
        EXPECT_EQ(read.out.trimmed(), QStringLiteral("%1 0 2021-06-05T23:59:58+02:00 48000").arg(records.size()).toUtf8())
            << read.err.constData();
    }
}

// Two tapes of three recordings, what --recordings says of them, and LibreOffice to read
// the catalogues "Export the catalogue" writes of them.
class CatalogueExport : public testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_LIBREOFFICE();
        files = twoTapes(dir);
        ASSERT_EQ(files.size(), 2);
        records = recordsOf(files);
        ASSERT_EQ(records.size(), 3);
    }

    QTemporaryDir dir;
    QStringList files;
    QList<QJsonObject> records;
    testsupport::OfficeJudge judge;
};

// "Export the catalogue" as a spreadsheet: /cat=ods and /cat=xlsx, and the kind the
// preferences choose for a bare /cat, give what LibreOffice reads as one row a
// recording under a row of headings, the frames and durations numbers, the starts and
// ends dates (the camera's wall time), the same records as --recordings gives.
TEST_F(CatalogueExport, AsASpreadsheetItHoldsDatesAndNumbersLibreOfficeReads)
{
    const struct {
        const char *name;
        QStringList switches;
        const char *made;
    } runs[] = {
        {"ods", {"/cat=ods"}, "catalogue.ods"},
        {"xlsx", {"/cat=xlsx"}, "catalogue.xlsx"},
        {"by the preferences", {"--set", "catalogue.format=xlsx", "/cat"}, "catalogue_1.xlsx"},
    };
    for (const auto &run : runs) {
        SCOPED_TRACE(run.name);
        const auto batch = exportCatalogue(dir, files, run.switches);
        EXPECT_EQ(batch.exitCode, 0) << batch.err.constData();
        const QString made = dir.filePath(QString::fromLatin1(run.made));
        ASSERT_TRUE(QFileInfo::exists(made)) << batch.err.constData();
        if (made.endsWith(QStringLiteral(".xlsx")))
            EXPECT_EQ(testsupport::ooxmlProblems(made), QString());
        const QList<QStringList> rows = typedRows(judge.convertEach({made}, QStringLiteral("fods")).value(0));
        ASSERT_EQ(rows.size(), 1 + records.size());
        EXPECT_EQ(rows[0].mid(0, 5), QStringList({"string:File", "string:First frame", "string:Last frame", "string:Frames", "string:Start"}));
        for (qsizetype i = 0; i < records.size(); ++i) {
            SCOPED_TRACE(i);
            const QJsonObject &record = records[i];
            const QStringList &row = rows[i + 1];
            ASSERT_GE(row.size(), 14);
            EXPECT_EQ(row[0], "string:" + record[QStringLiteral("path")].toString());
            EXPECT_EQ(row[1], QStringLiteral("float:%1").arg(record[QStringLiteral("first_frame")].toInt()));
            EXPECT_EQ(row[3], QStringLiteral("float:%1").arg(record[QStringLiteral("frames")].toInt()));
            EXPECT_EQ(row[4], "date:" + record[QStringLiteral("start")].toString().left(19)) << "the wall time, a date";
            EXPECT_EQ(row[5], "date:" + record[QStringLiteral("end")].toString().left(19));
            EXPECT_TRUE(row[6].startsWith(QStringLiteral("float:"))) << row[6].toStdString();
            EXPECT_NEAR(row[6].mid(6).toDouble(), record[QStringLiteral("duration_seconds")].toDouble(), 0.001);
            EXPECT_EQ(row[7], "string:" + record[QStringLiteral("start_timecode")].toString());
            EXPECT_EQ(row[9], "string:" + record[QStringLiteral("system")].toString());
            EXPECT_EQ(row[11], QStringLiteral("float:%1").arg(record[QStringLiteral("audio_rate")].toInt()));
            EXPECT_EQ(row[13], QStringLiteral("float:%1").arg(record[QStringLiteral("audio_channels")].toInt()));
        }
    }
}

// "Export the catalogue" to print: /cat=odt and /cat=docx give a document whose one table,
// as LibreOffice reads it, has the headings and then one row a recording, its texts those
// of --recordings (the dates as the wall time).
TEST_F(CatalogueExport, ToPrintItIsOneTableLibreOfficeReads)
{
    for (const char *kind : {"odt", "docx"}) {
        SCOPED_TRACE(kind);
        const auto batch = exportCatalogue(dir, files, {QStringLiteral("/cat=") + QLatin1String(kind)});
        EXPECT_EQ(batch.exitCode, 0) << batch.err.constData();
        const QString made = dir.filePath(QStringLiteral("catalogue.") + QLatin1String(kind));
        ASSERT_TRUE(QFileInfo::exists(made)) << batch.err.constData();
        if (made.endsWith(QStringLiteral(".docx")))
            EXPECT_EQ(testsupport::ooxmlProblems(made), QString());
        const QJsonDocument read = testsupport::officeCheck(QStringLiteral("tables"), judge.convertEach({made}, QStringLiteral("fodt")).value(0));
        EXPECT_EQ(read[QStringLiteral("paragraphs")][0].toString(), QStringLiteral("Catalogue of recordings"));
        const QJsonArray tables = read[QStringLiteral("tables")].toArray();
        ASSERT_EQ(tables.size(), 1);
        const QJsonArray rows = tables[0][QStringLiteral("rows")].toArray();
        ASSERT_EQ(rows.size(), 1 + records.size());
        const auto text = [&](qsizetype row, qsizetype column) {
            return rows[row].toArray()[column][QStringLiteral("paragraphs")].toArray().first().toString();
        };
        EXPECT_EQ(text(0, 0), QStringLiteral("File"));
        EXPECT_EQ(text(0, 13), QStringLiteral("Sound channels"));
        for (qsizetype i = 0; i < records.size(); ++i) {
            SCOPED_TRACE(i);
            const QJsonObject &record = records[i];
            EXPECT_EQ(text(i + 1, 0), record[QStringLiteral("path")].toString());
            EXPECT_EQ(text(i + 1, 3), QString::number(record[QStringLiteral("frames")].toInt()));
            EXPECT_EQ(text(i + 1, 4), record[QStringLiteral("start")].toString().left(19).replace(u'T', u' '));
            EXPECT_EQ(text(i + 1, 7), record[QStringLiteral("start_timecode")].toString());
            EXPECT_EQ(text(i + 1, 13), QString::number(record[QStringLiteral("audio_channels")].toInt()));
        }
    }
}
