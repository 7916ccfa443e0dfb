#pragma once

#include <QDeadlineTimer>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace ui {

// Base of the windowless controls (pictures and labels): they take pointer clicks and moves over
// their whole box, never the keyboard focus, and never pass a pointer event on to the window.
class GraphicControl : public QWidget
{
    Q_OBJECT
public:
    explicit GraphicControl(QWidget *parent = nullptr);

    // Whether a click does anything here: some handler takes the Click event.
    bool clickable() const;
    // What a click with the left button does, without the pointer.
    void click();
    // Assistive technology's press action: a click here. A screen reader may go on trying the
    // same command with pointer clicks at this control's middle for a while; those act here too,
    // not on a control lying on top of this one there (a name lower in a stack of names).
    void pressFromAssistiveTool();
    // How long a screen reader goes on trying one click: Orca clicks again up to 3 s after the
    // key, each retry 0.8 s later on a busy machine.
    static constexpr int AssistiveRetryMs = 5000;

    // Marked for assistive technology as the one chosen (a name being carried).
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

    // Makes what the next paint at the control's own device pixel ratio draws, ahead of it.
    virtual void prepareDrawing() { }

signals:
    void Click(QObject *sender);
    void MouseMove(QObject *sender, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // The control that a pointer click at global within the retry window of the last press
    // action is meant for: that control, if its box held the point when it was pressed.
    GraphicControl *assistiveTarget(const QPoint &global) const;

    bool m_pressed = false;
    bool m_selected = false;
};

} // namespace ui
