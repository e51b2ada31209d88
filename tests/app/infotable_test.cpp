// What `morvik --info` prints, text and JSON, for every kind of file the generator
// makes, for files of other programs, for damaged files and for the real samples:
// a table of the values the list shows, which no change to how the facts are read
// may alter.
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <map>

namespace {

using testsupport::ourProgram;


// The fields of a comma-separated line, quoted fields (RFC 4180) read whole.
QStringList csvFields(const QString &line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field;
    return fields;
}

struct InfoRow {
    const char *name;
    // The detailed-list fields from the datecode to the sound's codec, joined by
    // commas; nullptr for a file --info refuses as unreadable.
    const char *text;
    // The JSON object without its path.
    const char *json;
};

// Recorded from the program as it read these files through its media graph.
const InfoRow kRows[] = {
    {"t1_pal_4x3_48k16.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 1),720 x 576 (Pal 4x3),1s 01fr,25,48000Hz 16 bits  stereo,PCM 192000 bytes/s)", R"({"audio":"48000Hz 16 bits  stereo","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"1s 01fr","dvType":1,"fps":25,"frames":26,"hasScn":false,"hasSrt":false,"height":540,"system":"PAL","timecode":"00:10:00:00","wide":false,"width":720})"},
    {"t1_pal_4x3_32k12.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 1),720 x 576 (Pal 4x3),1s 01fr,25,32000Hz 12(16) bits  stereo,PCM 128000 bytes/s)", R"({"audio":"32000Hz 12(16) bits  stereo","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"1s 01fr","dvType":1,"fps":25,"frames":26,"hasScn":false,"hasSrt":false,"height":540,"system":"PAL","timecode":"00:10:00:00","wide":false,"width":720})"},
    {"t1_pal_4x3_none.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 1),720 x 576 (Pal 4x3),1s 01fr,25,N/A,)", R"({"audio":"N/A","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"1s 01fr","dvType":1,"fps":25,"frames":26,"hasScn":false,"hasSrt":false,"height":540,"system":"PAL","timecode":"00:10:00:00","wide":false,"width":720})"},
    {"t1_pal_16x9_48k16.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 1),720 x 576 (Pal 16x9),1s 01fr,25,48000Hz 16 bits  stereo,PCM 192000 bytes/s)", R"({"audio":"48000Hz 16 bits  stereo","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"1s 01fr","dvType":1,"fps":25,"frames":26,"hasScn":false,"hasSrt":false,"height":405,"system":"PAL","timecode":"00:10:00:00","wide":true,"width":720})"},
    {"t1_pal_16x9_32k12.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 1),720 x 576 (Pal 16x9),1s 01fr,25,32000Hz 12(16) bits  stereo,PCM 128000 bytes/s)", R"({"audio":"32000Hz 12(16) bits  stereo","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"1s 01fr","dvType":1,"fps":25,"frames":26,"hasScn":false,"hasSrt":false,"height":405,"system":"PAL","timecode":"00:10:00:00","wide":true,"width":720})"},
    {"t1_pal_16x9_none.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 1),720 x 576 (Pal 16x9),1s 01fr,25,N/A,)", R"({"audio":"N/A","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"1s 01fr","dvType":1,"fps":25,"frames":26,"hasScn":false,"hasSrt":false,"height":405,"system":"PAL","timecode":"00:10:00:00","wide":true,"width":720})"},
    {"t1_ntsc_4x3_48k16.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 1),720 x 480 (NTSC 4x3),25fr,29.97002997003,48000Hz 16 bits  stereo,PCM 192000 bytes/s)", R"({"audio":"48000Hz 16 bits  stereo","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"25fr","dvType":1,"fps":29.97002997002997,"frames":26,"hasScn":false,"hasSrt":false,"height":540,"system":"NTSC","timecode":"00:10:00:00","wide":false,"width":720})"},
    {"t1_ntsc_4x3_32k12.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 1),720 x 480 (NTSC 4x3),25fr,29.97002997003,32000Hz 12(16) bits  stereo,PCM 128000 bytes/s)", R"({"audio":"32000Hz 12(16) bits  stereo","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"25fr","dvType":1,"fps":29.97002997002997,"frames":26,"hasScn":false,"hasSrt":false,"height":540,"system":"NTSC","timecode":"00:10:00:00","wide":false,"width":720})"},
    {"t1_ntsc_4x3_none.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 1),720 x 480 (NTSC 4x3),25fr,29.97002997003,N/A,)", R"({"audio":"N/A","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"25fr","dvType":1,"fps":29.97002997002997,"frames":26,"hasScn":false,"hasSrt":false,"height":540,"system":"NTSC","timecode":"00:10:00:00","wide":false,"width":720})"},
    {"t1_ntsc_16x9_48k16.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 1),720 x 480 (NTSC 16x9),25fr,29.97002997003,48000Hz 16 bits  stereo,PCM 192000 bytes/s)", R"({"audio":"48000Hz 16 bits  stereo","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"25fr","dvType":1,"fps":29.97002997002997,"frames":26,"hasScn":false,"hasSrt":false,"height":405,"system":"NTSC","timecode":"00:10:00:00","wide":true,"width":720})"},
    {"t1_ntsc_16x9_32k12.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 1),720 x 480 (NTSC 16x9),25fr,29.97002997003,32000Hz 12(16) bits  stereo,PCM 128000 bytes/s)", R"({"audio":"32000Hz 12(16) bits  stereo","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"25fr","dvType":1,"fps":29.97002997002997,"frames":26,"hasScn":false,"hasSrt":false,"height":405,"system":"NTSC","timecode":"00:10:00:00","wide":true,"width":720})"},
    {"t1_ntsc_16x9_none.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 1),720 x 480 (NTSC 16x9),25fr,29.97002997003,N/A,)", R"({"audio":"N/A","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"25fr","dvType":1,"fps":29.97002997002997,"frames":26,"hasScn":false,"hasSrt":false,"height":405,"system":"NTSC","timecode":"00:10:00:00","wide":true,"width":720})"},
    {"t2_pal_4x3_48k16.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2),720 x 576 (Pal 4x3),1s 01fr,25,48000Hz 16 bits  stereo,PCM 192000 bytes/s)", R"({"audio":"48000Hz 16 bits  stereo","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"1s 01fr","dvType":2,"fps":25,"frames":26,"hasScn":false,"hasSrt":false,"height":540,"system":"PAL","timecode":"00:10:00:00","wide":false,"width":720})"},
    {"t2_pal_4x3_32k12.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2),720 x 576 (Pal 4x3),1s 01fr,25,32000Hz 12(16) bits  stereo,PCM 128000 bytes/s)", R"({"audio":"32000Hz 12(16) bits  stereo","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"1s 01fr","dvType":2,"fps":25,"frames":26,"hasScn":false,"hasSrt":false,"height":540,"system":"PAL","timecode":"00:10:00:00","wide":false,"width":720})"},
    {"t2_pal_4x3_none.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2),720 x 576 (Pal 4x3),1s 01fr,25,N/A,)", R"({"audio":"N/A","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"1s 01fr","dvType":2,"fps":25,"frames":26,"hasScn":false,"hasSrt":false,"height":540,"system":"PAL","timecode":"00:10:00:00","wide":false,"width":720})"},
    {"t2_pal_16x9_48k16.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2),720 x 576 (Pal 16x9),1s 01fr,25,48000Hz 16 bits  stereo,PCM 192000 bytes/s)", R"({"audio":"48000Hz 16 bits  stereo","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"1s 01fr","dvType":2,"fps":25,"frames":26,"hasScn":false,"hasSrt":false,"height":405,"system":"PAL","timecode":"00:10:00:00","wide":true,"width":720})"},
    {"t2_pal_16x9_32k12.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2),720 x 576 (Pal 16x9),1s 01fr,25,32000Hz 12(16) bits  stereo,PCM 128000 bytes/s)", R"({"audio":"32000Hz 12(16) bits  stereo","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"1s 01fr","dvType":2,"fps":25,"frames":26,"hasScn":false,"hasSrt":false,"height":405,"system":"PAL","timecode":"00:10:00:00","wide":true,"width":720})"},
    {"t2_pal_16x9_none.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2),720 x 576 (Pal 16x9),1s 01fr,25,N/A,)", R"({"audio":"N/A","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"1s 01fr","dvType":2,"fps":25,"frames":26,"hasScn":false,"hasSrt":false,"height":405,"system":"PAL","timecode":"00:10:00:00","wide":true,"width":720})"},
    {"t2_ntsc_4x3_48k16.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2),720 x 480 (NTSC 4x3),25fr,29.97,48000Hz 16 bits  stereo,PCM 192000 bytes/s)", R"({"audio":"48000Hz 16 bits  stereo","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"25fr","dvType":2,"fps":29.97,"frames":26,"hasScn":false,"hasSrt":false,"height":540,"system":"NTSC","timecode":"00:10:00:00","wide":false,"width":720})"},
    {"t2_ntsc_4x3_32k12.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2),720 x 480 (NTSC 4x3),25fr,29.97,32000Hz 12(16) bits  stereo,PCM 128000 bytes/s)", R"({"audio":"32000Hz 12(16) bits  stereo","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"25fr","dvType":2,"fps":29.97,"frames":26,"hasScn":false,"hasSrt":false,"height":540,"system":"NTSC","timecode":"00:10:00:00","wide":false,"width":720})"},
    {"t2_ntsc_4x3_none.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2),720 x 480 (NTSC 4x3),25fr,29.97,N/A,)", R"({"audio":"N/A","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"25fr","dvType":2,"fps":29.97,"frames":26,"hasScn":false,"hasSrt":false,"height":540,"system":"NTSC","timecode":"00:10:00:00","wide":false,"width":720})"},
    {"t2_ntsc_16x9_48k16.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2),720 x 480 (NTSC 16x9),25fr,29.97,48000Hz 16 bits  stereo,PCM 192000 bytes/s)", R"({"audio":"48000Hz 16 bits  stereo","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"25fr","dvType":2,"fps":29.97,"frames":26,"hasScn":false,"hasSrt":false,"height":405,"system":"NTSC","timecode":"00:10:00:00","wide":true,"width":720})"},
    {"t2_ntsc_16x9_32k12.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2),720 x 480 (NTSC 16x9),25fr,29.97,32000Hz 12(16) bits  stereo,PCM 128000 bytes/s)", R"({"audio":"32000Hz 12(16) bits  stereo","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"25fr","dvType":2,"fps":29.97,"frames":26,"hasScn":false,"hasSrt":false,"height":405,"system":"NTSC","timecode":"00:10:00:00","wide":true,"width":720})"},
    {"t2_ntsc_16x9_none.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2),720 x 480 (NTSC 16x9),25fr,29.97,N/A,)", R"({"audio":"N/A","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"25fr","dvType":2,"fps":29.97,"frames":26,"hasScn":false,"hasSrt":false,"height":405,"system":"NTSC","timecode":"00:10:00:00","wide":true,"width":720})"},
    {"t2iavs_pal_4x3_48k16.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2 iavs),720 x 576 (Pal 4x3),1s 01fr,25,48000Hz 16 bits  stereo,PCM 192000 bytes/s)", R"({"audio":"48000Hz 16 bits  stereo","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"1s 01fr","dvType":2,"fps":25,"frames":26,"hasScn":false,"hasSrt":false,"height":540,"system":"PAL","timecode":"00:10:00:00","wide":false,"width":720})"},
    {"t2iavs_pal_4x3_32k12.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2 iavs),720 x 576 (Pal 4x3),1s 01fr,25,32000Hz 12(16) bits  stereo,PCM 128000 bytes/s)", R"({"audio":"32000Hz 12(16) bits  stereo","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"1s 01fr","dvType":2,"fps":25,"frames":26,"hasScn":false,"hasSrt":false,"height":540,"system":"PAL","timecode":"00:10:00:00","wide":false,"width":720})"},
    {"t2iavs_pal_4x3_none.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 1),720 x 576 (Pal 4x3),1s 01fr,25,N/A,)", R"({"audio":"N/A","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"1s 01fr","dvType":1,"fps":25,"frames":26,"hasScn":false,"hasSrt":false,"height":540,"system":"PAL","timecode":"00:10:00:00","wide":false,"width":720})"},
    {"t2iavs_pal_16x9_48k16.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2 iavs),720 x 576 (Pal 16x9),1s 01fr,25,48000Hz 16 bits  stereo,PCM 192000 bytes/s)", R"({"audio":"48000Hz 16 bits  stereo","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"1s 01fr","dvType":2,"fps":25,"frames":26,"hasScn":false,"hasSrt":false,"height":405,"system":"PAL","timecode":"00:10:00:00","wide":true,"width":720})"},
    {"t2iavs_pal_16x9_32k12.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2 iavs),720 x 576 (Pal 16x9),1s 01fr,25,32000Hz 12(16) bits  stereo,PCM 128000 bytes/s)", R"({"audio":"32000Hz 12(16) bits  stereo","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"1s 01fr","dvType":2,"fps":25,"frames":26,"hasScn":false,"hasSrt":false,"height":405,"system":"PAL","timecode":"00:10:00:00","wide":true,"width":720})"},
    {"t2iavs_pal_16x9_none.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 1),720 x 576 (Pal 16x9),1s 01fr,25,N/A,)", R"({"audio":"N/A","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"1s 01fr","dvType":1,"fps":25,"frames":26,"hasScn":false,"hasSrt":false,"height":405,"system":"PAL","timecode":"00:10:00:00","wide":true,"width":720})"},
    {"t2iavs_ntsc_4x3_48k16.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2 iavs),720 x 480 (NTSC 4x3),25fr,29.97002997003,48000Hz 16 bits  stereo,PCM 192000 bytes/s)", R"({"audio":"48000Hz 16 bits  stereo","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"25fr","dvType":2,"fps":29.97002997002997,"frames":26,"hasScn":false,"hasSrt":false,"height":540,"system":"NTSC","timecode":"00:10:00:00","wide":false,"width":720})"},
    {"t2iavs_ntsc_4x3_32k12.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2 iavs),720 x 480 (NTSC 4x3),25fr,29.97002997003,32000Hz 12(16) bits  stereo,PCM 128000 bytes/s)", R"({"audio":"32000Hz 12(16) bits  stereo","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"25fr","dvType":2,"fps":29.97002997002997,"frames":26,"hasScn":false,"hasSrt":false,"height":540,"system":"NTSC","timecode":"00:10:00:00","wide":false,"width":720})"},
    {"t2iavs_ntsc_4x3_none.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 1),720 x 480 (NTSC 4x3),25fr,29.97002997003,N/A,)", R"({"audio":"N/A","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"25fr","dvType":1,"fps":29.97002997002997,"frames":26,"hasScn":false,"hasSrt":false,"height":540,"system":"NTSC","timecode":"00:10:00:00","wide":false,"width":720})"},
    {"t2iavs_ntsc_16x9_48k16.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2 iavs),720 x 480 (NTSC 16x9),25fr,29.97002997003,48000Hz 16 bits  stereo,PCM 192000 bytes/s)", R"({"audio":"48000Hz 16 bits  stereo","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"25fr","dvType":2,"fps":29.97002997002997,"frames":26,"hasScn":false,"hasSrt":false,"height":405,"system":"NTSC","timecode":"00:10:00:00","wide":true,"width":720})"},
    {"t2iavs_ntsc_16x9_32k12.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2 iavs),720 x 480 (NTSC 16x9),25fr,29.97002997003,32000Hz 12(16) bits  stereo,PCM 128000 bytes/s)", R"({"audio":"32000Hz 12(16) bits  stereo","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"25fr","dvType":2,"fps":29.97002997002997,"frames":26,"hasScn":false,"hasSrt":false,"height":405,"system":"NTSC","timecode":"00:10:00:00","wide":true,"width":720})"},
    {"t2iavs_ntsc_16x9_none.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 1),720 x 480 (NTSC 16x9),25fr,29.97002997003,N/A,)", R"({"audio":"N/A","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"25fr","dvType":1,"fps":29.97002997002997,"frames":26,"hasScn":false,"hasSrt":false,"height":405,"system":"NTSC","timecode":"00:10:00:00","wide":true,"width":720})"},
    {"gap_first.avi", R"(N/A,no scn,no srt,00.00.00.00,dvsd (type 2),720 x 576 (Pal 4x3),1s 06fr,25,48000Hz 16 bits  stereo,PCM 192000 bytes/s)", R"({"audio":"48000Hz 16 bits  stereo","codec":"dvsd","datecode":null,"datecodeText":"N/A","duration":"1s 06fr","dvType":2,"fps":25,"frames":31,"hasScn":false,"hasSrt":false,"height":540,"system":"PAL","timecode":"00:00:00:00","wide":false,"width":720})"},
    {"two_recordings.avi", R"(31 Dec 2019 23:59:59,no scn,no srt,00.00.00.00,dvsd (type 1),720 x 576 (Pal 4x3),1s 15fr,25,48000Hz 16 bits  stereo,PCM 192000 bytes/s)", R"({"audio":"48000Hz 16 bits  stereo","codec":"dvsd","datecode":"2019-12-31T23:59:59","datecodeText":"31 Dec 2019 23:59:59","duration":"1s 15fr","dvType":1,"fps":25,"frames":40,"hasScn":false,"hasSrt":false,"height":540,"system":"PAL","timecode":"00:00:00:00","wide":false,"width":720})"},
    {"odml_t1.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 1),720 x 576 (Pal 4x3),1s 01fr,25,48000Hz 16 bits  stereo,PCM 192000 bytes/s)", R"({"audio":"48000Hz 16 bits  stereo","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"1s 01fr","dvType":1,"fps":25,"frames":26,"hasScn":false,"hasSrt":false,"height":540,"system":"PAL","timecode":"00:10:00:00","wide":false,"width":720})"},
    {"cut_t2_half.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2),720 x 576 (Pal 4x3),13fr (12fr),25,48000Hz 16 bits  stereo,PCM 192000 bytes/s)", R"({"audio":"48000Hz 16 bits  stereo","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"13fr","dvType":2,"fps":25,"frames":13,"hasScn":false,"hasSrt":false,"height":540,"system":"PAL","timecode":"00:10:00:00","wide":false,"width":720})"},
    {"cut_t1_half.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 1),720 x 576 (Pal 4x3),12fr,25,48000Hz 16 bits  stereo,PCM 192000 bytes/s)", R"({"audio":"48000Hz 16 bits  stereo","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"12fr","dvType":1,"fps":25,"frames":12,"hasScn":false,"hasSrt":false,"height":540,"system":"PAL","timecode":"00:10:00:00","wide":false,"width":720})"},
    {"headers_cut.avi", nullptr, nullptr},
    {"no_frames.avi", R"(N/A,no scn,no srt,N/A,dvsd (type 2),720 x 576 (Pal 4x3),0fr,25,48000Hz 16 bits  stereo,PCM 192000 bytes/s)", R"({"audio":"48000Hz 16 bits  stereo","codec":"dvsd","datecode":null,"datecodeText":"N/A","duration":"0fr","dvType":2,"fps":25,"frames":0,"hasScn":false,"hasSrt":false,"height":540,"system":"PAL","timecode":null,"wide":false,"width":720})"},
    {"cut_in_first_frame.avi", R"(N/A,no scn,no srt,N/A,dvsd (type 2),720 x 576 (Pal 4x3),0fr,25,48000Hz 16 bits  stereo,PCM 192000 bytes/s)", R"({"audio":"48000Hz 16 bits  stereo","codec":"dvsd","datecode":null,"datecodeText":"N/A","duration":"0fr","dvType":2,"fps":25,"frames":0,"hasScn":false,"hasSrt":false,"height":540,"system":"PAL","timecode":null,"wide":false,"width":720})"},
    {"unsized_riff.avi", R"(5 Jun 2021 14:30:00,no scn,no srt,00.10.00.00,dvsd (type 2),720 x 576 (Pal 4x3),1s 01fr,25,48000Hz 16 bits  stereo,PCM 192000 bytes/s)", R"({"audio":"48000Hz 16 bits  stereo","codec":"dvsd","datecode":"2021-06-05T14:30:00","datecodeText":"5 Jun 2021 14:30:00","duration":"1s 01fr","dvType":2,"fps":25,"frames":26,"hasScn":false,"hasSrt":false,"height":540,"system":"PAL","timecode":"00:10:00:00","wide":false,"width":720})"},
    {"blank_first_frame.avi", R"(N/A,no scn,no srt,N/A,dvsd (type 2),720 x 576 (Pal 4x3),1s 01fr,25,48000Hz 16 bits  stereo,PCM 192000 bytes/s)", R"({"audio":"48000Hz 16 bits  stereo","codec":"dvsd","datecode":null,"datecodeText":"N/A","duration":"1s 01fr","dvType":2,"fps":25,"frames":26,"hasScn":false,"hasSrt":false,"height":540,"system":"PAL","timecode":null,"wide":false,"width":720})"},
    {"text.avi", nullptr, nullptr},
    {"empty.avi", nullptr, nullptr},
    {"wave.avi", nullptr, nullptr},
    {"absent.avi", nullptr, nullptr},
    {"ff_mjpeg.avi", R"(-,no scn,no srt,-,MJPG,64 x 48,5fr,25,N/A,)", R"({"audio":"N/A","codec":"MJPG","datecode":null,"datecodeText":"-","duration":"5fr","dvType":null,"fps":25,"frames":5,"hasScn":false,"hasSrt":false,"height":48,"system":null,"timecode":null,"wide":false,"width":64})"},
    {"ff_mjpeg_pcm.avi", R"(-,no scn,no srt,-,MJPG,64 x 48,5fr,25,44100Hz 16 bits  mono,PCM 88200 bytes/s)", R"({"audio":"44100Hz 16 bits  mono","codec":"MJPG","datecode":null,"datecodeText":"-","duration":"5fr","dvType":null,"fps":25,"frames":5,"hasScn":false,"hasSrt":false,"height":48,"system":null,"timecode":null,"wide":false,"width":64})"},
    {"ff_sound_only.avi", R"(-,no scn,no srt,-,,N/A, (500milliseconds),,44100Hz 16 bits  mono,PCM 88200 bytes/s)", R"({"audio":"44100Hz 16 bits  mono","codec":"","datecode":null,"datecodeText":"-","duration":"","dvType":null,"fps":0,"frames":0,"hasScn":false,"hasSrt":false,"height":0,"system":null,"timecode":null,"wide":false,"width":0})"},
    {"ff_dv_pal.avi", R"(N/A,no scn,no srt,N/A,dvsd (type 2),720 x 576 (Pal 4x3),10fr,25,48000Hz 16 bits  mono,PCM 96000 bytes/s)", R"({"audio":"48000Hz 16 bits  mono","codec":"dvsd","datecode":null,"datecodeText":"N/A","duration":"10fr","dvType":2,"fps":25,"frames":10,"hasScn":false,"hasSrt":false,"height":540,"system":"PAL","timecode":null,"wide":false,"width":720})"},
    {"ff_copy_pal_16x9.avi", R"(1 Jan 1970 00:00:00,no scn,no srt,00.00.00.00,dvsd (type 2),720 x 576 (Pal 16x9),2fr,25,N/A,)", R"({"audio":"N/A","codec":"dvsd","datecode":"1970-01-01T00:00:00","datecodeText":"1 Jan 1970 00:00:00","duration":"2fr","dvType":2,"fps":25,"frames":2,"hasScn":false,"hasSrt":false,"height":405,"system":"PAL","timecode":"00:00:00:00","wide":true,"width":720})"},
    {"sample_sony_ntsc_type1.avi", R"(8 Jul 2024 19:55:58,no scn,no srt,00.00.02;17,dvsd (type 1),720 x 480 (NTSC 4x3),4fr,29.97002997003,32000Hz 12(16) bits  stereo,PCM 128000 bytes/s)", R"({"audio":"32000Hz 12(16) bits  stereo","codec":"dvsd","datecode":"2024-07-08T19:55:58","datecodeText":"8 Jul 2024 19:55:58","duration":"4fr","dvType":1,"fps":29.97002997002997,"frames":5,"hasScn":false,"hasSrt":false,"height":540,"system":"NTSC","timecode":"00:00:02;17","wide":false,"width":720})"},
    {"sample_sony_ntsc_type2.avi", R"(8 Jul 2024 19:55:58,no scn,no srt,00.00.02;17,dvsd (type 2),720 x 480 (NTSC 4x3),4fr (5fr),29.97,32000Hz 12(16) bits  stereo,PCM 128000 bytes/s)", R"({"audio":"32000Hz 12(16) bits  stereo","codec":"dvsd","datecode":"2024-07-08T19:55:58","datecodeText":"8 Jul 2024 19:55:58","duration":"4fr","dvType":2,"fps":29.97,"frames":5,"hasScn":false,"hasSrt":false,"height":540,"system":"NTSC","timecode":"00:00:02;17","wide":false,"width":720})"},
    {"sample_sony_ntsc_32k12_4ch.dv", nullptr, nullptr},
    {"sample_pal_16x9_header_only.dv", nullptr, nullptr},
    {"sample_ffmpeg_pal_16x9_2frames.dv", nullptr, nullptr},
};

