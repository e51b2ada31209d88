// What `morvik --info` prints, text and JSON, for every kind of file the generator
// makes, for files of other programs, for damaged files and for the real samples.
// FFmpeg and MediaInfo judge the facts: picture, frame rate and count, duration,
// sound, codec, system and timecode. The list's own wording and the datecode, which
// no peer writes as the list does, stay as recorded from the program, and so do the
// facts of the damaged files that the peers read otherwise.
#include "support/reportschema.h"
#include "support/testsupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>

namespace {

using testsupport::ourProgram;


// The fields of a comma-separated line, quoted fields (RFC 4180) read whole.
QStringList csvFields(const QString &line)
{
    // Reads one line character by character, switching between a quoted and an unquoted state; a
    // trailing field is always pushed after the loop, so an empty line gives one empty field and a
    // line ending in a comma gives an empty last field. For example, a,"b,""c""" gives the two
    // fields a and b,"c".
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            // Inside quotes, a doubled quote stands for one quote character; the index skips the
            // second so it does not close the field.
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                // A lone quote ends the quoted part; what follows, up to the next comma, joins the
                // same field.
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            // A quote opens quoting even in the middle of a field, and the quote itself is not
            // kept.
            quoted = true;
        } else if (c == u',') {
            // Only a comma outside quotes splits fields, so commas inside a quoted field stay in
            // its text.
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field;
    return fields;
}

// One expected file of the table, keyed by its file name inside the suite's temporary directory.
struct InfoRow {
    // A file name under the suite's directory; rows whose file is not there, apart from
    // absent.avi, are skipped by the test.
    const char *name;
    // The detailed-list fields from the datecode to the sound's codec, joined by
    // commas: the list's own wording, recorded from the program; nullptr for a file
    // --info refuses as unreadable.
    const char *text;
    // The facts of the JSON that the peers read otherwise, as the program reads them;
    // the peers judge every other fact.
    const char *ownFacts = nullptr;
};

// The rows drive both the files passed to --info and the expectations; a row's text is compared,
// after joining the ten list fields with commas, to the program's line for that file, so none of
// these texts may contain a field with a comma of its own.
const InfoRow kRows[] = {
    {"t1_pal_4x3_48k16.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 1),720 x 576 (Pal 4x3),1s 01fr,25,48000Hz 16 bits  stereo,PCM 192000 bytes/s)"},
    {"t1_pal_4x3_32k12.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 1),720 x 576 (Pal 4x3),1s 01fr,25,32000Hz 12(16) bits  stereo,PCM 128000 bytes/s)"},
    {"t1_pal_4x3_none.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 1),720 x 576 (Pal 4x3),1s 01fr,25,N/A,)"},
    {"t1_pal_16x9_48k16.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 1),720 x 576 (Pal 16x9),1s 01fr,25,48000Hz 16 bits  stereo,PCM 192000 bytes/s)"},
    {"t1_pal_16x9_32k12.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 1),720 x 576 (Pal 16x9),1s 01fr,25,32000Hz 12(16) bits  stereo,PCM 128000 bytes/s)"},
    {"t1_pal_16x9_none.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 1),720 x 576 (Pal 16x9),1s 01fr,25,N/A,)"},
    {"t1_ntsc_4x3_48k16.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 1),720 x 480 (NTSC 4x3),25fr,29.97002997003,48000Hz 16 bits  stereo,PCM 192000 bytes/s)"},
    {"t1_ntsc_4x3_32k12.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 1),720 x 480 (NTSC 4x3),25fr,29.97002997003,32000Hz 12(16) bits  stereo,PCM 128000 bytes/s)"},
    {"t1_ntsc_4x3_none.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 1),720 x 480 (NTSC 4x3),25fr,29.97002997003,N/A,)"},
    {"t1_ntsc_16x9_48k16.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 1),720 x 480 (NTSC 16x9),25fr,29.97002997003,48000Hz 16 bits  stereo,PCM 192000 bytes/s)"},
    {"t1_ntsc_16x9_32k12.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 1),720 x 480 (NTSC 16x9),25fr,29.97002997003,32000Hz 12(16) bits  stereo,PCM 128000 bytes/s)"},
    {"t1_ntsc_16x9_none.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 1),720 x 480 (NTSC 16x9),25fr,29.97002997003,N/A,)"},
    {"t2_pal_4x3_48k16.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2),720 x 576 (Pal 4x3),1s 01fr,25,48000Hz 16 bits  stereo,PCM 192000 bytes/s)"},
    {"t2_pal_4x3_32k12.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2),720 x 576 (Pal 4x3),1s 01fr,25,32000Hz 12(16) bits  stereo,PCM 128000 bytes/s)"},
    {"t2_pal_4x3_none.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2),720 x 576 (Pal 4x3),1s 01fr,25,N/A,)"},
    {"t2_pal_16x9_48k16.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2),720 x 576 (Pal 16x9),1s 01fr,25,48000Hz 16 bits  stereo,PCM 192000 bytes/s)"},
    {"t2_pal_16x9_32k12.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2),720 x 576 (Pal 16x9),1s 01fr,25,32000Hz 12(16) bits  stereo,PCM 128000 bytes/s)"},
    {"t2_pal_16x9_none.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2),720 x 576 (Pal 16x9),1s 01fr,25,N/A,)"},
    {"t2_ntsc_4x3_48k16.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2),720 x 480 (NTSC 4x3),25fr,29.97,48000Hz 16 bits  stereo,PCM 192000 bytes/s)"},
    {"t2_ntsc_4x3_32k12.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2),720 x 480 (NTSC 4x3),25fr,29.97,32000Hz 12(16) bits  stereo,PCM 128000 bytes/s)"},
    {"t2_ntsc_4x3_none.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2),720 x 480 (NTSC 4x3),25fr,29.97,N/A,)"},
    {"t2_ntsc_16x9_48k16.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2),720 x 480 (NTSC 16x9),25fr,29.97,48000Hz 16 bits  stereo,PCM 192000 bytes/s)"},
    {"t2_ntsc_16x9_32k12.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2),720 x 480 (NTSC 16x9),25fr,29.97,32000Hz 12(16) bits  stereo,PCM 128000 bytes/s)"},
    {"t2_ntsc_16x9_none.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2),720 x 480 (NTSC 16x9),25fr,29.97,N/A,)"},
    {"t2iavs_pal_4x3_48k16.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2 iavs),720 x 576 (Pal 4x3),1s 01fr,25,48000Hz 16 bits  stereo,PCM 192000 bytes/s)"},
    {"t2iavs_pal_4x3_32k12.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2 iavs),720 x 576 (Pal 4x3),1s 01fr,25,32000Hz 12(16) bits  stereo,PCM 128000 bytes/s)"},
    {"t2iavs_pal_4x3_none.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 1),720 x 576 (Pal 4x3),1s 01fr,25,N/A,)"},
    {"t2iavs_pal_16x9_48k16.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2 iavs),720 x 576 (Pal 16x9),1s 01fr,25,48000Hz 16 bits  stereo,PCM 192000 bytes/s)"},
    {"t2iavs_pal_16x9_32k12.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2 iavs),720 x 576 (Pal 16x9),1s 01fr,25,32000Hz 12(16) bits  stereo,PCM 128000 bytes/s)"},
    {"t2iavs_pal_16x9_none.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 1),720 x 576 (Pal 16x9),1s 01fr,25,N/A,)"},
    {"t2iavs_ntsc_4x3_48k16.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2 iavs),720 x 480 (NTSC 4x3),25fr,29.97002997003,48000Hz 16 bits  stereo,PCM 192000 bytes/s)"},
    {"t2iavs_ntsc_4x3_32k12.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2 iavs),720 x 480 (NTSC 4x3),25fr,29.97002997003,32000Hz 12(16) bits  stereo,PCM 128000 bytes/s)"},
    {"t2iavs_ntsc_4x3_none.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 1),720 x 480 (NTSC 4x3),25fr,29.97002997003,N/A,)"},
    {"t2iavs_ntsc_16x9_48k16.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2 iavs),720 x 480 (NTSC 16x9),25fr,29.97002997003,48000Hz 16 bits  stereo,PCM 192000 bytes/s)"},
    {"t2iavs_ntsc_16x9_32k12.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2 iavs),720 x 480 (NTSC 16x9),25fr,29.97002997003,32000Hz 12(16) bits  stereo,PCM 128000 bytes/s)"},
    {"t2iavs_ntsc_16x9_none.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 1),720 x 480 (NTSC 16x9),25fr,29.97002997003,N/A,)"},
    {"gap_first.avi", R"(N/A,no scn,no srt,00.00.00.00,dvsd (type 2),720 x 576 (Pal 4x3),1s 06fr,25,48000Hz 16 bits  stereo,PCM 192000 bytes/s)"},
    {"two_recordings.avi", R"(31 Dec 2019 23:59:59,no scn,no srt,00.00.00.00,dvsd (type 1),720 x 576 (Pal 4x3),1s 15fr,25,48000Hz 16 bits  stereo,PCM 192000 bytes/s)"},
    {"odml_t1.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 1),720 x 576 (Pal 4x3),1s 01fr,25,48000Hz 16 bits  stereo,PCM 192000 bytes/s)"},
    {"cut_t2_half.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2),720 x 576 (Pal 4x3),13fr (12fr),25,48000Hz 16 bits  stereo,PCM 192000 bytes/s)"},
    // Cut in half: the duration is that of the frames there, FFmpeg gives the header's.
    {"cut_t1_half.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 1),720 x 576 (Pal 4x3),12fr,25,48000Hz 16 bits  stereo,PCM 192000 bytes/s)", R"({"duration_seconds":0.48})"},
    {"headers_cut.avi", nullptr},
    // Headers without frames: the peers give no frame count, aspect or duration.
    {"no_frames.avi", R"(N/A,no scn,no srt,N/A,dvsd (type 2),720 x 576 (Pal 4x3),0fr,25,48000Hz 16 bits  stereo,PCM 192000 bytes/s)", R"({"aspect":"4:3","duration_seconds":0,"frames":0})"},
    // Cut inside its first frame: nothing of it plays, where the peers read the part
    // that is there.
    {"cut_in_first_frame.avi", R"(N/A,no scn,no srt,N/A,dvsd (type 2),720 x 576 (Pal 4x3),0fr,25,48000Hz 16 bits  stereo,PCM 192000 bytes/s)", R"({"aspect":"4:3","duration_seconds":0,"frames":0,"timecode":null})"},
    {"unsized_riff.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2),720 x 576 (Pal 4x3),1s 01fr,25,48000Hz 16 bits  stereo,PCM 192000 bytes/s)"},
    // The first frame is blank: the index counts it, FFmpeg cannot decode it, and the
    // timecode of the first frame is none where MediaInfo gives the second's.
    {"blank_first_frame.avi", R"(N/A,no scn,no srt,N/A,dvsd (type 2),720 x 576 (Pal 4x3),1s 01fr,25,48000Hz 16 bits  stereo,PCM 192000 bytes/s)", R"({"frames":26,"timecode":null})"},
    {"text.avi", nullptr},
    {"empty.avi", nullptr},
    {"wave.avi", nullptr},
    {"absent.avi", nullptr},
    {"ff_mjpeg.avi", R"(-,no scn,no srt,-,MJPG,64 x 48,5fr,25,N/A,)"},
    {"ff_mjpeg_pcm.avi", R"(-,no scn,no srt,-,MJPG,64 x 48,5fr,25,44100Hz 16 bits  mono,PCM 88200 bytes/s)"},
    // Sound alone: no frames, and the duration of the stream without the container's padding.
    {"ff_sound_only.avi", R"(-,no scn,no srt,-,,N/A, (500milliseconds),,44100Hz 16 bits  mono,PCM 88200 bytes/s)", R"({"duration_seconds":0.5,"frames":0})"},
    // The DV frames say 4:3; the peers give the shape of the stored picture, 5:4.
    {"ff_dv_pal.avi", R"(N/A,no scn,no srt,N/A,dvsd (type 2),720 x 576 (Pal 4x3),10fr,25,48000Hz 16 bits  mono,PCM 96000 bytes/s)", R"({"aspect":"4:3"})"},
    {"ff_copy_pal_16x9.avi", R"(1 Jan 1970 00:00:00,no scn,no srt,00.00.00.00,dvsd (type 2),720 x 576 (Pal 16x9),2fr,25,N/A,)"},
    {"sample_sony_ntsc_type1.avi", R"(8 Jul 2024 19:55:58,no scn,no srt,00.00.02;17,dvsd (type 1),720 x 480 (NTSC 4x3),4fr,29.97002997003,32000Hz 12(16) bits  stereo,PCM 128000 bytes/s)"},
    {"sample_sony_ntsc_type2.avi", R"(8 Jul 2024 19:55:58,no scn,no srt,00.00.02;17,dvsd (type 2),720 x 480 (NTSC 4x3),4fr (5fr),29.97,32000Hz 12(16) bits  stereo,PCM 128000 bytes/s)"},
    // Raw DV: the facts of the same frames in AVI, with the container named; the camera's file
    // holds five frames, where dvgrab's AVIs kept four, and five NTSC frames print as 4fr, as
    // in AVI. A file of less than a frame is none.
    {"sample_sony_ntsc_32k12_4ch.dv", R"(8 Jul 2024 19:55:58,no scn,no srt,00.00.02;17,dvsd (raw DV),720 x 480 (NTSC 4x3),4fr,29.97002997003,32000Hz 12(16) bits  stereo,PCM 128000 bytes/s)"},
    {"sample_pal_16x9_header_only.dv", nullptr},
    {"sample_ffmpeg_pal_16x9_2frames.dv", R"(1 Jan 1970 00:00:00,no scn,no srt,00.00.00.00,dvsd (raw DV),720 x 576 (Pal 16x9),2fr,25,N/A,)"},
};

// True for a JSON null and for a key the object lacks, since reading a missing key of a const
// QJsonObject yields an undefined value.
bool absent(const QJsonValue &value)
{
    return value.isNull() || value.isUndefined();
}

// What the peers read of a file: FFmpeg its first video and sound streams and the
// container's duration, MediaInfo what the video says of its codec, system and
// first timecode, with a drop-frame timecode's ";" (empty where it says nothing).
struct PeerFacts {
    // The first video stream ffprobe lists, empty when the file has none or ffprobe printed
    // nothing readable.
    QJsonObject video;
    // The first audio stream, empty likewise; its emptiness decides whether the program's sound
    // fields must be absent.
    QJsonObject sound;
    // The container's duration as ffprobe writes it, a decimal string; empty gives 0 when
    // converted.
    QString duration;
    // Empty when MediaInfo names no codec, in which case the codec is not compared.
    QString codec;
    QString system;
    QString timecode;
};

// Runs ffprobe, counting the frames it can decode, and MediaInfo once each on the file and gathers
// their answers; a tool that fails or prints nothing leaves the matching fields empty rather than
// failing here.
PeerFacts peerFacts(const QString &file)
{
    PeerFacts facts;
    const auto probed = testsupport::run(
        QStringLiteral("ffprobe"),
        {"-v", "error", "-count_frames", "-show_entries",
         "stream=codec_type,width,height,r_frame_rate,nb_read_frames,display_aspect_ratio,sample_rate,channels"
         ":format=duration",
         "-of", "json", file});
    // An unparsable or empty output becomes an empty object, so every lookup below gives empty
    // values.
    const QJsonObject all = QJsonDocument::fromJson(probed.out).object();
    // Only the first stream of each kind is kept: the isEmpty checks stop a later video or audio
    // stream from replacing it.
    for (const QJsonValue &stream : all[QStringLiteral("streams")].toArray()) {
        const QString type = stream[QStringLiteral("codec_type")].toString();
        if (type == QStringLiteral("video") && facts.video.isEmpty())
            facts.video = stream.toObject();
        else if (type == QStringLiteral("audio") && facts.sound.isEmpty())
            facts.sound = stream.toObject();
    }
    // ffprobe's JSON holds the duration as a string, so it is read as text and converted only when
    // compared.
    facts.duration = all[QStringLiteral("format")][QStringLiteral("duration")].toString();
    // MediaInfo prints the three video fields joined by '|' on one line; an empty answer splits
    // into a single empty string.
    const QStringList video =
        QString::fromUtf8(testsupport::run(QStringLiteral("mediainfo"),
                                           {"--Inform=Video;%CodecID%|%Standard%|%TimeCode_FirstFrame%", file})
                              .out)
            .trimmed()
            .split(u'|');
    // value() returns an empty string for a missing index, so a short answer leaves the later
    // facts empty instead of going out of range.
    facts.codec = video.value(0);
    facts.system = video.value(1);
    facts.timecode = video.value(2);
    return facts;
}

// The facts of --info's JSON against the peers, but for those the row records as its own.
void expectThePeersFacts(const QJsonObject &info, const QJsonObject &own, const PeerFacts &peers)
{
    // Facts the row records as the program's own must match the JSON exactly, as JSON values, so a
    // recorded null also demands a null or missing key.
    for (auto it = own.begin(); it != own.end(); ++it)
        EXPECT_EQ(info[it.key()], it.value()) << qPrintable(it.key()) << " as recorded";
    // A key is judged by the peers only when the row does not record it.
    const auto judged = [&](const char *key) { return !own.contains(QLatin1String(key)); };
    // Without a video stream the program must give no width or frame rate; toInt of a missing
    // value is 0, so width and height must also read as zero.
    if (peers.video.isEmpty()) {
        EXPECT_TRUE(absent(info[QStringLiteral("width")]));
        EXPECT_TRUE(absent(info[QStringLiteral("frame_rate")]));
        EXPECT_EQ(info[QStringLiteral("width")].toInt(), 0);
        EXPECT_EQ(info[QStringLiteral("height")].toInt(), 0);
    } else {
        // Kept for the display height check below, which derives it from the stored width.
        const int width = peers.video[QStringLiteral("width")].toInt();
        EXPECT_EQ(info[QStringLiteral("width")].toInt(), width);
        EXPECT_EQ(info[QStringLiteral("height")].toInt(), peers.video[QStringLiteral("height")].toInt());
        // ffprobe gives r_frame_rate as a fraction string, so the program's frame_rate must be
        // written in the same text form.
        EXPECT_EQ(info[QStringLiteral("frame_rate")].toString(), peers.video[QStringLiteral("r_frame_rate")].toString());
        if (judged("frames")) {
            // ffprobe writes nb_read_frames as a string, so the program's count is turned to text
            // before comparing.
            EXPECT_EQ(QString::number(info[QStringLiteral("frames")].toInt()),
                      peers.video[QStringLiteral("nb_read_frames")].toString());
        }
        // The list shows the picture as it is displayed: DV's by its aspect, the others as stored.
        const QString aspect = info[QStringLiteral("aspect")].toString();
        // With no aspect, the picture is shown as stored: display height equals stored height.
        if (absent(info[QStringLiteral("aspect")])) {
            EXPECT_EQ(info[QStringLiteral("display_height")].toInt(), info[QStringLiteral("height")].toInt());
        } else {
            // Rows such as ff_dv_pal.avi record "4:3" because the peers report the stored shape
            // there instead.
            if (judged("aspect")) {
                EXPECT_EQ(aspect, peers.video[QStringLiteral("display_aspect_ratio")].toString());
            }
            // Display height is width times the aspect's second number over its first, in integer
            // division: 720 at "4:3" gives 720 * 3 / 4 = 540, and at "16:9" gives 720 * 9 / 16 =
            // 405.
            EXPECT_EQ(info[QStringLiteral("display_height")].toInt(),
                      width * aspect.section(u':', 1, 1).toInt() / aspect.section(u':', 0, 0).toInt());
        }
        // An absent aspect reads as an empty string, so wide must then be false.
        EXPECT_EQ(info[QStringLiteral("wide")].toBool(), aspect == QStringLiteral("16:9"));
    }
    if (judged("duration_seconds")) {
        // Allows half a millisecond, enough for rounding of the printed decimals on either side.
        EXPECT_NEAR(info[QStringLiteral("duration_seconds")].toDouble(), peers.duration.toDouble(), 0.0005);
    }
    // Without an audio stream in ffprobe's view, the program must report no AVI sound rate or
    // channel count.
    if (peers.sound.isEmpty()) {
        EXPECT_TRUE(absent(info[QStringLiteral("avi_audio_rate")]));
        EXPECT_TRUE(absent(info[QStringLiteral("avi_audio_channels")]));
    } else {
        // ffprobe's sample_rate is a string, so the program's integer rate is compared as text.
        EXPECT_EQ(QString::number(info[QStringLiteral("avi_audio_rate")].toInt()),
                  peers.sound[QStringLiteral("sample_rate")].toString());
        EXPECT_EQ(info[QStringLiteral("avi_audio_channels")].toInt(), peers.sound[QStringLiteral("channels")].toInt());
    }
    if (!peers.codec.isEmpty()) {
        EXPECT_EQ(info[QStringLiteral("codec")].toString(), peers.codec);
    }
    // Compared even when MediaInfo names no system: then the program must give an empty or missing
    // tv_system.
    EXPECT_EQ(info[QStringLiteral("tv_system")].toString(), peers.system);
    // MediaInfo's first-frame timecode keeps a drop-frame ';', and the program's must match it as
    // written.
    if (judged("timecode")) {
        EXPECT_EQ(info[QStringLiteral("timecode")].toString(), peers.timecode);
    }
}

// The JSON's texts are the line's, and the line's numbers are the JSON's facts.
void expectTheLinesTexts(const QJsonObject &info, const QStringList &fields)
{
    // fields are the ten list columns after the path; this ASSERT ends only this helper, not the
    // test.
    ASSERT_EQ(fields.size(), 10);
    // The list's two spellings of "nothing": the rows show N/A for DV files lacking a value and
    // "-" for files of other programs.
    const QString none[] = {QStringLiteral("N/A"), QStringLiteral("-")};
    EXPECT_EQ(info[QStringLiteral("datecode_text")].toString(), fields[0]);
    const QJsonValue datecode = info[QStringLiteral("datecode")];
    if (absent(datecode)) {
        EXPECT_TRUE(std::find(std::begin(none), std::end(none), fields[0]) != std::end(none)) << qPrintable(fields[0]);
    } else {
        // The ISO datecode, formatted in the C locale so month names do not depend on the machine:
        // "2021-06-05T14:30:00" gives "5 Jun 2021 14:30:00".
        EXPECT_EQ(QLocale::c().toString(QDateTime::fromString(datecode.toString(), Qt::ISODate),
                                        QStringLiteral("d MMM yyyy hh:mm:ss")),
                  fields[0]);
    }
    // Any text other than "no scn" counts as having a scene file; srt is read the same way.
    EXPECT_EQ(info[QStringLiteral("has_scn")].toBool(), fields[1] != QStringLiteral("no scn"));
    EXPECT_EQ(info[QStringLiteral("has_srt")].toBool(), fields[2] != QStringLiteral("no srt"));
    const QJsonValue timecode = info[QStringLiteral("timecode")];
    if (absent(timecode)) {
        EXPECT_TRUE(std::find(std::begin(none), std::end(none), fields[3]) != std::end(none)) << qPrintable(fields[3]);
    } else {
        // The list writes the timecode with dots where the JSON has colons, leaving a drop-frame
        // ';' alone: "00:00:02;17" becomes "00.00.02;17".
        EXPECT_EQ(QString(timecode.toString()).replace(u':', u'.'), fields[3]);
    }
    const QString codec = info[QStringLiteral("codec")].toString();
    // The codec column may add to the codec name, as in "dvsd (type 1)", so only its start is
    // checked.
    if (codec.isEmpty())
        EXPECT_TRUE(fields[4].isEmpty()) << qPrintable(fields[4]);
    else
        EXPECT_TRUE(fields[4].startsWith(codec)) << qPrintable(fields[4]);
    const QJsonValue dvType = info[QStringLiteral("dv_type")];
    // "(type 2" has no closing parenthesis so it matches both "(type 2)" and "(type 2 iavs)"; a
    // "(raw DV)" file matches neither, so its dv_type must be neither 1 nor 2.
    EXPECT_EQ(fields[4].contains(QStringLiteral("(type 1)")), dvType.toInt() == 1);
    EXPECT_EQ(fields[4].contains(QStringLiteral("(type 2")), dvType.toInt() == 2);
    // Only the start is checked, since the column goes on with the system and aspect, as in "720 x
    // 576 (Pal 4x3)".
    if (!absent(info[QStringLiteral("width")])) {
        EXPECT_TRUE(fields[5].startsWith(QStringLiteral("%1 x %2").arg(info[QStringLiteral("width")].toInt())
                                             .arg(info[QStringLiteral("height")].toInt())))
            << qPrintable(fields[5]);
    }
    // The duration column may add a second count in brackets, as in "13fr (12fr)", after the
    // JSON's duration text.
    EXPECT_TRUE(fields[6].startsWith(info[QStringLiteral("duration_text")].toString())) << qPrintable(fields[6]);
    // The list rounds the rate of a type 2 file's header to 1/100.
    EXPECT_NEAR(fields[7].toDouble(), info[QStringLiteral("frame_rate_value")].toDouble(), 0.005);
    // The audio text must match the whole column, including its doubled space before the channel
    // word.
    EXPECT_EQ(info[QStringLiteral("audio_text")].toString(), fields[8]);
    if (!absent(info[QStringLiteral("avi_audio_rate")])) {
        // The column begins with the stream's rate and "Hz", as in "48000Hz 16 bits  stereo".
        EXPECT_TRUE(fields[8].startsWith(QString::number(info[QStringLiteral("avi_audio_rate")].toInt()) + QStringLiteral("Hz")))
            << qPrintable(fields[8]);
    }
}

// All files of the table are made once per suite and shared by its tests through the static
// members below.
class InfoTable : public ::testing::Test {
protected:
    // Runs once before the suite's tests and fills dir_ with every file the rows name, and
    // missing_ with absent samples.
    static void SetUpTestSuite();
    // Destroying the QTemporaryDir removes it with every file and link made in it.
    static void TearDownTestSuite() { dir_.reset(); }
    // Works only between set-up and tear-down, while dir_ is set.
    static QString path(const char *name) { return dir_->filePath(QString::fromLatin1(name)); }
    static inline std::unique_ptr<QTemporaryDir> dir_;
    // Names as passed to samplePath, without the "sample_" prefix the links get.
    static inline QStringList missing_;  // real samples that are not there
};

// A failed run records a test failure but does not stop set-up; the return value tells whether the
// file was made.
bool mkdv(const QString &name, const QStringList &args)
{
    const auto made = testsupport::run(ourProgram(QStringLiteral("morvik-mkdv")), QStringList{"--out", name} + args);
    EXPECT_EQ(made.exitCode, 0) << made.err.constData();
    return made.exitCode == 0;
}

// -y lets ffmpeg overwrite an existing output and -v error keeps its output to errors; a failure
// is recorded but set-up goes on.
bool ffmpeg(const QStringList &args)
{
    const auto made = testsupport::run(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-y"} + args);
    EXPECT_EQ(made.exitCode, 0) << made.err.constData();
    return made.exitCode == 0;
}

void InfoTable::SetUpTestSuite()
{
    // A fresh directory per suite run, so files left by an earlier run never count.
    dir_ = std::make_unique<QTemporaryDir>();
    // Takes a QString, unlike the static path helper, which takes a C string.
    const auto path = [](const QString &name) { return dir_->filePath(name); };
    // The recording's date, its starting timecode and its frame count, 26 frames, which PAL lists
    // as "1s 01fr" at 25 frames per second.
    const QString recording = QStringLiteral("2021-06-05 14:30:00,00:10:00:00,26");
    // Three types, two systems, two aspects and three sound kinds make 36 files, named like
    // t2iavs_ntsc_16x9_none.avi, with the aspect's ':' turned into 'x'.
    for (const char *type : {"1", "2", "2iavs"})
        for (const char *system : {"pal", "ntsc"})
            for (const char *aspect : {"4:3", "16:9"})
                for (const char *audio : {"48k16", "32k12", "none"})
                    mkdv(path(QStringLiteral("t%1_%2_%3_%4.avi")
                                  .arg(QLatin1String(type), QLatin1String(system),
                                       QString::fromLatin1(aspect).replace(u':', u'x'), QLatin1String(audio))),
                         {"--type", type, "--system", system, "--aspect", aspect, "--audio", audio, "--recording",
                          recording});
    mkdv(path("gap_first.avi"), {"--gap", "5", "--recording", recording});
    // Two recordings of 20 frames each, the second's timecode starting where the first's ends.
    mkdv(path("two_recordings.avi"),
         {"--type", "1", "--recording", "2019-12-31 23:59:59,00:00:00:00,20", "--recording",
          "2020-01-01 10:00:00,00:00:00:20,20"});
    mkdv(path("odml_t1.avi"), {"--type", "1", "--riff-limit", "1048576", "--recording", recording});

    // Damaged copies of a type 1 and a type 2 file.
    const QByteArray type2 = testsupport::readWholeFile(path("t2_pal_4x3_48k16.avi"));
    const QByteArray type1 = testsupport::readWholeFile(path("t1_pal_4x3_48k16.avi"));
    // The cuts below are measured from the first "movi" in the type 2 file.
    const qsizetype movi = type2.indexOf("movi");
    EXPECT_GT(movi, 0);
    testsupport::writeWholeFile(path("cut_t2_half.avi"), type2.left(type2.size() / 2));
    testsupport::writeWholeFile(path("cut_t1_half.avi"), type1.left(type1.size() / 2));
    // Keeps only the first 300 bytes, which the program must refuse as unreadable.
    testsupport::writeWholeFile(path("headers_cut.avi"), type2.left(300));
    // Ends right after the "movi" list type, so the headers are whole but no frame follows.
    testsupport::writeWholeFile(path("no_frames.avi"), type2.left(movi + 4));
    // Skips "movi" and the 8-byte header of the first chunk, then keeps 1000 bytes of its data, so
    // the first frame is cut inside.
    testsupport::writeWholeFile(path("cut_in_first_frame.avi"), type2.left(movi + 4 + 8 + 1000));
    QByteArray unsized = type2;
    // Bytes 4 to 7 of a RIFF file hold its size; zeroing them leaves the rest intact.
    unsized.replace(4, 4, QByteArray(4, '\0'));
    testsupport::writeWholeFile(path("unsized_riff.avi"), unsized);
    QByteArray blank = type2;
    // Overwrites 144000 bytes from the first chunk's data with 0xFF, which the row's comment calls
    // a blank first frame.
    blank.replace(movi + 4 + 8, 144000, QByteArray(144000, '\xFF'));
    testsupport::writeWholeFile(path("blank_first_frame.avi"), blank);
    testsupport::writeWholeFile(path("text.avi"), "not a video\n");
    testsupport::writeWholeFile(path("empty.avi"), QByteArray());
    // A well-formed RIFF header of form WAVE with no content, which --info must refuse.
    testsupport::writeWholeFile(path("wave.avi"), QByteArray("RIFF\x04\0\0\0WAVE", 12));

    {
        // Synthetic sources from ffmpeg's lavfi, so these files need no samples.
        const QStringList picture = {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25"};
        const QStringList sound = {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100"};
        ffmpeg(picture + QStringList{"-t", "0.2", "-c:v", "mjpeg", path("ff_mjpeg.avi")});
        ffmpeg(picture + sound + QStringList{"-t", "0.2", "-c:v", "mjpeg", "-c:a", "pcm_s16le", path("ff_mjpeg_pcm.avi")});
        // Half a second of sound with no picture, the row's 500 milliseconds.
        ffmpeg(sound + QStringList{"-t", "0.5", "-c:a", "pcm_s16le", path("ff_sound_only.avi")});
        // PAL DV made by ffmpeg: 0.4 s at 25 frames per second gives the row's 10 frames.
        ffmpeg({"-f", "lavfi", "-i", "testsrc=size=720x576:rate=25", "-f", "lavfi", "-i",
                "sine=frequency=440:sample_rate=48000", "-t", "0.4", "-c:v", "dvvideo", "-pix_fmt", "yuv420p",
                "-c:a", "pcm_s16le", path("ff_dv_pal.avi")});
        // Only made when the raw sample exists; otherwise the file is missing and its row is
        // skipped.
        if (const QString raw = testsupport::samplePath(QStringLiteral("ffmpeg_pal_16x9_2frames.dv")); !raw.isEmpty())
            ffmpeg({"-i", raw, "-c", "copy", path("ff_copy_pal_16x9.avi")});
    }
    for (const char *sample : {"sony_ntsc_type1.avi", "sony_ntsc_type2.avi", "sony_ntsc_32k12_4ch.dv",
                               "pal_16x9_header_only.dv", "ffmpeg_pal_16x9_2frames.dv"}) {
        // samplePath returns empty for a sample not present, which is then listed as missing
        // instead of failing.
        const QString from = testsupport::samplePath(QLatin1String(sample));
        if (from.isEmpty())
            missing_ << QLatin1String(sample);
        else
            QFile::link(from, path(QStringLiteral("sample_") + QLatin1String(sample)));
    }
}

TEST_F(InfoTable, TheListsWordingStaysAndThePeersJudgeTheFacts)
{
    // The peers are needed to judge the facts, so the test depends on all three tools.
    REQUIRE_TOOL("ffmpeg");
    REQUIRE_TOOL("ffprobe");
    REQUIRE_TOOL("mediainfo");
    // Only reports skipped samples; their rows drop out because their files do not exist.
    for (const QString &what : std::as_const(missing_))
        std::cout << "real sample " << qPrintable(what) << " is absent from " << qPrintable(testsupport::samplesDir())
                  << "; its rows are skipped\n";
    QStringList files;
    // absent.avi is never made, but is passed anyway so that a missing path's refusal is checked.
    for (const InfoRow &row : kRows)
        if (QFileInfo(path(row.name)).exists() || QLatin1String(row.name) == QLatin1String("absent.avi"))
            files << path(row.name);
    // Guards against a set-up whose files mostly failed to appear, which would otherwise pass with
    // few rows.
    ASSERT_GT(files.size(), 40);

    // No preferences of the user's: the datecode shows in the default format.
    QTemporaryDir config;
    // The variable is restored after the two runs so later tests see it as before.
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    // One run per output form over all files at once, so a refused file must not stop the rest
    // from being listed.
    const auto text = testsupport::run(ourProgram(QStringLiteral("morvik")), QStringList{"--info"} + files);
    const auto json = testsupport::run(ourProgram(QStringLiteral("morvik")), QStringList{"--info", "--json"} + files);
    qputenv("XDG_CONFIG_HOME", savedConfig);

    // Every JSON line as its installed schema says; the text's column names first.
    EXPECT_REPORT_MATCHES_SCHEMA("info", json.out);
    QStringList textLines = QString::fromUtf8(text.out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(textLines.isEmpty());
    // Thirteen columns: the path first, the ten the rows record, then size and modified, which the
    // rows leave out.
    EXPECT_EQ(csvFields(textLines.takeFirst()),
              QStringList({"path", "datecode", "scn", "srt", "timecode", "codec", "image", "duration", "fps", "audio",
                           "audio codec", "size", "modified"}));
    std::map<QString, QStringList> textOf;
    for (const QString &line : std::as_const(textLines)) {
        const QStringList fields = csvFields(line);
        // Keyed by path, keeping columns 1 to 10; size and modified change with each run and are
        // dropped.
        textOf[fields.first()] = fields.mid(1, 10);
    }
    std::map<QString, QJsonObject> jsonOf;
    // One JSON object per line, keyed by its "path" so rows can find theirs.
    for (const QByteArray &line : json.out.split('\n'))
        if (!line.isEmpty()) {
            const QJsonObject object = QJsonDocument::fromJson(line).object();
            jsonOf[object[QStringLiteral("path")].toString()] = object;
        }

    for (const InfoRow &row : kRows) {
        const QString file = path(row.name);
        // Skips rows whose file is missing, such as those of absent samples.
        if (!files.contains(file))
            continue;
        SCOPED_TRACE(row.name);
        // An unreadable file must have neither a list line nor a JSON line, only its path and the
        // refusal on stderr.
        if (!row.text) {
            EXPECT_EQ(textOf.count(file), 0u);
            EXPECT_EQ(jsonOf.count(file), 0u);
            EXPECT_TRUE(text.err.contains((file + QStringLiteral(": not a readable AVI or DV file")).toUtf8()));
            continue;
        }
        // The recorded wording, compared as one comma-joined string to show the whole line on
        // failure.
        EXPECT_EQ(textOf[file].join(u','), QString::fromUtf8(row.text));
        // An empty object when the row records nothing, so every fact is judged by the peers.
        const QJsonObject own = row.ownFacts ? QJsonDocument::fromJson(QByteArray(row.ownFacts)).object() : QJsonObject();
        expectThePeersFacts(jsonOf[file], own, peerFacts(file));
        expectTheLinesTexts(jsonOf[file], textOf[file]);
        // The bits the DV sound was recorded in, beside the stream's, which carries 12 as 16.
        if (QLatin1String(row.name).startsWith(QLatin1String("t"))) {
            const QJsonObject &info = jsonOf[file];
            if (QLatin1String(row.name).contains(QLatin1String("32k12"))) {
                // 12-bit DV sound is carried in 16-bit AVI samples, so the two bit counts differ.
                EXPECT_EQ(std::pair(info[QStringLiteral("audio_bits")].toInt(), info[QStringLiteral("avi_audio_bits")].toInt()),
                          std::pair(12, 16));
            }
            if (QLatin1String(row.name).contains(QLatin1String("48k16"))) {
                EXPECT_EQ(std::pair(info[QStringLiteral("audio_bits")].toInt(), info[QStringLiteral("avi_audio_bits")].toInt()),
                          std::pair(16, 16));
            }
        }
    }
    // The program exits with 1 when any file is refused; the table always has such rows,
    // absent.avi among them.
    const bool someUnreadable = std::any_of(std::begin(kRows), std::end(kRows), [](const InfoRow &row) { return !row.text; });
    EXPECT_EQ(text.exitCode, someUnreadable ? 1 : 0);
}

}  // namespace
