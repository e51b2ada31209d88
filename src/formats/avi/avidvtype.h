// The two ways of carrying DV in AVI: type 1, one interleaved 'iavs' stream of whole
// frames with their sound; type 2, a 'vids' DV video stream beside 'auds' sound
// streams, also met with its DV in an 'iavs' stream. A plain value; any thread.
#pragma once

#include <cstdint>

enum class AviDvType : uint8_t {
    Type1,
    Type2,
    Type2Interleaved,  // type 2 whose DV stream is 'iavs', beside its 'auds' streams
};

// 1 for type 1, 2 for both forms of type 2: the number users know the types by.
constexpr int aviDvTypeNumber(AviDvType type)
{
    return type == AviDvType::Type1 ? 1 : 2;
}
