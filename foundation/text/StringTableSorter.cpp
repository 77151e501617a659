/*
 * Sorts a range of rows or columns of a StringTable by the texts in one column or row. Sort checks
 * the bounds, optionally the key types, and then lets SortRange do the work. That method converts
 * the keys, sorts them together with their grid indexes and only then moves whole rows or columns.
 * Positive status codes stop the sort, while negative ones are warnings about a sort that is still
 * carried out. The grid is not owned; its lifetime token tells whether it still exists.
 */
#include "foundation/text/StringTableSorter.h"

#include "foundation/core/CommonRoutines.h"
#include "platform/Prompts.h"

#include <QDate>
#include <QLocale>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace quiv {
namespace {

// Pairs a converted key with the grid index it came from, so that sorting leaves the grid itself
// alone until the order is known.
template <typename Key>
struct WorkRow {
    int index;
    Key key;
};

template <typename Key>
void bubbleSort(std::vector<WorkRow<Key>>& rows, int lo, int hi)
{
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        // The range includes hi, and k + 1 reaches it at most. Only a strictly smaller neighbour
        // is exchanged, so equal keys keep their order and the passes come to an end.
        for (int k = lo; k < hi; ++k) {
            if (rows[k + 1].key < rows[k].key) {
                std::swap(rows[k], rows[k + 1]);
                exchanged = true;
            }
        }
    }
}

// Quick sort with the middle key as pivot; text keys hand short ranges to the
// bubble sort. The smaller part is sorted by recursion and the larger one by
// the loop, which bounds the depth; the parts are disjoint, so the result is
// the same as sorting lo..j before i..hi.
template <typename Key>
void quickSort(std::vector<WorkRow<Key>>& rows, int lo, int hi, bool bubbleShortRanges)
{
    while (lo < hi) {
        // A difference of 4 means up to five rows.
        if (bubbleShortRanges && hi - lo <= 4) {
            bubbleSort(rows, lo, hi);
            return;
        }
        // A copy, because the exchanges below may move the pivot's row.
        const Key pivot = rows[(lo + hi) / 2].key;
        int i = lo;
        int j = hi;
        while (i <= j) {
            // Both scans stop at a key equal to the pivot, which keeps them inside the range.
            // Equal keys may therefore change places: two rows with the same number are exchanged
            // once.
            while (rows[i].key < pivot)
                ++i;
            while (pivot < rows[j].key)
                --j;
            // Also true when both meet on one row; the exchange then changes nothing, but both
            // indexes move on and the loop ends.
            if (i <= j) {
                std::swap(rows[i], rows[j]);
                ++i;
                --j;
            }
        }
        if (j - lo < hi - i) {
            quickSort(rows, lo, j, bubbleShortRanges);
            lo = i;
        } else {
            quickSort(rows, i, hi, bubbleShortRanges);
            hi = j;
        }
    }
}

std::optional<double> numberFromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    // A blank cell sorts as zero in a numeric sort.
    if (trimmed.isEmpty())
        return 0.0;
    QLocale locale;
    // With this option a text with group separators is no number, so "1,000" is refused where the
    // comma groups digits.
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double number = locale.toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// A date in the user's short date format; a short format with a two-digit year
// also takes the year in full.
std::optional<QDate> dateFromText(const QString& text)
{
    const QLocale locale;
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    QDate date = locale.toDate(text.trimmed(), format);
    if (!date.isValid() && !format.contains(QLatin1String("yyyy"))) {
        QString fullYear = format;
        // Makes "dd.MM.yyyy" out of "dd.MM.yy". The check for "yyyy" above matters, since a
        // four-digit year would otherwise be doubled to eight letters.
        fullYear.replace(QLatin1String("yy"), QLatin1String("yyyy"));
        date = locale.toDate(text.trimmed(), fullYear);
    }
    if (!date.isValid())
        return std::nullopt;
    return date;
}

