// Names made from templates, free names, shortened names and file dates.
#include "commands/work/nametemplates.h"

#include "base/datetimeformat.h"
#include "base/formatsettings.h"
#include "base/localtime.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Gives every expansion case the same known values. The bare name and the extension come from the
// path, so %f gives "holiday" and %e gives ".avi". The other fields are set by hand, so each
// placeholder has a fixed text to compare against.
NameValues holiday()
{
    NameValues values = nameValuesOfPath(QStringLiteral("/v/holiday.avi"));
    // encodeDateTime returns an optional. These parts form a real date, so the value is
    // dereferenced directly.
    values.datecode = *encodeDateTime(2004, 7, 14, 10, 32, 5);
    values.timecode = QStringLiteral("00.12.34.15");
    values.codec = QStringLiteral("dvsd");
    values.image = QStringLiteral("720 x 576 (Pal 4x3)");
    values.audio = QStringLiteral("48000 Hz 16 bits stereo");
    values.duration = QStringLiteral("0:01:02:03");
    return values;
}

// Format settings are global state that date formatting reads. Resetting them to defaults before
// each test keeps the expected date texts independent of what an earlier test set.
class NameTemplates : public ::testing::Test {
protected:
    void SetUp() override { setFormatSettings(FormatSettings{}); }
};

}  // namespace

// expandTemplate returns the whole path, and every result keeps the folder "/v/" of the source. An
// extension appears only where the template yields one: the "%D" case ends in "10.32" with no
// ".avi".
TEST_F(NameTemplates, Expansion)
{
    // dateFormat is a C string so that cases whose template has no %D can pass "".
    struct Case {
        QString nameTemplate;
        const char *dateFormat;
        const char *expected;
    } const cases[] = {
        {datecodeTemplate(false), "dd.mm.yyyy_hh.nn.ss", "/v/holiday_14.07.2004_10.32.05.avi"},
        {datecodeTemplate(true), "dd.mm.yyyy_hh.nn.ss", "/v/14.07.2004_10.32.05_holiday.avi"},
        {timecodeTemplate(false), "", "/v/holiday_00.12.34.15.avi"},
        {timecodeTemplate(true), "", "/v/00.12.34.15_holiday.avi"},
        {"video'%D.avi", "yyyymmdd_hh.nn.ss", "/v/video'20040714_10.32.05.avi"},
        {"%f %c %i %a %u%e", "", "/v/holiday dvsd 720 x 576 (Pal 4x3) 48000 Hz 16 bits stereo 0.01.02.03.avi"},
        {"%D", "yyyy/mm/dd hh:nn", "/v/2004_07_14 10.32"},   // "/" and ":" made safe
        {"a<b>c\"d\\e|f?*%E", "", "/v/a_b_c_d_e_f?*.avi"},
    };
    // The template is streamed on failure so that a failing case can be told apart from the
    // others.
    for (const Case &c : cases)
        EXPECT_EQ(expandTemplate(c.nameTemplate, QString::fromLatin1(c.dateFormat), holiday()),
                  QString::fromLatin1(c.expected))
            << c.nameTemplate.toStdString();
}

// The file's name and the values are data: a "%" in them is kept as it is.
TEST_F(NameTemplates, TheNameIsNeverReadAsATemplate)
{
    // Each case overrides only the bare name of the holiday values; dates and the other fields
    // stay as in holiday().
    struct Case {
        const char *bare;
        const char *nameTemplate;
        const char *dateFormat;
        const char *expected;
    } const cases[] = {
        {"50%Day", "%F_%D%E", "dd.mm.yyyy_hh.nn.ss", "50%Day_14.07.2004_10.32.05.avi"},
        {"clip%T", "%F%E", "", "clip%T.avi"},
        {"%f%e%d", "%D_%F", "yyyy", "2004_%f%e%d"},
        {"x", "'%D'", "'%F'", "'%F'"},          // a literal of the date format
        {"x", "100%%F%", "", "100%x%"},         // "%" before no placeholder, and at the end
        {"x", "%Q%f%", "", "%Qx%"},
    };
    // Expansion is a single pass over the template. In the first case, "%F_%D%E" puts "50%Day" in
    // place of %F, and the "%D" inside it is never expanded again, giving
    // "50%Day_14.07.2004_10.32.05.avi". In the case "'%D'" with date format "'%F'", the template's
    // quotes stay as text, and the quoted literal in the date format yields "%F" unread, so the
    // result is "'%F'".
    for (const Case &c : cases) {
        NameValues values = holiday();
        values.bare = QString::fromLatin1(c.bare);
        // expandTemplateName returns only the name, without the folder, unlike expandTemplate in
        // the test above.
        EXPECT_EQ(expandTemplateName(QString::fromLatin1(c.nameTemplate), QString::fromLatin1(c.dateFormat), values),
                  QString::fromLatin1(c.expected))
            << c.bare << " " << c.nameTemplate;
    }
}

