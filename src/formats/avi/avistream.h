// What the headers of one AVI stream say: its stream header and format block as
// found, and what they parse to. Every container reader (container/containerreader.h)
// describes its streams in these words, which the graph's media types are built on.
// Plain value.
#pragma once

#include "formats/avi/aviheaders.h"
#include "formats/dv/dvinfo.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

struct AviStream {
    std::array<uint8_t, avi::StreamHeader::kSize> rawHeader{};  // strh as found, zero-filled when shorter
    size_t headerBytes = 0;       // of rawHeader read from the file: less than its size for a strh cut short or missing
    avi::StreamHeader header;
    uint32_t formatSize = 0;      // size of strf as declared
    std::vector<uint8_t> format;  // strf bytes, at most 64 KiB
    std::optional<avi::BitmapInfoHeader> bitmap;  // 'vids'
    std::optional<avi::WaveFormat> wave;          // 'auds'
    std::optional<DvInfo> dvInfo;                 // 'iavs', or appended to the bitmap header of 'vids'
    QString name;                                 // strn
    bool hasSuperIndex = false;                   // an OpenDML 'indx' was found in its strl
};
