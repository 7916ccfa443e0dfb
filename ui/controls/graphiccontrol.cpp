#include "graphiccontrol.h"

#include "accessiblestate.h"
#include "focusrules.h"

#include <QAccessible>
#include <QDeadlineTimer>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

namespace ui {

namespace {
// The last control assistive technology pressed, where it lay then, and until when a pointer
// click there is taken as the same command.
struct AssistivePress
{
    QPointer<GraphicControl> control;
    QRect globalBox;
    qint64 until = 0;
};
AssistivePress lastAssistivePress;
GraphicControl::Clock retryClock;

qint64 now()
{
    return retryClock ? retryClock() : GraphicControl::steadyClock();
}
} // namespace

qint64 GraphicControl::steadyClock()
{
    return QDeadlineTimer::current().deadline();
}

void GraphicControl::setClock(Clock clock)
{
    retryClock = std::move(clock);
}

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

void GraphicControl::click(ClickSource source)
{
    const ClickSource outer = m_clickSource;
    m_clickSource = source;
    emit Click(this);
    m_clickSource = outer;
}

void GraphicControl::pressFromAssistiveTool()
{
    lastAssistivePress
            = { this, QRect(mapToGlobal(QPoint(0, 0)), size()), now() + AssistiveRetryMs };
    click(ClickSource::AssistiveTool);
}

GraphicControl *GraphicControl::assistiveTarget(const QPoint &global) const
{
    const AssistivePress &last = lastAssistivePress;
    if (!last.control || last.control == this || last.control->window() != window()
        || now() >= last.until || last.control->isHidden() || !last.globalBox.contains(global))
        return nullptr;
    return last.control;
}

void GraphicControl::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    if (!selected)
        setKeyboardMarked(false);
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
    // Qt's AT-SPI bridge (checked on 6.4) passes no selected change on to the bus: a screen
    // reader would read the state only when it asks. Sent on the bridge's own connection.
    if (QAccessible::isActive())
        sendStateChanged(QAccessible::queryAccessibleInterface(this), QStringLiteral("selected"),
                         selected);
}

void GraphicControl::setKeyboardMarked(bool marked)
{
    if (m_keyboardMarked == marked)
        return;
    m_keyboardMarked = marked;
    update();
}

void GraphicControl::setVisible(bool visible)
{
    releaseFocusBeforeHiding(this, visible);
    QWidget::setVisible(visible);
}

void GraphicControl::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void GraphicControl::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void GraphicControl::paintFrame(QPainter &painter) const
{
    const bool focused = hasFocus();
    if (!focused && !m_keyboardMarked)
        return;
    // Inside the box: the frame covers its outer edge, never what lies beside it.
    paintFocusFrame(painter, rect(), focused ? Qt::SolidLine : Qt::DashLine);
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
    m_pressed = false;
}

void GraphicControl::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const bool clicked = m_pressed && rect().contains(event->position().toPoint());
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