// DateTime counts in days, so adding 2.0/24 moves the datecode two hours: 10:32 becomes 12:32
// under "hh.nn".
TEST_F(NameTemplates, TimeDifferenceShiftsTheDatecode)
{
    NameValues values = holiday();
    values.datecode += 2.0 / 24;
    EXPECT_EQ(expandTemplateName(QStringLiteral("%D"), QStringLiteral("hh.nn"), values), QStringLiteral("12.32"));
}

// previewNameValues fills the values with samples and takes its datecode from the given time. That
// is why the first template expands to 20261210 08.05.00 with an ".avi" extension.
TEST_F(NameTemplates, preview)
{
    const DateTime now = *encodeDateTime(2026, 12, 10, 8, 5, 0);
    EXPECT_EQ(expandTemplateName(QStringLiteral("video'%D%E"), QStringLiteral("yyyymmdd hh.nn.ss"),
                                 previewNameValues(now)),
              QStringLiteral("video'20261210 08.05.00.avi"));
    // The date format is empty because this template holds no %D; it shows the sample text behind
    // each upper-case placeholder.
    EXPECT_EQ(expandTemplateName(QStringLiteral("%C %I %A %U %T"), {}, previewNameValues(now)),
              QStringLiteral("dvsd 640x480 48000Hz 16bits stereo 30s 12fr 0.54.32.10"));
}

// freeName returns the path unchanged while no file holds it. Otherwise it inserts "_N" before the
// extension, counting up from 1 until a name is free: x.avi, then x_1.avi, then x_2.avi.
TEST(FreeName, CountersBeforeTheExtensionFromTheExpansion)
{
    QTemporaryDir dir;
    const QString x = dir.filePath(QStringLiteral("x.avi"));
    EXPECT_EQ(freeName(x), x);
    testsupport::writeWholeFile(x, "");
    EXPECT_EQ(freeName(x), dir.filePath(QStringLiteral("x_1.avi")));
    testsupport::writeWholeFile(dir.filePath(QStringLiteral("x_1.avi")), "");
    EXPECT_EQ(freeName(x), dir.filePath(QStringLiteral("x_2.avi")));
    // A folder under the same name does not make freeName move on. shortenedName below counts a
    // folder as taken.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.avi")));
    EXPECT_EQ(freeName(dir.filePath(QStringLiteral("folder.avi"))), dir.filePath(QStringLiteral("folder.avi")))
        << "a folder is no file";
}

// The cases fix which endings after the last underscore count as removable. "type2", "(+1days)",
// "1", "am", "12b", " NTSC " and an empty ending do; "holiday" and "a1" do not. Upper case counts
// as well, as "TYPE2.AVI" shows. A name whose cut would leave nothing, such as "_type2" or "_",
// cannot be shortened. "__" can, since one underscore remains.
TEST(ShortenName, RemovableSuffixes)
{
    struct Case {
        const char *path;
        bool enabled;
    } const cases[] = {
        {"/v/clip_type2.avi", true}, {"/v/clip_(+1days).avi", true}, {"/v/clip_1.avi", true},
        {"/v/clip_am.avi", true},    {"/v/clip_12b.avi", true},       {"/v/clip_ NTSC .avi", true},
        {"/v/clip_.avi", true},      {"/v/clip_holiday.avi", false},  {"/v/clip.avi", false},
        {"/v/clip_a1.avi", false},   {"/v/clip_TYPE2.AVI", true},
        // Only the file's own name counts, never its folders.
        {"/v/holiday_2007/001.avi", false}, {"/v_1/clip.avi", false}, {"/v/trip_1/clip_ntsc.avi", true},
        // Something of the name stays.
        {"/v/_type2.avi", false},    {"/v/_.avi", false},             {"/v/__.avi", true},
    };
    // The path is streamed so that a failing case names itself.
    for (const Case &c : cases)
        EXPECT_EQ(canShortenName(QString::fromLatin1(c.path)), c.enabled) << c.path;
}

