/*
 * Tests FileList, a list of shared ListItem objects kept in key order with a selection, a focused
 * row and an active item, and KeyOrder, which compares the keys. RecordedList wraps a list and
 * logs every onActiveChange and onCountsChange call, so each test can check which events came and
 * with which values. addItem places each item at its key or replaces the row that holds the same
 * path; the tests then check paths, focus, selection, keys and hint after adds, removals,
 * replacements and resorts. Table-driven tests make a new list for each case, so cases never share
 * state.
 */
#include "files/list/filelist.h"
#include "files/list/keyorder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A shared item built from a path alone; its name, text and key all derive from that path.
ListItemRef makeItem(const char *path)
{
    return std::make_shared<ListItem>(QString::fromUtf8(path));
}

// A list that records the events it fires.
struct RecordedList {
    FileList list;
    // Items passed to onActiveChange, in the order they came; null means nothing is active any
    // more.
    std::vector<ListItemRef> actives;
    // (selected, count) pairs passed to onCountsChange, in the order they came.
    std::vector<std::pair<int, int>> counts;

    RecordedList()
    {
        // The callbacks capture this, so the struct must not be copied or moved once built, or
        // they would record into the old object.
        list.onActiveChange = [this](const ListItemRef &item) { actives.push_back(item); };
        list.onCountsChange = [this](int selected, int count) { counts.emplace_back(selected, count); };
    }
    QStringList paths() const
    {
        QStringList paths;
        // Paths in row order, which follows the current sort index.
        for (int row = 0; row < list.count(); ++row)
            paths << list.item(row)->path;
        return paths;
    }
    QString focusedPath() const
    {
        // Gives an empty string when no row is focused (-1).
        return list.focusedRow() < 0 ? QString() : list.item(list.focusedRow())->path;
    }
    QStringList selectedPaths() const
    {
        QStringList paths;
        for (const ListItemRef &item : list.selectedItems())
            paths << item->path;
        return paths;
    }
};

TEST(FileListBox, FirstRowIsFocusedSelectedAndActiveWhateverSelectSays)
{
    RecordedList r;
    const ListItemRef item = makeItem("/v/b.avi");
    // For the first row the select argument does not matter: the row is focused, selected and
    // active, and exactly one active event is fired.
    EXPECT_EQ(r.list.addItem(item, false), 0);
    EXPECT_EQ(r.list.focusedRow(), 0);
    EXPECT_TRUE(r.list.selected(0));
    EXPECT_EQ(r.list.activeItem(), item);
    ASSERT_EQ(r.actives.size(), 1u);
    EXPECT_EQ(r.actives[0], item);
    // A single selected file gives the singular "One file".
    EXPECT_EQ(r.list.hint(), QStringLiteral("One file selected among 1"));
    EXPECT_EQ(r.counts.back(), std::make_pair(1, 1));

    // Later rows follow select, and the focus stays on its item.
    r.list.addItem(makeItem("/v/a.avi"), false);
    // a lands at row 0, pushing the focus from row 0 to row 1 so it stays on b. c lands below b
    // and is selected because select is true here.
    r.list.addItem(makeItem("/v/c.avi"), true);
    EXPECT_EQ(r.paths(), (QStringList{"/v/a.avi", "/v/b.avi", "/v/c.avi"}));
    EXPECT_EQ(r.focusedPath(), QStringLiteral("/v/b.avi"));
    EXPECT_EQ(r.selectedPaths(), (QStringList{"/v/b.avi", "/v/c.avi"}));
    EXPECT_EQ(r.list.hint(), QStringLiteral("2 files selected among 3"));
    // Later rows do not change the active item, so the active log still has one entry.
    EXPECT_EQ(r.actives.size(), 1u);
    // With the default sort index each key is the name followed by the path, e.g. "b.avi" +
    // "/v/b.avi".
    EXPECT_EQ(r.list.keys(), (QStringList{"a.avi/v/a.avi", "b.avi/v/b.avi", "c.avi/v/c.avi"}));
}

