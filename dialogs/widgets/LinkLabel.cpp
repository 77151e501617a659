// LinkLabel: a clickable text in the blue underlined style of a web link.

#include "dialogs/widgets/LinkLabel.h"

#include "foundation/files/FileRoutines.h"
#include "platform/WaitCursor.h"

#include <QMouseEvent>

namespace quiv {

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    // Changes a copy of the label's own palette, so other widgets keep their text colour.
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    setPalette(blue);
}

void LinkLabel::SetLink(const QString& link)
{
    link_ = link;
    setToolTip(link);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // A press that is dragged off the label and released outside it does not count as a click.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    // Without a link the label acts as a plain button and just emits clicked. The inner block ends
    // the life of the wait cursor object before the slots of clicked run.
    if (!link_.isEmpty()) {
        const WaitCursor waiting;
        OpenURL(link_);
    }
    emit clicked();
}

} // namespace quiv
