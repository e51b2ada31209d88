/*
 * Builds video files with the project's DV writer and FFmpeg, then checks what a VideoItem reads
 * from each: codec and DV type, TV system, image and aspect, frame rate and count, durations,
 * sound, recording date and timecode, and the sort keys built from them. Other tests put these
 * items into a FileList, which sorts them, totals durations, saves the detailed list and scans
 * folders on other threads. The panel texts and copy commands are checked as well. Tests that need
 * FFmpeg, mediainfo or sample recordings call REQUIRE_TOOL or REQUIRE_SAMPLE first.
 */
#include "base/datetimeformat.h"
#include "files/item/videoitem.h"
#include "files/item/videoitem.h"
#include "files/list/detailedlist.h"
#include "files/list/filelist.h"
#include "files/item/fileinfotexts.h"
#include "files/item/itemsettings.h"
#include "formats/container/videofilenames.h"
#include "prefs/settings.h"

#include "support/rawdvfiles.h"
#include "support/testsupport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <tuple>

namespace {

// These are the datecode keys of a video whose date was not read and of a file that could not be
// read at all. The sort test expects both after every dated key and after N/A.
const QString kThorn(kDatecodeKeyNotRead);
const QString kYDiaeresis(kDatecodeKeyUnreadable);

// A DV AVI file written by morvik-mkdv; args as it takes them after --out.
QString makeDv(const QTemporaryDir &dir, const QString &name, const QStringList &args)
{
    // An empty path means the writer failed. Callers assert on that, so a failed run stops the
    // test instead of reading a missing file.
    const QString path = dir.filePath(name);
    const auto run = testsupport::run(testsupport::ourProgram(QStringLiteral("morvik-mkdv")),
                                      QStringList{QStringLiteral("--out"), path} + args);
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    return run.exitCode == 0 ? path : QString();
}

// A copy of the AVI's frames in another container shows the AVI's facts in the panel
// and sorts by the same date; its name, codec and sound codec are its own.
void expectTheFactsOf(const VideoItem &source, const VideoItem &copy)
{
    FileInfoTexts expected = fileInfoTexts(source);
    FileInfoTexts texts = fileInfoTexts(copy);
    EXPECT_EQ(texts.datecode, expected.datecode);
    EXPECT_EQ(texts.timecode, expected.timecode);
    EXPECT_EQ(texts.image, expected.image);
    EXPECT_EQ(texts.duration, expected.duration);
    EXPECT_EQ(texts.fps, expected.fps);
    EXPECT_EQ(texts.audio, expected.audio);
    // The first 14 characters of the datecode key are the yyyymmddhhnnss date. The rest comes from
    // name and path, which differ between a copy and its source.
    EXPECT_EQ(copy.datecodeSortKey.left(14), source.datecodeSortKey.left(14));
}

class AviFileTest : public ::testing::Test {
protected:
    // The fixed display format makes datecodeText predictable. TearDown puts back the default from
    // Preferences, because the format is shared beyond this test.
    void SetUp() override { setDatecodeDisplayFormat(QStringLiteral("yyyy-mm-dd hh:nn:ss")); }
    void TearDown() override { setDatecodeDisplayFormat(Preferences().formatDisplayDatecode); }
    QTemporaryDir dir;
};

struct DvCase {
    QStringList args;
    const char *codec;  // with the type
    TvSystem system;
    const char *image;
    const char *aspect;
    int height;
    double fps;
    int frameCount;
    // The label is cut from frame counts at the case's rate: 20 frames at 25 fps is 20fr, and 40
    // frames at about 29.97 fps is 1s 10fr.
    const char *duration;  // with the sound's when it differs
    const char *audio;
    const char *audioCodec;
};

TEST_F(AviFileTest, EveryKindOfDvFile)
{
    const QString recording = QStringLiteral("--recording");
    // The recording argument is date, start timecode and frame count. The height is the 720-pixel
    // width scaled by the aspect: 720 × 3/4 = 540 and 720 × 9/16 = 405. Byte rates are rate × 2
    // channels × 2 bytes, for example 48000 × 4 = 192000.
    const DvCase cases[] = {
        {{"--type", "1", recording, "2021-06-05 14:30:00,00:10:00:00,20"},
         "dvsd (type 1)", TvSystem::Pal, "720 x 576 (Pal", " 4x3)", 540, 25.0, 20, "20fr",
         "48000Hz 16 bits  stereo", "PCM 192000 bytes/s"},
        {{"--type", "1", "--system", "ntsc", "--aspect", "16:9", "--audio", "32k12", recording,
          "2021-06-05 14:30:00,00:10:00:00,40"},
         "dvsd (type 1)", TvSystem::Ntsc, "720 x 480 (NTSC", " 16x9)", 405, 30000.0 / 1001.0, 40, "1s 10fr",
         "32000Hz 12(16) bits  stereo", "PCM 128000 bytes/s"},
        {{"--type", "2", "--system", "ntsc", "--audio", "32k12", recording, "2021-06-05 14:30:00,00:10:00:00,40"},
         "dvsd (type 2)", TvSystem::Ntsc, "720 x 480 (NTSC", " 4x3)", 540, 29.97, 40, "1s 10fr",
         "32000Hz 12(16) bits  stereo", "PCM 128000 bytes/s"},
        {{"--type", "2", "--aspect", "16:9", "--audio", "none", recording, "2021-06-05 14:30:00,00:10:00:00,30"},
         "dvsd (type 2)", TvSystem::Pal, "720 x 576 (Pal", " 16x9)", 405, 25.0, 30, "1s 05fr", "N/A", ""},
    };
    int n = 0;
    for (const DvCase &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const QString path = makeDv(dir, QStringLiteral("dv%1.avi").arg(n++), c.args);
        ASSERT_FALSE(path.isEmpty());
        // The bytes are kept so the end of the loop can show that building an item writes nothing
        // to the file.
        const QByteArray before = testsupport::readWholeFile(path);
        const VideoItem item(path);
        EXPECT_TRUE(item.dvInfo);
        EXPECT_EQ(codecWithType(item), QString::fromLatin1(c.codec));
        EXPECT_EQ(item.system, c.system);
        EXPECT_EQ(item.imageText, QString::fromLatin1(c.image));
        EXPECT_EQ(item.aspectText, QString::fromLatin1(c.aspect));
        EXPECT_EQ(item.width, 720);
        EXPECT_EQ(item.height, c.height);
        EXPECT_DOUBLE_EQ(item.fps, c.fps);
        EXPECT_EQ(item.frameCount, c.frameCount);
        EXPECT_EQ(durationWithAudio(item), QString::fromLatin1(c.duration));
        EXPECT_EQ(item.audioText, QString::fromLatin1(c.audio));
        EXPECT_EQ(item.audioCodecText, QString::fromLatin1(c.audioCodec));
        EXPECT_EQ(item.datecodeText, QStringLiteral("2021-06-05 14:30:00"));
        EXPECT_EQ(item.datecode, *encodeDateTime(2021, 6, 5, 14, 30, 0));
        EXPECT_EQ(item.datecodeKey, QStringLiteral("20210605143000"));
        EXPECT_EQ(item.timecodeText, QStringLiteral("00.10.00.00"));
        // Each datecode and timecode key is the date or timecode followed by the lower-cased name
        // and path, so equal dates sort by name.
        EXPECT_EQ(item.getSortKey(sortDatecode()), "20210605143000" + (item.name + path).toLower());
        EXPECT_EQ(item.getSortKey(sortTimecode()), "00.10.00.00" + (item.name + path).toLower());
        // The duration key starts with the duration zero-padded to 12 digits, so comparing the
        // strings orders the durations by number.
        EXPECT_EQ(item.getSortKey(sortDuration()).left(12),
                  QStringLiteral("%1").arg(item.duration, 12, 10, QLatin1Char('0')));
        EXPECT_EQ(testsupport::readWholeFile(path), before);
    }
}

TEST_F(AviFileTest, UndatedUnreadableAndOtherVideosSortAfterDatedOnes)
{
    const QString later = makeDv(dir, QStringLiteral("a_later.avi"), {"--recording", "2022-01-01 00:00:00,00:00:00:00,5"});
    const QString earlier = makeDv(dir, QStringLiteral("b_earlier.avi"), {"--recording", "2020-01-01 00:00:00,00:00:00:00,5"});
    // --gap writes frames with no recording date.
    const QString undated = makeDv(dir, QStringLiteral("c_undated.avi"), {"--gap", "5"});
    ASSERT_FALSE(later.isEmpty() || earlier.isEmpty() || undated.isEmpty());

    REQUIRE_TOOL("ffmpeg");
    const QString mjpeg = dir.filePath(QStringLiteral("d_mjpeg.avi"));
    // 0.2 s at 25 fps gives the 5 frames checked further down. MJPEG gives an AVI that holds no
    // DV.
    const auto made = testsupport::run("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=64x48:rate=25",
                                                  "-t", "0.2", "-c:v", "mjpeg", mjpeg});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();

