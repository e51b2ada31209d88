// Colours that stay readable on the desktop's palette, light or dark: the contrast of two
// colours as the WCAG defines it (1 to 21), and a colour moved toward legibility when a
// background leaves it too little. Pure functions; any thread.
#pragma once

#include <QColor>
#include <QString>

// What ordinary text needs (WCAG AA).
inline constexpr double kReadableContrast = 4.5;

// (L1 + 0.05) / (L2 + 0.05) of the relative luminances, the lighter first.
double contrastRatio(const QColor &first, const QColor &second);

// The colour itself when it reads on the background; else the same hue made lighter on a
// dark background, darker on a light one, just enough to read.
QColor readableOn(const QColor &colour, const QColor &background, double needed = kReadableContrast);

// The html with each link written in the colour: rich text takes its links' colour from
// the application's palette when it is parsed, whatever the palette of the label showing it.
QString withLinkColour(const QString &html, const QColor &colour);
