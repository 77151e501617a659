#pragma once

#include "foundation/text/StringTable.h"

#include <QString>

#include <memory>
#include <stdexcept>

namespace quiv {

enum class SortKeyType { Character, Numeric, Date };
enum class SortOrder { Ascending, Descending };
enum class SortType { Column, Row };

// A sort key that is not a number (numeric sort) or not a date (date sort).
class SortKeyError : public std::runtime_error {
public:
    explicit SortKeyError(const QString& message);
    QString message() const;
};

// Sorts a range of rows of a string table by the texts of one column (or a
// range of columns by the texts of one row), as text, numbers or dates,
// ascending or descending, moving whole rows.
class StringTableSorter {
public:
    // The table to sort; becomes empty by itself when the table is destroyed.
    StringTable* GridToSort() const;
    void setGridToSort(StringTable* grid);

    int StartIndex = 0;
    int EndIndex = 0;
    int SortIndex = 0;
    // A failed type check changes this to Character.
    SortKeyType SortType = SortKeyType::Character;
    bool CaseSensitiv = false;
    SortOrder SortDirection = SortOrder::Ascending;
    bool ShowMessageOnError = false;
    quiv::SortType HowToSort = quiv::SortType::Row;
    bool CheckSortType = false;

    // Checks the settings and sorts. False for an error (status above 0, nothing
    // sorted). Without CheckSortType, a key that does not convert for a numeric
    // or date sort raises SortKeyError with the table unchanged.
    bool Sort();
    // The sort proper over rows (or columns) start..end by key index.
    void SortRange(StringTable& grid, int start, int keyIndex, int end);

    // The status of the last Sort: 0 "Ok", above 0 errors, below 0 warnings.
    int statusCode() const { return statusCode_; }
    QString statusText() const { return statusText_; }
    static QString statusTextFor(int code);

private:
    int checkBounds(const StringTable& grid) const;
    int checkKeyTypes(const StringTable& grid);
    QString keyAt(const StringTable& grid, int index, int keyIndex) const;

    StringTable* grid_ = nullptr;
    std::weak_ptr<const void> gridLifetime_;
    int statusCode_ = 0;
    QString statusText_ = statusTextFor(0);
};

} // namespace quiv