template <typename Key, typename Convert>
std::vector<WorkRow<Key>> workRows(const QStringList& keys, int start, Convert convert)
{
    std::vector<WorkRow<Key>> rows;
    rows.reserve(keys.size());
    for (int k = 0; k < keys.size(); ++k)
        rows.push_back({start + k, convert(keys[k])});
    return rows;
}

template <typename Key>
std::vector<int> sortedIndexes(std::vector<WorkRow<Key>> rows, bool bubbleShortRanges)
{
    // For an empty list hi is -1 and the sort returns at once.
    quickSort(rows, 0, static_cast<int>(rows.size()) - 1, bubbleShortRanges);
    std::vector<int> indexes;
    indexes.reserve(rows.size());
    for (const WorkRow<Key>& row : rows)
        indexes.push_back(row.index);
    return indexes;
}

} // namespace

// The text is held as UTF-8, which message() turns back into a QString.
SortKeyError::SortKeyError(const QString& message) : std::runtime_error(message.toStdString()) {}

QString SortKeyError::message() const
{
    return QString::fromUtf8(what());
}

StringTable* StringTableSorter::GridToSort() const
{
    // The token is tested before the stored pointer is handed out, so a destroyed grid gives null.
    // An empty token, as set for a null grid, counts as expired too.
    return gridLifetime_.expired() ? nullptr : grid_;
}

void StringTableSorter::setGridToSort(StringTable* grid)
{
    grid_ = grid;
    gridLifetime_ = grid ? grid->lifetimeToken() : std::weak_ptr<const void>();
}

QString StringTableSorter::statusTextFor(int code)
{
    switch (code) {
    case -4: return QStringLiteral("Case Sensitivity ignored for Date Sort.");
    case -3: return QStringLiteral("Case Sensitivity ignored for Numeical Sort.");
    case -2: return QStringLiteral("Column/Row contains non-date values for date sort. Sorted as Character.");
    case -1: return QStringLiteral("Column/Row contains non-numerical values for numeric sort. Sorted as Character.");
    case 0: return QStringLiteral("Ok");
    case 1: return QStringLiteral("No StringGrid given");
    case 2: return QStringLiteral("StartIndex is greater or equal to EndIndex");
    case 3: return QStringLiteral("StartIndex is less then 0");
    case 4: return QStringLiteral("StartIndex is greater then number of rows/columns in StringGrid");
    case 5: return QStringLiteral("EndIndex is greater then number of rows/columns in StringGrid");
    case 6: return QStringLiteral("Sort Index is less then 0");
    case 7: return QStringLiteral("Sort Index is greater then number of rows/columns in StringGrid");
    default: return {};
    }
}

bool StringTableSorter::Sort()
{
    StringTable* grid = GridToSort();
    statusCode_ = grid ? checkBounds(*grid) : 1;
    // Key types are checked only after the bounds have passed, because the check reads cells at
    // those indexes.
    if (statusCode_ == 0 && CheckSortType)
        statusCode_ = checkKeyTypes(*grid);
    statusText_ = statusTextFor(statusCode_);
    if (statusCode_ > 0) {
        if (ShowMessageOnError)
            tell(QStringLiteral("Error"), statusText_, PromptIcon::Error);
        return false;
    }
    // Without the type check, a key that cannot be converted raises SortKeyError from here.
    SortRange(*grid, StartIndex, SortIndex, EndIndex);
    if (statusCode_ < 0 && ShowMessageOnError)
        tell(QStringLiteral("Warning"), statusText_, PromptIcon::Warning);
    return true;
}

// In Row mode the range runs over rows and the key index over columns; in
// Column mode the other way round.
int StringTableSorter::checkBounds(const StringTable& grid) const
{
    const bool rows = HowToSort == quiv::SortType::Row;
    const int lastInRange = (rows ? grid.rowCount() : grid.columnCount()) - 1;
    const int lastKeyIndex = (rows ? grid.columnCount() : grid.rowCount()) - 1;
    // This comes first, so a range of one row gives code 2, as do equal negative indexes. For a
    // grid of five rows the last valid EndIndex is 4.
    if (StartIndex >= EndIndex)
        return 2;
    if (StartIndex < 0)
        return 3;
    if (StartIndex > lastInRange)
        return 4;
    if (EndIndex > lastInRange)
        return 5;
    if (SortIndex < 0)
        return 6;
    if (SortIndex > lastKeyIndex)
        return 7;
    return 0;
}

