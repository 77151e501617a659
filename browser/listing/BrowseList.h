#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

namespace quiv {

// A list of full file paths with a selected flag per item and one current
// item: the folder listing or the favourites list that the thumbnail grid
// shows and edits. The main window reads the selection from here alone.
// Selected flags and the current item travel with their items when items are
// inserted, removed or moved. Invalid indexes are ignored (and read as
// unselected, empty items).
class BrowseList : public QObject {
    Q_OBJECT
public:
    explicit BrowseList(QObject* parent = nullptr);

    int count() const { return int(items_.size()); }
    bool isEmpty() const { return items_.isEmpty(); }
    bool isValidIndex(int index) const { return index >= 0 && index < count(); }
    QString item(int index) const;
    const QStringList& items() const { return items_; }
    // The first item equal to the path (exact comparison), or -1.
    int indexOf(const QString& path) const { return int(items_.indexOf(path)); }

    // Replaces every item; afterwards nothing is selected and no item is current.
    void setItems(const QStringList& paths);
    void clear() { setItems({}); }
    // Inserts before index, which is limited to 0..count().
    void insert(int index, const QString& path);
    void append(const QString& path) { insert(count(), path); }
    void removeAt(int index);
    // Gives one item a new path; its selected flag stays.
    void replace(int index, const QString& path);
    // Moves the item at `from` so that it ends up at index `to`.
    void move(int from, int to);

    bool isSelected(int index) const;
    int selectedCount() const { return selectedCount_; }
    QList<int> selectedIndexes() const;
    void setSelected(int index, bool selected);
    // Every item from first to last, both included, in either order.
    void setRangeSelected(int first, int last, bool selected);
    void setAllSelected(bool selected);

    // The current (caret) item; -1 when there is none.
    int currentIndex() const { return current_; }
    // -1 or a valid index; anything else is ignored.
    void setCurrentIndex(int index);

signals:
    void itemsChanged();
    void selectionChanged();
    void currentChanged(int current);

private:
    // Moves the current item to a new index without any other check.
    void shiftCurrent(int index);

    QStringList items_;
    std::vector<char> selected_;
    int selectedCount_ = 0;
    int current_ = -1;
};

} // namespace quiv