TEST(FileListBox, TheSamePathAgainReplacesItsRow)
{
    RecordedList r;
    for (const char *path : {"/v/a.avi", "/v/b.avi", "/v/c.avi"})
        r.list.addItem(makeItem(path), false);
    // Focus on c, row 2.
    r.list.selectIndex(2);
    const ListItemRef again = makeItem("/v/b.avi");
    // addItem returns 1, the existing row of that path. The row now holds the new object, the
    // count stays 3 and the focus stays on c.
    EXPECT_EQ(r.list.addItem(again, false), 1);
    EXPECT_EQ(r.list.count(), 3);
    EXPECT_EQ(r.list.item(1), again);
    EXPECT_EQ(r.list.keys().size(), 3);
    EXPECT_EQ(r.focusedPath(), QStringLiteral("/v/c.avi"));

    // Paths that differ in case only are two files, each with its row and key.
    r.list.addItem(makeItem("/v/B.avi"), false);
    // Paths match case-sensitively, so the upper-case name adds a row and a key.
    EXPECT_EQ(r.list.count(), 4);
    EXPECT_EQ(r.list.keys().size(), 4);
    EXPECT_GE(r.list.indexOfPath(QStringLiteral("/v/B.avi")), 0);
    EXPECT_GE(r.list.indexOfPath(QStringLiteral("/v/b.avi")), 0);
    EXPECT_EQ(r.list.indexOfPath(QStringLiteral("/v/x.avi")), -1);
}

TEST(FileListBox, FocusFollowsInsertionsAndReplacements)
{
    // rows, focused row, path added, focused row afterwards
    const struct {
        std::vector<const char *> rows;
        int focused;
        const char *added;
        int expected;
    } cases[] = {
        {{"/v/b", "/v/d"}, 1, "/v/a", 2},  // inserted above: the focus moves down with its row
        {{"/v/b", "/v/d"}, 0, "/v/c", 0},  // inserted below: unchanged
        {{"/v/b", "/v/d"}, -1, "/v/a", -1},
        {{"/v/a", "/v/b", "/v/c"}, 1, "/v/b", 0},  // the focused file again: the row above
        {{"/v/a", "/v/b", "/v/c"}, 2, "/v/b", 2},
        {{"/v/a", "/v/b"}, 0, "/v/a", 1},   // at the top the count stays, the new row goes above
    };
    for (const auto &c : cases) {
        FileList list;
        for (const char *path : c.rows)
            list.addItem(makeItem(path), false);
        // -1 clears the focus; the third case shows that adding a row keeps it cleared.
        list.setFocusedRow(c.focused);
        list.addItem(makeItem(c.added), false);
        EXPECT_EQ(list.focusedRow(), c.expected) << c.added << " with focus " << c.focused;
    }
}

