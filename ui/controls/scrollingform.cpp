/*
 * Shows controls in a client area with scroll bars, and scrolls by moving the controls themselves:
 * a control's position plus m_scroll is its place in the content. Bars, keys and focus changes
 * scroll through setScrollPosition(), which clamps the target. The event filter sees controls
 * move, resize, show and hide, and updateExtent() then measures the content, lays out the bars and
 * clamps the offset. m_inUpdate keeps moves made by that work from starting it anew. The form also
 * runs the tab order and shows late controls after the window's first exposure.
 */
#include "scrollingform.h"

#include "accessiblestate.h"
#include "graphiccontrol.h"
#include "picture.h"
#include "pointerrules.h"
#include "screenpixels.h"
#include "textlabel.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWindow>
#include <QtMath>

#include <algorithm>
#include <utility>

namespace ui {

// The client area itself: takes pointer events where no control lies.
class Viewport : public QWidget
{
    Q_OBJECT
public:
    explicit Viewport(ScrollingForm *form)
        : QWidget(form)
        , m_form(form)
    {
        setMouseTracking(true);
        setAutoFillBackground(true);
    }

protected:
    void mouseMoveEvent(QMouseEvent *event) override
    {
        // The viewport holds the pointer after a press on the bare window, so a right-button move
        // over a control arrives here first.
        if (handOnUncapturedMove(this, this, event))
            return;
        const QPoint p = event->position().toPoint();
        emit m_form->MouseMove(m_form, event->modifiers(), p.x(), p.y());
    }
    // Accepting the press makes the bare window hold the pointer until release.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }

private:
    ScrollingForm *m_form;
};

ScrollingForm::ScrollingForm(QWidget *parent)
    : QWidget(parent)
    , m_viewport(new Viewport(this))
    , m_hbar(new QScrollBar(Qt::Horizontal, this))
    , m_vbar(new QScrollBar(Qt::Vertical, this))
{
    for (QScrollBar *bar : { m_hbar, m_vbar }) {
        bar->setSingleStep(ScrollStep);
        bar->setTracking(false); // the content follows the thumb only when it is released
        bar->setFocusPolicy(Qt::NoFocus);
        bar->installEventFilter(this);
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this, &ScrollingForm::scrollBarMoved);
    }
    setFocusPolicy(Qt::NoFocus);
    layoutScrollBars();
}

ScrollingForm::~ScrollingForm()
{
    // Children are destroyed by QWidget; stop reacting to their hide events first.
    for (QWidget *c : std::as_const(m_controls))
        c->removeEventFilter(this);
    m_controls.clear();
}

QWidget *ScrollingForm::viewport() const
{
    return m_viewport;
}

const QMetaObject &ScrollingForm::viewportMetaObject()
{
    return Viewport::staticMetaObject;
}

// The control's position counts as already scrolled: with m_scroll.y() at 100, one placed at y 50
// lies at 150 in the content.
void ScrollingForm::addControl(QWidget *control)
{
    control->setParent(m_viewport);
    control->installEventFilter(this);
    m_controls.append(control);
    updateExtent();
}

QPoint ScrollingForm::maximumScroll() const
{
    return QPoint(std::max(0, m_extent.width() - m_client.width()),
                  std::max(0, m_extent.height() - m_client.height()));
}

void ScrollingForm::updateExtent()
{
    if (m_inUpdate)
        return;
    m_inUpdate = true;
    int right = 0;
    int bottom = 0;
    for (const QWidget *c : std::as_const(m_controls)) {
        if (c->isHidden())
            continue;
        // Measured in content coordinates, so scrolling leaves the extent as it is: a control at x
        // -50, 100 wide, with m_scroll.x() at 150, ends at 200.
        right = std::max(right, c->x() + c->width() + m_scroll.x());
        bottom = std::max(bottom, c->y() + c->height() + m_scroll.y());
    }
    // A move inside the extent changes neither the bars' layout nor the clamping.
    if (QSize(right, bottom) != m_extent || size() != m_laidOutSize) {
        m_extent = QSize(right, bottom);
        m_laidOutSize = size();
        // Must come before maximumScroll(), which reads the client size set there.
        layoutScrollBars();
        const QPoint max = maximumScroll();
        const QPoint clamped(std::min(m_scroll.x(), max.x()), std::min(m_scroll.y(), max.y()));
        if (clamped != m_scroll) {
            shiftControls(m_scroll - clamped);
            m_scroll = clamped;
        }
    }
    syncScrollBars();
    m_inUpdate = false;
    notifyWhatShows();
}

