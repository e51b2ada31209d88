/*
 * Writes little-endian integers and four-byte codes, and appends RIFF chunks to one growing byte
 * array. begin writes a list header with a size of 0 and pushes its position on a stack. end pops
 * that position and fills in the size once the contents are known, so lists close in the reverse
 * order of opening.
 */
#include "support/riffbuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace testsupport {

QByteArray fourBytes(const char *code)
{
    QByteArray bytes(4, '\0');
    // A code longer than four characters is cut to its first four.
    std::memcpy(bytes.data(), code, std::min<size_t>(4, std::strlen(code)));
    return bytes;
}

QByteArray LE16(uint16_t value)
{
    QByteArray bytes(2, '\0');
    bytes[0] = static_cast<char>(value);
    bytes[1] = static_cast<char>(value >> 8);
    return bytes;
}

QByteArray LE32(uint32_t value)
{
    QByteArray bytes(4, '\0');
    putLE32(bytes, 0, value);
    return bytes;
}

void putLE32(QByteArray &bytes, qsizetype offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>(value >> (8 * i));
}

RiffBuilder &RiffBuilder::begin(const char *id, const char *listType)
{
    open_.push_back(bytes_.size());
    // The size field at start + 4 stays 0 until end fills it.
    bytes_ += fourBytes(id) + LE32(0) + fourBytes(listType);
    return *this;
}

RiffBuilder &RiffBuilder::end()
{
    EXPECT_FALSE(open_.empty()) << "End() without an open list";
    if (open_.empty())
        return *this;
    const qsizetype start = open_.back();
    open_.pop_back();
    // The size counts everything after the 8-byte header, list type included: a list holding one
    // chunk of 4 data bytes is 4 + 12 = 16.
    putLE32(bytes_, start + 4, static_cast<uint32_t>(bytes_.size() - start - 8));
    // The pad byte is added after the size is written, so it stays outside the list's declared
    // size.
    if (bytes_.size() % 2)
        bytes_ += '\0';
    return *this;
}

RiffBuilder &RiffBuilder::chunk(const char *id, const QByteArray &data)
{
    chunkDeclaring(id, static_cast<uint32_t>(data.size()), data);
    if (data.size() % 2)
        bytes_ += '\0';
    return *this;
}

RiffBuilder &RiffBuilder::chunkDeclaring(const char *id, uint32_t declaredSize, const QByteArray &data)
{
    bytes_ += fourBytes(id) + LE32(declaredSize) + data;
    return *this;
}

RiffBuilder &RiffBuilder::raw(const QByteArray &bytes)
{
    bytes_ += bytes;
    return *this;
}

QByteArray RiffBuilder::bytes() const
{
    // Open lists fail the test, but the bytes are still returned so the test can go on.
    EXPECT_TRUE(open_.empty()) << open_.size() << " list(s) left open";
    return bytes_;
}

}  // namespace testsupport
