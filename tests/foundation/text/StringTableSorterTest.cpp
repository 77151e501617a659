/*
 * Runs the table sorter over small in-memory tables and checks the resulting order, the status
 * code and text, and the prompts. A table usually has the sort key in its first column and the
 * original row number in its second, so the second column shows how rows moved, even among equal
 * keys. The sorter is given a table, an inclusive range and a key type before it is started. Bad
 * settings are reported through the status, whereas a key that cannot be converted throws unless
 * the type check is on. Number and date tests switch the default locale and set it back at the
 * end.
 */
#include "foundation/text/StringTableSorter.h"

#include "platform/Prompts.h"

#include <QLocale>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace quiv {
namespace {

// A plain table of rows for the sorter to work on.
class Table : public StringTable {
public:
    explicit Table(std::vector<QStringList> rows) : rows_(std::move(rows)) {}

    int rowCount() const override { return static_cast<int>(rows_.size()); }
    // The first row sets the width, so all rows are expected to have the same length. No rows
    // means no columns.
    int columnCount() const override { return rows_.empty() ? 0 : static_cast<int>(rows_[0].size()); }
    QString cell(int column, int row) const override { return rows_.at(row).at(column); }
    void setCell(int column, int row, const QString& text) override { rows_.at(row)[column] = text; }