    // No AVI at all, and an AVI whose headers are cut: shown as unreadable, never patched.
    const QString text = dir.filePath(QStringLiteral("e_text.avi"));
    ASSERT_TRUE(testsupport::writeWholeFile(text, "not a video\n"));
    const QString cut = dir.filePath(QStringLiteral("f_cut.avi"));
    // The first 300 bytes of a dated AVI stand for a file whose headers stop early.
    const QByteArray cutBytes = testsupport::readWholeFile(later).left(300);
    ASSERT_TRUE(testsupport::writeWholeFile(cut, cutBytes));

    const VideoItem undatedItem(undated);
    EXPECT_EQ(undatedItem.datecodeText, QStringLiteral("N/A"));
    EXPECT_EQ(undatedItem.datecodeKey, QStringLiteral("N/A"));
    // An undated DV file gets N/A for both text and key, zero for the date, and a zero timecode.
    EXPECT_EQ(undatedItem.datecode, 0);
    EXPECT_EQ(undatedItem.timecodeText, QStringLiteral("00.00.00.00"));

    const VideoItem other(mjpeg);
    EXPECT_FALSE(other.dvInfo);
    EXPECT_EQ(other.codec, QStringLiteral("MJPG"));
    EXPECT_EQ(other.imageText, QStringLiteral("64 x 48"));
    EXPECT_EQ(other.aspectText, QString());
    // A video that is not DV gets the not-read key and "-" as its text, with no TV system and type
    // 0.
    EXPECT_EQ(other.datecodeKey, kThorn);
    EXPECT_EQ(other.datecodeText, QStringLiteral("-"));
    EXPECT_EQ(other.system, std::nullopt);
    EXPECT_EQ(other.typeNumber(), 0);
    EXPECT_EQ(other.frameCount, 5);

