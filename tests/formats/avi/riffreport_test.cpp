/*
 * Builds RIFF reports of AVI files and reads them back through their plain text. structureLines
 * keeps the lines that name a chunk or a list type, structureIds strips their sizes, and blocks
 * collects the field lines under a decoded header's title. Files come from the morvik-mkdv
 * generator, from RiffBuilder byte by byte, or from a real sample. Decoded values are compared
 * with what ffprobe reports. A fixed analysis time keeps the date line of the head predictable.
 */
#include "formats/avi/riffreport.h"

#include "formats/avi/avireader.h"
#include "formats/avitestsupport.h"
#include "support/avifixtures.h"
#include "support/riffbuilder.h"
#include "support/testsupport.h"

#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::fourBytes;
using testsupport::LE16;
using testsupport::LE32;
using testsupport::RiffBuilder;

namespace {

// The analysis time is fixed, so the head's date line can be checked as "analysed on 2024 ... at
// 7:05:03".
const DateTime kAnalysedAt = *encodeDateTime(2024, 3, 9, 7, 5, 3);

QStringList plainLines(const RiffReport &report)
{
    return riffReportPlainText(report).split(u'\n');
}

// The lines that name a chunk (id and size) or a list's type, as they are indented.
QStringList structureLines(const RiffReport &report)
{
    // Matches whole steps of four spaces, then a four-character id starting with a non-space, then
    // optionally two spaces and eight uppercase hex digits. "    JUNK  00000004" and "AVI " match;
    // field lines such as "Streams = 2" are longer and do not.
    static const QRegularExpression chunk(QStringLiteral("^(?: {4})*[^ ].{3}(?:  [0-9A-F]{8})?$"));
    QStringList lines;
    for (const QString &line : plainLines(report))
        if (chunk.match(line).hasMatch())
            lines << line;
    return lines;
}

// The same without the sizes.
QStringList structureIds(const RiffReport &report)
{
    // Removing the trailing size turns "        avih  00000038" into "        avih", so the
    // indentation that shows the nesting is kept.
    static const QRegularExpression size(QStringLiteral("  [0-9A-F]{8}$"));
    QStringList ids;
    for (const QString &line : structureLines(report))
        ids << QString(line).remove(size);
    return ids;
}

// For messages that say which lines differ.
std::string joined(const QStringList &lines)
{
    return lines.join(QStringLiteral(" | ")).toStdString();
}

// The field lines of each decoded block with this title, trimmed: one list per block.
QList<QStringList> blocks(const RiffReport &report, const QString &startTitle)
{
    // A line containing the title opens a new list, and the next line containing five dashes
    // closes it; the lines between are added trimmed. A title seen again opens another list, so
    // the result has one list per block in file order. Lines outside any block are dropped.
    QList<QStringList> blocks;
    bool inBlock = false;
    for (const QString &line : plainLines(report)) {
        if (line.contains(startTitle)) {
            blocks.append(QStringList());
            inBlock = true;
        } else if (inBlock && line.contains(QStringLiteral("-----"))) {
            inBlock = false;
        } else if (inBlock) {
            blocks.back() << line.trimmed();
        }
    }
    return blocks;
}

QString hex8(qint64 value)
{
    // Gives sizes as the report prints them, zero-padded to eight uppercase digits: 16 gives
    // "00000010" and 1000 gives "000003E8".
    return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

class RiffReportTest : public ::testing::Test {
protected:
    QString write(const QString &name, const QByteArray &bytes)
    {
        // The file is written under the given name, so the report's title and path lines show that
        // name. A failed write fails the test, but the path is still returned.
        const QString path = dir.filePath(name);
        EXPECT_TRUE(testsupport::writeWholeFile(path, bytes));
        return path;
    }

    // A DV AVI file of the generator; options as it takes them.
    QString makeDv(const QString &name, const QStringList &options, int frames = 6)
    {
        const QString path = dir.filePath(name);
        // The caller's options come first, then the output path and the recording line. The
        // recording line ends with the frame count, 6 unless given.
        const auto made = testsupport::run(
            testsupport::ourProgram(QStringLiteral("morvik-mkdv")),
            options + QStringList{"--out", path, "--recording", QStringLiteral("2021-06-05 14:30:00,00:10:00:00,%1").arg(frames)});
        EXPECT_EQ(made.exitCode, 0) << made.err.constData();
        return path;
    }

    // QTemporaryDir removes itself and its files when the fixture is destroyed after each test.
    QTemporaryDir dir;
};

}  // namespace

// Every chunk outside the movi lists in file order, its headers decoded; the movi list
// and idx1 with their sizes only. The decoded values are what ffprobe reads.
TEST_F(RiffReportTest, Type2FileListsItsChunksAndDecodesItsHeaders)
{
    const QString path = makeDv(QStringLiteral("type2.avi"), {"--type", "2", "--system", "pal"});
    const RiffReport report = buildRiffReport(path, kAnalysedAt);
    ASSERT_TRUE(report.error.isEmpty());
    EXPECT_FALSE(report.unexpectedEnd);
    EXPECT_FALSE(report.canceled);

    // Each nesting level adds four spaces. A list's type line sits at the list's own level, and
    // the chunks inside it sit one level deeper.
    const QStringList expectedIds = {
        "RIFF", "AVI ", "    LIST", "    hdrl", "        avih",
        "        LIST", "        strl", "            strh", "            strf", "            indx",
        "        LIST", "        strl", "            strh", "            strf", "            indx",
        "        LIST", "        odml", "            dmlh",
        "    LIST", "    INFO", "        ISFT",
        "    LIST", "    movi", "    idx1"};
    EXPECT_EQ(joined(structureIds(report)), joined(expectedIds));
    const QStringList structure = structureLines(report);
    const qint64 fileSize = QFileInfo(path).size();
    // The RIFF size leaves out the 8 bytes of its own id and size field, so it is the file size
    // minus 8.
    EXPECT_EQ(structure.value(0), QStringLiteral("RIFF  ") + hex8(fileSize - 8));
    // 0x38 is 56 bytes for the main header and for each stream header. The video strf of 0x48, 72
    // bytes, holds the bitmap header plus the DV block; the audio format is 0x12, 18 bytes.
    EXPECT_TRUE(structure.contains(QStringLiteral("        avih  00000038")));
    EXPECT_EQ(structure.count(QStringLiteral("            strh  00000038")), 2);
    EXPECT_TRUE(structure.contains(QStringLiteral("            strf  00000048"))) << "bitmap header and DV block";
    EXPECT_TRUE(structure.contains(QStringLiteral("            strf  00000012")));
    EXPECT_TRUE(structure.contains(QStringLiteral("            dmlh  000000F8")));
    EXPECT_TRUE(structure.contains(QStringLiteral("        ISFT  0000000C")));
    const QStringList lines = plainLines(report);
    EXPECT_TRUE(lines.contains(QStringLiteral("        morvik-mkdv"))) << "the whole INFO text";
    // No movi content is listed, so neither 00dc nor 01wb appears on a chunk line.
    EXPECT_TRUE(structure.filter(QRegularExpression(QStringLiteral("00dc|01wb"))).isEmpty()) << "frames are not listed";

    const QJsonArray streams = avitest::ffprobe(path)[QStringLiteral("streams")].toArray();
    ASSERT_EQ(streams.size(), 2);
    // ffprobe's first stream is taken as video and its second as audio, in the file's stream
    // order.
    const QJsonObject video = streams[0].toObject();
    const QJsonObject audio = streams[1].toObject();

    // The single main header block has 14 field lines. MicroSecPerFrame 40000 is 1,000,000 / 25
    // for PAL.
    const QList<QStringList> main = blocks(report, QStringLiteral("Start of AVI Main Header"));
    ASSERT_EQ(main.size(), 1);
    EXPECT_EQ(main[0].size(), 14);
    EXPECT_TRUE(main[0].contains(QStringLiteral("MicroSecPerFrame = 40000")));
    EXPECT_TRUE(main[0].contains(QStringLiteral("TotalFrames = ") + video[QStringLiteral("nb_read_frames")].toString()));
    EXPECT_TRUE(main[0].contains(QStringLiteral("Streams = 2")));
    EXPECT_TRUE(main[0].contains(QStringLiteral("Width = %1").arg(video[QStringLiteral("width")].toInt())));

    // The stream kind is centred with 21 spaces on each side: 21 + 7 + 21 = 49 characters.
    EXPECT_TRUE(lines.contains(QString(21, u' ') + QStringLiteral("(Video)") + QString(21, u' ')));
    EXPECT_TRUE(lines.contains(QString(21, u' ') + QStringLiteral("(Audio)") + QString(21, u' ')));
    const QList<QStringList> headers = blocks(report, QStringLiteral("Start of AVI Stream Header"));
    ASSERT_EQ(headers.size(), 2);
    EXPECT_EQ(headers[0].size(), 17);
    EXPECT_EQ(headers[0].value(0), QStringLiteral("FourccType = vids"));
    EXPECT_EQ(headers[0].value(1), QStringLiteral("FourccHandler = ") + video[QStringLiteral("codec_tag_string")].toString());
    // r_frame_rate reads as "Rate/Scale", for example "25/1". The numerator is matched with Rate
    // and the denominator with Scale.
    const QStringList rate = video[QStringLiteral("r_frame_rate")].toString().split(u'/');
    EXPECT_TRUE(headers[0].contains(QStringLiteral("Scale = ") + rate.value(1)));
    EXPECT_TRUE(headers[0].contains(QStringLiteral("Rate = ") + rate.value(0)));
    EXPECT_EQ(headers[1].value(0), QStringLiteral("FourccType = auds"));

    // The video format: the bitmap header, then the DV block inside the same titles.
    const QList<QStringList> formats = blocks(report, QStringLiteral("Start of Stream Format Header"));
    ASSERT_EQ(formats.size(), 2);
    EXPECT_TRUE(formats[0].contains(QStringLiteral("biWidth = %1").arg(video[QStringLiteral("width")].toInt())));
    EXPECT_TRUE(formats[0].contains(QStringLiteral("biHeight = %1").arg(video[QStringLiteral("height")].toInt())));
    EXPECT_TRUE(formats[0].contains(QStringLiteral("biCompression = dvsd")));
    // The DV block has its own title, so blocks returns it apart from the bitmap fields even
    // though both sit in one strf. Its fifth field is DVVAuxSrc.
    const QList<QStringList> dv = blocks(report, QStringLiteral("Start of DVInfo"));
    ASSERT_EQ(dv.size(), 1);
    EXPECT_EQ(dv[0].size(), 8);
    EXPECT_TRUE(dv[0].value(4).startsWith(QStringLiteral("DVVAuxSrc = ")));
    // formats[1] is the audio strf. Its cbSize of 0 means no extra format bytes follow.
    EXPECT_TRUE(formats[1].contains(QStringLiteral("SamplesPerSec = ") + audio[QStringLiteral("sample_rate")].toString()));
    EXPECT_TRUE(formats[1].contains(QStringLiteral("Channels = %1").arg(audio[QStringLiteral("channels")].toInt())));
    EXPECT_TRUE(formats[1].contains(QStringLiteral("cbSize = 0")));
}

TEST_F(RiffReportTest, Type1FileDecodesItsInterleavedStreamAsADvBlock)
{
    const QString path = makeDv(QStringLiteral("type1.avi"), {"--type", "1", "--system", "ntsc"});
    const RiffReport report = buildRiffReport(path, kAnalysedAt);
    const QStringList lines = plainLines(report);
    // A type 1 file has one interleaved stream, iavs, whose kind is centred in 18 + 13 + 18 = 49
    // characters. NTSC gives Scale 1001 and Rate 30000.
    EXPECT_TRUE(lines.contains(QString(18, u' ') + QStringLiteral("(Interleaved)") + QString(18, u' ')));
    const QList<QStringList> headers = blocks(report, QStringLiteral("Start of AVI Stream Header"));
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers[0].value(0), QStringLiteral("FourccType = iavs"));
    EXPECT_TRUE(headers[0].contains(QStringLiteral("Scale = 1001")));
    EXPECT_TRUE(headers[0].contains(QStringLiteral("Rate = 30000")));
    // The interleaved stream's format is decoded only as a DV block, so no Stream Format Header
    // title appears.
    EXPECT_TRUE(blocks(report, QStringLiteral("Start of Stream Format Header")).isEmpty());
    const QList<QStringList> dv = blocks(report, QStringLiteral("Start of DVInfo"));
    ASSERT_EQ(dv.size(), 1);
    EXPECT_EQ(dv[0].size(), 8);
}

