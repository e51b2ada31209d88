// Scene files written byte by byte from the file layout, so that the reader and
// the writer are both judged against the layout rather than against each other.
#pragma once

#include "formats/bytes.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <vector>

class ScnBytes {
public:
    ScnBytes &raw(std::initializer_list<int> bytes)
    {
        for (int b : bytes)
            bytes_.append(static_cast<char>(b));
        return *this;
    }
    ScnBytes &ascii(const char *text)
    {
        bytes_.append(text);
        return *this;
    }
    ScnBytes &int32(int32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes_.append(static_cast<char>(static_cast<uint32_t>(value) >> (8 * i)));
        return *this;
    }
    // FF FE FF n, then n UTF-16LE characters.
    ScnBytes &wide(const QString &text)
    {
        raw({0xFF, 0xFE, 0xFF, static_cast<int>(text.size())});
        for (QChar c : text)
            raw({c.unicode() & 0xFF, c.unicode() >> 8});
        return *this;
    }
    ScnBytes &bytes(const QByteArray &bytes)
    {
        bytes_.append(bytes);
        return *this;
    }

    // The header, the path and the eight bytes before the count.
    ScnBytes &header(const QString &path)
    {
        raw({0x63, 0x26, 0x01, 0x00, 0x04, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x03, 0x00, 0x0A, 0x00}).ascii("SourceTape");
        return wide(path).raw({0, 0, 0, 0, 0, 0, 0x0C, 0x00});
    }
    ScnBytes &count(uint16_t count) { return raw({count & 0xFF, count >> 8}); }
    // The first record up to its optional fields.
    ScnBytes &first(const QString &path, int32_t end, int titleFlag = 0, int pictureFlag = 0)
    {
        raw({0xFF, 0xFF, 0x01, 0x00, 0x04, 0x00}).ascii("Clip").raw({0x50, titleFlag, pictureFlag, 0x00});
        raw({0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00}).ascii("Scene").wide(QString());
        int32(0).int32(end).raw({0, 0, 0, 0, 0x01, 0x80}).wide(path);
        return int32(0).int32(0).int32(end);
    }
    // A further record up to its optional fields.
    ScnBytes &further(int32_t begin, int32_t length, int titleFlag = 0, int pictureFlag = 0)
    {
        raw({0x03, 0x80, 0xF0, titleFlag, pictureFlag, 0x00, 0x05, 0x80}).wide(QString());
        int32(begin).int32(length).raw({0, 0, 0, 0, 0x07, 0x00});
        return int32(begin).int32(length).int32(begin);
    }

    const QByteArray &bytes() const { return bytes_; }
    ByteSpan span() const
    {
        return {reinterpret_cast<const uint8_t *>(bytes_.constData()), static_cast<size_t>(bytes_.size())};
    }

private:
    QByteArray bytes_;
};

inline ByteSpan spanOf(const QByteArray &bytes)
{
    return {reinterpret_cast<const uint8_t *>(bytes.constData()), static_cast<size_t>(bytes.size())};
}

// A ten-character video path puts the count at offset 56.
inline const QString kGoldenVideo = QStringLiteral("clip01.avi");
inline constexpr int kGoldenCountOffset = 56;

// [0, 100); [100, 250) with picture offset 7, title T and subtitle S; [250, 400).
// Also gives where each record ends.
inline QByteArray goldenScn(std::vector<qsizetype> *recordEnds = nullptr)
{
    ScnBytes b;
    b.header(kGoldenVideo).count(3).first(kGoldenVideo, 100);
    if (recordEnds)
        recordEnds->push_back(b.bytes().size());
    b.further(100, 150, 0x80, 0x40).int32(7).wide(QStringLiteral("T\r\nS"));
    if (recordEnds)
        recordEnds->push_back(b.bytes().size());
    b.further(250, 150);
    if (recordEnds)
        recordEnds->push_back(b.bytes().size());
    return b.bytes();
}
