// The pictures of the office documents as PNG: Qt's reader gives back every pixel.
#include "scenes/office/pngencoder.h"

#include <QColor>

#include <gtest/gtest.h>

TEST(PngEncoder, EveryPixelComesBackWhateverTheWidthAndFormat)
{
    struct Case {
        int width;
        int height;
        QImage::Format format;
    };
    // The 321-wide case gives 963-byte RGB888 rows and the 1-wide case 3-byte rows, so the encoder
    // has to step over the padding QImage keeps after each row.
    const Case cases[] = {
        {320, 240, QImage::Format_RGB888},
        {321, 17, QImage::Format_RGB888},  // rows padded to four bytes
        {1, 1, QImage::Format_RGB888},
        {99, 40, QImage::Format_RGB32},
        {64, 48, QImage::Format_ARGB32},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        QImage picture(c.width, c.height, c.format);
        // The colour depends on both coordinates, so a row or column out of place shows up: pixel
        // (1, 2) gets (7, 26, 3).
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                picture.setPixelColor(x, y, QColor((x * 7) % 256, (y * 13) % 256, (x + y) % 256));
        const QByteArray png = encodePng(picture);
        ASSERT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
        const QImage read = QImage::fromData(png, "PNG");
        ASSERT_EQ(read.size(), picture.size());
        // Both sides go to RGB888 before comparing, so neither the format the reader picks nor the
        // constant alpha byte of RGB32 and ARGB32 counts.
        EXPECT_EQ(read.convertToFormat(QImage::Format_RGB888), picture.convertToFormat(QImage::Format_RGB888));
    }
    // A null image gives an empty array.
    EXPECT_TRUE(encodePng(QImage()).isEmpty());
}