class InfoTable : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite() { dir_.reset(); }
    static QString path(const char *name) { return dir_->filePath(QString::fromLatin1(name)); }
    static inline std::unique_ptr<QTemporaryDir> dir_;
    static inline QStringList missing_;  // real samples that are not there
};

bool mkdv(const QString &name, const QStringList &args)
{
    const auto made = testsupport::run(ourProgram(QStringLiteral("morvik-mkdv")), QStringList{"--out", name} + args);
    EXPECT_EQ(made.exitCode, 0) << made.err.constData();
    return made.exitCode == 0;
}

bool ffmpeg(const QStringList &args)
{
    const auto made = testsupport::run(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-y"} + args);
    EXPECT_EQ(made.exitCode, 0) << made.err.constData();
    return made.exitCode == 0;
}

void InfoTable::SetUpTestSuite()
{
    dir_ = std::make_unique<QTemporaryDir>();
    const auto path = [](const QString &name) { return dir_->filePath(name); };
    const QString recording = QStringLiteral("2021-06-05 14:30:00,00:10:00:00,26");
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
    mkdv(path("two_recordings.avi"),
         {"--type", "1", "--recording", "2019-12-31 23:59:59,00:00:00:00,20", "--recording",
          "2020-01-01 10:00:00,00:00:00:20,20"});
    mkdv(path("odml_t1.avi"), {"--type", "1", "--riff-limit", "1048576", "--recording", recording});

    // Damaged copies of a type 1 and a type 2 file.
    const QByteArray type2 = testsupport::readWholeFile(path("t2_pal_4x3_48k16.avi"));
    const QByteArray type1 = testsupport::readWholeFile(path("t1_pal_4x3_48k16.avi"));
    const qsizetype movi = type2.indexOf("movi");
    EXPECT_GT(movi, 0);
    testsupport::writeWholeFile(path("cut_t2_half.avi"), type2.left(type2.size() / 2));
    testsupport::writeWholeFile(path("cut_t1_half.avi"), type1.left(type1.size() / 2));
    testsupport::writeWholeFile(path("headers_cut.avi"), type2.left(300));
    testsupport::writeWholeFile(path("no_frames.avi"), type2.left(movi + 4));
    testsupport::writeWholeFile(path("cut_in_first_frame.avi"), type2.left(movi + 4 + 8 + 1000));
    QByteArray unsized = type2;
    unsized.replace(4, 4, QByteArray(4, '\0'));
    testsupport::writeWholeFile(path("unsized_riff.avi"), unsized);
    QByteArray blank = type2;
    blank.replace(movi + 4 + 8, 144000, QByteArray(144000, '\xFF'));
    testsupport::writeWholeFile(path("blank_first_frame.avi"), blank);
    testsupport::writeWholeFile(path("text.avi"), "not a video\n");
    testsupport::writeWholeFile(path("empty.avi"), QByteArray());
    testsupport::writeWholeFile(path("wave.avi"), QByteArray("RIFF\x04\0\0\0WAVE", 12));

    {
        const QStringList picture = {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25"};
        const QStringList sound = {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100"};
        ffmpeg(picture + QStringList{"-t", "0.2", "-c:v", "mjpeg", path("ff_mjpeg.avi")});
        ffmpeg(picture + sound + QStringList{"-t", "0.2", "-c:v", "mjpeg", "-c:a", "pcm_s16le", path("ff_mjpeg_pcm.avi")});
        ffmpeg(sound + QStringList{"-t", "0.5", "-c:a", "pcm_s16le", path("ff_sound_only.avi")});
        ffmpeg({"-f", "lavfi", "-i", "testsrc=size=720x576:rate=25", "-f", "lavfi", "-i",
                "sine=frequency=440:sample_rate=48000", "-t", "0.4", "-c:v", "dvvideo", "-pix_fmt", "yuv420p",
                "-c:a", "pcm_s16le", path("ff_dv_pal.avi")});
        if (const QString raw = testsupport::samplePath(QStringLiteral("ffmpeg_pal_16x9_2frames.dv")); !raw.isEmpty())
            ffmpeg({"-i", raw, "-c", "copy", path("ff_copy_pal_16x9.avi")});
    }
    for (const char *sample : {"sony_ntsc_type1.avi", "sony_ntsc_type2.avi", "sony_ntsc_32k12_4ch.dv",
                               "pal_16x9_header_only.dv", "ffmpeg_pal_16x9_2frames.dv"}) {
        const QString from = testsupport::samplePath(QLatin1String(sample));
        if (from.isEmpty())
            missing_ << QLatin1String(sample);
        else
            QFile::link(from, path(QStringLiteral("sample_") + QLatin1String(sample)));
    }
}

TEST_F(InfoTable, TextAndJsonStayAsRecorded)
{
    REQUIRE_TOOL("ffmpeg");
    for (const QString &what : std::as_const(missing_))
        std::cout << "real sample " << qPrintable(what) << " is absent from " << qPrintable(testsupport::samplesDir())
                  << "; its rows are skipped\n";
    QStringList files;
    for (const InfoRow &row : kRows)
        if (QFileInfo(path(row.name)).exists() || QLatin1String(row.name) == QLatin1String("absent.avi"))
            files << path(row.name);
    ASSERT_GT(files.size(), 40);

    // No preferences of the user's: the datecode shows in the default format.
    QTemporaryDir config;
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    const auto text = testsupport::run(ourProgram(QStringLiteral("morvik")), QStringList{"--info"} + files);
    const auto json = testsupport::run(ourProgram(QStringLiteral("morvik")), QStringList{"--info", "--json"} + files);
    qputenv("XDG_CONFIG_HOME", savedConfig);

    std::map<QString, QStringList> textOf;
    for (const QString &line : QString::fromUtf8(text.out).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = csvFields(line);
        textOf[fields.first()] = fields.mid(1, 10);
    }
    std::map<QString, QJsonObject> jsonOf;
    for (const QByteArray &line : json.out.split('\n'))
        if (!line.isEmpty()) {
            const QJsonObject object = QJsonDocument::fromJson(line).object();
            jsonOf[object[QStringLiteral("path")].toString()] = object;
        }

    for (const InfoRow &row : kRows) {
        const QString file = path(row.name);
        if (!files.contains(file))
            continue;
        SCOPED_TRACE(row.name);
        if (!row.text) {
            EXPECT_EQ(textOf.count(file), 0u);
            EXPECT_EQ(jsonOf.count(file), 0u);
            EXPECT_TRUE(text.err.contains((file + QStringLiteral(": not a readable AVI file")).toUtf8()));
            continue;
        }
        EXPECT_EQ(textOf[file].join(u','), QString::fromUtf8(row.text));
        const QJsonObject expected = QJsonDocument::fromJson(QByteArray(row.json)).object();
        const QJsonObject &read = jsonOf[file];
        for (auto it = expected.begin(); it != expected.end(); ++it)
            EXPECT_EQ(read[it.key()], it.value()) << qPrintable(it.key());
    }
    const bool someUnreadable = std::any_of(std::begin(kRows), std::end(kRows), [](const InfoRow &row) { return !row.text; });
    EXPECT_EQ(text.exitCode, someUnreadable ? 1 : 0);
}

}  // namespace
