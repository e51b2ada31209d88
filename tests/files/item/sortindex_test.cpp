/*
 * Checks the table of sort orders and the names of sound format tags. Only six of the eight orders
 * can be restored from a saved name; any other saved name gives alpha.
 */
#include "files/item/formattags.h"
#include "files/item/sortindex.h"

#include <gtest/gtest.h>

namespace {

TEST(SortIndex, SavedNamesRestoreOnlyTheirOrders)
{
    const struct {
        const char *saved;
        const char *restored;
    } cases[] = {
        {"alpha", "alpha"},     {"modify", "modify"},       {"taille", "taille"}, {"datecode", "datecode"},
        {"timecode", "timecode"}, {"duree", "duree"},       {"extension", "alpha"}, {"path", "alpha"},
        {"", "alpha"},          {"Datecode", "alpha"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sortIndexByName(QString::fromLatin1(c.saved)).name, QString::fromLatin1(c.restored)) << c.saved;
}

TEST(SortIndex, EightOrdersComparedByName)
{
    ASSERT_EQ(sortIndices().size(), 8u);
    EXPECT_EQ(sortIndices().front().name, QStringLiteral("alpha"));
    EXPECT_EQ(sortIndices().back().name, QStringLiteral("duree"));
    EXPECT_EQ(sortTimecode().phrase, QStringLiteral("Sort by timecode"));
    EXPECT_EQ(sortSize().caption, QStringLiteral("by size of file"));
    // Two orders compare equal when their names match, even if their phrase and caption differ.
    const SortIndex renamedCaption{QStringLiteral("duree"), QString(), QString()};
    EXPECT_EQ(renamedCaption, sortDuration());
}

TEST(FormatTags, NamesAndUnknownTags)
{
    const struct {
        uint16_t tag;
        const char *name;
    } cases[] = {
        {1, "PCM"}, {85, "MP3"}, {98, "VOXWARE"}, {117, "VOXWARE"}, {5120, "NORRIS"},
        {4, "Unknown"}, {0, "Unknown"}, {0xFFFE, "Unknown"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatTagName(c.tag), QString::fromLatin1(c.name)) << c.tag;
}

}  // namespace