    for (const QString &path : {text, cut}) {
        SCOPED_TRACE(path.toStdString());
        const VideoItem unreadable(path);
        EXPECT_EQ(unreadable.codec, QString());
        EXPECT_EQ(unreadable.datecodeText, QString());
        EXPECT_EQ(unreadable.timecodeText, QString());
        EXPECT_EQ(unreadable.imageText, QStringLiteral("N/A"));
        EXPECT_EQ(unreadable.audioText, QStringLiteral("N/A"));
        EXPECT_EQ(unreadable.datecodeKey, kYDiaeresis);
        EXPECT_EQ(unreadable.fps, 0);
    }
    // The cut file must be left byte for byte as it was.
    EXPECT_EQ(testsupport::readWholeFile(cut), cutBytes);

    FileList list;
    list.setItemClass(itemClassOf<VideoItem>());
    // The files are added in the reverse of the expected order, so the sort has to move every one
    // of them.
    for (const QString &path : {text, cut, mjpeg, undated, later, earlier})
        list.findOrAdd(path);
    list.resort(sortDatecode());
    QStringList order;
    for (int row = 0; row < list.count(); ++row)
        order << list.item(row)->name;
    // Dated files come first, in date order, followed by N/A, the not-read key and the unreadable
    // key. The two unreadable files share a key, so their names decide their order.
    EXPECT_EQ(order, (QStringList{"b_earlier.avi", "a_later.avi", "c_undated.avi", "d_mjpeg.avi", "e_text.avi",
                                  "f_cut.avi"}));
}

