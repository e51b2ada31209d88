/*
 * Helpers for the AVI tests. dvFrames splits a raw DV file into frames; stampedFrame,
 * syntheticFrame and syntheticPcm make frames and audio that can be told apart by their number.
 * writeAvi feeds these through AviWriter, ffprobe and mediaInfo run those tools and parse their
 * JSON, and mediaInfoTrack picks one track from a mediaInfo result.
 */
#include "formats/avitestsupport.h"

#include "formats/dv/dvprofile.h"
#include "support/testsupport.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace avitest {

namespace {

constexpr size_t kStampOffset = 40;  // inside the reserved tail of the header block

}  // namespace

std::vector<QByteArray> dvFrames(const QString &path)
{
    const QByteArray bytes = testsupport::readWholeFile(path);
    std::vector<QByteArray> frames;
    if (bytes.size() < 4)
        return frames;
    // Header byte 3, bit 7: 1 for 625/50.
    const qsizetype frameSize = (static_cast<uint8_t>(bytes[3]) & 0x80) ? kDv625.frameSize : kDv525.frameSize;
    // Only whole frames are kept: a trailing partial frame is dropped, and a file under 4 bytes
    // gives none.
    for (qsizetype at = 0; at + frameSize <= bytes.size(); at += frameSize)
        frames.push_back(bytes.mid(at, frameSize));
    return frames;
}

QByteArray stampedFrame(const QByteArray &frame, uint32_t number)
{
    QByteArray stamped = frame;
    // The number is stored least significant byte first, so 258 gives the bytes 2, 1, 0, 0. The
    // frame must hold at least 44 bytes.
    for (int i = 0; i < 4; ++i)
        stamped[kStampOffset + i] = static_cast<char>(number >> (8 * i));
    return stamped;
}

QByteArray syntheticFrame(size_t size, uint32_t number)
{
    QByteArray frame(static_cast<qsizetype>(size), '\0');
    for (size_t i = 0; i < size; ++i)
        frame[static_cast<qsizetype>(i)] = static_cast<char>((i * 7 + number * 31 + (i >> 8)) & 0xFF);
    for (int i = 0; i < 4; ++i)
        frame[i] = static_cast<char>(number >> (8 * i));
    return frame;
}

QByteArray syntheticPcm(size_t bytes, uint32_t number, int stream)
{
    QByteArray pcm(static_cast<qsizetype>(bytes), '\0');
    for (size_t i = 0; i < bytes; ++i)
        pcm[static_cast<qsizetype>(i)] = static_cast<char>((i * 3 + number * 11 + stream * 101) & 0xFF);
    return pcm;
}

AviWriteResult writeAvi(const QString &path, const AviWriterSettings &settings, const std::vector<QByteArray> &frames,
                        const std::vector<std::vector<QByteArray>> &audio)
{
    AviCreateResult created = AviWriter::create(path, settings);
    if (!created.writer)
        return {false, created.error};
    for (size_t n = 0; n < frames.size(); ++n) {
        // Frame n takes audio[n] as its sound, and frames beyond the end of audio get none. The
        // spans point into the QByteArrays of audio, which outlive the call.
        std::vector<ByteSpan> sound;
        if (n < audio.size()) {
            for (const QByteArray &chunk : audio[n])
                sound.emplace_back(reinterpret_cast<const uint8_t *>(chunk.constData()), chunk.size());
        }
        const QByteArray &frame = frames[n];
        const AviWriteResult written = created.writer->writeFrame(
            ByteSpan(reinterpret_cast<const uint8_t *>(frame.constData()), frame.size()), sound);
        // The first failed write is returned at once, without close being called.
        if (!written.ok)
            return written;
    }
    return created.writer->close();
}

QJsonObject ffprobe(const QString &path)
{
    const auto result = testsupport::run(QStringLiteral("ffprobe"),
                                         {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
                                          QStringLiteral("-show_streams"), QStringLiteral("-show_format"),
                                          QStringLiteral("-of"), QStringLiteral("json"), path});
    // -count_frames fills nb_read_frames for each stream. Output that does not parse gives an
    // empty object.
    return QJsonDocument::fromJson(result.out).object();
}

QJsonObject mediaInfo(const QString &path)
{
    const auto result = testsupport::run(QStringLiteral("mediainfo"), {QStringLiteral("--Output=JSON"), path});
    return QJsonDocument::fromJson(result.out).object();
}

QJsonObject mediaInfoTrack(const QJsonObject &info, const QString &type, int nth)
{
    for (const QJsonValue &track : info.value(QStringLiteral("media")).toObject().value(QStringLiteral("track")).toArray()) {
        // nth counts down only on tracks of the wanted type, because && skips the decrement
        // otherwise. nth 0 is the first such track, and if none is found the result is an empty
        // object.
        if (track.toObject().value(QStringLiteral("@type")).toString() == type && nth-- == 0)
            return track.toObject();
    }
    return {};
}

}  // namespace avitest