    // Joins one column from top to bottom, so a whole order can be compared as a single string.
    QString columnText(int column) const
    {
        QStringList texts;
        for (const QStringList& row : rows_)
            texts.append(row.at(column));
        return texts.join(',');
    }
    const std::vector<QStringList>& rows() const { return rows_; }

private:
    std::vector<QStringList> rows_;
};

// Rows of (key, original position).
Table keyed(const QStringList& keys)
{
    std::vector<QStringList> rows;
    // The second column is the starting row: after sorting, 1,0,2 means that the second row came
    // first.
    for (int k = 0; k < keys.size(); ++k)
        rows.push_back({keys[k], QString::number(k)});
    return Table(rows);
}

// Sets a sorter up for the whole table by the first column. It refers to the table and does not
// copy it, so the table passed in is what gets sorted.
struct Sorter {
    explicit Sorter(Table& table, SortKeyType type = SortKeyType::Character)
    {
        sort.setGridToSort(&table);
        // The end of the range is inclusive, hence the last row and not the row count.
        sort.EndIndex = table.rowCount() - 1;
        sort.SortType = type;
    }
    StringTableSorter sort;
};

TEST(StringTableSorterTest, NumbersSortByValueAndTextsByCharacterCodes)
{
    Table numeric = keyed({"10", "9", "100"});
    Sorter byNumber(numeric, SortKeyType::Numeric);
    EXPECT_TRUE(byNumber.sort.Sort());
    EXPECT_EQ(numeric.columnText(0), "9,10,100");
    EXPECT_EQ(numeric.columnText(1), "1,0,2");

    Table text = keyed({"10", "9", "100"});
    Sorter byText(text);
    EXPECT_TRUE(byText.sort.Sort());
    // Compared character by character, 1 comes before 9, and 10 comes before 100 because it is its
    // beginning.
    EXPECT_EQ(text.columnText(0), "10,100,9");
    EXPECT_EQ(byText.sort.statusCode(), 0);
    EXPECT_EQ(byText.sort.statusText(), "Ok");
}

TEST(StringTableSorterTest, CaseMattersOnlyWhenAskedFor)
{
    Table ignoring = keyed({"b", "a", "B", "A", "c"});
    Sorter withoutCase(ignoring);
    withoutCase.sort.Sort();
    // Upper-casing the result leaves the order between a and A open, as they are equal keys here.
    EXPECT_EQ(ignoring.columnText(0).toUpper(), "A,A,B,B,C");

    Table sensitive = keyed({"b", "a", "B", "A", "c"});
    Sorter withCase(sensitive);
    withCase.sort.CaseSensitiv = true;
    withCase.sort.Sort();
    // By character code, capitals come before all small letters: A and B are 65 and 66, a starts
    // at 97.
    EXPECT_EQ(sensitive.columnText(0), "A,B,a,b,c");
}

TEST(StringTableSorterTest, KeysLongerThan255CharactersAreUpperCasedInFull)
{
    // The keys differ only in character 301. Upper-cased in full, A (65) precedes B (66) and the
    // second row wins. If the tail kept its case, B (66) would precede a (97) and the order would
    // be 0,1.
    const QString stem(300, 'a');
    Table table = keyed({stem + "B", stem + "a"});
    Sorter sorter(table);
    sorter.sort.Sort();
    EXPECT_EQ(table.columnText(1), "1,0");
}

TEST(StringTableSorterTest, DescendingReversesTheWholeRangeEqualKeysIncluded)
{
    Table equal = keyed({"x", "X", "x", "x", "x"});
    Sorter sorter(equal);
    sorter.sort.SortDirection = SortOrder::Descending;
    sorter.sort.Sort();
    // All five keys are equal without case, yet the rows come out in reverse, so descending is not
    // a stable sort.
    EXPECT_EQ(equal.columnText(1), "4,3,2,1,0");

    // For nine equal keys no particular ascending order is assumed. The descending result just has
    // to be its exact mirror image.
    const QStringList manyEqual(9, "same");
    Table ascending = keyed(manyEqual);
    Sorter up(ascending);
    up.sort.Sort();
    Table descending = keyed(manyEqual);
    Sorter down(descending);
    down.sort.SortDirection = SortOrder::Descending;
    down.sort.Sort();
    QStringList reversed = ascending.columnText(1).split(',');
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(descending.columnText(1), reversed.join(','));

    Table numbers = keyed({"3", "1", "2", "", "-1.5"});
    Sorter byNumber(numbers, SortKeyType::Numeric);
    byNumber.sort.SortDirection = SortOrder::Descending;
    byNumber.sort.Sort();
    // The empty key lands between 1 and -1.5, so it counts as zero and is not an error.
    EXPECT_EQ(numbers.columnText(0), "3,2,1,,-1.5");
}

TEST(StringTableSorterTest, OnlyTheRangeMovesAndWholeRowsTravel)
{
    Table table({{"z", "first", "1"}, {"c", "c-row", "2"}, {"a", "a-row", "3"}, {"b", "b-row", "4"}, {"0", "last", "5"}});
    StringTableSorter sort;
    sort.setGridToSort(&table);
    // Rows 1 to 3 are sorted. The outer rows hold z and 0, which would change places if the range
    // were ignored.
    sort.StartIndex = 1;
    sort.EndIndex = 3;
    EXPECT_TRUE(sort.Sort());
    EXPECT_EQ(table.columnText(0), "z,a,b,c,0");
    EXPECT_EQ(table.columnText(1), "first,a-row,b-row,c-row,last");
    EXPECT_EQ(table.columnText(2), "1,3,4,2,5");
}

TEST(StringTableSorterTest, ColumnsSortByTheKeysOfOneRow)
{
    Table table({{"top", "top", "top"}, {"30", "4", "200"}, {"x", "y", "z"}});
    StringTableSorter sort;
    sort.setGridToSort(&table);
    sort.HowToSort = quiv::SortType::Column;
    sort.SortType = SortKeyType::Numeric;
    // When columns are sorted, the range counts columns and SortIndex selects the row with the
    // keys, here 30, 4, 200.
    sort.EndIndex = 2;
    sort.SortIndex = 1;
    EXPECT_TRUE(sort.Sort());
    EXPECT_EQ(table.rows()[1].join(','), "4,30,200");
    // Whole columns travel: the one with key 4 moves to the front and takes its y along.
    EXPECT_EQ(table.rows()[2].join(','), "y,x,z");
}

TEST(StringTableSorterTest, ErrorsLeaveTheTableAloneAndAreShownWhenAsked)
{
    // The table has rows 0 to 3 and columns 0 and 1. In turn: start equal to end, start after end,
    // start below zero, start past the last row, end past the last row, sort index below zero, and
    // sort index past the last column. With 4 and 5 both ends are outside, and the start is
    // reported.
    const struct {
        int start, end, sortIndex, expectedCode;
    } cases[] = {
        {2, 2, 0, 2}, {3, 1, 0, 2}, {-1, 2, 0, 3}, {4, 5, 0, 4}, {0, 4, 0, 5}, {0, 3, -1, 6}, {0, 3, 2, 7},
    };
    for (const auto& c : cases) {
        Table table = keyed({"d", "c", "b", "a"});
        StringTableSorter sort;
        sort.setGridToSort(&table);
        sort.StartIndex = c.start;
        sort.EndIndex = c.end;
        sort.SortIndex = c.sortIndex;
        sort.ShowMessageOnError = true;
        // A new script for each case, so that exactly one prompt is expected every time.
        ScopedScriptedPrompts prompts;
        EXPECT_FALSE(sort.Sort());
        EXPECT_EQ(sort.statusCode(), c.expectedCode);
        EXPECT_EQ(sort.statusText(), StringTableSorter::statusTextFor(c.expectedCode));
        EXPECT_EQ(table.columnText(0), "d,c,b,a");
        ASSERT_EQ(prompts.script().asked().size(), 1u);
        EXPECT_EQ(prompts.script().asked()[0].text, sort.statusText());
        EXPECT_EQ(prompts.script().asked()[0].icon, PromptIcon::Error);
    }
    EXPECT_EQ(StringTableSorter::statusTextFor(2), "StartIndex is greater or equal to EndIndex");
    EXPECT_EQ(StringTableSorter::statusTextFor(7), "Sort Index is greater then number of rows/columns in StringGrid");
}

TEST(StringTableSorterTest, ADestroyedTableIsNoLongerSorted)
{
    // Declared outside the block so that the sorter outlives its table.
    StringTableSorter sort;
    {
        auto table = std::make_unique<Table>(keyed({"b", "a"}));
        sort.setGridToSort(table.get());
        sort.EndIndex = 1;
        EXPECT_TRUE(sort.Sort());
    }
    // The sorter must notice the destruction by itself; a pointer kept here would refer to freed
    // memory. The next sort then reports that there is no table.
    EXPECT_EQ(sort.GridToSort(), nullptr);
    EXPECT_FALSE(sort.Sort());
    EXPECT_EQ(sort.statusCode(), 1);
    EXPECT_EQ(sort.statusText(), "No StringGrid given");
}

TEST(StringTableSorterTest, TheTypeCheckWarnsAndFallsBackToText)
{
    // Negative codes are warnings: the sort still runs and returns true. Codes -1 and -2 mean that
    // a number or date key did not convert and the type fell back to text. Codes -3 and -4 mean
    // that case sensitivity was set for numbers or dates, where the type stays as it is.
    const struct {
        SortKeyType type;
        bool caseSensitive;
        QStringList keys;
        int expectedCode;
        SortKeyType typeAfter;
        const char* expectedOrder;
    } cases[] = {
        {SortKeyType::Numeric, false, {"10", "x", "9"}, -1, SortKeyType::Character, "10,9,x"},
        {SortKeyType::Numeric, false, {"10", "1.5", "9"}, -1, SortKeyType::Character, "1.5,10,9"},
        {SortKeyType::Numeric, true, {"10", "2", "9"}, -3, SortKeyType::Numeric, "2,9,10"},
        {SortKeyType::Numeric, false, {"10", "2", "9"}, 0, SortKeyType::Numeric, "2,9,10"},
        {SortKeyType::Date, true, {"24.12.2020", "15.06.2019"}, -4, SortKeyType::Date, "15.06.2019,24.12.2020"},
        {SortKeyType::Date, false, {"24.12.2020", "soon", "15.06.2019"}, -2, SortKeyType::Character,
         "15.06.2019,24.12.2020,soon"},
    };
    // The default locale applies to the whole process and decides how keys are read. In German 1.5
    // is not a number, as the decimal sign is a comma, so the second case falls back to text.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const auto& c : cases) {
        Table table = keyed(c.keys);
        Sorter sorter(table, c.type);
        sorter.sort.CheckSortType = true;
        sorter.sort.CaseSensitiv = c.caseSensitive;
        sorter.sort.ShowMessageOnError = true;
        ScopedScriptedPrompts prompts;
        EXPECT_TRUE(sorter.sort.Sort());
        EXPECT_EQ(sorter.sort.statusCode(), c.expectedCode) << c.keys.join(',').toStdString();
        EXPECT_EQ(sorter.sort.SortType, c.typeAfter);
        EXPECT_EQ(table.columnText(0), c.expectedOrder);
        // One prompt for a warning, none when the check finds nothing to report.
        EXPECT_EQ(prompts.script().asked().size(), c.expectedCode < 0 ? 1u : 0u);
    }
    QLocale::setDefault(QLocale::system());
}

