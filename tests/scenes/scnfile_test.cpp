/*
 * Tests the scene file reader and writer against bytes built straight from the layout in
 * scnbytes.h. The golden three-scene file is parsed whole and cut at every length, and ScnWriter
 * must write exactly those bytes, make its file only when it finishes, skip scenes of no frame,
 * cut long text and stop at 65535 scenes. Other tests cover every string form the reader takes, a
 * random round trip through saveScenes, randomly damaged files, and the reason parseScnFile gives
 * where it refuses a file.
 */
#include "scenes/scnfile.h"

#include "scnbytes.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace {

// One scene as expectScenes checks it; the number and caption are not given, since they follow
// from the position counted from 1.
struct ExpectedScene {
    int32_t begin, end, thumbOffset;
    const char *title, *subtitle;
};

// ASSERT_EQ returns from this helper on a size mismatch, so the walk below never runs past the
// list.
void expectScenes(const SceneList &list, std::initializer_list<ExpectedScene> expected)
{
    ASSERT_EQ(list.size(), expected.size());
    int number = 1;
    auto entry = list.begin();
    for (const ExpectedScene &e : expected) {
        const Scene &scene = *entry->scene;
        EXPECT_EQ(scene.number, number) << "scene " << number;
        EXPECT_EQ(scene.beginFrame, e.begin) << "scene " << number;
        EXPECT_EQ(scene.endFrame, e.end) << "scene " << number;
        EXPECT_EQ(scene.thumbOffset, e.thumbOffset) << "scene " << number;
        EXPECT_EQ(scene.title, QString::fromUtf8(e.title)) << "scene " << number;
        EXPECT_EQ(scene.subtitle, QString::fromUtf8(e.subtitle)) << "scene " << number;
        // The caption is built from the number and the title, so an empty title ends in a colon
        // and a space.
        EXPECT_EQ(entry->caption, QStringLiteral("Scene %1: %2").arg(number).arg(QString::fromUtf8(e.title)));
        ++entry;
        ++number;
    }
}

// Runs the test body with the working folder set to a fresh temporary one, so
// that a relative ten-character video path can be written.
class InTempDir {
public:
    // The destructor restores the old folder before dir_ is removed, since member destructors run
    // after the body.
    InTempDir() : old_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    ~InTempDir() { QDir::setCurrent(old_); }
    QString path(const QString &name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QString old_;
};

// One scene whose title field is the given raw bytes.
QByteArray withTitleField(const QByteArray &titleField)
{
    // The title flag 0x80 makes the reader take what follows the first record as its title field,
    // and nothing else follows it.
    return ScnBytes().header(kGoldenVideo).count(1).first(kGoldenVideo, 10, 0x80).bytes(titleField).bytes();
}

}  // namespace

