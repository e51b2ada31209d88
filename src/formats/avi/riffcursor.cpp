/*
 * Keeps its own copy of the device's position and checks every move against the size taken at
 * construction.
 */
#include "formats/avi/riffcursor.h"

#include <algorithm>
#include <array>

// The size is read once here, so the bounds below still use it if the device grows later.
RiffCursor::RiffCursor(QIODevice &device)
    : device_(device), fileSize_(device.size()), position_(device.pos())
{
}

bool RiffCursor::seekTo(int64_t position)
{
    // The end of the file itself is a valid target.
    if (position < 0 || position > fileSize_ || !device_.seek(position))
        return false;
    position_ = position;
    return true;
}

bool RiffCursor::alignToWord()
{
    return position_ % 2 == 0 || seekTo(position_ + 1);
}

bool RiffCursor::read(MutableByteSpan out)
{
    const auto count = static_cast<int64_t>(out.size());
    // Refused before the device is touched; a partial read still moves the position forward by the
    // bytes it got.
    if (count > left())
        return false;
    if (count == 0)
        return true;
    const qint64 got = device_.read(reinterpret_cast<char *>(out.data()), count);
    if (got > 0)
        position_ += got;
    return got == count;
}

bool RiffCursor::readCut(MutableByteSpan out, int64_t dataEnd)
{
    // Example: at 100 with dataEnd 102 and a 4-byte out, 2 bytes are read, the rest of out is left
    // unchanged, and the cursor moves to 102.
    const int64_t wanted = std::clamp<int64_t>(dataEnd - position_, 0, static_cast<int64_t>(out.size()));
    return read(out.first(static_cast<size_t>(wanted))) && seekTo(dataEnd);
}

std::optional<FourCC> RiffCursor::readFourCC()
{
    std::array<uint8_t, 4> bytes{};
    if (!read(bytes))
        return std::nullopt;
    return readLE32(bytes.data());
}

std::optional<RiffChunkHeader> RiffCursor::readHeader()
{
    std::array<uint8_t, 8> bytes{};
    if (!read(bytes))
        return std::nullopt;
    // dataStart is the position just after the 8 header bytes.
    return RiffChunkHeader{readLE32(bytes.data()), readLE32(bytes.data() + 4), position_};
}
