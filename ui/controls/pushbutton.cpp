/*
 * Fits a native push button to the form: each click, by pointer or key, goes out again as Click
 * with the button as sender, arrow keys move the focus through the form, and the default look
 * follows the focus.
 */
#include "pushbutton.h"

#include "focusrules.h"
#include "scrollingform.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace ui {

PushButton::PushButton(QWidget *parent)
    : QPushButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // With Qt's auto-default off, the focus handlers turn the default state on and off.
    setAutoDefault(false);
    setAttribute(Qt::WA_NoMousePropagation);
    connect(this, &QPushButton::clicked, this, [this] { emit Click(this); });
}

void PushButton::setVisible(bool visible)
{
    // Comes before the base call, since Qt hands a hidden widget's focus to the next one in its
    // tab chain.
    releaseFocusBeforeHiding(this, visible);
    QPushButton::setVisible(visible);
}

void PushButton::mousePressEvent(QMouseEvent *event)
{
    // Only the left button presses a button.
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QPushButton::mousePressEvent(event);
}

void PushButton::keyPressEvent(QKeyEvent *event)
{
    auto *form = qobject_cast<ScrollingForm *>(window());
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Holding Enter clicks once; the repeats are swallowed too, as the return lies outside the
        // test.
        if (!event->isAutoRepeat())
            click();
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (form)
            form->moveFocus(true, Qt::TabFocusReason);
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (form)
            form->moveFocus(false, Qt::BacktabFocusReason);
        return;
    default:
        QPushButton::keyPressEvent(event);
    }
}

void PushButton::focusInEvent(QFocusEvent *event)
{
    setDefault(true);
    QPushButton::focusInEvent(event);
}

void PushButton::focusOutEvent(QFocusEvent *event)
{
    setDefault(false);
    QPushButton::focusOutEvent(event);
}

void PushButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    paintFocusFrame(this);
}

} // namespace ui