// Several RIFF chunks: the AVIX ones are listed with their form, and every OpenDML
// index header is decoded, the super indexes of the header and a standard index
// met outside a movi list.
TEST_F(RiffReportTest, OpenDmlFileListsItsAvixRiffsAndIndexHeaders)
{
    // A RIFF limit of 600000 bytes with 12 frames spreads the movie over at least three RIFF
    // chunks. AviReader supplies the count the report is checked against.
    const QString path = makeDv(QStringLiteral("opendml.avi"), {"--type", "2", "--riff-limit", "600000"}, 12);
    const AviOpenResult opened = AviReader::open(path);
    ASSERT_TRUE(opened.reader) << qPrintable(opened.error);
    const int riffs = opened.reader->riffCount();
    ASSERT_GE(riffs, 3);

    const RiffReport report = buildRiffReport(path, kAnalysedAt);
    const QStringList ids = structureIds(report);
    // Only the first RIFF has form AVI; each later one is AVIX. Each RIFF holds one movi list.
    EXPECT_EQ(ids.count(QStringLiteral("RIFF")), riffs);
    EXPECT_EQ(ids.count(QStringLiteral("AVIX")), riffs - 1);
    EXPECT_EQ(ids.count(QStringLiteral("    movi")), riffs);
    EXPECT_EQ(ids.count(QStringLiteral("    idx1")), 1) << "only the first RIFF has one";
    EXPECT_FALSE(report.unexpectedEnd);

    const QList<QStringList> indexes = blocks(report, QStringLiteral("Start of an index"));
    // There is one super index per stream, and each has one entry per RIFF.
    ASSERT_EQ(indexes.size(), 2);
    for (const QStringList &index : indexes) {
        EXPECT_EQ(index.size(), 7);
        EXPECT_EQ(index.value(0), QStringLiteral("wLongsPerEntry = 0004"));
        EXPECT_EQ(index.value(2), QStringLiteral("bIndexType = 0")) << "an index of indexes";
        EXPECT_EQ(index.value(3), QStringLiteral("nEntriesInUse = ") + hex8(riffs)) << "one standard index per RIFF";
    }
    EXPECT_EQ(indexes[0].value(4), QStringLiteral("dwChunkId = 00dc"));
    EXPECT_EQ(indexes[1].value(4), QStringLiteral("dwChunkId = 01wb"));

    RiffBuilder b;
    // A standard index built by hand: wLongsPerEntry 2, sub-type 0, type 1, one entry, chunk id
    // 00dc, and a 64-bit base offset given as low word 0x1234 then high word 0x1. A reserved word
    // follows, then one entry with offset 8 and size 120000.
    QByteArray standard = LE16(2) + QByteArray(1, '\0') + QByteArray(1, '\1') + LE32(1) + fourBytes("00dc")
                        + LE32(0x1234) + LE32(0x1) + LE32(0) + LE32(8) + LE32(120000);
    // ix00 follows the closed movi list inside the AVIX, so the walk meets it outside a movi list
    // and decodes its header.
    b.riff("AVIX").list("movi").chunk("00dc", QByteArray(16, 'x')).end().chunk("ix00", standard).end();
    const RiffReport chunk = buildRiffReport(write(QStringLiteral("ix.avi"), b.bytes()), kAnalysedAt);
    const QList<QStringList> found = blocks(chunk, QStringLiteral("Start of an index"));
    ASSERT_EQ(found.size(), 1);
    // The base offset prints as 16 hex digits, high word first: 0x1 and 0x1234 give
    // 0000000100001234. The index entries themselves are not listed.
    EXPECT_EQ(found[0], (QStringList{"wLongsPerEntry = 0002", "bIndexSubType = 0", "bIndexType = 1",
                                     "nEntriesInUse = 00000001", "dwChunkId = 00dc",
                                     "qwBaseOffset = 0000000100001234", "dwReserved_3 = 00000000"}));
    // The chunk is the 24-byte header plus one 8-byte entry, 0x20 = 32 bytes, listed one level in
    // under the AVIX RIFF.
    EXPECT_TRUE(structureLines(chunk).contains(QStringLiteral("    ix00  00000020")));
}