TEST(FileListBox, ResortKeepsSelectionAndFocus)
{
    RecordedList r;
    // By name: a, m, z; by path: /a/z, /m/m, /z/a.
    for (const char *path : {"/z/a.avi", "/a/z.avi", "/m/m.avi"})
        r.list.addItem(makeItem(path), false);
    // selectIndex both focuses and selects the row.
    r.list.selectIndex(2);  // /a/z.avi
    r.list.setSelected(0, true);  // /z/a.avi
    // Cleared so only the counts event fired by resort is checked.
    r.counts.clear();

    // Sorting by path makes each key the bare path. Selection and focus stay with their items:
    // /a/z.avi goes from row 2 to row 0 and keeps the focus.
    r.list.resort(sortPath());
    EXPECT_EQ(r.list.sortIndex(), sortPath());
    EXPECT_EQ(r.paths(), (QStringList{"/a/z.avi", "/m/m.avi", "/z/a.avi"}));
    EXPECT_EQ(r.focusedPath(), QStringLiteral("/a/z.avi"));
    EXPECT_EQ(r.selectedPaths(), (QStringList{"/a/z.avi", "/z/a.avi"}));
    // resort fires counts again: 2 selected of 3.
    EXPECT_EQ(r.counts.back(), std::make_pair(2, 3));
    EXPECT_EQ(r.list.keys(), (QStringList{"/a/z.avi", "/m/m.avi", "/z/a.avi"}));

    // A sort index the items do not know gives empty keys: the paths decide.
    r.list.resort(sortDatecode());
    // All keys are empty, so ties fall to the paths and the order does not change.
    EXPECT_EQ(r.paths(), (QStringList{"/a/z.avi", "/m/m.avi", "/z/a.avi"}));

    RecordedList empty;
    // An empty list takes the new sort index but fires neither a counts nor an active event.
    empty.list.resort(sortSize());
    EXPECT_EQ(empty.list.sortIndex(), sortSize());
    EXPECT_TRUE(empty.counts.empty());
    EXPECT_TRUE(empty.actives.empty());
}

TEST(FileListBox, RemovingSelectedRowsMovesTheFocus)
{
    const struct {
        std::vector<int> selected;
        int focused;
        int expectedFocus;  // row of what remains
        int remaining;
    } cases[] = {
        {{0, 1}, 1, 0, 3},  // from row 0: row 0 of what remains
        {{2, 3}, 3, 1, 3},  // the row above the first removed one
        {{1, 4}, 4, 0, 3},
        {{0, 1, 2, 3, 4}, 0, -1, 0},
    };
    for (const auto &c : cases) {
        RecordedList r;
        for (const char *path : {"/v/a", "/v/b", "/v/c", "/v/d", "/v/e"})
            r.list.addItem(makeItem(path), false);
        // Deselecting all keeps row 0 selected (see HintsAndSelectAll), so row 0 is cleared on the
        // next line before the case's own rows are set.
        r.list.selectAll(false);
        r.list.setSelected(0, false);
        for (int row : c.selected)
            r.list.setSelected(row, true);
        // Each case focuses one of its own selected rows.
        r.list.selectIndex(c.focused);
        r.actives.clear();
        // Worked case {2, 3} with focus 3: c and d go, the row above the first removed one is row
        // 1 (b), so b is focused. With {0, 1} nothing lies above, so row 0 of the rest is focused.
        r.list.removeSelected();
        EXPECT_EQ(r.list.count(), c.remaining);
        EXPECT_EQ(r.list.keys().size(), c.remaining);
        EXPECT_EQ(r.list.focusedRow(), c.expectedFocus) << c.focused;
        if (c.remaining == 0) {
            ASSERT_EQ(r.actives.size(), 1u);
            // Once all rows are gone a single active event fires, with null.
            EXPECT_EQ(r.actives[0], nullptr);
            EXPECT_EQ(r.counts.back(), std::make_pair(0, 0));
            EXPECT_EQ(r.list.hint(), QStringLiteral("No file selected among 0"));
        } else {
            // Otherwise the active item is the item of the new focused row.
            EXPECT_EQ(r.list.activeItem(), r.list.item(c.expectedFocus));
        }
    }
}

