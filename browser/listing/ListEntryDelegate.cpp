/*
 * Paints list entries as a background, an icon and one line of text, in the colours and font of a
 * given control. The delegate takes the rectangle, the selected state and the display text from
 * the view and passes them to the free drawing function, which can also be called without a
 * delegate. One icon and one layout serve all entries of a delegate.
 */
#include "browser/listing/ListEntryDelegate.h"

#include "browser/listing/PathShortening.h"

#include <QPainter>
#include <QWidget>

namespace quiv {

void DrawListComboBoxEntry(QPainter& painter, const QWidget& control, const QRect& rect, bool selected,
                           const ListEntryLayout& layout, const QIcon& icon, bool shorten, const QString& text)
{
    const QPalette& palette = control.palette();
    const bool enabled = control.isEnabled();
    // A selected entry of a disabled control keeps the plain background, to go with the grey text
    // chosen below.
    painter.fillRect(rect, selected && enabled ? palette.highlight() : palette.base());
    icon.paint(&painter, QRect(rect.left() + layout.iconLeft, rect.top() + layout.iconTop, 16, 16));
    // The room for the text comes from the control's width, not from rect: a control 200 pixels
    // wide with textLeft 18 leaves 182.
    const QString shown =
        shorten ? MinimizePathName(control.fontMetrics(), text, control.width() - layout.textLeft) : text;
    // Disabled is tested first, so it wins over selected.
    painter.setPen(!enabled   ? palette.color(QPalette::Disabled, QPalette::Text)
                   : selected ? palette.highlightedText().color()
                              : palette.text().color());
    painter.setFont(control.font());
    const QRect textRect(rect.left() + layout.textLeft, rect.top() + layout.textTop, rect.width() - layout.textLeft,
                         rect.height() - layout.textTop);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
}

// The control is also the QObject parent: it deletes the delegate with itself, unless that was
// deleted earlier, so it must not be an object that goes away before the delegate is done
// painting.
ListEntryDelegate::ListEntryDelegate(QWidget& control, QIcon icon, ListEntryLayout layout, bool shorten)
    : QStyledItemDelegate(&control), control_(control), icon_(std::move(icon)), layout_(layout), shorten_(shorten)
{
}

void ListEntryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    DrawListComboBoxEntry(*painter, control_, option.rect, selected, layout_, icon_, shorten_,
                          index.data(Qt::DisplayRole).toString());
}

QSize ListEntryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QSize base = QStyledItemDelegate::sizeHint(option, index);
    // textLeft makes room for the icon column. The minimum of 18 holds the 16-pixel icon, which at
    // the default top of 1 ends at 17.
    return QSize(base.width() + layout_.textLeft, std::max(base.height(), 18));
}

} // namespace quiv