namespace {

// name goes to SCOPED_TRACE, so a failing check shows which file it came from.
struct DamageCase {
    const char *name;
    QByteArray bytes;
    QStringList present;  // plain lines the report holds
    QStringList absent;   // texts no line holds
};

QByteArray streamHeaderOf(const char *type)
{
    return testsupport::aviStreamHeader(type, "dvsd", 1, 25, 10);
}

std::vector<DamageCase> damageCases()
{
    std::vector<DamageCase> cases;
    // Texts that mark trouble; a file that is walked to its end without fault holds none of them.
    const QStringList noTrouble = {"garbage", "Bad chunk length", "Unexpected end"};
    {
        RiffBuilder b;
        // JUNK holds three bytes and is padded to four, so abcd starts at an even offset and is
        // read as a chunk.
        b.riff("AVI ").chunk("JUNK", "abc").chunk("abcd", "xy").end();
        cases.push_back({"an odd chunk is followed by its pad byte", b.bytes(),
                         {"    JUNK  00000003", "    abcd  00000002"}, noTrouble});
    }
    {
        // The file ends just after an odd chunk, without the pad byte.
        QByteArray bytes = fourBytes("RIFF") + LE32(15) + fourBytes("AVI ") + fourBytes("JUNK") + LE32(3) + "abc";
        // The RIFF size of 15 is the 4-byte form, the 8-byte JUNK header and 3 data bytes. The
        // missing pad at the end is not reported.
        cases.push_back({"an odd chunk at the very end", bytes, {"RIFF  0000000F", "    JUNK  00000003"}, noTrouble});
    }
    {
        RiffBuilder b;
        // Ten bytes follow the RIFF chunk's declared end and are reported as 0000000A bytes of
        // garbage.
        b.riff("AVI ").chunk("JUNK", "abcd").end().raw("0123456789");
        cases.push_back({"bytes after the last RIFF chunk", b.bytes(),
                         {">>> There are 0000000A bytes of garbage at the end of the file"},
                         {"Bad chunk length", "Unexpected end"}});
    }
    {
        RiffBuilder b;
        // JUNK declares 1000 bytes, 0x3E8, where only 10 remain. The report names both lengths and
        // does not call it an unexpected end.
        b.riff("AVI ").chunkDeclaring("JUNK", 1000, QByteArray(10, 'j')).end();
        cases.push_back({"a chunk longer than the file", b.bytes(),
                         {"    >>> Bad chunk length:", "    >>> 000003E8 instead of 0000000A"},
                         {"garbage", "Unexpected end"}});
    }
    {
        // avih claims 60 bytes: more than its list holds, less than the file does.
        RiffBuilder b;
        // The list stops at avih, yet the walk goes on at the RIFF's level: JUNK shows one step
        // in, as a child of RIFF.
        b.riff("AVI ").list("hdrl").chunkDeclaring("avih", 60, QByteArray(56, '\0')).end().chunk("JUNK", "abcd").end();
        cases.push_back({"a child larger than its list ends the list, not the walk", b.bytes(),
                         {"        avih  0000003C", "    JUNK  00000004"}, noTrouble});
    }
    {
        RiffBuilder b;
        // The text holds tag characters, a newline and a closing NUL. The plain line shows the
        // newline as a space, leaves out the NUL and keeps the tags as written.
        b.riff("AVI ").list("INFO").chunk("INAM", QByteArray("a <B>bold</B>\nname\0", 19)).end().end();
        cases.push_back({"an INFO text is shown whole and as written", b.bytes(),
                         {"        a <B>bold</B> name"}, noTrouble});
    }
    {
        // Old writers end the stream header after SampleSize.
        RiffBuilder b;
        // Cut to 48 bytes, strh ends at SampleSize, so no rcFrame line appears. The strf is a
        // bitmap header alone, so no DVInfo block follows.
        b.riff("AVI ").list("strl").chunk("strh", streamHeaderOf("vids").left(48))
            .chunk("strf", testsupport::aviBitmapFormat("dvsd", 720, 576)).end().end();
        cases.push_back({"a stream header of 48 bytes", b.bytes(),
                         {"        SampleSize = 0", "        biWidth = 720", "        biCompression = dvsd"},
                         {"rcFrame", "Start of DVInfo", "garbage", "Unexpected end"}});
    }
    {
        // A RIFF declaring size 0 is listed, but the walk does not go on to the AVIX RIFF after
        // it.
        QByteArray bytes = fourBytes("RIFF") + LE32(0) + fourBytes("RIFF") + LE32(4) + fourBytes("AVIX");
        cases.push_back({"a top-level chunk of size 0 ends the walk", bytes, {"RIFF  00000000"}, {"AVIX"}});
    }
    {
        RiffBuilder b;
        // Forty nested lists are built; the outermost is renamed RIFF below so the file starts
        // with a RIFF chunk.
        for (int depth = 0; depth < 40; ++depth)
            b.list("deep");
        b.chunk("JUNK", "abcd");
        for (int depth = 0; depth < 40; ++depth)
            b.end();
        QByteArray bytes = b.bytes();
        bytes.replace(0, 4, "RIFF");
        // Each nested list is 12 bytes (id, size, type) smaller than its parent. The list shown at
        // the cap's depth therefore has the file size less 8 and less 12 per level above it, and
        // the expected size takes 16 levels. Deeper lists and the JUNK at the bottom are not
        // shown.
        cases.push_back({"lists deeper than the cap are not walked", bytes,
                         {QStringLiteral("    ").repeated(kRiffReportMaxDepth) + "LIST  " + hex8(bytes.size() - 8 - 12 * 16)},
                         {"JUNK", "Unexpected end"}});
    }
    {
        RiffBuilder b;
        b.riff("AVI ").list("many");
        // There are ten empty chunks beyond the cap, so the walk reaches the cap before the list
        // ends.
        for (int i = 0; i < kRiffReportMaxChunks + 10; ++i)
            b.chunk("JUNK", {});
        b.end().end();
        cases.push_back({"a file of tiny chunks stops at the cap", b.bytes(),
                         {QStringLiteral(">>> The file has more than %1 chunks outside its movi lists; the rest is not listed.")
                              .arg(kRiffReportMaxChunks)},
                         {"Unexpected end"}});
    }
    return cases;
}

}  // namespace