TEST_F(AviFileTest, CompanionsPanelTextsDetailedListAndTotal)
{
    const QString path = makeDv(dir, QStringLiteral("Clip.avi"), {"--recording", "2021-06-05 14:30:00,01:02:03:04,30"});
    ASSERT_FALSE(path.isEmpty());
    // A .scn file with the same bare name is found as a companion; there is no .srt, so hasSrt
    // stays false.
    ASSERT_TRUE(testsupport::writeWholeFile(dir.filePath(QStringLiteral("Clip.scn")), "x"));

    const VideoItem item(path);
    EXPECT_TRUE(item.hasScn);
    EXPECT_FALSE(item.hasSrt);

    const FileInfoTexts texts = fileInfoTexts(item);
    EXPECT_EQ(texts.name, QStringLiteral("Clip.avi"));
    EXPECT_EQ(texts.datecode, QStringLiteral("2021-06-05 14:30:00"));
    EXPECT_EQ(texts.timecode, QStringLiteral("01.02.03.04"));
    EXPECT_EQ(texts.codec, QStringLiteral("dvsd (type 2)"));
    EXPECT_EQ(texts.image, QStringLiteral("720 x 576 (Pal 4x3)"));
    EXPECT_EQ(texts.duration, QStringLiteral("1s 05fr"));
    EXPECT_EQ(texts.fps, QStringLiteral("25"));
    EXPECT_EQ(texts.audio, QStringLiteral("48000Hz 16 bits  stereo"));
    EXPECT_TRUE(texts.scnVisible);
    EXPECT_FALSE(texts.srtVisible);
    const QString size = fileSizeText(item);
    // The size text holds a grouping comma, which is why the detailed list line quotes it.
    EXPECT_TRUE(size.contains(QLatin1Char(',')));
    const QString modified = formatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), item.modified);
    // The hint joins its three labelled fields with no separator between them.
    EXPECT_EQ(texts.hint, "File     : " + path + "Size     : " + size + "Modified : " + modified);
    // The Audio copy joins the sound text and the sound codec with a carriage return. With no
    // item, copy commands give an empty string.
    EXPECT_EQ(copyText(CopyCommand::Audio, texts, &item), "48000Hz 16 bits  stereo\rPCM 192000 bytes/s");
    EXPECT_EQ(copyText(CopyCommand::FullName, texts, &item), path);
    EXPECT_EQ(copyText(CopyCommand::ShortName, texts, &item), QStringLiteral("Clip.avi"));
    EXPECT_EQ(copyText(CopyCommand::FullName, texts, nullptr), QString());
    EXPECT_EQ(clearedFileInfoTexts().fps, QStringLiteral("---"));

    // The detailed line is comma-separated: path, date, companions, timecode, codec, image,
    // duration, fps, sound, sound codec, quoted size and modified time.
    EXPECT_EQ(detailedListLine(item), path + ",2021-06-05 14:30:00,scn,no srt,01.02.03.04,dvsd (type 2),"
                                             "720 x 576 (Pal 4x3),1s 05fr,25,48000Hz 16 bits  stereo,"
                                             "PCM 192000 bytes/s,\"" + size + "\"," + modified);

    FileList list;
    list.setItemClass(itemClassOf<VideoItem>());
    list.findOrAdd(path);
    // Other has 50 frames, which is 2 s at 25 fps. Clip has 30 frames, which is 1.2 s, so the
    // total is 3.2 s.
    list.findOrAdd(makeDv(dir, QStringLiteral("Other.avi"), {"--recording", "2021-06-05 14:30:00,01:02:03:04,50"}));
    list.selectAll(false);
    // Clip is focused: selected 1.2 s, total 1.2 s + 2 s.
    EXPECT_EQ(totalDurationText(list), QStringLiteral("Duration of selected videos  = 1s 200ms\r\n\r\n"
                                                      "Total duration of all videos listed = 3s 200ms"));
    list.setSelected(0, false);
    EXPECT_TRUE(totalDurationText(list).startsWith("Duration of selected videos  = 0milliseconds\r\n"));

    const QString detailed = dir.filePath(QStringLiteral("details.txt"));
    // The list is saved as UTF-16 little-endian after an FF FE byte order mark. It holds one line
    // per item, each ending in CR LF, so two items give exactly two line ends.
    ASSERT_TRUE(saveDetailedList(list, detailed).ok);
    const QByteArray bytes = testsupport::readWholeFile(detailed);
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    const QString written = QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2),
                                               (bytes.size() - 2) / 2);
    EXPECT_EQ(written.count(QStringLiteral("\r\n")), 2);
    EXPECT_TRUE(written.startsWith(detailedListLine(item) + "\r\n"));
    // A folder that does not exist gives ok false instead of a partial file.
    EXPECT_FALSE(saveDetailedList(list, dir.filePath(QStringLiteral("no/such/folder.txt"))).ok);
}