// Tells assistive technology only of changes: m_toldShowing holds what it was last told of each
// control, and scrolling a control out of view or back flips that.
void ScrollingForm::notifyWhatShows()
{
    if (!QAccessible::isActive() || !isVisible())
        return;
    for (QWidget *c : std::as_const(m_controls)) {
        if (c->isHidden())
            continue;
        const bool showing = !isOutOfView(c);
        auto told = m_toldShowing.find(c);
        if (told == m_toldShowing.end())
            told = m_toldShowing.insert(c, true); // Qt's bridge takes a shown control as showing
        if (*told != showing) {
            *told = showing;
            notifyInView(c, showing);
        }
    }
}

void ScrollingForm::syncScrollBars()
{
    const QPoint max = maximumScroll();
    for (QScrollBar *bar : { m_hbar, m_vbar }) {
        const bool horizontal = bar == m_hbar;
        // setRange() may clip the old value and setValue() may change it; a signal from the first
        // bar would make scrollBarMoved() read the second before it is up to date.
        const QSignalBlocker quiet(bar);
        bar->setRange(0, horizontal ? max.x() : max.y());
        bar->setPageStep(std::max(1, horizontal ? m_client.width() : m_client.height()));
        bar->setValue(horizontal ? m_scroll.x() : m_scroll.y());
    }
}

void ScrollingForm::layoutScrollBars()
{
    const int w = width();
    const int h = height();
    bool needH = false;
    bool needV = false;
    // Each bar narrows the other axis, so settle in two passes.
    for (int pass = 0; pass < 2; ++pass) {
        // For a form of 300 x 200 and an extent of 295 x 250, the first pass asks for the vertical
        // bar only; the second finds 295 too wide beside a bar thicker than 5 and adds the
        // horizontal one.
        needH = m_extent.width() > w - (needV ? ScrollBarThickness : 0);
        needV = m_extent.height() > h - (needH ? ScrollBarThickness : 0);
    }
    m_client = QSize(std::max(0, w - (needV ? ScrollBarThickness : 0)),
                     std::max(0, h - (needH ? ScrollBarThickness : 0)));
    m_viewport->setGeometry(0, 0, m_client.width(), m_client.height());
    m_hbar->setGeometry(0, m_client.height(), m_client.width(), ScrollBarThickness);
    m_vbar->setGeometry(m_client.width(), 0, ScrollBarThickness, m_client.height());
    m_hbar->setVisible(needH);
    m_vbar->setVisible(needV);
}

void ScrollingForm::shiftControls(QPoint delta)
{
    if (delta.isNull())
        return;
    // Each move may come back through the event filter while only some controls are shifted, hence
    // the guard. The old value is put back because updateExtent() calls this with the flag already
    // set. Hidden controls move too, which keeps their place in the content.
    const bool wasUpdating = m_inUpdate;
    m_inUpdate = true;
    for (QWidget *c : std::as_const(m_controls))
        c->move(c->pos() + delta);
    m_inUpdate = wasUpdating;
}

void ScrollingForm::setScrollPosition(QPoint pos)
{
    const QPoint max = maximumScroll();
    const QPoint target(std::clamp(pos.x(), 0, max.x()), std::clamp(pos.y(), 0, max.y()));
    if (target == m_scroll)
        return;
    shiftControls(m_scroll - target);
    m_scroll = target;
    // The extent stays the same; this brings the bars to the new offset and reports what came into
    // view or left it.
    updateExtent();
}

// Takes pos as the offset without moving a control at first, so the controls must already stand
// where that offset puts them.
void ScrollingForm::adoptScrollPosition(QPoint pos)
{
    m_scroll = pos;
    m_laidOutSize = QSize(); // clamp against the new position
    updateExtent();
}