TEST(ScnFile, PathReplacesTheExtension)
{
    // Only the last suffix is replaced, whatever its letter case; a dot in a folder name or a
    // leading dot is not taken as an extension.
    const struct { const char *video, *scn; } cases[] = {
        {"/v/holiday.avi", "/v/holiday.scn"},
        {"/v/holiday.AVI", "/v/holiday.scn"},
        {"/v/a.b.avi", "/v/a.b.scn"},
        {"/v/holiday", "/v/holiday.scn"},
        {"/v.d/holiday", "/v.d/holiday.scn"},
        {"/v/.hidden", "/v/.hidden.scn"},
        {"clip01.avi", "clip01.scn"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(scnFilePath(QString::fromUtf8(c.video)), QString::fromUtf8(c.scn)) << c.video;
}

TEST(ScnFile, GoldenFileReadsBack)
{
    const QByteArray golden = goldenScn();
    // The count is little-endian, so byte 56 holds its low byte, 3.
    ASSERT_EQ(static_cast<uint8_t>(golden[kGoldenCountOffset]), 3);
    SceneList list;
    EXPECT_TRUE(parseScnFile(spanOf(golden), list));
    expectScenes(list, {{0, 100, 0, "", ""}, {100, 250, 7, "T", "S"}, {250, 400, 0, "", ""}});
}

// The file appears when the writer is closed, whole wherever the scenes stopped.
TEST(ScnFile, WriterOutputEqualsTheLayoutAndIsCompleteAfterEveryScene)
{
    // The relative path clip01.avi puts the same ten-character path in the header as the golden
    // file.
    InTempDir temp;
    const QString scnPath = temp.path(QStringLiteral("clip01.scn"));
    Scene scenes[] = {{0, 100}, {100, 250}, {250, 400}};
    scenes[1].thumbOffset = 7;
    scenes[1].title = QStringLiteral("T");
    scenes[1].subtitle = QStringLiteral("S");

    std::vector<qsizetype> recordEnds;
    const QByteArray golden = goldenScn(&recordEnds);
    {
        ScnWriter writer(kGoldenVideo);
        ASSERT_TRUE(writer.ok());
        // Closing with no scene still succeeds, but the header-only file it leaves is refused by
        // the reader.
        EXPECT_EQ(writer.close(), std::nullopt);
        SceneList list;
        EXPECT_FALSE(readScnFile(scnPath, list)) << "no scene: too short";
        EXPECT_TRUE(list.empty());
    }
    // Each pass writes the first stop scenes afresh: stop 2, say, must give a file ending at
    // recordEnds[1] with 2 in the count byte.
    for (int stop = 1; stop <= 3; ++stop) {
        ScnWriter writer(kGoldenVideo);
        for (int i = 0; i < stop; ++i)
            writer.writeScene(scenes[i]);
        EXPECT_EQ(writer.close(), std::nullopt);
        const QByteArray now = testsupport::readWholeFile(scnPath);
        ASSERT_EQ(now.size(), recordEnds[stop - 1]);
        EXPECT_EQ(static_cast<uint8_t>(now[kGoldenCountOffset]), stop);
        SceneList list;
        EXPECT_TRUE(readScnFile(scnPath, list)) << "after scene " << stop;
        EXPECT_EQ(list.size(), static_cast<size_t>(stop));
    }
    // After the third pass the file is the golden file byte for byte.
    EXPECT_EQ(testsupport::readWholeFile(scnPath), golden);
}

// The old file stays whole until the new one is complete.
TEST(ScnFile, WriterReplacesAnExistingFile)
{
    InTempDir temp;
    const QString scnPath = temp.path(QStringLiteral("clip01.scn"));
    // A 5000-byte file of x already sits where the writer will write.
    ASSERT_TRUE(testsupport::writeWholeFile(scnPath, QByteArray(5000, 'x')));
    ScnWriter writer(kGoldenVideo);
    writer.writeScene(Scene(0, 100));
    // Writing a scene leaves the old file untouched until close.
    EXPECT_EQ(testsupport::readWholeFile(scnPath), QByteArray(5000, 'x'));
    EXPECT_EQ(writer.close(), std::nullopt);
    SceneList list;
    EXPECT_TRUE(readScnFile(scnPath, list));
    expectScenes(list, {{0, 100, 0, "", ""}});
}

TEST(ScnFile, FirstSceneIsStoredFromFrameZero)
{
    QTemporaryDir dir;
    const QString video = dir.filePath(QStringLiteral("v.avi"));
    {
        // The writer is not closed: leaving the block destroys it, and the file is still complete.
        ScnWriter writer(video);
        // The first scene begins at 40 but is stored from 0; the second keeps its begin of 90.
        writer.writeScene(Scene(40, 90));
        writer.writeScene(Scene(90, 120));
    }
    SceneList list;
    EXPECT_TRUE(readScnFile(scnFilePath(video), list));
    expectScenes(list, {{0, 90, 0, "", ""}, {90, 120, 0, "", ""}});
}

// A scene of no frame, as a break right after a break or a stream without DV
// frames reports it, is never written; nor is one that ends before it begins.
TEST(ScnFile, ScenesOfNoFrameAreNotWritten)
{
    QTemporaryDir dir;
    const QString video = dir.filePath(QStringLiteral("v.avi"));
    {
        ScnWriter writer(video);
        // (0, 0) and (10, 10) hold no frame and (20, 15) ends before it begins, leaving three
        // scenes.
        for (const auto &[begin, end] : std::vector<std::pair<int32_t, int32_t>>{
                 {0, 0}, {0, 10}, {10, 10}, {10, 20}, {20, 15}, {20, 30}})
            writer.writeScene(Scene(begin, end));
        // Skipped scenes do not turn ok() false.
        EXPECT_TRUE(writer.ok());
    }
    SceneList list;
    EXPECT_TRUE(readScnFile(scnFilePath(video), list));
    expectScenes(list, {{0, 10, 0, "", ""}, {10, 20, 0, "", ""}, {20, 30, 0, "", ""}});

    {
        ScnWriter writer(video);
        writer.writeScene(Scene(0, 0));
    }
    // With only an empty scene, the file stops after the header, without even a count.
    EXPECT_EQ(testsupport::readWholeFile(scnFilePath(video)), ScnBytes().header(video).bytes())
        << "a video without a scene gets a file without a record";
}

TEST(ScnFile, EveryCutFileKeepsTheWholeRecordsBeforeTheCut)
{
    std::vector<qsizetype> recordEnds;
    const QByteArray golden = goldenScn(&recordEnds);
    // Only the full length reads as whole, and each prefix keeps exactly the records whose end it
    // reaches: a prefix one byte short of recordEnds[0] gives no scene.
    for (qsizetype size = 0; size <= golden.size(); ++size) {
        SceneList list;
        const bool whole = parseScnFile(spanOf(golden.left(size)), list);
        const auto complete = static_cast<size_t>(std::count_if(recordEnds.begin(), recordEnds.end(),
                                                                [&](qsizetype end) { return end <= size; }));
        EXPECT_EQ(whole, size == golden.size()) << "cut at " << size;
        EXPECT_EQ(list.size(), complete) << "cut at " << size;
    }
    // Cut inside the third record: the two scenes before it.
    SceneList list;
    EXPECT_FALSE(parseScnFile(spanOf(golden.left(recordEnds[1] + 20)), list));
    expectScenes(list, {{0, 100, 0, "", ""}, {100, 250, 7, "T", "S"}});
}

TEST(ScnFile, HeaderWithoutRecordGivesNoScene)
{
    SceneList list;
    // The stale entry shows the list is emptied even when parsing then fails for want of a count.
    list.push_back({QStringLiteral("stale"), std::make_unique<Scene>(1, 2)});
    EXPECT_FALSE(parseScnFile(ScnBytes().header(kGoldenVideo).span(), list));
    EXPECT_TRUE(list.empty());
}

TEST(ScnFile, CountOfZeroOrOneReadsTheFirstRecord)
{
    // Both counts give only the first record; the further record after it is ignored and the parse
    // is still whole.
    for (uint16_t count : {0, 1}) {
        const QByteArray bytes = ScnBytes().header(kGoldenVideo).count(count).first(kGoldenVideo, 60)
                                     .further(60, 10).bytes();
        SceneList list;
        EXPECT_TRUE(parseScnFile(spanOf(bytes), list)) << count;
        expectScenes(list, {{0, 60, 0, "", ""}});
    }
}

TEST(ScnFile, ReadsEveryStringForm)
{
    const QByteArray twelve("Holiday 2004");
    const QByteArray long300 = QByteArray(299, 'a') + 'b';
    // A byte string is a length byte and bytes, or 0xFF and a little-endian uint16 length, so FF
    // 2C 01 means 0x012C = 300. Bytes are read as UTF-8 when valid and as Windows-1252 otherwise,
    // where 0x80 is the euro sign and 0xE9 is é. The UTF-16 count is in code units, so the last
    // character's surrogate pair takes two of the five. A uint16 length of 0x0400, one past the
    // 1023 case, gives an empty title while the parse stays whole.
    const struct {
        const char *name;
        QByteArray field;
        QString title;
    } cases[] = {
        {"length byte 12", QByteArray(1, 12) + twelve, QStringLiteral("Holiday 2004")},
        {"length byte 0", QByteArray(1, 0), QString()},
        {"uint16 0", QByteArray("\xFF\x00\x00", 3), QString()},
        {"uint16 300", QByteArray("\xFF\x2C\x01", 3) + long300, QString::fromLatin1(long300)},
        {"uint16 1023", QByteArray("\xFF\xFF\x03", 3) + QByteArray(1023, 'z'), QString(1023, u'z')},
        {"UTF-16, 5 characters", ScnBytes().raw({0xFF, 0xFE, 0xFF, 5, 'A', 0, 0xE9, 0, 0xAC, 0x20, 0x3D, 0xD8, 0x00, 0xDE}).bytes(),
         QString::fromUtf8("Aé€\xF0\x9F\x98\x80")},
        {"UTF-8 bytes", QByteArray("\x05" "caf\xC3\xA9", 6), QString::fromUtf8("café")},
        {"Windows-1252 bytes", QByteArray("\x06" "\x80 caf\xE9", 7), QString::fromUtf8("€ café")},
        {"unknown uint16 form", QByteArray("\xFF\x00\x04", 3), QString()},
        {"UTF-16 length 0", QByteArray("\xFF\xFE\xFF\x00", 4), QString()},
    };
    for (const auto &c : cases) {
        SceneList list;
        EXPECT_TRUE(parseScnFile(spanOf(withTitleField(c.field)), list)) << c.name;
        ASSERT_EQ(list.size(), 1u) << c.name;
        EXPECT_EQ(list[0].scene->title, c.title) << c.name;
    }
}

TEST(ScnFile, StringLengthsPastTheEndStop)
{
    // Each field claims more bytes than remain, stops inside the FF FE FF prefix, or is missing;
    // as the only record is then cut, no scene is kept.
    const QByteArray fields[] = {
        QByteArray(1, 12) + "short",
        QByteArray("\xFF\xFF\x03", 3) + "short",
        QByteArray("\xFF\xFE\xFF\x05", 4) + "abc",
        QByteArray("\xFF\xFE\xFF", 3),
        QByteArray("\xFF\xFE", 2),
        QByteArray(),
    };
    for (const QByteArray &field : fields) {
        SceneList list;
        EXPECT_FALSE(parseScnFile(spanOf(withTitleField(field)), list)) << field.toHex().constData();
        EXPECT_TRUE(list.empty());
    }
}

TEST(ScnFile, StoredTitlesSplitIntoTwoLines)
{
    // The stored text is split at CR LF: the first line is the title, the second the subtitle, and
    // any third line is lost.
    const struct { const char *stored, *title, *subtitle; } cases[] = {
        {"Arrival\r\nat the lake\r\ndropped", "Arrival", "at the lake"},
        {"Arrival\r\n", "Arrival", ""},
        {"\r\nOnly a subtitle", "", "Only a subtitle"},
    };
    for (const auto &c : cases) {
        SceneList list;
        ASSERT_TRUE(parseScnFile(spanOf(withTitleField(ScnBytes().wide(QString::fromUtf8(c.stored)).bytes())), list));
        EXPECT_EQ(list[0].scene->title, QString::fromUtf8(c.title)) << c.stored;
        EXPECT_EQ(list[0].scene->subtitle, QString::fromUtf8(c.subtitle)) << c.stored;
    }
}

TEST(ScnFile, LongTextsAreCutToWhatTheLengthByteHolds)
{
    QTemporaryDir dir;
    // A path longer than a string field holds, in folders of short names.
    const QString deep = dir.filePath(QStringLiteral("folder-name/").repeated(25));
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString video = deep + QStringLiteral("v.avi");
    ASSERT_GT(video.size(), kMaxScnStringChars);
    const QString folderVideo = dir.filePath(QStringLiteral("v.avi"));
    Scene scene(0, 10);
    // 300 characters come back as 254.
    scene.title = QString(300, u't');
    // 200 title characters, CR LF and 52 subtitle characters fill the same 254.
    Scene both(10, 20);
    both.title = QString(200, u't');
    both.subtitle = QString(100, u's');
    Scene pair(20, 30);
    // Cutting at 254 would keep only the pair's first half, so the pair goes whole and 253 remain.
    pair.title = QString(253, u't') + QString::fromUtf8("\xF0\x9F\x98\x80");  // a surrogate pair at 254, 255
    {
        ScnWriter writer(folderVideo);
        writer.writeScene(scene);
        writer.writeScene(both);
        writer.writeScene(pair);
    }
    SceneList list;
    ASSERT_TRUE(readScnFile(scnFilePath(folderVideo), list));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].scene->title, QString(254, u't'));
    EXPECT_EQ(list[1].scene->title, QString(200, u't'));
    EXPECT_EQ(list[1].scene->subtitle, QString(52, u's'));
    EXPECT_EQ(list[2].scene->title, QString(253, u't')) << "a pair is not split";

    {
        ScnWriter writer(video);
        writer.writeScene(Scene(0, 10));
        writer.writeScene(Scene(10, 20));
        EXPECT_TRUE(writer.ok());
    }
    const QByteArray bytes = testsupport::readWholeFile(scnFilePath(video));
    ASSERT_GT(bytes.size(), 36 + 2 * kMaxScnStringChars);
    // Offset 27 follows the 14 raw header bytes, the 10 of SourceTape, and FF FE FF.
    EXPECT_EQ(static_cast<uint8_t>(bytes[27]), kMaxScnStringChars) << "the path's length byte";
    // The count follows the path's 2 × kMaxScnStringChars bytes and eight fixed bytes: 28 + 2k + 8
    // = 36 + 2k, which for the ten-character golden path is 56.
    EXPECT_EQ(static_cast<uint8_t>(bytes[36 + 2 * kMaxScnStringChars]), 2) << "the count after the cut path";
    ASSERT_TRUE(readScnFile(scnFilePath(video), list));
    EXPECT_EQ(list.size(), 2u);
}

