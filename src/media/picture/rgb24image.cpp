/*
 * Copies 24-bit pictures row by row between bottom-up sample buffers, whose rows are padded to 4
 * bytes, and top-down BGR888 QImages. fits first checks the image's format and the buffer's size.
 */
#include "media/picture/rgb24image.h"

#include "media/picture/picturescaler.h"

#include <cstring>

namespace {

bool fits(const QImage &image, size_t size)
{
    return image.format() == QImage::Format_BGR888 && !image.isNull()
        && size >= rgb24ImageSize(image.width(), image.height());
}

}  // namespace

bool copyBottomUpToImage(ByteSpan bytes, QImage &image)
{
    if (!fits(image, bytes.size()))
        return false;
    const size_t row = rgb24RowBytes(image.width());
    const size_t used = static_cast<size_t>(image.width()) * 3;
    const int height = image.height();
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), bytes.data() + row * static_cast<size_t>(height - 1 - y), used);
    return true;
}

bool copyImageToBottomUp(const QImage &image, MutableByteSpan bytes)
{
    if (!fits(image, bytes.size()))
        return false;
    const size_t row = rgb24RowBytes(image.width());
    const size_t used = static_cast<size_t>(image.width()) * 3;
    const int height = image.height();
    for (int y = 0; y < height; ++y) {
        uint8_t *target = bytes.data() + row * static_cast<size_t>(height - 1 - y);
        std::memcpy(target, image.constScanLine(y), used);
        // The padding is zeroed so that the sample holds no stale bytes.
        std::memset(target + used, 0, row - used);
    }
    return true;
}
