/*
 * Gives a push button the keyboard and pointer handling of a scrolling form. A left press records
 * how far the button moved under the pointer, hit tests add that shift, and the release clears it.
 * Enter clicks, arrow keys move the focus through the form, and the default mark follows the
 * focus.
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
    setAutoDefault(false);
    setAttribute(Qt::WA_NoMousePropagation);
    connect(this, &QPushButton::clicked, this, [this] { emit Click(this); });
}

void PushButton::setVisible(bool visible)
{
    releaseFocusBeforeHiding(this, visible);
    QPushButton::setVisible(visible);
}

bool PushButton::hitButton(const QPoint &pos) const
{
    // If the press scrolled the button up by 30, a pointer at y 10 now reads as 40; the shift of
    // -30 restores 10.
    return QPushButton::hitButton(pos + m_pressShift);
}

void PushButton::mousePressEvent(QMouseEvent *event)
{
    // Cleared first, so that the base class tests this press without an earlier shift.
    m_pressShift = QPoint();
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QPushButton::mousePressEvent(event);
    // The focus came before this press and may have scrolled the button: the press was measured
    // before that, so until release the pointer counts as where it was on the button.
    m_pressShift = event->position().toPoint() - mapFromGlobal(event->globalPosition().toPoint());
}

void PushButton::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class decides through hitButton() whether this is a click, so the shift must
    // outlast the call.
    QPushButton::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        m_pressShift = QPoint();
}

void PushButton::keyPressEvent(QKeyEvent *event)
{
    auto *form = qobject_cast<ScrollingForm *>(window());
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A held key clicks only once.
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

} // namespace ui