void ScrollingForm::scrollBarMoved()
{
    setScrollPosition(QPoint(m_hbar->value(), m_vbar->value()));
}

void ScrollingForm::setTabOrder(const QList<QWidget *> &order)
{
    m_tabOrder = order;
}

QList<QWidget *> ScrollingForm::visibleTabOrder() const
{
    QList<QWidget *> list;
    for (QWidget *w : m_tabOrder) {
        if (!w->isHidden() && w->isEnabled())
            list.append(w);
    }
    return list;
}

// Wraps round at both ends, and starts at the first or last control if none in the order has the
// focus. The result is true even with nothing to focus, which keeps Tab from going on to Qt's own
// chain.
bool ScrollingForm::moveFocus(bool forward, Qt::FocusReason reason)
{
    const QList<QWidget *> order = visibleTabOrder();
    if (order.isEmpty())
        return true;
    const qsizetype at = order.indexOf(focusWidget());
    qsizetype next;
    // Adding size - 1 steps back without a negative remainder: of 4 controls, from 0 to 3, and
    // from 2 to 5 % 4 = 1.
    if (at < 0)
        next = forward ? 0 : order.size() - 1;
    else
        next = (at + (forward ? 1 : order.size() - 1)) % order.size();
    focusControl(order[next], reason);
    return true;
}

// In an active window setFocus() has already led to controlFocused(), and the test below finds
// nothing to do. Otherwise the control scrolls into view here, and the later focus event finds
// m_lastFocused set.
void ScrollingForm::focusControl(QWidget *control, Qt::FocusReason reason)
{
    control->setFocus(reason);
    // Focus lands synchronously only in an active window; scroll now either way.
    if (m_lastFocused != control) {
        m_lastFocused = control;
        scrollIntoView(control);
    }
}

