#pragma once

#include <QHash>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QWidget>

class QKeyEvent;
class QScrollBar;
class QWindow;

namespace ui {

class Viewport;

// A top-level window whose content plane can be larger than its client area. Controls are
// children of the viewport, placed in view coordinates; content = view + scroll position.
class ScrollingForm : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ScrollBarThickness = 16;
    static constexpr int ScrollStep = 8;

    explicit ScrollingForm(QWidget *parent = nullptr);
    ~ScrollingForm() override;

    QWidget *viewport() const;
    // The viewport's own class, for assistive technology's factories.
    static const QMetaObject &viewportMetaObject();
    QScrollBar *horizontalBar() const { return m_hbar; }
    QScrollBar *verticalBar() const { return m_vbar; }

    // Adopts a control into the viewport; creation order is stacking order.
    void addControl(QWidget *control);
    const QList<QWidget *> &controls() const { return m_controls; }

    QPoint scrollPosition() const { return m_scroll; }
    // Scrolls to pos, lowered to the largest position and raised to 0.
    void setScrollPosition(QPoint pos);
    // Takes pos as the scroll position without moving any control (the description's controls
    // are already placed relative to it), then clamps.
    void adoptScrollPosition(QPoint pos);
    QPoint maximumScroll() const;

    // The largest right and bottom edges, in content coordinates, of the visible controls.
    QSize extent() const { return m_extent; }
    // The visible client area without the scroll bars.
    QSize clientSize() const { return m_client; }
    // Measures the extent again; runs after every change to a control or the window's size.
    void updateExtent();

    void setTabOrder(const QList<QWidget *> &order);
    // Moves the keyboard focus to the next (previous) visible control in tab order, wrapping.
    bool moveFocus(bool forward, Qt::FocusReason reason);
    // Gives the control the focus, scrolling it into view when it did not have it.
    void focusControl(QWidget *control, Qt::FocusReason reason);
    // Scrolls by the least amount that brings the control fully into view.
    // A field is brought into view with the label that names it, where both fit.
    void scrollIntoView(QWidget *control);
    // Page Down and Page Up scroll by the view's height, with Shift by its width; Ctrl+End and
    // Ctrl+Home to the content's bottom-right and top-left corners. The focus stays.
    bool scrollByKey(const QKeyEvent *event);
    // Makes every shown control's drawing for its own device pixel ratio now: called as the
    // window is first shown, while the window system maps it, the first paint only copies pixels
    // and the decoded pixels are let go before that paint makes its buffer.
    void prepareDrawings();
    // Shows a control that draws nothing at first (an empty label) right after the window's
    // first drawing, not before, so that nothing is made for it ahead of that drawing; at once
    // where the window has been drawn.
    void showAfterFirstDrawing(QWidget *control);

signals:
    // Pointer moves over the bare window, in view coordinates.
    void MouseMove(QObject *sender, Qt::KeyboardModifiers shift, int x, int y);

protected:
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class Viewport;
    void layoutScrollBars();
    void syncScrollBars();
    void shiftControls(QPoint delta);
    void scrollBarMoved();
    QList<QWidget *> visibleTabOrder() const;
    // Tells assistive technology of every shown control that came into view or left it.
    void notifyWhatShows();
    // What the filter does for the window's and the controls' events, by kind.
    bool windowExposed(QEvent *event);
    void controlShownOrHidden(QWidget *control, bool shown);
    void controlFocused(QWidget *control);
    void showWaitingControls();

    Viewport *m_viewport;
    QScrollBar *m_hbar;
    QScrollBar *m_vbar;
    QList<QWidget *> m_controls;
    QList<QWidget *> m_tabOrder;
    QPointer<QWidget> m_lastFocused;
    // Whether assistive technology was last told that a control shows (in view, not hidden).
    QHash<const QWidget *, bool> m_toldShowing;
    QPoint m_scroll;
    QSize m_extent;
    QSize m_client;
    QSize m_laidOutSize; // the window size the bars were last laid out for
    bool m_inUpdate = false;
    bool m_shown = false;
    QList<QPointer<QWidget>> m_afterFirstDrawing;
    QPointer<QWindow> m_window; // watched for its first drawing
};

} // namespace ui
