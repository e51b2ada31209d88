/*
 * Encodes a picture as an 8-bit RGB PNG held in memory. encodePng converts the picture to RGB888
 * when needed and creates libpng's write and info structs. writeRows points libpng's output at a
 * QByteArray through appendBytes, then writes the header, every row and the end. Both structs are
 * destroyed on success and on failure, and only a finished write is returned.
 */
#include "scenes/office/pngencoder.h"

#include <png.h>

#include <csetjmp>

namespace {

// libpng's write callback: the io pointer is the QByteArray handed to png_set_write_fn, so each
// chunk libpng emits is appended to it.
void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<QByteArray *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(data),
                                                          static_cast<qsizetype>(length));
}

void noFlush(png_structp) {}

// libpng leaves this frame by longjmp on an error, so nothing here has a destructor.
bool writeRows(png_structp png, png_infop info, const QImage &rgb, QByteArray *bytes)
{
    // setjmp returns nonzero when libpng jumps back here on an error; the false result makes
    // encodePng drop whatever bytes were already appended.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, bytes, appendBytes, noFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(rgb.width()), static_cast<png_uint_32>(rgb.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    // png_write_row reads width × 3 bytes from each RGB888 scanline, so any padding Qt adds at the
    // end of a row is never read.
    for (int y = 0; y < rgb.height(); ++y)
        png_write_row(png, rgb.constScanLine(y));
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

QByteArray encodePng(const QImage &picture)
{
    if (picture.isNull())
        return {};
    const QImage rgb =
        picture.format() == QImage::Format_RGB888 ? picture : picture.convertToFormat(QImage::Format_RGB888);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return {};
    png_infop info = png_create_info_struct(png);
    QByteArray bytes;
    const bool written = info && writeRows(png, info, rgb, &bytes);
    png_destroy_write_struct(&png, &info);
    return written ? bytes : QByteArray();
}