TEST_F(RiffReportTest, DamagedAndUnusualFilesAreReportedAsTheyAre)
{
    // Every case is written to the same file name, replacing the one before.
    for (const DamageCase &c : damageCases()) {
        SCOPED_TRACE(c.name);
        const RiffReport report = buildRiffReport(write(QStringLiteral("case.avi"), c.bytes), kAnalysedAt);
        ASSERT_TRUE(report.error.isEmpty());
        const QStringList lines = plainLines(report);
        for (const QString &line : c.present)
            EXPECT_TRUE(lines.contains(line)) << "missing: " << line.toStdString();
        for (const QString &text : c.absent)
            EXPECT_FALSE(riffReportPlainText(report).contains(text)) << "unexpected: " << text.toStdString();
        // For every case the fourth line from the end is the End of Header title, so the tail is
        // written whatever the damage.
        EXPECT_TRUE(lines.value(lines.size() - 4).contains(QStringLiteral(" End of Header "))) << "the report ends";
    }
}

// A file cut inside its headers ends in red with "Unexpected end"; what it holds up to
// the cut is listed, and the chunks cut short are shown so.
TEST_F(RiffReportTest, FileTruncatedInsideTheHeaderEndsWithUnexpectedEnd)
{
    const testsupport::DvAvi avi = testsupport::buildDvAvi({});
    // The file is cut 20 bytes into the data of the second stream header. The first header is
    // whole, and the RIFF chunk declares more than the file holds.
    const QString path = write(QStringLiteral("cut.avi"), avi.bytes.left(avi.streamHeaderData[1] + 20));
    const RiffReport report = buildRiffReport(path, kAnalysedAt);
    EXPECT_TRUE(report.unexpectedEnd);
    const QStringList lines = plainLines(report);
    EXPECT_TRUE(lines.contains(QStringLiteral(">>> Bad chunk length:"))) << "the RIFF chunk";
    EXPECT_EQ(blocks(report, QStringLiteral("Start of AVI Stream Header")).size(), 1) << "the second is cut";
    // report.lines holds the markup form. The Unexpected end line carries a red colour tag and
    // comes after the Start of Avi RIFF title.
    const qsizetype end = report.lines.indexOf(QRegularExpression(QStringLiteral(".*Unexpected end.*")));
    ASSERT_GE(end, 0);
    EXPECT_TRUE(report.lines[end].contains(QStringLiteral("<COLOR Red>"))) << report.lines[end].toStdString();
    EXPECT_GT(end, report.lines.indexOf(QRegularExpression(QStringLiteral(".*Start of Avi RIFF.*"))));
}

