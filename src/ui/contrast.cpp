/*
 * Computes relative luminance from sRGB channels, compares two colours by the WCAG ratio, and
 * moves a text colour in straight steps toward white or black until the ratio is enough.
 * readableOn builds on contrastRatio, while withLinkColour only rewrites link tags.
 */
#include "ui/contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double channel(double value)
{
    // Undoes the sRGB transfer curve on a 0..1 channel: linear below 0.04045, else the 2.4 power.
    // For example, 0.5 becomes about 0.214.
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

}  // namespace

double contrastRatio(const QColor &first, const QColor &second)
{
    const double a = luminance(first);
    const double b = luminance(second);
    // Black on white gives (1 + 0.05) / (0 + 0.05) = 21, and two equal colours give 1, so argument
    // order never matters.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor readableOn(const QColor &colour, const QColor &background, double needed)
{
    if (contrastRatio(colour, background) >= needed)
        return colour;
    // Toward white on a dark background, toward black on a light one, the first step that
    // reads; the hue stays, so blue titles stay bluish and red warnings reddish.
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    // The end point is whichever of white or black contrasts more with the background.
    const QColor end = contrastRatio(white, background) > contrastRatio(black, background) ? white : black;
    QColor best = end;
    // There are twenty steps of 5 percent each. If none of them reaches the needed ratio, best
    // keeps the pure white or black end.
    for (int step = 1; step <= 20; ++step) {
        const double t = step / 20.0;
        const QColor mixed = QColor::fromRgbF(colour.redF() + (end.redF() - colour.redF()) * t,
                                              colour.greenF() + (end.greenF() - colour.greenF()) * t,
                                              colour.blueF() + (end.blueF() - colour.blueF()) * t);
        if (contrastRatio(mixed, background) >= needed) {
            best = mixed;
            break;
        }
    }
    return best;
}

QString withLinkColour(const QString &html, const QColor &colour)
{
    QString coloured = html;
    // Only the exact text "<a href=" is matched. Each occurrence gets an inline colour style
    // written as #rrggbb.
    return coloured.replace(QStringLiteral("<a href="),
                            QStringLiteral("<a style=\"color:%1\" href=").arg(colour.name(QColor::HexRgb)));
}