TEST(FileListBox, RemoveReplaceAndEmpty)
{
    RecordedList r;
    for (const char *path : {"/v/a.avi", "/v/b.avi", "/v/c.avi"})
        r.list.addItem(makeItem(path), false);
    const ListItemRef b = r.list.item(1);
    // b becomes focused and active; the active log is cleared next so only the rename's events
    // count.
    r.list.selectIndex(1);
    r.actives.clear();

    // A renamed item moves to the place of its new name and stays active.
    b->setPath(QStringLiteral("/v/z.avi"));
    // Handing back the same object after its path changed moves it to its new key's place: z.avi
    // goes from row 1 to the end, still selected and focused.
    r.list.replaceItem(b.get(), b);
    EXPECT_EQ(r.paths(), (QStringList{"/v/a.avi", "/v/c.avi", "/v/z.avi"}));
    EXPECT_EQ(r.list.item(2), b);
    EXPECT_TRUE(r.list.selected(2));
    EXPECT_EQ(r.focusedPath(), QStringLiteral("/v/z.avi"));

    // A replaced file keeps its place; the list lets go of the old item.
    std::weak_ptr<ListItem> old = r.list.item(0);
    const ListItemRef fresh = makeItem("/v/a.avi");
    r.list.replaceItem(r.list.item(0).get(), fresh);
    EXPECT_EQ(r.list.item(0), fresh);
    EXPECT_TRUE(old.expired());

    // replaceObject returns row 0 but leaves the row's text as "a.avi" and does not re-sort. The
    // later paths still show "/other" first.
    EXPECT_EQ(r.list.replaceObject(fresh.get(), makeItem("/other")), 0);
    EXPECT_EQ(r.list.text(0), QStringLiteral("a.avi"));

    // Removes c.avi, now at row 1.
    r.list.removeItem(r.list.item(1).get());
    EXPECT_EQ(r.paths(), (QStringList{"/other", "/v/z.avi"}));

    r.list.selectIndex(1);
    r.actives.clear();
    r.counts.clear();
    // Emptying fires one null active event and counts (0, 0).
    r.list.empty();
    EXPECT_EQ(r.list.count(), 0);
    ASSERT_EQ(r.actives.size(), 1u);
    EXPECT_EQ(r.actives[0], nullptr);
    EXPECT_EQ(r.counts.back(), std::make_pair(0, 0));
}

TEST(FileListBox, HintsAndSelectAll)
{
    RecordedList r;
    for (const char *path : {"/v/a", "/v/b", "/v/c", "/v/d", "/v/e"})
        r.list.addItem(makeItem(path), false);
    // selectAll(true) fires counts (5, 5), but the hint stays the one made when the first row was
    // added.
    r.list.selectAll(true);
    EXPECT_EQ(r.list.selectedCount(), 5);
    EXPECT_EQ(r.counts.back(), std::make_pair(5, 5));
    // The hint is rebuilt by the count refresh only.
    EXPECT_EQ(r.list.hint(), QStringLiteral("One file selected among 5"));
    r.list.refreshCounts();
    EXPECT_EQ(r.list.hint(), QStringLiteral("5 files selected among 5"));

    r.list.selectAll(false);
    // Only /v/a, row 0 and the focused row, stays selected after deselecting all.
    EXPECT_EQ(r.selectedPaths(), QStringList{"/v/a"});
    r.list.setSelected(0, false);
    r.list.refreshCounts();
    // The hint reads "No file" when nothing is selected, while the total stays 5.
    EXPECT_EQ(r.list.hint(), QStringLiteral("No file selected among 5"));
}

TEST(KeyOrder, UnknownDatecodesSortLast)
{
    // Digit datecodes ascend, "N/A" follows them, then keys starting with þ and then ÿ; letters
    // compare without regard to case.
    const KeyOrder order;
    const QString thorn(QChar(0x00FE));
    const QString yDiaeresis(QChar(0x00FF));
    const QStringList ascending = {QStringLiteral("20240708195558/a"), QStringLiteral("20240709000000/a"),
                                   QStringLiteral("N/A/a"), thorn + QStringLiteral("/a"),
                                   yDiaeresis + QStringLiteral("/a")};
    // Checking each neighbouring pair for strictly less proves the whole list ascends.
    for (qsizetype i = 0; i + 1 < ascending.size(); ++i)
        EXPECT_LT(order.compare(ascending[i], ascending[i + 1]), 0) << i;
    EXPECT_EQ(order.compare(QStringLiteral("abc"), QStringLiteral("ABC")), 0);
}

}  // namespace
