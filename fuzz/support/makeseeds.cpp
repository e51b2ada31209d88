// Seeds for the DV fuzz targets: the first frames of DV videos (AVI files of any type,
// or raw DV) written in the form the targets read (support/fuzzinput.h), one file a
// frame, into a folder.
//   morvik-fuzz-seeds OUTPUT-FOLDER FILE...
#include "formats/avi/avireader.h"
#include "formats/dv/dvcodes.h"
#include "formats/dv/dvprofile.h"
#include "support/fuzzinput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

// At most two frames of each source file become seeds.
constexpr size_t kFramesPerFile = 2;

void writeSeed(const QDir &folder, const QString &name, ByteSpan frame)
{
    const std::vector<uint8_t> input = fuzz::dvInputFromFrame(frame);
    QFile out(folder.filePath(name));
    // If the seed file cannot be opened, that seed is skipped without a message.
    if (out.open(QIODevice::WriteOnly))
        out.write(reinterpret_cast<const char *>(input.data()), static_cast<qint64>(input.size()));
}

void fromAvi(const QDir &folder, const QString &file)
{
    const AviOpenResult opened = AviReader::open(file);
    // A file the reader cannot open, or one without a DV stream, gives no seeds.
    const int stream = opened.reader ? opened.reader->findDvStream() : -1;
    if (stream < 0)
        return;
    for (size_t n = 0; n < std::min(kFramesPerFile, opened.reader->chunkCount(stream)); ++n) {
        const std::optional<uint32_t> size = opened.reader->chunkSize(stream, n);
        // A chunk whose size is unknown or is not a DV frame size is skipped, and the loop goes on
        // to the next one.
        if (!size || !dvProfileForFrameSize(*size))
            continue;
        std::vector<uint8_t> frame(*size);
        if (opened.reader->readChunk(stream, n, frame).ok)
            writeSeed(folder, QStringLiteral("%1-%2").arg(QFileInfo(file).completeBaseName()).arg(n), frame);
    }
}

void fromRawDv(const QDir &folder, const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = in.readAll();
    const ByteSpan all(reinterpret_cast<const uint8_t *>(bytes.constData()), static_cast<size_t>(bytes.size()));
    // If dvIs525 gives no answer, the frame size of 625 is used.
    const size_t frameSize = dvIs525(all).value_or(false) ? kDv525.frameSize : kDv625.frameSize;
    // Only whole frames are written, so a file shorter than one frame gives no seed.
    for (size_t n = 0; n < kFramesPerFile && (n + 1) * frameSize <= all.size(); ++n)
        writeSeed(folder, QStringLiteral("%1-%2").arg(QFileInfo(file).completeBaseName()).arg(n),
                  all.subspan(n * frameSize, frameSize));
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    // The program needs an output folder and at least one file; otherwise it exits with 2.
    if (args.size() < 2) {
        std::fputs("usage: morvik-fuzz-seeds OUTPUT-FOLDER FILE...\n", stderr);
        return 2;
    }
    const QDir folder(args.first());
    QDir().mkpath(folder.path());
    for (const QString &file : args.mid(1)) {
        // The extension alone, in any case, chooses between AVI and raw DV.
        if (file.endsWith(QStringLiteral(".avi"), Qt::CaseInsensitive))
            fromAvi(folder, file);
        else
            fromRawDv(folder, file);
    }
    return 0;
}