bool ScrollingForm::focusNextPrevChild(bool next)
{
    return moveFocus(next, next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void ScrollingForm::scrollIntoView(QWidget *control)
{
    QRect r = control->geometry();
    // A label whose buddy is the control is brought into view with it, if the two together fit the
    // client area.
    for (QWidget *c : std::as_const(m_controls)) {
        auto *label = qobject_cast<TextLabel *>(c);
        if (!label || label->buddy() != control || label->isHidden())
            continue;
        const QRect both = r | label->geometry();
        if (both.width() <= m_client.width() && both.height() <= m_client.height())
            r = both;
    }
    QPoint pos = m_scroll;
    // Finds the smallest scroll for one axis: with a view of 400 and an offset of 100, a control
    // of 50 at view position 380 ends at 430, so the offset becomes 480 + 50 - 400 = 130. One that
    // starts before the view or is larger than it is aligned at its start.
    auto axis = [](int viewStart, int size, int viewSize, int scroll) {
        const int start = viewStart + scroll;
        if (viewStart < 0 || size > viewSize)
            return start;
        if (viewStart + size > viewSize)
            return start + size - viewSize;
        return scroll;
    };
    pos.setX(axis(r.x(), r.width(), m_client.width(), m_scroll.x()));
    pos.setY(axis(r.y(), r.height(), m_client.height(), m_scroll.y()));
    setScrollPosition(pos);
}

bool ScrollingForm::scrollByKey(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    QPoint to;
    switch (event->key()) {
    case Qt::Key_PageDown:
    case Qt::Key_PageUp: {
        const int sign = event->key() == Qt::Key_PageDown ? 1 : -1;
        if (mods == Qt::NoModifier)
            to = m_scroll + QPoint(0, sign * m_client.height());
        else if (mods == Qt::ShiftModifier)
            to = m_scroll + QPoint(sign * m_client.width(), 0);
        else
            return false;
        break;
    }
    case Qt::Key_Home:
    case Qt::Key_End:
        if (mods != Qt::ControlModifier)
            return false;
        to = event->key() == Qt::Key_Home ? QPoint(0, 0) : maximumScroll();
        break;
    default:
        return false;
    }
    // Targets beyond the ends are clamped: Page Up by 400 from 100 asks for -300 and gets 0. The
    // key counts as used even when nothing moves.
    setScrollPosition(to);
    return true;
}

void ScrollingForm::keyPressEvent(QKeyEvent *event)
{
    // Keys the focused control leaves come up here.
    if (scrollByKey(event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ScrollingForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateExtent();
}

void ScrollingForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown || event->spontaneous())
        return;
    m_shown = true;
    updateExtent();
    moveFocus(true, Qt::OtherFocusReason);
    if (!m_afterFirstDrawing.isEmpty() && windowHandle()) {
        m_window = windowHandle();
        m_window->installEventFilter(this);
    }
}

void ScrollingForm::showAfterFirstDrawing(QWidget *control)
{
    m_afterFirstDrawing.append(control);
    if (testAttribute(Qt::WA_Mapped))
        showWaitingControls();
}

void ScrollingForm::showWaitingControls()
{
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = nullptr;
    // The list is emptied before any control shows, so a call made from within show() or repaint()
    // cannot show them again.
    const QList<QPointer<QWidget>> waiting = std::exchange(m_afterFirstDrawing, {});
    for (QWidget *control : waiting) {
        if (!control)
            continue;
        control->show();
        // Drawn now: no update is left pending to split the next drawing of the window in two.
        m_viewport->repaint(control->geometry());
    }
}

void ScrollingForm::prepareDrawings()
{
    // The pictures come last: their decoding has had the longest.
    QList<GraphicControl *> pictures;
    for (QWidget *c : std::as_const(m_controls)) {
        auto *control = qobject_cast<GraphicControl *>(c);
        if (!control || control->isHidden())
            continue;
        if (qobject_cast<Picture *>(control))
            pictures.append(control);
        else
            control->prepareDrawing();
    }
    for (GraphicControl *picture : std::as_const(pictures))
        picture->prepareDrawing();
}

// Without the reset, giving the focus back to the control that had it last would not scroll to it.
void ScrollingForm::focusInEvent(QFocusEvent *event)
{
    // The window itself holds the focus: the next control to get it scrolls into view.
    m_lastFocused = nullptr;
    QWidget::focusInEvent(event);
}

bool ScrollingForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window)
        return event->type() == QEvent::Expose && windowExposed(event);
    if (watched == m_hbar || watched == m_vbar)
        return event->type() == QEvent::Wheel; // the wheel never scrolls the window
    auto *control = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::MouseMove:
        // One rule for every control: only the left button holds the pointer.
        return handOnUncapturedMove(m_viewport, control, static_cast<QMouseEvent *>(event));
    case QEvent::Show:
    case QEvent::Hide:
        if (!event->spontaneous())
            controlShownOrHidden(control, event->type() == QEvent::Show);
        break;
    case QEvent::Move:
    case QEvent::Resize:
    // These two arrive even while the form itself is hidden, when Show and Hide do not.
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        updateExtent();
        break;
    case QEvent::FocusIn:
        controlFocused(control);
        break;
    default:
        break;
    }
    return false;
}

// Calls event() through QObject, where it is public, and not sendEvent(), which would run this
// filter again. Returning true then keeps Qt from delivering the exposure twice.
bool ScrollingForm::windowExposed(QEvent *event)
{
    // The window draws first; what waits for that drawing shows before anything else is handled.
    // Qt has no signal after an exposure's paint, so the filter hands the event on itself.
    static_cast<QObject *>(m_window)->event(event);
    // An expose event also comes when the window stops being exposed; the controls then go on
    // waiting. Handling the event may also have cleared m_window.
    if (m_window && m_window->isExposed())
        showWaitingControls();
    return true;
}

void ScrollingForm::controlShownOrHidden(QWidget *control, bool shown)
{
    notifyVisibility(control, shown);
    // Qt's bridge says a shown control shows: told otherwise once the extent is known.
    m_toldShowing.insert(control, shown);
}

// Focus coming back to the same control, as when the window is activated again, leaves the user's
// scroll position alone.
void ScrollingForm::controlFocused(QWidget *control)
{
    if (control != m_lastFocused) {
        m_lastFocused = control;
        scrollIntoView(control);
    }
}

} // namespace ui

#include "scrollingform.moc"
