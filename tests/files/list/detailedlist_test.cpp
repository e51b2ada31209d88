// The detailed list as another program reads it: Python's csv module must find the
// 13 fields of every line, whatever commas the locale and the path put in them.
#include "files/list/detailedlist.h"

#include "base/formatsettings.h"
#include "files/item/videoitem.h"
#include "files/item/fileinfotexts.h"
#include "files/item/itemsettings.h"
#include "files/list/filelist.h"
#include "prefs/settings.h"

#include "support/testsupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// Each line's fields as Python's csv module reads the UTF-16 file.
const char kReadCsv[] =
    "import csv, json, sys\n"
    "with open(sys.argv[1], encoding='utf-16', newline='') as f:\n"
    "    print(json.dumps(list(csv.reader(f))))\n";

// Fixture that switches the global number and date settings to a comma-writing locale before each
// test and puts the defaults back afterwards, so every field the list writes can carry commas.
class DetailedList : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A locale that writes decimal commas, and dates that hold commas too.
        FormatSettings settings;
        // A decimal comma makes the fps field contain a comma, which the writer must then quote.
        settings.decimalSeparator = QLatin1Char(',');
        settings.thousandSeparator = QLatin1Char('.');
        settings.longDateFormat = QStringLiteral("dddd, d mmmm, yyyy");
        setFormatSettings(settings);
        // A datecode display format that puts a comma into shownDatecode; the first test checks
        // that this really happens.
        setDatecodeDisplayFormat(QStringLiteral("dddddd tt"));
    }
    void TearDown() override
    {
        // These settings are global, so without this reset the comma locale would leak into every
        // later test in the same run.
        setFormatSettings(FormatSettings{});
        setDatecodeDisplayFormat(Preferences().formatDisplayDatecode);
    }

    // Runs the morvik-mkdv helper to write a DV file called name inside the temporary folder,
    // passing args after "--out path". A nonzero exit is recorded as a failure, but the path is
    // still returned so the test goes on.
    QString makeDv(const QString &name, const QStringList &args)
    {
        const QString path = dir.filePath(name);
        const auto run = testsupport::run(testsupport::ourProgram(QStringLiteral("morvik-mkdv")),
                                          QStringList{QStringLiteral("--out"), path} + args);
        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        return path;
    }

    QTemporaryDir dir;
};

}  // namespace

TEST_F(DetailedList, EveryLineReadsAsThirteenFieldsByPythonsCsv)
{
    REQUIRE_TOOL("python3");
    // The folder name has a comma and a space, so the path field of its file must be quoted.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("trips, 2007")));
    // The first file name holds double quotes and commas, so the writer must quote the field and
    // double the inner quotes for csv to read it back whole.
    const QStringList videos = {
        makeDv(QStringLiteral("trips, 2007/a \"beach\", day 1.avi"),
               {"--system", "ntsc", "--recording", "2021-06-05 14:30:00,00:10:00:00,539"}),
        makeDv(QStringLiteral("plain.avi"), {"--recording", "2021-06-05 14:30:00,00:10:00:00,20"}),
    };
    FileList list;
    list.setItemClass(itemClassOf<VideoItem>());
    for (const QString &video : videos)
        list.findOrAdd(video);
    const QString detailed = dir.filePath(QStringLiteral("details.txt"));
    ASSERT_TRUE(saveDetailedList(list, detailed).ok);

    // The script prints one JSON array per line of the file, each holding that line's fields as
    // strings.
    const auto read = testsupport::run(QStringLiteral("python3"), {"-c", kReadCsv, detailed});
    ASSERT_EQ(read.exitCode, 0) << read.err.constData();
    const QJsonArray rows = QJsonDocument::fromJson(read.out).array();
    // One csv row per list item, in list order, so rows[row] is compared with list.item(row).
    ASSERT_EQ(rows.size(), list.count());
    for (int row = 0; row < list.count(); ++row) {
        const auto &item = dynamic_cast<const VideoItem &>(*list.item(row));
        const QJsonArray fields = rows[row].toArray();
        // When the field count is wrong, the line as written is printed to show where it split.
        ASSERT_EQ(fields.size(), 13) << qPrintable(detailedListLine(item));
        EXPECT_EQ(fields[0].toString(), item.path);
        EXPECT_EQ(fields[1].toString(), shownDatecode(item));
        EXPECT_EQ(fields[8].toString(), generalNumberText(item.fps));
        EXPECT_EQ(fields[11].toString(), fileSizeText(item));
    }
    // The NTSC file is found by its path, so this check does not depend on where the list sorted
    // it.
    const auto &ntsc = dynamic_cast<const VideoItem &>(*list.item(list.indexOfPath(videos[0])));
    EXPECT_TRUE(generalNumberText(ntsc.fps).contains(u',')) << "the fixture writes a decimal comma";
    EXPECT_TRUE(shownDatecode(ntsc).contains(u',')) << "the fixture writes commas in its dates";
}

// A field with nothing to quote is written as it is, so simple lines read as before.
TEST_F(DetailedList, OnlyTheFieldsThatNeedItAreQuoted)
{
    // Default number settings and a datecode format without commas, so the only quoting comes from
    // fields that need it on their own.
    setFormatSettings(FormatSettings{});
    setDatecodeDisplayFormat(QStringLiteral("yyyy-mm-dd hh:nn:ss"));
    const VideoItem item(makeDv(QStringLiteral("plain.avi"), {"--recording", "2021-06-05 14:30:00,00:10:00:00,20"}));
    const QString line = detailedListLine(item);
    // Path, datecode and the "no scn" and "no srt" fields are written bare, each followed by a
    // single comma.
    EXPECT_TRUE(line.startsWith(item.path + QStringLiteral(",2021-06-05 14:30:00,no scn,no srt,"))) << qPrintable(line);
    // Even with default settings, the size text is expected between quotes, with a comma on each
    // side.
    EXPECT_TRUE(line.contains(QStringLiteral(",\"") + fileSizeText(item) + QStringLiteral("\","))) << qPrintable(line);
    // The 13th field ends the line, with no separator after it.
    EXPECT_FALSE(line.endsWith(u','));
}
