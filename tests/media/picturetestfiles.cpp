// The file helpers of picturetestsupport.h, apart: the AVI reader's DV information
// block and the media layer's share a name, so they never meet in one file.
#include "media/picturetestsupport.h"

#include "formats/avi/avireader.h"
#include "support/testsupport.h"

std::vector<Bytes> generatedDvFrames(const QString &file, bool ntsc, int frames)
{
    // Runs the project's own DV generator. The recording argument holds a start time, a start
    // timecode and the frame count filled in from `frames`.
    const auto made = testsupport::run(testsupport::ourProgram(QStringLiteral("morvik-mkdv")),
                                       {"--type", "2", "--system", ntsc ? "ntsc" : "pal", "--audio", "none", "--out",
                                        file, "--recording", QStringLiteral("2004-07-14 15:30:12,00:00:00:00,%1").arg(frames)});
    // A failed generator run returns an empty list, the same as a failed read, so callers need
    // only check for emptiness.
    if (made.exitCode != 0)
        return {};
    return videoChunks(file);
}

std::vector<Bytes> videoChunks(const QString &file, FourCC *handler, Bytes *format)
{
    AviOpenResult opened = AviReader::open(file);
    if (!opened.reader)
        return {};
    const int stream = opened.reader->findStream(makeFourCC("vids"));
    if (stream < 0)
        return {};
    const AviStream &info = opened.reader->streams()[static_cast<size_t>(stream)];
    if (handler)
        *handler = info.header.handler;
    if (format)
        *format = info.format;
    std::vector<Bytes> result;
    for (size_t n = 0; n < opened.reader->chunkCount(stream); ++n) {
        // A chunk whose size cannot be read becomes empty and is still passed to readChunk. Any
        // failed read discards all chunks gathered so far.
        Bytes chunk(opened.reader->chunkSize(stream, n).value_or(0));
        if (!opened.reader->readChunk(stream, n, chunk).ok)
            return {};
        result.push_back(std::move(chunk));
    }
    return result;
}