// The walk asks before each chunk; once told to stop it lists no more and the report
// still ends as a report does.
TEST_F(RiffReportTest, CanceledWalkEndsWithCanceledByUser)
{
    const QString path = makeDv(QStringLiteral("clip.avi"), {"--type", "2"});
    const RiffReport whole = buildRiffReport(path, kAnalysedAt);
    int asked = 0;
    // The callback returns false for its first four calls and true from the fifth on, so a few
    // chunks are listed before the walk stops.
    const RiffReport report = buildRiffReport(path, kAnalysedAt, [&asked] { return ++asked > 4; });
    EXPECT_TRUE(report.canceled);
    EXPECT_FALSE(whole.canceled);
    EXPECT_FALSE(report.unexpectedEnd);
    EXPECT_LT(structureLines(report).size(), structureLines(whole).size());
    EXPECT_FALSE(structureLines(report).isEmpty());
    const QStringList lines = plainLines(report);
    const qsizetype canceled = lines.indexOf(QRegularExpression(QStringLiteral("-+Canceled by user-+")));
    ASSERT_GE(canceled, 0);
    // The End of Header title comes two lines after the Canceled by user rule.
    EXPECT_TRUE(lines.value(canceled + 2).contains(QStringLiteral(" End of Header ")));
    EXPECT_FALSE(riffReportPlainText(whole).contains(QStringLiteral("Canceled by user")));
}