TEST(ScnFile, RandomListsRoundTrip)
{
    // A fixed seed makes every round repeatable.
    std::mt19937 random(20040714);
    QTemporaryDir dir;
    const QString video = dir.filePath(QStringLiteral("round.avi"));
    const char16_t alphabet[] = u"abcXYZ 09éß€\u4E2D";
    auto randomText = [&](int maxLength) {
        QString text;
        const int length = std::uniform_int_distribution<int>(0, maxLength)(random);
        // std::size counts the array's closing null, hence the minus one.
        for (int i = 0; i < length; ++i)
            text.append(QChar(alphabet[random() % (std::size(alphabet) - 1)]));
        return text;
    };
    for (int round = 0; round < 200; ++round) {
        SceneList written;
        const int count = std::uniform_int_distribution<int>(1, 30)(random);
        // Starting at 0 keeps the first scene as written, since the writer stores the first scene
        // from frame 0.
        int32_t begin = 0;
        for (int i = 0; i < count; ++i) {
            // Each scene has at least one frame, so the writer skips none.
            const int32_t end = begin + std::uniform_int_distribution<int32_t>(1, 100000)(random);
            auto scene = std::make_unique<Scene>(begin, end);
            scene->number = i + 1;
            if (random() % 3 == 0)
                scene->thumbOffset = std::uniform_int_distribution<int32_t>(-5, 100000)(random);
            if (random() % 2 == 0) {
                // 120 + 2 + 120 = 242 code units stays under the 254 that long text is cut to, so
                // nothing is shortened.
                scene->title = randomText(120);
                scene->subtitle = randomText(120);
            }
            written.push_back({sceneCaption(*scene), std::move(scene)});
            // Gaps of up to 50 frames are allowed; only overlap is refused.
            begin = end + (random() % 4 == 0 ? std::uniform_int_distribution<int32_t>(0, 50)(random) : 0);
        }
        ASSERT_TRUE(saveScenes(video, written));
        SceneList read;
        ASSERT_TRUE(readScnFile(scnFilePath(video), read)) << "round " << round;
        ASSERT_EQ(read.size(), written.size()) << "round " << round;
        for (size_t i = 0; i < read.size(); ++i) {
            const Scene &w = *written[i].scene;
            const Scene &r = *read[i].scene;
            EXPECT_EQ(r.beginFrame, w.beginFrame);
            EXPECT_EQ(r.endFrame, w.endFrame);
            EXPECT_EQ(r.thumbOffset, w.thumbOffset);
            EXPECT_EQ(r.title, w.title);
            EXPECT_EQ(r.subtitle, w.subtitle);
            EXPECT_EQ(read[i].caption, written[i].caption);
        }
    }
}

