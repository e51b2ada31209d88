// What the fuzz targets make of their input bytes: a file holding them, for the
// readers that open a path, and a DV frame built around them, so that a few
// kilobytes reach every pack and sound block of a frame. Used by one thread.
#pragma once

#include "formats/bytes.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace fuzz {

// The bytes as a file without a name, opened by its path under /proc/self/fd.
class InputFile {
public:
    InputFile(const uint8_t *data, size_t size);
    ~InputFile();
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;

    const QString &path() const { return path_; }

private:
    int fd_ = -1;
    QString path_;
};

// A DV frame from the input. Input of a whole frame's size is that frame. Any other
// input is read as a frame's blocks that are not picture: its first byte chooses
// 625/50 (bit 0 set, 12 sequences) or 525/60 (10), the bytes after it fill, sequence
// by sequence, the header, subcode and VAUX blocks and the nine audio blocks; the
// picture blocks, and whatever the input does not reach, stay zero.
std::vector<uint8_t> dvFrameFromInput(const uint8_t *data, size_t size);

// The input bytes a frame gives back in the second form above.
std::vector<uint8_t> dvInputFromFrame(ByteSpan frame);

}  // namespace fuzz