TEST(StringTableSorterTest, AKeyThatDoesNotConvertRaisesWithoutTheTypeCheck)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The keys that fail are a word, a point after the decimal comma, the text nan, and a date
    // with month 13.
    const struct {
        SortKeyType type;
        QStringList keys;
    } cases[] = {
        {SortKeyType::Numeric, {"3", "abc", "1"}},
        {SortKeyType::Numeric, {"3", "1,000.5", "1"}},
        {SortKeyType::Numeric, {"3", "nan", "1"}},
        {SortKeyType::Date, {"01.01.2020", "2020-13-45", "02.02.2020"}},
    };
    for (const auto& c : cases) {
        Table table = keyed(c.keys);
        Sorter sorter(table, c.type);
        EXPECT_THROW(sorter.sort.Sort(), SortKeyError) << c.keys.join(',').toStdString();
        // Keys are converted before any row moves, so the exception leaves the order untouched.
        EXPECT_EQ(table.columnText(0), c.keys.join(','));
    }
    Table decimal = keyed({"2,5", "10", "-1", "2,25"});
    Sorter byNumber(decimal, SortKeyType::Numeric);
    EXPECT_TRUE(byNumber.sort.Sort());
    // The joined text mixes decimal commas and separators. It reads as -1, then 2,25, then 2,5,
    // then 10.
    EXPECT_EQ(decimal.columnText(0), "-1,2,25,2,5,10");
    QLocale::setDefault(QLocale::system());
}

