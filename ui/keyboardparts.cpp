/*
 * Turns key presses that reach the form into focus moves and clicks among groups of its controls.
 * The event filter hands each press to keyPressed(), which asks focusedPart() where the focus is
 * and then dispatches. No current part is stored: it is worked out from the form's focus widget on
 * every press, so focus moved by mouse or code needs no bookkeeping here. Parts have to be added
 * before their follow-up or carrying behaviour is set, since both index m_parts.
 */
#include "keyboardparts.h"

#include "graphiccontrol.h"
#include "readingorder.h"
#include "scrollingform.h"

#include <QKeyEvent>

namespace ui {

KeyboardParts::KeyboardParts(ScrollingForm *form)
    : QObject(form)
    , m_form(form)
{
    // Keys no control takes come up to the window: one filter there sees them all.
    form->installEventFilter(this);
}

// The number returned is the index in m_parts; parts are only ever appended, so it stays valid.
int KeyboardParts::addPart(const QList<GraphicControl *> &members)
{
    for (GraphicControl *c : members)
        c->setKeyboardReachable(true);
    Part part;
    part.members = members;
    m_parts.append(part);
    return int(m_parts.size() - 1);
}

void KeyboardParts::setNextAfterClick(int from, int to,
                                      std::function<bool(const QWidget *)> settled)
{
    Part &part = m_parts[from];
    part.next = to;
    part.settled = std::move(settled);
}

void KeyboardParts::setCarriedOnClick(int part, bool carried)
{
    m_parts[part].carries = carried;
}

int KeyboardParts::focusedPart() const
{
    const QWidget *focused = m_form->focusWidget();
    for (qsizetype i = 0; i < m_parts.size(); ++i) {
        for (const GraphicControl *c : m_parts[i].members) {
            if (c == focused)
                return int(i);
        }
    }
    return -1;
}

QList<GraphicControl *> KeyboardParts::shownMembers(int part) const
{
    QList<GraphicControl *> list;
    const QList<GraphicControl *> &members = m_parts[part].members;
    // Walking the reading order anew on each call picks up controls that have moved, appeared or
    // been hidden since the last key.
    for (QWidget *w : readingOrder(m_form->viewport())) {
        for (GraphicControl *c : members) {
            if (c == w && !c->isHidden())
                list.append(c);
        }
    }
    return list;
}

bool KeyboardParts::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_form && event->type() == QEvent::KeyPress)
        return keyPressed(static_cast<QKeyEvent *>(event));
    return false;
}

bool KeyboardParts::keyPressed(QKeyEvent *event)
{
    // Keypad Enter and keypad arrows carry KeypadModifier; dropping it lets them count as
    // unmodified keys.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int part = focusedPart();
    if (event->key() == Qt::Key_F1 && mods == Qt::NoModifier) {
        emit helpRequested();
        return true;
    }
    if (event->key() == Qt::Key_F6 && (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) {
        cyclePart(mods == Qt::NoModifier);
        return true;
    }
    // F1 and F6 are handled above because they must work without a focused part; the keys below
    // stay with the form then.
    if (part < 0 || mods != Qt::NoModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Right:
        moveWithin(part, true);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Left:
        moveWithin(part, false);
        return true;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A held key clicks once; its repeats are still swallowed, so the form never sees them.
        if (!event->isAutoRepeat())
            clickFocused(part);
        return true;
    case Qt::Key_Escape:
        m_form->setFocus(Qt::OtherFocusReason);
        return true;
    default:
        return false;
    }
}

void KeyboardParts::cyclePart(bool forward)
{
    const int count = int(m_parts.size());
    bool anyShown = false;
    for (int i = 0; i < count; ++i)
        anyShown = anyShown || !shownMembers(i).isEmpty();
    if (!anyShown)
        return;
    // The round: -1 (the tab order), 0, 1, ... count - 1, and back to -1.
    int at = focusedPart();
    // With two parts, forward from 1 gives -1 and backward from -1 gives 1. The count + 1 steps
    // visit every place once, ending at the start.
    for (int step = 0; step <= count; ++step) {
        at = forward ? (at + 1 == count ? -1 : at + 1) : (at == -1 ? count - 1 : at - 1);
        if (at == -1) {
            // The first shown control of the tab order: from a part, outside that order, moving
            // on finds it.
            m_form->moveFocus(true, Qt::ShortcutFocusReason);
            return;
        }
        if (!shownMembers(at).isEmpty()) {
            enterPart(at, Qt::ShortcutFocusReason);
            return;
        }
    }
}

void KeyboardParts::enterPart(int part, Qt::FocusReason reason)
{
    const QList<GraphicControl *> shown = shownMembers(part);
    if (shown.isEmpty())
        return;
    shown.first()->setFocus(reason);
}

void KeyboardParts::moveWithin(int part, bool forward)
{
    const QList<GraphicControl *> shown = shownMembers(part);
    const qsizetype at = shown.indexOf(static_cast<GraphicControl *>(m_form->focusWidget()));
    if (shown.isEmpty() || at < 0)
        return;
    // Going back adds size - 1 to keep the operand from turning negative: with three shown, 0 goes
    // to (0 + 2) % 3 = 2.
    const qsizetype next = (at + (forward ? 1 : shown.size() - 1)) % shown.size();
    shown[next]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void KeyboardParts::clickFocused(int part)
{
    auto *control = static_cast<GraphicControl *>(m_form->focusWidget());
    const Part &p = m_parts[part];
    control->click();
    // The click may have changed the screen: what it hid lost the focus already.
    if (p.carries && control->isSelected())
        control->setKeyboardMarked(true);
    // If the click itself moved the focus, that choice stands.
    if (p.next < 0 || m_form->focusWidget() != control)
        return;
    const QList<GraphicControl *> shown = shownMembers(p.next);
    if (shown.isEmpty())
        return;
    GraphicControl *target = shown.first();
    // Without a predicate, or with every shown control settled, the first shown one keeps its
    // place as target.
    if (p.settled) {
        for (GraphicControl *c : shown) {
            if (!p.settled(c)) {
                target = c;
                break;
            }
        }
    }
    target->setFocus(Qt::OtherFocusReason);
}

} // namespace ui
