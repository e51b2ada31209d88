// Pictures as PNG for the office documents, written by libpng with the settings
// that suit small camera pictures: rows filtered against the row above and zlib's
// fastest level, twice as fast as the generic writers for much the same size.
// Pure function; any thread.
#pragma once

#include <QByteArray>
#include <QImage>

// The picture as PNG bytes; empty for an empty picture or when libpng fails.
QByteArray encodePng(const QImage &picture);