TEST(ScnFile, DamagedFilesNeverCrash)
{
    const QByteArray golden = goldenScn();
    std::mt19937 random(1999);
    std::vector<QByteArray> damaged;
    // Each copy gets one to four random bytes overwritten, then is cut to a random length from 0
    // to all of it.
    for (int i = 0; i < 3000; ++i) {
        QByteArray bytes = golden;
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int f = 0; f < flips; ++f)
            bytes[random() % bytes.size()] = static_cast<char>(random());
        damaged.push_back(bytes.left(static_cast<qsizetype>(random() % (bytes.size() + 1))));
    }
    for (const QByteArray &bytes : damaged) {
        SceneList list;
        // Only a crash, more scenes than the golden file holds, or a title past 1023 units fails;
        // the parse result itself is not checked.
        parseScnFile(spanOf(bytes), list, SceneContext{true, 25, 720, 576, 2});
        EXPECT_LE(list.size(), 3u);
        for (const SceneEntry &entry : list)
            EXPECT_LE(entry.scene->title.size(), 1023);
    }
}

TEST(ScnFile, HugeCountReadsOnlyWhatIsThere)
{
    QByteArray bytes = goldenScn();
    // Byte 57 is the count's high byte, so the count becomes 65535.
    bytes[kGoldenCountOffset] = '\xFF';
    bytes[kGoldenCountOffset + 1] = '\xFF';
    SceneList list;
    // The three records that are there are kept, but the parse is not whole.
    EXPECT_FALSE(parseScnFile(spanOf(bytes), list));
    EXPECT_EQ(list.size(), 3u);
}

