#include "media/share/shareoptions.h"

#include "formats/dv/dvprofile.h"

#include <cmath>

namespace {

// An even number nearest to the value, as the planes of a 4:2:0 picture need.
int even(double value)
{
    return static_cast<int>(std::lround(value / 2)) * 2;
}

}  // namespace

QString shareExtension(ShareContainer container)
{
    return container == ShareContainer::kMatroska ? QStringLiteral(".mkv") : QStringLiteral(".mp4");
}

std::optional<ShareContainer> shareContainerFromText(const QString &text)
{
    const QString name = text.trimmed().toLower();
    if (name == QLatin1String("mp4"))
        return ShareContainer::kMp4;
    if (name == QLatin1String("mkv") || name == QLatin1String("matroska"))
        return ShareContainer::kMatroska;
    return std::nullopt;
}

const QStringList &shareSpeedPresets()
{
    static const QStringList presets = {
        QStringLiteral("ultrafast"), QStringLiteral("superfast"), QStringLiteral("veryfast"),
        QStringLiteral("faster"),    QStringLiteral("fast"),      QStringLiteral("medium"),
        QStringLiteral("slow"),      QStringLiteral("slower"),    QStringLiteral("veryslow"),
    };
    return presets;
}

SharePicture sharePictureFor(bool is525, bool wide, bool squarePixels)
{
    const DvProfile &dv = is525 ? kDv525 : kDv625;
    const int height = dv.height;
    if (squarePixels) {
        // 16:9 at 480 lines is 853⅓ columns: 854 of pixels a hair narrower than square
        // keep the display aspect exact.
        if (is525 && wide)
            return {854, height, 1280, 1281};
        return {even(height * (wide ? 16.0 / 9 : 4.0 / 3)), height, 1, 1};
    }
    // The pixel aspects of FFmpeg's DV profiles.
    if (is525)
        return wide ? SharePicture{dv.width, height, 32, 27} : SharePicture{dv.width, height, 8, 9};
    return wide ? SharePicture{dv.width, height, 64, 45} : SharePicture{dv.width, height, 16, 15};
}

QRect shareContentRect(const SharePicture &picture, bool outWide, bool frameWide)
{
    const QRect whole(0, 0, picture.width, picture.height);
    if (outWide == frameWide)
        return whole;
    // 4:3 inside 16:9, or 16:9 inside 4:3, keep three quarters of the other side.
    constexpr double kRatio = (4.0 / 3) / (16.0 / 9);
    if (frameWide) {
        const int height = even(picture.height * kRatio);
        return {0, even((picture.height - height) / 2.0), picture.width, height};
    }
    const int width = even(picture.width * kRatio);
    return {even((picture.width - width) / 2.0), 0, width, picture.height};
}
