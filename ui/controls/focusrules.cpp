/*
 * Draws the focus frame and takes the focus off a control about to be hidden.
 */
#include "focusrules.h"

#include <QPainter>
#include <QWidget>

namespace ui {

void releaseFocusBeforeHiding(QWidget *control, bool visible)
{
    if (visible || control->isHidden())
        return;
    QWidget *window = control->window();
    if (window != control && window->focusWidget() == control)
        window->setFocus(Qt::OtherFocusReason);
}

void paintFocusFrame(QPainter &painter, const QRect &box, Qt::PenStyle style)
{
    painter.save();
    const qreal half = FocusFrameWidth / 2.0;
    painter.setPen(QPen(FocusFrameColor, FocusFrameWidth, style, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // The pen straddles its path, so the path moves in by half its width: in a box 100 wide it
    // runs from 1 to 99 and paints 0 to 2 and 98 to 100.
    painter.drawRect(QRectF(box).adjusted(half, half, -half, -half));
    painter.restore();
}

void paintFocusFrame(QWidget *control)
{
    if (!control->hasFocus())
        return;
    QPainter painter(control);
    paintFocusFrame(painter, control->rect());
}

} // namespace ui