// shortenedName cuts suffixes one after another, so "trip_ntsc_type2.AVI" loses both "_type2" and
// "_ntsc" and keeps the extension's case. The result then goes through a free-name search in the
// file's own folder.
TEST(ShortenName, CutsEverySuffixOfTheNameThenFindsAFreeName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("holiday_2007")));
    // The folder's name "holiday_2007" has a removable-looking ending, but only "001_type2" is
    // shortened.
    const QString inFolder = dir.filePath(QStringLiteral("holiday_2007/001_type2.avi"));
    testsupport::writeWholeFile(inFolder, "");
    EXPECT_EQ(shortenedName(inFolder), dir.filePath(QStringLiteral("holiday_2007/001.avi")))
        << "the file stays in its folder";

    const QString source = dir.filePath(QStringLiteral("trip_ntsc_type2.AVI"));
    testsupport::writeWholeFile(source, "");
    EXPECT_EQ(shortenedName(source), dir.filePath(QStringLiteral("trip.AVI")));
    testsupport::writeWholeFile(dir.filePath(QStringLiteral("trip.AVI")), "");
    EXPECT_EQ(shortenedName(source), dir.filePath(QStringLiteral("trip_1.AVI")));
    // Unlike freeName, the search here skips a name held by a folder, so trip_1.AVI is passed over
    // for trip_2.AVI.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("trip_1.AVI")));
    EXPECT_EQ(shortenedName(source), dir.filePath(QStringLiteral("trip_2.AVI"))) << "a folder takes the name too";

    // Back at its own name: there is nothing to rename.
    const QString counted = dir.filePath(QStringLiteral("trip_2.AVI"));
    // For trip_2.AVI, the cut gives "trip.AVI", which is taken, and then trip_1.AVI, a folder.
    // trip_2.AVI is the file itself, so the search stops there and returns the source path
    // unchanged.
    testsupport::writeWholeFile(counted, "");
    EXPECT_EQ(shortenedName(counted), counted);
}

// Each file is written with its own name as content, so the three files can be checked apart. The
// scene and subtitle files share the video's base name, and renaming the video renames them with
// it.
TEST(RenameWithCompanions, MovesTheSceneAndSubtitleFilesAlong)
{
    QTemporaryDir dir;
    for (const char *name : {"clip.avi", "clip.scn", "clip.srt"})
        testsupport::writeWholeFile(dir.filePath(QString::fromLatin1(name)), name);
    EXPECT_TRUE(renameWithCompanions(dir.filePath("clip.avi"), dir.filePath("beach.avi")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"beach.avi", "beach.scn", "beach.srt"}));
    // A source that does not exist makes the rename report false.
    EXPECT_FALSE(renameWithCompanions(dir.filePath("missing.avi"), dir.filePath("x.avi")));
}

// A plain TEST has no fixture to reset format settings, so it sets the defaults itself; the new
// date in the question is formatted with them.
TEST(FileDates, QuestionAndModificationTime)
{
    setFormatSettings(FormatSettings{});
    const DateTime created = *encodeDateTime(2020, 1, 2, 3, 4, 5);
    const DateTime newDate = *encodeDateTime(2004, 7, 14, 10, 32, 5);
    const QString question = fileDatesQuestion(QStringLiteral("clip.avi"), created, created, newDate);
    EXPECT_TRUE(question.startsWith(QStringLiteral("Do you really want to modify the dates of the file 'clip.avi'\r\n\r\n"
                                                   "Old creation date: ")));
    EXPECT_TRUE(question.contains(QStringLiteral("\r\nOld modified date:  ")));
    // The question ends with the new date in the "ddddd tt" format under the current settings, so
    // the expected text is built the same way.
    EXPECT_TRUE(question.endsWith(QStringLiteral("\r\nNew date : ") + formatDateTime(QStringLiteral("ddddd tt"), newDate)));
    // With a 240-character name, the question changes to a form that does not name the file.
    const QString longName(240, u'n');
    EXPECT_TRUE(fileDatesQuestion(longName, created, created, newDate)
                    .startsWith(QStringLiteral("Do you really want to change the dates of this file?\r\n\r\n")));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clip.avi"));
    testsupport::writeWholeFile(path, "x");
    ASSERT_TRUE(setFileDates(path, newDate));
    // The file's modification time goes through a QDateTime round trip. Comparing in milliseconds
    // checks that the date set is the date read back.
    EXPECT_EQ(dateTimeToMilliseconds(dateTimeFromQDateTime(QFileInfo(path).lastModified())),
              dateTimeToMilliseconds(newDate));
    // Setting the dates of a missing file reports false.
    EXPECT_FALSE(setFileDates(dir.filePath(QStringLiteral("missing.avi")), newDate));
}