TEST(ScnFile, TheLargestListSharesOneBlankPicture)
{
    // 65535 scenes with a video open: every blank thumbnail of 300 x 240 is the
    // same picture, or the list would hold about 14 GB of them.
    ScnBytes b;
    // Each further record begins where the last ended, at i, for one frame, up to frame 0xFFFE.
    b.header(kGoldenVideo).count(0xFFFF).first(kGoldenVideo, 1);
    for (int32_t i = 1; i < 0xFFFF; ++i)
        b.further(i, 1);
    SceneList list;
    EXPECT_TRUE(parseScnFile(b.span(), list, SceneContext{true, 25, 720, 576, 0}));
    ASSERT_EQ(list.size(), 0xFFFFu);
    EXPECT_EQ(list.back().scene->beginFrame, 0xFFFE);
    EXPECT_EQ(list.back().scene->thumbnail.size(), QSize(300, 240));
    // Equal pixel pointers show one shared image, not 65535 copies.
    EXPECT_EQ(list.back().scene->thumbnail.constBits(), list.front().scene->thumbnail.constBits());
}

TEST(ScnFile, ReadingRefusesWhatIsNoSceneFile)
{
    QTemporaryDir dir;
    SceneList list;
    list.push_back({QStringLiteral("stale"), std::make_unique<Scene>(1, 2)});
    // A missing file, a folder and an oversized file are all refused, each leaving the list empty.
    EXPECT_FALSE(readScnFile(dir.filePath(QStringLiteral("absent.scn")), list));
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(readScnFile(dir.path(), list)) << "a folder";

    // Larger than any scene file, even though it begins like one.
    const QString big = dir.filePath(QStringLiteral("big.scn"));
    ASSERT_TRUE(testsupport::writeWholeFile(big, goldenScn()));
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Growing the golden file keeps its valid beginning, so only the size can refuse it.
        ASSERT_TRUE(file.resize(kMaxScnFileBytes + 1));
    }
    EXPECT_FALSE(readScnFile(big, list));
    EXPECT_TRUE(list.empty());
}