// Items built by two scans and by this thread at once each read their own file.
TEST_F(AviFileTest, ScansBuildItemsBesideEachOther)
{
    QStringList paths;
    for (int day = 1; day <= 4; ++day)
        paths << makeDv(dir, QStringLiteral("day%1.avi").arg(day),
                        {"--recording", QStringLiteral("2021-06-0%1 10:00:00,00:00:00:00,5").arg(day)});
    ASSERT_FALSE(paths.contains(QString()));

    FileList list;
    list.setItemClass(itemClassOf<VideoItem>());
    // openFolder and openFiles each start a scan over the same four files. The item built on this
    // thread reads its file while both scans run, and waitForScans must come before the list is
    // read.
    list.openFolder(dir.path());
    list.openFiles(paths);
    const VideoItem here(paths[2]);
    list.waitForScans();
    EXPECT_EQ(here.datecodeText, QStringLiteral("2021-06-03 10:00:00"));
    // Both scans saw the same four files, yet the list holds four items and no duplicates.
    ASSERT_EQ(list.count(), 4);
    for (int row = 0; row < list.count(); ++row) {
        const auto *item = dynamic_cast<const VideoItem *>(list.item(row).get());
        ASSERT_NE(item, nullptr);
        // Each row's date matches its file, so no item got another thread's reading.
        EXPECT_EQ(item->datecodeText, QStringLiteral("2021-06-0%1 10:00:00").arg(row + 1));
    }
}

// Raw DV files, named .dv or .dif, are taken by the folder scan beside AVIs and show the
// facts of the type 1 AVI holding the same frames, with the container named where the
// AVI's type would be. Other files are left out.
TEST_F(AviFileTest, RawDvFilesShowTheFactsOfTheirAviAndNameTheirContainer)
{
    REQUIRE_TOOL("ffmpeg");
    const QString avi = makeDv(dir, QStringLiteral("tape.avi"),
                               {"--type", "1", "--system", "ntsc", "--recording", "2019-01-02 08:00:00,00:10:00;00,12"});
    ASSERT_FALSE(avi.isEmpty());
    // The raw copies get extensions in both cases, .dv and upper-case .DIF, to check that the
    // extension test ignores case.
    for (const char *name : {"tape.dv", "TAPE2.DIF"})
        ASSERT_TRUE(testsupport::writeRawDv(testsupport::RawDvWriter::FfmpegCopy, avi, dir.filePath(QLatin1String(name))));
    // notes.txt fails the extension test, so the folder scan must leave it out.
    ASSERT_TRUE(testsupport::writeWholeFile(dir.filePath(QStringLiteral("notes.txt")), "text"));

    FileList list;
    list.setItemClass(itemClassOf<VideoItem>());
    // Only names that pass hasVideoFileExtension are taken from the folder.
    list.onOpenTestExtension = hasVideoFileExtension;
    list.openFolder(dir.path());
    list.waitForScans();
    // Three items are expected: the AVI and the two raw files.
    ASSERT_EQ(list.count(), 3);

    const VideoItem source(avi);
    const VideoItem raw(dir.filePath(QStringLiteral("tape.dv")));
    EXPECT_EQ(raw.container, ContainerKind::RawDv);
    EXPECT_EQ(codecWithType(raw), QStringLiteral("dvsd (raw DV)"));
    EXPECT_EQ(codecWithType(source), QStringLiteral("dvsd (type 1)"));
    EXPECT_EQ(fileInfoTexts(raw).codec, QStringLiteral("dvsd (raw DV)"));
    // The raw file's sound codec must match the source's, just like the facts compared in
    // expectTheFactsOf.
    EXPECT_EQ(fileInfoTexts(raw).audioCodec, fileInfoTexts(source).audioCodec);
    expectTheFactsOf(source, raw);
}

// A folder scan takes DV in QuickTime and Matroska files, by their extensions in any case,
// and their facts are those of the type 2 AVI FFmpeg copied them from, with the container
// named where the AVI's type would be.
TEST_F(AviFileTest, QuickTimeAndMatroskaFilesShowTheFactsOfTheirAviAndNameTheirContainer)
{
    REQUIRE_TOOL("ffmpeg");
    const QString avi = makeDv(dir, QStringLiteral("tape.avi"),
                               {"--type", "2", "--system", "pal", "--recording", "2019-01-02 08:00:00,00:10:00:00,12"});
    ASSERT_FALSE(avi.isEmpty());
    for (const char *name : {"tape.mov", "TAPE2.MKV"}) {
        // -c copy moves the DV frames and sound into the new container without re-encoding them,
        // so the facts must match the AVI's.
        const auto made = testsupport::run(QStringLiteral("ffmpeg"), {"-v", "error", "-i", avi, "-c", "copy", dir.filePath(QLatin1String(name))});
        ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    }

    FileList list;
    list.setItemClass(itemClassOf<VideoItem>());
    list.onOpenTestExtension = hasVideoFileExtension;
    list.openFolder(dir.path());
    list.waitForScans();
    // The AVI, the .mov and the upper-case .MKV are taken.
    ASSERT_EQ(list.count(), 3);

    const VideoItem source(avi);
    for (const auto &[name, kind, codec] : {std::tuple{"tape.mov", ContainerKind::QuickTime, "dvsd (QuickTime)"},
                                            {"TAPE2.MKV", ContainerKind::Matroska, "dvsd (Matroska)"}}) {
        SCOPED_TRACE(name);
        const VideoItem copy(dir.filePath(QLatin1String(name)));
        EXPECT_EQ(copy.container, kind);
        EXPECT_EQ(codecWithType(copy), QLatin1String(codec));
        expectTheFactsOf(source, copy);
    }
}

