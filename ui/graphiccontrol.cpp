/*
 * Turns left-button presses and releases into Click, and pointer moves into MouseMove. A press
 * arms the control, and a release inside its box fires it. One record shared by all controls keeps
 * the latest assistive press, so that a release on another control over the same spot is
 * redirected for a while.
 */
#include "graphiccontrol.h"

#include <QAccessible>
#include <QMetaMethod>
#include <QMouseEvent>

namespace ui {

namespace {
// The last control assistive technology pressed, where it lay then, and until when a pointer
// click there is taken as the same command.
struct AssistivePress
{
    QPointer<GraphicControl> control;
    QRect globalBox;
    QDeadlineTimer until;
};
// One for the whole process: a new assistive press replaces the last one.
AssistivePress lastAssistivePress;
} // namespace

GraphicControl::GraphicControl(QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoMousePropagation);
}

bool GraphicControl::clickable() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&GraphicControl::Click));
}

void GraphicControl::click()
{
    emit Click(this);
}

void GraphicControl::pressFromAssistiveTool()
{
    // Recorded before the click, since a Click handler may move or delete this control.
    lastAssistivePress
            = { this, QRect(mapToGlobal(QPoint(0, 0)), size()), QDeadlineTimer(AssistiveRetryMs) };
    click();
}

GraphicControl *GraphicControl::assistiveTarget(const QPoint &global) const
{
    const AssistivePress &last = lastAssistivePress;
    if (!last.control || last.control == this || last.control->window() != window()
        || last.until.hasExpired() || last.control->isHidden() || !last.globalBox.contains(global))
        return nullptr;
    return last.control;
}

void GraphicControl::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    QAccessible::State changed;
    // The event's state says which flag changed, not its new value, so this is true on deselection
    // too.
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void GraphicControl::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
}

void GraphicControl::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click is no click.
    event->accept();
    // Qt sends press, release, double click, release: disarmed here, the last release emits
    // nothing, so the pair gives one Click.
    m_pressed = false;
}

void GraphicControl::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const bool clicked = m_pressed && rect().contains(event->position().toPoint());
    // Disarmed before any handler runs, and also when the button is let go outside the box.
    m_pressed = false;
    if (!clicked)
        return;
    if (GraphicControl *meant = assistiveTarget(event->globalPosition().toPoint()))
        meant->click();
    else
        click();
}

void GraphicControl::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    const QPoint p = event->position().toPoint();
    emit MouseMove(this, event->modifiers(), p.x(), p.y());
}

} // namespace ui
