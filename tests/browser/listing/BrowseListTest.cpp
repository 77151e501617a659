/*
 * Checks an ordered list of paths that keeps a selection flag for each item and one current index.
 * The tests change the list, then compare its content, its selected indexes and the number of
 * signals caught by QSignalSpy. The central rule is that flags and current index belong to items,
 * not to positions, so they have to follow when rows are inserted, moved or removed. Paths are
 * handled as plain text, and no file has to exist.
 */
#include "browser/listing/BrowseList.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace quiv {
namespace {

// Puts "/pics/" before each name; used both to fill lists and to build the expected content.
QStringList paths(std::initializer_list<const char*> names)
{
    QStringList result;
    for (const char* name : names)
        result << QStringLiteral("/pics/") + QLatin1String(name);
    return result;
}

TEST(BrowseList, SetItemsClearsSelectionAndCurrent)
{
    BrowseList list;
    list.setItems(paths({"a.jpg", "b.jpg", "c.jpg"}));
    list.setSelected(1, true);
    list.setCurrentIndex(2);
    // The spies are made after the preparation, so they count only the signals of the second
    // setItems.
    QSignalSpy items(&list, &BrowseList::itemsChanged);
    QSignalSpy selection(&list, &BrowseList::selectionChanged);
    QSignalSpy current(&list, &BrowseList::currentChanged);

    list.setItems(paths({"x.png", "y.png"}));

    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(0), QStringLiteral("/pics/x.png"));
    EXPECT_EQ(list.selectedCount(), 0);
    EXPECT_EQ(list.currentIndex(), -1);
    EXPECT_EQ(items.count(), 1);
    EXPECT_EQ(selection.count(), 1);
    // Asserted first because the next line reads the arguments of signal 0, which carry the new
    // index.
    ASSERT_EQ(current.count(), 1);
    EXPECT_EQ(current.at(0).at(0).toInt(), -1);
}

TEST(BrowseList, InvalidIndexesAreIgnored)
{
    BrowseList list;
    list.setItems(paths({"a.jpg", "b.jpg"}));
    list.setSelected(-1, true);
    // With two items the valid indexes are 0 and 1, so 2 is the first one past the end.
    list.setSelected(2, true);
    list.setCurrentIndex(5);
    list.setCurrentIndex(-3);
    list.removeAt(7);
    list.move(0, 9);
    EXPECT_EQ(list.selectedCount(), 0);
    EXPECT_EQ(list.currentIndex(), -1);
    EXPECT_EQ(list.item(2), QString());
    EXPECT_FALSE(list.isSelected(-1));
    EXPECT_EQ(list.items(), paths({"a.jpg", "b.jpg"}));
}

TEST(BrowseList, SelectionSignalsOnlyOnChange)
{
    BrowseList list;
    list.setItems(paths({"a", "b", "c", "d", "e"}));
    QSignalSpy selection(&list, &BrowseList::selectionChanged);
    // The ends may come in either order and both are included: 3 to 1 selects 1, 2 and 3, with one
    // signal for the whole range.
    list.setRangeSelected(3, 1, true);
    EXPECT_EQ(list.selectedIndexes(), (QList<int>{1, 2, 3}));
    // Neither this repeated range nor clearing the unselected item 4 changes a flag, so the signal
    // count stays at 1.
    list.setRangeSelected(1, 3, true);
    list.setSelected(4, false);
    EXPECT_EQ(selection.count(), 1);
    list.setAllSelected(true);
    EXPECT_EQ(list.selectedCount(), 5);
    list.setAllSelected(false);
    EXPECT_EQ(list.selectedCount(), 0);
    // One signal each for the range, for selecting all and for clearing all.
    EXPECT_EQ(selection.count(), 3);
    // The range is cut to the valid indexes 0 to 4 instead of being ignored like a single invalid
    // index.
    list.setRangeSelected(-4, 20, true);
    EXPECT_EQ(list.selectedCount(), 5);
}

TEST(BrowseList, FlagsAndCurrentTravelWithTheirItems)
{
    BrowseList list;
    list.setItems(paths({"a", "b", "c", "d"}));
    list.setSelected(1, true); // b
    list.setCurrentIndex(2);   // c

    // Everything moves down by one: b goes from 1 to 2 and c from 2 to 3.
    list.insert(0, QStringLiteral("/pics/new"));
    EXPECT_EQ(list.selectedIndexes(), (QList<int>{2}));
    EXPECT_EQ(list.item(list.currentIndex()), QStringLiteral("/pics/c"));

    // The second argument is the index the item has afterwards. Taking b out of 2 pulls c from 3
    // to 2, and b ends at 4.
    list.move(2, 4); // b to the end
    EXPECT_EQ(list.items(), paths({"new", "a", "c", "d", "b"}));
    EXPECT_EQ(list.selectedIndexes(), (QList<int>{4}));
    EXPECT_EQ(list.item(list.currentIndex()), QStringLiteral("/pics/c"));

    list.move(4, 0); // b to the front
    EXPECT_EQ(list.selectedIndexes(), (QList<int>{0}));
    EXPECT_EQ(list.item(list.currentIndex()), QStringLiteral("/pics/c"));

    // Here the current item itself moves, from 3 to 1, and the current index goes with it.
    list.move(list.currentIndex(), 1);
    EXPECT_EQ(list.currentIndex(), 1);
    EXPECT_EQ(list.item(1), QStringLiteral("/pics/c"));

    list.removeAt(0); // the selected b
    EXPECT_EQ(list.selectedCount(), 0);
    EXPECT_EQ(list.item(list.currentIndex()), QStringLiteral("/pics/c"));

    // Removing the current item leaves no current item; no neighbour takes its place.
    list.removeAt(list.currentIndex());
    EXPECT_EQ(list.currentIndex(), -1);
    EXPECT_EQ(list.items(), paths({"new", "a", "d"}));
}

TEST(BrowseList, InsertPositionIsLimited)
{
    BrowseList list;
    // Position 5 in an empty list becomes 0, and -2 below also becomes 0, which puts "/a" before
    // "/b".
    list.insert(5, QStringLiteral("/b"));
    list.insert(-2, QStringLiteral("/a"));
    list.append(QStringLiteral("/c"));
    EXPECT_EQ(list.items(), (QStringList{"/a", "/b", "/c"}));
    EXPECT_EQ(list.indexOf(QStringLiteral("/c")), 2);
    // The search respects case.
    EXPECT_EQ(list.indexOf(QStringLiteral("/C")), -1);
}

} // namespace
} // namespace quiv
