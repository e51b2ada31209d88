// Cost of the AVI writer and reader against plain sequential I/O of the same
// bytes: "ratio avi_write R" and "ratio avi_read R" (1 = no overhead).
#include "formats/avi/avireader.h"
#include "formats/avi/aviwriter.h"

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

// Each frame carries 144,000 picture bytes and 7,680 sound bytes, so the raw file is 500 × 151,680
// = 75,840,000 bytes.
constexpr int kFrames = 500;
constexpr size_t kFrameSize = 144000;
constexpr size_t kSoundSize = 1920 * 4;

double secondsSince(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double timeRawWrite(const QString &path, const std::vector<uint8_t> &frame, const std::vector<uint8_t> &sound)
{
    const auto start = std::chrono::steady_clock::now();
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<uint8_t> buffer;
    // Frames are gathered into blocks of AtomicFile::kBufferSize so the plain path writes in
    // blocks of that same size.
    buffer.reserve(AtomicFile::kBufferSize);
    bool ok = fd >= 0;
    for (int n = 0; n < kFrames && ok; ++n) {
        // The buffer is flushed before the append that would overflow it, so no block written in
        // the loop exceeds kBufferSize.
        if (buffer.size() + frame.size() + sound.size() > AtomicFile::kBufferSize) {
            ok = ::write(fd, buffer.data(), buffer.size()) == ssize_t(buffer.size());
            buffer.clear();
        }
        buffer.insert(buffer.end(), frame.begin(), frame.end());
        buffer.insert(buffer.end(), sound.begin(), sound.end());
    }
    // The remainder goes out last, and fdatasync puts the time to reach the disk inside the
    // measurement.
    ok = ok && ::write(fd, buffer.data(), buffer.size()) == ssize_t(buffer.size()) && ::fdatasync(fd) == 0;
    ::close(fd);
    // A failure is only reported; the time is still returned, so a ratio is printed anyway.
    if (!ok)
        std::fprintf(stderr, "raw write failed\n");
    return secondsSince(start);
}

double timeRawRead(const QString &path)
{
    const auto start = std::chrono::steady_clock::now();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    std::vector<uint8_t> buffer(kFrameSize);
    // Only the picture part of each frame is read, at offsets 0, 151,680, 303,360 and on; the loop
    // ends when pread returns 0 at the end of the file, or -1 on an error or a failed open.
    for (off_t at = 0; ::pread(fd, buffer.data(), kFrameSize, at) > 0; at += off_t(kFrameSize + kSoundSize)) {
    }
    ::close(fd);
    return secondsSince(start);
}

}  // namespace

int main()
{
    QTemporaryDir dir;
    const QString rawPath = dir.filePath(QStringLiteral("raw.bin"));
    const QString aviPath = dir.filePath(QStringLiteral("out.avi"));
    std::vector<uint8_t> frame(kFrameSize, 0x5a);
    std::vector<uint8_t> sound(kSoundSize, 0x11);

    const double rawWrite = timeRawWrite(rawPath, frame, sound);
    auto start = std::chrono::steady_clock::now();
    AviWriterSettings settings;
    settings.audio.push_back({48000, 2});
    // Both limits are 16 MiB (16,777,216 bytes), well below the roughly 76 MB the loop writes.
    settings.riffLimit = settings.firstRiffLimit = 16 * 1024 * 1024;
    AviCreateResult created = AviWriter::create(aviPath, settings);
    const ByteSpan soundChunks[] = {ByteSpan(sound)};
    // Without a writer the loop does not run, and the check below reports the failure.
    for (int n = 0; n < kFrames && created.writer; ++n)
        created.writer->writeFrame(frame, soundChunks);
    if (!created.writer || !created.writer->close().ok) {
        std::fprintf(stderr, "AVI write failed\n");
        return 1;
    }
    const double aviWrite = secondsSince(start);

    const double rawRead = timeRawRead(rawPath);
    start = std::chrono::steady_clock::now();
    AviOpenResult opened = AviReader::open(aviPath);
    if (!opened.reader) {
        std::fprintf(stderr, "AVI read failed\n");
        return 1;
    }
    // One buffer, sized to the largest chunk of stream 0, is reused for every read.
    std::vector<uint8_t> buffer(opened.reader->maxChunkSize(0));
    for (size_t n = 0; n < opened.reader->chunkCount(0); ++n)
        opened.reader->readChunk(0, n, buffer);
    const double aviRead = secondsSince(start);

    // For example, an AVI write of 0.30 s against a raw write of 0.25 s prints 1.20.
    std::printf("ratio avi_write %.2f\n", aviWrite / rawWrite);
    std::printf("ratio avi_read %.2f\n", aviRead / rawRead);
    return 0;
}
