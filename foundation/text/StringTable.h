#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace quiv {

// A table of texts addressed as (column, row), like the cells of a string grid.
// Objects that keep a pointer to a table can ask whether it still exists
// through its lifetime token.
class StringTable {
public:
    StringTable() = default;
    StringTable(const StringTable&) {}
    StringTable& operator=(const StringTable&) { return *this; }
    virtual ~StringTable() = default;

    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    virtual QString cell(int column, int row) const = 0;
    virtual void setCell(int column, int row, const QString& text) = 0;

    // Whole rows and columns; the defaults go cell by cell.
    virtual QStringList row(int row) const;
    virtual void setRow(int row, const QStringList& cells);
    virtual QStringList column(int column) const;
    virtual void setColumn(int column, const QStringList& cells);

    // Expires when the table is destroyed.
    std::weak_ptr<const void> lifetimeToken() const { return lifetime_; }

private:
    std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);
};

} // namespace quiv