TEST(ScnFile, WriterStopsAtTheLargestCount)
{
    QTemporaryDir dir;
    const QString video = dir.filePath(QStringLiteral("v.avi"));
    ScnWriter writer(video);
    for (int32_t i = 0; i < 0xFFFF; ++i)
        writer.writeScene(Scene(i, i + 1));
    EXPECT_TRUE(writer.ok());
    // The 65536th scene is refused: ok() turns false, close returns the reason, and the file keeps
    // the first 65535.
    writer.writeScene(Scene(0xFFFF, 0x10000));
    EXPECT_FALSE(writer.ok()) << "the count would wrap to 0";
    const std::optional<QString> said = writer.close();
    ASSERT_TRUE(said);
    EXPECT_TRUE(said->contains(QStringLiteral("at most 65535 scenes"))) << qPrintable(*said);
    SceneList list;
    EXPECT_TRUE(readScnFile(scnFilePath(video), list));
    EXPECT_EQ(list.size(), 0xFFFFu);
}

TEST(ScnFile, WriterFailsQuietlyWhereNoFileCanBeMade)
{
    QTemporaryDir dir;
    const QString video = dir.filePath(QStringLiteral("missing/v.avi"));
    ScnWriter writer(video);
    writer.writeScene(Scene(0, 10));
    // The folder missing does not exist, so the writer fails through ok() and no scene file
    // appears.
    EXPECT_FALSE(writer.ok());
    EXPECT_FALSE(QFile::exists(scnFilePath(video)));
}

