#include "media/share/shareoptions.h"

#include "formats/dv/dvprofile.h"

#include <cmath>

namespace {

// An even number nearest to the value, as the planes of a 4:2:0 picture need.
int Even(double value)
{
    return static_cast<int>(std::lround(value / 2)) * 2;
}

}  // namespace

QString ShareExtension(TShareContainer container)
{
    return container == TShareContainer::kMatroska ? QStringLiteral(".mkv") : QStringLiteral(".mp4");
}

std::optional<TShareContainer> ShareContainerFromText(const QString &text)
{
    const QString name = text.trimmed().toLower();
    if (name == QLatin1String("mp4"))
        return TShareContainer::kMp4;
    if (name == QLatin1String("mkv") || name == QLatin1String("matroska"))
        return TShareContainer::kMatroska;
    return std::nullopt;
}

const QStringList &ShareSpeedPresets()
{
    static const QStringList presets = {
        QStringLiteral("ultrafast"), QStringLiteral("superfast"), QStringLiteral("veryfast"),
        QStringLiteral("faster"),    QStringLiteral("fast"),      QStringLiteral("medium"),
        QStringLiteral("slow"),      QStringLiteral("slower"),    QStringLiteral("veryslow"),
    };
    return presets;
}

TSharePicture SharePictureFor(bool is525, bool wide, bool squarePixels)
{
    const DvProfile &dv = is525 ? kDv525 : kDv625;
    const int height = dv.height;
    if (squarePixels) {
        // 16:9 at 480 lines is 853⅓ columns: 854 of pixels a hair narrower than square
        // keep the display aspect exact.
        if (is525 && wide)
            return {854, height, 1280, 1281};
        return {Even(height * (wide ? 16.0 / 9 : 4.0 / 3)), height, 1, 1};
    }
    // The pixel aspects of FFmpeg's DV profiles.
    if (is525)
        return wide ? TSharePicture{dv.width, height, 32, 27} : TSharePicture{dv.width, height, 8, 9};
    return wide ? TSharePicture{dv.width, height, 64, 45} : TSharePicture{dv.width, height, 16, 15};
}

QRect ShareContentRect(const TSharePicture &picture, bool outWide, bool frameWide)
{
    const QRect whole(0, 0, picture.width, picture.height);
    if (outWide == frameWide)
        return whole;
    // 4:3 inside 16:9, or 16:9 inside 4:3, keep three quarters of the other side.
    constexpr double kRatio = (4.0 / 3) / (16.0 / 9);
    if (frameWide) {
        const int height = Even(picture.height * kRatio);
        return {0, Even((picture.height - height) / 2.0), picture.width, height};
    }
    const int width = Even(picture.width * kRatio);
    return {Even((picture.width - width) / 2.0), 0, width, picture.height};
}
