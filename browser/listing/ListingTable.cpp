/*
 * Stores rows of text cells in a vector that holds at least one row, so that an empty table is a
 * single blank row, and checks indexes before they are used.
 */
#include "browser/listing/ListingTable.h"

namespace quiv {

void ListingTable::clear()
{
    rows_.assign(1, Row());
}

int ListingTable::addRow()
{
    // After clear() this gives row 0 without growing the table, and gives it again until that row
    // has a name.
    if (!isEmpty())
        rows_.emplace_back();
    return rowCount() - 1;
}

bool ListingTable::valid(int column, int row) const
{
    return column >= 0 && column < ColumnCount && row >= 0 && row < rowCount();
}

QString ListingTable::cell(int column, int row) const
{
    return valid(column, row) ? rows_[std::size_t(row)][std::size_t(column)] : QString();
}

void ListingTable::setCell(int column, int row, const QString& text)
{
    if (valid(column, row))
        rows_[std::size_t(row)][std::size_t(column)] = text;
}

QStringList ListingTable::row(int row) const
{
    if (!valid(0, row))
        return {};
    const Row& cells = rows_[std::size_t(row)];
    return QStringList(cells.begin(), cells.end());
}

void ListingTable::setRow(int row, const QStringList& cells)
{
    if (!valid(0, row))
        return;
    Row& target = rows_[std::size_t(row)];
    // A short list blanks the remaining columns, and cells beyond the last column are ignored.
    for (int column = 0; column < ColumnCount; ++column)
        target[std::size_t(column)] = cells.value(column);
}

} // namespace quiv
