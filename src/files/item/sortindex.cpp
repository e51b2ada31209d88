#include "files/item/sortindex.h"

#include <algorithm>

namespace {

enum SortRow { kAlpha, kSize, kModify, kExtension, kPath, kDatecode, kTimecode, kDuration };

const std::array<SortIndex, 8> kSortIndices = {{
    {QStringLiteral("alpha"), QStringLiteral("in alphabetical order"), QStringLiteral("Sort alphabetically")},
    {QStringLiteral("taille"), QStringLiteral("by size of file"), QStringLiteral("sorted by size of file")},
    {QStringLiteral("modify"), QStringLiteral("by date of file"), QStringLiteral("sorted by date of file")},
    {QStringLiteral("extension"), QStringLiteral("by extension"), QStringLiteral("sorted by extension")},
    {QStringLiteral("path"), QStringLiteral("by path"), QStringLiteral("sorted by path")},
    {QStringLiteral("datecode"), QStringLiteral("by datecode"), QStringLiteral("sorted by datecode")},
    {QStringLiteral("timecode"), QStringLiteral("by timecode"), QStringLiteral("Sort by timecode")},
    {QStringLiteral("duree"), QStringLiteral("by duration"), QStringLiteral("sorted by duration")},
}};

// The orders a saved name may restore; the extension and path orders are not among them.
constexpr std::array kRestorable = {kAlpha, kModify, kSize, kDatecode, kTimecode, kDuration};

}  // namespace

const SortIndex &sortAlpha() { return kSortIndices[kAlpha]; }
const SortIndex &sortSize() { return kSortIndices[kSize]; }
const SortIndex &sortModify() { return kSortIndices[kModify]; }
const SortIndex &sortExtension() { return kSortIndices[kExtension]; }
const SortIndex &sortPath() { return kSortIndices[kPath]; }
const SortIndex &sortDatecode() { return kSortIndices[kDatecode]; }
const SortIndex &sortTimecode() { return kSortIndices[kTimecode]; }
const SortIndex &sortDuration() { return kSortIndices[kDuration]; }

const std::array<SortIndex, 8> &sortIndices() { return kSortIndices; }

const SortIndex &sortIndexByName(const QString &name)
{
    const auto found = std::find_if(kRestorable.begin(), kRestorable.end(),
                                    [&](SortRow row) { return kSortIndices[row].name == name; });
    return found == kRestorable.end() ? sortAlpha() : kSortIndices[*found];
}