// Against the standard sort on distinct keys, for every length around the
// switch between quick sort and bubble sort.
TEST(StringTableSorterTest, LargerRangesComeOutInOrder)
{
    // The fixed seed gives the same generator sequence on each run, so a failure can be repeated.
    QRandomGenerator random(7);
    for (const int count : {2, 3, 4, 5, 6, 7, 50, 1000}) {
        std::vector<int> numbers(count);
        // Steps of seven from -300 keep the numbers distinct and, in the longer runs, cover both
        // signs.
        for (int k = 0; k < count; ++k)
            numbers[k] = k * 7 - 300;
        std::shuffle(numbers.begin(), numbers.end(), random);
        QStringList numberKeys;
        QStringList textKeys;
        for (const int n : numbers) {
            numberKeys.append(QString::number(n));
            // Distinct numbers give distinct keys: 1009 is prime and there are at most 1000
            // numbers. Negative ones keep their sign, so -300 becomes k-219.
            textKeys.append(QStringLiteral("k%1").arg(n * 31 % 1009));
        }

        Table byNumber = keyed(numberKeys);
        Sorter numberSorter(byNumber, SortKeyType::Numeric);
        numberSorter.sort.Sort();
        // Sorted only now, after both key lists were taken from the shuffled order.
        std::sort(numbers.begin(), numbers.end());
        QStringList expectedNumbers;
        for (const int n : numbers)
            expectedNumbers.append(QString::number(n));
        EXPECT_EQ(byNumber.columnText(0), expectedNumbers.join(','));

        Table byText = keyed(textKeys);
        Sorter textSorter(byText);
        textSorter.sort.Sort();
        QStringList expectedTexts = textKeys;
        // Compares in upper case, as the sorter does by default when case is not asked for.
        std::sort(expectedTexts.begin(), expectedTexts.end(),
                  [](const QString& a, const QString& b) { return a.toUpper() < b.toUpper(); });
        EXPECT_EQ(byText.columnText(0), expectedTexts.join(','));
    }
}

} // namespace
} // namespace quiv