// A file that is not what the layout says is refused where it goes wrong, with why:
// fixed bytes that differ, a count the bytes cannot hold, scenes out of order. The
// scenes before the damage stay in the list.
TEST(ScnFile, DamageIsRefusedWithItsReason)
{
    const QString path = QStringLiteral("/v/clip.avi");
    // Builds a header with the given count, a first record over frames 0 to 10, then further
    // records from (begin, length) pairs.
    const auto file = [&](std::initializer_list<std::pair<int32_t, int32_t>> further, uint16_t count) {
        ScnBytes b;
        b.header(path).count(count).first(path, 10);
        for (const auto &[begin, length] : further)
            b.further(begin, length);
        return b.bytes();
    };
    QByteArray notScn = file({}, 1);
    // Byte 2 lies in the fixed header bytes.
    notScn[2] = 0x02;
    QByteArray badRecord = file({{10, 5}, {15, 5}}, 3);
    // Changes the second byte of the first further record's fixed start, so scene 2 fails and
    // scene 1 stays.
    badRecord[badRecord.indexOf(QByteArray("\x03\x80\xF0", 3)) + 1] = 0x7F;
    // The damaged file of a report: the count at its largest, then a megabyte of junk.
    QByteArray junk = file({}, 0xFFFF);
    std::mt19937 random(26);
    for (int i = 0; i < 1024 * 1024; ++i)
        junk.append(static_cast<char>(random()));
    // The 141 bytes are 60 of header and count for the eleven-character path plus 81 of the first
    // record. Scene 2 ending at 15 makes scene 3 at 12 overlap it; a length of -3 would end scene
    // 2 at 7, before 10.
    const struct {
        const char *name;
        QByteArray bytes;
        size_t scenes;
        const char *problem;
    } cases[] = {
        {"not a scene file", notScn, 0, "The file is no scene file: it does not begin as one."},
        {"damaged second record", badRecord, 1, "Scene 2 of the scene file is damaged: its record does not read as one."},
        {"huge count, no more bytes", file({}, 0xFFFF), 1, "The scene file claims 65535 scenes, where its 141 bytes hold at most 1."},
        {"huge count and junk", junk, 1, "Scene 2 of the scene file is damaged: its record does not read as one."},
        {"overlapping", file({{10, 5}, {12, 5}}, 3), 2,
         "Scene 3 of the scene file runs from frame 12 for 5 frames, where the scenes before it end at frame 15: the "
         "scenes are out of order."},
        {"backwards", file({{5, 5}}, 2), 1,
         "Scene 2 of the scene file runs from frame 5 for 5 frames, where the scenes before it end at frame 10: the "
         "scenes are out of order."},
        {"negative length", file({{10, -3}}, 2), 1,
         "Scene 2 of the scene file runs from frame 10 for -3 frames, where the scenes before it end at frame 10: the "
         "scenes are out of order."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SceneList list;
        const ScnReadResult read = parseScnFile(spanOf(c.bytes), list);
        EXPECT_FALSE(read.whole);
        EXPECT_EQ(read.problem.toStdString(), c.problem);
        EXPECT_EQ(list.size(), c.scenes);
    }

    SceneList list;
    ASSERT_TRUE(parseScnFile(spanOf(file({{10, 5}, {15, 5}}, 3)), list));
    // The last scene ends at 20, within a 20-frame video; against 14 frames, scene 2, ending at
    // 15, is named.
    EXPECT_EQ(scenesOutsideVideo(list, 20), std::nullopt);
    EXPECT_EQ(scenesOutsideVideo(list, 14),
              QStringLiteral("Scene 2 of the scene file ends at frame 15, past the end of the video, which has 14 frames."));
}
