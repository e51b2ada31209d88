/*
 * The bytes of a fuzz input are turned into an unnamed memfd file that readers open through its
 * /proc/self/fd path and that is closed on destruction, or into a DV frame. dvFrameFromInput and
 * dvInputFromFrame walk the same static list of non-picture block offsets, sequence by sequence,
 * so an input made from a frame fills those same blocks when it is read back.
 */
#include "support/fuzzinput.h"

#include "formats/dv/dvlayout.h"
#include "formats/dv/dvprofile.h"

#include <algorithm>
#include <sys/mman.h>
#include <unistd.h>

namespace fuzz {

namespace {

// The blocks of a sequence that are not picture, in the order the input fills them.
std::vector<size_t> metadataBlockOffsets()
{
    // The header, subcode and VAUX blocks are the first kFirstVauxBlock + kVauxBlocks blocks of a
    // sequence, in a row, followed by the audio blocks at their own offsets.
    std::vector<size_t> offsets;
    for (int block = 0; block < dvlayout::kFirstVauxBlock + dvlayout::kVauxBlocks; ++block)
        offsets.push_back(dvlayout::kBlockSize * block);
    for (int k = 0; k < dvlayout::kAudioBlocksPerSequence; ++k)
        offsets.push_back(dvlayout::audioBlockOffset(k));
    return offsets;
}

}  // namespace

InputFile::InputFile(const uint8_t *data, size_t size)
{
    fd_ = memfd_create("fuzz-input", MFD_CLOEXEC);
    size_t done = 0;
    // Writing repeats after short writes; a write that returns zero or an error ends the loop, and
    // the file then holds only what was written.
    while (fd_ >= 0 && done < size) {
        const ssize_t n = write(fd_, data + done, size - done);
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    path_ = QStringLiteral("/proc/self/fd/%1").arg(fd_);
}

InputFile::~InputFile()
{
    if (fd_ >= 0)
        close(fd_);
}

std::vector<uint8_t> dvFrameFromInput(const uint8_t *data, size_t size)
{
    // An input of exactly one frame's size is used as it is.
    if (size == kDv525.frameSize || size == kDv625.frameSize)
        return std::vector<uint8_t>(data, data + size);
    // An empty input has no selector byte and gives a 525 frame.
    const bool is625 = size > 0 && (data[0] & 1) != 0;
    const DvProfile &profile = is625 ? kDv625 : kDv525;
    std::vector<uint8_t> frame(profile.frameSize, 0);
    static const std::vector<size_t> offsets = metadataBlockOffsets();
    // Reading starts at 1 because byte 0 only chooses the system.
    size_t at = 1;
    for (int sequence = 0; sequence < profile.sequences && at < size; ++sequence) {
        for (const size_t offset : offsets) {
            // The last block may be only partly filled; the rest of it stays zero.
            const size_t n = std::min(dvlayout::kBlockSize, size - at);
            std::copy_n(data + at, n, frame.begin() + static_cast<std::ptrdiff_t>(sequence * dvlayout::kSequenceSize + offset));
            at += n;
            if (at >= size)
                break;
        }
    }
    return frame;
}

std::vector<uint8_t> dvInputFromFrame(ByteSpan frame)
{
    static const std::vector<size_t> offsets = metadataBlockOffsets();
    const bool is625 = frame.size() == kDv625.frameSize;
    // The leading byte is 1 only for a 625 frame size, matching bit 0 in dvFrameFromInput.
    std::vector<uint8_t> input{static_cast<uint8_t>(is625 ? 1 : 0)};
    // Only whole sequences are copied; a partial sequence at the end of the frame is left out.
    for (size_t sequence = 0; (sequence + 1) * dvlayout::kSequenceSize <= frame.size(); ++sequence)
        for (const size_t offset : offsets) {
            const auto block = frame.subspan(sequence * dvlayout::kSequenceSize + offset, dvlayout::kBlockSize);
            input.insert(input.end(), block.begin(), block.end());
        }
    return input;
}

}  // namespace fuzz
