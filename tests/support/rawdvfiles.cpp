#include "support/rawdvfiles.h"

#include "formats/container/containeropen.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <iostream>

namespace testsupport {

bool writeFramesAsRawDv(const QString &avi, const QString &out)
{
    const ContainerOpenResult opened = openContainer(avi);
    if (!opened.reader)
        return false;
    const int stream = opened.reader->findDvStream();
    QFile file(out);
    if (stream < 0 || !file.open(QIODevice::WriteOnly))
        return false;
    for (size_t n = 0; n < opened.reader->chunkCount(stream); ++n) {
        std::vector<uint8_t> frame(opened.reader->chunkSize(stream, n).value_or(0));
        if (!opened.reader->readChunk(stream, n, frame).ok)
            return false;
        const auto size = static_cast<qsizetype>(frame.size());
        if (file.write(reinterpret_cast<const char *>(frame.data()), size) != size)
            return false;
    }
    return true;
}

std::vector<RawDvWriter> byteForByteWriters(bool system525)
{
    if (system525)
        return {RawDvWriter::FfmpegCopy};
    return {RawDvWriter::FfmpegCopy, RawDvWriter::Dvgrab};
}

const char *rawDvWriterName(RawDvWriter writer)
{
    switch (writer) {
    case RawDvWriter::FfmpegCopy:
        return "ffmpeg -f rawvideo";
    case RawDvWriter::FfmpegDv:
        return "ffmpeg -f dv";
    case RawDvWriter::Dvgrab:
        return "dvgrab";
    }
    return "";
}

namespace {

bool ffmpeg(const QString &avi, const QString &out, const QString &format)
{
    const ProcessResult made = run(QStringLiteral("ffmpeg"), {"-v", "error", "-y", "-i", avi, "-map", "0:v", "-c",
                                                              "copy", "-f", format, out});
    EXPECT_EQ(made.exitCode, 0) << made.err.constData();
    return made.exitCode == 0;
}

}  // namespace

bool copyRawDvWithDvgrab(const QString &raw, const QString &out)
{
    // dvgrab numbers the files it writes after a base name without extension: base001.dv.
    const QFileInfo outInfo(out);
    const QString base = outInfo.dir().filePath(outInfo.completeBaseName() + QStringLiteral("-"));
    const QString written = base + QStringLiteral("001.dv");
    // Now and then dvgrab's reader stops early, or waits for more, and writes part of the frames
    // or none ("frame dropped", most on a busy machine); its copy is whole when it is as long as
    // its source, and the same call then goes through.
    const qint64 whole = QFileInfo(raw).size();
    ProcessResult made;
    bool copied = false;
    for (int attempt = 0; attempt < 5 && !copied; ++attempt) {
        QFile::remove(written);
        made = run(QStringLiteral("dvgrab"), {"-input", raw, "-format", "raw", "-size", "0", base}, 30000);
        copied = QFileInfo(written).size() == whole;
    }
    // dvgrab's own failing, not the program's: said, and left to the caller.
    if (!copied)
        std::cout << "dvgrab gave no whole copy of " << qPrintable(raw) << " in five tries (the last wrote "
                  << QFileInfo(written).size() << " of " << whole << " bytes): " << made.err.constData() << std::endl;
    QFile::remove(out);
    return copied && QFile::rename(written, out);
}

bool writeRawDv(RawDvWriter writer, const QString &avi, const QString &out)
{
    switch (writer) {
    case RawDvWriter::FfmpegCopy:
        return ffmpeg(avi, out, QStringLiteral("rawvideo"));
    case RawDvWriter::FfmpegDv:
        return ffmpeg(avi, out, QStringLiteral("dv"));
    case RawDvWriter::Dvgrab: {
        // dvgrab takes its input's format from the name's extension.
        const QFileInfo outInfo(out);
        const QString copy = outInfo.dir().filePath(outInfo.completeBaseName() + QStringLiteral("-source.dv"));
        if (!ffmpeg(avi, copy, QStringLiteral("rawvideo")))
            return false;
        const bool copied = copyRawDvWithDvgrab(copy, out);
        QFile::remove(copy);
        return copied;
    }
    }
    return false;
}

}  // namespace testsupport
