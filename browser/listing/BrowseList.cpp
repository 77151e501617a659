/*
 * Keeps a list of paths in step with a flag per path, a count of the set flags and one current
 * index, and signals what changed. The flags in selected_ run parallel to items_, so an edit that
 * changes the length or order of one does the same to the other before a signal goes out. The
 * current index is adjusted last, through shiftCurrent, so currentChanged follows itemsChanged and
 * selectionChanged.
 */
#include "browser/listing/BrowseList.h"

#include <algorithm>

namespace quiv {

BrowseList::BrowseList(QObject* parent)
    : QObject(parent)
{
}

QString BrowseList::item(int index) const
{
    return isValidIndex(index) ? items_.at(index) : QString();
}

void BrowseList::setItems(const QStringList& paths)
{
    // Remembered before the flags are reset, so that selectionChanged goes out only if something
    // was selected.
    const bool hadSelection = selectedCount_ > 0;
    items_ = paths;
    selected_.assign(std::size_t(items_.size()), 0);
    selectedCount_ = 0;
    emit itemsChanged();
    if (hadSelection)
        emit selectionChanged();
    shiftCurrent(-1);
}

void BrowseList::insert(int index, const QString& path)
{
    index = std::clamp(index, 0, count());
    items_.insert(index, path);
    selected_.insert(selected_.begin() + index, 0);
    emit itemsChanged();
    // With item 2 current, an insert at 2 pushes it to 3. When there is no current item, -1 is
    // below the clamped index and stays.
    if (current_ >= index)
        shiftCurrent(current_ + 1);
}

void BrowseList::removeAt(int index)
{
    if (!isValidIndex(index))
        return;
    // Read before the flag is erased, as the count and the signal both depend on it.
    const bool wasSelected = selected_[std::size_t(index)] != 0;
    items_.removeAt(index);
    selected_.erase(selected_.begin() + index);
    if (wasSelected)
        --selectedCount_;
    emit itemsChanged();
    if (wasSelected)
        emit selectionChanged();
    if (current_ == index)
        shiftCurrent(-1);
    else if (current_ > index)
        shiftCurrent(current_ - 1);
}

void BrowseList::replace(int index, const QString& path)
{
    if (!isValidIndex(index))
        return;
    items_[index] = path;
    emit itemsChanged();
}

void BrowseList::move(int from, int to)
{
    if (!isValidIndex(from) || !isValidIndex(to) || from == to)
        return;
    items_.move(from, to);
    // Rotating the flags repeats the move of the items: from 1 to 3, flags a b c d e become a c d
    // b e.
    const auto first = selected_.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
    emit itemsChanged();
    // The moved item keeps its current state, and the items it passed shift one place towards the
    // gap it left.
    if (current_ == from)
        shiftCurrent(to);
    else if (from < current_ && current_ <= to)
        shiftCurrent(current_ - 1);
    else if (to <= current_ && current_ < from)
        shiftCurrent(current_ + 1);
}

bool BrowseList::isSelected(int index) const
{
    return isValidIndex(index) && selected_[std::size_t(index)] != 0;
}

QList<int> BrowseList::selectedIndexes() const
{
    QList<int> indexes;
    indexes.reserve(selectedCount_);
    for (int i = 0; i < count(); ++i)
        if (selected_[std::size_t(i)])
            indexes.append(i);
    return indexes;
}

void BrowseList::setSelected(int index, bool selected)
{
    setRangeSelected(index, index, selected);
}

void BrowseList::setRangeSelected(int first, int last, bool selected)
{
    // Swapping before limiting makes an empty list harmless: setAllSelected passes 0 and -1, which
    // become 0 to -1, and the loop does not run.
    if (first > last)
        std::swap(first, last);
    first = std::max(first, 0);
    last = std::min(last, count() - 1);
    bool changed = false;
    for (int i = first; i <= last; ++i) {
        char& flag = selected_[std::size_t(i)];
        // Flags that already have the wanted value are skipped, which keeps selectedCount_ exact.
        if ((flag != 0) == selected)
            continue;
        flag = selected ? 1 : 0;
        selectedCount_ += selected ? 1 : -1;
        changed = true;
    }
    if (changed)
        emit selectionChanged();
}

void BrowseList::setAllSelected(bool selected)
{
    setRangeSelected(0, count() - 1, selected);
}

void BrowseList::setCurrentIndex(int index)
{
    if (index == -1 || isValidIndex(index))
        shiftCurrent(index);
}

void BrowseList::shiftCurrent(int index)
{
    if (current_ == index)
        return;
    current_ = index;
    emit currentChanged(current_);
}

} // namespace quiv
