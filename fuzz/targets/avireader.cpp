// The AVI reader with its indexes: open, then every accessor and a few chunks of
// each stream, first and last, read through the index.
#include "formats/avi/avireader.h"
#include "support/fuzzinput.h"

#include <algorithm>
#include <vector>

namespace {

// The first four and the last four chunks of each stream are read.
constexpr size_t kChunksTried = 4;
// Chunks that claim more than 1 MiB are not read, so a large size in the input cannot force a
// large buffer.
constexpr uint32_t kMaxChunkRead = 1 << 20;

void readSomeChunks(const AviReader &reader, int stream)
{
    const size_t count = reader.chunkCount(stream);
    std::vector<uint8_t> buffer;
    for (size_t i = 0; i < std::min(count, 2 * kChunksTried); ++i) {
        // With 10 chunks the indexes are 0, 1, 2, 3, 9, 8, 7, 6; with 5 chunks the loop runs five
        // times and gives 0 to 4.
        const size_t n = i < kChunksTried ? i : count - 1 - (i - kChunksTried);
        const std::optional<uint32_t> size = reader.chunkSize(stream, n);
        if (!size || *size > kMaxChunkRead)
            continue;
        buffer.resize(*size);
        reader.readChunk(stream, n, buffer);
    }
    // count is one past the last index, so this asks for a chunk that does not exist.
    reader.chunkSize(stream, count);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The memfd stays open for the whole call and is closed when the call returns.
    const fuzz::InputFile file(data, size);
    const AviOpenResult opened = AviReader::open(file.path());
    if (!opened.reader)
        return 0;
    const AviReader &reader = *opened.reader;
    reader.findDvStream();
    reader.findStream(avi::kAuds);
    reader.infoText(makeFourCC("ISFT"));
    for (int stream = 0; stream < static_cast<int>(reader.streams().size()); ++stream) {
        reader.maxChunkSize(stream);
        reader.streamBytes(stream);
        reader.streamDuration(stream);
        readSomeChunks(reader, stream);
    }
    return 0;
}
