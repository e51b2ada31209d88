/*
 * Compares sort keys by their unknown-datecode mark first, so unmarked keys come before not-read
 * ones and those before unreadable ones, then by case-insensitive locale collation.
 */
#include "files/list/keyorder.h"

#include "files/item/videoitem.h"

namespace {

int markRank(const QString &key)
{
    if (key.startsWith(kDatecodeKeyUnreadable))
        return 2;
    if (key.startsWith(kDatecodeKeyNotRead))
        return 1;
    return 0;
}

}  // namespace

KeyOrder::KeyOrder() : collator_(QLocale::system())
{
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

int KeyOrder::compare(const QString &a, const QString &b) const
{
    const int rank = markRank(a) - markRank(b);
    if (rank != 0)
        return rank;
    return collator_.compare(a, b);
}
