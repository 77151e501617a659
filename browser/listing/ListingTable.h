#pragma once

#include "foundation/text/StringTable.h"

#include <array>
#include <vector>

namespace quiv {

// The hidden table of a folder listing, one row per listed entry: name,
// extension with its dot, size in bytes, date as a day number, full path. An
// empty table is one row with an empty name.
class ListingTable : public StringTable {
public:
    enum Column { Name, Extension, Size, Date, Path, ColumnCount };

    ListingTable() { clear(); }

    void clear();
    // The row a new entry goes into: the empty row of an empty table, else a
    // new last row.
    int addRow();
    bool isEmpty() const { return rows_.size() == 1 && rows_.front()[Name].isEmpty(); }

    int rowCount() const override { return int(rows_.size()); }
    int columnCount() const override { return ColumnCount; }
    QString cell(int column, int row) const override;
    void setCell(int column, int row, const QString& text) override;
    QStringList row(int row) const override;
    void setRow(int row, const QStringList& cells) override;

private:
    using Row = std::array<QString, ColumnCount>;
    bool valid(int column, int row) const;

    std::vector<Row> rows_;
};

} // namespace quiv
