/*
 * Builds small DV AVI files in memory, writing header structures at fixed little-endian offsets.
 * buildDvAvi lays out the hdrl list, an optional odml list, one movi list with an idx1 index, then
 * one AVIX part per extra chunk, and records where stream headers, formats, movi lists and idx1
 * data lie so tests can locate them. Type 1 writes one interleaved iavs stream; other types write
 * separate video and audio streams.
 */
#include "support/avifixtures.h"

namespace testsupport {

namespace {

constexpr uint32_t kNtscScale = 1001;
constexpr uint32_t kNtscRate = 30000;
constexpr uint32_t kAudioRate = 48000;
constexpr int kStandInFrameSize = 120;  // stands for a 120000-byte NTSC frame
constexpr int kSuperIndexEntries = 32;  // writers reserve a fixed table

QByteArray zeros(int count)
{
    return QByteArray(count, '\0');
}

// Frame chunks of a movi list, each one recognisable by its first byte.
void addFrames(RiffBuilder &b, const DvAviOptions &options, int firstFrame)
{
    for (int i = 0; i < options.frames; ++i) {
        // Each frame chunk is filled with its frame number as a byte: with 3 frames the first movi
        // holds 0, 1, 2 and the first AVIX 3, 4, 5.
        b.chunk(options.type == 1 ? "00__" : "00dc", QByteArray(kStandInFrameSize, static_cast<char>(firstFrame + i)));
        if (options.type == 2)
            b.chunk("01wb", QByteArray(1602 * 4, '\x11'));
    }
}

}  // namespace

QByteArray aviMainHeader(uint32_t streams, uint32_t frames)
{
    QByteArray h = zeros(56);
    putLE32(h, 0, 33367);       // microseconds per frame
    putLE32(h, 4, 3600000);     // max bytes per second
    putLE32(h, 12, 0x10);       // AVIF_HASINDEX
    putLE32(h, 16, frames);
    putLE32(h, 24, streams);
    putLE32(h, 28, 120000);     // suggested buffer size
    putLE32(h, 32, 720);
    putLE32(h, 36, 480);
    return h;
}

QByteArray aviStreamHeader(const char *type, const char *handler, uint32_t scale, uint32_t rate, uint32_t length)
{
    QByteArray h = zeros(56);
    h.replace(0, 4, fourBytes(type));
    h.replace(4, 4, fourBytes(handler));
    putLE32(h, 20, scale);
    putLE32(h, 24, rate);
    putLE32(h, 32, length);
    return h;
}

QByteArray aviBitmapFormat(const char *compression, int32_t width, int32_t height)
{
    QByteArray f = zeros(40);
    putLE32(f, 0, 40);
    putLE32(f, 4, static_cast<uint32_t>(width));
    putLE32(f, 8, static_cast<uint32_t>(height));
    f.replace(12, 2, LE16(1));
    f.replace(14, 2, LE16(24));
    f.replace(16, 4, fourBytes(compression));
    putLE32(f, 20, 120000);
    return f;
}

QByteArray aviWaveFormat(uint16_t channels, uint32_t samplesPerSecond, uint16_t bits)
{
    // Two 16-bit channels give 4-byte blocks and 48000 * 4 = 192000 bytes per second; the 18 bytes
    // end with a zero 16-bit field.
    const auto blockAlign = static_cast<uint16_t>(channels * bits / 8);
    return LE16(1) + LE16(channels) + LE32(samplesPerSecond) + LE32(samplesPerSecond * blockAlign)
         + LE16(blockAlign) + LE16(bits) + LE16(0);
}

QByteArray aviDvInfoFormat()
{
    QByteArray f = zeros(32);
    putLE32(f, 16, 0xFF80FF3F);  // video source word of a 525/60 camcorder
    return f;
}

QByteArray aviSuperIndex(const char *chunkId, int entries)
{
    // A 24-byte header plus 16 bytes, the 4 declared longs, per entry: the 32 entries used here
    // give 536 bytes.
    QByteArray i = zeros(24 + 16 * entries);
    i.replace(0, 2, LE16(4));    // longs per entry
    putLE32(i, 4, static_cast<uint32_t>(entries));
    i.replace(8, 4, fourBytes(chunkId));
    return i;
}

DvAvi buildDvAvi(const DvAviOptions &options)
{
    DvAvi avi;
    RiffBuilder b;
    const bool openDml = options.avixChunks > 0;
    const auto frames = static_cast<uint32_t>(options.frames);
    const char *handler = options.handler.c_str();

    auto streamList = [&](const QByteArray &header, const QByteArray &format, const char *indexId) {
        b.list("strl");
        // Adding 8 skips the chunk's id and length, so the offset recorded is that of the strh
        // payload; strf below is recorded likewise.
        avi.streamHeaderData.push_back(b.size() + 8);
        b.chunk("strh", header);
        avi.streamFormatData.push_back(b.size() + 8);
        b.chunk("strf", format);
        if (openDml)
            b.chunk("indx", aviSuperIndex(indexId, kSuperIndexEntries));
        b.end();
    };

    b.riff("AVI ").list("hdrl").chunk("avih", aviMainHeader(options.type == 1 ? 1 : 2, frames));
    if (options.type == 1) {
        streamList(aviStreamHeader("iavs", handler, kNtscScale, kNtscRate, frames), aviDvInfoFormat(), "00__");
    } else {
        streamList(aviStreamHeader("vids", handler, kNtscScale, kNtscRate, frames),
                   aviBitmapFormat(handler, 720, 480), "00dc");
        // Audio length counts 4-byte blocks: each 01wb chunk holds 1602 of them, so frames * 1602
        // covers every audio chunk.
        streamList(aviStreamHeader("auds", "", 1, kAudioRate, frames * 1602), aviWaveFormat(2, kAudioRate, 16), "01wb");
    }
    if (openDml) {
        QByteArray dmlh = zeros(248);
        // The total counts frames in every RIFF part: 3 frames with 2 AVIX chunks give 9.
        putLE32(dmlh, 0, frames * static_cast<uint32_t>(1 + options.avixChunks));
        b.list("odml").chunk("dmlh", dmlh).end();
    }
    b.end();
    b.chunk("JUNK", zeros(20));

    b.list("movi");
    avi.moviPositions.push_back(b.size());
    addFrames(b, options, 0);
    b.end();
    QByteArray index;
    for (int i = 0; i < options.frames; ++i)
        index += fourBytes(options.type == 1 ? "00__" : "00dc") + LE32(0x10) + LE32(0) + LE32(kStandInFrameSize);
    // idx1 has one entry per frame of the first movi only.
    avi.idx1Data = b.size() + 8;
    b.chunk("idx1", index);
    b.end();

    for (int chunk = 1; chunk <= options.avixChunks; ++chunk) {
        b.riff("AVIX").list("movi");
        avi.moviPositions.push_back(b.size());
        addFrames(b, options, chunk * options.frames);
        b.end().end();
    }
    avi.bytes = b.bytes();
    return avi;
}

}  // namespace testsupport
