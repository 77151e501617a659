#pragma once

#include <QIcon>
#include <QStyledItemDelegate>

class QPainter;
class QRect;
class QWidget;

namespace quiv {

// Where DrawListComboBoxEntry puts an entry's icon and text inside its rectangle.
struct ListEntryLayout {
    int iconTop = 1;
    int iconLeft = 1;
    int textTop = 3;
    int textLeft = 18;
};

// Draws one entry of a combo box or list box: the background, a 16-pixel
// icon and the text, the text shortened as a path to what fits right of
// textLeft when shorten is set. A disabled control draws grey text.
void DrawListComboBoxEntry(QPainter& painter, const QWidget& control, const QRect& rect, bool selected,
                           const ListEntryLayout& layout, const QIcon& icon, bool shorten, const QString& text);

// The item delegate that draws every entry of a list through DrawListComboBoxEntry.
class ListEntryDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ListEntryDelegate(QWidget& control, QIcon icon, ListEntryLayout layout, bool shorten);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QWidget& control_;
    QIcon icon_;
    ListEntryLayout layout_;
    bool shorten_;
};

} // namespace quiv
