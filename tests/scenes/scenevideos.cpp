/*
 * Helpers for the scene tests: makeDv runs the generator with an output path and checks its exit
 * code, and frameNumberOf scales a thumbnail back to 720 x 576 and turns it into luma before
 * reading the drawn frame number.
 */
#include "scenevideos.h"

#include "support/testsupport.h"

#include "framecode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

QString makeDv(const QTemporaryDir &dir, const QString &name, const QStringList &options)
{
    const QString path = dir.filePath(name);
    const auto made = testsupport::run(testsupport::ourProgram(QStringLiteral("morvik-mkdv")),
                                       options + QStringList{"--out", path});
    EXPECT_EQ(made.exitCode, 0) << made.err.constData();
    return path;
}

int frameNumberOf(const QImage &thumbnail)
{
    const QImage picture = thumbnail.scaled(720, 576, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .convertToFormat(QImage::Format_RGB888);
    std::vector<uint8_t> luma(720 * 576);
    for (int y = 0; y < 576; ++y)
        for (int x = 0; x < 720; ++x) {
            const uint8_t *p = picture.constScanLine(y) + x * 3;
            // Integer BT.601 luma: black gives 16, white gives 235.
            luma[static_cast<size_t>(y * 720 + x)] = static_cast<uint8_t>(16 + (66 * p[0] + 129 * p[1] + 25 * p[2] + 128) / 256);
        }
    return framecode::read(luma.data(), 720);
}
