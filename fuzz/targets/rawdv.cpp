// The choice of reader by content and the raw DV reader: the input as a file of its own,
// then as the tail of a file that begins with a DV frame made from it (so that the checks
// of the first frame pass and the partial or foreign frames after it are reached); each
// opened, described and read frame by frame.
#include "formats/container/containeropen.h"
#include "support/fuzzinput.h"

#include <algorithm>
#include <vector>

namespace {

constexpr size_t kFramesTried = 4;
constexpr uint32_t kMaxChunkRead = 1 << 20;

void openAndRead(const fuzz::InputFile &file)
{
    const ContainerOpenResult opened = openContainer(file.path());
    if (!opened.reader)
        return;
    const ContainerReader &reader = *opened.reader;
    reader.headersWhole();
    reader.damaged();
    for (int stream = 0; stream < static_cast<int>(reader.streams().size()); ++stream) {
        reader.promisedFrames(stream);
        reader.maxChunkSize(stream);
        reader.streamDuration(stream);
        std::vector<uint8_t> buffer;
        const size_t count = reader.chunkCount(stream);
        for (size_t n = 0; n <= std::min(count, kFramesTried); ++n) {
            const std::optional<uint32_t> size = reader.chunkSize(stream, n);
            buffer.resize(std::min(size.value_or(0), kMaxChunkRead));
            reader.readChunk(stream, n, buffer);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    openAndRead(fuzz::InputFile(data, size));
    std::vector<uint8_t> bytes = fuzz::dvFrameFromInput(data, size);
    bytes.insert(bytes.end(), data, data + size);
    openAndRead(fuzz::InputFile(bytes.data(), bytes.size()));
    return 0;
}
