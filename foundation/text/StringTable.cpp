/*
 * Builds whole-row and whole-column access on the virtual cell methods and counts, so a derived
 * table works without overriding these four.
 */
#include "foundation/text/StringTable.h"

namespace quiv {

QStringList StringTable::row(int row) const
{
    QStringList cells;
    for (int column = 0; column < columnCount(); ++column)
        cells.append(cell(column, row));
    return cells;
}

void StringTable::setRow(int row, const QStringList& cells)
{
    // Surplus cells are ignored, and columns beyond a shorter list keep their text.
    for (int column = 0; column < columnCount() && column < cells.size(); ++column)
        setCell(column, row, cells[column]);
}

QStringList StringTable::column(int column) const
{
    QStringList cells;
    for (int row = 0; row < rowCount(); ++row)
        cells.append(cell(column, row));
    return cells;
}

void StringTable::setColumn(int column, const QStringList& cells)
{
    for (int row = 0; row < rowCount() && row < cells.size(); ++row)
        setCell(column, row, cells[row]);
}

} // namespace quiv
