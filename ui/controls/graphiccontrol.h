#pragma once

#include "focusrules.h"

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>

class QPainter;

namespace ui {

// Base of the windowless controls (pictures and labels): they take pointer clicks and moves over
// their whole box, never the focus from a click or from Tab, and never pass a pointer event on to
// the window. Keys that a form gives them (KeyboardParts) may give them the focus, which a frame
// on their box shows.
class GraphicControl : public QWidget
{
    Q_OBJECT
public:
    // The frame of the focused control, and of a name carried from the keyboard: the one every
    // focusable control of a form shows (focusrules.h).
    static inline const QColor FocusFrameColor = ui::FocusFrameColor;
    static constexpr int FocusFrameWidth = ui::FocusFrameWidth;

    explicit GraphicControl(QWidget *parent = nullptr);

    // Whether a click does anything here: some handler takes the Click event.
    bool clickable() const;
    // Who clicked: the pointer, a key (Space or Enter, which always means a new press), or
    // assistive technology's press action.
    enum class ClickSource { Pointer, Keyboard, AssistiveTool };
    // What a click with the left button does, without the pointer.
    void click(ClickSource source = ClickSource::Pointer);
    // While a click is handled: where it came from.
    ClickSource clickSource() const { return m_clickSource; }
    // Assistive technology's press action: a click here. A screen reader may go on trying the
    // same command with pointer clicks at this control's middle for a while; those act here too,
    // not on a control lying on top of this one there (a name lower in a stack of names).
    void pressFromAssistiveTool();
    // How long a screen reader goes on trying one click: Orca clicks again up to 3 s after the
    // key, each retry 0.8 s later on a busy machine.
    static constexpr int AssistiveRetryMs = 5000;
    // Milliseconds on a clock that never goes back, which that window is measured on: the
    // system's steady clock, or one a test moves itself (an empty one for the steady clock).
    using Clock = std::function<qint64()>;
    static qint64 steadyClock();
    static void setClock(Clock clock);

    // Marked for assistive technology as the one chosen (a name being carried).
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

    // Makes what the next paint at the control's own device pixel ratio draws, ahead of it.
    virtual void prepareDrawing() { }

    // Reached by keys the form gives it, so assistive technology hears that it takes the focus.
    void setKeyboardReachable(bool reachable) { m_keyboardReachable = reachable; }
    bool isKeyboardReachable() const { return m_keyboardReachable; }
    // Marked while it is carried after a pick-up from the keyboard; letting it go clears it.
    void setKeyboardMarked(bool marked);
    bool isKeyboardMarked() const { return m_keyboardMarked; }

    // A hidden control gives the focus to the window itself, not to the next control.
    void setVisible(bool visible) override;

signals:
    void Click(QObject *sender);
    void MouseMove(QObject *sender, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // The focus frame (solid) or the keyboard's carry mark (dashed) on the box's edge; nothing
    // when neither applies. Painted last: nothing the control draws covers it.
    void paintFrame(QPainter &painter) const;

private:
    // The control that a pointer click at global within the retry window of the last press
    // action is meant for: that control, if its box held the point when it was pressed.
    GraphicControl *assistiveTarget(const QPoint &global) const;

    bool m_pressed = false;
    bool m_selected = false;
    bool m_keyboardReachable = false;
    bool m_keyboardMarked = false;
    ClickSource m_clickSource = ClickSource::Pointer;
};

} // namespace ui