// The real recordings, against what mediaInfo reads in them.
TEST_F(AviFileTest, RealRecordingsReadAsMediaInfoReadsThem)
{
    REQUIRE_TOOL("mediainfo");
    for (const char *name : {"sony_ntsc_type1.avi", "sony_ntsc_type2.avi"}) {
        SCOPED_TRACE(name);
        REQUIRE_SAMPLE(path, QLatin1String(name));
        const auto run = testsupport::run(QStringLiteral("mediainfo"), {QStringLiteral("--Output=JSON"), path});
        QJsonObject general;
        QJsonObject video;
        // mediainfo's JSON lists tracks under media.track. The General track holds the recording
        // date and the Video track holds size, frames, rate and timecode.
        for (const QJsonValue &track : QJsonDocument::fromJson(run.out)["media"]["track"].toArray()) {
            if (track["@type"] == QStringLiteral("General"))
                general = track.toObject();
            if (track["@type"] == QStringLiteral("Video"))
                video = track.toObject();
        }
        ASSERT_FALSE(video.isEmpty());

        const VideoItem item(path);
        // The image text is width x height followed by an open "(NTSC"; the aspect part is kept in
        // aspectText.
        EXPECT_EQ(item.imageText, video["Width"].toString() + " x " + video["Height"].toString() + " (NTSC");
        EXPECT_EQ(item.frameCount, video["FrameCount"].toString().toInt());
        EXPECT_NEAR(item.fps, video["FrameRate"].toString().toDouble(), 0.001);
        // The expected DV type comes from the sample's file name.
        EXPECT_EQ(item.typeNumber(), QLatin1String(name).contains(QLatin1String("type1")) ? 1 : 2);
        // "2024-07-08 19:55:58.000" and "00:00:02;17".
        EXPECT_EQ(item.datecodeText + ".000", general["Recorded_Date"].toString());
        // mediainfo separates timecode fields with colons where the item uses dots. The semicolon
        // before the frames is left as it is.
        EXPECT_EQ(item.timecodeText, video["TimeCode_FirstFrame"].toString().replace(QLatin1Char(':'), QLatin1Char('.')));
        EXPECT_TRUE(item.audioText.startsWith(QStringLiteral("32000Hz 12(16) bits "))) << qPrintable(item.audioText);
    }
}

TEST(AviFileLabels, CodecTypesAndNameFont)
{
    const struct {
        std::optional<AviDvType> type;
        const char *label;
    } cases[] = {
        {AviDvType::Type1, "dvsd (type 1)"},
        {AviDvType::Type2, "dvsd (type 2)"},
        {AviDvType::Type2Interleaved, "dvsd (type 2 iavs)"},
        {std::nullopt, "dvsd"},
    };
    // The path does not exist; codec, dvInfo and dvType are set by hand so that only the label
    // logic is checked.
    VideoItem item(QStringLiteral("/no/such/file.avi"));
    item.codec = QStringLiteral("dvsd");
    for (const auto &c : cases) {
        item.dvInfo = c.type.has_value();
        item.dvType = c.type;
        EXPECT_EQ(codecWithType(item), QString::fromLatin1(c.label));
    }
    // The expected heights are negative, and the same two arguments in a different order give
    // different heights.
    EXPECT_EQ(nameFontHeight(100, 200), -13);
    EXPECT_EQ(nameFontHeight(200, 160), -11);  // 8 points at 96 dpi, not -9
    EXPECT_EQ(nameFontHeight(130, 130), -12);
}

}  // namespace
