// The application's open forms in the order they were last activated.

#include "browser/windows/WindowActivationList.h"

#include <QApplication>
#include <QEvent>

namespace quiv {

// Keeps the windows in order of activation by filtering the events of the whole application. The
// filter only records and lets each event go on; forms() later drops what is hidden or unnamed and
// appends windows never activated.
WindowActivationList::WindowActivationList(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

WindowActivationList::~WindowActivationList()
{
    qApp->removeEventFilter(this);
}

bool WindowActivationList::isForm(const QWidget* widget)
{
    if (!widget || !widget->isWindow() || !widget->isVisible() || widget->objectName().isEmpty())
        return false;
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

bool WindowActivationList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        // Qt passes WindowActivate on to child widgets too, and those must not enter the list.
        if (widget->isWindow()) {
            // Activating B in A, B, C gives B, A, C; entries of destroyed widgets, now null, are
            // cleared out on the way.
            activated_.removeAll(QPointer<QWidget>(widget));
            activated_.removeAll(QPointer<QWidget>());
            activated_.prepend(widget);
        }
    }
    return QObject::eventFilter(watched, event);
}

QList<QWidget*> WindowActivationList::forms() const
{
    QList<QWidget*> result;
    for (const QPointer<QWidget>& widget : activated_) {
        if (isForm(widget))
            result << widget;
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (isForm(widget) && !result.contains(widget))
            result << widget;
    }
    return result;
}

QStringList WindowActivationList::namesOf(const QList<QWidget*>& forms)
{
    QStringList result;
    for (const QWidget* form : forms)
        result << form->objectName();
    return result;
}

// The order in forms() changes only when the activation event arrives, not in this call.
void WindowActivationList::bringToFront(QWidget& form)
{
    if (form.isMinimized())
        form.showNormal();
    form.raise();
    form.activateWindow();
}

} // namespace quiv
