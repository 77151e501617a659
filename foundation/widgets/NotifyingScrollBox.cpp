#include "foundation/widgets/NotifyingScrollBox.h"

#include <QScrollBar>

namespace quiv {

NotifyingScrollBox::NotifyingScrollBox(QWidget* parent) : QScrollArea(parent)
{
    // A slider reports the action before it applies the new value.
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
        connect(bar, &QAbstractSlider::actionTriggered, this, [this] { emit scrollBarAboutToMove(this); });
}

} // namespace quiv