// Every key is checked; the last one to set a code leaves it.
int StringTableSorter::checkKeyTypes(const StringTable& grid)
{
    int code = 0;
    if (SortType == SortKeyType::Numeric) {
        for (int index = StartIndex; index <= EndIndex; ++index) {
            bool isInteger = false;
            // Only whole numbers that fit an int pass. One key such as "1.5", or a blank one,
            // turns the whole sort into a character sort.
            keyAt(grid, index, SortIndex).toInt(&isInteger, 10);
            if (!isInteger) {
                code = -1;
                // Changes the setting itself, which SortRange reads afterwards to choose the kind
                // of key.
                SortType = SortKeyType::Character;
            } else if (CaseSensitiv) {
                code = -3;
            }
        }
    } else if (SortType == SortKeyType::Date) {
        if (CaseSensitiv)
            code = -4;
        for (int index = StartIndex; index <= EndIndex; ++index) {
            if (!dateFromText(keyAt(grid, index, SortIndex))) {
                code = -2;
                SortType = SortKeyType::Character;
            }
        }
    }
    return code;
}

QString StringTableSorter::keyAt(const StringTable& grid, int index, int keyIndex) const
{
    // Cells are addressed column first, so the two indexes change places with the mode.
    return HowToSort == quiv::SortType::Row ? grid.cell(keyIndex, index) : grid.cell(index, keyIndex);
}

void StringTableSorter::SortRange(StringTable& grid, int start, int keyIndex, int end)
{
    QStringList keys;
    for (int index = start; index <= end; ++index)
        keys.append(keyAt(grid, index, keyIndex));

    std::vector<int> order;
    switch (SortType) {
    case SortKeyType::Character: {
        // Only the sort keys are folded to upper case; the rows that move keep their text.
        const bool upper = !CaseSensitiv;
        order = sortedIndexes(workRows<QString>(keys, start, [upper](const QString& key) {
                                  return upper ? upperCaseAscii(key) : key;
                              }),
                              true);
        break;
    }
    case SortKeyType::Numeric:
        order = sortedIndexes(workRows<double>(keys, start, [](const QString& key) {
                                  if (const std::optional<double> number = numberFromText(key))
                                      return *number;
                                  // Thrown while the keys are being converted, before anything is
                                  // written, so the grid stays as it was.
                                  throw SortKeyError(QStringLiteral("'%1' is not a valid floating point value").arg(key));
                              }),
                              false);
        break;
    case SortKeyType::Date:
        order = sortedIndexes(workRows<QDate>(keys, start, [](const QString& key) {
                                  if (const std::optional<QDate> date = dateFromText(key))
                                      return *date;
                                  throw SortKeyError(QStringLiteral("'%1' is not a valid date").arg(key));
                              }),
                              false);
        break;
    }

    const bool byRows = HowToSort == quiv::SortType::Row;
    // All rows or columns are copied before the first is written back, since each write overwrites
    // one that may still have to move.
    std::vector<QStringList> moved;
    moved.reserve(order.size());
    for (const int index : order)
        moved.push_back(byRows ? grid.row(index) : grid.column(index));
    const bool descending = SortDirection == SortOrder::Descending;
    for (int k = 0; k < static_cast<int>(moved.size()); ++k) {
        // Descending order fills the range from its end: for 2 to 5, the smallest key goes to 5
        // and the largest to 2. Keys that compare equal are thus reversed as well.
        const int position = descending ? end - k : start + k;
        if (byRows)
            grid.setRow(position, moved[k]);
        else
            grid.setColumn(position, moved[k]);
    }
}

} // namespace quiv