// The title lines centre their text in a rule of 50 characters; a text of 50 or more
// characters stands alone. Characters of the tag language in a name show as written.
TEST_F(RiffReportTest, TitlesCentreTheirTextAndLongOnesHaveNoFill)
{
    struct Case {
        QString name;
        QString title;  // the plain line
    };
    // A name whose title text, "  Header of the file " + name + "  ", has that many characters.
    const auto nameFor = [](int textLength) { return QString(textLength - 23 - 4, u'n') + QStringLiteral(".avi"); };
    const auto title = [](const QString &name, int fill) {
        return QString(fill, u'*') + QStringLiteral("  Header of the file ") + name + QStringLiteral("  ")
             + QString(fill, u'*');
    };
    // Each side's fill is (50 - text length) / 2, rounded down and never below zero. a.avi gives
    // 28 characters and 11 stars a side, x<B>y.avi gives 32 and 9, a 48-character text gives 1,
    // and a 49-character text already gives 0.
    const Case cases[] = {
        {QStringLiteral("a.avi"), title(QStringLiteral("a.avi"), 11)},
        {QStringLiteral("x<B>y.avi"), title(QStringLiteral("x<B>y.avi"), 9)},
        {nameFor(48), title(nameFor(48), 1)},
        {nameFor(49), title(nameFor(49), 0)},
        {nameFor(50), title(nameFor(50), 0)},
        {nameFor(60), title(nameFor(60), 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        RiffBuilder b;
        b.riff("AVI ").chunk("JUNK", "abcd").end();
        const RiffReport report = buildRiffReport(write(c.name, b.bytes()), kAnalysedAt);
        const QStringList lines = plainLines(report);
        EXPECT_EQ(lines.value(2), c.title);
        // The markup line opens with bold and blue tags, while the <B> inside a name stays as
        // plain characters.
        EXPECT_TRUE(report.lines.value(2).startsWith(QStringLiteral("<B><COLOR Blue>")));
    }
}

TEST_F(RiffReportTest, HeadAndTailOfTheReport)
{
    RiffBuilder b;
    b.riff("AVI ").chunk("JUNK", "abcd").end();
    const QString path = write(QStringLiteral("clip.avi"), b.bytes());
    const QStringList lines = plainLines(buildRiffReport(path, kAnalysedAt));
    // The head is a 50-dash rule, then the date line at index 4 with an unpadded hour, then the
    // version at 5. The RIFF title at 10 is 15 + 19 + 15 = 49 characters.
    ASSERT_GE(lines.size(), 20);
    EXPECT_EQ(lines[0], QString(50, u'-'));
    EXPECT_TRUE(lines[4].trimmed().startsWith(QStringLiteral("analysed on 2024"))) << lines[4].toStdString();
    EXPECT_TRUE(lines[4].trimmed().endsWith(QStringLiteral(" at 7:05:03"))) << lines[4].toStdString();
    EXPECT_EQ(lines[5].trimmed(), QStringLiteral("with Morvik 7.2.1"));
    EXPECT_EQ(lines[10], QString(15, u'-') + QStringLiteral(" Start of Avi RIFF ") + QString(15, u'-'));
    // The RIFF size 0x10 = 16 is the 4-byte form plus the 8-byte JUNK header and its 4 bytes. The
    // form line "AVI " carries no size.
    EXPECT_EQ(joined(lines.mid(12, 3)), "RIFF  00000010 | AVI  |     JUNK  00000004");
    // The tail is the End of Header title, the absolute path, one more line, and the closing
    // 50-dash rule.
    EXPECT_EQ(lines[lines.size() - 4], QString(17, u'-') + QStringLiteral(" End of Header ") + QString(17, u'-'));
    EXPECT_EQ(lines[lines.size() - 3].trimmed(), QFileInfo(path).absoluteFilePath());
    EXPECT_EQ(lines.back(), QString(50, u'-'));
}

TEST_F(RiffReportTest, UnreadableFileGivesAReasonAndNoReport)
{
    const QString missing = dir.filePath(QStringLiteral("missing.avi"));
    // A missing file and a directory both leave lines empty and give an error that names the path.
    for (const QString &path : {missing, dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        const RiffReport report = buildRiffReport(path, kAnalysedAt);
        EXPECT_TRUE(report.lines.isEmpty());
        EXPECT_TRUE(report.error.contains(path)) << report.error.toStdString();
    }
}

TEST(RiffReportSample, RealType1SampleShowsItsDvBlock)
{
    // The DV block values and the odml list are read from a real recording rather than a generated
    // file.
    REQUIRE_SAMPLE(avi, "sony_ntsc_type1.avi");
    const RiffReport report = buildRiffReport(avi, kAnalysedAt);
    EXPECT_FALSE(report.unexpectedEnd);
    const QList<QStringList> dv = blocks(report, QStringLiteral("Start of DVInfo"));
    ASSERT_EQ(dv.size(), 1);
    EXPECT_TRUE(dv[0].contains(QStringLiteral("DVVAuxSrc = FF80FFFF")));
    EXPECT_TRUE(dv[0].contains(QStringLiteral("DVVAuxCtl = FFFCC83F")));
    EXPECT_TRUE(structureIds(report).contains(QStringLiteral("        odml")));
}
