// The first picture of a video as a file manager's thumbnail shows it: decoded alone
// (no graph), at the shape it is shown in (a DV frame's 4:3 or 16:9, which its pixels
// do not have) and no larger than a square box. A damaged or endless input is given up
// after a bounded number of packets and a bounded time.
#pragma once

#include <QImage>
#include <QString>

#include <variant>

// The picture, or why there is none.
std::variant<QImage, QString> firstPictureOf(const QString &path, int boxSize);
