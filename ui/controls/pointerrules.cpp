/*
 * Passes a mouse move that Qt delivers to the widget holding the pointer on to the viewport's
 * child under the pointer, when buttons are down but the left is not.
 */
#include "pointerrules.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace ui {

bool handOnUncapturedMove(QWidget *viewport, QWidget *receiver, QMouseEvent *event)
{
    const Qt::MouseButtons held = event->buttons();
    if (held == Qt::NoButton || (held & Qt::LeftButton))
        return false;
    const QPointF global = event->globalPosition();
    const QPoint at = viewport->mapFromGlobal(global).toPoint();
    QWidget *target = nullptr;
    if (viewport->rect().contains(at)) {
        // childAt skips hidden controls and a carried name, which lets the pointer through.
        target = viewport->childAt(at);
        // childAt() returns the innermost widget, while receiver is a direct child of the viewport
        // or the viewport itself.
        while (target && target->parentWidget() != viewport)
            target = target->parentWidget();
        if (!target)
            target = viewport;
    }
    if (target == receiver)
        return false;
    event->accept();
    if (!target)
        return true; // outside the client area: nobody's
    // The resent move meets this rule again with target as its receiver, so that pass returns
    // false and target handles it.
    QMouseEvent moved(QEvent::MouseMove, target->mapFromGlobal(global), event->scenePosition(),
                      global, Qt::NoButton, held, event->modifiers(), event->pointingDevice());
    QCoreApplication::sendEvent(target, &moved);
    return true;
}

} // namespace ui
