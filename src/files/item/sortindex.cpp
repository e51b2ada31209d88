/*
 * Defines the list's eight orders as one constant table; each row has a saved name, an English
 * caption and a translatable phrase. The accessors return references into that table, which last
 * for the whole program. sortIndexByName restores an order from its saved name, accepts only six
 * of the names, and falls back to alphabetical order for anything else.
 */
#include "files/item/sortindex.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// These values index kSortIndices, so their order must match the order of the table's rows.
enum SortRow { kAlpha, kSize, kModify, kExtension, kPath, kDatecode, kTimecode, kDuration };

// The captions go into saved playlists and stay English; the phrases are the window's.
const std::array<SortIndex, 8> kSortIndices = {{
    {QStringLiteral("alpha"), QStringLiteral("in alphabetical order"), QStringLiteral(QT_TRANSLATE_NOOP("SortIndex", "Sort alphabetically"))},
    {QStringLiteral("taille"), QStringLiteral("by size of file"), QStringLiteral(QT_TRANSLATE_NOOP("SortIndex", "sorted by size of file"))},
    {QStringLiteral("modify"), QStringLiteral("by date of file"), QStringLiteral(QT_TRANSLATE_NOOP("SortIndex", "sorted by date of file"))},
    {QStringLiteral("extension"), QStringLiteral("by extension"), QStringLiteral(QT_TRANSLATE_NOOP("SortIndex", "sorted by extension"))},
    {QStringLiteral("path"), QStringLiteral("by path"), QStringLiteral(QT_TRANSLATE_NOOP("SortIndex", "sorted by path"))},
    {QStringLiteral("datecode"), QStringLiteral("by datecode"), QStringLiteral(QT_TRANSLATE_NOOP("SortIndex", "sorted by datecode"))},
    {QStringLiteral("timecode"), QStringLiteral("by timecode"), QStringLiteral(QT_TRANSLATE_NOOP("SortIndex", "Sort by timecode"))},
    {QStringLiteral("duree"), QStringLiteral("by duration"), QStringLiteral(QT_TRANSLATE_NOOP("SortIndex", "sorted by duration"))},
}};

// The orders a saved name may restore; the extension and path orders are not among them.
constexpr std::array kRestorable = {kAlpha, kModify, kSize, kDatecode, kTimecode, kDuration};

}  // namespace

// Every accessor returns the same static row each time it is called.
const SortIndex &sortAlpha() { return kSortIndices[kAlpha]; }
const SortIndex &sortSize() { return kSortIndices[kSize]; }
const SortIndex &sortModify() { return kSortIndices[kModify]; }
const SortIndex &sortExtension() { return kSortIndices[kExtension]; }
const SortIndex &sortPath() { return kSortIndices[kPath]; }
const SortIndex &sortDatecode() { return kSortIndices[kDatecode]; }
const SortIndex &sortTimecode() { return kSortIndices[kTimecode]; }
const SortIndex &sortDuration() { return kSortIndices[kDuration]; }

const std::array<SortIndex, 8> &sortIndices() { return kSortIndices; }

QString shownPhrase(const SortIndex &index)
{
    // QT_TRANSLATE_NOOP only marks the phrases for extraction. The lookup happens here, in the
    // SortIndex context, with the English phrase as the key, so a phrase that has no translation
    // comes back unchanged.
    return QCoreApplication::translate("SortIndex", index.phrase.toUtf8().constData());
}

const SortIndex &sortIndexByName(const QString &name)
{
    // Only the restorable rows are searched. "duree" gives the duration order; "path", "extension"
    // or an unknown name gives sortAlpha().
    const auto found = std::find_if(kRestorable.begin(), kRestorable.end(),
                                    [&](SortRow row) { return kSortIndices[row].name == name; });
    return found == kRestorable.end() ? sortAlpha() : kSortIndices[*found];
}
